/*
 * Runs the driver program through a shell inside a temporary game folder and turns its printed
 * lines into values that tests can check. Run writes the script, executes the command, then reads
 * the captured output back, so Out and Err describe the latest run while States keeps growing over
 * a test's runs.
 */
#include "tests/support/driver_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

#ifndef VORPEL_BUILD_DIR
#error "tests are built with VORPEL_BUILD_DIR"
#endif

std::string ReadE2eScript(const std::string& name) {
  return ReadWholeFile(std::string(VORPEL_SOURCE_DIR) + "/tests/e2e/scripts/" + name);
}

std::vector<std::string> AllPrinted(const std::string& out, const std::string& name) {
  // The equals sign is part of the key, so asking for Score skips a line such as ScoreMax=3.
  const std::string key = name + "=";
  std::vector<std::string> values;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, key.size(), key) == 0) values.push_back(line.substr(key.size()));
  return values;
}

std::string LastPrinted(const std::string& out, const std::string& name) {
  const std::vector<std::string> values = AllPrinted(out, name);
  return values.empty() ? "<none>" : values.back();
}

void TDriverRun::SetUp() {
  Program = std::string(VORPEL_BUILD_DIR) + "/game/vorpel_driver";
  // Checked before the base set-up, so a missing driver fails the test before the data is copied.
  ASSERT_TRUE(fs::exists(Program)) << "build vorpel_driver first: " << Program;
  TGameFolder::SetUp();
}

int TDriverRun::Run(const std::string& script, const std::string& env, const std::string& cwd) {
  WriteFile("script.txt", script);
  // The cd affects only the child shell, so the test's own working folder stays put; the script
  // path is built from Dir and still resolves when cwd is elsewhere.
  const std::string cmd = "cd '" + (cwd.empty() ? Dir : cwd) + "' && " + env + " SDL_AUDIODRIVER=dummy VORPEL_PROGRAM_DIR='" +
                          Dir + "' '" + Program + "' '" + Dir + "/script.txt' >'" + Dir + "/stdout.txt' 2>'" + Dir +
                          "/stderr.txt'";
  const int raw = std::system(cmd.c_str());
  Out = ReadFile("stdout.txt");
  Err = ReadFile("stderr.txt");
  for (const std::string& visited : AllPrinted(Out, "StatesVisited")) {
    std::istringstream names(visited);
    // A line StatesVisited=A,B appends A and B on separate lines; repeats are kept.
    for (std::string name; std::getline(names, name, ',');) States += name + "\n";
  }
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string StatesFolder() { return std::string(VORPEL_BUILD_DIR) + "/e2e_states"; }

void TDriverRun::SaveStatesVisited(const std::string& name) const {
  fs::create_directories(StatesFolder());
  std::ofstream(StatesFolder() + "/" + name + ".states", std::ios::binary) << States;
}
