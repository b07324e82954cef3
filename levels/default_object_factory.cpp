// The stand-in factory: until the object classes are plugged in, a map object that names a
// picture shows it as a plain sprite that follows the camera, and every other kind (the hero,
// enemies, the heads-up panels...) creates nothing. The object layer replaces all of this.
#include <string>

#include "engine/sprite_engine.h"
#include "levels/game_level.h"
#include "levels/object_factory.h"
#include "platform/numbers.h"
#include "shell/form1.h"

namespace {

// A picture at a world position; a tile's picture also keeps its map created flag.
class TMapPictureSprite : public TSprite {
 public:
  // Stores the world position, and for a map tile sets the created flag that Kill clears again; an
  // index of -1 marks a picture that is no tile and leaves the flags alone.
  TMapPictureSprite(TSpriteEngine* engine, const std::string& image, double x, double y,
                    double z, bool followCamera, int32_t tileIndex = -1)
      : TSprite(engine), WorldX(x), WorldY(y), FollowCamera(followCamera), TileIndex(tileIndex) {
    SetImageName(image);
    SetZ(RoundHalfEven(z));
    // Sets the screen position at once, so it is right even before the first DoMove.
    Place();
    if (TileIndex >= 0 && Form1->GameLevel) Form1->GameLevel->MapLoader.SetCreated(TileIndex, true);
  }
  void DoMove(float dt) override {
    // Recomputed from the stored world position on every move, so the sprite follows the camera
    // and no error builds up in its screen position.
    Place();
    TSprite::DoMove(dt);
  }
  void Kill() override {
    // Uses the same test as the constructor, so only a sprite that stands for a tile clears a
    // flag.
    if (TileIndex >= 0 && Form1->GameLevel) Form1->GameLevel->MapLoader.SetCreated(TileIndex, false);
    TSprite::Kill();
  }

 private:
  void Place() {
    // Screen is world plus camera: a picture at world x 1000 with CameraX -630 appears at 370.
    // Without following, the stored position is the screen position.
    SetX(static_cast<float>(FollowCamera ? WorldX + Form1->CameraX : WorldX));
    SetY(static_cast<float>(FollowCamera ? WorldY + Form1->CameraY : WorldY));
  }
  double WorldX, WorldY;
  bool FollowCamera;
  int32_t TileIndex;
};

// An empty picture name creates nothing, so callers must accept null. What it does create always
// follows the camera.
TSprite* Picture(TSpriteEngine* e, const std::string& image, double x, double y, double z,
                 int32_t tileIndex = -1) {
  if (image.empty()) return nullptr;
  return new TMapPictureSprite(e, image, x, y, z, true, tileIndex);
}

// Keeps no state and no pointer to the sprites it makes, so one instance serves every level.
class TDefaultObjectFactory : public TLevelObjectFactory {
 public:
  TSprite* CreateActor(TSpriteEngine*, double, double, double, int32_t, int32_t) override {
    return nullptr;
  }
  // With CameraX -630, a tile given at screen x 370 is stored as world x 1000, and Place adds the
  // camera back. Storing the screen position would count the camera twice.
  TSprite* CreateTile(TSpriteEngine* e, const std::string& image, int32_t, int32_t index,
                      double sx, double sy, double z, int32_t, int32_t, int32_t, double,
                      double) override {
    // Given at its screen position; kept as the world position under the current camera.
    return Picture(e, image, sx - Form1->CameraX, sy - Form1->CameraY, z, index);
  }
  // Unlike a tile, a portal comes with its world position, so the camera is not subtracted.
  TSprite* CreatePortal(TSpriteEngine* e, int32_t, const std::string& image, double x, double y,
                        double z, int32_t) override {
    return Picture(e, image, x, y, z);
  }
  TSprite* CreateSaveTable(TSpriteEngine*, int32_t, double, double, double) override {
    return nullptr;
  }
  TSprite* CreateStairs(TSpriteEngine* e, int32_t, const std::string& image, double x, double y,
                        double z) override {
    return Picture(e, image, x, y, z);
  }
  // Of the two coordinate pairs only the second, after z, places the picture; the first is
  // ignored.
  TSprite* CreateBonus(TSpriteEngine* e, int32_t, const std::string& image, double, double,
                       double z, double x, double y, bool) override {
    return Picture(e, image, x, y, z);
  }
  TSprite* CreateMovingPanel(TSpriteEngine*, int32_t, int32_t, double, double, double, double,
                             double, int32_t, const std::vector<TCheckPoint>&, int32_t) override {
    return nullptr;
  }
  TSprite* CreateDisapearPanel(TSpriteEngine*, int32_t, int32_t, double, double, double, double,
                               double) override {
    return nullptr;
  }
  TSprite* CreateAirTube(TSpriteEngine*, int32_t, int32_t, double, double, double) override {
    return nullptr;
  }
  TSprite* CreateEnemy(TSpriteEngine*, int32_t) override { return nullptr; }
  TSprite* CreateShaman(TSpriteEngine*, int32_t) override { return nullptr; }
  TSprite* CreateShooterEnemy(TSpriteEngine*, int32_t, int32_t, double, double,
                              double) override {
    return nullptr;
  }
  TSprite* CreateKnife(TSpriteEngine*, int32_t, int32_t, double, double, double) override {
    return nullptr;
  }
  TSprite* CreateQuestionTable(TSpriteEngine*, int32_t, int32_t, double, double,
                               double) override {
    return nullptr;
  }
  // Built directly because Picture always follows the camera: a background stays at screen 0, 0,
  // with its depth used as Z. The empty name therefore needs its own test here.
  TSprite* CreateBack(TSpriteEngine* e, const std::string& image, int32_t, int32_t depth) override {
    if (image.empty()) return nullptr;
    return new TMapPictureSprite(e, image, 0, 0, depth, false);
  }
  TSprite* CreateClouds(TSpriteEngine*, const std::string&, double, double, int32_t) override {
    return nullptr;
  }
  TSprite* CreateGamePanel(TSpriteEngine*, int32_t) override { return nullptr; }
  TSprite* CreateRadarArrow(TSpriteEngine*, double, double) override { return nullptr; }
};

// Not owned and never deleted here, so an installed factory must outlive its use or be uninstalled
// first.
TLevelObjectFactory* Installed = nullptr;

}  // namespace

TLevelObjectFactory& DefaultLevelObjectFactory() {
  static TDefaultObjectFactory factory;
  return factory;
}

// Looks at the pointer on each call, so a newly installed factory serves the next call; a
// reference obtained earlier still means the old one.
TLevelObjectFactory& LevelObjectFactory() {
  return Installed ? *Installed : DefaultLevelObjectFactory();
}

// Null brings the default factory back.
void SetLevelObjectFactory(TLevelObjectFactory* factory) { Installed = factory; }
