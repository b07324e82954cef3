// The two requests of a score sent online: the version check, whose reply must start with "OK"
// and carries the report's "p" field, and the report itself, whose reply is not read.
#include "menus/online.h"

#include <cstdlib>
#include <exception>

#include "menus/game_menu.h"
#include "menus/web_host.h"
#include "platform/log.h"
#include "platform/signals.h"
#include "platform/system.h"
#include "shell/codec.h"
#include "shell/form1.h"
#include "shell/globals.h"

namespace {

long EnvMs(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const long ms = std::strtol(v, &end, 10);
  return (*end == 0 && ms > 0 && ms <= 600000) ? ms : fallback;
}

// The reply body, or empty on any failure (the caller treats it as no connection). The log
// line names the request and its address without the query (the player's name and score).
std::string GetOrEmpty(const std::string& url, const char* what) {
  try {
    return HttpGet(url, OnlineHttpLimits());
  } catch (const std::exception& e) {
    LogFormat("score report, %s: %s", what, e.what());
  }
  return {};
}

}  // namespace

std::string OnlineWebHost() { return PublisherWebHost(); }

THttpLimits OnlineHttpLimits() {
  THttpLimits l;
  l.ConnectTimeoutMs = EnvMs("VORPEL_HTTP_CONNECT_MS", l.ConnectTimeoutMs);
  l.TotalTimeoutMs = EnvMs("VORPEL_HTTP_TIMEOUT_MS", l.TotalTimeoutMs);
  return l;
}

char OnlineReportKey() {
  const char* v = std::getenv("VORPEL_REPORT_KEY");
  return (v && v[0] >= 'A' && v[0] <= 'Z' && v[1] == 0) ? v[0] : kDefaultReportKey;
}

std::string VersionReplyField(const std::string& reply) {
  std::string rest = reply, field;
  for (int i = 0; i < 5; ++i) {
    const size_t bar = rest.find('|');
    if (bar == std::string::npos) {
      field.clear();  // no "|" left: an empty field, the text kept
    } else {
      field = rest.substr(0, bar);
      rest = rest.substr(bar + 1);
    }
  }
  return field;
}

std::string ReportFieldText(const std::string& text) {
  std::string out;
  for (unsigned char c : text)
    if (c != '|' && c >= 32 && c != 127) out.push_back(static_cast<char>(c));
  return out;
}

std::string BuildScoreReport(uint8_t difficulty, const std::string& name, int32_t score, char key,
                             const std::string& p, const std::string& country) {
  std::string r = "type=" + std::to_string(difficulty) + "|name=" + ReportFieldText(name) +
                  "|score=" + std::to_string(score) + "|key=" + std::string(1, key) + "|p=" + ReportFieldText(p) +
                  "|add=" + ReportFieldText(country) + "|z=";
  while (r.size() % 5 != 0) r.push_back('0');
  return r;
}

std::string EncodeScoreReport(const std::string& report) { return BitStringToSymbols(BytesToBitString(report)); }

// Blocks until both requests are done, or a termination signal ends them. Nothing escapes: a
// failure here must not take the fatal path before the score is in the table.
void TGameMenu::SubmitScoreOnline() {
  try {
    const std::string host = OnlineWebHost();
    const std::string reply =
        host.empty() ? std::string() : GetOrEmpty(host + "/cgi/version.pl?version&prg=Quillo", "version check");
    // The program is ending: a dialog would hold its shutdown, and nothing more is sent.
    if (TerminationSignal()) return;
    if (reply.compare(0, 2, "OK") != 0) {
      ShowMessageDlg("Can't connect to server!", TMsgIcon::Information);
      return;
    }
    const std::string report = BuildScoreReport(Difficulty, PlayerName, Form1 ? Form1->GetScore() : 0,
                                                OnlineReportKey(), VersionReplyField(reply), Country);
    // Escaped: an alphabet of the owner's choosing may hold "&", "#" or a blank.
    GetOrEmpty(host + "/cgi/version.pl?hs&prg=Quillo&inf=" + PercentEncode(EncodeScoreReport(report)), "report");
  } catch (const std::exception& e) {
    LogFormat("score report: %s", e.what());
  } catch (...) {
    LogLine("score report failed");
  }
}
