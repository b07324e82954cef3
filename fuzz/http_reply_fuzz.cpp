// HTTP replies as the online score report meets them: the input is the whole reply (status
// line, headers, body) served on 127.0.0.1 to HttpGet; a body within the cap that starts with
// "OK" gives the report its "p" field, and the report must keep its seven fields and encode
// to symbols that decode back to it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "fuzz/fuzz_support.h"
#include "menus/online.h"
#include "platform/http.h"
#include "platform/text1251.h"
#include "shell/codec.h"

namespace {

std::mutex ReplyLock;
std::string Reply;

// One connection at a time: the request is read up to its blank line, the reply written
// whole, and the connection closed, so a reply that promises more ends at once.
void Serve(int listener) {
  for (;;) {
    const int client = accept(listener, nullptr, nullptr);
    if (client < 0) continue;
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      const ssize_t n = recv(client, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    std::string reply;
    {
      std::lock_guard<std::mutex> g(ReplyLock);
      reply = Reply;
    }
    for (size_t sent = 0; sent < reply.size();) {
      const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    shutdown(client, SHUT_WR);
    while (recv(client, buf, sizeof buf, 0) > 0) {
    }
    close(client);
  }
}

std::string StartServer() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, 4) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    FuzzFinding("no loopback socket to serve replies from");
  std::thread(Serve, s).detach();
  return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string host = [] {
    setenv("VORPEL_HTTP_TIMEOUT_MS", "3000", 0);
    return StartServer();
  }();
  {
    std::lock_guard<std::mutex> g(ReplyLock);
    Reply.assign(reinterpret_cast<const char*>(data), size);
  }
  const THttpLimits limits = OnlineHttpLimits();
  std::string body;
  try {
    body = HttpGet(host + "/cgi/version.pl?version&prg=Quillo", limits);
  } catch (const EHttpError&) {
    return 0;  // the game says it cannot connect
  }
  if (body.size() > limits.MaxReplyBytes) FuzzFinding("a reply body over the cap");
  if (body.compare(0, 2, "OK") != 0) return 0;

  const std::string report = BuildScoreReport(1, W1251("Игрок|1"), 1234, OnlineReportKey(), VersionReplyField(body),
                                              W1251("Россия"));
  size_t bars = 0;
  for (unsigned char c : report) {
    bars += c == '|';
    if (c < 32 || c == 127) FuzzFinding("a control character in the score report");
  }
  if (bars != 6) FuzzFinding("the reply added or removed fields of the score report");
  if (report.size() % 5 != 0) FuzzFinding("the score report is not padded to whole symbols");
  const std::string code = EncodeScoreReport(report);
  if (code.size() != report.size() / 5 * 8) FuzzFinding("the encoded report has the wrong length");
  if (code.find_first_not_of(CodecAlphabet()) != std::string::npos)
    FuzzFinding("the encoded report has characters outside the codec's alphabet");
  if (DecodeText(code) != report) FuzzFinding("the encoded report does not decode to the report");
  return 0;
}
