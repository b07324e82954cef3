#pragma once
// Stand-in data: every picture, font, sound, map and layout entry the game looks up, drawn or
// synthesised here, so the program starts and runs from a fresh clone. Each topic adds its
// part; tools/standin_main.cpp writes the result into a game folder.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TStandinEntry {
  std::string Key;
  uint16_t Type = 0;  // archive entry type: 1 image, 3 font, 0 other (".pss" by key)
  std::string Data;   // uncompressed entry data
};

struct TStandinData {
  // Archive file name relative to the game folder ("data/data.xqa") -> entries in table order.
  std::map<std::string, std::vector<TStandinEntry>> Archives;
  // Loose files relative to the game folder ("Sounds/1.ogg", "data/level1.map", "data/gfx.xqa").
  std::map<std::string, std::string> Files;
};

void AddStandinPictures(TStandinData& data);   // standin_pictures.cpp: loading pictures and fonts
void AddStandinMenuPictures(TStandinData& data);  // standin_menu_pictures.cpp
void AddStandinSounds(TStandinData& data);     // standin_sounds.cpp
void AddStandinParticles(TStandinData& data);  // standin_particles.cpp
void AddStandinMaps(TStandinData& data);       // standin_maps.cpp
void AddStandinLayout(TStandinData& data);     // standin_layout.cpp
struct TLayoutFile;
// The player screens' edits, list and labels, into the forms the layout already holds.
void AddStandinPlayerControls(TLayoutFile& layout);  // standin_players.cpp
void AddStandinExitScreen(TStandinData& data);  // standin_exit.cpp: "kresd/" and its settings file
// The pictures of each object topic (their map objects: tools/lib/standin_level.h).
void AddStandinTerrainPictures(TStandinData& data);  // standin_terrain.cpp
void AddStandinHeroPictures(TStandinData& data);     // standin_hero.cpp
void AddStandinPickupPictures(TStandinData& data);   // standin_pickups.cpp
void AddStandinEnemyPictures(TStandinData& data);    // standin_enemies.cpp
void AddStandinTurretPictures(TStandinData& data);   // standin_turrets.cpp
void AddStandinSignPictures(TStandinData& data);     // standin_signs.cpp
void AddStandinCampaignPictures(TStandinData& data); // standin_campaign.cpp: the levels' galleries

// Index of a picture in the game's image list after start-up loading, -1 when absent.
int StandinImageIndex(const TStandinData& data, const std::string& name);
// The screen forms that have a stand-in picture, and that picture's name.
const std::vector<std::string>& StandinFormNames();
std::string StandinFormPictureName(const std::string& form);

// Every topic above, in the order the archives expect.
TStandinData BuildStandinData();
// Writes the stand-in data into a game folder; files are rewritten only when their content
// changed (or always with force). Answers the number of files written; raises on failure.
int WriteStandinData(const std::string& gameFolder, bool force);
