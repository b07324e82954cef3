/*
 * Gives the scene code one replaceable object through which it reaches the engine, level,
 * particles, GUI, cursor and sound. Callers go through SceneServices, which answers the default
 * object unless SetSceneServices has put another in its place. The default methods look their
 * target up through Form1 or a global on each call, and most do nothing when it is absent, so they
 * can run while parts of the game don't exist.
 */
#include "menus/scene_links.h"

#include "engine/particle_manager.h"
#include "engine/sprite_engine.h"
#include "gui/gui_base.h"
#include "levels/game_level.h"
#include "levels/game_procedures.h"
#include "menus/share_screen.h"
#include "objects/actor.h"
#include "objects/cursor.h"
#include "platform/sound.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {
TSceneServices DefaultServices;
// Never null, so SceneServices can dereference it unchecked.
TSceneServices* Current = &DefaultServices;

TSpriteEngine* Engine() { return Form1 ? Form1->SpriteEngine : nullptr; }
TGameLevel* Level() { return Form1 ? Form1->GameLevel : nullptr; }
TGuiBase* Gui() { return Form1 ? Form1->GuiBase : nullptr; }
TCursor* Cursor() { return Form1 ? Form1->MouseCursor.Get() : nullptr; }

// Calls f on each particle system present; without a manager, or for an empty entry, it does
// nothing.
template <class F>
void ForEachSystem(F f) {
  if (!ParticleManager) return;
  for (int32_t i = 0; i < ParticleManager->Count(); ++i)
    if (TXParticleSystem* ps = ParticleManager->SystemAt(i)) f(*ps);
}
}  // namespace

TSceneServices& SceneServices() { return *Current; }
// Only the pointer is kept: the caller owns the object and must pass null, which restores the
// default, before destroying it.
void SetSceneServices(TSceneServices* services) { Current = services ? services : &DefaultServices; }

bool TSceneServices::MusicPlaying(int track) {
  // A track outside the Music array is reported as playing, and the array is not read.
  if (track < 0 || track >= static_cast<int>(Music.size())) return true;
  return FSOUND_IsPlaying(Music[track].Channel);
}
void TSceneServices::PlayMusic(int track) {
  if (Form1) Form1->PlayMusic(track);
}
void TSceneServices::PollMouse() {
  if (Form1) Form1->AsphyreMouse1.Poll();
}

void TSceneServices::EngineCollision() {
  if (TSpriteEngine* e = Engine()) e->Collision();
}
void TSceneServices::EngineFreeDead() {
  if (TSpriteEngine* e = Engine()) e->FreeDead();
}
void TSceneServices::EngineMove(float dt) {
  if (TSpriteEngine* e = Engine()) e->Move(dt);
}
void TSceneServices::EngineDraw() {
  if (TSpriteEngine* e = Engine()) e->Draw();
}

void TSceneServices::LevelScroll() {
  if (TGameLevel* l = Level()) l->Scroll();
}
void TSceneServices::LevelStreamTiles() {
  if (TGameLevel* l = Level()) l->StreamTiles();
}
void TSceneServices::LevelProcess() {
  if (TGameLevel* l = Level()) l->Process();
}
// The engine frees a killed hero a frame after his death fall ends; the handle then reads none.
void TSceneServices::HeroUpdate(float dt) {
  if (TActor* hero = Form1 ? Form1->Hero.Get() : nullptr) hero->Update(dt);
}

// Updates each system directly, whereas UpdateParticles goes through the manager's own Update.
void TSceneServices::AgeParticles(float dt) {
  ForEachSystem([dt](TXParticleSystem& ps) { ps.Update(dt); });
}
void TSceneServices::UpdateParticles(float dt) {
  if (ParticleManager) ParticleManager->Update(dt);
}
void TSceneServices::DrawParticles() {
  if (!Form1 || !Form1->MyCanvas) return;
  TAsphyreCanvas& canvas = *Form1->MyCanvas;
  ForEachSystem([&canvas](TXParticleSystem& ps) {
    // Systems tagged TagDontPaint are skipped here.
    if (ps.Tag != TagDontPaint) ps.Draw(canvas, 0, 0);
  });
}
void TSceneServices::DrawPlayParticles() {
  if (Form1 && Form1->MyCanvas && ParticleManager) ParticleManager->DrawSystems(*Form1->MyCanvas);
}
void TSceneServices::MoveParticlesWithCamera(double dx, double dy) {
  ForEachSystem([dx, dy](TXParticleSystem& ps) {
    // Only systems whose tag ties them to the camera are shifted: one at (100, 50) with dx -4 and
    // dy 0 goes to (96, 50).
    if (TagMovesWithCamera(ps.Tag))
      ps.MoveTo(static_cast<float>(ps.X + dx), static_cast<float>(ps.Y + dy), true);
  });
}

void TSceneServices::GuiUpdate() {
  if (TGuiBase* g = Gui()) g->Update();
}
void TSceneServices::GuiDraw() {
  if (TGuiBase* g = Gui()) g->Draw();
}

bool TSceneServices::CursorVisible() {
  TCursor* c = Cursor();
  // A missing cursor counts as hidden.
  return c && c->Visible;
}
void TSceneServices::CursorMove(float dt) {
  if (TCursor* c = Cursor()) c->DoMove(dt);
}
void TSceneServices::CursorDraw() {
  if (TCursor* c = Cursor()) c->DoDraw();
}

// The leading :: picks the free function; without it the method would call itself without end.
void TSceneServices::DrawHud() { ::DrawHud(); }
void TSceneServices::DrawLevelPictures() { ::DrawLevelPictures(); }

void TSceneServices::ShareScreenUpdateHover() {
  if (ShareScreen) ShareScreen->UpdateHover();
}
void TSceneServices::ShareScreenDraw() {
  if (ShareScreen) ShareScreen->Draw();
}

// The glide bonus costs 1 energy every 100 ms of play.
void DrainGlideEnergy() {
  TActor* hero = Form1 ? Form1->Hero.Get() : nullptr;
  if (hero && hero->Weapon == 2) hero->Energy -= 1;
}
