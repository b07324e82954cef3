#include "tests/support/driver_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/lib/standin.h"

namespace fs = std::filesystem;

#ifndef VORPEL_BUILD_DIR
#error "tests are built with VORPEL_BUILD_DIR"
#endif

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ReadE2eScript(const std::string& name) {
  return ReadWholeFile(std::string(VORPEL_SOURCE_DIR) + "/tests/e2e/scripts/" + name);
}

std::string LastPrinted(const std::string& out, const std::string& name) {
  const std::string key = name + "=";
  std::string value = "<none>";
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, key.size(), key) == 0) value = line.substr(key.size());
  return value;
}

void TDriverRun::SetUp() {
  Program = std::string(VORPEL_BUILD_DIR) + "/game/vorpel_driver";
  ASSERT_TRUE(fs::exists(Program)) << "build vorpel_driver first: " << Program;
  char tmpl[] = "/tmp/vorpel_e2e_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  Dir = tmpl;
  WriteStandinData(Dir, true);
}

void TDriverRun::TearDown() {
  if (!Dir.empty()) fs::remove_all(Dir);
}

int TDriverRun::Run(const std::string& script, const std::string& env) {
  WriteFile("script.txt", script);
  const std::string cmd = "cd '" + Dir + "' && " + env + " SDL_AUDIODRIVER=dummy VORPEL_PROGRAM_DIR='" + Dir +
                          "' '" + Program + "' script.txt >stdout.txt 2>stderr.txt";
  const int raw = std::system(cmd.c_str());
  Out = ReadFile("stdout.txt");
  Err = ReadFile("stderr.txt");
  std::istringstream in(Out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("StatesVisited=", 0) == 0) {
      std::istringstream names(line.substr(14));
      for (std::string name; std::getline(names, name, ',');) States += name + "\n";
    }
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string TDriverRun::ReadFile(const std::string& relative) const { return ReadWholeFile(Dir + "/" + relative); }

void TDriverRun::WriteFile(const std::string& relative, const std::string& bytes) const {
  const fs::path p = fs::path(Dir) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

bool TDriverRun::Exists(const std::string& relative) const { return fs::exists(fs::path(Dir) / relative); }

std::string StatesFolder() { return std::string(VORPEL_BUILD_DIR) + "/e2e_states"; }

void TDriverRun::SaveStatesVisited(const std::string& name) const {
  fs::create_directories(StatesFolder());
  std::ofstream(StatesFolder() + "/" + name + ".states", std::ios::binary) << States;
}
