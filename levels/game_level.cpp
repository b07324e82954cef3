/*
 * Carries the level number in CurrentLevel through one cycle. StartLevel picks the music and calls
 * Load, which clears the old level, reads the map into MapLoader and starts the picture archive;
 * Build then makes the objects, and Process scrolls, streams and draws. Build needs the map that
 * Load read, and places the camera first, because a screen position is the map position plus
 * Form1's camera. A tile left out for distance keeps its created flag clear, so StreamTiles tries
 * it again.
 */
#include "levels/game_level.h"

#include "engine/particle_manager.h"
#include "engine/sprite_engine.h"
#include "levels/camera_placement.h"
#include "levels/kind_table.h"
#include "levels/object_factory.h"
#include "platform/log.h"
#include "platform/numbers.h"
#include "platform/system.h"
#include "shell/fatal.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "shell/loaders.h"

std::function<void()> ResetHintPanel;
std::function<void()> ApplyHintFade;
std::function<void(int32_t hint)> ShowHintPanel;
std::function<void()> HideHintPanel;
std::function<void()> RaiseHintPanel;

TGameLevel::TGameLevel() : TGameLevel(Form1->SpriteEngine) {}

TGameLevel::TGameLevel(TSpriteEngine* engine) : Engine(engine) {
  StartPictureLoader = [](const std::string& name) { StartLevelLoader(name); };
}

TLevelObjectFactory& TGameLevel::Objects() const {
  return Factory ? *Factory : LevelObjectFactory();
}

std::string TGameLevel::MapFileName(int32_t level, const std::string& mapOverride) {
  if (mapOverride != "0") return ".\\data\\" + mapOverride;
  return ".\\data\\level" + std::to_string(level) + ".map";
}

std::string TGameLevel::ArchiveName(int32_t level) {
  // The formula below would give (30 - 1) / 10 + 1 = 3 here, so level 30 needs its own case. Level
  // 10 gives 9 / 10 + 1 = 1, level 11 gives 10 / 10 + 1 = 2.
  if (level == 30) return "gdata4.xqa";
  // In 64 bits: the console may start any 32-bit level, and level - 1 must not wrap.
  return "gdata" + std::to_string((int64_t{level} - 1) / 10 + 1) + ".xqa";
}

bool TGameLevel::Load() {
  Clear();
  Form1->HintAlpha = 0;
  // Build takes these two counters as the level's totals once the objects exist, so they have to
  // start from zero.
  Form1->CrystalsLeft = 0;
  Form1->FruitsLeft = 0;

  // The console's override serves one level start only.
  const std::string name = MapFileName(CurrentLevel, Form1->MapOverride);
  // Reset before the read, so a load that fails has used up the override too.
  Form1->MapOverride = "0";
  try {
    MapLoader.LoadFromFile(ResolvePath(name));
  } catch (const EMapOpenError& e) {
    LogLine(e.what());
    FatalExit(std::string("Failed to load level!") + "\r" + "file not exists");
    return false;
  } catch (const EMapError& e) {
    LogLine(e.what());
    FatalExit(std::string("Failed to load level!") + "\r" + "file not loaded");
    return false;
  }

  if (CurrentLevel >= 1 && CurrentLevel <= 17) Form1->AllFruitsBonus = 0;
  else if (CurrentLevel >= 18 && CurrentLevel <= 24) Form1->AllFruitsBonus = 1000;
  else if (CurrentLevel >= 25 && CurrentLevel <= 29) Form1->AllFruitsBonus = 2000;

  if (StartPictureLoader) StartPictureLoader(ArchiveName(CurrentLevel));
  return true;
}

const std::string& TGameLevel::HeaderParam(size_t index) const {
  // Static, so the reference handed out for a missing parameter outlives the call.
  static const std::string none;
  const auto& params = MapLoader.Info.Params;
  return index < params.size() ? params[index].Value : none;
}

void TGameLevel::PlaceTile(int32_t index) {
  const TObjectInfo* o = MapLoader.Object(index);
  if (!o || !IsTileKind(o->Kind)) return;
  double sx, sy;
  const int32_t nx = o->GetInt("nx"), ny = o->GetInt("ny");
  if (IsFreeTileKind(o->Kind)) {
    sx = o->X + Form1->CameraX;
    sy = o->Y + Form1->CameraY;
  } else {
    if (o->ImageName.empty()) return;
    // In doubles, so no cell number can overflow.
    sx = double(nx) * TileCellSize + Form1->CameraX;
    sy = double(ny) * TileCellSize + Form1->CameraY;
  }
  // The bounds themselves are outside: column 10 with CameraX 400 gives 750 + 400 = 1150 and no
  // tile, while CameraX 399 gives 1149, which is in range.
  if (!(sx > TileRangeLeft && sx < TileRangeRight && sy > TileRangeTop && sy < TileRangeBottom))
    return;
  TSprite* tile = Objects().CreateTile(Engine, o->ImageName, o->Kind, index, sx, sy, o->Z, index,
                                       nx, ny, o->X, o->Y);
  // The tile keeps its own flag; setting it here as well means a tile is never made twice.
  if (tile) MapLoader.SetCreated(index, true);
}

bool TGameLevel::Build() {
  TLevelObjectFactory& f = Objects();
  const int32_t count = MapLoader.ObjectCount();

  // The start object goes first wherever it stands in the list, because its camera feeds the tile
  // positions worked out below.
  for (int32_t i = 0; i < count; ++i) {
    const TObjectInfo& o = MapLoader.Objects[size_t(i)];
    if (o.Kind != StartObjectKind) continue;
    Form1->RespawnX = o.X;
    Form1->RespawnY = o.Y;
    Form1->RespawnZ = o.Z;
    const TCameraPlacement c = PlaceCamera(o.X, o.Y, MapLoader.Info.Width, MapLoader.Info.Height);
    Form1->CameraX = c.CameraX;
    Form1->CameraY = c.CameraY;
    f.CreateActor(Engine, o.X + c.CameraX, o.Y + c.CameraY, o.Z, c.RightScroll, c.LeftScroll);
  }

  Form1->ShineEnabled = HeaderParam(2) == "true";
  f.CreateBack(Engine, HeaderParam(0), 0, -100);
  TRef<TSprite> parallax = f.CreateBack(Engine, HeaderParam(1), 1, -80);
  f.CreateClouds(Engine, HeaderParam(3), 900, 200, -90);

  // PlaceTile reads nx and ny, and GetInt answers 0 for a missing name, so the cells are stored
  // before the first tile is placed. The division drops the fraction: X 160 gives cell 2, which
  // starts at map x 150, and X -40 gives cell 0.
  for (auto& o : MapLoader.Objects) {
    if (!IsTileKind(o.Kind)) continue;
    o.SetInt("nx", RoundHalfEven(o.X) / TileCellSize);
    o.SetInt("ny", RoundHalfEven(o.Y) / TileCellSize);
  }
  for (int32_t i = 0; i < count; ++i) {
    if (IsTileKind(MapLoader.Objects[size_t(i)].Kind)) PlaceTile(i);
    else CreateMapObject(f, Engine, MapLoader, i);
  }

  // Taken after the loop, once the objects have been created; DrawHud subtracts what is left from
  // the total.
  Form1->CrystalsTotal = Form1->CrystalsLeft;
  Form1->FruitsTotal = Form1->FruitsLeft;

  if (CurrentLevel < 30) {
    f.CreateGamePanel(Engine, 0);
    f.CreateRadarArrow(Engine, 750, 58);
  } else {
    for (int32_t k : {7, 8, 9}) f.CreateGamePanel(Engine, k);
  }
  f.CreateGamePanel(Engine, 1);
  if (TSprite* p = parallax.Get()) p->DoMove(0.001f);
  for (int32_t k : {3, 4, 5, 6}) f.CreateGamePanel(Engine, k);
  return true;
}

void TGameLevel::Scroll() {
  Form1->CameraX += Form1->CameraDeltaX;
  Form1->CameraY += Form1->CameraDeltaY;
}

// Walks the whole list on each call, so a tile whose created flag is cleared again is remade once
// it is in range.
void TGameLevel::StreamTiles() {
  const int32_t count = MapLoader.ObjectCount();
  for (int32_t i = 0; i < count; ++i)
    if (IsTileKind(MapLoader.Objects[size_t(i)].Kind) && !MapLoader.IsCreated(i)) PlaceTile(i);
}

void TGameLevel::Process() {
  Scroll();
  StreamTiles();
  if (Engine) Engine->Draw();
}

void TGameLevel::Clear() {
  if (Engine) {
    // The destructor lowers the flag at the end of this block, also when a Kill throws.
    struct TClearingFlag {
      bool& Flag;
      ~TClearingFlag() { Flag = false; }
    } clearing{Clearing};
    Clearing = true;
    // A Kill may still make a sprite (and a new one shifts the list under the pass): sweep
    // again until a pass finds nothing but the cursor. The bound only guards against a Kill
    // that makes a sprite every time.
    for (int pass = 0; pass < 100; ++pass) {
      // When no Kill makes a new sprite, the second pass finds nothing and ends the sweep.
      bool killed = false;
      for (int i = Engine->Count() - 1; i >= 0; --i) {
        TSprite* s = Engine->SpriteAt(i);
        if (s && !s->Dead() && s->ImageName() != "cursor") {
          s->Kill();
          killed = true;
        }
      }
      Engine->FreeDead();
      if (!killed) break;
    }
  }
  if (ParticleManager)
    for (int32_t i = 0; i < ParticleManager->Count(); ++i)
      if (TXParticleSystem* p = ParticleManager->SystemAt(i)) p->Stop(true);

  Form1->HintShown = false;
  Form1->HintAlpha = 0;
  if (ApplyHintFade) ApplyHintFade();

  // Drops pictures from the end until the base ones remain: with 40 to keep and 43 loaded, three
  // go. A count below zero is taken as 0.
  const int keep = Form1->BaseImageCount > 0 ? Form1->BaseImageCount : 0;
  while (Form1->Images.Count() > keep) Form1->Images.RemoveLast();

  for (auto& portal : Form1->Portals) portal = TRef<TPortal>();
}

void StartLevel() {
  Form1->HasExitPortal = false;
  int track = 0;
  if (CurrentLevel >= 1 && CurrentLevel <= 10) track = 1;
  else if (CurrentLevel >= 11 && CurrentLevel <= 20) track = 2;
  else if (CurrentLevel >= 21 && CurrentLevel <= 30) track = 3;
  // A track already playing is left alone, so going from level 3 to 4 does not restart the music.
  // Track 0 means a level outside 1..30.
  if (track && !Music[size_t(track)].Playing) Form1->PlayMusic(track);

  if (Form1->GameLevel) Form1->GameLevel->Load();

  // Set after Load, so anything that killing the old sprites changed here is overwritten.
  Form1->LevelComplete = false;
  Form1->GameOver = false;
  Form1->LifeLost = false;
  Form1->MouseControl = false;
  Form1->CursorIdleTime = 0;
  Form1->HintShown = false;
  Form1->HintAlpha = 0;
  if (ResetHintPanel) ResetHintPanel();
}
