/*
 * Decides from a map object's kind number which game object it becomes, and has the factory create
 * it. MapKindClass is the single mapping from number to class; IsTileKind and CreateMapObject both
 * rest on it. CreateMapObject answers null for tiles, the start object and unmapped numbers, since
 * the level build handles the first two itself.
 */
#include "levels/kind_table.h"

#include <algorithm>

#include "levels/map_loader.h"
#include "levels/object_factory.h"
#include "shell/form1.h"

namespace {
bool In(int32_t k, int32_t lo, int32_t hi) { return k >= lo && k <= hi; }
}  // namespace

TMapKindClass MapKindClass(int32_t k) {
  using C = TMapKindClass;
  if (k == 999) return C::Actor;
  // The ranges have gaps, and a number in a gap falls through to None: 400, for example, is
  // neither a save table nor a tile.
  if (In(k, 0, 199) || In(k, 401, 499) || In(k, 1000, 1199) || In(k, 2000, 2199) ||
      In(k, 3000, 3199))
    return C::Tile;
  if (In(k, 200, 299)) return C::Portal;
  if (In(k, 300, 330)) return C::SaveTable;
  if (In(k, 333, 335)) return C::Stairs;
  if (In(k, 500, 534)) return C::Bonus;
  if (k == 550) return C::ExitPortal;
  if (In(k, 570, 579)) return C::MovingPanel;
  if (In(k, 580, 589)) return C::DisapearPanel;
  if (In(k, 590, 599)) return C::AirTube;
  // Must stay above the next test, whose range 601 to 630 also contains 627 and would make it an
  // ordinary enemy.
  if (k == 627) return C::Shaman;
  if (In(k, 601, 630)) return C::Enemy;
  if (In(k, 650, 660)) return C::ShooterEnemy;
  if (In(k, 701, 710)) return C::Knife;
  if (In(k, 800, 830)) return C::QuestionTable;
  return C::None;
}

bool IsFreeTileKind(int32_t k) {
  // Each number here also lies in a tile range of MapKindClass. PlaceTile checks that first, so a
  // number outside those ranges would have no effect.
  return k == 25 || k == 30 || In(k, 401, 499) || k == 1030 || k == 2030;
}

TSprite* CreateMapObject(TLevelObjectFactory& f, TSpriteEngine* e, TMapLoader& map,
                         int32_t index) {
  TObjectInfo* o = map.Object(index);
  if (!o) return nullptr;
  const int32_t k = o->Kind;
  // The camera must already be placed. Bonuses and moving panels get both the screen and the map
  // position; the other classes get the map position or just the index.
  const double sx = o->X + Form1->CameraX, sy = o->Y + Form1->CameraY;
  using C = TMapKindClass;
  switch (MapKindClass(k)) {
    case C::None:
    case C::Actor:
    case C::Tile:
      return nullptr;
    case C::Portal:
      // The last argument is the final digit of the kind, so 203 and 213 both pass 3.
      return f.CreatePortal(e, k, o->ImageName, o->X, o->Y, o->Z, (k - 200) % 10);
    case C::SaveTable:
      return f.CreateSaveTable(e, k, o->X, o->Y, o->Z);
    case C::Stairs:
      return f.CreateStairs(e, k, o->ImageName, o->X, o->Y, o->Z);
    case C::Bonus:
    case C::ExitPortal:
      return f.CreateBonus(e, k, o->ImageName, sx, sy, o->Z, o->X, o->Y,
                           MapKindClass(k) == C::ExitPortal);
    case C::MovingPanel: {
      const int32_t direction = o->GetInt("Direction");
      // With no waypoints "the last" would be -1; the panel gets 0 instead.
      const int32_t current = direction > 0 ? 0 : std::max(0, o->CheckPointCount() - 1);
      return f.CreateMovingPanel(e, k, index, sx, sy, o->Z, o->X, o->Y, direction,
                                 o->CheckPoints, current);
    }
    case C::DisapearPanel:
      return f.CreateDisapearPanel(e, k, index, o->X, o->Y, o->Z, 400, 10);
    case C::AirTube:
      return f.CreateAirTube(e, k, index, o->X, o->Y, o->Z);
    case C::Enemy:
      return f.CreateEnemy(e, index);
    case C::Shaman:
      return f.CreateShaman(e, index);
    case C::ShooterEnemy:
      // Kinds 650 to 660 become shooter numbers 0 to 10.
      return f.CreateShooterEnemy(e, k - 650, index, o->X, o->Y, o->Z);
    case C::Knife:
      return f.CreateKnife(e, k, index, o->X, o->Y, o->Z);
    case C::QuestionTable:
      return f.CreateQuestionTable(e, k, index, o->X, o->Y, o->Z);
  }
  return nullptr;
}
