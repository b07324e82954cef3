// Enemies: the hit box, the terrain pass of walkers and the contact with the hero.
#include <cmath>

#include "objects/enemy.h"
#include "levels/geometry.h"
#include "objects/game_classes.h"
#include "platform/numbers.h"
#include "shell/form1.h"

namespace {

struct TInsets {
  float Left, Top, Right, Bottom;
};

// Margins that UpdateHitQuad takes off each side of the picture: for 601 a 100 by 80 picture
// leaves a box from 25 to 75 across and 10 to 72 down.
TInsets HitInsets(int32_t code) {
  switch (code) {
    case 601: return {25, 10, 25, 8};
    case 602: return {57, 42, 57, 30};
    case 603: return {68, 60, 57, 35};
    case 604: return {70, 60, 57, 35};
    case 605: case 608: return {40, 20, 40, 30};
    case 606: case 607: return {40, 50, 40, 28};
    case 609: case 614: return {50, 40, 50, 25};
    case 610: return {55, 50, 55, 30};
    case 612: return {70, 50, 50, 30};
    case 615: case 616: return {30, 20, 30, 35};
    case 617: return {56, 50, 57, 30};
    case 618: return {65, 50, 58, 30};
    case 619: return {65, 48, 57, 30};
    case 620: return {70, 48, 57, 30};
    case 621: return {57, 48, 57, 30};
    case 622: return {70, 48, 57, 30};
    default: return {50, 0, 50, 30};
  }
}

// The boxes of 623 to 627, as corners relative to the sprite's position.
bool FixedBox(int32_t code, TQuad& q) {
  // Corners run top left, top right, bottom right, bottom left, so Y1 and Y2 are the top and Y3
  // and Y4 the bottom, as CheckTerrain expects.
  auto box = [&](float x1, float x2, float y1, float y2) { q = TQuad{x1, y1, x2, y1, x2, y2, x1, y2}; };
  switch (code) {
    case 623: box(34, 86, 52, 87); return true;
    case 624: box(43, 104, 53, 90); return true;
    case 625: q = TQuad{48, 48, 103, 48, 104, 75, 50, 81}; return true;
    case 626: box(50, 106, 46, 70); return true;
    case 627: box(140, 220, 30, 255); return true;
    default: return false;
  }
}

enum class THandler { None, Floor, Slope, DeepFloor, LeftStop, RightStop, LeftWall, RightWall, Ceiling,
                      LeftWallCeiling, RightWallCeiling };

THandler TerrainHandler(int32_t kind) {
  // The thousands pick the set and the rest the shape: 1003 is shape 3 of set 1 and gives Slope,
  // while 2003 gives None.
  const int32_t set = kind / 1000, shape = kind % 1000;
  if (kind < 0 || set > 3) return THandler::None;
  switch (shape) {
    case 1: return THandler::Floor;
    case 11: case 12: case 13: case 20: case 21: case 22: return set == 3 ? THandler::None : THandler::Floor;
    case 2: case 3: return set >= 2 ? THandler::None : THandler::Slope;
    case 42: case 43: return THandler::Slope;
    case 41: return THandler::DeepFloor;
    case 4: return THandler::LeftStop;
    case 6: return THandler::RightStop;
    case 7: case 10: return THandler::LeftWall;
    case 8: case 9: return THandler::RightWall;
    case 15: return THandler::Ceiling;
    case 17: case 18: return THandler::LeftWallCeiling;
    case 16: case 19: return THandler::RightWallCeiling;
    default: return THandler::None;
  }
}

// Height of the line M1-M2 at x; a vertical line gives M1's height.
double SurfaceAt(const TQuad& m, double x) {
  if (m.X2 == m.X1) return m.Y1;
  return m.Y1 + (x - m.X1) * (static_cast<double>(m.Y2) - m.Y1) / (static_cast<double>(m.X2) - m.X1);
}

// Works on a copy. The extra 50 px still catch a box that sank under the surface in one step: 2000
// px/s covers 33 px in 1/60 s.
TQuad Deepened(TQuad m) {
  m.Y3 += 50;
  m.Y4 += 50;
  return m;
}

}  // namespace

void TEnemy::UpdateHitQuad() {
  // Corners relative to (X, Y), then placed and mirrored in double.
  const double pw = PatternWidth();
  TQuad q;
  if (!FixedBox(Code, q)) {
    const float ph = static_cast<float>(PatternHeight()), w = static_cast<float>(pw);
    const TInsets in = HitInsets(Code);
    q = TQuad{in.Left, in.Top, w - in.Right, in.Top, w - in.Right, ph - in.Bottom, in.Left, ph - in.Bottom};
  }
  auto cx = [&](float dx) {
    const double x = static_cast<double>(X) + dx;
    // Reflects about the picture's middle: X 100, width 200 and offset 68 give 168, mirrored 232.
    // Left and right change places, so in a mirrored box X1 is the right edge and X2 the left.
    return static_cast<float>(MirrorX ? 2.0 * X + pw - x : x);
  };
  auto cy = [&](float dy) { return static_cast<float>(static_cast<double>(Y) + dy); };
  HitQuad = TQuad{cx(q.X1), cy(q.Y1), cx(q.X2), cy(q.Y2), cx(q.X3), cy(q.Y3), cx(q.X4), cy(q.Y4)};
  HitQuadY = Y;
}

void TEnemy::CheckTerrain(float) {
  // In the air until a tile in this pass lands it, so a walker that leaves an edge starts to fall
  // on the next step.
  VerticalState = 2;
  const TQuad& h = HitQuad;
  // HitQuad dates from BeginStep and Y may have moved since, hence HitQuadY: a box bottom of 180
  // built at Y 100 is an offset of 80, so a height of 170 puts Y at 90.
  auto land = [&](double height) {
    VerticalState = 0;
    VY = LandingVY;
    // The box's bottom at that height: its offset is that of the box built this frame.
    Y = static_cast<float>(height - (static_cast<double>(h.Y4) - HitQuadY));
  };
  TSpriteEngine* engine = Engine();
  for (int i = 0; i < engine->Count(); ++i) {
    auto* tile = dynamic_cast<TTile*>(engine->SpriteAt(i));
    if (!tile) continue;
    const double ddx = static_cast<double>(tile->X) - X, ddy = static_cast<double>(tile->Y) - Y;
    if (ddx * ddx + ddy * ddy >= 360000) continue;
    const THandler handler = TerrainHandler(tile->Kind);
    if (handler == THandler::None) continue;
    // The hit box may move with each landing.
    const double bx = (static_cast<double>(h.X3) + h.X4) / 2, by = (static_cast<double>(h.Y3) + h.Y4) / 2;
    const double tx = (static_cast<double>(h.X1) + h.X2) / 2, ty = (static_cast<double>(h.Y1) + h.Y2) / 2;
    const TQuad& m = tile->MainQuad;
    const TQuad& s = tile->SecondQuad;
    const double em = (static_cast<double>(m.Y1) + m.Y2) / 2, eb = (static_cast<double>(m.Y3) + m.Y4) / 2;
    auto leftStop = [&](const TQuad& q, float edge) {
      // State 3 mirrors the box, so X2 is its leading left edge. Clearing StepX works because
      // DoMove adds it only after this pass.
      if (QuadsOverlap(h, q) && edge < h.X2 && h.X2 < edge + 5.0 && State == 3) StepX = 0;
    };
    auto rightStop = [&](const TQuad& q, float edge) {
      if (QuadsOverlap(h, q) && edge - 5.0 < h.X1 && h.X1 < edge && State == 2) StepX = 0;
    };
    auto ledge = [&] {
      // Lands only when the box's bottom is 0 to 10 px below the tile's top edge and the enemy is
      // not rising.
      if (QuadsOverlap(h, m) && em <= by && by <= em + 10 && ty < em && h.X3 > m.X1 && h.X4 < m.X2 && VY >= 0)
        land(m.Y1);
    };
    auto ceiling = [&] {
      if (QuadsOverlap(h, m) && eb - 10 < ty && ty <= eb && by > eb && h.X2 > m.X4 && h.X1 < m.X3 && VY < 0) {
        // Turns the rise into a fall of at most LandingVY: -150 becomes 150, -500 becomes 200.
        VY = std::fabs(VY) < LandingVY ? -VY : LandingVY;
        Y = m.Y4;
      }
    };
    switch (handler) {
      case THandler::Floor:
        if (PointInQuad(bx, by, m) && em >= ty && VY >= 0) land(SurfaceAt(m, bx));
        break;
      case THandler::Slope:
        if (PointInQuad(bx, by, Deepened(m)) && by <= em + 30 && ty < em && h.X3 > m.X1 && h.X1 < m.X2 && VY >= 0)
          land(SurfaceAt(m, bx));
        break;
      case THandler::DeepFloor:
        // Unlike the other floors this one lands a rising enemy too, as VY is not tested.
        if (PointInQuad(bx, by, Deepened(m))) land(SurfaceAt(m, tx));
        break;
      case THandler::LeftStop: leftStop(m, m.X1); break;
      case THandler::RightStop: rightStop(m, m.X2); break;
      case THandler::LeftWall:
        leftStop(s, s.X1);
        ledge();
        break;
      case THandler::RightWall:
        rightStop(s, s.X2);
        ledge();
        break;
      case THandler::Ceiling: ceiling(); break;
      case THandler::LeftWallCeiling:
        leftStop(s, s.X1);
        ceiling();
        break;
      case THandler::RightWallCeiling:
        rightStop(s, s.X2);
        ceiling();
        break;
      case THandler::None: break;
    }
  }
}

void TEnemy::TouchHero(float) {
  TActor* hero = Form1->HeroAlive ? Form1->Hero.Get() : nullptr;
  if (!hero || hero->Hurt || hero->Dying) return;
  const double dx = static_cast<double>(hero->X) - X, dy = static_cast<double>(hero->Y) - Y;
  if (std::sqrt(dx * dx + dy * dy) >= 300) return;
  const TQuad& q = hero->Quad;
  if (!QuadsOverlap(q, HitQuad)) return;
  if (Stunned || Dying) return;
  if (!Flying) {
    const std::string& image = ImageName();
    // These four cannot be stomped while their _go strip shows; the contact then goes on to the
    // damage below.
    const bool stompable = image != "ork2_go" && image != "ork5_go" && image != "ork11_go" && image != "ezh_go";
    const double top = HitQuad.Y1;
    // Together the two tests accept feet from 5 px above the box's top to less than 20 px below
    // it: for a top of 300, from 295 up to 320.
    const bool fromAbove = top - 5 <= q.Y3 || top - 5 <= q.Y4;
    const bool shallow = top + 20 > (static_cast<double>(q.Y3) + q.Y4) / 2;
    if (hero->VY > 0 && fromAbove && shallow && !hero->Climbing && stompable) {
      // State 7 knocks the enemy out; returning here spares the hero the damage, and the negative
      // VY throws him upward.
      SetState(7);
      hero->VY = -4000.0 / 3;
      return;
    }
  }
  // Flyers skip the stomp test, so touching one from above hurts as well.
  if (!hero->Blinking) {
    hero->Hit(RoundHalfEven(Form1->ContactDamage));
    Form1->PlaySound("playerhit");
  }
}
