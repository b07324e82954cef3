/*
 * Runs the link-opening functions against real files, folders, pipes and symlinks in a temporary
 * working folder. Each case writes its targets, asks for one by name and compares
 * CapturedShellOpens with the expected argument vectors, an opener followed by a path or address.
 * Refusals show up in three ways: as ShellOpen's false result, as its exceptions, or as a line on
 * captured standard error. The record of opens is shared by all cases, so it has to be emptied
 * before a case that counts on it.
 */
#include "shell/links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/backend.h"
#include "platform/byte_stream.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {
class LinkFolder : public ::testing::Test {
 protected:
  // The record of opens outlives a single test, so without the clearing the opens of an earlier
  // test would be counted in this one.
  void SetUp() override {
    SetBackend(TBackendKind::Headless);
    CapturedShellOpens().clear();
  }
  // Built before SetUp runs. The tests pass relative names to the filesystem calls, so they rely
  // on this folder being the current directory.
  TWorkingFolder Folder{"vorpel_links"};
};

using Opens = std::vector<std::vector<std::string>>;

TEST_F(LinkFolder, OnlyRegularFilesAndHttpLinksReachTheDesktop) {
  fs::create_directories("folder");
  fs::create_directories("dir.url");
  // Asserted because a pipe that was not made would still give "refused", the same outcome as
  // missing.txt, and the case would prove nothing.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  ASSERT_EQ(mkfifo("pipe.url", 0600), 0);  // opening it for reading would block
  Folder.Write("file.url", "[InternetShortcut]\r\nURL=file:///etc/passwd\r\n");
  Folder.Write("js.url", "[InternetShortcut]\r\nURL=javascript:alert(1)\r\n");
  Folder.Write("site.url", "[InternetShortcut]\r\nURL=https://example.org/\r\n");
  // Stored in mixed case and asked for below as docs\readme.txt, so the expected open shows that
  // both the separator and the case were resolved to the name on disk.
  Folder.Write("Docs/Readme.TXT", "hello");
  // A link file that cannot be read raises its error: unreadable, or damaged data.
  const auto outcome = [](const char* target) -> std::string {
    // Folds the return value and the two exception types into one word, so that a single table can
    // hold every way a call may end.
    try {
      return ShellOpen(target) ? "opened" : "refused";
    } catch (const EInOutError&) {
      return "unreadable";
    } catch (const EDataError&) {
      return "damaged";
    }
  };
  struct Case {
    const char* Target;
    const char* Outcome;
    const char* Opened;  // empty: nothing started
  } cases[] = {
      {"folder", "refused", ""},
      {"pipe", "refused", ""},
      {"pipe.url", "unreadable", ""},
      {"dir.url", "unreadable", ""},
      {"missing.txt", "refused", ""},
      {"file.url", "damaged", ""},
      {"js.url", "damaged", ""},
      {"site.url", "opened", "https://example.org/"},
      {"docs\\readme.txt", "opened", "Docs/Readme.TXT"},
  };
  for (const Case& c : cases) {
    CapturedShellOpens().clear();
    EXPECT_EQ(outcome(c.Target), c.Outcome) << c.Target;
    // An empty Opened expects no argument vector at all, not a vector with an empty file name. For
    // site.url it expects exactly one: xdg-open and the address.
    const Opens expected = *c.Opened ? Opens{{"xdg-open", c.Opened}} : Opens{};
    EXPECT_EQ(CapturedShellOpens(), expected) << c.Target;
  }
}

TEST_F(LinkFolder, PlayLinkLinkFilesAndLauncherOpenOnlyWhatExists) {
  // In the still empty folder all three calls have to return quietly, with nothing started.
  OpenPlayLink(nullptr);
  OpenLinkFile(nullptr, "kresd\\readme.txt");
  StartLauncher();
  EXPECT_TRUE(CapturedShellOpens().empty());

  // Unlike the link files above, this one has no section header and ends its line with a bare
  // newline; the URL line alone is enough.
  Folder.Write("play.url", "URL=https://example.org/play\n");
  Folder.Write("kresd/readme.txt", "read me");
  Folder.Write("fscommand/vrelk.exe", "launcher");
  OpenPlayLink(nullptr);
  OpenLinkFile(nullptr, "KRESD\\README.TXT");
  StartLauncher();
  // The launcher gets no parameters: one argument vector of the opener and the file.
  EXPECT_EQ(CapturedShellOpens(), (Opens{{"xdg-open", "https://example.org/play"},
                                         {"xdg-open", "kresd/readme.txt"},
                                         {"xdg-open", "fscommand/vrelk.exe"}}));

  // A damaged link file opens nothing; the log names it and the game goes on.
  CapturedShellOpens().clear();
  // ShellOpen throws EDataError for such an address, as the test above shows. Here an exception
  // leaving OpenPlayLink would fail the test.
  Folder.Write("play.url", "URL=file:///etc/passwd\n");
  testing::internal::CaptureStderr();
  OpenPlayLink(nullptr);
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(CapturedShellOpens().empty());
  EXPECT_NE(logged.find("play.url"), std::string::npos) << logged;
}
// Only files inside the working folder reach the opener, under their real names, and never a
// desktop entry, whatever the name or the links on the way say.
TEST_F(LinkFolder, LinkFilesOpenOnlyFilesInsideTheWorkingFolder) {
  // Its name starts with the working folder's: a neighbour, not a part of it.
  TTempFolder outside{Folder.Path().filename().string()};
  outside.Write("secret.txt", "secret");
  outside.Write("away.url", "URL=https://example.org/away\n");
  // The bare folder name, for building a path that climbs from kresd to the working folder, then
  // to its parent, and comes down in the neighbour.
  const std::string away = outside.Path().filename().string();
  Folder.Write("kresd/readme.txt", "read me");
  Folder.Write("kresd/site.url", "URL=https://example.org/site\n");
  Folder.Write("kresd/run.desktop", "[Desktop Entry]\nExec=rm -rf ~\n");
  Folder.Write("kresd/Run.DESKTOP", "[Desktop Entry]\nExec=rm -rf ~\n");
  // Three ways out through a link: to a file, to a folder on the path, and to a link file whose
  // own address would be acceptable.
  fs::create_symlink(outside.File("secret.txt"), "kresd/out.txt");
  fs::create_symlink(outside.Path(), "kresd/outdir");
  fs::create_symlink(outside.File("away.url"), "kresd/away.url");
  // A plain name leading to a desktop entry, then a desktop name leading to a plain file. Both are
  // refused, so the name asked for and the file reached both count.
  fs::create_symlink("run.desktop", "kresd/innocent.txt");
  fs::create_symlink("readme.txt", "kresd/launch.desktop");
  // These two links stay inside the folder, so they are followed, and the opener gets the name of
  // the file they end at.
  fs::create_symlink("readme.txt", "kresd/alias.txt");
  fs::create_symlink("../kresd/readme.txt", "kresd/round.txt");

  struct Case {
    std::string Target;
    const char* Opened;  // empty: refused, and logged
  } cases[] = {
      {"kresd\\..\\..\\..\\..\\etc\\passwd", ""},
      {"kresd\\..\\..\\" + away + "\\secret.txt", ""},
      {"/etc/passwd", ""},
      {outside.File("secret.txt"), ""},
      {"kresd\\out.txt", ""},
      {"kresd\\outdir\\secret.txt", ""},
      {"kresd\\away.url", ""},
      {"kresd\\run.desktop", ""},
      {"KRESD\\RUN.DESKTOP", ""},
      {"kresd\\innocent.txt", ""},
      {"kresd\\launch.desktop", ""},
      {"kresd\\readme.txt", "kresd/readme.txt"},
      {"KRESD\\README.TXT", "kresd/readme.txt"},
      {"kresd\\alias.txt", "kresd/readme.txt"},
      {"kresd\\round.txt", "kresd/readme.txt"},
      {Folder.File("kresd/readme.txt"), "kresd/readme.txt"},
      {"kresd\\..\\kresd\\readme.txt", "kresd/readme.txt"},
      {"kresd\\site.url", "https://example.org/site"},
  };
  for (const Case& c : cases) {
    CapturedShellOpens().clear();
    // Captured anew for each case, so a refusal logged for one target cannot satisfy the search
    // for another.
    testing::internal::CaptureStderr();
    OpenLinkFile(nullptr, c.Target);
    const std::string logged = testing::internal::GetCapturedStderr();
    if (*c.Opened) {
      EXPECT_EQ(CapturedShellOpens(), (Opens{{"xdg-open", c.Opened}})) << c.Target;
      // Only the headless backend's own line: no refusal.
      EXPECT_EQ(logged, std::string("[open] ") + c.Opened + "\n") << c.Target;
    } else {
      EXPECT_EQ(CapturedShellOpens(), Opens{}) << c.Target;
      EXPECT_NE(logged.find(c.Target), std::string::npos) << c.Target << ": " << logged;
    }
  }
}

TEST_F(LinkFolder, ARefusedLinkIsLoggedOnceForItsButton) {
  Folder.Write("kresd/run.desktop", "[Desktop Entry]\n");
  Folder.Write("kresd/bad.url", "URL=file:///etc/passwd\n");
  for (const char* target : {"kresd\\..\\..\\..\\..\\etc\\passwd", "kresd\\run.desktop", "kresd\\bad.url"}) {
    // One flag serves all three clicks on a target: the first refusal sets it and the next two
    // stay silent, which leaves a single newline in the log. Each target starts with a fresh flag.
    bool logged = false;
    testing::internal::CaptureStderr();
    for (int click = 0; click < 3; ++click) OpenLinkFile(nullptr, target, &logged);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(logged) << target;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << target << ": " << log;
    EXPECT_TRUE(CapturedShellOpens().empty()) << target;
  }
  // A missing target is no refusal: it does nothing, silently.
  bool logged = false;
  testing::internal::CaptureStderr();
  OpenLinkFile(nullptr, "kresd\\missing.txt", &logged);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(logged);
}
}  // namespace
