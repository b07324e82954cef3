// Eyes, eyelids, machine parts, glows, smoke, clouds and the background layers.
#include "objects/decoration.h"

#include <cmath>

#include "levels/game_level.h"
#include "objects/actor.h"
#include "platform/numbers.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

constexpr double Ticks = 75.0;  // object timers count ticks of 1/75 s
constexpr double DegToRad = 0.017453292519943295769;

const char* EyeImage(int32_t kind) {
  static const char* const names[] = {"penek_eye",         "snake_eye",    "tree2_eye",
                                      "tree3_eye",         "dis_platform1_eye", "b_tree2_eye",
                                      "b_tree4_eye",       "3_tree1_eye",  "3_tree2_eye",
                                      "3_tree3_eye"};
  return kind >= 0 && kind <= 9 ? names[kind] : "";
}

// Rate has two meanings, set by Mode: the animation speed handed to SetAnim in mode 0, and degrees
// per tick in mode 1. Modes -1 and 2 do not move, whatever the rate.
struct TPartKind {
  const char* Image;
  float Rate;
  int32_t Mode;
};
// Indexed by kind, so the order matters, and the constructor's 0 to 18 check must match the
// length. The bow pictures appear twice with opposite rates for parts that turn against each
// other.
const TPartKind PartKinds[] = {
    {"wallgun1_part1", 14, 0},      {"stationargun1_part1", 0, -1}, {"stationargun1_part2", 2, 1},
    {"stationargun1_part3", -3, 1}, {"stationargun1_part4", 9, 1},  {"stationargun1_dulo", 5, 2},
    {"onchaine", 0, 2},             {"bow_part1", 5, 1},            {"bow_part1", -5, 1},
    {"bow_part2", 3, 1},            {"bow_part2", -3, 1},           {"jumper3_part1", 14, 1},
    {"jumper3_part2", -3, 1},       {"melnica_part1", -1, 1},       {"melnica_part2", -2, 1},
    {"melnica_part3", -2, 1},       {"melnica_part4", 12, 0},       {"stationargun2_part1", 0, -1},
    {"stationargun2_dulo", 5, 2},
};

// Null while there is no form or level; the background layers then assume a level of 800 x 600.
const TMapInfo* LevelInfo() {
  return Form1 && Form1->GameLevel ? &Form1->GameLevel->MapLoader.Info : nullptr;
}

// A zero span (a level exactly one screen wide or high) has no parallax: factor 0.
double Factor(double numerator, double span) { return span == 0 ? 0.0 : numerator / span; }

}  // namespace

// --- eyes ---

TEye::TEye(TSpriteEngine* engine, int32_t kind, double x, double y, double z)
    : TSprite(engine), Kind(kind) {
  SetName("eye");
  CanCollide = 0;
  SetImageName(EyeImage(kind));
  SetX(static_cast<float>(x));
  SetY(static_cast<float>(y));
  SetZ(RoundHalfEven(z));
}

// Moves the eye from its rest point towards the centre of the hero's picture, by RangeX and RangeY
// along the unit direction, so it stays on an ellipse however far he is. With the rest point at
// (100, 100), his centre at (400, 500) and both ranges 5, d is 500 and the eye goes to (103, 104).
// Without a living hero it keeps its last position.
void AimEyeAtHero(TEye& eye, float ownerX, float ownerY) {
  if (!Form1 || !Form1->HeroAlive) return;
  TActor* hero = Form1->Hero.Get();
  if (!hero) return;
  const double cx = double(hero->X) + hero->PatternWidth() / 2.0;
  const double cy = double(hero->Y) + hero->PatternHeight() / 2.0;
  const double rx = double(ownerX) + eye.RestX, ry = double(ownerY) + eye.RestY;
  const double d = std::sqrt((cx - rx) * (cx - rx) + (cy - ry) * (cy - ry));
  // The hero's centre is exactly on the rest point: there is no direction to look in, and the
  // division below would fail.
  if (d == 0) {
    eye.SetX(static_cast<float>(rx));
    eye.SetY(static_cast<float>(ry));
    return;
  }
  eye.SetX(static_cast<float>(rx + eye.RangeX * (cx - rx) / d));
  eye.SetY(static_cast<float>(ry + eye.RangeY * (cy - ry) / d));
}

// --- eyelid ---

TVeki::TVeki(TSpriteEngine* engine, int32_t kind, double x, double y, double z, int32_t openTicks,
             int32_t closedTicks)
    : TSprite(engine), Kind(kind), Timer(openTicks), OpenTicks(openTicks), ClosedTicks(closedTicks) {
  SetName("veki");
  CanCollide = 0;
  SetImageName(kind == 1 ? "snake_veki" : "");
  SetX(static_cast<float>(x));
  SetY(static_cast<float>(y));
  SetZ(RoundHalfEven(z));
  // The lid is visible while the eye is closed, so it starts hidden, with Timer already loaded
  // with the open time.
  SetVisible(0);
}

void TVeki::DoMove(float dt) {
  TSprite::DoMove(dt);
  // The timer is tested before it is reduced, so the lid changes on the frame after the count
  // drops below zero. The overshoot is discarded, as the new period starts from its full length:
  // OpenTicks of 75 keeps the eye open for a little over a second.
  if (Timer < 0) {
    if (Visible) {
      Timer = OpenTicks;
      SetVisible(0);
    } else {
      Timer = ClosedTicks;
      SetVisible(1);
    }
  }
  Timer -= double(FrameTime) * Ticks;
}

// --- machine parts ---

TMehanizmPart::TMehanizmPart(TSpriteEngine* engine, int32_t kind, double x, double y, double z)
    : TAnimatedSprite(engine), Kind(kind) {
  SetName("mehanizmpart");
  CanCollide = 0;
  SetVisible(1);
  SetX(static_cast<float>(x));
  SetY(static_cast<float>(y));
  SetZ(RoundHalfEven(z));
  // Guards the table lookup below. A part of an unknown kind gets no picture from the table and
  // stays still.
  if (kind < 0 || kind > 18) {
    SetMode(-1);
    return;
  }
  const TPartKind& k = PartKinds[kind];
  SetImageName(k.Image);
  // Kinds 7 to 12 take their rate only after the mode: they start without turning.
  const bool rateAfterMode = kind >= 7 && kind <= 12;
  if (!rateAfterMode) AnimSpeed = k.Rate;
  SetMode(k.Mode);
  // SetMode works out RotSpeed from AnimSpeed when it is called, so a rate stored afterwards has
  // no effect on the turning until SetMode runs again.
  if (rateAfterMode) AnimSpeed = k.Rate;
}

// Chooses between playing the pictures (0), turning the part (1) and holding it still (2 and any
// other value). AnimSpeed must be set before the call, because both the animation and RotSpeed
// take it from there.
void TMehanizmPart::SetMode(int32_t mode) {
  Mode = mode;
  switch (mode) {
    case 0:
      SetAnim(ImageName(), 0, PatternCount(), AnimSpeed, true, false, true, 0);
      RotSpeed = 0;
      // Draw mode 1 is kept once set, so a part that has been in mode 1 or 2 does not go back to
      // draw mode 0 here.
      if (DrawMode != 1) SetDrawMode(0);
      break;
    case 1:
      DoAnimate = 0;
      // Degrees per tick become radians per tick: a rate of 9 gives about 0.157, or 675 degrees a
      // second once DoMove multiplies by 75.
      RotSpeed = static_cast<float>(double(AnimSpeed) * DegToRad);
      SetDrawMode(1);
      break;
    case 2:
      DoAnimate = 0;
      RotSpeed = 0;
      SetDrawMode(1);
      break;
    default:
      DoAnimate = 0;
      RotSpeed = 0;
      if (DrawMode != 1) SetDrawMode(0);
      break;
  }
}

void TMehanizmPart::DoMove(float dt) {
  TAnimatedSprite::DoMove(dt);
  if (Mode == 1) Angle = static_cast<float>(double(Angle) + double(RotSpeed) * dt * Ticks);
}

// --- glow ---

TLight::TLight(TSpriteEngine* engine, const std::string& imageName, double cx, double cy, double z)
    : TSprite(engine) {
  SetName("light");
  CanCollide = 0;
  SetZ(RoundHalfEven(z));
  SetImageName(imageName);
  // (cx, cy) is the centre of the glow, so the picture has to be set first to know its size: 100
  // pixels wide at cx = 300 gives X = 250.
  SetX(static_cast<float>(cx - PatternWidth() / 2.0));
  SetY(static_cast<float>(cy - PatternHeight() / 2.0));
  SetAlpha(120);
}

void TLight::DoMove(float dt) {
  TSprite::DoMove(dt);
  // Alpha follows Phase around 120, so it stays within 60 to 180: a Phase of -45 gives 75. On a
  // frame where Phase has reached 60 either way, only the direction changes and alpha keeps its
  // last value.
  if (std::fabs(Phase) >= 60)
    PhaseDir = -PhaseDir;
  else
    SetAlpha(RoundHalfEven(Phase) + 120);
  Phase += PhaseDir * double(dt) * Ticks;
}

// --- smoke ---

TSmoke::TSmoke(TSpriteEngine* engine, int32_t kind, double x, double y, double z, double angle,
               bool mirror)
    : TSprite(engine), Kind(kind) {
  SetName("smoke");
  CanCollide = 0;
  switch (kind) {
    case 0:
      SetImageName("wallgun1_smoke");
      FrameTicks = 4;
      FrameCount = 4;
      break;
    case 1:
      SetImageName("mp1_smoke");
      FrameTicks = 3;
      FrameCount = 5;
      // Negative Y is up: this kind rises 2 pixels per frame, while kind 2 uses the same pictures
      // without this rise.
      VelY = -2;
      break;
    case 2:
      SetImageName("mp1_smoke");
      FrameTicks = 3;
      FrameCount = 5;
      break;
    default:
      break;
  }
  SetX(static_cast<float>(x));
  SetY(static_cast<float>(y));
  SetZ(RoundHalfEven(z));
  Angle = static_cast<float>(angle);
  SetDrawMode(1);
  MirrorX = mirror ? 1 : 0;
  // Taken from X and Y, so they must be set by now. The world position keeps the smoke in its
  // place in the level while the camera moves.
  WorldX = static_cast<float>(double(X) - Form1->CameraX);
  WorldY = static_cast<float>(double(Y) - Form1->CameraY);
}

void TSmoke::DoMove(float dt) {
  TSprite::DoMove(dt);
  Timer += double(dt) * Ticks;
  // The screen position is set before the velocity is added, so each drift step shows one frame
  // later.
  SetX(static_cast<float>(Form1->CameraX + WorldX));
  SetY(static_cast<float>(Form1->CameraY + WorldY));
  // Per frame, whatever its length.
  WorldX = static_cast<float>(WorldX + VelX);
  WorldY = static_cast<float>(WorldY + VelY);
  // The surplus is dropped at each change of picture: at 1.5 ticks a frame, a FrameTicks of 4 is
  // passed on the third frame, at 4.5. After the last picture has had its time, the smoke removes
  // itself.
  if (Timer > FrameTicks) {
    Timer = 0;
    if (PatternIndex < FrameCount - 1)
      SetPatternIndex(PatternIndex + 1);
    else
      Kill();
  }
}

// --- clouds ---

TClouds::TClouds(TSpriteEngine* engine, const std::string& imageName, double x, double y, double z)
    : TSprite(engine) {
  SetName("clouds");
  CanCollide = 0;
  SetImageName(imageName);
  SetX(static_cast<float>(x));
  SetY(static_cast<float>(y));
  SetZ(RoundHalfEven(z));
  ScaleX = ScaleY = 3.0f;
  ScaleFromCenter = 1;
  // Much larger than the 800 x 600 screen, since the picture is drawn at three times its size and
  // may show while its position is far outside.
  CullRect = {-600, -600, 1500, 1200};
  SetDrawMode(0);
}

void TClouds::DoMove(float dt) {
  TSprite::DoMove(dt);
  // The pulse and the drift step once per frame; only the half-period counts ticks.
  if (PulseTimer > 0) {
    // Width and height change in opposite directions, the height by half as much, so the cloud
    // flattens as it widens. The sign flips about every 60 ticks.
    ScaleX = static_cast<float>(ScaleX + ScaleStep);
    ScaleY = static_cast<float>(ScaleY - ScaleStep / 2);
  } else {
    PulseTimer = 60;
    ScaleStep = -ScaleStep;
  }
  PulseTimer -= double(dt) * Ticks;
  SetX(static_cast<float>(X + Drift));
  const double w3 = 3.0 * PatternWidth();
  // Once the tripled width has passed the left edge, the cloud restarts beyond the right one: a
  // 256-pixel picture has w3 = 768, so below X = -768 it jumps to 1568. Only leftward drift is
  // wrapped.
  if (X + w3 < 0) SetX(static_cast<float>(w3 + 800));
}

// --- background layers ---

TBack::TBack(TSpriteEngine* engine, const std::string& imageName, int32_t kind, int32_t z)
    : TSprite(engine), Kind(kind) {
  SetName("backgame");
  CanCollide = 0;
  SetImageName(imageName);
  SetZ(z);
  // Practically unlimited, so that a layer is not culled wherever the level scrolls it.
  CullRect = {-400000, -400000, 4000000, 4000000};
  ScaleX = ScaleY = 1.0f;
  if (kind == 1) {
    SetX(static_cast<float>(Form1->CameraX));
    SetY(static_cast<float>(Form1->CameraY));
    const TMapInfo* info = LevelInfo();
    const double w = info ? info->Width : 800, h = info ? info->Height : 600;
    // Spreads the layer's spare width over the camera's whole travel. A 512-pixel picture is drawn
    // 1600 wide, leaving 800 spare; in a level 2400 wide the camera travels 1600, so the factor is
    // 0.5 and both right edges meet at CameraX = -1600. The factors are worked out only here, so
    // the level's size must be known before the layer is created.
    FactorX = Factor(PatternWidth() * 800.0 / 256.0 - 800.0, w - 800.0);
    // The layer is drawn 256 * 3.125 = 800 pixels high, 200 more than the screen.
    FactorY = Factor(200.0, h - 600.0);
  }
}

// Kind 0 is pinned to the screen; kind 1 follows the camera at a fraction of its speed. Only X is
// held at the ends of the level; Y follows the camera without a limit.
void TBack::DoMove(float dt) {
  TSprite::DoMove(dt);
  if (Kind == 0) {
    SetX(0);
    SetY(0);
  } else if (Kind == 1) {
    const TMapInfo* info = LevelInfo();
    const double w = info ? info->Width : 800;
    // Beyond either end of the level the layer keeps its X.
    if (800.0 - w <= Form1->CameraX && Form1->CameraX <= 0)
      SetX(static_cast<float>(Form1->CameraX * FactorX));
    SetY(static_cast<float>(Form1->CameraY * FactorY));
  }
}

void TBack::DoDraw() {
  if (Kind != 0 && Kind != 1) return;
  if (!Form1 || !Form1->MyCanvas) return;
  TAsphyreImage* img = Form1->Images.ImageByName(ImageName());
  if (!img) return;
  // At the scale of 3.125, 256 source pixels fill the 800-pixel screen width and 512 give the 1600
  // that FactorX counts on. Changing the scale or these sizes means changing the factors in the
  // constructor as well.
  const TRect part{0, 0, Kind == 0 ? 256 : 512, 256};
  Form1->MyCanvas->DrawImagePart(img, X, Y, part, 3.125f, 3.125f, 0, 0xFFFFFFFF, fxBlend);
}
