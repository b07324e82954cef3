// Termination signals against the whole program, run by the driver: a signal while the score
// service keeps the report waiting ends the game at once with the settings saved and no
// dialog; a signal opens no link and starts no launcher, while quitting and the fatal close
// still do; and a failed report's log line names no query.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/driver_run.h"
#include "tests/support/fake_http_server.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// A score service on 127.0.0.1 that answers the version check "OK" when asked to and either
// keeps every other request waiting (accepted, read, never answered) or answers it 500.
class TStallingService {
 public:
  enum class TReport { Stall, Fail };
  TStallingService(bool answerVersion, TReport report) : AnswerVersion(answerVersion), Report(report) {
    Listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (Listener < 0 || bind(Listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(Listener, 8) != 0 || getsockname(Listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      ADD_FAILURE() << "no listening socket";
    Port = ntohs(addr.sin_port);
    Worker = std::thread([this] { Serve(); });
  }
  ~TStallingService() {
    Stopping = true;
    Worker.join();
    for (int fd : Held) close(fd);
    close(Listener);
  }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port); }
  // The targets of the requests left waiting so far.
  std::vector<std::string> Waiting() {
    std::lock_guard<std::mutex> g(Lock);
    return Stalled;
  }

 private:
  void Serve() {
    while (!Stopping) {
      pollfd p{Listener, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const int client = accept(Listener, nullptr, nullptr);
      if (client < 0) continue;
      const std::string target = ReadRequestTarget(client, Stopping);
      std::string reply;
      if (AnswerVersion && target.rfind("/cgi/version.pl?version", 0) == 0)
        reply = "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\nOK|a|b|c|P|";
      else if (Report == TReport::Fail)
        reply = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      if (!reply.empty()) {
        if (send(client, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) ADD_FAILURE() << "reply not sent";
        close(client);
        continue;
      }
      std::lock_guard<std::mutex> g(Lock);
      Held.push_back(client);
      Stalled.push_back(target);
    }
  }
  const bool AnswerVersion;
  const TReport Report;
  int Listener = -1;
  int Port = 0;
  std::atomic<bool> Stopping{false};
  std::mutex Lock;
  std::vector<int> Held;
  std::vector<std::string> Stalled;
  std::thread Worker;
};

// The driver started in the background, so that the test can signal it mid-script.
class SignalRun : public TDriverRun {
 protected:
  void TearDown() override {
    if (Child > 0) {
      kill(Child, SIGKILL);
      waitpid(Child, nullptr, 0);
    }
    TDriverRun::TearDown();
  }

  void Start(const std::string& script, const std::vector<std::string>& env = {}) {
    WriteFile("script.txt", script);
    fs::remove(Dir + "/stdout.txt");  // the last run's lines must not read as this one's
    fs::remove(Dir + "/stderr.txt");
    Child = fork();
    if (Child == 0) {
      if (chdir(Dir.c_str()) != 0) _exit(120);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("VORPEL_PROGRAM_DIR", Dir.c_str(), 1);
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      const int out = open((Dir + "/stdout.txt").c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
      const int err = open((Dir + "/stderr.txt").c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
      if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(121);
      execl(Program.c_str(), Program.c_str(), (Dir + "/script.txt").c_str(), static_cast<char*>(nullptr));
      _exit(122);
    }
    ASSERT_GT(Child, 0);
  }

  // Waits up to `seconds` for done(), false when the driver ended first or time ran out.
  template <class F>
  bool WaitUntil(F done, int seconds) {
    const auto start = Clock::now();
    while (MsSince(start) < seconds * 1000LL) {
      if (done()) return true;
      if (waitpid(Child, nullptr, WNOHANG) == Child) {
        Child = 0;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  bool Printed(const std::string& line) { return ReadFile("stdout.txt").find(line + "\n") != std::string::npos; }

  // Sends sig and waits (up to 30 s) for the end: the exit status (-1 when killed by a signal,
  // -2 when it had to be killed) and how long it took in milliseconds.
  std::pair<int, long long> SignalAndWait(int sig) {
    const auto sent = Clock::now();
    kill(Child, sig);
    int status = 0;
    while (waitpid(Child, &status, WNOHANG) != Child) {
      if (MsSince(sent) > 30000) {
        kill(Child, SIGKILL);
        waitpid(Child, &status, 0);
        Child = 0;
        return {-2, MsSince(sent)};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Child = 0;
    Out = ReadFile("stdout.txt");
    Err = ReadFile("stderr.txt");
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, MsSince(sent)};
  }

  pid_t Child = 0;
};

// From the start of level 1 on easy, out through the level's question and the score sequence
// with the country "Testland", to the send question answered yes; then the report's passes.
const char kToTheReport[] =
    "set OptionTips false\nstart 1 0\nplay 1 0\nuntil FadingIn 0 1000 20\n"
    "key down Esc\ntick 1 20\nkey up Esc\nuntil GameState gsExitToMenu 100 20\ntick 30 20\n"
    "key down Enter\ntick 1 20\nkey up Enter\nuntil GameState gsYourScore 400 20\n"
    "until Gui.b_yourscore_next.Visible True 600 20\n"
    "key down Enter\ntick 1 20\nkey up Enter\nuntil GameState gsYourCountry 200 20\ntick 30 20\n"
    "type Testland\ntick 1 20\nkey down Enter\ntick 1 20\nkey up Enter\n"
    "until GameState gsSendScore 200 20\ntick 30 20\nprint GameState\n"
    "key down Enter\ntick 1 20\nkey up Enter\ntick 1 20\n";

TEST_F(SignalRun, ASignalWhileTheServiceKeepsTheReportWaitingEndsTheGameAtOnceWithTheSettingsSaved) {
  struct Case {
    const char* Name;
    bool AnswerVersion;  // false: the version check itself waits; true: the report does
    int Signal;
    const char* WaitsFor;
  };
  const Case cases[] = {
      {"the version check waits", false, SIGTERM, "/cgi/version.pl?version&prg=Quillo"},
      {"the report waits", true, SIGINT, "/cgi/version.pl?hs&prg=Quillo&inf="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(Dir + "/Config.cfg");
    TStallingService service(c.AnswerVersion, TStallingService::TReport::Stall);
    // Time-outs far beyond the test's patience: only the signal can end the request.
    Start(std::string(kToTheReport) + "tick 3000 20\n", {"VORPEL_WEB_HOST=" + service.BaseUrl(),
                                                         "VORPEL_HTTP_CONNECT_MS=120000", "VORPEL_HTTP_TIMEOUT_MS=120000"});
    ASSERT_TRUE(WaitUntil([&] { return !service.Waiting().empty(); }, 120)) << ReadFile("stderr.txt");
    ASSERT_TRUE(Printed("GameState=gsSendScore")) << ReadFile("stdout.txt");
    EXPECT_EQ(service.Waiting()[0].rfind(c.WaitsFor, 0), 0u) << service.Waiting()[0];

    const auto [status, took] = SignalAndWait(c.Signal);
    EXPECT_EQ(status, 0) << Err;
    // The request would have waited two minutes; the shutdown itself takes a moment.
    EXPECT_LT(took, 1000) << Err;
    EXPECT_EQ(Err.find("[dialog]"), std::string::npos) << Err;
    EXPECT_EQ(service.Waiting().size(), 1u) << "nothing is sent after the signal";
    // The country typed on the way is in the settings the signal's shutdown saved.
    EXPECT_EQ(Run("print Country\n"), 0) << Err;
    EXPECT_EQ(LastPrinted(Out, "Country"), "Testland");
  }
}

TEST_F(SignalRun, ASignalOpensNothingWhileQuittingAndTheFatalCloseStillDo) {
  WriteFile("play.url", "[InternetShortcut]\r\nURL=https://example.org/play\r\n");
  WriteFile("fscommand/vrelk.exe", "launcher");
  const std::string kPlay = "[open] https://example.org/play\n", kLauncher = "[open] fscommand/vrelk.exe\n";
  const std::string toMenu =
      "until GameState gsLogo 2000 50\nset ProfileCount 1\nuntil GameState gsMainMenu 2000 50\ntick 30 50\n";
  const std::string quit = "key down Esc\nkey up Esc\nuntil GameState gsExitGame 100 10\nkey down Enter\nkey up Enter\n"
                           "until GameState gsExitScreen 200 10\n";
  struct Case {
    const char* Name;
    std::string Script;
    int Signal;         // 0: the script ends the game itself
    std::string Ready;  // the line printed when the signal may come
    std::string Opened;
  };
  const Case cases[] = {
      {"a signal at the menu", toMenu + "print GameState\ntick 100000 20\n", SIGTERM, "GameState=gsMainMenu", ""},
      {"a signal during the exit screen's countdown", toMenu + quit + "print GameState\ntick 100000 20\n", SIGINT,
       "GameState=gsExitScreen", ""},
      {"quitting", toMenu + quit + "until ExitCountdown 0 1000 20\ntick 1 20\nkey down Enter\nkey up Enter\ntick 1 20\n",
       0, "", kPlay + kLauncher},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove(Dir + "/Config.cfg");
    if (c.Signal) {
      Start(c.Script);
      ASSERT_TRUE(WaitUntil([&] { return Printed(c.Ready); }, 120)) << ReadFile("stderr.txt");
      EXPECT_EQ(SignalAndWait(c.Signal).first, 0) << Err;
      EXPECT_TRUE(Exists("Config.cfg")) << "the settings saved";
    } else {
      EXPECT_EQ(Run(c.Script), 0) << Err;
    }
    std::string opened;
    for (size_t at = Err.find("[open]"); at != std::string::npos; at = Err.find("[open]", at + 1))
      opened += Err.substr(at, Err.find('\n', at) + 1 - at);
    EXPECT_EQ(opened, c.Opened) << Err;
  }

  // A picture archive missing: "Failed to load graphic!", the form closed, then destroyed.
  for (const auto& e : fs::recursive_directory_iterator(Dir))
    if (e.path().filename() == "data.xqa") fs::remove(e.path());
  EXPECT_EQ(Run("until GameState gsMainMenu 5000 50\n"), 1) << Err;
  EXPECT_NE(Err.find("[dialog] Failed to load graphic!"), std::string::npos) << Err;
  const size_t play = Err.find(kPlay);
  EXPECT_NE(play, std::string::npos) << Err;
  EXPECT_NE(Err.find(kLauncher, play), std::string::npos) << Err;
}

TEST_F(SignalRun, AFailedReportIsLoggedWithItsHostAndPathAlone) {
  TStallingService service(true, TStallingService::TReport::Fail);
  const std::string script = std::string(kToTheReport) + "until GameState gsMainMenu 400 20\n";
  ASSERT_EQ(Run(script, "VORPEL_WEB_HOST=" + service.BaseUrl()), 0) << Err;
  const size_t at = Err.find("score report, report:");
  ASSERT_NE(at, std::string::npos) << Err;
  const std::string line = Err.substr(at, Err.find('\n', at) - at);
  EXPECT_NE(line.find(service.BaseUrl() + "/cgi/version.pl"), std::string::npos) << line;
  EXPECT_EQ(line.find('?'), std::string::npos) << line;
  EXPECT_EQ(line.find("inf="), std::string::npos) << line;
}

}  // namespace
