#include "platform/http.h"

#include <curl/curl.h>

#include <mutex>

namespace {

struct TReply {
  std::string Body;
  size_t Cap = 0;
  bool TooLong = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto& reply = *static_cast<TReply*>(user);
  const size_t n = size * count;
  if (reply.Body.size() + n > reply.Cap) {
    reply.TooLong = true;
    return 0;  // aborts the transfer
  }
  reply.Body.append(data, n);
  return n;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasWebScheme(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

std::string HttpGet(const std::string& url, const THttpLimits& limits) {
  if (!HasWebScheme(url)) throw EHttpError("not an http or https address: " + url);
  GlobalInit();
  CURL* curl = curl_easy_init();
  if (!curl) throw EHttpError("HTTP client could not start");
  TReply reply;
  reply.Cap = limits.MaxReplyBytes;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.ConnectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.TotalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (reply.TooLong) throw EHttpError("HTTP reply over " + std::to_string(limits.MaxReplyBytes) + " bytes: " + url);
  if (rc != CURLE_OK) throw EHttpError(std::string("HTTP request failed: ") + curl_easy_strerror(rc) + ": " + url);
  if (status < 200 || status > 299) throw EHttpError("HTTP status " + std::to_string(status) + ": " + url);
  return reply.Body;
}

std::string PercentEncode(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (const unsigned char c : bytes) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}
