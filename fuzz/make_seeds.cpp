// Writes the seed inputs of every fuzz target into OUT/<target>/, made from the stand-in data
// and the data tool's dumps of it, so nothing binary is kept in the repository.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/lib/archive_writer.h"
#include "tools/lib/layout_json.h"
#include "tools/lib/map_json.h"
#include "tools/lib/standin.h"

namespace fs = std::filesystem;

namespace {
fs::path Out;
int Written = 0;

void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(Out / target);
  std::string file = name;
  for (char& c : file)
    if (c == '/' || c == '\\' || c == ' ') c = '_';
  std::ofstream(Out / target / file, std::ios::binary) << bytes;
  ++Written;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]).rfind("-", 0) == 0) {
    std::fprintf(stderr, "usage: %s OUT_FOLDER\n  writes the fuzz targets' seeds into OUT_FOLDER/<target>/\n",
                 argv[0]);
    return 2;
  }
  Out = argv[1];
  TStandinData data;
  AddStandinPictures(data);
  AddStandinMenuPictures(data);
  AddStandinParticles(data);
  AddStandinMaps(data);
  AddStandinLayout(data);

  for (const auto& [archive, entries] : data.Archives) {
    // Whole archives stay small: the first few entries of each.
    TArchiveWriter small;
    int images = 0, fonts = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      const TStandinEntry& e = entries[i];
      if (i < 6) small.Add(e.Key, e.Type, e.Data);
      if (e.Type == 1 && e.Data.size() < 64 * 1024 && images < 12) {
        Seed("image_entry", e.Key, e.Data);
        ++images;
      }
      if (e.Type == 3 && fonts < 4) {
        Seed("font_entry", e.Key, e.Data);
        ++fonts;
      }
      if (e.Type == 0 && e.Key.size() > 4 && e.Key.substr(e.Key.size() - 4) == ".pss") Seed("particle_def", e.Key, e.Data);
    }
    Seed("archive", archive, small.Build());
  }
  for (const auto& [name, bytes] : data.Files) {
    if (name.size() > 4 && name.substr(name.size() - 4) == ".map") {
      Seed("level_map", name, bytes);
      Seed("map_json", name + ".json", MapToJsonText(bytes, name));
    }
    if (name.find("gfx.xqa") != std::string::npos) {
      Seed("gui_layout", name, bytes);
      Seed("layout_json", name + ".json", LayoutToJson(ParseLayoutBinary(bytes, name)));
    }
  }
  Seed("text_file", "crlf.txt", "first\r\nsecond\r\n\r\nlast");
  Seed("text_file", "lf.url", "[InternetShortcut]\nURL=https://example.org/\n");
  Seed("text_file", "settings.cfg", "true\r\nfalse\r\n1\r\n250\r\n250\r\n\r\nplayer\r\n");
  std::printf("%d seeds in %s\n", Written, Out.string().c_str());
  return 0;
}
