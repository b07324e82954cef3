#include "shell/links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/backend.h"
#include "platform/system.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {
class LinkFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBackend(TBackendKind::Headless);
    CapturedShellOpens().clear();
  }
  TWorkingFolder Folder{"vorpel_links"};
};

using Opens = std::vector<std::vector<std::string>>;

TEST_F(LinkFolder, OnlyRegularFilesAndHttpLinksReachTheDesktop) {
  fs::create_directories("folder");
  fs::create_directories("dir.url");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  ASSERT_EQ(mkfifo("pipe.url", 0600), 0);  // opening it for reading would block
  Folder.Write("file.url", "[InternetShortcut]\r\nURL=file:///etc/passwd\r\n");
  Folder.Write("js.url", "[InternetShortcut]\r\nURL=javascript:alert(1)\r\n");
  Folder.Write("site.url", "[InternetShortcut]\r\nURL=https://example.org/\r\n");
  Folder.Write("Docs/Readme.TXT", "hello");
  struct Case {
    const char* Target;
    const char* Opened;  // empty: nothing started
  } cases[] = {
      {"folder", ""},         {"pipe", ""},
      {"pipe.url", ""},       {"dir.url", ""},
      {"missing.txt", ""},    {"file.url", ""},
      {"js.url", ""},         {"site.url", "https://example.org/"},
      {"docs\\readme.txt", "Docs/Readme.TXT"},
  };
  for (const Case& c : cases) {
    CapturedShellOpens().clear();
    const bool want = *c.Opened != 0;
    EXPECT_EQ(ShellOpen(c.Target), want) << c.Target;
    const Opens expected = want ? Opens{{"xdg-open", c.Opened}} : Opens{};
    EXPECT_EQ(CapturedShellOpens(), expected) << c.Target;
  }
}

TEST_F(LinkFolder, PlayLinkLinkFilesAndLauncherOpenOnlyWhatExists) {
  OpenPlayLink(nullptr);
  OpenLinkFile(nullptr, "kresd\\readme.txt");
  StartLauncher();
  EXPECT_TRUE(CapturedShellOpens().empty());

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
}
}  // namespace
