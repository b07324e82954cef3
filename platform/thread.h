#pragma once
// Worker threads created suspended and started once. Joined at shutdown (JoinAllThreads).
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>

class TThread {
 public:
  TThread() = default;
  // Waits for a running thread, but only after a derived class's members are gone: owners of
  // a derived thread Join it before freeing it.
  virtual ~TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;
  // Starts Execute on a new thread; a second call does nothing.
  void Start();
  bool Finished() const { return Done.load(); }
  void Join();

 protected:
  virtual void Execute() = 0;

 private:
  std::thread Worker;
  std::atomic<bool> Started{false}, Done{false};
};

// Joins every started thread (called once at shutdown).
void JoinAllThreads();

// Threads started whose objects still exist, finished or not (each holds its stack until then).
size_t LiveThreadCount();
