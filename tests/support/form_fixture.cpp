/*
 * Drives the game's form and menu state machine headlessly, one tick at a time. NewForm rebuilds
 * the session and wires in the canvas and sound log; tests then queue keys, tick, and look at the
 * results. SetUp and TearDown bracket this by lending the music double to the scene services and
 * taking it back.
 */
#include "tests/support/form_fixture.h"

#include <algorithm>

#include "engine/sprite_engine.h"
#include "gui/gui_base.h"
#include "gui/gui_registry.h"
#include "platform/backend.h"
#include "platform/form.h"
#include "platform/system.h"
#include "shell/globals.h"

void FormFixture::SetUp() {
  SetBackend(TBackendKind::Headless);
  NewForm();
  SetSceneServices(&music);
}

void FormFixture::TearDown() {
  SetSceneServices(nullptr);
  session.Clear();
  form = nullptr;
  ResetGlobals();
  Application.ResetForTests();
}

void FormFixture::NewForm() {
  // The old session goes first, while the globals its objects may use are still set.
  session.Clear();
  ResetGlobals();
  Application.ResetForTests();
  CapturedDialogs().clear();
  CapturedShellOpens().clear();
  form = &session.CreateForm();
  form->MyCanvas = &canvas;
  form->SetScore(0);  // as the form's start-up does
  form->SetLives(3);
  // Set again for each new menu; Sounds itself is not emptied, so Played also counts effects from
  // before a NewForm.
  session.CreateGameMenu().PlayEffect = [this](const std::string& key) { Sounds.push_back(key); };
}

TSpriteEngine& FormFixture::AddSpriteEngine() {
  TSpriteEngine& engine = session.CreateSpriteEngine();
  engine.Images = &form->Images;
  engine.SetCanvas(&canvas);
  return engine;
}

TGuiControl* FormFixture::AddControl(const char* className, const std::string& name, TGuiControl* parent) {
  if (!parent) parent = (form->GuiBase ? *form->GuiBase : session.CreateGuiBase()).Root();
  TGuiControl* c = GuiRegistry().CreateControl(className, parent);
  c->Name = name;
  return c;
}

void FormFixture::AddImage(const std::string& name, int w, int h, int patterns) {
  form->Images.Add(MakeTestImage(name, w, h, patterns));
}

void FormFixture::Tick(float dt) {
  FrameTime = dt;
  // The transition clock moves before Update, so the state machine sees this tick's time.
  Menu().TransitionTime += Menu().TransitionDir * dt;
  Menu().Update(GameState);
  form->ClearKeysReleased();
}

void FormFixture::Settle() {
  // The limit of 200 ticks, 10 seconds at the default step, keeps a transition that never finishes
  // from hanging the test.
  for (int i = 0; i < 200 && Menu().Transitioning; ++i) Tick();
}

void FormFixture::QueueRelease(int key) { form->KeysReleased[static_cast<size_t>(key)] = true; }

void FormFixture::Release(int key) {
  QueueRelease(key);
  Tick();
}

int FormFixture::Played(const std::string& effect) const {
  return static_cast<int>(std::count(Sounds.begin(), Sounds.end(), effect));
}
