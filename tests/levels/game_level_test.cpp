/*
 * Builds, loads, streams and clears game levels in a scratch folder and checks what the level asks
 * its object factory to make. A recording factory takes the place of the real one, so a test
 * writes a small map, runs the level and compares the recorded calls by name, order and arguments.
 * Screen positions in those calls are map positions plus the camera, which is placed from the hero
 * object (kind 999) in each map. Much of the state lives in globals such as Form1, CurrentLevel
 * and Music, so the fixture and the tests set it up before each run.
 */
#include "levels/game_level.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "engine/particle_manager.h"
#include "engine/sprite_engine.h"
#include "levels/camera_placement.h"
#include "levels/kind_table.h"
#include "levels/object_factory.h"
#include "platform/system.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/form_scope.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/temp_folder.h"
#include "tools/lib/map_json.h"
#include "tools/lib/standin_level.h"

namespace fs = std::filesystem;

namespace {

// One factory call. Integers and coordinates share one vector of doubles, which holds every
// int32_t exactly, so a whole argument list compares with a single EXPECT_EQ. The picture name is
// kept apart because it is text.
struct TCall {
  std::string Op;
  std::vector<double> Args;
  std::string Image;
};

// Records every operation and answers a plain sprite named after it.
class TRecordingFactory : public TLevelObjectFactory {
 public:
  std::vector<TCall> Calls;
  // Keeps the calls in the order they were made, so index 0 is the first object of that sort that
  // the level built.
  std::vector<TCall> Of(const std::string& op) const {
    std::vector<TCall> out;
    for (const auto& c : Calls)
      if (c.Op == op) out.push_back(c);
    return out;
  }
  std::vector<std::string> Ops() const {
    std::vector<std::string> out;
    for (const auto& c : Calls) out.push_back(c.Op);
    return out;
  }

  // The two scroll numbers are recorded right first, then left: a hero at the left end of the map
  // ends in 0, 2.
  TSprite* CreateActor(TSpriteEngine* e, double sx, double sy, double z, int32_t r, int32_t l) override {
    return Rec(e, "Actor", {sx, sy, z, double(r), double(l)});
  }
  TSprite* CreateTile(TSpriteEngine* e, const std::string& img, int32_t kind, int32_t index,
                      double sx, double sy, double z, int32_t index2, int32_t nx, int32_t ny,
                      double x, double y) override {
    return Rec(e, "Tile", {double(kind), double(index), sx, sy, z, double(index2), double(nx), double(ny), x, y}, img);
  }
  TSprite* CreatePortal(TSpriteEngine* e, int32_t kind, const std::string& img, double x, double y,
                        double z, int32_t slot) override {
    return Rec(e, "Portal", {double(kind), x, y, z, double(slot)}, img);
  }
  TSprite* CreateSaveTable(TSpriteEngine* e, int32_t kind, double x, double y, double z) override {
    return Rec(e, "SaveTable", {double(kind), x, y, z});
  }
  TSprite* CreateStairs(TSpriteEngine* e, int32_t kind, const std::string& img, double x, double y,
                        double z) override {
    return Rec(e, "Stairs", {double(kind), x, y, z}, img);
  }
  TSprite* CreateBonus(TSpriteEngine* e, int32_t kind, const std::string& img, double sx, double sy,
                       double z, double x, double y, bool exit) override {
    // The exit flag is recorded through the operation's name instead of as an argument, so both
    // sorts have the same six numbers.
    return Rec(e, exit ? "ExitPortal" : "Bonus", {double(kind), sx, sy, z, x, y}, img);
  }
  TSprite* CreateMovingPanel(TSpriteEngine* e, int32_t kind, int32_t index, double sx, double sy,
                             double z, double x, double y, int32_t dir,
                             const std::vector<TCheckPoint>& wps, int32_t current) override {
    // Only the number of waypoints is recorded, followed by the index of the one the panel starts
    // with.
    return Rec(e, "MovingPanel", {double(kind), double(index), sx, sy, z, x, y, double(dir), double(wps.size()), double(current)});
  }
  TSprite* CreateDisapearPanel(TSpriteEngine* e, int32_t kind, int32_t index, double x, double y,
                               double z, double period, double off) override {
    return Rec(e, "DisapearPanel", {double(kind), double(index), x, y, z, period, off});
  }
  TSprite* CreateAirTube(TSpriteEngine* e, int32_t kind, int32_t index, double x, double y, double z) override {
    return Rec(e, "AirTube", {double(kind), double(index), x, y, z});
  }
  TSprite* CreateEnemy(TSpriteEngine* e, int32_t index) override { return Rec(e, "Enemy", {double(index)}); }
  TSprite* CreateShaman(TSpriteEngine* e, int32_t index) override { return Rec(e, "Shaman", {double(index)}); }
  TSprite* CreateShooterEnemy(TSpriteEngine* e, int32_t type, int32_t index, double x, double y,
                              double z) override {
    return Rec(e, "ShooterEnemy", {double(type), double(index), x, y, z});
  }
  TSprite* CreateKnife(TSpriteEngine* e, int32_t kind, int32_t index, double x, double y, double z) override {
    return Rec(e, "Knife", {double(kind), double(index), x, y, z});
  }
  TSprite* CreateQuestionTable(TSpriteEngine* e, int32_t kind, int32_t index, double x, double y,
                               double z) override {
    return Rec(e, "QuestionTable", {double(kind), double(index), x, y, z});
  }
  TSprite* CreateBack(TSpriteEngine* e, const std::string& img, int32_t kind, int32_t depth) override {
    return Rec(e, "Back", {double(kind), double(depth)}, img);
  }
  TSprite* CreateClouds(TSpriteEngine* e, const std::string& img, double x, double y, int32_t depth) override {
    return Rec(e, "Clouds", {x, y, double(depth)}, img);
  }
  TSprite* CreateGamePanel(TSpriteEngine* e, int32_t kind) override {
    // The kind goes into the name so that Ops() alone shows which panels were made and in what
    // order. ObjectCalls() relies on the "GamePanel" prefix, so a new name here must keep it.
    return Rec(e, "GamePanel" + std::to_string(kind), {});
  }
  TSprite* CreateRadarArrow(TSpriteEngine* e, double x, double y) override {
    return Rec(e, "RadarArrow", {x, y});
  }

 private:
  // Common end of all the Create methods. The sprite is created on the engine that was passed in,
  // so the level gets a real object back, never null, and the engine's sprite list behaves as in
  // play.
  TSprite* Rec(TSpriteEngine* e, const std::string& op, std::vector<double> args,
               const std::string& img = "") {
    Calls.push_back({op, std::move(args), img});
    auto* s = new TSprite(e);
    s->Name = op;
    return s;
  }
};

// Takes z last, after the picture, so that most calls can leave it out; StandinObject wants it
// before the picture. By default an object has a picture, which a grid tile needs in order to be
// created.
TObjectInfo Obj(int32_t kind, double x, double y, const std::string& image = "img", double z = 0) {
  return StandinObject(kind, x, y, z, image);
}

// The four parameters drive the scenery: "a" is the picture of the first background, "b" of the
// second, "c" switches the shine on and "d" is the picture of the clouds.
TMapInfo Header(int32_t w = 3000, int32_t h = 1000, const std::string& shine = "true") {
  TMapInfo info;
  info.Width = w;
  info.Height = h;
  info.Params = {{"a", "back"}, {"b", "parallax"}, {"c", shine}, {"d", "clouds"}};
  return info;
}

// Gives each test an engine, a level and a recording factory, with CurrentLevel at 1. Maps are
// written below Folder, where the level looks for its relative data path.
class GameLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine = new TSpriteEngine();
    Form1->SpriteEngine = Engine;
    Level = new TGameLevel();
    Level->Factory = &Factory;
    // Replaces the loading of picture archives by a note of the name asked for, so no archive has
    // to exist on disk.
    Level->StartPictureLoader = [this](const std::string& name) { Archives.push_back(name); };
    Form1->GameLevel = Level;
    CurrentLevel = 1;
    fs::create_directories(Folder.Path() / "data");
  }
  void TearDown() override {
    // The form's pointer is cleared before the level is deleted, so it never refers to a freed
    // level. The level goes before the engine that its sprites were created on.
    Form1->GameLevel = nullptr;
    delete Level;
    delete Engine;
  }
  // Loads the map straight into the level, as TGameLevel::Load would.
  void UseMap(const TMapInfo& info, const std::vector<TObjectInfo>& objects) {
    // Writes the map to bytes and parses them again, so the level sees what a file would give it.
    // The steps of Load that pick a file, an archive and a bonus are not run.
    Level->MapLoader.LoadFromData(WriteMap(info, objects), "test.map");
  }
  // Stores mapName in the map's header, which lets a test tell from Info.Name which file was
  // really read. The single object is the hero.
  void WriteLevelFile(const std::string& name, const std::string& mapName) {
    TMapInfo info = Header();
    info.Name = mapName;
    Folder.Write("data/" + name, WriteMap(info, {Obj(999, 100, 100, "")}));
  }
  // The calls that the map objects made, between the clouds and the heads-up panels.
  std::vector<TCall> ObjectCalls() const {
    std::vector<TCall> out;
    // The flag turns on at the clouds, which are not collected themselves, and off at the first
    // panel. From Actor, Back, Back, Clouds, Portal, GamePanel0, RadarArrow only Portal is
    // returned; the radar arrow stays out because it follows a panel.
    bool in = false;
    for (const auto& c : Factory.Calls) {
      if (c.Op == "Clouds") in = true;
      else if (c.Op.rfind("GamePanel", 0) == 0) in = false;
      else if (in) out.push_back(c);
    }
    return out;
  }

  TWorkingFolder Folder{"game_level_test"};
  TFormScope Scope;
  TRecordingFactory Factory;
  TSpriteEngine* Engine = nullptr;
  TGameLevel* Level = nullptr;
  std::vector<std::string> Archives;
};

// The view is 800 x 600. In the middle of the map the hero stands at (370, 250) on screen: x 1500
// gives 370 - 1500 = -1130. Near an end the camera stops at the edge: at x 2800 of 3000 it is 800
// - 3000 = -2200. The bottom stops in the same way, 600 - 1000 = -400, but the top does not: y 0
// gives +250. The half-pixel cases sit just inside a limit, where following the hero would give
// another number, such as -400.5 for y 650.5.
TEST(CameraPlacement, EndsAndMiddleOfTheMap) {
  struct Case {
    double x, y;
    int32_t w, h;
    double camX, camY;
    int32_t right, left;
  } cases[] = {
      {100, 900, 3000, 1000, 0, -400, 0, 2},
      {1500, 300, 3000, 1000, -1130, -50, 1, 1},
      {2800, 300, 3000, 1000, -2200, -50, 2, 0},
      {370, 650, 740, 1000, 0, -400, 1, 1},      // both margins exactly 370; height - y = 350
      {369.5, 650.5, 740, 1000, 0, -400, 0, 2},  // height - y just under 350
      {630.5, 0, 1000, 600, -200, 250, 2, 0},    // right margin just under 370
  };
  for (const auto& c : cases) {
    const TCameraPlacement p = PlaceCamera(c.x, c.y, c.w, c.h);
    EXPECT_EQ(p.CameraX, c.camX) << c.x << "," << c.y;
    EXPECT_EQ(p.CameraY, c.camY) << c.x << "," << c.y;
    EXPECT_EQ(p.RightScroll, c.right) << c.x;
    EXPECT_EQ(p.LeftScroll, c.left) << c.x;
  }
}

TEST_F(GameLevelTest, BuildPlacesHeroBackgroundsAndPanels) {
  UseMap(Header(), {Obj(999, 100, 900, "", 7)});
  ASSERT_TRUE(Level->Build());
  EXPECT_EQ(Form1->CameraX, 0);
  EXPECT_EQ(Form1->CameraY, -400);
  EXPECT_EQ(Form1->RespawnX, 100);
  EXPECT_EQ(Form1->RespawnY, 900);
  EXPECT_EQ(Form1->RespawnZ, 7);
  EXPECT_TRUE(Form1->ShineEnabled);
  const std::vector<std::string> ops = {"Actor", "Back", "Back", "Clouds", "GamePanel0", "RadarArrow",
                                        "GamePanel1", "GamePanel3", "GamePanel4", "GamePanel5", "GamePanel6"};
  EXPECT_EQ(Factory.Ops(), ops);
  // The hero gets its screen position, 900 - 400 = 500 in y, while the respawn point above keeps
  // the map's 900.
  EXPECT_EQ(Factory.Calls[0].Args, (std::vector<double>{100, 500, 7, 0, 2}));
  EXPECT_EQ(Factory.Calls[1].Image, "back");
  EXPECT_EQ(Factory.Calls[1].Args, (std::vector<double>{0, -100}));
  EXPECT_EQ(Factory.Calls[2].Image, "parallax");
  EXPECT_EQ(Factory.Calls[2].Args, (std::vector<double>{1, -80}));
  EXPECT_EQ(Factory.Calls[3].Image, "clouds");
  EXPECT_EQ(Factory.Calls[3].Args, (std::vector<double>{900, 200, -90}));
  EXPECT_EQ(Factory.Of("RadarArrow")[0].Args, (std::vector<double>{750, 58}));

  // The last level has its own panels; shine needs exactly "true".
  Level->Clear();
  // The recorder only ever adds, so the first build's calls must go before Calls[0] can mean the
  // second hero.
  Factory.Calls.clear();
  CurrentLevel = 30;
  UseMap(Header(3000, 1000, "True"), {Obj(999, 1500, 300, "")});
  Level->Build();
  EXPECT_FALSE(Form1->ShineEnabled);
  // A hero in the middle of the map: 1500 - 1130 = 370 and 300 - 50 = 250, with both scroll
  // numbers at 1.
  EXPECT_EQ(Factory.Calls[0].Args, (std::vector<double>{370, 250, 0, 1, 1}));
  const std::vector<std::string> last = {"Actor", "Back", "Back", "Clouds", "GamePanel7", "GamePanel8", "GamePanel9",
                                         "GamePanel1", "GamePanel3", "GamePanel4", "GamePanel5", "GamePanel6"};
  EXPECT_EQ(Factory.Ops(), last);
}

// Checks both ends of each range of kinds and the values just outside them, with INT_MIN and
// INT_MAX for the extremes. Kind 999 is not in the table because it is the hero, which is made
// before the other objects.
TEST_F(GameLevelTest, KindTableAtItsBoundaries) {
  struct Case {
    int32_t kind;
    const char* op;  // "" = nothing
  } cases[] = {
      {INT_MIN, ""}, {-1, ""}, {0, "Tile"}, {199, "Tile"}, {200, "Portal"}, {299, "Portal"},
      {300, "SaveTable"}, {330, "SaveTable"}, {331, ""}, {332, ""}, {333, "Stairs"}, {335, "Stairs"},
      {336, ""}, {400, ""}, {401, "Tile"}, {499, "Tile"}, {500, "Bonus"}, {534, "Bonus"}, {535, ""},
      {549, ""}, {550, "ExitPortal"}, {551, ""}, {569, ""}, {570, "MovingPanel"}, {579, "MovingPanel"},
      {580, "DisapearPanel"}, {589, "DisapearPanel"}, {590, "AirTube"}, {599, "AirTube"}, {600, ""},
      {601, "Enemy"}, {626, "Enemy"}, {627, "Shaman"}, {628, "Enemy"}, {630, "Enemy"}, {631, ""},
      {649, ""}, {650, "ShooterEnemy"}, {660, "ShooterEnemy"}, {661, ""}, {700, ""}, {701, "Knife"},
      {710, "Knife"}, {711, ""}, {799, ""}, {800, "QuestionTable"}, {830, "QuestionTable"}, {831, ""},
      {998, ""}, {1000, "Tile"}, {1199, "Tile"}, {1200, ""}, {1999, ""}, {2000, "Tile"}, {2199, "Tile"},
      {2200, ""}, {2999, ""}, {3000, "Tile"}, {3199, "Tile"}, {3200, ""}, {INT_MAX, ""},
  };
  std::vector<TObjectInfo> objects = {Obj(999, 100, 100, "")};
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    // Every object has a picture and stands at the hero's position, well inside the streaming
    // range, so a tile can be left out only because of its kind.
    objects.push_back(Obj(c.kind, 100, 100));
    if (*c.op) expected.push_back(c.op);
  }
  UseMap(Header(), objects);
  Level->Build();
  std::vector<std::string> got;
  for (const auto& c : ObjectCalls()) got.push_back(c.Op);
  // Comparing the two lists whole also catches an extra object from a kind that should make
  // nothing.
  EXPECT_EQ(got, expected);
}

// Checks how kind, list index and position become arguments. The index counts the hero as 0, so
// the portal is 1, the shooter 2 and the first moving panel 5.
TEST_F(GameLevelTest, ObjectArguments) {
  TObjectInfo up = Obj(570, 10, 20, "p", 3), down = Obj(571, 10, 20, "p", 3), bare = Obj(572, 0, 0);
  up.IntParams = {{"Direction", 1}};
  down.IntParams = {{"Direction", -1}};
  // Three waypoints for each panel: the one with Direction 1 starts at waypoint 0, the one with -1
  // at the last, 3 - 1 = 2.
  up.CheckPoints = down.CheckPoints = {{1, 2, {5}}, {3, 4, {}}, {5, 6, {}}};
  UseMap(Header(), {Obj(999, 1500, 300, ""), Obj(217, 10, 20, "tp", 3), Obj(655, 10, 20, "", 3),
                    Obj(585, 10, 20, "", 3), Obj(550, 10, 20, "exit", 3), up, down, bare});
  Level->Build();
  const auto calls = ObjectCalls();
  ASSERT_EQ(calls.size(), 7u);
  // Camera (-1130, -50): screen positions are map + camera.
  EXPECT_EQ(calls[0].Args, (std::vector<double>{217, 10, 20, 3, 7}));  // slot (217 - 200) mod 10
  EXPECT_EQ(calls[1].Args, (std::vector<double>{5, 2, 10, 20, 3}));    // shooter type 655 - 650
  // This panel gets map coordinates, as do the portal and the shooter, while the exit portal and
  // the moving panels get the screen position and then the map position. The last two numbers are
  // the period and the offset.
  EXPECT_EQ(calls[2].Args, (std::vector<double>{585, 3, 10, 20, 3, 400, 10}));
  EXPECT_EQ(calls[3].Op, "ExitPortal");
  EXPECT_EQ(calls[3].Args, (std::vector<double>{550, -1120, -30, 3, 10, 20}));
  EXPECT_EQ(calls[4].Args, (std::vector<double>{570, 5, -1120, -30, 3, 10, 20, 1, 3, 0}));
  EXPECT_EQ(calls[5].Args, (std::vector<double>{571, 6, -1120, -30, 3, 10, 20, -1, 3, 2}));
  EXPECT_EQ(calls[6].Args.back(), 0);  // no waypoints: waypoint 0, never -1
}

// Grid tiles snap to cells of 75, free tiles keep their exact position, and both are made only
// strictly inside -350 to 1150 in x and -300 to 900 in y on screen. With the camera at (0, 0) map
// and screen positions are equal, so the limits can be read straight from the objects. Of the
// eleven tiles four stand exactly on a limit and one has no picture, which leaves six.
TEST_F(GameLevelTest, TilePlacementOnTheGridAndFree) {
  TObjectInfo fromFile = Obj(5, 112.5, -37.5, "g");
  fromFile.IntParams = {{"nx", 40}, {"ny", 40}};
  UseMap(Header(), {Obj(999, 100, 250, ""),   // camera (0, 0)
                    fromFile,                  // grid cell (1, 0): the file's cell is replaced
                    Obj(6, 150, 450, ""),      // a grid tile needs a picture
                    Obj(30, 112.5, 500, ""),   // free tiles stand where they are, picture or not
                    Obj(25, -350, 500, "f"), Obj(401, 1150, 500, "f"),    // x bounds, strict
                    Obj(1030, -349.5, 500, "f"), Obj(2030, 1149.5, 500, "f"),
                    Obj(25, 0, -300, "f"), Obj(25, 0, 900, "f"),         // y bounds, strict
                    Obj(25, 0, -299.5, "f"), Obj(25, 0, 899.5, "f")});
  Level->Build();
  const auto tiles = Factory.Of("Tile");
  ASSERT_EQ(tiles.size(), 6u);
  // kind, index, sx, sy, z, index, nx, ny, x, y
  EXPECT_EQ(tiles[0].Args, (std::vector<double>{5, 1, 75, 0, 0, 1, 1, 0, 112.5, -37.5}));
  // A free tile is given a cell too, 500 div 75 = 6, but it does not move the tile: it stays at
  // (112.5, 500).
  EXPECT_EQ(tiles[1].Args, (std::vector<double>{30, 3, 112.5, 500, 0, 3, 1, 6, 112.5, 500}));
  EXPECT_EQ(tiles[2].Args[2], -349.5);
  EXPECT_EQ(tiles[3].Args[2], 1149.5);
  EXPECT_EQ(tiles[4].Args[3], -299.5);
  EXPECT_EQ(tiles[5].Args[3], 899.5);
  EXPECT_EQ(Level->MapLoader.Objects[1].GetInt("nx"), 1);
  // The cell from the file was overwritten in place; two parameters and not four show that nothing
  // was appended.
  EXPECT_EQ(Level->MapLoader.Objects[1].IntParams.size(), 2u);
  EXPECT_TRUE(Level->MapLoader.IsCreated(1));
  // A tile that was refused is not marked as created, so the mark can be trusted to mean that a
  // sprite was made.
  EXPECT_FALSE(Level->MapLoader.IsCreated(2));
}

TEST_F(GameLevelTest, TileCellIsTheRoundedPositionDividedBy75) {
  // Rounded half to even first, then divided toward zero: truncation or rounding half up
  // would give another cell for each of these.
  const struct {
    double x, y;
    int nx, ny;
  } cases[] = {
      {74.6, 149.5, 1, 2},   // truncated: 0, 1
      {224.5, 74.5, 2, 0},   // rounded half up: 3, 1
      {-37.5, -74.6, 0, -1}, // -38 div 75 is 0; -75 div 75 is -1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    // Each round loads a fresh map into the same level, so the calls of the round before are
    // dropped first.
    Factory.Calls.clear();
    UseMap(Header(), {Obj(999, 100, 250, ""), Obj(5, c.x, c.y, "g")});
    Level->Build();
    // Reads the cell from the map object, where the build stores it, and not from the factory
    // call.
    EXPECT_EQ(Level->MapLoader.Objects[1].GetInt("nx"), c.nx);
    EXPECT_EQ(Level->MapLoader.Objects[1].GetInt("ny"), c.ny);
  }
}

// The tile has to enter the range once and must not be made again while it stays there. The camera
// gains 5 a frame, so after five frames it is at -1475 and the tile at -350, still outside because
// the limit is strict. The sixth frame brings -1470 and -345, and the tile is created; the other
// 14 frames would show a second one.
TEST_F(GameLevelTest, TileStreamsInOnceAsTheCameraMoves) {
  // Camera x starts at 370 - 1870 = -1500; the tile in cell 15 stands at -375 on screen.
  UseMap(Header(), {Obj(999, 1870, 300, ""), Obj(7, 1125, 300, "g")});
  Level->Build();
  EXPECT_TRUE(Factory.Of("Tile").empty());
  Form1->CameraDeltaX = 5;
  for (int frame = 0; frame < 20; ++frame) {
    Level->Scroll();
    Level->StreamTiles();
    // The frame at exactly -1475 is not checked here, but a tile made then would have -350 in the
    // final check instead of -345.
    if (Form1->CameraX < -1475) {
      EXPECT_TRUE(Factory.Of("Tile").empty()) << Form1->CameraX;
    }
  }
  const auto tiles = Factory.Of("Tile");
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles[0].Args[2], -345);  // created at camera -1470
  // Once the tile has died, it comes back when in range.
  Level->MapLoader.SetCreated(1, false);
  Level->StreamTiles();
  EXPECT_EQ(Factory.Of("Tile").size(), 2u);
}

// In every row but level 10 the archive number is the level divided by 10, toward zero, plus 1: 29
// gives 3, 30 gives 4 and -15 gives 0. Level 10 still uses archive 1. The two extreme levels show
// that the sum does not overflow.
TEST_F(GameLevelTest, MapAndArchiveByLevel) {
  struct Case {
    int32_t level;
    const char* archive;
    int32_t fruitsBonus;  // from -7: level 30 leaves it
  } cases[] = {{1, "gdata1.xqa", 0}, {10, "gdata1.xqa", 0}, {11, "gdata2.xqa", 0},
               {18, "gdata2.xqa", 1000}, {21, "gdata3.xqa", 1000}, {25, "gdata3.xqa", 2000},
               {29, "gdata3.xqa", 2000}, {30, "gdata4.xqa", -7},
               // Levels the console may start when their map is there: the same rule, no wrap.
               {31, "gdata4.xqa", -7}, {0, "gdata1.xqa", -7}, {-15, "gdata0.xqa", -7},
               {INT32_MAX, "gdata214748365.xqa", -7}, {INT32_MIN, "gdata-214748363.xqa", -7}};
  for (const auto& c : cases) {
    const std::string name = "level" + std::to_string(c.level) + ".map";
    WriteLevelFile(name, name);
    CurrentLevel = c.level;
    // A value that no row sets, so a bonus that Load left alone can be told from one that it set
    // to 0.
    Form1->AllFruitsBonus = -7;
    Archives.clear();
    ASSERT_TRUE(Level->Load()) << c.level;
    // Each file carries its own name in its header, so this shows that the level's own file was
    // read.
    EXPECT_EQ(Level->MapLoader.Info.Name, name);
    EXPECT_EQ(Archives, std::vector<std::string>{c.archive}) << c.level;
    EXPECT_EQ(Form1->AllFruitsBonus, c.fruitsBonus) << c.level;
  }
  // "0" as the second argument means that no override is set, so the name is built from the level
  // number.
  EXPECT_EQ(TGameLevel::MapFileName(21, "0"), ".\\data\\level21.map");

  // The console's override serves one level start.
  WriteLevelFile("Custom.MAP", "custom");
  Form1->MapOverride = "custom.map";
  CurrentLevel = 10;
  ASSERT_TRUE(Level->Load());
  EXPECT_EQ(Level->MapLoader.Info.Name, "custom");
  // Load puts the override back to "0", which is why the next Load of the same level reads
  // level10.map again.
  EXPECT_EQ(Form1->MapOverride, "0");
  ASSERT_TRUE(Level->Load());
  EXPECT_EQ(Level->MapLoader.Info.Name, "level10.map");
  EXPECT_TRUE(CapturedDialogs().empty());
}

// Both failures, a file that is absent and one that cannot be parsed, make Load return false and
// show one dialog each. A good map is loaded first so that there is something to keep.
TEST_F(GameLevelTest, MissingOrDamagedMapEndsThroughTheFailureReport) {
  WriteLevelFile("level1.map", "good");
  ASSERT_TRUE(Level->Load());
  // Forgets the archive asked for by the good load, so that the empty list at the end speaks for
  // the two failures only.
  Archives.clear();
  CurrentLevel = 2;
  EXPECT_FALSE(Level->Load());
  ASSERT_EQ(CapturedDialogs().size(), 1u);
  EXPECT_EQ(CapturedDialogs()[0], "Failed to load level!\rfile not exists");
  EXPECT_EQ(GameState, gsExitScreen);

  // The length is given because the text contains zero bytes; without it the string would end at
  // the first of them and hold one byte instead of six.
  Folder.Write("data/level3.map", std::string("\x05\0\0\0ab", 6));
  CurrentLevel = 3;
  EXPECT_FALSE(Level->Load());
  // The captured dialogs add up over the test, so the second failure is entry 1.
  ASSERT_EQ(CapturedDialogs().size(), 2u);
  EXPECT_EQ(CapturedDialogs()[1], "Failed to load level!\rfile not loaded");
  EXPECT_TRUE(Archives.empty());
  EXPECT_EQ(Level->MapLoader.Info.Name, "good");  // the previous map stays
}

TEST_F(GameLevelTest, ClearLeavesOnlyTheCursorAndStartUpImages) {
  TRecordingCanvas canvas;
  TXParticleManager manager;
  ParticleManager = &manager;
  bool faded = false;
  ApplyHintFade = [&] { faded = true; };

  for (int i = 0; i < 3; ++i) Form1->Images.Add(MakeTestImage("base" + std::to_string(i), 4, 4));
  // The count marks where the start-up images end: Clear drops what was added after it, here the
  // two level images, and keeps the first three in place.
  Form1->BaseImageCount = 3;
  for (int i = 0; i < 2; ++i) Form1->Images.Add(MakeTestImage("level" + std::to_string(i), 4, 4));
  // The name is matched with its case: "Cursor" is removed like "a" and "b", and the two sprites
  // named "cursor" remain.
  for (const char* name : {"a", "cursor", "b", "Cursor", "cursor"}) {
    auto* s = new TSprite(Engine);
    s->SetImageName(name);
  }
  TXParticleSystem* systems[2];
  for (auto& sys : systems) {
    TParticleSettings s = ZeroParticleSettings();
    s.Duration = 100;
    s.EmitRate = 100;
    s.LifeMin = s.LifeMax = 10;
    sys = manager.CreateSystem(s, nullptr, 10, 10);
    ASSERT_NE(sys, nullptr);
    // Runs each system before the clear so that it can hold particles. Their life of 10 is far
    // longer than this step, so an empty system afterwards is the work of Clear and not of age.
    sys->Update(0.5f);
  }
  Form1->HintShown = true;
  Form1->HintAlpha = 200;

  Level->Clear();
  ASSERT_EQ(Engine->Count(), 2);
  for (TSprite* s : Engine->Sprites()) EXPECT_EQ(s->ImageName(), "cursor");
  for (auto* sys : systems) {
    EXPECT_FALSE(sys->Emitting());
    EXPECT_EQ(sys->Count(), 0);
  }
  EXPECT_EQ(Form1->Images.Count(), 3);
  EXPECT_EQ(Form1->Images.Item(2)->Name, "base2");
  EXPECT_FALSE(Form1->HintShown);
  EXPECT_EQ(Form1->HintAlpha, 0);
  EXPECT_TRUE(faded);

  // The hook refers to a local variable and the manager is a local object, so both globals must be
  // reset before the test returns.
  ApplyHintFade = nullptr;
  ParticleManager = nullptr;
}

// The same build with the real default factory, which makes sprites for some kinds and nothing for
// others, so the level must cope with a factory that creates no object.
TEST_F(GameLevelTest, DefaultFactoryShowsMapPicturesThatFollowTheCamera) {
  Level->Factory = &DefaultLevelObjectFactory();
  UseMap(Header(), {Obj(999, 1500, 300, ""), Obj(3, 1500, 300, "g", 2.5), Obj(601, 0, 0, "enemy"),
                    Obj(505, 1400, 310, "fruit")});
  Level->Build();
  // The backgrounds, the tile and the bonus; the hero, the enemy and the panels wait for
  // their classes.
  ASSERT_EQ(Engine->Count(), 4);
  TSprite* tile = nullptr;
  for (TSprite* s : Engine->Sprites())
    if (s->ImageName() == "g") tile = s;
  ASSERT_NE(tile, nullptr);
  // The map's z of 2.5 reads back as the whole number 2.
  EXPECT_EQ(tile->Z(), 2);
  EXPECT_EQ(tile->X, 370);
  EXPECT_TRUE(Level->MapLoader.IsCreated(1));
  Form1->CameraX -= 100;
  Engine->Move(0.01f);
  // The sprite takes the camera into account when the engine moves it: 1500 - 1230 = 270. Changing
  // CameraX alone does not shift it.
  EXPECT_EQ(tile->X, 270);
  Level->StreamTiles();
  EXPECT_EQ(Engine->Count(), 4);  // made once
  Level->Clear();
  EXPECT_EQ(Engine->Count(), 0);
  // Clear also takes back the created marks; otherwise the tile would be thought to exist and
  // would not be streamed in again.
  EXPECT_FALSE(Level->MapLoader.IsCreated(1));
}

// Runs the whole start of a level through the global StartLevel, which reaches this fixture's
// level through Form1. Both map files must exist, since the start loads them.
TEST_F(GameLevelTest, StartLevelPicksTheGroupMusicAndResetsTheLevelFlags) {
  bool reset = false;
  ResetHintPanel = [&] { reset = true; };
  WriteLevelFile("level5.map", "five");
  WriteLevelFile("level15.map", "fifteen");
  Form1->CurrentTrack = 0;
  // All the flags begin as true so that each one has to be reset by the start itself.
  Form1->LevelComplete = Form1->GameOver = Form1->LifeLost = Form1->MouseControl = true;
  Form1->HasExitPortal = true;
  Form1->CursorIdleTime = 3;
  CurrentLevel = 5;
  StartLevel();
  EXPECT_EQ(Form1->CurrentTrack, 1);
  EXPECT_EQ(Level->MapLoader.Info.Name, "five");
  EXPECT_FALSE(Form1->LevelComplete || Form1->GameOver || Form1->LifeLost || Form1->MouseControl ||
               Form1->HasExitPortal);
  EXPECT_EQ(Form1->CursorIdleTime, 0);
  EXPECT_TRUE(reset);

  // Music already running for the group goes on.
  Music[2].Playing = true;
  Form1->CurrentTrack = 9;
  CurrentLevel = 15;
  StartLevel();
  EXPECT_EQ(Form1->CurrentTrack, 9);
  // The hook captures a local variable by reference, so it must not outlive the test.
  ResetHintPanel = nullptr;
}

}  // namespace
