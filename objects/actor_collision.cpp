// The hero's contact pass with the level: what he stands on, bumps into or climbs.
#include <cmath>
#include <cstdlib>

#include "levels/geometry.h"
#include "objects/actor.h"
#include "objects/game_classes.h"
#include "shell/form1.h"

namespace {

// The hero's quad from the start of the update, and the measures the rules use.
struct THeroShape {
  // Keeps a reference, so the quad must outlive this object. Corners run clockwise from the top
  // left: 1 and 2 are the top edge, 3 the bottom right, 4 the bottom left.
  explicit THeroShape(const TQuad& q)
      : Q(q),
        Height(double(q.Y4) - q.Y1),
        TopMiddle((double(q.Y1) + q.Y2) / 2),
        BottomMiddle((double(q.Y3) + q.Y4) / 2),
        BottomX((double(q.X3) + q.X4) / 2),
        CentreX((double(q.X1) + q.X2) / 2) {}
  const TQuad& Q;
  double Height, TopMiddle, BottomMiddle, BottomX, CentreX;
};

double TopMiddle(const TQuad& q) { return (double(q.Y1) + q.Y2) / 2; }
double BottomMiddle(const TQuad& q) { return (double(q.Y3) + q.Y4) / 2; }

// The surface line through q1 and q2 at x; a top edge of no width has the height of q1.
double SurfaceAt(const TQuad& q, double x) {
  // Linear interpolation without clamping, so an x beyond the edge continues the line. An edge
  // from (100, 300) to (200, 250) gives 275 at x 150.
  if (q.X2 == q.X1) return q.Y1;
  return q.Y1 + (x - q.X1) * (double(q.Y2) - q.Y1) / (double(q.X2) - q.X1);
}

double Distance(const TSprite& a, const TSprite& b) {
  return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y);
}

// The shape of a terrain kind, or -1 for kinds outside the four tilesets' ranges.
int32_t ShapeOf(int32_t kind, int32_t& tileset) {
  // Thousands give the tileset and the rest the shape: 2017 is shape 17 of tileset 2, while 1050
  // is refused. On -1 the tileset argument is left unwritten.
  if (kind < 0 || kind > 3043 || kind % 1000 > 43) return -1;
  tileset = kind / 1000;
  return kind % 1000;
}

bool MissingInTileset3(int32_t shape) {
  switch (shape) {
    case 2: case 3: case 11: case 12: case 13: case 20: case 21: case 22: case 30: return true;
    default: return false;
  }
}

}  // namespace

// Starts from "in the air" and "may climb both ways", then lets each sprite in the list correct
// that. Moving the hero does not rebuild Quad, so every test in the pass uses the position from
// the start of the update, and a later landing replaces an earlier one.
void TActor::ResolveCollisions(float dt) {
  VerticalState = 2;
  CanClimbDown = true;
  CanClimbUp = true;
  OnStairs = false;
  OnMovingPanel = false;

  const THeroShape hero(Quad);
  auto land = [this](double newY) {
    VerticalState = 0;
    // A positive speed keeps pressing him down, which the VY >= 0 condition of the floor rules
    // needs to hold him again in the next frame.
    VY = LandingVY;
    PlaceInBand(newY);
  };
  auto standPicture = [this] {
    // Hurt and teleport pictures are not interrupted, and a state that is already 0 is not set
    // again, since that would restart the walk at pattern 0 every frame.
    if (!Hurt && !Teleporting && !Arriving && IdleTime < 400 && AnimState != 0) SetAnimState(0);
  };
  auto stopSideways = [this] {
    // MoveRight and MoveLeft put a step into either the camera or StepX, so both are cleared to
    // stop him in any scroll state.
    Form1->CameraDeltaX = 0;
    StepX = 0;
  };
  // The landing test shared by both platforms.
  auto landsOnPlatform = [&](const TQuad& q) {
    const double top = TopMiddle(q);
    // With the platform's top at 400 the feet must lie from 400 to 420 and the head above 400. A
    // rising hero passes through from below.
    return hero.BottomMiddle >= top && hero.BottomMiddle <= top + 20 && hero.TopMiddle < top &&
           hero.Q.X3 > q.X1 && hero.Q.X4 < q.X2 && VY >= 0;
  };

  TSpriteEngine* engine = Engine();
  const int count = engine->Count();
  for (int i = 0; i < count; ++i) {
    TSprite* sprite = engine->SpriteAt(i);
    if (!sprite || sprite == this) continue;

    if (auto* stairs = dynamic_cast<TStairs*>(sprite)) {
      if (Distance(*this, *stairs) >= 200) continue;
      const TQuad& q = stairs->Quad;
      const double middle = (double(q.X1) + q.X2) / 2;
      // He must be centred on the ladder: a piece from x 100 to 150 accepts a centre from 110 to
      // 140.
      if (QuadsOverlap(Quad, q) && hero.CentreX >= middle - 15 && hero.CentreX <= middle + 15) {
        OnStairs = true;
        // Only an end piece restricts climbing: down is refused once the feet are more than 5 px
        // below its bottom, up while they are less than 5 px below its top.
        if (stairs->BottomEnd && double(hero.Q.Y3) - q.Y3 > 5) CanClimbDown = false;
        if (stairs->TopEnd && double(hero.Q.Y3) - q.Y1 < 5) CanClimbUp = false;
      }
      continue;
    }

    if (auto* panel = dynamic_cast<TDisapearPanel*>(sprite)) {
      if (Distance(*this, *panel) >= 200) continue;
      const TQuad& q = panel->Quad;
      // A panel faded to alpha 100 or less no longer carries him. When the quads overlap but the
      // landing test fails, HeroOn keeps its value.
      if (!QuadsOverlap(Quad, q) || panel->Alpha <= 100) {
        panel->HeroOn = false;
      } else if (landsOnPlatform(q)) {
        panel->HeroOn = true;
        land(q.Y1 - hero.Height);
        if (!Hurt && AnimState != 0) SetAnimState(0);
      }
      continue;
    }

    if (auto* panel = dynamic_cast<TMovingPanel*>(sprite)) {
      if (Distance(*this, *panel) >= 200) continue;
      const TQuad& q = panel->Quad;
      if (!QuadsOverlap(Quad, q) || !landsOnPlatform(q)) continue;
      // Not the landing speed: walking off starts the fall at full speed.
      VerticalState = 0;
      VY = 2000;
      // Being 7 px deep keeps the feet inside the 0 to 20 px window of landsOnPlatform next frame.
      // With the platform at 300, Y at 205 and the feet at 305, the new Y is 207 and the feet come
      // to 307.
      const double newY = q.Y1 - (double(hero.Q.Y4) - Y) + 7;  // 7 px deep in the platform
      if (newY >= 350) {
        SetY(350);
        Form1->CameraDeltaY = -panel->VSpeed * dt;
      } else if (newY < 200) {
        SetY(200);
        Form1->CameraDeltaY = panel->VSpeed * dt;
      } else {
        SetY(static_cast<float>(newY));
      }
      OnMovingPanel = true;
      if (!Hurt && AnimState != 0 && AnimState != 8) SetAnimState(0);
      // The ride goes through the ordinary walking code, so the camera follows as usual. MoveLeft
      // expects dx <= 0, hence the minus; any other HMove carries him nowhere sideways.
      if (panel->HMove == 1) MoveRight(panel->HSpeed * dt);
      if (panel->HMove == 0) MoveLeft(-panel->HSpeed * dt);
      continue;
    }

    auto* tile = dynamic_cast<TTile*>(sprite);
    if (!tile || Distance(*this, *tile) >= 300) continue;
    int32_t tileset = 0;
    const int32_t shape = ShapeOf(tile->Kind, tileset);
    if (shape < 0 || (tileset == 3 && MissingInTileset3(shape))) continue;
    const TQuad& m = tile->MainQuad;
    const TQuad& s = tile->SecondQuad;
    const double h1x = hero.Q.X1, h2x = hero.Q.X2;
    const bool walkingRight = MoveCode == 3, walkingLeft = MoveCode == 2;

    // Walls: a wall stops only a hero walking its way.
    switch (shape) {
      case 4:
        // Only a narrow strip behind the wall's face counts: with the face at 500 his right edge
        // must lie between 500 and 510.
        if (walkingRight && QuadsOverlap(Quad, m) && m.X1 < h2x && h2x < m.X1 + 10.0) stopSideways();
        break;
      case 6:
        if (walkingLeft && QuadsOverlap(Quad, m) && m.X2 - 10.0 < h1x && h1x < m.X2) stopSideways();
        break;
      case 7:
        if (walkingRight && QuadsOverlap(Quad, s) && s.X1 <= h2x && h2x <= s.X1 + 10.0) stopSideways();
        break;
      case 8:
        if (walkingLeft && QuadsOverlap(Quad, s) && s.X1 < h2x && h2x < s.X1 + 40.0) stopSideways();
        break;
      case 9:
        if (walkingLeft && QuadsOverlap(Quad, s) && s.X2 - 10.0 < h1x && h1x < s.X2) stopSideways();
        break;
      case 10:
        if (walkingRight && QuadsOverlap(Quad, s) && s.X1 < h2x && h2x < s.X1 + 20.0) stopSideways();
        break;
      case 16:
      case 19:
        if (walkingLeft && QuadsOverlap(Quad, s) && s.X2 - 20.0 <= h1x && h1x <= s.X2) stopSideways();
        break;
      case 17:
      case 18:
        if (walkingRight && QuadsOverlap(Quad, s) && s.X1 <= h2x && h2x <= s.X1 + 20.0) stopSideways();
        break;
      default:
        break;
    }

    // A climber passes through floors as long as the ladder goes on below. At its bottom end
    // CanClimbDown is false and floors hold him again.
    const bool offLadder = !Climbing || !CanClimbDown;
    const double surface = SurfaceAt(m, hero.BottomX);
    const bool footInside = PointInQuad(hero.BottomX, hero.BottomMiddle, m);
    // The shared rule for level ground, where the caller decides how contact is detected. With the
    // surface at 400 the feet must be between 385 and 415 and he must not be rising.
    auto groundAB = [&](bool caught) {
      if (!caught || !offLadder) return;
      if (TopMiddle(m) > hero.TopMiddle && std::abs(surface - hero.BottomMiddle) < 15 && hero.Q.X3 > m.X1 &&
          hero.Q.X4 < m.X2 && VY >= 0) {
        land(surface - hero.Height);
        standPicture();
      }
    };
    switch (shape) {
      case 1:
      case 41:
        groundAB(footInside);
        break;
      case 2:
      case 3:
      case 42:
      case 43:
        groundAB(QuadsOverlap(Quad, m));
        break;
      case 11: case 12: case 13: case 20: case 21: case 22:
        // Slopes allow 70 px instead of 15. He is set 1 px below the line, because the foot point
        // has to be found inside the tile again next frame.
        if (footInside && offLadder && std::abs(surface - hero.BottomMiddle) < 70 && VY >= 0) {
          land(surface - hero.Height + 1);
          standPicture();
          OnSlope = true;
        }
        break;
      case 7:
      case 8:
        // Rule C's floor catches a climber only on his way down at the ladder's foot.
        if (QuadsOverlap(Quad, m) && (!Climbing || (!CanClimbDown && ClimbDir == 2)) &&
            hero.BottomMiddle <= TopMiddle(m) + 10 && hero.TopMiddle < BottomMiddle(m) - 10 && VY >= 0) {
          land(m.Y1 - hero.Height);
          standPicture();
          OnSlope = false;
        }
        break;
      case 9:
      case 10:
        if (QuadsOverlap(Quad, m) && hero.BottomMiddle <= TopMiddle(m) + 40 && TopMiddle(m) > hero.TopMiddle &&
            hero.Q.X3 > m.X1 && h1x < m.X2 && VY >= 0) {
          land(m.Y1 - hero.Height);
          standPicture();
          OnSlope = false;
        }
        break;
      case 15: case 16: case 17: case 18: case 19:
        if (QuadsOverlap(Quad, m) && BottomMiddle(m) - 10 < hero.TopMiddle && hero.TopMiddle <= BottomMiddle(m) &&
            hero.BottomMiddle > BottomMiddle(m) && h2x > m.X4 && h1x < m.X3 && VY < 0) {
          // Turns the rise into a fall no faster than the landing speed: with LandingVY 200, -2060
          // becomes 200 and -100 becomes 100. His head is then put at the tile's lower edge.
          VY = std::abs(VY) >= LandingVY ? LandingVY : -VY;
          PlaceInBand(m.Y4);
        }
        break;
      case 30:
        // VerticalState was reset to 2 at the start, so this test only keeps a second pad from
        // launching him in the same pass. Floors visited later leave the launch alone because VY
        // is now negative.
        if (footInside && VerticalState != 1 && !Hurt) {
          // Pad height is measured against an ordinary jump: 250 gives exactly JumpVY, 500 gives
          // -4120. The value -1 is a marker for a small hop, and any other sign is ignored.
          VY = tile->PadHeight == -1 ? -560.0 : std::abs(tile->PadHeight) * JumpVY / 250;
          VerticalState = 1;
          SetAnimState(1);
          Form1->PlaySound("superjump");
          tile->PadDirection = 1;
          tile->PadAnimating = true;
        }
        break;
      default:
        break;
    }
  }
}
