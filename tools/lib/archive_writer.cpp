#include "tools/lib/archive_writer.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <cstring>
#include <limits>
#include <stdexcept>

#include "platform/textfile.h"

namespace {
void PutI32(std::string& s, int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw std::runtime_error("archive too large for 32-bit offsets");
  const uint32_t u = static_cast<uint32_t>(static_cast<int32_t>(v));
  for (int i = 0; i < 4; ++i) s += static_cast<char>((u >> (8 * i)) & 0xFF);
}
void PutU16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
}  // namespace

std::string Md5Bytes(const std::string& data) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_Digest(data.data(), data.size(), d, &len, EVP_md5(), nullptr) != 1 || len != 16)
    throw std::runtime_error("MD5 failed");
  return std::string(reinterpret_cast<char*>(d), 16);
}

std::string HexBytes(const std::string& bytes) {
  static const char* k = "0123456789abcdef";
  std::string s;
  for (unsigned char c : bytes) {
    s += k[c >> 4];
    s += k[c & 15];
  }
  return s;
}

void TArchiveWriter::Add(const std::string& key, uint16_t type, const std::string& data, double dateStamp) {
  if (data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw std::runtime_error("entry \"" + key + "\" is too large");
  TEntry e;
  e.Key = key;
  e.Type = type;
  e.DateStamp = dateStamp;
  e.UncompressedSize = static_cast<int32_t>(data.size());
  uLongf len = compressBound(static_cast<uLong>(data.size()));
  e.Stored.resize(len);
  if (compress2(reinterpret_cast<Bytef*>(e.Stored.data()), &len, reinterpret_cast<const Bytef*>(data.data()),
                static_cast<uLong>(data.size()), 9) != Z_OK)
    throw std::runtime_error("cannot compress entry \"" + key + "\"");
  e.Stored.resize(len);
  const std::string md5 = Md5Bytes(data);
  std::memcpy(e.Digest, md5.data(), 16);
  Entries.push_back(std::move(e));
}

std::string TArchiveWriter::Build() const {
  std::string out = "ASDb";
  PutI32(out, static_cast<int64_t>(Entries.size()));
  PutI32(out, 0);  // table offset, patched below
  std::vector<int64_t> offsets;
  for (const TEntry& e : Entries) {
    offsets.push_back(static_cast<int64_t>(out.size()));
    PutU16(out, e.Type);
    PutI32(out, e.UncompressedSize);
    PutI32(out, static_cast<int64_t>(e.Stored.size()));
    char date[8];
    std::memcpy(date, &e.DateStamp, 8);  // little-endian hosts only, as the format is
    out.append(date, 8);
    out.append(reinterpret_cast<const char*>(e.Digest), 16);
    PutU16(out, 0);           // not enciphered
    out.append(8, '\0');      // cipher start data
    out += e.Stored;
  }
  const int64_t table = static_cast<int64_t>(out.size());
  for (size_t i = 0; i < Entries.size(); ++i) {
    PutI32(out, static_cast<int64_t>(Entries[i].Key.size()));
    out += Entries[i].Key;
    PutI32(out, offsets[i]);
  }
  std::string t;
  PutI32(t, table);
  out.replace(8, 4, t);
  return out;
}

void TArchiveWriter::Save(const std::string& path) const {
  try {
    WriteFileAtomic(path, Build());
  } catch (const EInOutError& e) {
    throw std::runtime_error(path + ": cannot write (" + e.what() + ")");
  }
}
