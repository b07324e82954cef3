// What the hero does besides moving: shots and kicks, damage, death, timed bonuses, the level
// end and teleports.
#include <cmath>

#include "engine/sprite_engine.h"
#include "levels/game_level.h"
#include "levels/geometry.h"
#include "objects/actor.h"
#include "objects/bullets.h"
#include "objects/decoration.h"
#include "objects/enemy.h"
#include "objects/hud.h"
#include "platform/random.h"
#include "shell/form1.h"

namespace {

// Turns game events into changes of the hero's fields and of the shared state in Form1. A hit
// leads either to a hurt, which ends in a blink, or to death. Weapon, its matching flag and the
// three bonus bar sprites change together when a bonus starts or ends. The kick works in two
// steps: the search stores an index that KickEnemy then uses. Death and the level's end both take
// input and walking speed away and set a move code with which Fire makes no shot.
void Show(TSprite* sprite, bool visible) {
  if (sprite) sprite->SetVisible(visible ? 1 : 0);
}

}  // namespace

void TActor::Fire() {
  if (FireCooldown > 0) return;
  Form1->PlaySound("playerdead");  // no such effect: the table's first entry plays
  double x = 0, angle = 0;
  const double y = Y + 75.0;
  // Codes 0 and 2 face left, 1 and 3 right; the shot starts 30 pixels inside the edge he faces.
  // With X 300 and a picture 120 wide, a shot to the right starts at 390. Any other code, such as
  // 11 while dying, leaves before a bullet is made or energy is spent.
  if (MoveCode == 0 || MoveCode == 2) {
    x = X + 30.0;
    angle = 180;
  } else if (MoveCode == 1 || MoveCode == 3) {
    x = double(X) + PatternWidth() - 30.0;
    angle = 0;
  } else {
    return;
  }
  if (Weapon == 0 || Weapon == 1) {
    TSpriteEngine* engine = Form1->SpriteEngine ? Form1->SpriteEngine : Engine();
    // Weapon 1 maps to bullet kind 3, the one TPlayerBullet makes home in on enemies; weapon 0
    // keeps kind 0.
    new TPlayerBullet(engine, Weapon == 0 ? 0 : 3, x, y, Z(), angle, 4);
    FireCooldown = 50;
  }
  // Each shot costs 34 and the energy stops at 0: a blue bonus of 100 goes 66, 32, 0, a red one of
  // 150 goes 116, 82, 48, 14, 0.
  Energy = Energy - 34 > 0 ? Energy - 34 : 0;
}

void TActor::FindKickableEnemy() {
  KickFound = false;
  const TSpriteEngine* engine = Engine();
  const int count = engine->Count();
  for (int i = 0; i < count; ++i) {
    auto* enemy = dynamic_cast<TEnemy*>(engine->SpriteAt(i));
    if (!enemy) continue;
    // The cheap distance between the two sprite origins is tested before the quads. The loop does
    // not stop at a match, so of several kickable enemies the one latest in the list becomes the
    // target.
    if (std::hypot(double(enemy->X) - X, double(enemy->Y) - Y) < 200 && enemy->Stunned &&
        QuadsOverlap(Quad, enemy->HitQuad) && enemy->Kickable) {
      KickFound = true;
      KickTarget = i;
    }
  }
}

// The target was found in this frame's search, before the input; the list has not changed.
void TActor::KickEnemy() {
  if (auto* enemy = dynamic_cast<TEnemy*>(Engine()->SpriteAt(KickTarget))) enemy->KnockOut();
}

void TActor::Hit(int32_t damage) {
  // Damage equal to the health left is fatal: 30 minus 30 is not above 0.
  if (Health - damage > 0) {
    Health -= damage;
    StartHurt();
    // Throws him upward at about 1429 px/s, as negative speeds point up.
    VY = -10000.0 / 7;
  } else {
    Health = 0;
    Form1->LifeLost = true;
    Dying = true;
    Hurt = true;  // nothing hurts him again
    Form1->PlaySound("lostlife");
    Die();
  }
}

void TActor::StartHurt() {
  Hurt = true;
  HurtTimer = HurtTime;
  InputEnabled = false;
  SetAnimState(6);
  InAirTube = false;
  Climbing = false;
  OnSlope = false;
}

void TActor::EndHurt() {
  Hurt = false;
  HurtTimer = 0;
  InputEnabled = true;
  SetAnimState(1);
  // The blink follows the hurt without a gap. TEnemyBullet spares him in both states, so he cannot
  // be shot again the moment he regains control.
  StartBlink();
}

void TActor::StartBlink() {
  BlinkDir = -1;
  BlinkTimer = BlinkTime;
  Blinking = true;
}

void TActor::EndBlink() {
  Blinking = false;
  SetAlpha(255);
}

void TActor::Die() {
  Dying = true;
  const bool leftward = Random(100) > 50;
  // Dividing by 10.0 keeps the tenths: a draw of 7 gives a drift of 1.7, or -1.7 when he falls
  // leftward.
  DeathDrift = 1 + Random(10) / 10.0;
  if (leftward) DeathDrift = -DeathDrift;
  VY = -2600;
  VerticalState = 1;
  InputEnabled = false;
  SetZ(400);
  SetMoveDirection(11);
  WalkSpeed = 0;
  SetAnimState(7);
  InAirTube = false;
  Climbing = false;
  OnSlope = false;
  Form1->HintAlpha = 0;
  Form1->HintShown = false;
  // The hook is optional and is called after the hint fields are cleared, so it sees the new
  // values.
  if (ApplyHintFade) ApplyHintFade();
}

void TActor::GiveBonus(int32_t kind) {
  struct TBonusLook {
    int32_t Energy;
    const char* Bar;
    const char* Icon;
  };
  static const TBonusLook kLooks[3] = {{150, "bonus_bar_redfill", "bonus_redfire"},
                                       {100, "bonus_bar_bluefill", "bonus_bluefire"},
                                       {500, "bonus_bar_flyfill", "bonus_fly"}};
  if (kind < 0 || kind > 2) return;
  const TBonusLook& look = kLooks[kind];
  Energy = look.Energy;
  if (auto* bar = dynamic_cast<TBar*>(Form1->BonusBar.Get())) {
    // Maximum and value both take the bonus's energy, so the bar starts full whichever kind was
    // picked up.
    bar->MaxValue = look.Energy;
    bar->Value = look.Energy;
    bar->SetImageName(look.Bar);
  }
  if (TSprite* icon = Form1->BonusIconPanel.Get()) icon->SetImageName(look.Icon);
  Show(Form1->BonusBar.Get(), true);
  Show(Form1->BonusIconPanel.Get(), true);
  Show(Form1->BonusBarPanel.Get(), true);
  if (kind == 0) RedFire = true;
  if (kind == 1) BlueFire = true;
  if (kind == 2) Flying = true;
  Weapon = kind;
}

void TActor::EndBonus() {
  Show(Form1->BonusBar.Get(), false);
  Show(Form1->BonusIconPanel.Get(), false);
  Show(Form1->BonusBarPanel.Get(), false);
  if (Weapon == 0) RedFire = false;
  if (Weapon == 1) BlueFire = false;
  if (Weapon == 2) Flying = false;
  // Reset last, because the three tests above still need to know which bonus was running.
  Weapon = -1;
}

void TActor::FinishLevel() {
  LevelEnd = true;
  VY = 0;
  InputEnabled = false;
  SetZ(400);
  SetMoveDirection(16);
  WalkSpeed = 0;
  SetAnimState(11);
  InAirTube = false;
  Climbing = false;
  OnSlope = false;
}

void TActor::TeleportTo(double x, double y) {
  const TMapInfo* map = Form1->GameLevel ? &Form1->GameLevel->MapLoader.Info : nullptr;
  const double w = map ? map->Width : 800, h = map ? map->Height : 600;
  double cameraY = 0;
  // Near the bottom the camera stops at the map's edge; elsewhere below y = 200 he lands at screen
  // height 250. On a map 2000 high, y = 1000 gives a camera of -750, while y = 1800 gives -1400
  // and puts him at 400.
  if (h - y < 350)
    cameraY = 600 - h;
  else if (y < 200)
    cameraY = 200;
  else
    cameraY = 250 - y;
  double cameraX = 0;
  // With 370 pixels of map on both sides he is placed at screen x 370 and the camera follows both
  // ways. On a map 3200 wide, x = 1000 gives a camera of -630. At x = 3000 the camera stops at
  // -2400, he stands at 600, and the scroll states mark the right end.
  if (x >= 370 && w - x >= 370) {
    cameraX = 370 - x;
    RightScroll = 1, LeftScroll = 1;
  } else if (x < 370) {
    cameraX = 0;
    RightScroll = 0, LeftScroll = 2;
  } else {
    cameraX = 800 - w;
    RightScroll = 2, LeftScroll = 0;
  }
  Form1->CameraX = cameraX;
  Form1->CameraY = cameraY;
  SetX(static_cast<float>(x + cameraX));
  SetY(static_cast<float>(y + cameraY));
  // Without a parallax layer or with a map of no width there is nothing to place.
  if (TBack* back = Form1->ParallaxBack.Get(); back && w != 0)
    back->SetX(static_cast<float>(2.0 * back->PatternWidth() * Form1->CameraX / w));
  Form1->PlaySound("fromteleport");
}
