// Start-up on the stand-in data, run on the headless backend: the two preloaders, the finishing
// tick and the logo; and the endings when a start-up archive is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/particle_manager.h"
#include "gui/gui_base.h"
#include "menus/form_main.h"
#include "menus/game_menu.h"
#include "menus/program_entry.h"
#include "objects/cursor.h"
#include "platform/asdb.h"
#include "platform/clock.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/system.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/in_process_game.h"
#include "tools/lib/layout_json.h"

namespace fs = std::filesystem;

namespace {

class StartupLoading : public TInProcessGame {
 protected:
  // Runs loop passes of 15 ms until the state is reached or the program ends.
  void RunUntil(TScreenState want, int maxPasses = 4000) {
    for (int i = 0; i < maxPasses && GameState != want && !Application.IsTerminated(); ++i) {
      HeadlessAdvanceClock(15);
      Application.ProcessOnePass();
    }
  }
};

TEST_F(StartupLoading, ReachesTheLogoWithTheImagesInStartupOrder) {
  ASSERT_TRUE(GameStartup());
  InjectMouseMove(120, 90);
  RunUntil(gsLogo);
  ASSERT_EQ(GameState, gsLogo) << (CapturedDialogs().empty() ? "" : CapturedDialogs().back());
  EXPECT_TRUE(CapturedDialogs().empty());

  // The pictures of data.xqa and gdata.xqa in table order, then those of data1.xqa once more.
  std::vector<std::string> want;
  for (const char* archive : {"data/data.xqa", "data/gdata.xqa", "data/data1.xqa"}) {
    TASDb db;
    db.FileName = StandinFolder() + "/" + archive;
    db.OpenArchive();
    ASSERT_TRUE(db.IsOpen()) << archive;
    for (int i = 0; i < db.RecordCount(); ++i)
      if (db.RecordType(i) == 1) want.push_back(db.RecordKey(i));
  }
  std::vector<std::string> got;
  for (int i = 0; i < Form1->Images.Count(); ++i) got.push_back(Form1->Images.Item(i)->Name);
  EXPECT_EQ(got, want);
  EXPECT_EQ(Form1->BaseImageCount, Form1->Images.Count());
  EXPECT_GT(Form1->Fonts.Count(), 0);

  // With the default keys bound, Ctrl, Space and the arrows are no longer free.
  for (int code : {17, 32, 37, 38, 39, 40}) EXPECT_FALSE(Form1->FreeSpecialKeys.test(code)) << code;
  for (int code : {9, 16, 33, 36, 45, 46}) EXPECT_TRUE(Form1->FreeSpecialKeys.test(code)) << code;
  EXPECT_TRUE(Form1->FreeCharKeys.test('A'));
  EXPECT_FALSE(Form1->FreeCharKeys.test('a'));

  // The long-lived objects exist; the cursor sits 3 pixels up and left of the pointer, and the
  // particles draw with the tenth picture.
  EXPECT_NE(Form1->SpriteEngine, nullptr);
  ASSERT_NE(ParticleManager, nullptr);
  ASSERT_NE(ParticleManager->Image, nullptr);
  EXPECT_EQ(ParticleManager->Image, Form1->Images.Item(9));
  EXPECT_EQ(ParticleManager->Image->Name, "particles");
  ASSERT_TRUE(Form1->MouseCursor);
  EXPECT_EQ(Form1->MouseCursor->X, 120 - 3);
  EXPECT_EQ(Form1->MouseCursor->Y, 90 - 3);

  // The menu buttons are bound and every screen form leads its state's element list; the
  // console form slides in from just above the screen.
  TGameMenu& menu = *Form1->GameMenu;
  ASSERT_FALSE(menu.Elements[gsMainMenu].empty());
  EXPECT_EQ(menu.Elements[gsMainMenu][0].Control->Name, "scr_mainmenu");
  EXPECT_EQ(menu.ScreenForm(gsMainMenu), menu.Elements[gsMainMenu][0].Control);
  EXPECT_TRUE(menu.Elements[gsLogo].empty());
  ASSERT_EQ(menu.Elements[gsConsole].size(), 1u);
  const TTransitionElement& console = menu.Elements[gsConsole][0];
  EXPECT_EQ(console.Kind, 3);
  EXPECT_EQ(console.DY, -(console.Top + console.Control->Height() + 20));
  TGuiControl* exit = Form1->GuiBase->FindControl("b_mainmenu_exit");
  ASSERT_NE(exit, nullptr);
  EXPECT_TRUE(static_cast<bool>(exit->OnClick));
  EXPECT_NE(Form1->GameLevel, nullptr);
  EXPECT_NE(ShareScreen, nullptr);
  EXPECT_EQ(Form1->GetLives(), 1);
  EXPECT_EQ(Form1->GetScore(), 0);
  EXPECT_EQ(CurrentLevel, 1);

  // Closing the window on the logo does nothing.
  bool canClose = true;
  FormCloseQuery(*Form1, canClose);
  EXPECT_FALSE(canClose);
  EXPECT_EQ(GameState, gsLogo);
}

TEST_F(StartupLoading, AMissingDataArchiveEndsWithTheFailureReport) {
  fs::remove(fs::path(Dir) / "data" / "data.xqa");
  ASSERT_TRUE(GameStartup());
  RunUntil(gsLogo);
  EXPECT_TRUE(Application.IsTerminated());
  EXPECT_EQ(GameState, gsExitScreen);
  ASSERT_EQ(CapturedDialogs().size(), 1u);
  EXPECT_EQ(CapturedDialogs()[0], "Failed to load graphic!\rfile not exists");
}

TEST_F(StartupLoading, AMissingGdataArchiveIsCreatedEmptyAndStartupGoesOn) {
  const fs::path gdata = fs::path(Dir) / "data" / "gdata.xqa";
  fs::remove(gdata);
  ASSERT_TRUE(GameStartup());
  RunUntil(gsLogo);
  EXPECT_EQ(GameState, gsLogo);
  ASSERT_TRUE(fs::exists(gdata));
  EXPECT_EQ(fs::file_size(gdata), 12u);
  EXPECT_TRUE(CapturedDialogs().empty());
}

class StartupLayout : public StartupLoading, public ::testing::WithParamInterface<bool> {};

// A layout file that is missing, or that reads but holds nothing the screens look up.
TEST_P(StartupLayout, AMissingOrEmptyLayoutIsReportedNotCrashedOn) {
  const bool missing = GetParam();
  fs::remove(fs::path(Dir) / "data" / "gfx.xqa");
  if (!missing) std::ofstream(fs::path(Dir) / "data" / "gfx.xqa", std::ios::binary);
  ASSERT_TRUE(GameStartup());
  RunUntil(gsLogo);
  EXPECT_EQ(GameState, gsExitScreen);
  EXPECT_TRUE(Application.IsTerminated());
  ASSERT_EQ(CapturedDialogs().size(), 1u);
  EXPECT_EQ(CapturedDialogs()[0].rfind("Failed to load graphic!\r", 0), 0u) << CapturedDialogs()[0];
  EXPECT_NE(CapturedDialogs()[0].find("gfx.xqa"), std::string::npos) << CapturedDialogs()[0];
  // Closing is allowed: the program did not get as far as the exit screen.
  bool canClose = false;
  FormCloseQuery(*Form1, canClose);
  EXPECT_TRUE(canClose);
}

INSTANTIATE_TEST_SUITE_P(MissingOrEmpty, StartupLayout, ::testing::Bool());

}  // namespace

namespace {

// The list of players must be a list box: a layout with a label of that name is refused at
// start-up, by name, before any screen could use it.
TEST_F(StartupLoading, APlayerListOfAnotherClassIsReported) {
  const fs::path file = fs::path(Dir) / "data" / "gfx.xqa";
  TLayoutFile layout = ParseLayoutBinary(ReadFile("data/gfx.xqa"), "gfx.xqa");
  bool replaced = false;
  for (TLayoutNode& form : layout.Controls)
    for (TLayoutNode& c : form.Children)
      if (!c.Props.empty() && c.Props[0].Value.Bytes == "players") {
        c = LayoutNode("TGuiLabel", {LayoutText("Name", "players")});
        replaced = true;
      }
  ASSERT_TRUE(replaced);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << WriteLayoutBinary(layout);
  ASSERT_TRUE(GameStartup());
  RunUntil(gsLogo);
  EXPECT_EQ(GameState, gsExitScreen);
  ASSERT_EQ(CapturedDialogs().size(), 1u);
  EXPECT_EQ(CapturedDialogs()[0], "Failed to load graphic!\rData\\gfx.xqa: control \"players\" is no TGuiListBox");
}

}  // namespace
