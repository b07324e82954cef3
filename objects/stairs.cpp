/*
 * Keeps ladder segments and air tubes at their world positions while the camera moves, and lets a
 * tube push the hero upwards. Both add the camera offset to get a screen position and then build a
 * collision quad from it, so the position has to be set first. A ladder does little more than
 * that. A tube also cycles its picture and moves its plume on each move, then tests the hero
 * against the fresh quad and changes his vertical speed.
 */
#include "objects/stairs.h"

#include <cmath>

#include "engine/particle_manager.h"
#include "levels/game_level.h"
#include "levels/geometry.h"
#include "objects/actor.h"
#include "platform/numbers.h"
#include "platform/random.h"
#include "shell/form1.h"
#include "shell/globals.h"

// --- ladder segment ---

TStairs::TStairs(TSpriteEngine* engine, int32_t kind, const std::string& imageName, double x, double y, double z)
    : TSprite(engine), Kind(kind), WorldX(x), WorldY(y), BottomEnd(kind == 334), TopEnd(kind == 335) {
  SetX(static_cast<float>(x + Form1->CameraX));
  SetY(static_cast<float>(y + Form1->CameraY));
  SetZ(RoundHalfEven(z));
  SetImageName(imageName);
  SetName("stairs");
  CollideMode = 1;
  CanCollide = 0;
  UpdateQuad();
}

void TStairs::UpdateQuad() {
  Quad = QuadBox(X, Y, float(PatternWidth()), float(PatternHeight()));
}

void TStairs::DoMove(float dt) {
  SetX(static_cast<float>(WorldX + Form1->CameraX));
  SetY(static_cast<float>(WorldY + Form1->CameraY));
  // Outside the active area the segment keeps its last quad.
  if (!SpriteInActiveArea(*this)) return;
  TSprite::DoMove(dt);
  UpdateQuad();
}

void TStairs::DoDraw() { TSprite::DoDraw(); }

// --- air tube ---

TAirTube::TAirTube(TSpriteEngine* engine, int32_t kind, int32_t index, double x, double y, double z)
    : TSprite(engine), Kind(kind), WorldX(x), WorldY(y) {
  const TObjectInfo* info = Form1->GameLevel ? Form1->GameLevel->MapLoader.Object(index) : nullptr;
  // Without a map object the tube has neither picture nor waypoints, so it never pushes anyone.
  if (info) {
    SetImageName(info->ImageName);
    Points = info->CheckPoints;
  }
  CollideMode = 1;
  CanCollide = 0;
  SetX(static_cast<float>(x + Form1->CameraX));
  SetY(static_cast<float>(y + Form1->CameraY));
  SetZ(RoundHalfEven(z));
  UpdateQuad();
  if (ParticleManager)
    Emitter = ParticleManager->Spawn("airtube.pss", float(X + PatternWidth() / 2.0), Y);
  // Starting from the current position keeps the first plume shift down to what the camera has
  // really moved.
  PrevX = X;
  PrevY = Y;
}

// Without a waypoint there is no column: the quad stays empty and nothing overlaps it.
void TAirTube::UpdateQuad() {
  if (Points.empty()) {
    Quad = TQuad{};
    return;
  }
  const double w = PatternWidth(), h = PatternHeight();
  const double px = Points[0].X + Form1->CameraX, py = Points[0].Y + Form1->CameraY;
  // The top edge starts at the waypoint and the bottom edge is the tube's own, so the column may
  // lean. With the camera at 0, a waypoint at (100, 200) and an 80 by 40 tube at (120, 600) give
  // (100, 200), (180, 200), (200, 640), (120, 640).
  Quad = TQuad{float(px), float(py), float(px + w), float(py), float(X + w), float(Y + h), X, float(Y + h)};
}

void TAirTube::Kill() {
  if (TXParticleSystem* e = Emitter.Get()) e->Stop(false);
  TSprite::Kill();
}

void TAirTube::DoMove(float dt) {
  TSprite::DoMove(dt);
  SetX(static_cast<float>(WorldX + Form1->CameraX));
  SetY(static_cast<float>(WorldY + Form1->CameraY));
  if (AnimTimer > 3) {
    SetPatternIndex(PatternIndex >= 3 ? 0 : PatternIndex + 1);
    AnimTimer = 0;
  }
  AnimTimer += double(dt) * 75;
  // The draw is made whether or not the plume started, so the sequence never depends on how
  // full the particle manager is.
  const int32_t r = Random(100);
  if (TXParticleSystem* e = Emitter.Get()) {
    // r runs from 0 to 99 and picks a point across the width: 25 on a tube 80 wide gives X + 20.
    e->MoveTo(float(X + PatternWidth() * double(r) / 100), Y, false);
    e->MoveBy(float(double(X) - PrevX), float(double(Y) - PrevY), true);
  }
  UpdateQuad();
  PushActor();
  PrevX = X;
  PrevY = Y;
}

void TAirTube::PushActor() {
  TActor* hero = Form1->HeroAlive ? Form1->Hero.Get() : nullptr;
  if (!hero || Points.empty() || !QuadsOverlap(hero->Quad, Quad) || hero->Hurt || hero->Dying) return;
  // At or beyond MaxFall in either direction the speed is left alone, which stops the push from
  // building up without limit.
  if (std::abs(hero->VY) < hero->MaxFall) {
    const double feet = double(hero->Y) + hero->PatternHeight();
    if (feet >= double(Y) - 10 && hero->VY <= hero->LandingVY && hero->ImageName() == "actor_walk")
      hero->VY = hero->JumpVY / 4;  // a kick off the ground
    else
      hero->VY -= (Random(30) / 1000.0 + 0.02) * 2000;
  }
  hero->InAirTube = true;
  if (hero->AnimState != 5 && hero->ClampedVY < 0) hero->SetAnimState(5);
}
