#pragma once
// A form with the stand-in menu layout loaded and the state machine's own handlers bound, in a
// fresh working folder, for tests of the menu screens. Until the toolkit's buttons and gauges
// exist, doubles that keep their glyph and gauge properties stand in for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "menus/game_menu.h"
#include "menus/scene_links.h"
#include "shell/form1.h"
#include "tests/support/recording_canvas.h"

class TMusicDouble : public TSceneServices {
 public:
  bool Playing = false;
  std::vector<int> Started;
  bool MusicPlaying(int) override { return Playing; }
  void PlayMusic(int track) override { Started.push_back(track); }
};

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TGameMenu& Menu() { return *form->GameMenu; }
  TGuiControl* Control(const std::string& name);
  // Runs the control's click handler, as a click on it does.
  void Click(const std::string& name);
  // One frame tick; the released keys are cleared after it.
  void Tick(float dt = 0.05f);
  void Settle();
  void Release(int key);
  void StartIdleIn(TScreenState s);
  // A property of a control read through its property table (0 when it has none).
  int32_t Property(const std::string& control, const std::string& name);

  TRecordingCanvas canvas;
  TMusicDouble music;
  std::unique_ptr<TForm1> form;
  std::vector<std::string> Sounds;
  std::filesystem::path Dir, Previous;
};
