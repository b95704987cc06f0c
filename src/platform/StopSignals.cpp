// Stop signals: the registered temporary files are removed by the signal handler itself,
// which may only use what is safe there (atomics and system calls: unlink, a folder's
// listing, waitpid, write, _exit).
#include "platform/StopSignals.h"

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/TemporaryNames.h"

namespace tolmar {
namespace {

// A slot is free, being filled, or holds a name the handler removes. A helper's slot may
// also hold one that ended without removing its files (SlotLost).
enum SlotState : int { SlotFree = 0, SlotFilling = 1, SlotHeld = 2, SlotLost = 3 };

struct Slot {
  std::atomic<int> state{SlotFree};
  char name[PATH_MAX];
};

// Room for the temporary files of many files written at once, and the scratch file.
constexpr std::size_t SlotCount = 64;

// Made as the program is compiled, all zero (every slot free): no page of it is touched
// before a slot is filled, where a static made at the first call wrote into every one of
// the 64 pages at each start.
constinit std::array<Slot, SlotCount> slotTable{};

std::array<Slot, SlotCount>& Slots() {
  return slotTable;
}

struct HelperSlot {
  std::atomic<int> state{SlotFree};
  std::atomic<int> pid{-1};
  std::atomic<int> channel{-1};
  std::atomic<int> folder{-1};  // where it makes its temporary files
};

// One per worker of a batch on a large machine.
constexpr std::size_t HelperSlotCount = 256;

constinit std::array<HelperSlot, HelperSlotCount> helperSlotTable{};

std::array<HelperSlot, HelperSlotCount>& HelperSlots() {
  return helperSlotTable;
}

bool EndedByItsOwnExit(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every helper is told to end before any is waited for: their ends overlap. One that ends
// otherwise than by its own exit (it was in a job when it crashed) has left its files.
void EndHelpers() {
  for (HelperSlot& slot : HelperSlots()) {
    if (slot.state.load() == SlotHeld) close(slot.channel.load());
  }
  for (HelperSlot& slot : HelperSlots()) {
    const int state = slot.state.load();
    if (state == SlotHeld) {
      int status = 0;
      pid_t reaped;
      while ((reaped = waitpid(slot.pid.load(), &status, 0)) < 0 && errno == EINTR) {
      }
      if (reaped == slot.pid.load() && !EndedByItsOwnExit(status))
        RemoveTemporaryFilesOf(slot.folder.load(), slot.pid.load());
    } else if (state == SlotLost) {
      RemoveTemporaryFilesOf(slot.folder.load(), slot.pid.load());
    }
  }
}

void RemoveTemporaryFilesAndEnd(int) {
  for (Slot& slot : Slots()) {
    if (slot.state.load() == SlotHeld) unlink(slot.name);
  }
  EndHelpers();
  static const char report[] = "ExitCode 1";
  [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, report, sizeof report - 1);
  _exit(1);
}

sigset_t StopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, number);
  return set;
}

// The holds of this thread around the current point (the signal mask is the thread's).
thread_local int holdDepth = 0;

}  // namespace

StopSignalsHeld::StopSignalsHeld() : outermost_(holdDepth++ == 0) {
  if (!outermost_) return;
  const sigset_t stops = StopSignalSet();
  pthread_sigmask(SIG_BLOCK, &stops, &previous_);
}

StopSignalsHeld::~StopSignalsHeld() {
  --holdDepth;
  if (outermost_) pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void InstallStopSignalHandlers() {
  static_assert(std::atomic<int>::is_always_lock_free);
  signal(SIGXFSZ, SIG_IGN);
  struct sigaction action {};
  action.sa_handler = &RemoveTemporaryFilesAndEnd;
  sigfillset(&action.sa_mask);  // one stop at a time
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
}

int RegisterTemporaryFile(const std::string& name) {
  if (name.empty() || name.size() >= PATH_MAX) return -1;
  for (std::size_t i = 0; i < SlotCount; ++i) {
    Slot& slot = Slots()[i];
    int expected = SlotFree;
    if (!slot.state.compare_exchange_strong(expected, SlotFilling)) continue;
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    slot.state.store(SlotHeld);
    return static_cast<int>(i);
  }
  return -1;
}

void UnregisterTemporaryFile(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= SlotCount) return;
  Slots()[static_cast<std::size_t>(slot)].state.store(SlotFree);
}

int RegisterHelperProcess(int pid, int channel, int folder) {
  for (std::size_t i = 0; i < HelperSlotCount; ++i) {
    HelperSlot& slot = HelperSlots()[i];
    int expected = SlotFree;
    if (!slot.state.compare_exchange_strong(expected, SlotFilling)) continue;
    slot.pid.store(pid);
    slot.channel.store(channel);
    slot.folder.store(folder);
    slot.state.store(SlotHeld);
    return static_cast<int>(i);
  }
  return -1;
}

void NoteHelperLost(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= HelperSlotCount) return;
  HelperSlots()[static_cast<std::size_t>(slot)].state.store(SlotLost);
}

void UnregisterHelperProcess(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= HelperSlotCount) return;
  HelperSlots()[static_cast<std::size_t>(slot)].state.store(SlotFree);
}

void IgnoreStopSignals() {
  for (int number : {SIGINT, SIGTERM, SIGHUP}) signal(number, SIG_IGN);
}

}  // namespace tolmar
