/*
 * Tests the background loaders that bring images from archives into Form1->Images, using small
 * archives built on the spot. A loader works on its own thread, but its completion runs on the
 * main thread inside Application.RunPosted. The tests therefore call Join, then RunPosted, and
 * only then look at the final flags and dialogs. The program folder, Form1 and the state flags are
 * globals, which the fixture and the single tests set up before a load.
 */
#include "shell/loaders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/form.h"
#include "platform/system.h"
#include "shell/form1.h"
#include "shell/globals.h"
#include "tests/support/form_scope.h"
#include "tests/support/temp_folder.h"
#include "tools/lib/archive_writer.h"
#include "tools/lib/image_entry.h"

namespace fs = std::filesystem;

namespace {

// Builds an archive entry for a picture of one colour, with a single pattern as large as the
// picture. The top byte of the colour is alpha: 0x80FF0000 puts 0x80 into byte 3 of a pixel.
std::string Picture(int w, int h, uint32_t color) {
  TImageEntryLayout layout;
  layout.PatternWidth = w;
  layout.PatternHeight = h;
  return BuildImageEntry(TRgbaPicture(w, h, color), layout);
}

class LoadersTest : public ::testing::Test {
 protected:
  // The archives live in a program folder of the test's own.
  void SetUp() override {
    // Must come before a loader starts, because the archive path is built from ProgramFolder().
    SetProgramFolder(Folder.Path().string());
    fs::create_directories(DataDir);
  }
  void TearDown() override {
    // Runs completions still waiting while the fixture's members exist; they are destroyed only
    // after TearDown.
    Application.RunPosted();
    SetProgramFolder("");
  }
  void WriteArchive(const std::string& name, const TArchiveWriter& w) { Folder.Write("data/" + name, w.Build()); }
  TTempFolder Folder{"loaders_test"};
  TFormScope Scope;
  // Computed from Folder, so it must stay declared after it: members are initialised in order of
  // declaration.
  const fs::path DataDir = Folder.Path() / "data";
};

TEST_F(LoadersTest, LevelLoaderAddsImagesInTableOrderThenRaisesTheFlag) {
  TArchiveWriter w;
  w.Add("tiles", 1, Picture(4, 4, 0xFF0000FF));
  // The entries added with 0 and 3 hold plain text, so the count of 2 below shows that they are
  // skipped and not parsed as images.
  w.Add("fireball.pss", 0, "not an image");
  w.Add("font1", 3, "fonts are not images");
  w.Add("Back", 1, Picture(2, 2, 0x80FF0000));
  const std::string name = "gdata_level.xqa";
  WriteArchive(name, w);

  // Two keys are held down so that the check after loading can show that the completion releases
  // them.
  Form1->KeysDown[37] = Form1->KeysDown[65] = true;
  TImageLoader* t = StartLevelLoader(name);
  // The cap is 80 while the level loads, and the completion raises it to 1000000.
  EXPECT_EQ(Form1->Timer.MaxFPS, 80);
  EXPECT_EQ(t->ArchivePath, ProgramFolder() + "data\\" + name);
  t->Join();
  EXPECT_FALSE(LevelLoaded);  // the completion runs on the main thread
  Application.RunPosted();

  EXPECT_TRUE(LevelLoaded);
  EXPECT_EQ(Form1->Timer.MaxFPS, 1000000);
  for (bool k : Form1->KeysDown) EXPECT_FALSE(k);
  ASSERT_EQ(Form1->Images.Count(), 2);
  EXPECT_EQ(Form1->Images.Item(0)->Name, "tiles");
  EXPECT_EQ(Form1->Images.Item(1)->Name, "Back");
  // The lookup ignores case, while the stored name stays "Back".
  EXPECT_EQ(Form1->Images.ImageByName("back")->Sheets.at(0).Rgba[3], 0x80);
  EXPECT_TRUE(CapturedDialogs().empty());
}

TEST_F(LoadersTest, OneLoaderThreadLivesAcrossManyLoads) {
  TArchiveWriter a, b;
  a.Add("a1", 1, Picture(2, 2, 0xFF0000FF));
  a.Add("a2", 1, Picture(2, 2, 0xFF0000FF));
  b.Add("b1", 1, Picture(2, 2, 0xFF00FF00));
  const std::string first = "gdata_first.xqa", second = "gdata_second.xqa";
  WriteArchive(first, a);
  WriteArchive(second, b);
  WriteArchive("data.xqa", b);

  // A session's run: the start-up archive, then level after level, each collected before the next.
  StartPreloader("data.xqa")->Join();
  Application.RunPosted();
  for (int level = 0; level < 25; ++level) {
    StartLevelLoader(level % 2 ? first : second)->Join();
    Application.RunPosted();
    // A start has to dispose of the loader before it, or the threads would pile up over the 25
    // levels.
    ASSERT_LE(LiveThreadCount(), 1u) << "after level start " << level;
  }

  // Started back to back: the first is waited for, and both loads arrive.
  Form1->Images.ClearImages();
  // Deliberately not joined: the next start must wait for this load itself. The archives then give
  // a1, a2 and b1, three images in that order.
  StartLevelLoader(first);
  StartLevelLoader(second)->Join();
  Application.RunPosted();
  EXPECT_EQ(LiveThreadCount(), 1u);
  ASSERT_EQ(Form1->Images.Count(), 3);
  EXPECT_EQ(Form1->Images.Item(0)->Name, "a1");
  EXPECT_EQ(Form1->Images.Item(2)->Name, "b1");
  EXPECT_TRUE(CapturedDialogs().empty());
}

TEST_F(LoadersTest, FailureReportsKeepTheCapAndTheFlag) {
  // A wrong digest in the second image: the first image stays, the load reports "not loaded".
  TArchiveWriter w;
  w.Add("first", 1, Picture(2, 2, 0xFFFFFFFF));
  w.Add("second", 1, Picture(2, 2, 0xFFFFFFFF));
  w.Add("third", 1, Picture(2, 2, 0xFFFFFFFF));
  std::string bytes = w.Build();
  const size_t second = bytes.find("second") + 6;  // its table record's entry offset follows
  // Reads the low two bytes of the offset, lowest first, which suffices for an archive this small:
  // 0x2C followed by 0x01 would give 300.
  const uint32_t at = static_cast<uint8_t>(bytes[second]) | static_cast<uint8_t>(bytes[second + 1]) << 8;
  // One flipped bit inside the entry is enough. The table stays intact, so the loader still gets
  // as far as this image.
  bytes[at + 18] ^= 0x01;
  const std::string damaged = "gdata_damaged.xqa";
  Folder.Write("data/" + damaged, bytes);

  struct Case {
    std::string name;
    std::string dialog;
    int imagesLeft;
  } cases[] = {
      {"gdata_missing.xqa", "Failed to load level!\rfile not exists", 0},
      {damaged, "Failed to load level!\rfile not loaded", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1->Images.ClearImages();
    CapturedDialogs().clear();
    // A failed load ends in gsExitScreen, so without this reset the second case could pass on the
    // state left by the first.
    GameState = gsLevelStart;
    LevelLoaded = false;
    StartLevelLoader(c.name)->Join();
    Application.RunPosted();
    ASSERT_EQ(CapturedDialogs().size(), 1u);
    EXPECT_EQ(CapturedDialogs()[0], c.dialog);
    EXPECT_EQ(GameState, gsExitScreen);
    EXPECT_TRUE(Application.IsTerminated());
    EXPECT_FALSE(LevelLoaded);
    EXPECT_EQ(Form1->Timer.MaxFPS, 80);
    // In the damaged archive only "first" arrives: loading stops at "second", and "third" is not
    // added either.
    EXPECT_EQ(Form1->Images.Count(), c.imagesLeft);
  }
}

TEST_F(LoadersTest, PreloadersClearTheirFlagsOrReportTheMissingArchive) {
  TArchiveWriter w;
  w.Add("menu", 1, Picture(8, 8, 0xFF00FF00));
  WriteArchive("data.xqa", w);

  // Both flags are raised so that the checks can show each preloader clearing its own and leaving
  // the other.
  DataPreloading = GDataPreloading = true;
  Form1->Timer.MaxFPS = 80;  // as a level load would leave it: the preloaders must not touch it
  StartPreloader("data.xqa")->Join();
  Application.RunPosted();
  EXPECT_FALSE(DataPreloading);
  EXPECT_TRUE(GDataPreloading);
  ASSERT_EQ(Form1->Images.Count(), 1);

  StartPreloader("gdata.xqa")->Join();
  Application.RunPosted();
  EXPECT_FALSE(GDataPreloading);
  EXPECT_EQ(Form1->Images.Count(), 1);
  // The test never wrote gdata.xqa. Preloading it leaves a 12-byte file, adds no image and counts
  // as success, unlike a missing data.xqa.
  EXPECT_EQ(fs::file_size(DataDir / "gdata.xqa"), 12u);
  EXPECT_EQ(Form1->Timer.MaxFPS, 80);  // the preloaders leave the cap alone
  EXPECT_TRUE(CapturedDialogs().empty());

  // A name can be turned down with a null loader, so Join may not be called on such a result
  // unchecked.
  EXPECT_EQ(StartPreloader("data1.xqa"), nullptr);

  // The missing start-up archive.
  fs::remove(DataDir / "data.xqa");
  DataPreloading = true;
  StartPreloader("data.xqa")->Join();
  Application.RunPosted();
  ASSERT_EQ(CapturedDialogs().size(), 1u);
  EXPECT_EQ(CapturedDialogs()[0], "Failed to load graphic!\rfile not exists");
  // The flag stays up after a failure, so it cannot be mistaken for a finished preload.
  EXPECT_TRUE(DataPreloading);
  EXPECT_EQ(GameState, gsExitScreen);
}

}  // namespace
