// The game program's end: a signal ends it through the normal shutdown with the settings
// saved; a fatal error ends it with a non-zero status.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/game_folder.h"

namespace fs = std::filesystem;

namespace {

class ProgramExit : public TGameFolder {
 protected:
  void SetUp() override {
    Program = std::string(VORPEL_BUILD_DIR) + "/game/Vorpel_menu";
    ASSERT_TRUE(fs::exists(Program)) << Program;
    TGameFolder::SetUp();
    if (!HasFatalFailure()) fs::remove(Dir + "/Config.cfg");
  }

  pid_t Start() {
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(Dir.c_str()) != 0) _exit(120);
      setenv("VORPEL_BACKEND", "headless", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      setenv("VORPEL_PROGRAM_DIR", Dir.c_str(), 1);
      if (!freopen("/dev/null", "w", stderr)) _exit(121);
      execl(Program.c_str(), Program.c_str(), static_cast<char*>(nullptr));
      _exit(122);
    }
    return pid;
  }
  // The exit status, or -1 when the program still runs after the wait (it is then killed).
  static int WaitFor(pid_t pid, int seconds) {
    int status = 0;
    for (int i = 0; i < seconds * 50; ++i) {
      if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }

  // Waits (up to 10 s) until the program catches the signal, which it does first thing: a
  // signal before that takes its default action, however slowly the process starts (under
  // the sanitizers on a loaded machine, 300 ms is not always enough).
  static bool WaitUntilCaught(pid_t pid, int sig) {
    for (int i = 0; i < 500; ++i) {
      std::ifstream status("/proc/" + std::to_string(pid) + "/status");
      std::string line;
      while (std::getline(status, line))
        if (line.rfind("SigCgt:", 0) == 0 && (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1) & 1)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  std::string Program;
};

TEST_F(ProgramExit, SignalsEndTheProgramThroughItsShutdownWithTheSettingsSaved) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    fs::remove(Dir + "/Config.cfg");
    const pid_t pid = Start();
    ASSERT_GT(pid, 0);
    // Early, while the loading screen (which refuses the close box) may still be up.
    ASSERT_TRUE(WaitUntilCaught(pid, sig));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(pid, sig);
    EXPECT_EQ(WaitFor(pid, 10), 0);
    EXPECT_TRUE(fs::exists(Dir + "/Config.cfg"));
  }
}

TEST_F(ProgramExit, AFatalErrorEndsWithANonZeroStatus) {
  for (const auto& e : fs::directory_iterator(Dir))
    if (e.is_directory())
      for (const auto& f : fs::directory_iterator(e.path()))
        if (f.path().filename() == "data.xqa") fs::remove(f.path());
  const pid_t pid = Start();
  ASSERT_GT(pid, 0);
  EXPECT_EQ(WaitFor(pid, 20), 1);  // "Failed to load graphic!"
}

}  // namespace
