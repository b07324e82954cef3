/*
 * Fetches one address with libcurl's easy interface, driven by a small multi-handle loop so that a
 * termination signal can end the wait. HttpGet refuses a bad scheme or a signal already pending
 * before it makes a handle, then collects the body in a TReply whose cap ends the transfer when it
 * would be passed. The transfer result, the TooLong flag and the status are then turned into
 * exceptions in a fixed order. PercentEncode is independent of requests and prepares query values
 * for the caller's address.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <climits>
#include <mutex>

#include "platform/signals.h"

namespace {

struct TReply {
  std::string Body;
  size_t Cap = 0;
  bool TooLong = false;
};

// Returning anything but n makes libcurl fail with a write error, so TooLong is what tells the cap
// from other failures. With a Cap of 65536, a body of exactly 65536 bytes passes and one more byte
// ends the transfer.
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

// Searching backwards from position 0 can match only at the very start; the scheme must be in
// lower case.
bool HasWebScheme(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// scheme://host[:port]/path: the score report's query holds the player's name, country and
// score, and user info would be a password.
std::string AddressForLog(const std::string& url) {
  std::string s = url.substr(0, url.find_first_of("?#"));
  const size_t scheme = s.find("://");
  if (scheme == std::string::npos) return s;
  const size_t host = scheme + 3;
  const size_t at = s.substr(host, s.find('/', host) - host).rfind('@');
  if (at != std::string::npos) s.erase(host, at + 1);
  return s;
}

// How long the wait for the network may last before the termination flag is looked at again.
constexpr int kSignalCheckMs = 50;

// A nonzero answer ends the transfer as CURLE_ABORTED_BY_CALLBACK, the code the loop below also
// uses, so HttpGet tests for one value.
int StopOnTermination(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return TerminationSignal() ? 1 : 0; }

// While nothing arrives libcurl may go a second between calls of the progress callback; this
// loop wakes every kSignalCheckMs, so a signal ends the request at once whatever its state.
CURLcode PerformUntilDoneOrSignal(CURL* curl) {
  CURLM* multi = curl_multi_init();
  if (!multi) return CURLE_OUT_OF_MEMORY;
  // Stays the result when the handle cannot be added or the loop ends without a finished message.
  CURLcode rc = CURLE_FAILED_INIT;
  if (curl_multi_add_handle(multi, curl) == CURLM_OK) {
    for (bool done = false; !done;) {
      int running = 0;
      if (curl_multi_perform(multi, &running) != CURLM_OK) break;
      int left = 0;
      // Finished messages are read before the signal is looked at, so a transfer completed in this
      // pass keeps its own result.
      while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) {
          rc = msg->data.result;
          done = true;
        }
      if (done || running == 0) break;
      if (TerminationSignal()) {
        rc = CURLE_ABORTED_BY_CALLBACK;
        break;
      }
      curl_multi_poll(multi, nullptr, 0, kSignalCheckMs, nullptr);
    }
    curl_multi_remove_handle(multi, curl);
  }
  curl_multi_cleanup(multi);
  return rc;
}

}  // namespace

std::string HttpGet(const std::string& url, const THttpLimits& limits) {
  const std::string shown = AddressForLog(url);
  if (!HasWebScheme(url)) throw EHttpError("not an http or https address: " + shown);
  if (TerminationSignal()) throw EHttpAborted("HTTP request not sent, the program is ending: " + shown);
  GlobalInit();
  CURL* curl = curl_easy_init();
  if (!curl) throw EHttpError("HTTP client could not start");
  TReply reply;
  reply.Cap = limits.MaxReplyBytes;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  // A 3xx reply is therefore final and fails the status check below.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals of its own, for instance for timeouts.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.ConnectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.TotalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
  // libcurl calls the progress callback only when this is 0.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, StopOnTermination);
  const CURLcode rc = PerformUntilDoneOrSignal(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (rc == CURLE_ABORTED_BY_CALLBACK) throw EHttpAborted("HTTP request stopped, the program is ending: " + shown);
  // Must come before the general test: passing the cap also leaves rc as a write error, which
  // would hide the reason.
  if (reply.TooLong) throw EHttpError("HTTP reply over " + std::to_string(limits.MaxReplyBytes) + " bytes: " + shown);
  if (rc != CURLE_OK) throw EHttpError(std::string("HTTP request failed: ") + curl_easy_strerror(rc) + ": " + shown);
  if (status < 200 || status > 299) throw EHttpError("HTTP status " + std::to_string(status) + ": " + shown);
  return reply.Body;
}

std::string PercentEncode(const std::string& bytes) {
  if (bytes.empty()) return {};
  // curl_easy_escape takes the length as an int.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) throw EHttpError("query value too long to escape");
  // libcurl escapes all but the unreserved bytes; it needs no handle for this.
  char* escaped = curl_easy_escape(nullptr, bytes.data(), static_cast<int>(bytes.size()));
  if (!escaped) throw EHttpError("out of memory escaping a query value");
  std::string out(escaped);
  curl_free(escaped);
  return out;
}
