/*
 * Serves canned HTTP answers on the loopback address from one background thread, and records the
 * target of each request it can parse. The constructor binds and listens before the thread starts,
 * so a client may connect as soon as the object exists. Serve accepts one client at a time and
 * hands it to Answer, so a delayed answer holds up those behind it. Lock guards the routes and the
 * recorded targets, which the test's thread and the worker share; Stopping ends every wait loop.
 */
#include "tests/support/fake_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

TFakeHttpServer::TFakeHttpServer() {
  Listener = socket(AF_INET, SOCK_STREAM, 0);
  if (Listener < 0) throw std::runtime_error("fake HTTP server: no socket");
  const int on = 1;
  setsockopt(Listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, so that runs side by side do not collide;
  // getsockname reads the choice back.
  addr.sin_port = 0;
  if (bind(Listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(Listener, 8) != 0)
    throw std::runtime_error("fake HTTP server: cannot listen");
  socklen_t len = sizeof addr;
  getsockname(Listener, reinterpret_cast<sockaddr*>(&addr), &len);
  PortNumber = ntohs(addr.sin_port);
  Worker = std::thread([this] { Serve(); });
}

TFakeHttpServer::~TFakeHttpServer() {
  Stopping = true;
  // Joined before the listener is closed, because the worker still polls that descriptor until it
  // sees the flag.
  if (Worker.joinable()) Worker.join();
  close(Listener);
}

void TFakeHttpServer::AddRoute(const TRoute& route) {
  std::lock_guard<std::mutex> g(Lock);
  Routes.push_back(route);
}

std::string TFakeHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(PortNumber); }

std::vector<std::string> TFakeHttpServer::Requests() {
  std::lock_guard<std::mutex> g(Lock);
  return Seen;
}

void TFakeHttpServer::Serve() {
  while (!Stopping) {
    pollfd p{Listener, POLLIN, 0};
    // The 20 ms limit bounds how long an idle server takes to notice that it should stop.
    if (poll(&p, 1, 20) <= 0) continue;
    const int client = accept(Listener, nullptr, nullptr);
    if (client < 0) continue;
    Answer(client);
    close(client);
  }
}

std::string ReadRequestTarget(int client, const std::atomic<bool>& stop) {
  std::string request;
  char buf[4096];
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until && !stop) {
    pollfd p{client, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) continue;
    const ssize_t n = recv(client, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, static_cast<size_t>(n));
  }
  // "GET TARGET HTTP/1.1"
  const size_t a = request.find(' '), b = request.find(' ', a + 1);
  // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so six characters from 4 on give
  // "/a?b=1". Without two spaces the result is empty, and Answer then sends nothing.
  return a == std::string::npos || b == std::string::npos ? "" : request.substr(a + 1, b - a - 1);
}

void TFakeHttpServer::Answer(int client) {
  const std::string target = ReadRequestTarget(client, Stopping);
  if (target.empty()) return;
  TRoute route{"", 404, "not found", 0};
  {
    std::lock_guard<std::mutex> g(Lock);
    Seen.push_back(target);
    // The first matching prefix wins, so a longer prefix has to be added before a shorter one that
    // covers it. With no match the 404 stays.
    for (const TRoute& r : Routes)
      if (target.rfind(r.Prefix, 0) == 0) {
        route = r;
        break;
      }
  }
  // A delay is waited out in small steps so that stopping the server never hangs.
  const auto reply = std::chrono::steady_clock::now() + std::chrono::milliseconds(route.DelayMs);
  while (!Stopping && std::chrono::steady_clock::now() < reply) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const std::string head = "HTTP/1.1 " + std::to_string(route.Status) + " X\r\nContent-Length: " +
                           std::to_string(route.Body.size()) + "\r\nLocation: /elsewhere\r\nConnection: close\r\n\r\n";
  const std::string all = head + route.Body;
  size_t sent = 0;
  while (sent < all.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client that has
    // gone away into an error result instead of a SIGPIPE that would end the test program.
    const ssize_t n = send(client, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}
