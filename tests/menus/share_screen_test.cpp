/*
 * Drives the exit screen from its settings file to the canvas, the log and the captured shell
 * opens. The fixture puts pictures and link targets in a temporary folder; a test then writes
 * "kresd/config.ini", calls LoadConfig and checks Active, the button list, the countdown and the
 * font scale. Hovering comes before drawing or clicking: PointAt moves the cursor sprite and
 * refreshes the hover state that Draw and ClickAt act on. The countdown is held in tenths of a
 * second, and while it is above zero the exit button and the closing of the form are held back.
 */
#include "menus/form_main.h"
#include "menus/share_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sprite_engine.h"
#include "menus/game_menu.h"
#include "objects/cursor.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "platform/system.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "platform/textfile.h"
#include "tests/support/form_fixture.h"
#include "tests/support/hostile_files.h"
#include "tests/support/temp_folder.h"
#include "tools/lib/image_entry.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Two buttons: a link at (10, 20) 100 x 50 to "t1.txt", the exit button at (300, 400); 5 s.
Lines BaseConfig() {
  // The count includes the exit button, so "2" means one link and the exit. A link takes five
  // lines, the exit six: three rectangles and three pictures, with no target. The tests replace
  // lines by their index from 0: 14 is the countdown in seconds, and 17, the letter width, is read
  // after the exact word on 16.
  return {"2",
          "back.png",
          "10 20 100 50", "10 20 100 50", "n1.png", "h1.png", "t1.txt",
          "300 400 100 50", "300 400 100 50", "300 400 100 50", "en.png", "eh.png", "ed.png",
          "400 300",
          "5",
          "255 128 0",
          "TRUE",
          "40"};
}

class ExitScreen : public FormFixture {
 protected:
  void SetUp() override {
    FormFixture::SetUp();
    // Ten pixels a glyph at scale 1, from '0' to 'A'.
    auto font = MakeTestFont("glyphs", 10, 16, '0', 'A' - '0' + 1);
    // The cases read the scale of the font with this name: a letter width of 40 over glyphs 10
    // wide gives 4.0.
    font->Name = "sharetext";
    Font = form->Fonts.Add(std::move(font));
    AddImage("cursor", 32, 32);
    Cursor = new TCursor(&AddSpriteEngine());
    Cursor->HotSpotX = Cursor->HotSpotY = 3;
    form->MouseCursor = Cursor;
    Application.MainForm = form;
    form->OnCloseQuery = [this](bool& canClose) { FormCloseQuery(*form, canClose); };
    GameState = gsExitScreen;

    // A picture or target that is missing switches the screen off, so the files named by
    // BaseConfig, and the second link's, must exist before LoadConfig.
    for (const char* p : {"back.png", "n1.png", "h1.png", "n2.png", "h2.png", "en.png", "eh.png", "ed.png"})
      WritePng(p, TRgbaPicture(4, 4, 0xFF00FF00));
    for (const char* t : {"t1.txt", "t2.txt"}) Folder.Write(t, "text");
    session.CreateShareScreen();
  }
  void TearDown() override {
    // The global Application must let go of the form before the base fixture takes it down.
    Application.MainForm = nullptr;
    form->MouseCursor = nullptr;
    FormFixture::TearDown();
  }
  // Replaces the file but loads nothing; the test calls LoadConfig afterwards.
  void WriteConfig(const Lines& lines, const char* end = "\r\n", const std::string& path = "kresd/config.ini") {
    std::string text;
    for (const std::string& l : lines) text += l + end;
    Folder.Write(path, text);
  }
  TShareScreen& Screen() { return *ShareScreen; }
  int ButtonCount() {
    int n = 0;
    for (TButton* b = Screen().Buttons.get(); b; b = b->Next.get()) ++n;
    return n;
  }
  // The exit is the last button in the file and so the last in the list. The list must not be
  // empty here: the loop reads b->Next without a null check.
  TButton& ExitButton() {
    TButton* b = Screen().Buttons.get();
    while (b->Next) b = b->Next.get();
    return *b;
  }
  // The cursor sprite placed so that its hot spot is on (x, y).
  void PointAt(float x, float y) {
    // The hot spot is (3, 3) inside the sprite, so pointing at (10, 20) puts the sprite at (7,
    // 17).
    Cursor->SetX(x - 3);
    Cursor->SetY(y - 3);
    Screen().UpdateHover();
  }

  TWorkingFolder Folder{"share_screen"};
  TCursor* Cursor = nullptr;
  TAsphyreFont* Font = nullptr;
};

// A rejected file gives Active 0, countdown 0, no buttons and an untouched font scale. An accepted
// one gives S x 10 tenths, held at the 32-bit limits: 214748364 gives 2147483640, while 214748365
// would give 2147483650 and stops at INT32_MAX.
TEST_F(ExitScreen, SettingsFileGrammar) {
  struct Case {
    const char* What;
    int Line;  // the line of BaseConfig replaced (-1: none)
    std::string Text;
    bool Drop;  // remove that line and the ones after it instead
    uint8_t Active;
    int32_t Countdown;
    double Scale;  // of "sharetext" afterwards
  } cases[] = {
      {"as given", -1, "", false, 1, 50, 4.0},
      {"no line after the colour", 16, "", true, 0, 0, 1.0},
      {"leading blanks before TRUE", 16, "  TRUE", false, 1, 50, 4.0},
      // Not the word: the font size line is not read and the exit button's height sets the size.
      {"a blank after TRUE", 16, "TRUE ", false, 1, 50, 3.0},
      {"lower-case true", 16, "true", false, 1, 50, 3.0},
      {"an empty word line", 16, "", false, 1, 50, 3.0},
      {"two spaces", 2, "10  20 100 50", false, 0, 0, 1.0},
      {"fewer numbers", 13, "400", false, 0, 0, 1.0},
      {"trailing space for a missing number", 13, "400 ", false, 0, 0, 1.0},
      {"the rest of a number line is ignored", 13, "400 300 centre", false, 1, 50, 4.0},
      {"an empty number line", 14, "", false, 0, 0, 1.0},
      {"a missing target", 6, "t9.txt", false, 0, 0, 1.0},
      {"a target that is a folder", 6, "kresd", false, 0, 0, 1.0},
      {"a file name keeps its trailing blank", 1, "back.png ", false, 0, 0, 1.0},
      {"an empty picture name", 4, "", false, 0, 0, 1.0},
      {"S 0", 14, "0", false, 1, 0, 4.0},
      {"S -3", 14, "-3", false, 1, -30, 4.0},
      {"S 99999999", 14, "99999999", false, 1, 999999990, 4.0},
      {"S 214748364: the last S x 10 within 32 bits", 14, "214748364", false, 1, 2147483640, 4.0},
      {"S 214748365: S x 10 past 32 bits", 14, "214748365", false, 1, INT32_MAX, 4.0},
      {"S -214748365: S x 10 below 32 bits", 14, "-214748365", false, 1, INT32_MIN, 4.0},
      {"S at the bottom of 32 bits", 14, "-2147483648", false, 1, INT32_MIN, 4.0},
      {"a number past 32 bits", 14, "2147483648", false, 0, 0, 1.0},
      {"a plus sign", 14, "+5", false, 0, 0, 1.0},
      {"a lone minus", 14, "-", false, 0, 0, 1.0},
      {"a font size of 0 is ignored", 17, "0", false, 1, 50, 1.0},
      {"a negative font size is ignored", 17, "-20", false, 1, 50, 1.0},
      {"no font size line after TRUE", 17, "", true, 0, 0, 1.0},
      {"a huge N runs into the end of the file", 0, "2147483647", false, 0, 0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Lines lines = BaseConfig();
    if (c.Line >= 0) {
      if (c.Drop)
        lines.resize(c.Line);
      else
        lines[c.Line] = c.Text;
    }
    WriteConfig(lines);
    // An accepted case leaves its scale on the shared font; without this reset a rejected case
    // would show the 4.0 of the one before.
    Font->Scale = 1.0;
    Screen().LoadConfig();
    EXPECT_EQ(Screen().Active, c.Active);
    EXPECT_EQ(Screen().Countdown, c.Countdown);
    EXPECT_EQ(ButtonCount(), c.Active ? 2 : 0);
    EXPECT_DOUBLE_EQ(Font->Scale, c.Scale);
  }
}

// A file past the text files' cap or a line past its own switches the screen off; the log
// quotes at most the first 200 bytes of a bad line.
TEST_F(ExitScreen, FilesAndLinesPastTheirCapsSwitchTheScreenOffAndTheLogQuotesLittle) {
  // The unchanged configuration as bytes, used as the start of the padded files. The 64 KiB case
  // below is exact: 65531 blanks and the five bytes of "0 0 0" make 65536.
  std::string text;
  for (const std::string& l : BaseConfig()) text += l + "\r\n";
  const struct {
    const char* What;
    uint64_t Size;  // the file padded to this size; 0: as written
    int Line;       // the line of BaseConfig replaced (-1: none)
    std::string Text;
    uint8_t Active;
    const char* Log;
  } cases[] = {
      {"a file of 1 MiB", kMaxTextFileBytes, -1, "", 1, ""},
      {"a file past 1 MiB", kMaxTextFileBytes + 1, -1, "", 0, "file larger than 1048576 bytes"},
      {"a line of 64 KiB", 0, 15, std::string(64 * 1024 - 5, ' ') + "0 0 0", 1, ""},
      {"a line past 64 KiB", 0, 15, std::string(64 * 1024 + 1, '7'), 0, "line 16: longer than 64 KiB"},
      {"a long bad number", 0, 14, std::string(300, '9'), 0,
       "line 15: '99999"},
      {"a long missing file name", 0, 1, std::string(300, 'b'), 0, "line 2: 'bbbbb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Lines lines = BaseConfig();
    if (c.Line >= 0) lines[c.Line] = c.Text;
    WriteConfig(lines);
    // Overwrites what WriteConfig has just written, so the two size cases differ from a good file
    // in nothing but their length.
    if (c.Size) WriteSparse(Folder.File("kresd/config.ini"), text, c.Size);
    testing::internal::CaptureStderr();
    Screen().LoadConfig();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Screen().Active, c.Active) << log;
    // An empty Log is found in any text, so the accepted cases pass here whatever was logged.
    EXPECT_NE(log.find(c.Log), std::string::npos) << log;
    EXPECT_LT(log.size(), 600u) << log;
    // Picks the two cases with a 300-byte text, whose quote must stop after 200 bytes and give the
    // full length.
    if (c.Text.size() == 300) {
      const std::string quoted = "'" + c.Text.substr(0, 200) + "...' (300 bytes)";
      EXPECT_NE(log.find(quoted), std::string::npos) << log;
    }
  }
}

TEST_F(ExitScreen, NoButtonsClampedColourAndCrLfLinesWithPathsInOtherCase) {
  // N 0: the background and the countdown only; the colour parts are clamped.
  WriteConfig({"0", "back.png", "400 300", "3", "-5 300 128", "x"});
  Screen().LoadConfig();
  EXPECT_EQ(Screen().Active, 1);
  EXPECT_EQ(ButtonCount(), 0);
  EXPECT_EQ(Screen().Countdown, 30);
  // The parts -5, 300 and 128 become 0, 255 and 128. Red sits in the lowest byte, so the value
  // reads FF, 80 (blue), FF (green), 00 (red).
  EXPECT_EQ(Screen().CountdownColour, 0xFF80FF00u);
  EXPECT_DOUBLE_EQ(Font->Scale, 1.0) << "no exit button to take the size from";

  // "\" and letter case in every name, the file itself found the same way.
  fs::remove_all("kresd");
  // The lower-case folder is removed first; otherwise its files could satisfy the names without
  // any search that ignores case.
  fs::create_directories("Kresd/Pics");
  for (const char* p : {"Back.PNG", "N1.png", "H1.png", "en.png", "EH.png", "ed.png"})
    fs::copy_file("back.png", std::string("Kresd/Pics/") + p);
  fs::copy_file("t1.txt", "Kresd/Read Me.TXT");
  Lines lines = BaseConfig();
  lines[1] = "kresd\\pics\\back.png";
  lines[4] = "KRESD\\PICS\\n1.png";
  lines[5] = "kresd\\Pics\\h1.png";
  lines[6] = "kresd\\read me.txt";
  lines[10] = "kresd\\pics\\EN.PNG";
  lines[11] = "kresd\\pics\\eh.png";
  lines[12] = "kresd\\pics\\ED.png";
  WriteConfig(lines, "\r\n", "Kresd/CONFIG.INI");
  Screen().LoadConfig();
  EXPECT_EQ(Screen().Active, 1);
  EXPECT_EQ(Screen().Countdown, 50);
  ASSERT_EQ(ButtonCount(), 2);
  // Target keeps the spelling of the settings file, not the path found on disk.
  EXPECT_EQ(Screen().Buttons->Target, "kresd\\read me.txt");
}

TEST_F(ExitScreen, APictureThatDoesNotDecodeSwitchesTheScreenOff) {
  WriteConfig(BaseConfig());
  // The file exists, so this gets past the check for missing names and fails at decoding. One bad
  // picture drops the buttons too.
  Folder.Write("eh.png", "not a picture");
  Screen().LoadConfig();
  EXPECT_EQ(Screen().Active, 0);
  EXPECT_EQ(ButtonCount(), 0);
}

TEST_F(ExitScreen, PicturesAreLoadedOnceAndDrawnByState) {
  WriteConfig(BaseConfig());
  Screen().LoadConfig();
  ASSERT_EQ(Screen().Active, 1);
  // With the files gone, the drawing below can succeed only from pictures already in memory.
  for (const char* p : {"back.png", "n1.png", "h1.png", "en.png", "eh.png", "ed.png"}) fs::remove(p);

  PointAt(0, 0);
  Screen().Draw();
  EXPECT_EQ(canvas.ImagesDrawn(), (std::vector<std::string>{"back.png", "n1.png", "ed.png", "glyphs"}));
  // The number "6" centred on (400, 300) at 40 px letters: 40 x 64.
  ASSERT_FALSE(canvas.Calls.empty());
  // The middle (400, 300) less half of 40 x 64 gives the top left corner (380, 268).
  EXPECT_FLOAT_EQ(canvas.Calls.back().Corners[0].x, 380);
  EXPECT_FLOAT_EQ(canvas.Calls.back().Corners[0].y, 268);

  Screen().Countdown = 0;
  Screen().DrawCountdown();  // the end of the countdown enables the exit button
  // ImagesDrawn would otherwise still list the earlier frame.
  canvas.Calls.clear();
  PointAt(300, 400);
  Screen().Draw();
  EXPECT_EQ(canvas.ImagesDrawn(), (std::vector<std::string>{"back.png", "n1.png", "eh.png"}));
  canvas.Calls.clear();
  PointAt(10, 20);
  Screen().Draw();
  EXPECT_EQ(canvas.ImagesDrawn(), (std::vector<std::string>{"back.png", "h1.png", "en.png"}));
}

TEST_F(ExitScreen, CountdownsOfAnyLengthShowTheirNumberAndOnlyAnEndedOneFreesTheExit) {
  WriteConfig(BaseConfig());
  struct Case {
    int32_t Countdown;
    const char* Shown;  // empty: ended
  } cases[] = {{INT32_MAX, "214748365"}, {2147483640, "214748365"}, {1, "1"}, {0, ""}, {-30, ""}, {INT32_MIN, ""}};
  // An ended countdown leaves the exit button enabled, so each case needs a fresh load before its
  // own check.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Countdown);
    Screen().LoadConfig();  // the exit button disabled again
    ASSERT_EQ(Screen().Active, 1);
    // Zero and negative values count as ended. Above zero the number is the whole seconds plus
    // one: 2147483640 shows 214748365, and 1 shows 1.
    const bool ended = *c.Shown == 0;
    Screen().Countdown = c.Countdown;
    EXPECT_EQ(Screen().CountdownText(), c.Shown);
    canvas.Calls.clear();
    PointAt(0, 0);
    Screen().Draw();
    const Lines drawn = canvas.ImagesDrawn();
    // One image is drawn per digit, so the nine digits of 214748365 give nine "glyphs" entries.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "glyphs"), static_cast<long>(std::strlen(c.Shown)));
    EXPECT_EQ(ExitButton().Enabled, ended ? 1 : 0);
    bool canClose = false;
    FormCloseQuery(*form, canClose);
    EXPECT_EQ(canClose, ended);
  }
}

TEST_F(ExitScreen, WithoutItsFontTheCountdownShowsNoNumber) {
  // The Font member must not be used after this, as the list that held the font is emptied.
  form->Fonts.Clear();
  WriteConfig(BaseConfig());
  Screen().LoadConfig();
  EXPECT_EQ(Screen().Active, 1);
  Screen().Draw();
  EXPECT_EQ(canvas.ImagesDrawn(), (std::vector<std::string>{"back.png", "n1.png", "ed.png"}));
}

TEST_F(ExitScreen, ClicksOpenHoveredLinksInFileOrderAndTheExitWaitsForTheCountdown) {
  // A second link overlapping the first by 20 pixels.
  Lines lines = BaseConfig();
  lines[0] = "3";
  const Lines second = {"90 20 100 50", "90 20 100 50", "n2.png", "h2.png", "t2.txt"};
  // Index 7 is just behind the first link's five lines, which keeps the exit button last as the
  // format needs.
  lines.insert(lines.begin() + 7, second.begin(), second.end());
  WriteConfig(lines);
  Screen().LoadConfig();
  ASSERT_EQ(Screen().Active, 1);
  ASSERT_EQ(ButtonCount(), 3);
  using Opens = std::vector<std::vector<std::string>>;

  PointAt(9, 20);  // the hot spot one pixel left of the first button
  // The coordinates passed in do not choose the button: (0, 0) lies on none, yet the same call
  // below opens both links. The hover state set by PointAt decides.
  Screen().ClickAt(0, 0);
  EXPECT_TRUE(CapturedShellOpens().empty());
  // The first link spans x 10 to 110 and the second 90 to 190, both y 20 to 70, so the point is
  // the first one's corner and on the second one's lower edge.
  PointAt(110, 70);  // the corner shared by both, edges included
  Screen().ClickAt(0, 0);
  EXPECT_EQ(CapturedShellOpens(), (Opens{{"xdg-open", "t1.txt"}, {"xdg-open", "t2.txt"}}));

  CapturedShellOpens().clear();
  PointAt(350, 420);
  Screen().ClickAt(0, 0);
  EXPECT_FALSE(Application.IsTerminated()) << "the exit button during the countdown";
  EXPECT_TRUE(CapturedShellOpens().empty());
  Screen().Countdown = 0;
  // Neither PointAt nor Draw runs in between: the hover state still holds, and the click itself
  // must notice that the countdown has ended.
  Screen().ClickAt(0, 0);
  EXPECT_TRUE(Application.IsTerminated());
}

TEST_F(ExitScreen, ATargetOutsideTheWorkingFolderOpensNothingAndIsLoggedAtTheFirstClickOnly) {
  // Both exist, so the screen stays on; the buttons just open nothing.
  Folder.Write("kresd/run.desktop", "[Desktop Entry]\n");
  for (const char* target : {"kresd\\..\\..\\..\\..\\etc\\passwd", "kresd\\run.desktop"}) {
    Lines lines = BaseConfig();
    lines[6] = target;
    WriteConfig(lines);
    // Loading builds new buttons, so the second target gets its own first click and its own log
    // line.
    Screen().LoadConfig();
    ASSERT_EQ(Screen().Active, 1) << target;
    PointAt(50, 40);
    testing::internal::CaptureStderr();
    for (int click = 0; click < 3; ++click) Screen().ClickAt(0, 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(CapturedShellOpens().empty()) << target;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(target), std::string::npos) << log;
  }
}

TEST_F(ExitScreen, FiveSecondsOnTheClockShowSixForATenthThenASecondEachAndOneForNineTenths) {
  WriteConfig(BaseConfig());
  Screen().LoadConfig();
  // Must come before Enter is called below, which goes through the handler table.
  InstallShareScreenHandlers(Menu());
  form->Timer1.OnTimer = [this] { Timer1Timer(*form); };
  // A stale fire time must not cause a tick on entering; if it did, the first number recorded
  // would be 5 instead of 6.
  form->Timer1.LastFire = 0;  // a timer that has not fired for long
  Application.Timers[0] = &form->Timer1;
  TAsphyreTimer frames;  // enabled and unpaced: the passes take no time of their own
  frames.Enabled = true;
  Application.FrameTimer = &frames;

  HeadlessSetClock(12345);
  form->GameMenu->Handlers[gsExitScreen].Enter();
  EXPECT_TRUE(form->Timer1.Enabled);
  std::string shown;
  std::vector<std::pair<int, std::string>> changes;  // (ms after entering, number shown)
  for (int ms = 0; ms <= 6000; ms += 10) {
    Application.ProcessOnePass();
    // The first pass is recorded even if the text is blank. The assignment inside the call stores
    // the new number for the next comparison.
    if (Screen().CountdownText() != shown || ms == 0) changes.emplace_back(ms, shown = Screen().CountdownText());
    HeadlessAdvanceClock(10);
  }
  // The value 50 shows 50 / 10 + 1 = 6. The first tick at 100 ms makes it 49, which shows 5 until
  // 39 is reached at 1100 ms. From 9 tenths at 4100 ms the 1 lasts 900 ms, and zero shows nothing.
  EXPECT_EQ(changes, (std::vector<std::pair<int, std::string>>{
                         {0, "6"}, {100, "5"}, {1100, "4"}, {2100, "3"}, {3100, "2"}, {4100, "1"}, {5000, ""}}));
  EXPECT_EQ(Screen().Countdown, 0);
  Application.Timers[0] = nullptr;
  // The frame timer is a local variable, so Application would be left with a dangling pointer once
  // the test returns.
  Application.FrameTimer = nullptr;
}

}  // namespace
