/*
 * Makes, replaces and frees the long-lived objects, keeping a plain pointer to each in step with
 * the unique_ptr that owns it. The form comes first, since the other creators throw
 * std::logic_error without it; the level also needs the sprite engine, whose pointer it takes. The
 * creators and Clear free through one helper, which clears the handle along with its object.
 */
#include "menus/game_session.h"

#include <stdexcept>

#include "engine/particle_manager.h"
#include "engine/sprite_engine.h"
#include "gui/gui_base.h"
#include "levels/game_level.h"
#include "menus/game_menu.h"
#include "menus/share_screen.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

// Frees an object and clears its handle, unless the handle was pointed elsewhere meanwhile.
template <class T>
void Free(std::unique_ptr<T>& owner, T*& handle) {
  // The address is kept because reset leaves the owner empty. The handle still points at the
  // object while its destructor runs, and is cleared afterwards only if it still holds that
  // address.
  T* const gone = owner.get();
  owner.reset();
  if (handle == gone) handle = nullptr;
}

}  // namespace

TGameSession::TGameSession() = default;

TGameSession::~TGameSession() { Clear(); }

TForm1& TGameSession::CreateForm() {
  // The old form holds the handles of the GUI root, the menu, the engine and the level, so they
  // must go while it still exists.
  Clear();
  Form = std::make_unique<TForm1>();
  Form1 = Form.get();
  return *Form;
}

TGuiBase& TGameSession::CreateGuiBase() {
  if (!Form) throw std::logic_error("the GUI root needs the form");
  // The old root goes before the new one is made, so the two never coexist, and a constructor that
  // throws leaves the session without one.
  Free(GuiBase, Form->GuiBase);
  GuiBase = std::make_unique<TGuiBase>(Form.get());
  Form->GuiBase = GuiBase.get();
  return *GuiBase;
}

TGameMenu& TGameSession::CreateGameMenu() {
  if (!Form) throw std::logic_error("the state machine needs the form");
  Free(GameMenu, Form->GameMenu);
  GameMenu = std::make_unique<TGameMenu>();
  Form->GameMenu = GameMenu.get();
  return *GameMenu;
}

TSpriteEngine& TGameSession::CreateSpriteEngine() {
  if (!Form) throw std::logic_error("the sprite engine needs the form");
  Free(SpriteEngine, Form->SpriteEngine);
  SpriteEngine = std::make_unique<TSpriteEngine>();
  Form->SpriteEngine = SpriteEngine.get();
  return *SpriteEngine;
}

TXParticleManager& TGameSession::CreateParticleManager() {
  if (!Form) throw std::logic_error("the particle manager needs the form");
  // The :: names the program-wide variable, which the member of the same name hides here.
  Free(ParticleManager, ::ParticleManager);
  ParticleManager = std::make_unique<TXParticleManager>();
  ::ParticleManager = ParticleManager.get();
  return *ParticleManager;
}

TShareScreen& TGameSession::CreateShareScreen() {
  if (!Form) throw std::logic_error("the exit screen needs the form");
  Free(ShareScreen, ::ShareScreen);
  ShareScreen = std::make_unique<TShareScreen>();
  ::ShareScreen = ShareScreen.get();
  return *ShareScreen;
}

TGameLevel& TGameSession::CreateGameLevel() {
  if (!Form || !SpriteEngine) throw std::logic_error("the level needs the form and the sprite engine");
  Free(GameLevel, Form->GameLevel);
  GameLevel = std::make_unique<TGameLevel>(SpriteEngine.get());
  Form->GameLevel = GameLevel.get();
  return *GameLevel;
}

void TGameSession::Clear() {
  if (Form) {
    Free(GameLevel, Form->GameLevel);
    Free(ShareScreen, ::ShareScreen);
    Free(ParticleManager, ::ParticleManager);
    // The engine frees its sprites, the cursor among them.
    Free(SpriteEngine, Form->SpriteEngine);
    Free(GameMenu, Form->GameMenu);
    Free(GuiBase, Form->GuiBase);
  }
  // Last, because handles cleared above are members of the form.
  Free(Form, Form1);
}

int TGameSession::LiveCount() const {
  return (Form ? 1 : 0) + (GuiBase ? 1 : 0) + (GameMenu ? 1 : 0) + (SpriteEngine ? 1 : 0) + (ParticleManager ? 1 : 0) +
         (ShareScreen ? 1 : 0) + (GameLevel ? 1 : 0);
}

TGameSession& GameSession() {
  static TGameSession session;
  return session;
}
