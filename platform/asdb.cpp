#include "platform/asdb.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/ascii.h"
#include "platform/byte_stream.h"
#include "platform/md5.h"
#include "platform/textfile.h"
#include "platform/whole_file.h"

namespace {

constexpr int kEntryHeaderSize = 44;
constexpr int kMinRecordSize = 8;  // key length + entry offset with an empty key

// Positioned reads that never go past the end of the file; pread keeps no shared position, so
// one open file serves every reader.
class TBoundedFile {
 public:
  int64_t Size = 0;

  // A pipe or a device in the archive's place is refused before it could block the loader.
  void Open(const std::string& path) {
    F = TRegularFile::Open(path);
    Size = F.Size;
  }
  bool Read(int64_t at, void* dst, int64_t n) const {
    if (at < 0 || n < 0 || at > Size || n > Size - at) return false;
    auto* p = static_cast<char*>(dst);
    while (n > 0) {
      const ssize_t got = ::pread(F.Fd, p, static_cast<size_t>(n), static_cast<off_t>(at));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      p += got;
      at += got;
      n -= got;
    }
    return true;
  }

 private:
  TRegularFile F;
};

// The entry table read piece by piece as its entries ask for it. The header gives no table
// size, so only what the entry count and the key lengths cover is read (and at most one piece
// more), however far the file runs on past the table.
class TTableReader {
 public:
  TTableReader(const TBoundedFile& file, int64_t at) : File(file), Next(at) {}
  int64_t Offset() const { return Next - static_cast<int64_t>(Piece.size() - Pos); }
  int64_t Remaining() const { return File.Size - Offset(); }
  // False when the file ends first or cannot be read.
  bool Take(void* dst, size_t n) {
    auto* out = static_cast<char*>(dst);
    while (n > 0) {
      if (Pos == Piece.size()) {
        const int64_t want = std::min<int64_t>(kPiece, File.Size - Next);
        if (want <= 0) return false;
        Piece.resize(static_cast<size_t>(want));
        if (!File.Read(Next, Piece.data(), want)) return false;
        Next += want;
        Pos = 0;
      }
      const size_t k = std::min(n, Piece.size() - Pos);
      std::memcpy(out, Piece.data() + Pos, k);
      Pos += k;
      out += k;
      n -= k;
    }
    return true;
  }
  bool TakeInt32(int32_t& v) {
    unsigned char b[4];
    if (!Take(b, 4)) return false;
    v = static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                             static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
    return true;
  }

 private:
  static constexpr int64_t kPiece = 64 * 1024;
  const TBoundedFile& File;
  int64_t Next;  // file offset just past the piece held
  std::string Piece;
  size_t Pos = 0;
};

bool PathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// Reads and checks the 44-byte header of the entry at offset.
bool ReadEntryHeader(const TBoundedFile& file, TASDb::TRecord& rec, std::string& why) {
  char h[kEntryHeaderSize];
  if (rec.Offset < 0 || !file.Read(rec.Offset, h, kEntryHeaderSize)) {
    why = "entry header at offset " + std::to_string(rec.Offset) + " lies outside the file";
    return false;
  }
  TByteReader r(std::string_view(h, kEntryHeaderSize), "");
  rec.Type = r.ReadUInt16();
  rec.UncompressedSize = r.ReadInt32();
  rec.StoredSize = r.ReadInt32();
  r.ReadBytes(8, "the date stamp");
  std::memcpy(rec.Digest, r.ReadBytes(16, "the digest").data(), 16);
  if (rec.UncompressedSize < 0 || rec.StoredSize < 0) {
    why = "negative entry size";
    return false;
  }
  const int64_t dataStart = static_cast<int64_t>(rec.Offset) + kEntryHeaderSize;
  if (rec.StoredSize > file.Size - dataStart) {
    why = "stored size " + std::to_string(rec.StoredSize) + " runs past the end of the file";
    return false;
  }
  return true;
}

// No zlib stream inflates to more than about 1032 times its size; a declared size beyond that
// cannot be right and is not allocated up front.
size_t MostInflated(size_t stored) { return stored > (SIZE_MAX - 1024) / 1032 ? SIZE_MAX : stored * 1032 + 1024; }

// Inflates a zlib stream that must give exactly `expected` bytes, hashing the output (MD5) as it
// comes while it is still in the cache. The output is sized from the declared size, bounded by
// what the stream could give, so a lying size never causes a huge allocation.
bool InflateAndHash(const std::string& stored, size_t expected, std::string& out, uint8_t digest[16],
                    std::string& why) {
  TMd5 md;
  if (!md.Ok()) {
    why = "cannot compute the digest";
    return false;
  }
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) {
    why = "zlib cannot start";
    return false;
  }
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
  zs.avail_in = static_cast<uInt>(stored.size());
  out.assign(std::min(expected, MostInflated(stored.size())), '\0');
  constexpr size_t kChunk = size_t{1} << 18;  // hashed while still in the cache
  size_t have = 0;
  unsigned char scratch[1];
  bool ok = false;
  for (;;) {
    bool intoScratch = false;
    if (have == out.size()) {
      if (out.size() < expected) {
        out.resize(std::min(expected, out.size() * 2 + 1));
      } else {
        intoScratch = true;  // anything more is past the declared size
      }
    }
    if (intoScratch) {
      zs.next_out = scratch;
      zs.avail_out = 1;
    } else {
      zs.next_out = reinterpret_cast<Bytef*>(out.data() + have);
      zs.avail_out = static_cast<uInt>(std::min(out.size() - have, kChunk));
    }
    const uInt before = zs.avail_out;
    const int rc = inflate(&zs, Z_NO_FLUSH);
    const size_t produced = before - zs.avail_out;
    if (intoScratch && produced > 0) {
      why = "inflates past its declared size of " + std::to_string(expected) + " bytes";
      break;
    }
    if (produced > 0 && !md.Update(out.data() + have, produced)) {
      why = "cannot compute the digest";
      break;
    }
    have += produced;
    if (rc == Z_STREAM_END) {
      if (have != expected) {
        why = "inflates to " + std::to_string(have) + " bytes, declared " + std::to_string(expected);
        break;
      }
      if (!md.Final(digest)) {
        why = "cannot compute the digest";
        break;
      }
      ok = true;
      break;
    }
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) {
      why = "compressed data ends early";
      break;
    }
    if (rc != Z_OK && rc != Z_BUF_ERROR) {
      why = std::string("damaged compressed data (") + (zs.msg ? zs.msg : "zlib error") + ")";
      break;
    }
  }
  inflateEnd(&zs);
  if (!ok) out.clear();
  return ok;
}

}  // namespace

struct TASDb::TFile {
  TBoundedFile F;
};

void TASDb::OpenArchive() {
  if (OpenMode == opUpdate && !PathExists(FileName)) {
    static const char kEmpty[12] = {'A', 'S', 'D', 'b', 0, 0, 0, 0, 12, 0, 0, 0};
    try {
      WriteFileAtomic(FileName, std::string(kEmpty, sizeof kEmpty));
    } catch (const EInOutError&) {
      // A read-only folder: carry on with an archive that has no entries.
      Records.clear();
      File.reset();
      Opened = true;
      return;
    }
  }

  // Read into locals: the archive changes only once the whole table has been checked.
  auto opened = std::make_shared<TFile>();
  TBoundedFile& file = opened->F;
  file.Open(FileName);
  std::string why;
  const auto fail = [&](size_t offset, const std::string& what) { throw EArchiveError(FileName, offset, what); };
  char head[12];
  if (!file.Read(0, head, 12)) fail(0, "too short for an archive header");
  TByteReader h(std::string_view(head, 12), FileName);
  if (h.ReadBytes(4, "the signature") != "ASDb") fail(0, "not an archive (bad signature)");
  const int32_t count = h.ReadInt32();
  const int32_t tableOffset = h.ReadInt32();
  if (count < 0 || tableOffset < 12 || tableOffset > file.Size)
    fail(4, "damaged header (count " + std::to_string(count) + ", table at " + std::to_string(tableOffset) + ")");
  if (count > kMaxArchiveEntries)
    fail(4, "entry count " + std::to_string(count) + " is above " + std::to_string(kMaxArchiveEntries));
  if (static_cast<int64_t>(count) * kMinRecordSize > file.Size - tableOffset)
    fail(4, "entry table of " + std::to_string(count) + " entries runs past the end of the file");

  TTableReader table(file, tableOffset);
  const auto at = [&] { return static_cast<size_t>(table.Offset()); };
  std::vector<TRecord> got;
  got.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const size_t keyAt = at();
    int32_t keyLen = 0;
    if (!table.TakeInt32(keyLen)) fail(keyAt, "entry table ends inside entry " + std::to_string(i));
    if (keyLen < 0 || static_cast<int64_t>(keyLen) > table.Remaining() - 4)
      fail(keyAt, "key length " + std::to_string(keyLen) + " of entry " + std::to_string(i) +
                      " runs past the end of the file");
    if (keyLen > kMaxKeyLength)
      fail(keyAt, "key length " + std::to_string(keyLen) + " of entry " + std::to_string(i) + " is above " +
                      std::to_string(kMaxKeyLength));
    TRecord rec;
    rec.Key.resize(static_cast<size_t>(keyLen));
    if (!table.Take(rec.Key.data(), rec.Key.size()) || !table.TakeInt32(rec.Offset))
      throw EInOutError(FileName + ": cannot read the entry table");
    // A damaged entry fails only when it is read, so the entries before it stay usable.
    if (!ReadEntryHeader(file, rec, why)) {
      rec.Type = 0xFFFF;
      rec.Damage = why.empty() ? std::string("damaged entry header") : why;
    }
    got.push_back(std::move(rec));
  }
  Records = std::move(got);
  File = std::move(opened);
  Opened = true;
}

int TASDb::IndexOfKey(const std::string& key) const {
  for (size_t i = 0; i < Records.size(); ++i)
    if (SameTextAscii(Records[i].Key, key)) return static_cast<int>(i);
  return -1;
}

std::string TASDb::ReadRecord(const std::string& key) const {
  const int i = IndexOfKey(key);
  if (i < 0) throw EArchiveError(FileName, key, EDataError::NoOffset, "no such entry");
  return ReadRecordAt(i);
}

std::string TASDb::ReadRecordAt(int index) const {
  if (index < 0 || index >= RecordCount())
    throw EArchiveError(FileName, EDataError::NoOffset, "no entry at position " + std::to_string(index));
  const std::string& key = Records[index].Key;
  const size_t entryAt = EntryOffset(Records[index]);
  auto fail = [&](const std::string& why) { return EArchiveError(FileName, key, entryAt, why); };
  // The entry's header is read afresh: the file may have changed since the table was read.
  std::shared_ptr<TFile> held = File;
  if (!held) throw fail("the archive is not open");
  const TBoundedFile& file = held->F;
  std::string why;
  TRecord rec;
  rec.Key = key;
  rec.Offset = Records[index].Offset;
  if (!ReadEntryHeader(file, rec, why)) throw fail(why);
  std::string stored(static_cast<size_t>(rec.StoredSize), '\0');
  if (!file.Read(static_cast<int64_t>(rec.Offset) + kEntryHeaderSize, stored.data(), rec.StoredSize))
    throw fail("cannot read the stored bytes");
  std::string data;
  uint8_t digest[16];
  if (!InflateAndHash(stored, static_cast<size_t>(rec.UncompressedSize), data, digest, why)) throw fail(why);
  if (std::memcmp(digest, rec.Digest, 16) != 0)
    throw fail("wrong digest (" + HexBytes({reinterpret_cast<const char*>(digest), 16}) + ", stored " +
               HexBytes({reinterpret_cast<const char*>(rec.Digest), 16}) + ")");
  return data;
}
