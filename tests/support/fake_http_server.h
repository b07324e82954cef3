#pragma once
// A small HTTP server for tests, on 127.0.0.1 at a free port, in a thread of its own: canned
// replies chosen by the first route whose prefix starts the request target (path and query),
// each with its status, body and delay; every request target is recorded.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Reads one request's head from an accepted client (for at most 5 s, or until stop is set) and
// gives its target, "" when the request line is cut or damaged.
std::string ReadRequestTarget(int client, const std::atomic<bool>& stop);

class TFakeHttpServer {
 public:
  struct TRoute {
    std::string Prefix;
    int Status = 200;
    std::string Body;
    int DelayMs = 0;  // before the reply is written
  };

  TFakeHttpServer();
  ~TFakeHttpServer();
  TFakeHttpServer(const TFakeHttpServer&) = delete;
  TFakeHttpServer& operator=(const TFakeHttpServer&) = delete;

  void AddRoute(const TRoute& route);
  // "http://127.0.0.1:PORT"
  std::string BaseUrl() const;
  int Port() const { return PortNumber; }
  // Request targets in arrival order.
  std::vector<std::string> Requests();

 private:
  void Serve();
  void Answer(int client);
  int Listener = -1;
  int PortNumber = 0;
  std::atomic<bool> Stopping{false};
  std::mutex Lock;
  std::vector<TRoute> Routes;
  std::vector<std::string> Seen;
  std::thread Worker;
};
