// Hazards: timed blades, the pendulum, the electric arc and spikes.
#include "objects/knife.h"

#include <cmath>

#include "engine/particle_manager.h"
#include "levels/game_level.h"
#include "levels/geometry.h"
#include "objects/decoration.h"
#include "objects/game_classes.h"
#include "platform/numbers.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// Builds and runs the level's hazards. The constructor chooses picture, timing and parts by kind;
// from then on DoMove places the sprite from its world position and the camera, rebuilds the
// danger quad, tests the hero against it, and only then advances the phase or the swing. Active is
// the shared switch: the hit test, the sound and the drawing of the sparks all depend on it. The
// pendulum's quad follows its separate arm sprite instead of this sprite's own box.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180;

const TObjectInfo* MapObject(int32_t index) {
  return Form1->GameLevel ? Form1->GameLevel->MapLoader.Object(index) : nullptr;
}

// The blade's timer counts fifteenths of a second; map periods come in at a third of their value.
int32_t PhaseLength(double mapValue) { return RoundHalfEven(mapValue) / 3; }

}  // namespace

TKnife::TKnife(TSpriteEngine* engine, int32_t kind, int32_t mapIndex, double x, double y,
               double z)
    : TAnimatedSprite(engine), Kind(kind) {
  // Without a level or a map object both periods are 0, so a timed hazard changes phase on every
  // frame that has a positive dt.
  const TObjectInfo* o = MapObject(mapIndex);
  const double period = o ? o->GetReal("Period") : 0;
  const double offPeriod = o ? o->GetReal("OffPeriod") : 0;
  const std::string mapImage = o ? o->ImageName : std::string();

  const auto place = [&](const char* image) {
    SetImageName(image);
    SetX(static_cast<float>(x + Form1->CameraX));
    SetY(static_cast<float>(y + Form1->CameraY));
    SetZ(RoundHalfEven(z));
    WorldX = x;
    WorldY = y;
  };

  if (IsTimed() || kind == 705) {
    place(kind == 701 ? "knife1" : kind == 703 ? "knife2" : kind == 704 ? "knife3" : "electro1");
    // Integer division drops the remainder: a map period of 100 becomes 33, which is 2.2 seconds
    // at 15 units per second.
    Period = PhaseLength(period);
    OffPeriod = PhaseLength(offPeriod);
    // Timed hazards begin at rest, so the hero gets one full OffPeriod before the first strike.
    Active = 0;
    if (kind == 705 && ParticleManager) {
      const double w = PatternWidth();
      if (TXParticleSystem* sparks = ParticleManager->Spawn(
              "electro1.pss", static_cast<float>(WorldX + w / 2), static_cast<float>(WorldY + 5))) {
        sparks->Tag = TagDontPaint;
        Sparks = sparks;
      }
    }
  } else if (kind == 702) {
    SetImageName(mapImage + "_part");
    const double w = PatternWidth();
    // Needs the image set first, because the half width comes from its pattern. WorldX takes the
    // same shift, so DoMove can go on adding just the camera.
    SetX(static_cast<float>(x + Form1->CameraX + w / 2));
    SetY(static_cast<float>(y + Form1->CameraY));
    SetZ(RoundHalfEven(z));
    WorldX = x + w / 2;
    WorldY = y;
    Amplitude = o ? o->GetReal("Amplitude angle") : 0;
    auto* arm = new TMehanizmPart(engine, 6, X, Y, z + 1);
    arm->SetImageName(mapImage);
    arm->Angle = 0;
    Arm = arm;
    SwingRate = -3.0;
    SwingFactor = 1;
    BladeHalfWidth = 40;
    BladeHalfHeight = 20;
    // About 26.57 degrees, the diagonal of an 80 by 40 box. With the arm at angle 0 the corners
    // run bottom left (153.43), top left (-153.43), top right (-26.57), bottom right (26.57).
    const double a = std::atan(20.0 / 40.0) / kDegToRad;
    CornerAngles = {180 - a, a - 180, -a, a};
    Active = 1;
  } else if (kind == 706) {
    place("up_shipi");
    Active = 1;
  }
  SetName("knife");
  CanCollide = 0;
  CollideMode = 1;
  // Comes after the image, the position and the arm are set, since the quad is computed from them.
  UpdateQuad();
  Timer = 0;
}

void TKnife::UpdateQuad() {
  if (Kind == 702) {
    TMehanizmPart* arm = Arm.Get();
    if (!arm) return;
    const double a = arm->Angle;
    // The blade's centre lies 60 pixels along the arm from the arm's own position. The added
    // quarter turn makes angle 0 point straight down: cx is arm X and cy is arm Y + 60.
    const double cx = arm->X + 60 * std::cos(a + kPi / 2);
    const double cy = arm->Y + 60 * std::sin(a + kPi / 2);
    const double r = std::sqrt(40.0 * 40.0 + 20.0 * 20.0);
    const double deg = a / kDegToRad;
    float c[8];
    for (int i = 0; i < 4; ++i) {
      const double t = (deg + CornerAngles[size_t(i)]) * kDegToRad;
      c[2 * i] = static_cast<float>(cx + r * std::cos(t));
      c[2 * i + 1] = static_cast<float>(cy + r * std::sin(t));
    }
    Quad = TQuad{c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]};
    return;
  }
  if (!IsTimed() && Kind != 705 && Kind != 706) return;
  // Each edge is one sum, rounded once as it is stored.
  const double x = X, y = Y, w = PatternWidth(), h = PatternHeight();
  float left, right, top, bottom;
  switch (Kind) {
    case 701:
      left = X + 9, right = static_cast<float>(x + w - 14), top = Y, bottom = static_cast<float>(y + h - 32);
      break;
    case 703:
      left = X + 3, right = static_cast<float>(x + w - 3), top = Y, bottom = static_cast<float>(y + h - 15);
      break;
    case 706:
      // The spikes' band is 27 pixels high whatever the height of the image.
      left = X + 2, right = static_cast<float>(x + w - 2), top = Y + 30, bottom = Y + 57;
      break;
    default:  // 704 and the arc
      left = X + 3, right = static_cast<float>(x + w - 3), top = Y, bottom = Y + 42;
      break;
  }
  Quad = TQuad{left, top, right, top, right, bottom, left, bottom};
}

void TKnife::CheckHit() {
  if (!Form1->HeroAlive || !Active) return;
  TActor* hero = Form1->Hero.Get();
  if (!hero) return;
  const double dx = static_cast<double>(X) - hero->X, dy = static_cast<double>(Y) - hero->Y;
  // A coarse range check before the quad test. Written as a negation, it also turns away a NaN
  // distance.
  if (!(std::sqrt(dx * dx + dy * dy) < 200)) return;
  if (!QuadsOverlap(hero->Quad, Quad)) return;
  if (hero->Hurt || hero->Blinking) return;
  hero->Hit(RoundHalfEven(Form1->WeaponDamage));
}

void TKnife::PlayNearby() {
  // Sounds only while pattern 3 shows and the sprite is within 50 pixels of the 800 x 600 view.
  if (Active && PatternIndex == 3 && X > -50 && X < 850 && Y > -50 && Y < 650)
    Form1->PlaySound("kolya");
}

void TKnife::Swing(float dt) {
  TMehanizmPart* arm = Arm.Get();
  if (!arm) return;
  // The angle is the arm sprite's own single-precision one.
  float a = arm->Angle;
  // Slows the arm towards its ends: the full 3 radians per second when it hangs straight down,
  // half of that at 60 degrees.
  SwingFactor = std::fabs(std::cos(static_cast<double>(a)));
  a = static_cast<float>(a + SwingRate * dt * SwingFactor);
  if (std::fabs(a / kDegToRad) > Amplitude) {
    // Puts an overshoot back on the limit before turning round. With an amplitude of 60, an angle
    // of 61 becomes 60; left at 61, a shorter step back could still be past the limit and reverse
    // the swing again.
    a = static_cast<float>(std::copysign(Amplitude * kDegToRad, static_cast<double>(a)));
    SwingRate = -SwingRate;
  }
  arm->Angle = a;
  const double w = PatternWidth(), h = PatternHeight();
  const double armH = arm->PatternHeight();
  // Carries the arm round a pivot fixed at 0.6 of this sprite's width and 0.53 of its height.
  // CheckHit has already run by now, so the new angle counts from the next frame.
  arm->SetX(static_cast<float>(std::cos(a + kPi / 2) * (armH / 2 + 3) +
                               (w * 0.6 + Form1->CameraX + WorldX)));
  arm->SetY(static_cast<float>(std::sin(a + kPi / 2) * (armH / 2 + 5) +
                               (h * 0.53 + Form1->CameraY + WorldY)));
}

void TKnife::DoMove(float dt) {
  SetX(static_cast<float>(WorldX + Form1->CameraX));
  SetY(static_cast<float>(WorldY + Form1->CameraY));
  TAnimatedSprite::DoMove(dt);
  // The test uses the blade as it stood before this frame's phase change.
  UpdateQuad();
  CheckHit();

  if (IsTimed()) {
    Timer += static_cast<double>(dt) * 75 / 5;
    if (Active && Period < Timer) {
      Timer = 0;
      // Cleared as the withdrawal starts, so a blade on its way back no longer hurts.
      Active = 0;
      // Backwards from just past the last pattern, with no stop below 0 (drawn as 0).
      const int32_t count = PatternCount();
      SetAnim(ImageName(), 0, count, -10, false, MirrorX != 0, true, 0);
      AnimPos = static_cast<float>(count);
    } else if (!Active && OffPeriod < Timer) {
      Timer = 0;
      Active = 1;
      AnimPos = 0;
      SetAnim(ImageName(), 0, PatternCount(), 10, false, MirrorX != 0, true, 0);
    }
    PlayNearby();
  } else if (Kind == 705) {
    Timer += static_cast<double>(dt) * 75 / 5;
    if (Active && Period < Timer) {
      Timer = 0;
      Active = 0;
      DoAnimate = 0;
    } else if (!Active && OffPeriod < Timer) {
      Timer = 0;
      Active = 1;
      SetAnim(ImageName(), 0, PatternCount(), 8, true, MirrorX != 0, true, 0);
    }
    PlayNearby();
  } else if (Kind == 702) {
    Swing(dt);
  }
}

void TKnife::DoDraw() {
  TAnimatedSprite::DoDraw();
  if (Kind != 705) return;
  TXParticleSystem* sparks = Sparks.Get();
  if (!sparks) return;
  // Nothing here spawns the sparks again, so once the system has run out the arc goes on without
  // them.
  if (!sparks->Emitting() && sparks->Count() <= 0) {
    Sparks = nullptr;
    return;
  }
  // The sparks live in world coordinates and the camera is added only here, so they scroll with
  // the level without being moved.
  if (Active && Engine()->Canvas)
    sparks->Draw(*Engine()->Canvas, Trunc(Form1->CameraX), Trunc(Form1->CameraY));
}
