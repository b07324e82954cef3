/*
 * Checks the platform layer's path lookup, shell opening, text files, link files, dialogs and
 * program folder. Game-style names, with backslashes and any letter case, are written against real
 * files in a temporary folder and must come back as the names on disk. The headless backend
 * records shell opens and dialogs in lists that outlive a single test, so a test clears the list
 * it counts before using it. Failures come in two kinds: EInOutError when a file cannot be opened
 * or used, EDataError when its contents are refused.
 */
#include "platform/system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend.h"
#include "platform/byte_stream.h"
#include "platform/textfile.h"
#include "tests/support/hostile_files.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {
class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBackend(TBackendKind::Headless);
    CapturedShellOpens().clear();
  }
  // Relative names in the tests resolve inside this folder, so ResolvePath("missing.txt") and
  // Folder.Write("missing.txt", ...) mean the same place.
  TWorkingFolder Folder{"vorpel_sys"};
};

TEST_F(TempFolder, ResolvesBackslashesAndMixedCaseComponentByComponent) {
  Folder.Write("Data/Levels/level1.MAP", "x");
  Folder.Write("Sounds/1.ogg", "x");
  struct Case {
    const char* Game;
    const char* Want;
  } cases[] = {
      {"data\\levels\\LEVEL1.map", "Data/Levels/level1.MAP"},
      {".\\DATA\\Levels/level1.map", "Data/Levels/level1.MAP"},
      {"sounds/1.OGG", "Sounds/1.ogg"},
      {"Data\\", "Data/"},
      // The rest of a name that does not exist is kept as written.
      {"data\\New\\Config.cfg", "Data/New/Config.cfg"},
      {"missing.txt", "missing.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.Game), c.Want) << c.Game;
  EXPECT_EQ(ResolvePath(Folder.File("DATA\\levels\\level1.map")), Folder.File("Data/Levels/level1.MAP"));
  EXPECT_TRUE(FileExists("DATA\\LEVELS\\LEVEL1.MAP"));
  EXPECT_FALSE(FileExists("Data"));  // a folder is not a file
}

// Needs a case-sensitive file system, where Data and data are two folders. An exact match on the
// folder is not enough: Data\data1.xqa matches Data exactly, yet the file lies in data, so the
// search has to go on to the other spelling.
TEST_F(TempFolder, FoldersDifferingOnlyInCaseAreSearchedTogether) {
  Folder.Write("Data/gfx.xqa", "x");
  Folder.Write("data/data1.xqa", "x");
  EXPECT_EQ(ResolvePath("Data\\data1.xqa"), "data/data1.xqa");
  EXPECT_EQ(ResolvePath("data\\gfx.xqa"), "Data/gfx.xqa");
  EXPECT_TRUE(FileExists("DATA\\DATA1.XQA"));
}

// The file is asked for in the wrong case and recorded under its disk name, so the path is
// resolved before the open. Spaces, semicolons and $(x) stay inside one element of the argument
// list, where no shell would split or expand them.
TEST_F(TempFolder, ShellOpenPassesTheTargetAsOneArgument) {
  Folder.Write("My File; rm -rf ~.txt", "x");
  EXPECT_TRUE(ShellOpen("my file; RM -rf ~.txt"));
  EXPECT_TRUE(ShellOpen("https://example.com/a b?c=$(x)"));
  const std::vector<std::vector<std::string>> want = {
      {"xdg-open", "My File; rm -rf ~.txt"},
      {"xdg-open", "https://example.com/a b?c=$(x)"},
  };
  EXPECT_EQ(CapturedShellOpens(), want);
  EXPECT_FALSE(ShellOpen("no such file"));
  EXPECT_FALSE(ShellOpen(""));
  // Still two: neither the missing file nor the empty name was recorded.
  EXPECT_EQ(CapturedShellOpens().size(), 2u);
}

TEST_F(TempFolder, LinkFilesOpenOnlyHttpAndHttps) {
  struct Case {
    const char* Body;
    const char* Url;  // empty: refused
  } cases[] = {
      {"[InternetShortcut]\r\nURL=http://example.com/\r\n", "http://example.com/"},
      {"[InternetShortcut]\nurl=HTTPS://example.com/x\n", "HTTPS://example.com/x"},
      {"[InternetShortcut]\r\nURL=file:///etc/passwd\r\n", ""},
      {"[InternetShortcut]\r\nURL=javascript:alert(1)\r\n", ""},
      {"[InternetShortcut]\r\nURL=/bin/sh\r\n", ""},
      {"[InternetShortcut]\r\n", ""},
      {"URL=http://\r\n", ""},
      // A CR alone ends a line; an address with a control character in it is refused.
      {"[InternetShortcut]\rURL=https://example.com/\rIconIndex=0\r", "https://example.com/"},
      {"URL=https://exam\x01ple.com/\r\n", ""},
      {"URL=https://example.com/a\tb\r\n", ""},
  };
  for (const Case& c : cases) {
    // Cleared on every pass, since the checks below expect exactly one open or none.
    CapturedShellOpens().clear();
    Folder.Write("link.url", c.Body);
    if (*c.Url) {
      EXPECT_EQ(ReadUrlFile("LINK.URL"), c.Url) << c.Body;
      EXPECT_TRUE(ShellOpen("Link.url")) << c.Body;
      ASSERT_EQ(CapturedShellOpens().size(), 1u);
      EXPECT_EQ(CapturedShellOpens()[0], (std::vector<std::string>{"xdg-open", c.Url}));
    } else {
      // Refused as damaged data of that file.
      try {
        ReadUrlFile("LINK.URL");
        ADD_FAILURE() << c.Body;
      } catch (const EDataError& e) {
        EXPECT_EQ(fs::path(e.FileName).filename(), "link.url") << e.what();
      }
      // A refused link throws, unlike a missing file, for which ShellOpen returns false.
      EXPECT_THROW(ShellOpen("Link.url"), EDataError) << c.Body;
      EXPECT_TRUE(CapturedShellOpens().empty());
    }
  }
  // A link file is a few lines: a huge one is refused rather than read through.
  Folder.Write("long.url", std::string(1 << 20, 'x') + "\nURL=http://example.com/\n");
  EXPECT_THROW(ReadUrlFile("long.url"), EDataError);
  // The cap is on the whole file: one byte past 64 KiB refuses it, even with its address on the
  // first line.
  const std::string head = "URL=http://example.com/\n";
  // The head is 24 bytes, so 65512 line feeds bring the file to exactly 65536, the largest size
  // accepted.
  Folder.Write("cap.url", head + std::string(64 * 1024 - head.size(), '\n'));
  EXPECT_EQ(ReadUrlFile("cap.url"), "http://example.com/");
  Folder.Write("cap.url", head + std::string(64 * 1024 - head.size() + 1, '\n'));
  EXPECT_THROW(ReadUrlFile("cap.url"), EDataError);
}

TEST_F(TempFolder, TextFilesWriteCrLfLinesAtomicallyAndReadEitherLineEnd) {
  Folder.Write("Config.cfg", "old\r\n");
  TTextFile f;
  // Opened under another case, yet the existing Config.cfg is the file that gets replaced.
  f.Rewrite("config.CFG");
  f.WriteLine("one");
  f.WriteLine("\xCA\xE2");  // bytes pass through unchanged
  // Until Close the old file is untouched.
  EXPECT_EQ(Folder.Read("Config.cfg"), "old\r\n");
  f.Close();
  EXPECT_EQ(Folder.Read("Config.cfg"), "one\r\n\xCA\xE2\r\n");
  // One entry also shows that config.CFG did not appear as a second file. The count has to come
  // before mixed.txt is written.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder.Path()), fs::directory_iterator()), 1);  // no temporary left

  // Covers CR LF, LF and CR in turn, then a last line with no ending, which is still returned. CR
  // LF counts as one ending, or an empty line would follow "a".
  Folder.Write("mixed.txt", "a\r\nb\nc\rd");
  TTextFile r;
  r.Reset("MIXED.txt");
  std::vector<std::string> lines;
  while (!r.Eof()) lines.push_back(r.ReadLine());
  r.Close();
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d"}));
}

// A text file is read whole within its cap, and only when it is a regular file; a line may be
// read cut at a length of its own.
TEST_F(TempFolder, TextFilesAreReadWithinTheirCapOnlyWhenRegularAndLinesCutAtTheirs) {
  WriteSparse(Folder.File("big.txt"), "line\r\n", kMaxTextFileBytes);
  TTextFile f;
  f.Reset("big.txt");
  EXPECT_EQ(f.ReadLine(), "line");
  // Contents is the whole file, not what is left after the line just read.
  EXPECT_EQ(f.Contents().size(), kMaxTextFileBytes);
  f.Close();
  WriteSparse(Folder.File("big.txt"), "line\r\n", kMaxTextFileBytes + 1);
  EXPECT_THROW(f.Reset("big.txt"), EDataError);

  ASSERT_TRUE(MakePipe(Folder.File("pipe.txt")));
  std::string error;
  // Opening a pipe for reading normally blocks until a writer comes. The error text is kept for
  // the check after the call; if Reset threw nothing it would stay empty and fail there.
  EXPECT_TRUE(ReturnsWithoutWaiting(Folder.File("pipe.txt"), [&] {
    try {
      f.Reset("pipe.txt");
    } catch (const EInOutError& e) {
      error = e.what();
    }
  }));
  EXPECT_NE(error.find("cannot open (not a regular file)"), std::string::npos) << error;

  Folder.Write("cut.txt", "abcdef\r\nabc\nab\rabcd");
  f.Reset("cut.txt");
  // With a limit of 3, "abcdef" gives "abc" and the flag, and "def" is dropped: the next read
  // starts at the second line. That line is exactly 3 long and so not marked. The unended "abcd"
  // is cut the same way, and then the file is at its end.
  const struct {
    const char* Line;
    bool TooLong;
  } want[] = {{"abc", true}, {"abc", false}, {"ab", false}, {"abc", true}};
  for (const auto& w : want) {
    ASSERT_FALSE(f.Eof());
    bool tooLong = false;
    EXPECT_EQ(f.ReadLine(3, tooLong), w.Line);
    EXPECT_EQ(tooLong, w.TooLong) << w.Line;
  }
  EXPECT_TRUE(f.Eof());
}

TEST_F(TempFolder, TextFileFailuresRaiseInputOutputErrors) {
  TTextFile f;
  EXPECT_THROW(f.Reset("nothing.txt"), EInOutError);
  EXPECT_THROW(f.Rewrite("no_folder/x.txt"), EInOutError);
  // After the failed Reset and Rewrite the object has no file open, so reading and writing both
  // throw.
  EXPECT_THROW(f.ReadLine(), EInOutError);
  EXPECT_THROW(f.WriteLine("x"), EInOutError);
  EXPECT_THROW(WriteFileAtomic(Folder.File("no_folder/y.bin"), "x"), EInOutError);
  // The explicit length keeps the zero byte, which a plain literal would end at; all 3 bytes must
  // reach the file.
  WriteFileAtomic(Folder.File("y.bin"), std::string("a\0b", 3));
  EXPECT_EQ(fs::file_size(Folder.File("y.bin")), 3u);
}

TEST(Dialogs, HeadlessCapturesMessagesAndKeepsClipboardText) {
  SetBackend(TBackendKind::Headless);
  CapturedDialogs().clear();
  // These bytes are not valid UTF-8; they must come back exactly as passed in, as must the
  // clipboard text below.
  ShowMessageDlg("\xCE\xF8\xE8\xE1\xEA\xE0", TMsgIcon::Error);
  ASSERT_EQ(CapturedDialogs().size(), 1u);
  EXPECT_EQ(CapturedDialogs()[0], "\xCE\xF8\xE8\xE1\xEA\xE0");
  SetClipboardText("\xC0\xC1");
  EXPECT_EQ(ClipboardText(), "\xC0\xC1");
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
  const std::string f = ProgramFolder();
  ASSERT_FALSE(f.empty());
  // The closing slash lets a file name be appended directly, as the next check does with the test
  // program's own name.
  EXPECT_EQ(f.back(), '/');
  EXPECT_TRUE(fs::exists(f + "platform_system_test"));
}
// CR LF becomes one break, while each lone CR becomes its own: "a\r\rb\r" shows three. Turning
// every CR into a line feed would double the break in "a\r\nb".
TEST(Dialogs, CarriageReturnsShowAsLineBreaks) {
  const struct {
    const char* in;
    const char* shown;
  } cases[] = {
      {"Failed to load graphic!\rfile not loaded", "Failed to load graphic!\nfile not loaded"},
      {"a\r\nb", "a\nb"},
      {"a\r\rb\r", "a\n\nb\n"},
      {"no break", "no break"},
  };
  for (const auto& c : cases) EXPECT_EQ(DialogLines(c.in), c.shown) << c.in;
}

}  // namespace
