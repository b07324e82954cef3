// Fruit, crystals, bonuses and the exit portal; the rising score of a taken fruit.
#include "objects/bonus.h"

#include <climits>
#include <cmath>

#include "engine/particle_manager.h"
#include "levels/game_level.h"
#include "levels/geometry.h"
#include "objects/game_classes.h"
#include "objects/hud.h"
#include "platform/numbers.h"
#include "shell/form1.h"
#include "shell/globals.h"

// Runs the life of a collectable from creation to pickup. Each frame DoMove puts it at its world
// position plus the camera, rebuilds its quad and tests it against the hero. The result of a
// pickup is split: CheckPickup changes score, lives, health and weapon, while Kill makes the popup
// and the particles and counts fruit down. A smashed crystal is not killed on pickup but stays to
// draw its splinters, and the last one opens the portal through Form1. The counters in Form1 tie
// the separate bonuses together.
const std::array<int32_t, 13> FruitPoints = {25, 15, 15, 20, 10, 15, 10, 20, 35, 30, 30, 35, 15};

std::string FruitEffect(int32_t kind) {
  // The first letter of every name is the Cyrillic "с" (0xF1 in the game's code page).
  static const char* const numbers[13] = {"8", "1", "7", "6", "5", "4", "2", "3", "11", "10", "", "12", "9"};
  // Keeps the index within the table and shuts out 510, the crystal, whose slot is blank.
  if (!IsFruitKind(kind)) return "";
  // Kind 508 reads entry 8 and gives the byte 0xF1 followed by "11.pss". The escape stands alone
  // in its literal, since digits written straight after it would be read as part of the hex
  // number.
  return std::string("\xF1") + numbers[kind - 500] + ".pss";
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// These kinds occupy the hero's weapon slot until they end; the heart and the extra life act at
// once.
bool IsTimedKind(int32_t k) { return k == 530 || k == 531 || k == 533; }

// The hero, only while he is alive and still exists.
TActor* LiveHero() { return Form1->HeroAlive ? Form1->Hero.Get() : nullptr; }

// Effects that end a pickup follow the hero; without a live hero they are not started.
void AttachToHero(const std::string& name, double x, double y) {
  if (TActor* hero = LiveHero())
    hero->AttachParticles(name, static_cast<float>(x), static_cast<float>(y));
}

void SpawnAt(const std::string& name, float x, float y) {
  if (ParticleManager) ParticleManager->Spawn(name, x, y);
}

bool LevelClearing() { return Form1->GameLevel && Form1->GameLevel->Clearing; }

int32_t SaturatedAdd(int32_t a, int32_t b) {
  // Added in 64 bits, where two 32-bit values cannot overflow, then clamped: the largest score
  // plus 25 stays the largest score instead of turning negative.
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TBonus

TBonus::TBonus(TSpriteEngine* engine, int32_t kind, const std::string& imageName, double x,
               double y, double z, double worldX, double worldY)
    : TAnimatedSprite(engine), Kind(kind) {
  SetZ(RoundHalfEven(z));
  const auto animate = [this](const std::string& name, const char* tag, float speed) {
    SetName(tag);
    SetImageName(name);
    // PatternCount belongs to the picture named just above, so the image has to be set before the
    // animation.
    SetAnim(name, 0, PatternCount(), speed, true, false, true, 0);
  };
  if (IsFruitKind(kind)) {
    animate(imageName, "bonusfruit", 20);
    ++Form1->FruitsLeft;
  } else if (kind == CrystalKind) {
    animate("table1", "Table", 20);
    ++Form1->CrystalsLeft;
  } else if (kind == 530) {
    animate("bonus_redfire", "bonus", 12);
  } else if (kind == 531) {
    animate("bonus_bluefire", "bonus", 12);
  } else if (kind == 532) {
    animate("bonus_heart", "bonus", 20);
  } else if (kind == 533) {
    animate("bonus_fly", "bonus", 12);
  } else if (kind == 534) {
    animate("bonus_life", "bonus", 12);
  } else if (kind == ExitPortalKind) {
    SetImageName(imageName);
    DoAnimate = 0;
    SetPatternIndex(0);
    TSpriteEngine* partEngine = Form1->SpriteEngine ? Form1->SpriteEngine : engine;
    // The glow is a sprite of its own, hidden until ActivatePortal shows it. MoveGlow keeps it on
    // the portal and Kill removes it together with the portal.
    TSprite* part = new TSprite(partEngine);
    part->SetImageName(imageName + "_part");
    part->SetVisible(0);
    part->SetDrawMode(1);
    part->SetAlpha(70);
    Part = part;
    PulseRange = 150;
    SwingRange = 100;
    PulseDir = SwingDir = 1;
    PulsePos = SwingPos = 0;
    PartOffsetX = 113;
    PartOffsetY = 64;
    HasPart = 1;
    Form1->HasExitPortal = true;
  }
  CanCollide = 0;
  SetX(static_cast<float>(x));
  SetY(static_cast<float>(y));
  SetZ(RoundHalfEven(z));
  Taken = 0;
  WorldX = worldX;
  WorldY = worldY;
  // The quad is built from the position and the picture size, so both have to be set by now.
  UpdateQuad();
  Shards = nullptr;
}

// Any other kind gets no image from the constructor. It still follows the camera, but it has no
// quad, cannot be picked up and leaves no effect.
bool TBonus::HasPicture() const {
  return IsFruitKind(Kind) || Kind == CrystalKind || (Kind >= 530 && Kind <= 534) ||
         Kind == ExitPortalKind;
}

void TBonus::ActivatePortal() {
  if (Kind != ExitPortalKind) return;
  // For the portal, Taken means open: CheckPickup ignores the hero until it is set.
  Taken = 1;
  if (TSprite* part = Part.Get()) part->SetVisible(1);
}

void TBonus::MoveGlow(float dt) {
  TSprite* part = Part.Get();
  if (!part) return;
  // Moved even while hidden, so the glow is already in place when the portal opens.
  part->SetX(X + PartOffsetX);
  part->SetY(Y + PartOffsetY);
  if (Kind != ExitPortalKind || !part->Visible) return;

  // PulsePos swings about 0 and alpha follows it between roughly 70 and 220: at 30 it is 75 + 30 +
  // 70 = 175. At 75 or beyond, the direction turns and alpha keeps its last value for that frame.
  if (PulseRange / 2 > std::fabs(PulsePos))
    part->SetAlpha(RoundHalfEven(PulseRange / 2 + PulsePos) + 70);
  else
    PulseDir = -PulseDir;
  PulsePos += PulseDir * static_cast<double>(dt) * 75;

  // The turn is a fixed step per frame; only the moment it reverses follows the clock.
  if (SwingPos < SwingRange)
    part->Angle = static_cast<float>(part->Angle + 40 / SwingRange * SwingDir * kPi / 180);
  else {
    // SwingPos gains 75 a second up to a range of 100, so the turn reverses about every 1.33 s.
    SwingDir = -SwingDir;
    SwingPos = 0;
  }
  SwingPos += static_cast<double>(dt) * 75;
}

void TBonus::DoMove(float dt) {
  SetX(static_cast<float>(Form1->CameraX + WorldX));
  SetY(static_cast<float>(Form1->CameraY + WorldY));
  // A bonus killed earlier in this pass may be visited again when a new sprite shifts the
  // list: it must not score or pick up a second time.
  if (Dead()) return;
  if (HasPart) MoveGlow(dt);
  // Outside the active area a bonus neither animates nor can be taken. Its position and glow were
  // updated before this test, so they are right when it comes back.
  if (!HasPicture() || !SpriteInActiveArea(*this)) return;
  TAnimatedSprite::DoMove(dt);
  UpdateQuad();
  // Comes last, as it reads the fresh quad and may kill this bonus.
  CheckPickup();
}

void TBonus::UpdateQuad() {
  if (!HasPicture()) return;
  // Each edge is one expression, rounded once as it is stored.
  const double w = PatternWidth(), h = PatternHeight();
  float left, right, top, bottom;
  // The crystal's box is cut by 100 pixels on each side and by the top third, so its picture has
  // to be wider than 200. At (200, 300) with a size of 300 by 150 it spans x 300 to 400 and y 350
  // to 450.
  if (Kind == CrystalKind) {
    left = static_cast<float>(X + 100.0);
    right = static_cast<float>(X + w - 100);
    top = static_cast<float>(Y + h / 3);
    bottom = static_cast<float>(Y + h);
  } else if (Kind == ExitPortalKind) {
    left = static_cast<float>(X + w / 3);
    right = static_cast<float>(X + 2 * w / 3);
    top = static_cast<float>(Y + 20.0);
    bottom = static_cast<float>(Y + h);
  } else {
    left = X;
    right = X + w;
    top = Y;
    bottom = Y + h;
  }
  // Corners run top left, top right, bottom right, bottom left. CheckPickup relies on this: Y1 and
  // Y2 are the top edge, Y3 and Y4 the feet.
  Quad = TQuad{left, top, right, top, right, bottom, left, bottom};
}

void TBonus::CheckPickup() {
  TActor* hero = LiveHero();
  if (!hero || !HasPicture()) return;
  const double dx = static_cast<double>(X) - hero->X, dy = static_cast<double>(Y) - hero->Y;
  // 22500 is 150 squared, which spares the root. Most bonuses in a level can be dropped here,
  // before the quads are compared.
  if (!(dx * dx + dy * dy < 22500)) return;
  // A hurt hero collects nothing, but a blinking one does.
  if (hero->Dying || hero->Hurt) return;
  if (!QuadsOverlap(Quad, hero->Quad)) return;

  if (IsFruitKind(Kind)) {
    if (!Taken) {
      const int32_t score = Form1->GetScore();
      const int32_t old = score / 10000;
      const int32_t now = SaturatedAdd(score, FruitPoints[size_t(Kind - 500)]);
      Form1->SetScore(now);
      // An extra life is due when the score enters a new ten thousand: 9990 plus 25 gives 10015,
      // and the quotient goes from 0 to 1.
      if (now / 10000 > old) {
        Form1->SetLives(SaturatedAdd(Form1->GetLives(), 1));
        SpawnAt("b2.pss", 70, 80);
        Form1->PlaySound("bonus_life");
      }
    }
    Taken = 1;
    Kill();
    SetHeroFace("act_happy");
    Form1->PlaySound("bonus");
  } else if (Kind == CrystalKind) {
    // Positive VY is downward, so the crystal breaks only under a falling hero, and only once.
    if (Taken || !(hero->VY > 0)) return;
    const double top = Quad.Y1;
    const double b1 = hero->Quad.Y3, b2 = hero->Quad.Y4;
    // One foot corner must have come within 5 pixels of the top edge, and the mean of both must be
    // less than 20 below it. With the top at 350, level feet at 345 to just under 370 break it; at
    // 375 he is too deep.
    if (!((top - 5 <= b1 || top - 5 <= b2) && top + 20 > (b1 + b2) / 2 && !hero->Climbing)) return;
    // Bounces him upward. As VY is now negative, he has to fall again before another crystal can
    // break.
    hero->VY = -1000;
    const int32_t frames = PatternCount();
    SetPatternIndex(0);
    SetAnim(ImageName() + "_dead", 0, frames, 10, false, MirrorX != 0, true, 0);
    AnimPos = 0;
    // The shards start from the centre of the broken picture.
    const int32_t w = PatternWidth(), h = PatternHeight();
    --Form1->CrystalsLeft;
    Taken = 1;
    // The splinters are tagged so that this crystal's DoDraw paints them, at its own place in the
    // drawing order.
    if (ParticleManager)
      Shards = ParticleManager->SpawnTagged("table1.pss", static_cast<float>(WorldX + w * 0.5),
                                            static_cast<float>(WorldY + h * 0.5), TagDontPaint);
    if (Form1->CrystalsLeft == 0 && Form1->HasExitPortal)
      if (TBonus* portal = Form1->ExitPortal.Get()) portal->ActivatePortal();
    Form1->PlaySound("kristallcrush");
  } else if (IsTimedKind(Kind)) {
    // The running bonus is ended first: GiveBonus overwrites Weapon, and EndBonus could then no
    // longer tell which old flag to clear.
    if (hero->Weapon != -1) hero->EndBonus();
    hero->GiveBonus(Kind == 530 ? 0 : Kind == 531 ? 1 : 2);
    Form1->PlaySound("bonus_fire");
    Kill();
  } else if (Kind == 532) {
    hero->Health = 100;
    Form1->PlaySound("bonus_fire");
    Kill();
  } else if (Kind == 534) {
    Form1->SetLives(SaturatedAdd(Form1->GetLives(), 1));
    Form1->PlaySound("stagecomplete");
    SpawnAt("b2.pss", 70, 80);
    Kill();
  } else if (Kind == ExitPortalKind) {
    if (!Taken) return;
    const double ax = (static_cast<double>(Quad.X1) + Quad.X2) / 2;
    const double ay = (static_cast<double>(Quad.Y1) + Quad.Y2) / 2;
    const double hx = (static_cast<double>(hero->Quad.X1) + hero->Quad.X2) / 2;
    const double hy = (static_cast<double>(hero->Quad.Y1) + hero->Quad.Y2) / 2;
    // Compares the middles of the two top edges: at most 10 pixels apart sideways, with the
    // portal's top from 70 above to 10 below the hero's. For a hero's top at 300 that is 230 to
    // 310.
    if (!(std::fabs(ax - hx) <= 10 && hy - 70 <= ay && ay <= hy + 10)) return;
    hero->FinishLevel();
    Form1->PlaySound("jumptothenextlevel");
    // Closes the portal again, so the next frame does not finish the level a second time.
    Taken = 0;
  }
}

void TBonus::Kill() {
  // A repeated call stops here, so popup, effect and count happen once.
  if (Dead()) return;
  // Tearing the level down makes no popups, effects or count changes.
  if (!LevelClearing() && HasPicture() && Kind != ExitPortalKind) {
    const double w = PatternWidth(), h = PatternHeight();
    const double cx = WorldX + w / 2, cy = WorldY + h / 2;
    if (IsFruitKind(Kind)) {
      if (GameState == gsPlaying) {
        // The popup is given a screen position and the effects a world position, each as its
        // receiver expects.
        new TPointValue(Engine(), static_cast<float>(X + w / 2), static_cast<float>(Y + h / 2),
                        std::to_string(FruitPoints[size_t(Kind - 500)]));
        AttachToHero(FruitEffect(Kind), cx, cy);
        --Form1->FruitsLeft;
      }
    } else if (Kind == 532) {
      if (GameState == gsPlaying) {
        AttachToHero("get_heart.pss", cx, cy);
        SpawnAt("get_heart_left.pss", 135, 30);
        SpawnAt("get_heart_right.pss", 135, 30);
      }
    } else if (Kind == 530) {
      AttachToHero("get_red_bonus.pss", cx, cy);
    } else if (Kind == 531) {
      AttachToHero("get_blue_bonus.pss", cx, cy);
    } else if (Kind == 533) {
      AttachToHero("get_green_bonus.pss", cx, cy);
    } else if (Kind == 534) {
      AttachToHero("get_yellow_bonus.pss", cx, cy);
    }
  }
  // Stands outside the block above, so the flag is also cleared while the level is torn down.
  if (Kind == ExitPortalKind) Form1->HasExitPortal = false;
  if (HasPart)
    if (TSprite* part = Part.Get()) part->Kill();
  TAnimatedSprite::Kill();
}

void TBonus::DoDraw() {
  TAnimatedSprite::DoDraw();
  TXParticleSystem* shards = Shards.Get();
  if (!shards) return;
  if (shards->Emitting() || shards->Count() > 0) {
    if (Form1->MyCanvas)
      shards->Draw(*Form1->MyCanvas, Trunc(Form1->CameraX), Trunc(Form1->CameraY));
  } else {
    Shards = nullptr;  // the manager frees the finished system
  }
}

// ---------------------------------------------------------------------------------------------
// TPointValue

TPointValue::TPointValue(TSpriteEngine* engine, float x, float y, const std::string& text)
    : TPlayerSprite(engine), Text(text) {
  // Taking the camera off turns the screen point into a world point: 420 with a camera of -1000
  // becomes 1420. DoDraw adds the current camera back, so the text stays with its spot in the
  // level while the view scrolls.
  SetX(static_cast<float>(x - Form1->CameraX));
  SetY(static_cast<float>(y - Form1->CameraY));
  SetZ(25);
  VelocityX = 0;
  VelocityY = -30;
  Fade = 255;
  SetAlpha(255);
}

void TPointValue::DoMove(float dt) {
  TPlayerSprite::DoMove(dt);
  // Loses 85 a second: 170 is left after one second, and the text is killed at 0.
  Fade = static_cast<float>(Fade - dt * 255.0 / 3);
  if (Fade > 0)
    SetAlpha(RoundHalfEven(Fade));
  else
    Kill();
}

void TPointValue::DoDraw() {
  TAsphyreFont* font = Form1->Fonts.FontAt(0);
  TAsphyreCanvas* canvas = Engine()->Canvas ? Engine()->Canvas : Form1->MyCanvas;
  if (!font || !canvas) return;
  const double left = X - font->TextWidth(Text) / 2.0 + Form1->CameraX;
  const double top = Y - font->TextHeight(Text) / 2.0 + Form1->CameraY;
  // Alpha goes into the top byte over white: 128 gives 0x80FFFFFF.
  const TColor32 white = 0x00FFFFFFu | (static_cast<uint32_t>(Alpha & 0xFF) << 24);
  font->TextOut(*canvas, Text, static_cast<float>(left), static_cast<float>(top), white);
}
