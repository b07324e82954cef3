#include "shell/links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/backend.h"
#include "platform/system.h"

namespace fs = std::filesystem;

namespace {
class LinkFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBackend(TBackendKind::Headless);
    char tmpl[] = "/tmp/vorpel_links_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    Dir = tmpl;
    Old = fs::current_path();
    fs::current_path(Dir);
    CapturedShellOpens().clear();
  }
  void TearDown() override {
    fs::current_path(Old);
    fs::remove_all(Dir);
  }
  static void Write(const std::string& path, const std::string& bytes) {
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent);
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Dir;
  fs::path Old;
};

using Opens = std::vector<std::vector<std::string>>;

TEST_F(LinkFolder, OnlyRegularFilesAndHttpLinksReachTheDesktop) {
  fs::create_directories("folder");
  fs::create_directories("dir.url");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  ASSERT_EQ(mkfifo("pipe.url", 0600), 0);  // opening it for reading would block
  Write("file.url", "[InternetShortcut]\r\nURL=file:///etc/passwd\r\n");
  Write("js.url", "[InternetShortcut]\r\nURL=javascript:alert(1)\r\n");
  Write("site.url", "[InternetShortcut]\r\nURL=https://example.org/\r\n");
  Write("Docs/Readme.TXT", "hello");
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

  Write("play.url", "URL=https://example.org/play\n");
  Write("kresd/readme.txt", "read me");
  Write("fscommand/vrelk.exe", "launcher");
  OpenPlayLink(nullptr);
  OpenLinkFile(nullptr, "KRESD\\README.TXT");
  StartLauncher();
  // The launcher gets no parameters: one argument vector of the opener and the file.
  EXPECT_EQ(CapturedShellOpens(), (Opens{{"xdg-open", "https://example.org/play"},
                                         {"xdg-open", "kresd/readme.txt"},
                                         {"xdg-open", "fscommand/vrelk.exe"}}));
}
}  // namespace
