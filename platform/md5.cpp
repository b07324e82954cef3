/*
 * Wraps an OpenSSL digest context: construct, call Update for each piece, then Final to get the 16
 * bytes.
 */
#include "platform/md5.h"

#include <openssl/evp.h>

#include <stdexcept>

// If the context or its set-up fails, Started stays false and every later step answers false
// without calling OpenSSL.
TMd5::TMd5() : Ctx(EVP_MD_CTX_new()) { Started = Ctx && EVP_DigestInit_ex(Ctx, EVP_md5(), nullptr) == 1; }

TMd5::~TMd5() { EVP_MD_CTX_free(Ctx); }

bool TMd5::Update(const void* data, size_t n) { return Started && EVP_DigestUpdate(Ctx, data, n) == 1; }

bool TMd5::Final(uint8_t digest[16]) {
  unsigned int len = 0;
  return Started && EVP_DigestFinal_ex(Ctx, digest, &len) == 1 && len == 16;
}

std::string Md5Digest(std::string_view data) {
  TMd5 md;
  uint8_t d[16];
  if (!md.Update(data.data(), data.size()) || !md.Final(d)) throw std::runtime_error("MD5 failed");
  return std::string(reinterpret_cast<const char*>(d), 16);
}
