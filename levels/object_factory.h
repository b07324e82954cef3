#pragma once
// How the level creates the game objects of a map: one operation per game class, with that
// class's constructor arguments (the engine first). The object layer, which knows the classes,
// installs its factory with SetLevelObjectFactory; until it does, the default factory stands
// in (levels/default_object_factory.cpp).
//
// Each operation answers the created sprite, or none. Operations whose object the form keeps
// in a typed field (the hero, the boss, the exit portal, the teleporters, the backgrounds and
// the heads-up panels) store it there themselves: only the object layer can make those handles.
#include <cstdint>
#include <string>
#include <vector>

#include "levels/map_loader.h"

class TSpriteEngine;
class TSprite;

class TLevelObjectFactory {
 public:
  virtual ~TLevelObjectFactory() = default;

  // TActor at the screen point, with its scroll states; into TForm1::Hero.
  virtual TSprite* CreateActor(TSpriteEngine* engine, double sx, double sy, double z,
                               int32_t rightScroll, int32_t leftScroll) = 0;
  // TTile; index is given twice, as the tile's constructor takes it.
  virtual TSprite* CreateTile(TSpriteEngine* engine, const std::string& imageName, int32_t kind,
                              int32_t index, double sx, double sy, double z, int32_t index2,
                              int32_t nx, int32_t ny, double x, double y) = 0;
  // TPortal; into TForm1::Portals[slot].
  virtual TSprite* CreatePortal(TSpriteEngine* engine, int32_t kind, const std::string& imageName,
                                double x, double y, double z, int32_t slot) = 0;
  virtual TSprite* CreateSaveTable(TSpriteEngine* engine, int32_t kind, double x, double y,
                                   double z) = 0;
  virtual TSprite* CreateStairs(TSpriteEngine* engine, int32_t kind, const std::string& imageName,
                                double x, double y, double z) = 0;
  // TBonus; the exit portal (kind 550) also goes into TForm1::ExitPortal.
  virtual TSprite* CreateBonus(TSpriteEngine* engine, int32_t kind, const std::string& imageName,
                               double sx, double sy, double z, double x, double y,
                               bool exitPortal) = 0;
  // TMovingPanel, then its direction, its own copy of the waypoints and its current waypoint.
  virtual TSprite* CreateMovingPanel(TSpriteEngine* engine, int32_t kind, int32_t index,
                                     double sx, double sy, double z, double x, double y,
                                     int32_t direction, const std::vector<TCheckPoint>& waypoints,
                                     int32_t currentWaypoint) = 0;
  virtual TSprite* CreateDisapearPanel(TSpriteEngine* engine, int32_t kind, int32_t index,
                                       double x, double y, double z, double period,
                                       double offPeriod) = 0;
  virtual TSprite* CreateAirTube(TSpriteEngine* engine, int32_t kind, int32_t index, double x,
                                 double y, double z) = 0;
  virtual TSprite* CreateEnemy(TSpriteEngine* engine, int32_t index) = 0;
  // TShaman; into TForm1::Boss.
  virtual TSprite* CreateShaman(TSpriteEngine* engine, int32_t index) = 0;
  virtual TSprite* CreateShooterEnemy(TSpriteEngine* engine, int32_t type, int32_t index,
                                      double x, double y, double z) = 0;
  virtual TSprite* CreateKnife(TSpriteEngine* engine, int32_t kind, int32_t index, double x,
                               double y, double z) = 0;
  virtual TSprite* CreateQuestionTable(TSpriteEngine* engine, int32_t kind, int32_t index,
                                       double x, double y, double z) = 0;
  // TBack; kind 0 into TForm1::StaticBack, kind 1 into TForm1::ParallaxBack.
  virtual TSprite* CreateBack(TSpriteEngine* engine, const std::string& imageName, int32_t kind,
                              int32_t depth) = 0;
  virtual TSprite* CreateClouds(TSpriteEngine* engine, const std::string& imageName, double x,
                                double y, int32_t depth) = 0;
  // TGamePanel; kind 3 into TForm1::BonusBarPanel, 4 BonusIconPanel, 6 HeroFace.
  virtual TSprite* CreateGamePanel(TSpriteEngine* engine, int32_t kind) = 0;
  virtual TSprite* CreateRadarArrow(TSpriteEngine* engine, double x, double y) = 0;
};

// The installed factory, or the default one when none is installed (or after passing none).
TLevelObjectFactory& LevelObjectFactory();
void SetLevelObjectFactory(TLevelObjectFactory* factory);
// The stand-in that draws map pictures until the object classes are plugged in.
TLevelObjectFactory& DefaultLevelObjectFactory();
