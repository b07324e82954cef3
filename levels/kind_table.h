#pragma once
// Map kind numbers: which game class a map object becomes.
#include <cstdint>

class TLevelObjectFactory;
class TMapLoader;
class TSpriteEngine;
class TSprite;

enum class TMapKindClass {
  None,
  Actor,
  Tile,
  Portal,
  SaveTable,
  Stairs,
  Bonus,
  ExitPortal,
  MovingPanel,
  DisapearPanel,
  AirTube,
  Enemy,
  Shaman,
  ShooterEnemy,
  Knife,
  QuestionTable,
};

TMapKindClass MapKindClass(int32_t kind);
inline bool IsTileKind(int32_t kind) { return MapKindClass(kind) == TMapKindClass::Tile; }
// Free tiles stand at their own map position; all other tiles on the 75-pixel grid.
bool IsFreeTileKind(int32_t kind);

// Creates the object of a non-tile map object through the factory (tiles are placed by the
// level, the start object by the level build). Screen positions use the current camera.
TSprite* CreateMapObject(TLevelObjectFactory& factory, TSpriteEngine* engine, TMapLoader& map,
                         int32_t index);
