// The hero's creation and his place in the sprite engine.
#include "objects/actor.h"

#include "objects/cursor.h"
#include "platform/numbers.h"
#include "shell/form1.h"

void TWalking::DoMove(float dt) {
  TSprite::DoMove(dt);
  DoWalk();
}

void TWalking::DoWalk() {}

TActor::TActor(TSpriteEngine* engine, double x, double y, double z) : TWalking(engine) {
  SetX(static_cast<float>(x));
  SetY(static_cast<float>(y));
  SetZ(RoundHalfEven(z));
  SetName("actor");
  SetImageName("actor_stand");
  CollideMode = 1;
  CanCollide = 1;
  UpdateCollisionQuad();
  SetMoveDirection(1);
  Form1->HeroAlive = true;
  Form1->MouseControl = false;
  Form1->CursorIdleTime = 0;
  if (TCursor* cursor = Form1->MouseCursor.Get()) cursor->SetVisible(0);
}

// Minimal versions until the hero's behaviour lands.
void TActor::Kill() {
  Form1->HeroAlive = false;
  TSprite::Kill();
}
void TActor::DoMove(float dt) { TWalking::DoMove(dt); }
void TActor::DoDraw() { TSprite::DoDraw(); }
void TActor::Update(float) {}
void TActor::HandleInput() {}
void TActor::MoveRight(double) {}
void TActor::MoveLeft(double) {}
void TActor::SetMoveDirection(uint8_t code) { MoveCode = code; }
void TActor::UpdateCollisionQuad() {}
void TActor::PlaceInBand(double) {}
void TActor::ResolveCollisions(float) {}
void TActor::Fire() {}
void TActor::FindKickableEnemy() {}
void TActor::KickEnemy() {}
void TActor::Hit(int32_t) {}
void TActor::StartHurt() {}
void TActor::EndHurt() {}
void TActor::StartBlink() {}
void TActor::EndBlink() {}
void TActor::Die() {}
void TActor::GiveBonus(int32_t) {}
void TActor::EndBonus() {}
void TActor::FinishLevel() {}
void TActor::TeleportTo(double, double) {}
void TActor::AttachParticles(const std::string&, float, float) {}
void TActor::SetAnimState(int32_t state) { AnimState = state; }
void TActor::StepAnimation() {}
