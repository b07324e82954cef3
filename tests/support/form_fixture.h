#pragma once
// A fresh form and state machine per test, held by a game session of the test's own, so that
// they and whatever the test adds to the session (GUI root, sprite engine, exit screen, level)
// are freed in reverse at the end. The form draws into a recording canvas, the menu's sounds
// are logged, and the music goes to a double.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/game_menu.h"
#include "menus/game_session.h"
#include "menus/scene_links.h"
#include "shell/form1.h"
#include "tests/support/recording_canvas.h"

class TGuiControl;
class TSpriteEngine;

class TMusicDouble : public TSceneServices {
 public:
  bool Playing = false;
  std::vector<int> Started;
  bool MusicPlaying(int) override { return Playing; }
  void PlayMusic(int track) override { Started.push_back(track); }
};

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Frees everything and makes a new form and state machine, with the program-wide variables
  // back at their start values, as a new run of the game finds them: no score, three lives.
  void NewForm();
  TGameMenu& Menu() { return *form->GameMenu; }
  // A sprite engine on the form's pictures, drawing into the canvas.
  TSpriteEngine& AddSpriteEngine();
  // A control of the class made by the GUI registry, under the parent or the GUI root (made on
  // first use).
  TGuiControl* AddControl(const char* className, const std::string& name, TGuiControl* parent = nullptr);
  // A picture of w x h per pattern (no pixels) in the form's image list.
  void AddImage(const std::string& name, int w, int h, int patterns = 1);

  // One frame tick of the state machine; the released keys are cleared after it.
  void Tick(float dt = 0.05f);
  // Ticks until a running transition is over.
  void Settle();
  // The key reads as released in the next tick.
  void QueueRelease(int key);
  // The key released, then one tick.
  void Release(int key);
  // How often the menu played the effect.
  int Played(const std::string& effect) const;

  TRecordingCanvas canvas;
  TMusicDouble music;
  TGameSession session;
  TForm1* form = nullptr;
  std::vector<std::string> Sounds;
};
