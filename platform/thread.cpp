#include "platform/thread.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/log.h"

namespace {
// Never destroyed: threads held in other static objects unregister from their destructors at
// exit, in whatever order static objects go.
std::mutex& RegistryLockRef() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<TThread*>& StartedThreads() {
  static auto* v = new std::vector<TThread*>;
  return *v;
}
}  // namespace

TThread::~TThread() {
  // A thread still running when its object goes would run on freed memory: wait for it.
  Join();
  std::lock_guard<std::mutex> g(RegistryLockRef());
  auto& v = StartedThreads();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void TThread::Start() {
  bool expected = false;
  if (!Started.compare_exchange_strong(expected, true)) return;
  {
    std::lock_guard<std::mutex> g(RegistryLockRef());
    StartedThreads().push_back(this);
  }
  Worker = std::thread([this] {
    try {
      Execute();
    } catch (const std::exception& e) {
      // An escaping exception would end the whole program from a worker thread.
      LogFormat("worker thread: %s", e.what());
    } catch (...) {
      LogLine("worker thread: unknown error");
    }
    Done.store(true);
  });
}

void TThread::Join() {
  if (Worker.joinable() && Worker.get_id() != std::this_thread::get_id()) Worker.join();
}

void JoinAllThreads() {
  std::vector<TThread*> all;
  {
    std::lock_guard<std::mutex> g(RegistryLockRef());
    all = StartedThreads();
  }
  for (TThread* t : all) t->Join();
}

size_t LiveThreadCount() {
  std::lock_guard<std::mutex> g(RegistryLockRef());
  return StartedThreads().size();
}
