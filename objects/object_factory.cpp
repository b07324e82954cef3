// Each operation makes the real game class once its family exists; the kinds whose classes are
// still to come forward to the level's default factory, which shows their pictures.
#include "objects/object_factory.h"

#include "levels/game_level.h"
#include "objects/actor.h"
#include "objects/bonus.h"
#include "objects/enemy.h"
#include "objects/turret.h"
#include "objects/game_classes.h"
#include "objects/hud.h"
#include "objects/knife.h"
#include "objects/stairs.h"
#include "objects/shaman.h"
#include "objects/signs.h"
#include "shell/form1.h"

namespace {

// Creates the concrete game object for each kind of thing the level asks for and returns it as a
// plain sprite. Along the way it records in Form1 the few objects that other code must find
// directly, such as the hero, the boss, portals, backgrounds and some panels. Some values are
// filled in after construction, so the constructors cannot rely on them. The factory itself holds
// no data, which lets a single shared instance serve every level.
class TGameObjectFactory : public TLevelObjectFactory {
  TLevelObjectFactory& Fallback() { return DefaultLevelObjectFactory(); }

 public:
  TSprite* CreateActor(TSpriteEngine* e, double sx, double sy, double z, int32_t rightScroll,
                       int32_t leftScroll) override {
    auto* hero = new TActor(e, sx, sy, z);
    // Set after construction, so TActor's constructor does not see these limits. Both are plain
    // integers with the right one first, and a swapped pair would still compile.
    hero->RightScroll = rightScroll;
    hero->LeftScroll = leftScroll;
    // This fills only the handle. The panels and hazards also test HeroAlive, which is not set
    // here.
    Form1->Hero = hero;
    return hero;
  }
  TSprite* CreateTile(TSpriteEngine* e, const std::string& image, int32_t kind, int32_t index,
                      double sx, double sy, double z, int32_t index2, int32_t nx, int32_t ny,
                      double x, double y) override {
    // The image comes before the kind here, while the stairs and portals take the kind first.
    // Screen position, grid cell and world position follow in that order, and swapped numbers
    // would compile without complaint.
    return new TTile(e, image, kind, index, sx, sy, z, index2, nx, ny, x, y);
  }
  TSprite* CreatePortal(TSpriteEngine* e, int32_t kind, const std::string& image, double x,
                        double y, double z, int32_t slot) override {
    auto* portal = new TPortal(e, kind, image, x, y, z);
    // Only slots 0 to 9 are recorded; with any other slot the portal is still made and returned,
    // but not entered in the table.
    if (slot >= 0 && slot < 10) Form1->Portals[size_t(slot)] = portal;
    return portal;
  }
  TSprite* CreateSaveTable(TSpriteEngine* e, int32_t kind, double x, double y,
                           double z) override {
    return new TSaveTable(e, kind, x, y, z);
  }
  TSprite* CreateStairs(TSpriteEngine* e, int32_t kind, const std::string& image, double x,
                        double y, double z) override {
    return new TStairs(e, kind, image, x, y, z);
  }
  TSprite* CreateBonus(TSpriteEngine* e, int32_t kind, const std::string& image, double sx,
                       double sy, double z, double x, double y, bool exitPortal) override {
    auto* bonus = new TBonus(e, kind, image, sx, sy, z, x, y);
    // The radar arrow finds the exit through this handle once no crystals are left; it also needs
    // HasExitPortal, which is not set here.
    if (exitPortal) Form1->ExitPortal = bonus;
    return bonus;
  }
  TSprite* CreateMovingPanel(TSpriteEngine* e, int32_t kind, int32_t index, double sx, double sy,
                             double z, double x, double y, int32_t direction,
                             const std::vector<TCheckPoint>& waypoints,
                             int32_t currentWaypoint) override {
    auto* panel = new TMovingPanel(e, kind, index, sx, sy, z, x, y);
    // Replaces the Direction that the constructor read from the map object, so the level's value
    // wins.
    panel->Direction = direction;
    panel->Points = waypoints;
    // Goes with Points: an index outside the list is reset to 0 in the platform's DoMove, and an
    // empty list leaves the platform standing.
    panel->Current = currentWaypoint;
    return panel;
  }
  TSprite* CreateDisapearPanel(TSpriteEngine* e, int32_t kind, int32_t index, double x, double y,
                               double z, double period, double offPeriod) override {
    // The phase lengths in use are read by the constructor from the map object at index, so
    // changing the last two arguments has no effect.
    return new TDisapearPanel(e, kind, index, x, y, z, period, offPeriod);
  }
  TSprite* CreateAirTube(TSpriteEngine* e, int32_t kind, int32_t index, double x, double y,
                         double z) override {
    return new TAirTube(e, kind, index, x, y, z);
  }
  TSprite* CreateEnemy(TSpriteEngine* e, int32_t index) override {
    // Codes without an image family have nothing to show.
    const TObjectInfo* info = Form1->GameLevel ? Form1->GameLevel->MapLoader.Object(index) : nullptr;
    // A missing level or map object also ends here, so the caller must be ready for a null result.
    if (!info || TEnemy::Family(info->Kind).empty()) return nullptr;
    return new TEnemy(e, index);
  }
  TSprite* CreateShaman(TSpriteEngine* e, int32_t index) override {
    auto* boss = new TShaman(e, index);
    // The boss bar and boss panels read hit points through this handle, and only while BossPresent
    // is set.
    Form1->Boss = boss;
    return boss;
  }
  TSprite* CreateShooterEnemy(TSpriteEngine* e, int32_t type, int32_t index, double x, double y,
                              double z) override {
    return new TShooterEnemy(e, type, index, x, y, z);
  }
  TSprite* CreateKnife(TSpriteEngine* e, int32_t kind, int32_t index, double x, double y,
                       double z) override {
    return new TKnife(e, kind, index, x, y, z);
  }
  TSprite* CreateQuestionTable(TSpriteEngine* e, int32_t kind, int32_t index, double x, double y,
                               double z) override {
    return new TQuestionTable(e, kind, index, x, y, z);
  }
  TSprite* CreateBack(TSpriteEngine* e, const std::string& image, int32_t kind,
                      int32_t depth) override {
    TBack* back = new TBack(e, image, kind, depth);
    // Only kinds 0 and 1 are recorded; a later background of the same kind takes over the handle.
    if (kind == 0) Form1->StaticBack = back;
    if (kind == 1) Form1->ParallaxBack = back;
    return back;
  }
  TSprite* CreateClouds(TSpriteEngine* e, const std::string& image, double x, double y,
                        int32_t depth) override {
    return new TClouds(e, image, x, y, depth);
  }
  TSprite* CreateGamePanel(TSpriteEngine* e, int32_t kind) override {
    auto* panel = new TGamePanel(e, kind);
    // The kind 3 panel has already stored its own bar in Form1 during construction; this adds the
    // frame around it.
    if (kind == 3) Form1->BonusBarPanel = panel;
    if (kind == 4) Form1->BonusIconPanel = panel;
    // SetHeroFace works on this panel and does nothing while the handle is empty.
    if (kind == 6) Form1->HeroFace = panel;
    return panel;
  }
  TSprite* CreateRadarArrow(TSpriteEngine* e, double x, double y) override {
    return new TRadarArrow(e, x, y);
  }
};

}  // namespace

TLevelObjectFactory& GameObjectFactory() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // between levels.
  static TGameObjectFactory factory;
  return factory;
}
