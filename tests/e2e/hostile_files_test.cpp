// Hostile files in the game's folder, run through the whole program: a pipe in place of an
// archive or a sound never blocks the game (an archive takes its failure report, a sound is
// skipped and the menu comes up, where a signal still ends the game at once), and a damaged
// settings file met at two starts leaves both damaged copies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/driver_run.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Past the loading, the logo and the main menu's fade; one (unnamed) profile skips the name entry.
const char kToMainMenu[] =
    "until GameState gsLogo 3000 50\n"
    "set ProfileCount 1\n"
    "until GameState gsMainMenu 3000 50\n"
    "tick 30 50\n";

class HostileFiles : public TDriverRun {
 protected:
  void TearDown() override {
    if (Pid > 0) Stop();
    TDriverRun::TearDown();
  }

  // A pipe with no writer in place of a file of the game folder.
  void MakePipe(const std::string& relative) {
    const std::string path = Dir + "/" + relative;
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
  }

  // Starts the driver on the script in the background, as TDriverRun::Run would run it.
  void Start(const std::string& script) {
    WriteFile("script.txt", script);
    Pid = fork();
    if (Pid == 0) {
      if (chdir(Dir.c_str()) != 0) _exit(120);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("VORPEL_PROGRAM_DIR", Dir.c_str(), 1);
      if (!freopen((Dir + "/stdout.txt").c_str(), "w", stdout) || !freopen((Dir + "/stderr.txt").c_str(), "w", stderr))
        _exit(121);
      execl(Program.c_str(), Program.c_str(), (Dir + "/script.txt").c_str(), static_cast<char*>(nullptr));
      _exit(122);
    }
    ASSERT_GT(Pid, 0);
  }

  // The exit status once the driver has ended (200 for a signal), or -1 when it still runs
  // after the wait.
  int WaitFor(Clock::duration most) {
    const Clock::time_point until = Clock::now() + most;
    int status = 0;
    while (Clock::now() < until) {
      if (waitpid(Pid, &status, WNOHANG) == Pid) {
        Pid = -1;
        Out = ReadFile("stdout.txt");
        Err = ReadFile("stderr.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
  }

  // Waits until the driver has printed the line, or has ended.
  bool WaitForLine(const std::string& line, Clock::duration most) {
    const Clock::time_point until = Clock::now() + most;
    while (Clock::now() < until) {
      if (ReadFile("stdout.txt").find(line + "\n") != std::string::npos) return true;
      int status = 0;
      if (waitpid(Pid, &status, WNOHANG) == Pid) {
        Pid = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  void Stop() {
    kill(Pid, SIGKILL);
    waitpid(Pid, nullptr, 0);
    Pid = -1;
    Out = ReadFile("stdout.txt");
    Err = ReadFile("stderr.txt");
  }

  pid_t Pid = -1;
};

// A pipe in place of each kind of archive: the preloader's, the update-mode one that is created
// when missing, and a level's. Each takes its failure report: a pipe is no file.
TEST_F(HostileFiles, APipeForAnArchiveEndsTheGameWithItsFailureReport) {
  const struct {
    const char* File;
    const char* Script;
    const char* Dialog;
  } cases[] = {
      {"data/data.xqa", "until GameState gsLogo 3000 50\n", "Failed to load graphic!"},
      {"data/gdata.xqa", "until GameState gsLogo 3000 50\n", "Failed to load graphic!"},
      {"data/gdata1.xqa", "start 1\nuntil LevelLoaded 1 3000 20\n", "Failed to load level!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    fs::remove_all(Dir);
    fs::copy(StandinFolder(), Dir, fs::copy_options::recursive);
    MakePipe(c.File);
    Start(c.Script);
    const int status = WaitFor(std::chrono::seconds(60));
    if (status < 0) Stop();
    EXPECT_EQ(status, 1) << "the game did not end by itself\n" << Err;
    EXPECT_NE(Err.find(std::string("[dialog] ") + c.Dialog), std::string::npos) << Err;
    EXPECT_NE(Err.find("file not exists"), std::string::npos) << Err;
    EXPECT_NE(Err.find(fs::path(c.File).filename().string() + ": cannot open (not a regular file)"), std::string::npos)
        << Err;
  }
}

// Pipes in place of an effect and a music track: both are skipped as missing ones, the menu
// comes up, and a signal there ends the game through its shutdown with the settings saved.
TEST_F(HostileFiles, APipeForASoundIsSkippedAndASignalAtTheMenuStillEndsTheGame) {
  MakePipe("Sounds/1.mp3");
  MakePipe("Sounds/1.ogg");
  fs::remove(Dir + "/Config.cfg");
  Start(std::string(kToMainMenu) + "print GameState\ntick 10000000 20\n");
  ASSERT_TRUE(WaitForLine("GameState=gsMainMenu", std::chrono::seconds(60))) << ReadFile("stderr.txt");
  // The game has ended once its shutdown has saved the settings; the process then exits (under
  // the sanitizers its leak check at exit takes a while more).
  const Clock::time_point sent = Clock::now();
  ASSERT_EQ(kill(Pid, SIGTERM), 0);
  while (!Exists("Config.cfg") && Clock::now() - sent < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
  EXPECT_TRUE(Exists("Config.cfg"));
  EXPECT_LE(took.count(), 1000) << "the signal's shutdown took " << took.count() << " ms";
  ASSERT_EQ(WaitFor(std::chrono::seconds(10)), 0) << Err;
  for (const char* name : {"1.mp3", "1.ogg"})
    EXPECT_NE(Err.find(std::string(name) + ": cannot open (not a regular file)"), std::string::npos) << Err;
}

// Two starts on damaged settings files: the first damaged copy stays as it was, the second takes
// the next name.
TEST_F(HostileFiles, ADamagedStartTwiceKeepsBothDamagedCopies) {
  // Five option lines, then an empty number line.
  const std::string first = "a\r\na\r\na\r\na\r\na\r\n\r\n";
  const std::string second = "b\r\nb\r\nb\r\nb\r\nb\r\n\r\n";
  for (const std::string& damaged : {first, second}) {
    WriteFile("Config.cfg", damaged);
    ASSERT_EQ(Run("until GameState gsLogo 3000 50\n"), 0) << Err;
    EXPECT_NE(Err.find("Config.cfg: line"), std::string::npos) << Err;
  }
  EXPECT_EQ(ReadFile("Config.cfg.bad"), first);
  EXPECT_EQ(ReadFile("Config.cfg.bad.2"), second);
  EXPECT_FALSE(Exists("Config.cfg.bad.3"));
}

}  // namespace
