// The pool of file threads.
#include "platform/FileThreads.h"

#include <pthread.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/BackgroundRelease.h"
#include "platform/StopSignals.h"

namespace tolmar {
namespace {

struct FilePool {
  std::mutex lock;
  std::condition_variable handed;
  std::deque<std::function<void()>> work;  // waiting for a thread
  std::size_t free = 0;                    // threads waiting for work, or woken to take it
  // Threads asked for that do not wait for work yet, and threads doing work: a copy of the
  // process waits until there are none (see BeforeCopy).
  std::size_t starting = 0;
  std::size_t busy = 0;
  std::condition_variable settled;

  bool Settled() const { return starting == 0 && busy == 0; }
  // With the lock held: wakes a copy waiting for the pool to settle.
  void NoteIfSettled() {
    if (Settled()) settled.notify_all();
  }

  void Serve() {
    std::unique_lock<std::mutex> held(lock);
    --starting;
    for (;;) {
      ++free;
      NoteIfSettled();
      handed.wait(held, [this] { return !work.empty(); });
      --free;
      ++busy;
      std::function<void()> taken = std::move(work.front());
      work.pop_front();
      held.unlock();
      taken();
      taken = nullptr;  // what the work held goes before the thread waits again
      held.lock();
      --busy;
    }
  }

  // Starts a thread of the pool (with the caller's signal mask), counted as starting from
  // before the call; false when none can be had.
  bool StartThread() {
    try {
      std::thread([this] { Serve(); }).detach();
      return true;
    } catch (const std::system_error&) {
      const std::lock_guard<std::mutex> held(lock);
      --starting;
      NoteIfSettled();
      return false;
    }
  }

  // Runs here what no thread is there for: after a thread could not be started.
  void RunUnserved() {
    for (;;) {
      std::function<void()> taken;
      {
        const std::lock_guard<std::mutex> held(lock);
        if (work.size() <= free) return;
        taken = std::move(work.back());
        work.pop_back();
      }
      taken();
    }
  }
};

FilePool& ThePool();

// A process copied from this one (a worker process) has none of the pool's threads: it
// starts with an empty pool, and its work starts threads of its own. The copy waits until
// every thread of the pool waits for work, so that none holds a lock that its work or its
// start may take (the allocator's for one, which the copy would then never get), and keeps
// the pool's lock through the copy, so that the copy finds the pool's state whole.
void BeforeCopy() {
  FilePool& pool = ThePool();
  std::unique_lock<std::mutex> held(pool.lock);
  pool.settled.wait(held, [&pool] { return pool.Settled(); });
  held.release();  // unlocked after the copy, in each process
}

void AfterCopyInThisProcess() {
  ThePool().lock.unlock();
}

void AfterCopyInTheNewProcess() {
  FilePool& pool = ThePool();
  pool.work.clear();
  pool.free = 0;
  pool.starting = 0;
  pool.busy = 0;
  pool.lock.unlock();
}

// Made once and never destroyed: its threads wait on it until the process ends, after
// every static object is gone.
FilePool& ThePool() {
  static FilePool* const pool = [] {
    auto* made = new FilePool;
    pthread_atfork(&BeforeCopy, &AfterCopyInThisProcess, &AfterCopyInTheNewProcess);
    return made;
  }();
  return *pool;
}

}  // namespace

void RunOnFileThread(std::function<void()> work) {
  FilePool& pool = ThePool();
  bool served = false;
  {
    const std::lock_guard<std::mutex> held(pool.lock);
    pool.work.push_back(std::move(work));
    served = pool.free >= pool.work.size();
    if (!served) ++pool.starting;
  }
  if (served) {
    pool.handed.notify_one();
    return;
  }
  const StopSignalsHeld held;
  if (!pool.StartThread()) pool.RunUnserved();  // a thread started finds the work
}

void StartFileThreadsAhead(int count) {
  if (count <= 0) return;
  FilePool& pool = ThePool();
  {
    // Counted here, before the releasing thread gets to them: a copy made meanwhile waits.
    const std::lock_guard<std::mutex> held(pool.lock);
    pool.starting += static_cast<std::size_t>(count);
  }
  // The releasing thread takes no stop signal: nor do the threads it starts. One that cannot
  // be had is started by the work when it comes.
  RunInBackground([&pool, count] {
    for (int i = 0; i < count; ++i) pool.StartThread();
  });
}

}  // namespace tolmar
