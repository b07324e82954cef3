#pragma once
// The one owner of the long-lived objects of a run: the form, the GUI root, the state machine,
// the sprite engine, the particle manager, the exit screen and the level. Each is made here, in
// that order, and freed in reverse by Clear; the form's members and the program-wide variables
// (Form1, ParticleManager, ShareScreen) are handles to them that Clear sets back to none.
#include <memory>

class TForm1;
class TGuiBase;
class TGameMenu;
class TSpriteEngine;
class TXParticleManager;
class TShareScreen;
class TGameLevel;

class TGameSession {
 public:
  TGameSession();
  ~TGameSession();
  TGameSession(const TGameSession&) = delete;
  TGameSession& operator=(const TGameSession&) = delete;

  // Each frees the object of its kind it made before, makes a new one and points the handle at
  // it. All but the form need the form; a new form frees everything first.
  TForm1& CreateForm();
  TGuiBase& CreateGuiBase();
  TGameMenu& CreateGameMenu();
  TSpriteEngine& CreateSpriteEngine();
  TXParticleManager& CreateParticleManager();
  TShareScreen& CreateShareScreen();
  TGameLevel& CreateGameLevel();  // on the sprite engine

  // Frees everything, last made first, clearing each handle.
  void Clear();
  // How many of the objects are alive (0 after Clear).
  int LiveCount() const;

 private:

  std::unique_ptr<TForm1> Form;
  std::unique_ptr<TGuiBase> GuiBase;
  std::unique_ptr<TGameMenu> GameMenu;
  std::unique_ptr<TSpriteEngine> SpriteEngine;
  std::unique_ptr<TXParticleManager> ParticleManager;
  std::unique_ptr<TShareScreen> ShareScreen;
  std::unique_ptr<TGameLevel> GameLevel;
};

// The program's session.
TGameSession& GameSession();
