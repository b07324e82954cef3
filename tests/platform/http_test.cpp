// The HTTP client's two duties beyond the reply: a termination signal ends a request at once,
// and no failure message repeats the query, which carries what the player sent.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/http.h"
#include "platform/signals.h"
#include "tests/support/fake_http_server.h"

namespace {

using Clock = std::chrono::steady_clock;

// A port that takes connections (the kernel completes them) and never reads or answers.
class TSilentPort {
 public:
  TSilentPort() {
    Fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (Fd < 0 || bind(Fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(Fd, 4) != 0 ||
        getsockname(Fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      ADD_FAILURE() << "no listening socket";
    Port = ntohs(addr.sin_port);
  }
  ~TSilentPort() { close(Fd); }
  std::string Url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(Port) + target; }
  // Whether a connection is waiting to be accepted.
  bool Knocked() const {
    pollfd p{Fd, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
  }

 private:
  int Fd = -1;
  int Port = 0;
};

class HttpSignal : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallTerminationSignals();
    ClearTerminationSignal();
    Limits.ConnectTimeoutMs = 60000;
    Limits.TotalTimeoutMs = 60000;
  }
  void TearDown() override { ClearTerminationSignal(); }
  THttpLimits Limits;
  TSilentPort Silent;
};

TEST_F(HttpSignal, ASignalEndsARequestThatWaitsForItsReplyAtOnce) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    ClearTerminationSignal();
    // From another thread, as in the game, where the waiting thread is rarely the one the
    // signal lands on; a second in, when the wait has begun again.
    Clock::time_point sent;
    std::thread sender([sig, &sent] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1300));
      sent = Clock::now();
      raise(sig);
    });
    std::string message;
    try {
      HttpGet(Silent.Url("/cgi/version.pl?version&prg=Quillo"), Limits);
      ADD_FAILURE() << "a reply from a port that never answers";
    } catch (const EHttpAborted& e) {
      message = e.what();
    }
    const auto ended = Clock::now();
    sender.join();
    EXPECT_EQ(TerminationSignal(), sig);
    // The time-out would be 60 s; libcurl on its own looks at the flag once a second.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(ended - sent).count(), 500) << message;
    EXPECT_NE(message.find("/cgi/version.pl"), std::string::npos) << message;
  }
}

TEST_F(HttpSignal, NoRequestStartsOnceASignalArrived) {
  kill(getpid(), SIGTERM);
  EXPECT_THROW(HttpGet(Silent.Url("/x"), Limits), EHttpAborted);
  EXPECT_FALSE(Silent.Knocked());
}

TEST(HttpMessages, NameTheAddressWithoutQueryOrUserInfo) {
  TFakeHttpServer server;
  server.AddRoute({"/big", 200, std::string(2000, 'x'), 0});
  server.AddRoute({"/gone", 500, "", 0});
  int refusedPort = 0;
  {
    TFakeHttpServer closed;
    refusedPort = closed.Port();
  }
  THttpLimits limits;
  limits.MaxReplyBytes = 1000;
  const std::string local = server.BaseUrl();
  const std::string hostPort = local.substr(7);
  const std::string refused = "http://127.0.0.1:" + std::to_string(refusedPort);
  struct Case {
    std::string Url;
    std::string Shown;
  };
  const Case cases[] = {
      {local + "/gone?hs&inf=SECRET", local + "/gone"},
      {local + "/big?inf=SECRET#SECRET", local + "/big"},
      {"http://SECRET:SECRET@" + hostPort + "/missing?inf=SECRET", local + "/missing"},
      {refused + "/x?inf=SECRET", refused + "/x"},
      {"ftp://SECRET@example.org/x?inf=SECRET", "ftp://example.org/x"},
  };
  for (const Case& c : cases) {
    std::string message;
    try {
      HttpGet(c.Url, limits);
      ADD_FAILURE() << c.Url;
    } catch (const EHttpError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.Shown), std::string::npos) << message;
    EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
    EXPECT_EQ(message.find('?'), std::string::npos) << message;
  }
}

}  // namespace
