/*
 * Collects entries in memory, compressed as they are added, and lays them out as one archive:
 * header, entries in order of adding, then the key table. Build needs the finished entries to know
 * their offsets, and Save writes its result to disk in one step. Sizes and offsets are 32-bit in
 * the format, so anything larger throws instead of wrapping round.
 */
#include "tools/lib/archive_writer.h"

#include <zlib.h>

#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/byte_stream.h"
#include "platform/md5.h"
#include "platform/textfile.h"

namespace {
// Narrows a size or offset for the file and throws when it does not fit.
int32_t Offset32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw std::runtime_error("archive too large for 32-bit offsets");
  return static_cast<int32_t>(v);
}
}  // namespace

void TArchiveWriter::Add(const std::string& key, uint16_t type, const std::string& data, double dateStamp) {
  if (data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw std::runtime_error("entry \"" + key + "\" is too large");
  TEntry e;
  e.Key = key;
  e.Type = type;
  e.DateStamp = dateStamp;
  e.UncompressedSize = static_cast<int32_t>(data.size());
  uLongf len = compressBound(static_cast<uLong>(data.size()));
  // Room for the worst case; compress2 then sets len to the size really used, and the second
  // resize cuts the rest off.
  e.Stored.resize(len);
  if (compress2(reinterpret_cast<Bytef*>(e.Stored.data()), &len, reinterpret_cast<const Bytef*>(data.data()),
                static_cast<uLong>(data.size()), 9) != Z_OK)
    throw std::runtime_error("cannot compress entry \"" + key + "\"");
  e.Stored.resize(len);
  // The digest is taken over the plain data, not the compressed bytes.
  const std::string md5 = Md5Digest(data);
  std::memcpy(e.Digest, md5.data(), 16);
  Entries.push_back(std::move(e));
}

std::string TArchiveWriter::Build() const {
  TByteWriter out;
  out.Bytes("ASDb");
  out.Int32(Offset32(static_cast<int64_t>(Entries.size())));
  out.Int32(0);  // table offset, patched below
  std::vector<int32_t> offsets;
  for (const TEntry& e : Entries) {
    // The entry's start, kept for the table. Its fixed fields take 2 + 4 + 4 + 8 + 16 + 2 + 8 = 44
    // bytes, so the first entry starts at 12 and its data at 56.
    offsets.push_back(Offset32(static_cast<int64_t>(out.Size())));
    out.UInt16(e.Type);
    out.Int32(e.UncompressedSize);
    out.Int32(Offset32(static_cast<int64_t>(e.Stored.size())));
    out.F64(e.DateStamp);
    out.Bytes({reinterpret_cast<const char*>(e.Digest), 16});
    out.UInt16(0);                     // not enciphered
    out.Bytes(std::string(8, '\0'));  // cipher start data
    out.Bytes(e.Stored);
  }
  const int32_t table = Offset32(static_cast<int64_t>(out.Size()));
  for (size_t i = 0; i < Entries.size(); ++i) {
    out.Int32(Offset32(static_cast<int64_t>(Entries[i].Key.size())));
    out.Bytes(Entries[i].Key);
    out.Int32(offsets[i]);
  }
  // Position 8 is the placeholder after the four-byte magic and the count; the table's place is
  // known only once all entries are written.
  out.PatchInt32(8, table);
  return std::move(out.Out);
}

void TArchiveWriter::Save(const std::string& path) const {
  try {
    // Build finishes before the file is touched, so an archive that is too large leaves nothing
    // written.
    WriteFileAtomic(path, Build());
  } catch (const EInOutError& e) {
    throw std::runtime_error(path + ": cannot write (" + e.what() + ")");
  }
}
