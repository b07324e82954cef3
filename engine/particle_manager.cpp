/*
 * Keeps a growing list of named particle definitions and a fixed set of slots for running systems.
 * Loading appends definitions, spawning by name resolves to an index and ends in
 * CreateTaggedSystem, and Update frees what has finished. Live systems fill slots 0 to CountValue
 * - 1 without gaps, and drawing and camera moves walk them in that order. Pointers handed out stay
 * owned by the slots and die with the system.
 */
#include "engine/particle_manager.h"

#include "platform/ascii.h"
#include "platform/asdb.h"
#include "platform/log.h"
#include "platform/lookup_misses.h"

bool TagPaintedByFrame(const std::string& tag) { return tag != TagDontPaint && tag != TagMoveMeDontPaint; }
bool TagMovesWithCamera(const std::string& tag) { return tag == TagMoveMe || tag == TagMoveMeDontPaint; }

bool IsParticleEntryKey(const std::string& key) {
  const size_t dot = key.rfind('.');
  // Only the text from the last period counts: "a.pss.bak" compares ".bak" and is refused.
  return dot != std::string::npos && key.compare(dot, std::string::npos, ".pss") == 0;
}

int32_t TXParticleManager::LoadFromArchive(const TASDb& archive) {
  int32_t n = 0;
  for (int i = 0; i < archive.RecordCount(); ++i) {
    const std::string& key = archive.RecordKey(i);
    if (!IsParticleEntryKey(key)) continue;
    // By table position, so that two keys differing only in case each get their own data.
    TParticleSettings s = ZeroParticleSettings();
    try {
      // On a failed read s keeps its zeros and is still added, so n covers it. Such a definition
      // has Duration 0: a system spawned from it does not start emitting and is freed at the next
      // Update.
      s = ParticleSettingsFromBytes(archive.ReadRecordAt(i));
    } catch (const EDataError& e) {
      LogLine(e.what());
    }
    AddDefinition(s, key);
    ++n;
  }
  return n;
}

int32_t TXParticleManager::LoadFromEntries(const TEntryList& entries) {
  int32_t n = 0;
  for (const auto& [key, bytes] : entries) {
    if (!IsParticleEntryKey(key)) continue;
    AddDefinition(ParticleSettingsFromBytes(bytes), key);
    ++n;
  }
  return n;
}

int32_t TXParticleManager::LoadDefinition(const TASDb& archive, const std::string& key) {
  TParticleSettings s = ZeroParticleSettings();
  try {
    s = ParticleSettingsFromBytes(archive.ReadRecord(key));
  } catch (const EDataError& e) {
    LogLine(e.what());
  }
  return AddDefinition(s, key);
}

int32_t TXParticleManager::AddDefinition(const TParticleSettings& settings, const std::string& name) {
  Definitions.push_back(settings);
  // Both lists grow in the same call, which keeps a name and its record at one index.
  DefinitionNames.push_back(LowerAscii(name.substr(0, MaxNameLength)));
  return static_cast<int32_t>(Definitions.size()) - 1;
}

int32_t TXParticleManager::IndexOf(const std::string& name) const {
  const std::string wanted = LowerAscii(name);
  for (size_t i = 0; i < DefinitionNames.size(); ++i)
    if (DefinitionNames[i] == wanted) return static_cast<int32_t>(i);
  // A miss ends as -1, which the range checks in the ByIndex methods turn into a null system.
  NoteLookupMiss("particle", name);
  return -1;
}

TXParticleSystem* TXParticleManager::Spawn(const std::string& name, float x, float y) {
  return SpawnByIndex(IndexOf(name), x, y);
}

TXParticleSystem* TXParticleManager::SpawnTagged(const std::string& name, float x, float y,
                                                 const std::string& tag) {
  return SpawnTaggedByIndex(IndexOf(name), x, y, tag);
}

TXParticleSystem* TXParticleManager::SpawnByIndex(int32_t index, float x, float y) {
  if (index < 0 || index >= static_cast<int32_t>(Definitions.size())) return nullptr;
  return CreateSystem(Definitions[index], Image, x, y);
}

TXParticleSystem* TXParticleManager::SpawnTaggedByIndex(int32_t index, float x, float y, const std::string& tag) {
  if (index < 0 || index >= static_cast<int32_t>(Definitions.size())) return nullptr;
  return CreateTaggedSystem(Definitions[index], Image, tag, x, y);
}

TXParticleSystem* TXParticleManager::CreateSystem(const TParticleSettings& settings, TAsphyreImage* image, float x,
                                                  float y) {
  return CreateTaggedSystem(settings, image, std::string(), x, y);
}

TXParticleSystem* TXParticleManager::CreateTaggedSystem(const TParticleSettings& settings, TAsphyreImage* image,
                                                        const std::string& tag, float x, float y) {
  if (CountValue >= MaxSystems) return nullptr;
  auto sys = std::make_unique<TXParticleSystem>(SystemCapacity);
  // Settings are copied in, so the system does not depend on the Definitions list, which may
  // reallocate or be cleared while it runs.
  sys->SetSettings(settings);
  sys->Image = image;
  sys->Tag = tag;
  sys->MoveTo(x, y, false);  // not emitting yet: the previous position follows, no trail from (0, 0)
  sys->Start();
  Systems[CountValue] = std::move(sys);
  return Systems[CountValue++].get();
}

void TXParticleManager::Update(float dt) {
  int32_t i = 0;
  while (i <= CountValue - 1) {
    Systems[i]->Update(dt);
    if (Systems[i]->Finished()) {
      // The reset must precede the move: when i is the last slot, the move goes from the slot to
      // itself and would otherwise leave the finished system alive beyond CountValue. With A, B, C
      // and A finished, C lands in slot 0 and i stays, so C is updated next, then B.
      Systems[i].reset();
      Systems[i] = std::move(Systems[CountValue - 1]);
      --CountValue;
    } else {
      ++i;
    }
  }
}

TXParticleSystem* TXParticleManager::SystemAt(int32_t index) const {
  if (index < 0 || index >= CountValue) return nullptr;
  return Systems[index].get();
}

// Definition indexes obtained before this call no longer name a definition.
void TXParticleManager::Clear() {
  for (int32_t i = 0; i < CountValue; ++i) Systems[i].reset();
  CountValue = 0;
  // Names and records go together: keeping records without names would let a later
  // AddDefinition pair a name with another record.
  DefinitionNames.clear();
  Definitions.clear();
}

void TXParticleManager::DrawSystems(TAsphyreCanvas& canvas) const {
  for (int32_t i = 0; i < CountValue; ++i)
    if (TagPaintedByFrame(Systems[i]->Tag)) Systems[i]->Draw(canvas, 0, 0);
}

void TXParticleManager::MoveWithCamera(float dx, float dy) {
  for (int32_t i = 0; i < CountValue; ++i)
    if (TagMovesWithCamera(Systems[i]->Tag)) Systems[i]->MoveBy(dx, dy, true);
}
