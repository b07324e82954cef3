#pragma once
// Whole-program runs: a temporary game folder with fresh stand-in data, and vorpel_driver run
// in it on a script, its output and exit status kept.
#include <gtest/gtest.h>

#include <string>

class TDriverRun : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the script in the game folder with `env` ("NAME=value ...") before the program;
  // answers the exit status, or -1 when the program did not exit by itself (a signal).
  int Run(const std::string& script, const std::string& env = "");
  // A file of the game folder, whole; empty when missing.
  std::string ReadFile(const std::string& relative) const;
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  bool Exists(const std::string& relative) const;

  // Writes the screen states every run of this test printed as `StatesVisited` to
  // BUILD/e2e_states/NAME.states, for the test that checks every state is entered.
  void SaveStatesVisited(const std::string& name) const;

  std::string Program;  // the driver
  std::string Dir;      // the game folder
  std::string Out;      // the last run's standard output
  std::string Err;      // and its standard error
  std::string States;   // the states of every run so far, one a line
};

// The bytes of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// The folder the play-throughs leave their states in.
std::string StatesFolder();
// A script file of tests/e2e/scripts/.
std::string ReadE2eScript(const std::string& name);
// The value a `print NAME` line wrote last in out; "<none>" when none did.
std::string LastPrinted(const std::string& out, const std::string& name);
