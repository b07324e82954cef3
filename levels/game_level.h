#pragma once
// The level object: turns a level number into a running level (map, pictures, objects,
// camera), streams tiles into range as the camera moves, and tears the level down.
#include <cstdint>
#include <functional>
#include <string>

#include "levels/map_loader.h"

class TSpriteEngine;
class TLevelObjectFactory;

class TGameLevel {
 public:
  // Takes the form's sprite engine.
  TGameLevel();
  explicit TGameLevel(TSpriteEngine* engine);

  TMapLoader MapLoader;
  TSpriteEngine* Engine;
  // Where map objects come from; none means LevelObjectFactory().
  TLevelObjectFactory* Factory = nullptr;
  // Starts loading the level's picture archive; StartLevelLoader unless a test replaces it.
  std::function<void(const std::string& archiveName)> StartPictureLoader;

  // Clears the previous level, reads the map and starts the picture loader. A map that is
  // missing or damaged goes through the failure report and answers false.
  bool Load();
  // Creates the level's objects and places the camera.
  bool Build();
  void Scroll();
  void StreamTiles();
  void Process();
  void Clear();
  // Set while Clear kills the level's sprites: their Kill makes no popups, effects or count
  // changes then.
  bool Clearing = false;

  // ".\data\levelN.map", or ".\data\" + the override when it is not "0".
  static std::string MapFileName(int32_t level, const std::string& mapOverride);
  // "gdata4.xqa" for level 30, else "gdata" + ((level - 1) div 10 + 1) + ".xqa".
  static std::string ArchiveName(int32_t level);

 private:
  TLevelObjectFactory& Objects() const;
  // The tile placement rule for one map object with the current camera.
  void PlaceTile(int32_t index);
  const std::string& HeaderParam(size_t index) const;
};

// Prepares and loads the level CurrentLevel: music, map, pictures, fresh level flags.
void StartLevel();

// The hint panel lives in the GUI, above this layer; the GUI installs these.
// Makes the panel and its five text lines fully transparent (level start).
extern std::function<void()> ResetHintPanel;
// Applies the current hint alpha to the panel at once.
extern std::function<void()> ApplyHintFade;
// The hint signs' way to the panel: show hint N, let it fade out, and make "scr_question"
// visible in front of the other forms. Each does nothing until installed.
extern std::function<void(int32_t hint)> ShowHintPanel;
extern std::function<void()> HideHintPanel;
extern std::function<void()> RaiseHintPanel;

// Screen bounds within which a tile is created (strict).
inline constexpr double TileRangeLeft = -350, TileRangeRight = 1150;
inline constexpr double TileRangeTop = -300, TileRangeBottom = 900;
inline constexpr int32_t TileCellSize = 75;
