#pragma once
// MD5 digests, the archives' check of each entry's data (through OpenSSL's libcrypto).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

// A digest computed as the data comes; each step answers false when libcrypto fails.
class TMd5 {
 public:
  TMd5();
  ~TMd5();
  TMd5(const TMd5&) = delete;
  TMd5& operator=(const TMd5&) = delete;
  bool Ok() const { return Started; }
  bool Update(const void* data, size_t n);
  bool Final(uint8_t digest[16]);

 private:
  evp_md_ctx_st* Ctx;
  bool Started = false;
};

// The 16-byte digest of data; raises std::runtime_error when libcrypto fails.
std::string Md5Digest(std::string_view data);
