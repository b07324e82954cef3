/*
 * Reads a web address from the environment and passes it on only if it is a bare scheme, host and
 * optional port. PublisherWebHost reads the variable anew on each call and leaves the decision to
 * IsWebHost.
 */
#include "menus/web_host.h"

#include <cctype>
#include <cstdlib>

#include "platform/log.h"

bool IsWebHost(const std::string& value) {
  size_t p;
  if (value.rfind("http://", 0) == 0)
    p = 7;
  else if (value.rfind("https://", 0) == 0)
    p = 8;
  else
    return false;
  const size_t hostStart = p;
  while (p < value.size() && (std::isalnum(static_cast<unsigned char>(value[p])) || value[p] == '-' || value[p] == '.'))
    ++p;
  if (p == hostStart) return false;
  if (p < value.size() && value[p] == ':') {
    const size_t portStart = ++p;
    while (p < value.size() && std::isdigit(static_cast<unsigned char>(value[p]))) ++p;
    // The limit of five digits keeps atoi within range; 65535 passes, 65536 and a bare colon do
    // not.
    if (p == portStart || p - portStart > 5 || std::atoi(value.substr(portStart, p - portStart).c_str()) > 65535)
      return false;
  }
  // Anything left over, even a single trailing slash, rejects the value.
  return p == value.size();
}

std::string PublisherWebHost() {
  const char* v = std::getenv("VORPEL_WEB_HOST");
  if (!v || !*v) return {};
  if (IsWebHost(v)) return v;
  static bool reported = false;
  if (!reported) {
    reported = true;
    LogFormat("VORPEL_WEB_HOST '%s' is not http(s)://host[:port]; nothing online is opened", v);
  }
  return {};
}
