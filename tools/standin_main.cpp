// standin: writes the stand-in data (pictures, fonts, particle definitions, sounds, maps and the
// menu layout) into a game folder, so the program starts and runs without the real data.
// Usage: standin GAME_FOLDER [--force]
// Files are rewritten only when their content changed, so a second run is quick and leaves
// the folder's time stamps alone.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/textfile.h"
#include "tools/lib/archive_writer.h"
#include "tools/lib/standin.h"

namespace fs = std::filesystem;

namespace {
bool SameContent(const fs::path& path, const std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return old == bytes;
}

int WriteIfChanged(const fs::path& path, const std::string& bytes, bool force) {
  if (!force && SameContent(path, bytes)) return 0;
  fs::create_directories(path.parent_path());
  WriteFileAtomic(path.string(), bytes);
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: standin GAME_FOLDER [--force]\n");
    return 2;
  }
  const fs::path root = argv[1];
  const bool force = argc > 2 && std::string(argv[2]) == "--force";
  try {
    TStandinData data;
    AddStandinPictures(data);
    AddStandinParticles(data);
    AddStandinSounds(data);
    AddStandinMaps(data);
    AddStandinLayout(data);
    int written = 0;
    for (const auto& [name, entries] : data.Archives) {
      TArchiveWriter writer;
      for (const auto& e : entries) writer.Add(e.Key, e.Type, e.Data);
      written += WriteIfChanged(root / name, writer.Build(), force);
    }
    for (const auto& [name, bytes] : data.Files) written += WriteIfChanged(root / name, bytes, force);
    if (written) std::printf("standin: wrote %d file(s) into %s\n", written, root.string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "standin: %s\n", e.what());
    return 1;
  }
  return 0;
}
