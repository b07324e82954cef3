#pragma once
// Little-endian fields of the data files. The caller has checked that the bytes are there.
#include <cstdint>
#include <string>

inline int32_t GetI32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t GetI32(const std::string& d, size_t at) {
  return GetI32(reinterpret_cast<const uint8_t*>(d.data() + at));
}
inline uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
