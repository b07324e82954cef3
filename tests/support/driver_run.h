#pragma once
// Whole-program runs: a temporary game folder with fresh stand-in data, and vorpel_driver run
// in it on a script, its output and exit status kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_folder.h"

class TDriverRun : public TGameFolder {
 protected:
  void SetUp() override;

  // Runs the script (kept as script.txt in the game folder) with `env` ("NAME=value ...")
  // before the program, in the game folder or in `cwd`; answers the exit status, or -1 when
  // the program did not exit by itself (a signal).
  int Run(const std::string& script, const std::string& env = "", const std::string& cwd = "");

  // Writes the screen states every run of this test printed as `StatesVisited` to
  // BUILD/e2e_states/NAME.states, for the test that checks every state is entered.
  void SaveStatesVisited(const std::string& name) const;

  std::string Program;  // the driver
  std::string Out;      // the last run's standard output
  std::string Err;      // and its standard error
  std::string States;   // the states of every run so far, one a line
};

// The folder the play-throughs leave their states in.
std::string StatesFolder();
// A script file of tests/e2e/scripts/.
std::string ReadE2eScript(const std::string& name);
// The value a `print NAME` line wrote last in out; "<none>" when none did.
std::string LastPrinted(const std::string& out, const std::string& name);
// Every value `print NAME` lines wrote in out, in order.
std::vector<std::string> AllPrinted(const std::string& out, const std::string& name);
