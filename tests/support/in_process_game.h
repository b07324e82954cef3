#pragma once
// The whole game run in the test's own process on the headless backend, for the tests that
// look inside it: a game folder with fresh stand-in data as the working and program folder,
// fresh globals, and the game shut down after each test.
#include "tests/support/game_folder.h"

class TInProcessGame : public TGameFolder {
 protected:
  TInProcessGame() { WorkingFolder = true; }
  void SetUp() override;
  void TearDown() override;
};
