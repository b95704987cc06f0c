// The releasing thread and its queue of work.
#include "platform/BackgroundRelease.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/StopSignals.h"

namespace tolmar {

namespace {

using Job = std::function<void()>;

struct Releaser {
  std::mutex lock;
  std::condition_variable handed;
  std::condition_variable idle;
  std::vector<Job> jobs;
  bool started = false;
  bool busy = false;     // the thread is doing work taken from the queue
  bool inACopy = false;  // this process was copied from the one that has the thread
  int lastHeld = -1;     // handed over last, let go at the next hand-over

  void Serve() {
    std::vector<Job> taken;
    for (;;) {
      {
        std::unique_lock<std::mutex> hold(lock);
        busy = false;
        idle.notify_all();
        handed.wait(hold, [this] { return !jobs.empty(); });
        taken.swap(jobs);
        busy = true;
      }
      for (const Job& job : taken) job();
      taken.clear();  // what the work held goes before the thread counts as idle
    }
  }
};

Releaser& TheReleaser();

// A process copied from this one (a worker process) has no releasing thread and must never
// do what was handed over before the copy (an emptying would then cut a file this process
// has written since): the copy waits until the thread has done all it was handed (so that no
// lock the work or the thread's start may take, the allocator's for one, is held in the
// copy, and no work waits that other work, such as a file thread's start, waits for) and
// keeps the queue's lock through the fork; the new process starts with an empty queue and
// does what it hands over itself, at once (a thread started in a copy of a process with
// threads can meet a lock that another thread held at the copy).
void BeforeCopy() {
  Releaser& releaser = TheReleaser();
  std::unique_lock<std::mutex> hold(releaser.lock);
  releaser.idle.wait(hold, [&releaser] { return !releaser.busy && releaser.jobs.empty(); });
  hold.release();  // unlocked after the fork, in each process
}
void AfterCopyInThisProcess() {
  TheReleaser().lock.unlock();
}
void AfterCopyInTheNewProcess() {
  Releaser& releaser = TheReleaser();
  releaser.jobs.clear();
  releaser.started = false;
  releaser.busy = false;
  releaser.inACopy = true;
  releaser.lock.unlock();
}

// Made once and never destroyed: the thread may still be closing a file while the process
// ends, after every static object is gone. The process's end closes what is left.
Releaser& TheReleaser() {
  static Releaser* const releaser = [] {
    auto* made = new Releaser;
    pthread_atfork(&BeforeCopy, &AfterCopyInThisProcess, &AfterCopyInTheNewProcess);
    return made;
  }();
  return *releaser;
}

// Starts the releasing thread unless it runs; false when none can be had (also in a copy of
// the process). It takes no stop signal (they are the program's thread's) and is never joined.
bool ReleaserRunning(Releaser& releaser) {
  if (releaser.started) return true;
  if (releaser.inACopy) return false;
  try {
    const StopSignalsHeld held;
    std::thread([&releaser] { releaser.Serve(); }).detach();
    releaser.started = true;
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

}  // namespace

void RunInBackground(std::function<void()> job) {
  Releaser& releaser = TheReleaser();
  {
    const std::lock_guard<std::mutex> hold(releaser.lock);
    if (ReleaserRunning(releaser)) {
      releaser.jobs.push_back(std::move(job));
      job = nullptr;
    }
  }
  if (job) {
    job();
    return;
  }
  releaser.handed.notify_one();
}

void ReleaseInBackground(int held) {
  if (held < 0) return;
  int previous = -1;
  {
    Releaser& releaser = TheReleaser();
    const std::lock_guard<std::mutex> hold(releaser.lock);
    previous = releaser.lastHeld;
    releaser.lastHeld = held;
  }
  if (previous >= 0) RunInBackground([previous] { close(previous); });
}

int TakeLastHeldFile() {
  Releaser& releaser = TheReleaser();
  const std::lock_guard<std::mutex> hold(releaser.lock);
  const int last = releaser.lastHeld;
  releaser.lastHeld = -1;
  return last;
}

std::future<int> EmptyInBackground(int fd) {
  auto emptied = std::make_shared<std::promise<int>>();
  std::future<int> result = emptied->get_future();
  const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (own < 0) {
    emptied->set_value(errno);
    return result;
  }
  RunInBackground([own, emptied] {
    emptied->set_value(ftruncate(own, 0) == 0 ? 0 : errno);
    close(own);
  });
  return result;
}

}  // namespace tolmar
