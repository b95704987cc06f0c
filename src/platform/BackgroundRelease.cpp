// The releasing thread and its queue of held files.
#include "platform/BackgroundRelease.h"

#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/StopSignals.h"

namespace tolmar {

namespace {

struct Releaser {
  std::mutex lock;
  std::condition_variable handed;
  std::vector<int> held;
  bool started = false;

  void Serve() {
    for (;;) {
      std::vector<int> taken;
      {
        std::unique_lock<std::mutex> hold(lock);
        handed.wait(hold, [this] { return !held.empty(); });
        taken.swap(held);
      }
      for (const int file : taken) close(file);
    }
  }
};

// Made once and never destroyed: the thread may still be closing a file while the process
// ends, after every static object is gone. The process's end closes what is left.
Releaser& TheReleaser() {
  static Releaser* const releaser = new Releaser;
  return *releaser;
}

// Starts the releasing thread unless it runs; false when none can be had. It takes no stop
// signal (they are the program's thread's) and is never joined.
bool ReleaserRunning(Releaser& releaser) {
  if (releaser.started) return true;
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

int HoldFile(const std::string& name) {
  return open(name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

void ReleaseInBackground(int held) {
  if (held < 0) return;
  Releaser& releaser = TheReleaser();
  {
    const std::lock_guard<std::mutex> hold(releaser.lock);
    if (ReleaserRunning(releaser)) {
      releaser.held.push_back(held);
      held = -1;
    }
  }
  if (held >= 0) {
    close(held);
    return;
  }
  releaser.handed.notify_one();
}

}  // namespace tolmar
