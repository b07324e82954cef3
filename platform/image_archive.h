#pragma once
// Image entries of the data archives: parsing into TAsphyreImage, and loading every image of
// an archive into the image list.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/asdb.h"
#include "platform/byte_stream.h"
#include "platform/images.h"

// No picture of the game needs a texture sheet larger than this on either side.
constexpr int32_t kMaxSheetSide = 4096;
// Nor more sheets than this (sheets of zero size take no bytes of the entry, so the entry's
// size alone does not bound their count).
constexpr int32_t kMaxSheetCount = 65536;
// What one archive load may decode: the inflated entries plus the pixels made from them.
constexpr uint64_t kArchiveDecodeBudget = uint64_t{1} << 30;

// Bytes an archive load may still decode; checked before each entry is inflated and before
// its pixels are made, so a small file cannot make the game allocate gigabytes.
class TDecodeBudget {
 public:
  explicit TDecodeBudget(uint64_t bytes = kArchiveDecodeBudget) : Total(bytes), Left(bytes) {}
  // Takes n bytes; false, taking nothing, when fewer are left.
  bool Take(uint64_t n) {
    if (n > Left) return false;
    Left -= n;
    return true;
  }
  uint64_t Size() const { return Total; }

 private:
  uint64_t Total, Left;
};

// The reason of a refused decode, naming the budget.
std::string OverBudget(uint64_t bytes, const TDecodeBudget& budget);

// A reader of the data of entry `key` of archive fileName; its failures raise EArchiveError
// naming both, with the offset within the entry's data.
TByteReader EntryReader(std::string_view data, const std::string& fileName, const std::string& key);

// The fixed head of an image entry (33 bytes), as stored: nothing is checked.
struct TImageEntryHead {
  int Format = 0, PatternWidth = 0, PatternHeight = 0, VisibleWidth = 0, VisibleHeight = 0;
  int PatternCount = 0, TextureWidth = 0, TextureHeight = 0, TextureCount = 0;
};
TImageEntryHead ReadImageEntryHead(TByteReader& r);

// Parses the image entry `name` of archive fileName starting at data[pos]; pos is left after
// its pixels. Every field is checked against the data (and the budget, when given) before
// anything is allocated; failures raise EArchiveError naming the archive and the entry. The
// sheets come out in the stored byte order (TImageSheet::Bgra) when bgra is set, else as
// R, G, B, A.
std::unique_ptr<TAsphyreImage> ParseImageEntry(const std::string& data, size_t& pos, const std::string& name,
                                               const std::string& fileName, TDecodeBudget* budget = nullptr,
                                               bool bgra = false);

// Calls use(key, data) for every entry of the given type of the open archive, in table order,
// after taking its declared size from the budget. Raises EArchiveError at the first entry that
// fails (what use raises included), or at an entry whose header is damaged when
// damagedMayBeOfType (its type is unknown). The work of the entries before it stays done.
void ForEachArchiveEntry(const TASDb& archive, uint16_t type, bool damagedMayBeOfType, TDecodeBudget& budget,
                         const std::function<void(const std::string& key, const std::string& data)>& use);

// Appends every type-1 entry of the open archive, in table order, as an image named by its key
// (sheets in the stored byte order, ready for their textures).
// Raises EArchiveError at the first entry that fails; the images appended before it stay.
// From a loader thread (fromWorker) the images go through QueueFromWorker for the main thread
// to drain; otherwise they are added directly.
// The decoding budget of one load is kArchiveDecodeBudget unless one is given.
void LoadArchiveImages(TAsphyreImages& images, const TASDb& archive, bool fromWorker,
                       TDecodeBudget* budget = nullptr);
