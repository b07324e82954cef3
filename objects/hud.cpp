// Heads-up panels, bars and the radar arrow.
#include "objects/hud.h"

#include <cmath>
#include <limits>

#include "levels/geometry.h"
#include "objects/bonus.h"
#include "objects/game_classes.h"
#include "objects/shaman.h"
#include "platform/numbers.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// Builds the heads-up sprites and keeps them in step with the state held in Form1: hero, boss,
// crystal count and exit portal. A panel sets its look once from its kind, and some panels create
// the bar that belongs to them, which then updates itself in its own DoMove. Bars turn a value
// into a horizontal scale, while the radar arrow turns a target position into a point on a circle.
// Boss panels and the boss bar remove themselves when the boss has no hit points left. The hero's
// face can be changed from outside and returns to its usual look when that animation ends.
constexpr double kPi = 3.14159265358979323846;

// Gives null both when HeroAlive is off and when the handle is empty, so callers need only one
// test.
TActor* LiveHero() { return Form1->HeroAlive ? Form1->Hero.Get() : nullptr; }

// The boss's hit points are read only while the boss still exists.
bool BossBeaten() {
  if (!Form1->BossPresent) return false;
  const TShaman* boss = Form1->Boss.Get();
  // An empty handle gives false: only a boss that still exists with no hit points counts as
  // beaten.
  return boss && !(boss->HitPoints > 0);
}

// X and Y are the top-left corner, and the unscaled pattern size is used, so a scaled sprite needs
// other arithmetic.
void Centre(const TSprite& s, double& x, double& y) {
  x = s.X + s.PatternWidth() / 2.0;
  y = s.Y + s.PatternHeight() / 2.0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TBar

TBar::TBar(TSpriteEngine* engine, int32_t kind, double x, double y)
    : TSprite(engine), Kind(kind), BaseX(x) {
  SetX(static_cast<float>(x));
  SetY(static_cast<float>(y));
  SetZ(503);
  SetName("bar");
  CollideMode = 1;
  CanCollide = 0;
  MaxValue = 100;
  if (kind == 0) {
    SetImageName("h_bar_fill");
    SetVisible(1);
  } else if (kind == 1) {
    SetImageName("bonus_bar_flyfill");
    SetVisible(0);
    const TActor* hero = LiveHero();
    // The shown value starts level with the hero's energy, or at 0 without a hero; from there
    // DoMove only lowers it.
    Value = hero ? hero->Energy : 0;
    RunDown = 0.5;
  } else if (kind == 2) {
    SetImageName("s_bar_fill");
    MirrorX = 1;
  }
}

// The bar is drawn scaled about its centre: moving it by half the lost width keeps the left
// end (side -1) or the right end (side +1) in place.
void TBar::Scale(double fraction, int32_t side) {
  ScaleX = static_cast<float>(fraction);
  const double w = PatternWidth();
  // The shift starts from BaseX, not from the current X, so repeated calls do not add up. For a
  // pattern 200 wide at fraction 0.5 the drawn width is 100 and the shift is 200 * 0.5 / 2 = 50
  // pixels, to the left for side -1 and to the right for side +1.
  SetX(static_cast<float>(BaseX + side * RoundHalfEven(w * (1 - static_cast<double>(ScaleX)) / 2)));
}

// Without a live hero every bar keeps its last look, the boss's included.
void TBar::DoMove(float) {
  TActor* hero = LiveHero();
  if (!hero) return;
  if (Kind == 0) {
    if (hero->Health > 0) {
      Scale(hero->Health / MaxValue, -1);
      SetVisible(1);
    } else {
      SetVisible(0);
    }
  } else if (Kind == 1) {
    // A fixed step per frame: the shown bar, not the energy, ends the bonus.
    if (hero->Energy < Value) Value -= RunDown;
    // At 0.5 a frame a full value of 100 needs 200 frames to run out. Energy above Value does not
    // raise the bar here.
    if (Value > 0)
      Scale(Value / MaxValue, -1);
    else
      hero->EndBonus();
  } else if (Kind == 2) {
    if (!Form1->BossPresent) return;
    const TShaman* boss = Form1->Boss.Get();
    if (!boss) return;
    if (boss->HitPoints > 0) {
      Scale(boss->HitPoints / MaxValue, +1);
      SetVisible(1);
    } else {
      Kill();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// TGamePanel

TGamePanel::TGamePanel(TSpriteEngine* engine, int32_t kind) : TAnimatedSprite(engine), Kind(kind) {
  SetName("gamepanel");
  CollideMode = 1;
  CanCollide = 0;
  struct TLook {
    const char* Image;
    float X, Y;
    int32_t Z;
  };
  // Indexed directly by kind, so the order of the rows matters; row 2 is only a placeholder that
  // keeps later kinds in their places.
  static const TLook looks[10] = {
      {"radar", 717, 28, 500},     {"h_bar", 70, 18, 500},   {"", 0, 0, 0},
      {"bonus_bar", 109, 42, 500}, {"bonus_redfire", 73, 31, 500}, {"herohead", 3, 10, 504},
      {"act_good", -20, -19, 505}, {"herohead1", 710, 10, 504}, {"shaman_head", 694, -13, 505},
      {"h_bar", 586, 18, 500},
  };
  // A kind without a look keeps just the name and collision settings set above.
  if (kind < 0 || kind > 9 || kind == 2) return;
  const TLook& look = looks[kind];
  SetImageName(look.Image);
  SetX(look.X);
  SetY(look.Y);
  SetZ(look.Z);
  DoAnimate = 0;
  switch (kind) {
    case 0: {
      auto* almaz = new TAnimatedSprite(engine);
      almaz->SetImageName("radar_almaz");
      almaz->SetX(static_cast<float>(X + (PatternWidth() - almaz->PatternWidth()) * 0.5));
      // The extra 8 in the height difference lifts the picture 4 pixels above the exact middle.
      almaz->SetY(static_cast<float>(Y + (PatternHeight() - almaz->PatternHeight() - 8) * 0.5));
      almaz->SetZ(Z() + 2);
      almaz->SetAnim("radar_almaz", 0, almaz->PatternCount(), 8, true, false, true, 0);
      almaz->CollideMode = 1;
      almaz->CanCollide = 0;
      break;
    }
    case 1:
      // The offsets place the fill inside the frame: here at 70 + 7 = 77 and 18 + 4 = 22, and 77
      // becomes the bar's BaseX.
      new TBar(engine, 0, X + 7, Y + 4);
      break;
    case 3:
      SetVisible(0);
      // Frame and bar both start hidden, and Form1 keeps the bar so that it can be reached apart
      // from its panel.
      Form1->BonusBar = new TBar(engine, 1, X + 8, Y + 5);
      break;
    case 4:
      SetVisible(0);
      ScaleX = ScaleY = 0.5f;
      break;
    case 6:
      SetAnim("act_good", 0, PatternCount(), 12, true, false, true, 0);
      break;
    case 8:
      SetAnim("shaman_head", 0, 12, 10, true, false, true, 0);
      break;
    case 9:
      MirrorX = 1;
      new TBar(engine, 2, X + 7, Y + 4);
      break;
    default:
      break;
  }
}

// Only kinds 6 and 8 advance an animation here; the other panels are still pictures.
void TGamePanel::DoMove(float dt) {
  switch (Kind) {
    case 6:
      TAnimatedSprite::DoMove(dt);
      if (!DoAnimate) {
        // A look set by SetHeroFace has run out: back to the usual face.
        SetImageName("act_good");
        SetAnim("act_good", 0, PatternCount(), 16, true, false, true, 0);
        // The position left by the previous look belongs to another picture, so it is cleared
        // along with the pattern.
        AnimPos = 0;
        SetPatternIndex(0);
      }
      break;
    case 8:
      TAnimatedSprite::DoMove(dt);
      if (BossBeaten()) Kill();
      break;
    case 7:
    case 9:
      if (BossBeaten()) Kill();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// TRadarArrow

TRadarArrow::TRadarArrow(TSpriteEngine* engine, double x, double y)
    : TSprite(engine), CentreX(x), CentreY(y) {
  SetName("radararrow");
  SetImageName("radar_arrow");
  SetZ(500);
  SetDrawMode(1);
  SetX(static_cast<float>(x));
  SetY(static_cast<float>(y));
  CollideMode = 1;
  CanCollide = 0;
  Active = 1;
  RadiusX = RadiusY = 42;
}

// While the hero is dying or the game is not being played, the arrow keeps its last place and
// angle.
void TRadarArrow::DoMove(float) {
  TActor* hero = LiveHero();
  if (!hero || GameState != gsPlaying || !Active || hero->Dying) return;
  double hx, hy;
  Centre(*hero, hx, hy);

  bool found = false;
  double tx = 0, ty = 0;
  if (Form1->CrystalsLeft >= 1) {
    double best = std::numeric_limits<double>::infinity();
    for (TSprite* s : Engine()->Sprites()) {
      // The image name picks out the crystals before the costlier cast; other bonuses carry other
      // pictures.
      if (s->ImageName() != "table1") continue;
      const auto* crystal = dynamic_cast<const TBonus*>(s);
      if (!crystal || crystal->Taken) continue;
      double cx, cy;
      Centre(*crystal, cx, cy);
      const double d = std::hypot(cx - hx, cy - hy);
      // Only a strictly nearer crystal replaces the first found.
      if (!found || d < best) {
        best = d;
        tx = cx;
        ty = cy;
        found = true;
      }
    }
  } else if (Form1->HasExitPortal) {
    const TBonus* portal = Form1->ExitPortal.Get();
    // For the portal Taken equal to 1 means it is a valid target, while for a crystal above a set
    // Taken rules it out.
    if (portal && portal->Taken == 1) {
      Centre(*portal, tx, ty);
      found = true;
    }
  }
  if (found) {
    const double g = AngleBetween(hx, hy, tx, ty);
    // A hero centred on the target gives no direction: the arrow stays as it was.
    if (!std::isnan(g)) {
      // With g = 0 and radius 42 the arrow sits at CentreX + 42, CentreY and is turned by a
      // quarter circle.
      SetX(static_cast<float>(std::cos(g) * RadiusX + CentreX));
      SetY(static_cast<float>(std::sin(g) * RadiusY + CentreY));
      Angle = static_cast<float>(g + kPi / 2);
    }
  }
  // Cleared after aiming, so the arrow takes its final direction in this frame and then rests.
  if (Form1->LevelComplete) Active = 0;
}

void SetHeroFace(const std::string& name) {
  TAnimatedSprite* face = Form1->HeroFace.Get();
  if (!face || face->ImageName() == name) return;
  face->SetImageName(name);
  const TAsphyreImage* image = face->Image();
  const int32_t count = image ? image->PatternCount : 0;
  // This look does not loop; when it stops, the kind 6 panel sees DoAnimate off and restores its
  // usual face.
  face->SetAnim(name, 0, count, 12.0f, false, false, true, 2);
  face->SetPatternIndex(0);
  face->AnimPos = 0;
}
