/*
 * Tests which targets reach the desktop opener, first through ShellOpen and then through
 * OpenPlayLink, OpenLinkFile and StartLauncher, whose openings land in the same capture list.
 * Files, folders and pipes are made in a temporary working folder, and the headless backend
 * records argument vectors instead of starting anything. ShellOpen answers a bad target with false
 * or an exception, whereas OpenPlayLink turns a damaged link file into a log line.
 */
#include "shell/links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
  void SetUp() override {
    SetBackend(TBackendKind::Headless);
    // The list belongs to the process, not to the fixture, so earlier openings would otherwise be
    // counted here.
    CapturedShellOpens().clear();
  }
  TWorkingFolder Folder{"vorpel_links"};
};

using Opens = std::vector<std::vector<std::string>>;

TEST_F(LinkFolder, OnlyRegularFilesAndHttpLinksReachTheDesktop) {
  fs::create_directories("folder");
  // The suffix decides the route: this folder is treated as a link file and raises an error, while
  // the plain one is just refused.
  fs::create_directories("dir.url");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  ASSERT_EQ(mkfifo("pipe.url", 0600), 0);  // opening it for reading would block
  Folder.Write("file.url", "[InternetShortcut]\r\nURL=file:///etc/passwd\r\n");
  Folder.Write("js.url", "[InternetShortcut]\r\nURL=javascript:alert(1)\r\n");
  Folder.Write("site.url", "[InternetShortcut]\r\nURL=https://example.org/\r\n");
  Folder.Write("Docs/Readme.TXT", "hello");
  // A link file that cannot be read raises its error: unreadable, or damaged data.
  const auto outcome = [](const char* target) -> std::string {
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
    // Comparing the whole list also catches a refusal that started something and a target opened
    // twice.
    const Opens expected = *c.Opened ? Opens{{"xdg-open", c.Opened}} : Opens{};
    EXPECT_EQ(CapturedShellOpens(), expected) << c.Target;
  }
}

TEST_F(LinkFolder, PlayLinkLinkFilesAndLauncherOpenOnlyWhatExists) {
  // None of the three files exists yet, so these calls must return quietly without opening
  // anything.
  OpenPlayLink(nullptr);
  OpenLinkFile(nullptr, "kresd\\readme.txt");
  StartLauncher();
  EXPECT_TRUE(CapturedShellOpens().empty());

  Folder.Write("play.url", "URL=https://example.org/play\n");
  Folder.Write("kresd/readme.txt", "read me");
  Folder.Write("fscommand/vrelk.exe", "launcher");
  OpenPlayLink(nullptr);
  // The different case and the backslash must still lead to the file as it is spelled on disk.
  OpenLinkFile(nullptr, "KRESD\\README.TXT");
  StartLauncher();
  // The launcher gets no parameters: one argument vector of the opener and the file.
  EXPECT_EQ(CapturedShellOpens(), (Opens{{"xdg-open", "https://example.org/play"},
                                         {"xdg-open", "kresd/readme.txt"},
                                         {"xdg-open", "fscommand/vrelk.exe"}}));

  // A damaged link file opens nothing; the log names it and the game goes on.
  CapturedShellOpens().clear();
  Folder.Write("play.url", "URL=file:///etc/passwd\n");
  testing::internal::CaptureStderr();
  OpenPlayLink(nullptr);
  const std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(CapturedShellOpens().empty());
  // The log has to name the file, because the caller gets no exception that would tell it what
  // went wrong.
  EXPECT_NE(logged.find("play.url"), std::string::npos) << logged;
}
}  // namespace
