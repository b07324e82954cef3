#pragma once
// Writer of the game's data archives (".xqa"): entries deflated with zlib at level 9, each with
// the MD5 of its data, and the entry table after the entries.
#include <cstdint>
#include <string>
#include <vector>

class TArchiveWriter {
 public:
  // DateStamp is the entry's 8-byte real date (the game never reads it); 0 keeps output
  // reproducible.
  void Add(const std::string& key, uint16_t type, const std::string& data, double dateStamp = 0.0);
  int Count() const { return static_cast<int>(Entries.size()); }
  // The whole archive file.
  std::string Build() const;
  // Builds and writes atomically. Raises std::runtime_error naming the file.
  void Save(const std::string& path) const;

 private:
  struct TEntry {
    std::string Key;
    uint16_t Type = 0;
    double DateStamp = 0;
    int32_t UncompressedSize = 0;
    std::string Stored;
    uint8_t Digest[16] = {};
  };
  std::vector<TEntry> Entries;
};
