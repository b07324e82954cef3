// Checkpoint signs, teleporters and hint signs.
#include "objects/signs.h"

#include <algorithm>
#include <cmath>

#include "engine/particle_manager.h"
#include "levels/game_level.h"
#include "levels/geometry.h"
#include "objects/game_classes.h"
#include "platform/numbers.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// Runs three kinds of sign that react to the hero. Each DoMove first places the sprite from its
// world position and the camera, then rebuilds its quad and tests the living hero against it. A
// checkpoint stores the respawn point in Form1, a teleporter hands the hero a target and opens the
// portal at the other end, and a hint sign shows or hides the hint panel through callbacks. The
// quads depend on the image's pattern size, so signs without an image are left inactive or never
// matched by kind.
TActor* LiveHero() { return Form1->HeroAlive ? Form1->Hero.Get() : nullptr; }

double Distance(const TSprite& a, const TSprite& b) {
  // Measured between the sprites' X and Y, not their centres, so it serves only as a rough range.
  const double dx = static_cast<double>(a.X) - b.X, dy = static_cast<double>(a.Y) - b.Y;
  return std::sqrt(dx * dx + dy * dy);
}

TQuad Box(float left, float top, float right, float bottom) {
  // Corners run from top left, to top right, bottom right and bottom left. CheckTeleport relies on
  // this order when it reads Y3 as the bottom edge and X1, X2 as the sides.
  return TQuad{left, top, right, top, right, bottom, left, bottom};
}

void PlaceAt(TSprite& s, double worldX, double worldY) {
  s.SetX(static_cast<float>(worldX + Form1->CameraX));
  s.SetY(static_cast<float>(worldY + Form1->CameraY));
}

// A system that has finished reads as none: the manager frees it.
TXParticleSystem* Running(TRef<TXParticleSystem>& ref) {
  TXParticleSystem* s = ref.Get();
  // A system that has stopped emitting but still has particles counts as running, so its last ones
  // are drawn to the end.
  if (s && !s->Emitting() && s->Count() <= 0) {
    ref = nullptr;
    return nullptr;
  }
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TSaveTable

TSaveTable::TSaveTable(TSpriteEngine* engine, int32_t kind, double x, double y, double z)
    : TSprite(engine), Kind(kind), WorldX(x), WorldY(y) {
  // Kind 302 gives "save_table3". A kind outside 300 to 305 gets no image, and DoMove then stops
  // after placing it.
  if (kind >= 300 && kind <= 305) SetImageName("save_table" + std::to_string(kind - 299));
  SetZ(RoundHalfEven(z));
  PlaceAt(*this, x, y);
  SetName("save_table");
  CanCollide = 0;
  CollideMode = 1;
}

void TSaveTable::DoMove(float) {
  PlaceAt(*this, WorldX, WorldY);
  if (ImageName().empty() || !SpriteInActiveArea(*this)) return;
  const float w = static_cast<float>(PatternWidth()), h = static_cast<float>(PatternHeight());
  Quad = Box(X + 20, Y, X + w, Y + h);
  TActor* hero = LiveHero();
  if (!hero || Activated) return;
  if (!(Distance(*this, *hero) < 200) || !QuadsOverlap(hero->Quad, Quad)) return;
  // Nothing here clears it, so a sign works once; touching another sign later moves the respawn
  // point there.
  Activated = 1;
  if (Kind == 302 || Kind == 303) {
    // The torch stands a third or two thirds across the sign: with a width of 90, 30 or 60 pixels
    // from its left edge.
    const double tx = WorldX + (Kind == 302 ? w / 3.0 : 2.0 * w / 3.0);
    if (ParticleManager)
      if (TXParticleSystem* torch = ParticleManager->Spawn("fire_small.pss", static_cast<float>(tx),
                                                           static_cast<float>(WorldY))) {
        torch->Tag = TagDontPaint;
        Torch = torch;
      }
  } else {
    SetPatternIndex(2);
  }
  Form1->PlaySound("savetable");
  Form1->RespawnX = WorldX;
  // 100 pixels above the sign's top edge, as Y grows downwards.
  Form1->RespawnY = WorldY - 100;
}

void TSaveTable::DoDraw() {
  // Drawn before the sign itself, so the flame appears behind it.
  if (TXParticleSystem* torch = Running(Torch))
    if (Engine()->Canvas) torch->Draw(*Engine()->Canvas, Trunc(Form1->CameraX), Trunc(Form1->CameraY));
  TSprite::DoDraw();
}

void TSaveTable::Kill() {
  // The torch is a separate system that this sprite only refers to, so it has to be stopped here
  // or it could burn on without its sign.
  if (TXParticleSystem* torch = Running(Torch)) torch->Stop(true);
  TSprite::Kill();
}

// ---------------------------------------------------------------------------------------------
// TPortal

TPortal::TPortal(TSpriteEngine* engine, int32_t kind, const std::string& imageName, double x,
                 double y, double z)
    : TSprite(engine), Kind(kind), WorldX(x), WorldY(y) {
  // The last two digits hold the link: kind 213 sits in slot 3 and sends to slot 1.
  OwnSlot = (kind - 200) % 10;
  TargetSlot = (kind - 200) / 10;
  if (kind >= 200 && kind <= 299) SetImageName(imageName);
  SetZ(RoundHalfEven(z));
  PlaceAt(*this, x, y);
  SetName("portal");
  CanCollide = 0;
  CollideMode = 1;
  Armed = 1;
  StepTimer = 1;
  Busy = 0;
}

void TPortal::CheckTeleport() {
  TActor* hero = LiveHero();
  if (!hero) return;
  if (!Armed) {
    // Re-armed once the hero stands (or rises) on it; that ends this frame's test.
    if (hero->VY < 400) Armed = 1;
    return;
  }
  if (hero->Teleporting || hero->Arriving || hero->Hurt || !hero->InputEnabled || hero->Climbing) return;
  const double dx = static_cast<double>(X) - hero->X, dy = static_cast<double>(Y) - hero->Y;
  // 200 pixels squared, a rough range check before the quad test.
  if (!(dx * dx + dy * dy < 40000)) return;
  if (!QuadsOverlap(hero->Quad, Quad)) return;
  // He has to come down on the teleporter; walking or rising past it does nothing.
  if (!(hero->VY > 300)) return;
  // His feet must be less than 20 pixels above the teleporter's bottom edge: with that edge at
  // 500, feet at 485 pass and at 470 do not.
  if (!(static_cast<double>(Quad.Y3) - hero->Quad.Y3 < 20)) return;
  const double ownMiddle = (static_cast<double>(Quad.X1) + Quad.X2) / 2;
  const double heroMiddle = (static_cast<double>(hero->Quad.X1) + hero->Quad.X2) / 2;
  if (!(std::fabs(ownMiddle - heroMiddle) < 20)) return;
  // A target slot that holds no teleporter of this level sends nothing at all.
  TPortal* target = TargetSlot >= 0 && TargetSlot < 10 ? Form1->Portals[size_t(TargetSlot)].Get() : nullptr;
  if (!target) return;

  Form1->PlaySound("toteleport");
  // Disarmed before the hero gets there, or his landing could send him straight off again.
  target->Armed = 0;
  SetPatternIndex(0);
  Armed = 0;
  hero->TeleportTarget = TPoint2{static_cast<float>(target->WorldX - 20), static_cast<float>(target->WorldY - 170)};
  hero->Teleporting = true;
  hero->InputEnabled = false;
  hero->SetAnimState(9);
  target->Busy = 1;
  // In ticks, about 1.3 seconds. While Busy is set the target does not step its pattern back, so
  // it stays open for the arrival.
  target->BusyTimer = 100;
  target->SetPatternIndex(8);
}

void TPortal::DoMove(float dt) {
  PlaceAt(*this, WorldX, WorldY);
  // Out of the active area everything below rests, the timers included, and the quad keeps its
  // last value.
  if (!SpriteInActiveArea(*this)) return;
  const float w = static_cast<float>(PatternWidth()), h = static_cast<float>(PatternHeight());
  Quad = Box(X - 20, Y, X + w, Y + h);
  CheckTeleport();

  TActor* hero = LiveHero();
  if (hero && !hero->Dying) {
    if (StepTimer > 5) {
      // Opens one pattern at a time, up to 8, while the hero is near and more than 40 pixels
      // higher; otherwise it closes towards 0.
      if (Distance(*this, *hero) < 200 && hero->Y + 40.0 < Y) {
        SetPatternIndex(std::min(PatternIndex + 1, 8));
        StepTimer = 0;
      } else if (!Busy) {
        SetPatternIndex(std::max(PatternIndex - 1, 0));
        StepTimer = 0;
      }
    }
    StepTimer += static_cast<double>(dt) * 75;
  }
  if (Busy) {
    if (BusyTimer > 0) {
      BusyTimer -= static_cast<double>(dt) * 75;
    } else {
      // StepTimer may have run far past 5 while Busy held the pattern; the reset gives a full
      // interval before closing starts.
      StepTimer = 0;
      Busy = 0;
    }
  }
}

void TPortal::DoDraw() {
  TSprite::DoDraw();
  if (PatternIndex != 8 || !Visible || !Engine()->Canvas || !Engine()->Images) return;
  if (TAsphyreImage* light = Engine()->Images->ImageByName("portal_light"))
    Engine()->Canvas->DrawImage(light, static_cast<float>(X - 6.0 - Engine()->WorldX),
                                static_cast<float>(Y - 57.0 - Engine()->WorldY), 0, 0x504);
}

// ---------------------------------------------------------------------------------------------
// TQuestionTable

TQuestionTable::TQuestionTable(TSpriteEngine* engine, int32_t kind, int32_t mapIndex, double x,
                               double y, double z)
    : TSprite(engine), Kind(kind), WorldX(x), WorldY(y) {
  const TObjectInfo* o = Form1->GameLevel ? Form1->GameLevel->MapLoader.Object(mapIndex) : nullptr;
  QNumber = o ? o->GetInt("Q_number") : 0;
  if (kind >= 800 && kind <= 802) SetImageName("question_table" + std::to_string(kind - 799));
  SetZ(RoundHalfEven(z));
  PlaceAt(*this, x, y);
  SetName("question_table");
  CanCollide = 0;
  CollideMode = 1;
}

void TQuestionTable::DoMove(float) {
  PlaceAt(*this, WorldX, WorldY);
  if (ImageName().empty()) return;
  const float w = static_cast<float>(PatternWidth()), h = static_cast<float>(PatternHeight());
  if (Kind == 800)
    Quad = Box(X + 30, Y + 10, static_cast<float>(double(X) + w - 30), Y + h);
  else
    Quad = Box(X, Y, static_cast<float>(double(X) + w - 10), Y + h);
  TActor* hero = LiveHero();
  if (!hero || hero->Dying) return;
  const double cx = X + w / 2.0, cy = Y + h / 2.0;
  const double hx = hero->X + hero->PatternWidth() / 2.0, hy = hero->Y + hero->PatternHeight() / 2.0;
  // Measured between centres. A sign beyond this range leaves the panel alone; otherwise distant
  // signs would hide the one the hero is reading.
  if (!(std::hypot(cx - hx, cy - hy) < 240)) return;
  const TQuad& q = hero->Quad;
  // The middle of the hero's box. A single point means he has to be well inside the sign's area,
  // not just touch its edge.
  const double px = (static_cast<double>(q.X1) + q.X2) / 2, py = (static_cast<double>(q.Y1) + q.Y3) / 2;
  if (PointInQuad(px, py, Quad)) {
    // Called again on each frame he stays there. The callbacks may be unset, so each one is
    // checked first.
    if (ShowHintPanel) ShowHintPanel(QNumber);
    if (RaiseHintPanel) RaiseHintPanel();
  } else if (HideHintPanel) {
    HideHintPanel();
  }
}
