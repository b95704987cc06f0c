// The fault switch: counters per operation kind and the one failure to inject. Atomic, so
// that files written by several threads at once count correctly.
#include "platform/FileFaults.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>

namespace tolmar {
namespace {

struct FaultState {
  std::array<std::atomic<int>, FileOperationKinds> counts{};
  std::atomic<int> kind{0};
  std::atomic<int> n{0};
  std::atomic<int> error{0};
  std::mutex nameLock;
  std::string hitName;
};

FaultState& State() {
  static FaultState state;
  return state;
}

int Index(FileOperation kind) {
  return static_cast<int>(kind);
}

}  // namespace

void InjectFileFault(FileOperation kind, int n, int error) {
  FaultState& state = State();
  for (std::atomic<int>& count : state.counts) count.store(0);
  state.kind.store(Index(kind));
  state.error.store(error);
  // Stored after kind and error, so that a thread which sees the new n in FileFaultDue also sees
  // the failure that belongs to it.
  state.n.store(n);
  const std::lock_guard<std::mutex> guard(state.nameLock);
  state.hitName.clear();
}

void ResetFileFaults() {
  // Call numbers start at 1, so an n of 0 switches the injection off whatever the kind; the counts
  // start again from zero too.
  InjectFileFault(FileOperation::Open, 0, 0);
}

int FileOperationCount(FileOperation kind) {
  return State().counts[static_cast<std::size_t>(Index(kind))].load();
}

std::string InjectedFaultName() {
  const std::lock_guard<std::mutex> guard(State().nameLock);
  return State().hitName;
}

bool FileFaultDue(FileOperation kind, const std::string& name) {
  FaultState& state = State();
  // Counting and reading are one atomic step, so among several threads just one call gets number
  // n. With n = 3 the third call of the kind fails, and the fourth succeeds again.
  const int number = ++state.counts[static_cast<std::size_t>(Index(kind))];
  if (state.n.load() == 0 || state.kind.load() != Index(kind) || number != state.n.load())
    return false;
  {
    const std::lock_guard<std::mutex> guard(state.nameLock);
    state.hitName = name;
  }
  // Set last, because the lock and the string copy above may change errno.
  errno = state.error.load();
  return true;
}

}  // namespace tolmar
