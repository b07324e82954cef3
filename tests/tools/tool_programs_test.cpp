// The tool programs as a newcomer meets them: usage on --help, a refusal with the usage on an
// unknown option or a missing argument, nothing written outside the folder given; and a
// picture of an archive exported as one PNG sheet.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "platform/png_file.h"
#include "tests/support/temp_folder.h"
#include "tools/lib/archive_writer.h"
#include "tools/lib/image_entry.h"

namespace fs = std::filesystem;

namespace {

class ToolPrograms : public ::testing::Test {
 protected:
  // Runs the tool in Dir; answers the exit status and what it wrote to stdout and stderr.
  int Run(const std::string& tool, const std::string& args, std::string& out) {
    const std::string cmd = "cd '" + Dir + "' && '" + std::string(VORPEL_BUILD_DIR) + "/" + tool + "' " + args +
                            " >out.txt 2>&1";
    const int raw = std::system(cmd.c_str());
    out = Folder.Read("out.txt");
    fs::remove(Dir + "/out.txt");
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  size_t Entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()));
  }
  TTempFolder Folder{"vorpel_tools"};
  const std::string Dir = Folder.Path().string();
};

TEST_F(ToolPrograms, HelpUnknownOptionsAndMissingArguments) {
  const struct {
    const char* tool;
    const char* args;
    int status;
  } cases[] = {
      {"standin", "--help", 0},      {"standin", "-h", 0},          {"standin", "", 2},
      {"standin", "--bogus out", 2}, {"standin", "a b", 2},         {"gamedata", "--help", 0},
      {"gamedata", "", 2},           {"gamedata", "--bogus", 2},    {"gamedata", "image", 2},
      {"gamedata", "image export", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tool) + " " + c.args);
    std::string out;
    EXPECT_EQ(Run(c.tool, c.args, out), c.status);
    EXPECT_NE(out.find("usage"), std::string::npos) << out;
    EXPECT_EQ(Entries(), 0u) << "wrote into the working folder";
  }
}

TEST_F(ToolPrograms, ImageExportLaysEveryPatternOnOneSheet) {
  // Three 4 x 2 patterns of different colours over two texture sheets.
  TRgbaPicture strip(12, 2);
  const uint32_t colors[] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
  for (int i = 0; i < 3; ++i) strip.FillRect(i * 4, 0, 4, 2, colors[i]);
  TImageEntryLayout layout;
  layout.PatternWidth = 4;
  layout.PatternHeight = 2;
  layout.TextureWidth = 8;
  layout.TextureHeight = 2;
  TArchiveWriter w;
  w.Add("gems", 1, BuildImageEntry(strip, layout));
  w.Save(Dir + "/a.xqa");
  std::string out;
  ASSERT_EQ(Run("gamedata", "image export a.xqa GEMS gems.png", out), 0) << out;
  const TImageSheet sheet = ReadPngFile(Dir + "/gems.png");
  const std::vector<uint8_t>& px = sheet.Rgba;
  EXPECT_EQ(sheet.Width, 12);
  EXPECT_EQ(sheet.Height, 2);
  for (int p = 0; p < 3; ++p) {
    const uint8_t* c = &px[(static_cast<size_t>(1) * 12 + p * 4 + 3) * 4];
    const uint32_t got = c[0] | c[1] << 8 | static_cast<uint32_t>(c[2]) << 16 | static_cast<uint32_t>(c[3]) << 24;
    EXPECT_EQ(got, colors[p]) << p;
  }
  EXPECT_NE(Run("gamedata", "image export a.xqa nothing x.png", out), 0);
  EXPECT_FALSE(fs::exists(Dir + "/x.png"));
}

}  // namespace
