#pragma once
// The particle manager: owns every live particle system (at most 100) and the named particle
// definitions loaded from the ".pss" entries of the data archives. Game objects and menus spawn
// effects by name; the frame updates the manager, which frees the systems that have finished.
// Owners keep the spawned system as TRef<TXParticleSystem>: it reads as none once freed.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/particle_def.h"
#include "engine/particle_system.h"
#include "platform/canvas.h"
#include "platform/images.h"

class TASDb;

// Tags of a system, given at spawn.
inline constexpr const char* TagDontPaint = "dontpaint";              // drawn by its owner
inline constexpr const char* TagMoveMe = "moveme";                    // moved with the camera
inline constexpr const char* TagMoveMeDontPaint = "movemedontpaint";  // both
// The frame draws a system unless its tag is "dontpaint" or "movemedontpaint".
bool TagPaintedByFrame(const std::string& tag);
// The frame moves a system with the camera when its tag is "moveme" or "movemedontpaint".
bool TagMovesWithCamera(const std::string& tag);

// A ".pss" entry key: its extension from the last period is exactly ".pss" (case-sensitive).
bool IsParticleEntryKey(const std::string& key);

using TEntryList = std::vector<std::pair<std::string, std::string>>;  // key, entry bytes

class TXParticleManager {
 public:
  static constexpr int32_t MaxSystems = 100;
  static constexpr int32_t SystemCapacity = 5000;
  static constexpr size_t MaxNameLength = 255;

  TXParticleManager() = default;
  TXParticleManager(const TXParticleManager&) = delete;
  TXParticleManager& operator=(const TXParticleManager&) = delete;
  ~TXParticleManager() { Clear(); }

  TAsphyreCanvas* Canvas = nullptr;
  TAsphyreImage* Image = nullptr;  // given to every new system
  std::vector<TParticleSettings> Definitions;
  std::vector<std::string> DefinitionNames;  // parallel, lower-cased, at most 255 characters

  int32_t Count() const { return CountValue; }

  // Every ".pss" entry in table order through LoadDefinition; answers how many there were.
  // An entry that cannot be read becomes an all-zero definition and is logged, naming the
  // archive and the entry; the game goes on.
  int32_t LoadFromArchive(const TASDb& archive);
  // The same for entries already read (key, bytes).
  int32_t LoadFromEntries(const TEntryList& entries);
  // The entry read into a zeroed record (all zero when it cannot be read), added under key.
  int32_t LoadDefinition(const TASDb& archive, const std::string& key);
  // Appends the record and the name (ASCII lower-cased, cut to 255); answers the new index.
  // Duplicate names are kept: lookups find the first.
  int32_t AddDefinition(const TParticleSettings& settings, const std::string& name);
  // The first definition whose name equals the lower-cased name, or -1.
  int32_t IndexOf(const std::string& name) const;

  // A started system at the point, or none (unknown name or index, or 100 systems live).
  // Names include the extension ("shine.pss").
  TXParticleSystem* Spawn(const std::string& name, float x, float y);
  TXParticleSystem* SpawnTagged(const std::string& name, float x, float y, const std::string& tag);
  TXParticleSystem* SpawnByIndex(int32_t index, float x, float y);
  TXParticleSystem* SpawnTaggedByIndex(int32_t index, float x, float y, const std::string& tag);
  // Moved to the point before it starts, so the first births lie at the point.
  TXParticleSystem* CreateSystem(const TParticleSettings& settings, TAsphyreImage* image, float x, float y);
  TXParticleSystem* CreateTaggedSystem(const TParticleSettings& settings, TAsphyreImage* image,
                                       const std::string& tag, float x, float y);

  // Updates every live system exactly once; a finished one is freed and the last system takes
  // its slot (and is updated in the same pass), so removal changes the list order.
  void Update(float dt);
  TXParticleSystem* SystemAt(int32_t index) const;
  // Frees every live system and forgets the definitions.
  void Clear();

  // The frame's share: draw, in list order at (0, 0), every system the frame paints.
  void DrawSystems(TAsphyreCanvas& canvas) const;
  // Move every camera-tagged system with its particles by the camera's movement.
  void MoveWithCamera(float dx, float dy);

 private:
  std::array<std::unique_ptr<TXParticleSystem>, MaxSystems> Systems;
  int32_t CountValue = 0;
};
