#pragma once
// A plain HTTP GET through libcurl: http and https only, no redirects, bounded in time and size.
// Every failure (a refused or timed-out connection, a status outside 2xx, a reply over the cap,
// a bad address) raises EHttpError, which the caller handles. A termination signal
// (platform/signals.h) ends a request at once, or keeps it from starting: EHttpAborted. The
// messages name the address without its query or user info, which may carry what the player
// sent.
#include <cstddef>
#include <stdexcept>
#include <string>

class EHttpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EHttpAborted : public EHttpError {
 public:
  using EHttpError::EHttpError;
};

struct THttpLimits {
  long ConnectTimeoutMs = 5000;
  long TotalTimeoutMs = 10000;
  size_t MaxReplyBytes = 64 * 1024;
};

// The reply body.
std::string HttpGet(const std::string& url, const THttpLimits& limits = {});

// The bytes for a query value: every byte outside A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex),
// so that no byte of the value can end it, start another or cut the address.
std::string PercentEncode(const std::string& bytes);
