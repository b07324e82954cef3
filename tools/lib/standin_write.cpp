#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/textfile.h"
#include "tools/lib/archive_writer.h"
#include "tools/lib/standin.h"

namespace fs = std::filesystem;

namespace {
bool SameContent(const fs::path& path, const std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  // A file that can't be opened, such as one not yet there, counts as different and so gets
  // written.
  if (!in) return false;
  const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return old == bytes;
}

int WriteIfChanged(const fs::path& path, const std::string& bytes, bool force) {
  if (!force && SameContent(path, bytes)) return 0;
  // Names such as data/gdata.xqa carry a subfolder that a new game folder lacks.
  fs::create_directories(path.parent_path());
  WriteFileAtomic(path.string(), bytes);
  return 1;
}
}  // namespace

TStandinData BuildStandinData() {
  TStandinData data;
  AddStandinPictures(data);
  AddStandinMenuPictures(data);
  AddStandinParticles(data);
  AddStandinSounds(data);
  AddStandinMaps(data);
  // Terrain and turret pictures are appended to their archives' lists, so moving these calls can
  // reorder entries and make an archive count as changed.
  AddStandinTerrainPictures(data);
  AddStandinHeroPictures(data);
  AddStandinPickupPictures(data);
  AddStandinEnemyPictures(data);
  AddStandinTurretPictures(data);
  AddStandinSignPictures(data);
  AddStandinCampaignPictures(data);
  AddStandinLayout(data);
  AddStandinExitScreen(data);
  return data;
}

int WriteStandinData(const std::string& gameFolder, bool force) {
  const fs::path root = gameFolder;
  const TStandinData data = BuildStandinData();
  int written = 0;
  for (const auto& [name, entries] : data.Archives) {
    TArchiveWriter writer;
    for (const auto& e : entries) writer.Add(e.Key, e.Type, e.Data);
    written += WriteIfChanged(root / name, writer.Build(), force);
  }
  for (const auto& [name, bytes] : data.Files) written += WriteIfChanged(root / name, bytes, force);
  return written;
}
