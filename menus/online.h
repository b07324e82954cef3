#pragma once
// The online high-score service: its settings, the version check and the score report.
#include <cstdint>
#include <string>

#include "platform/http.h"

// Settings from the environment, read at each use (docs/platform.md):
//   VORPEL_WEB_HOST           the service, as PublisherWebHost reads it; empty: nothing is sent
//   VORPEL_HTTP_CONNECT_MS    connect time-out, default 5000
//   VORPEL_HTTP_TIMEOUT_MS    whole-request time-out, default 10000
//   VORPEL_REPORT_KEY         the report's one-letter "key" field, default kDefaultReportKey
inline constexpr char kDefaultReportKey = 'Q';
std::string OnlineWebHost();
THttpLimits OnlineHttpLimits();
char OnlineReportKey();

// The version reply's fifth field (cut at "|" five times); empty with fewer than five "|".
std::string VersionReplyField(const std::string& reply);
// A field's text without "|" and control characters, which would add fields of their own.
std::string ReportFieldText(const std::string& text);
// The report before encoding, padded with "0" to a multiple of 5 characters.
std::string BuildScoreReport(uint8_t difficulty, const std::string& name, int32_t score, char key,
                             const std::string& p, const std::string& country);
// The padded report as the codec's symbols (8 for every 5 characters).
std::string EncodeScoreReport(const std::string& report);
