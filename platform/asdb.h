#pragma once
// Reader of the game's data archives (".xqa"): a table of named entries, each a zlib stream
// verified by its size and MD5 digest.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/byte_stream.h"

// A damaged archive or entry. The offset is in the file for the table, and within an
// entry's inflated data for what is wrong inside an entry.
class EArchiveError : public EDataError {
 public:
  using EDataError::EDataError;
  // "file: entry "key": what at byte N"
  EArchiveError(const std::string& fileName, const std::string& key, size_t offset, const std::string& what)
      : EDataError(fileName, offset, "entry \"" + key + "\": " + what) {}
};

// Far above any real archive: a table past them is refused rather than read.
constexpr int32_t kMaxArchiveEntries = 65536;
constexpr int32_t kMaxKeyLength = 1024;

class TASDb {
 public:
  struct TRecord {
    std::string Key;
    uint16_t Type = 0;
    int32_t Offset = 0;
    int32_t UncompressedSize = 0, StoredSize = 0;
    uint8_t Digest[16] = {};
    // The entry's header lies outside the file: its type is unknown and reading it fails.
    std::string Damage;
  };
  enum TOpenMode { opReadOnly, opUpdate };
  std::string FileName;  // a real path (already resolved)
  TOpenMode OpenMode = opReadOnly;

  // Reads the entry table. In update mode a missing file is first created as the empty
  // 12-byte archive (when that is impossible the archive is simply empty). Raises EInOutError
  // when the file cannot be opened or read and EArchiveError when its table is damaged; the
  // archive then stays as it was (its old table, open or not).
  void OpenArchive();
  int RecordCount() const { return static_cast<int>(Records.size()); }
  const std::string& RecordKey(int i) const { return Records.at(i).Key; }
  bool RecordDamaged(int i) const { return !Records.at(i).Damage.empty(); }
  uint16_t RecordType(int i) const { return Records.at(i).Type; }
  // The entry's data, inflated and verified; the key matches ASCII case-insensitively (first
  // match). Raises EArchiveError naming the archive and the key.
  std::string ReadRecord(const std::string& key) const;
  // The same for the entry at table position index.
  std::string ReadRecordAt(int index) const;
  int IndexOfKey(const std::string& key) const;  // first ASCII case-insensitive match, or -1
  // True after a successful OpenArchive (an update-mode archive that could not be created
  // counts as open and empty).
  bool IsOpen() const { return Opened; }
  const TRecord& Record(int i) const { return Records.at(i); }

 private:
  std::vector<TRecord> Records;
  bool Opened = false;
  // The file, opened once by OpenArchive and read with positioned reads (several readers may
  // share it); none when it could not be opened.
  struct TFile;
  std::shared_ptr<TFile> File;
};

// Where an entry lies in its archive, for its errors (none for an offset below zero).
inline size_t EntryOffset(const TASDb::TRecord& r) {
  return r.Offset < 0 ? EDataError::NoOffset : static_cast<size_t>(r.Offset);
}
