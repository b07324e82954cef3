#include "platform/http.h"

#include <curl/curl.h>

#include <climits>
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
  if (bytes.empty()) return {};
  if (bytes.size() > static_cast<size_t>(INT_MAX)) throw EHttpError("query value too long to escape");
  // libcurl escapes all but the unreserved bytes; it needs no handle for this.
  char* escaped = curl_easy_escape(nullptr, bytes.data(), static_cast<int>(bytes.size()));
  if (!escaped) throw EHttpError("out of memory escaping a query value");
  std::string out(escaped);
  curl_free(escaped);
  return out;
}
