// The lingering process that takes over the end of a batch process.
#include "platform/LingeringEnd.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/BackgroundRelease.h"

namespace tolmar {
namespace {

// ThreadSanitizer's runtime takes over clone and starts the new process under itself, which a
// process that shares the memory but is no thread of the program's cannot survive.
#if defined(__SANITIZE_THREAD__)
#define TOLMAR_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TOLMAR_THREAD_SANITIZER 1
#endif
#endif

#if (defined(__x86_64__) || defined(__aarch64__)) && !defined(TOLMAR_THREAD_SANITIZER)
#define TOLMAR_LINGERING_END 1

// The lingering process shares the program's memory, its thread-local storage included, and
// runs while the program's own threads do: it calls nothing of the C library (whose system
// call wrappers would set the program's errno) and nothing a sanitizer instruments, only the
// system calls below.
#define TOLMAR_UNINSTRUMENTED __attribute__((no_sanitize("address", "thread", "undefined")))

TOLMAR_UNINSTRUMENTED inline long RawSystemCall(long number, long a, long b, long c) {
#if defined(__x86_64__)
  long result;
  asm volatile("syscall"
               : "=a"(result)
               : "a"(number), "D"(a), "S"(b), "d"(c)
               : "rcx", "r11", "memory");
  return result;
#else
  register long x8 asm("x8") = number;
  register long x0 asm("x0") = a;
  register long x1 asm("x1") = b;
  register long x2 asm("x2") = c;
  asm volatile("svc #0" : "+r"(x0) : "r"(x8), "r"(x1), "r"(x2) : "memory");
  return x0;
#endif
}

// What the lingering process needs: the pipe end that reaches its end of file when the
// program has exited, and the file it holds for the program (or -1).
struct LingeringStart {
  int exitWatch = -1;
  int held = -1;
};

LingeringStart lingeringStart;
alignas(64) unsigned char lingeringStack[16 * 1024];

// Closes the descriptors from first to last (first <= last + 1); false when the system cannot.
TOLMAR_UNINSTRUMENTED bool CloseRange(unsigned first, unsigned last) {
  if (first > last) return true;
  return RawSystemCall(SYS_close_range, first, last, 0) == 0;
}

// The lingering process: it lets go at once of every descriptor it was copied with but the
// two it needs (the program's standard streams among them, so that nobody reading them waits
// for it), waits for the program's exit, and ends: its end closes the held file and takes
// down the memory it shared with the program.
TOLMAR_UNINSTRUMENTED int Linger(void* argument) {
  const LingeringStart& start = *static_cast<const LingeringStart*>(argument);
  const unsigned watch = static_cast<unsigned>(start.exitWatch);
  const unsigned held = start.held >= 0 ? static_cast<unsigned>(start.held) : watch;
  const unsigned low = held < watch ? held : watch;
  const unsigned high = held < watch ? watch : held;
  const bool closed = (low == 0 || CloseRange(0, low - 1)) && CloseRange(low + 1, high - 1) &&
                      CloseRange(high + 1, UINT_MAX);
  if (closed) {
    char byte = 0;
    long got = 0;
    do {
      got = RawSystemCall(SYS_read, static_cast<long>(watch), reinterpret_cast<long>(&byte), 1);
    } while (got == -EINTR);
  }
  RawSystemCall(SYS_exit, 0, 0, 0);
  return 0;  // not reached
}

// Valgrind cannot run a process that shares the memory without being a thread: it ends the
// program instead. It announces itself by the helper library it preloads into every
// program it runs (of no use to this program, which links everything in).
bool UnderValgrind() {
  const char* preloaded = std::getenv("LD_PRELOAD");
  return preloaded != nullptr && std::strstr(preloaded, "/vgpreload_") != nullptr;
}

#endif

}  // namespace

bool LingeringEndPossible() {
#if defined(TOLMAR_LINGERING_END)
  return true;
#else
  return false;
#endif
}

void LeaveTheEndToALingeringProcess() {
#if defined(TOLMAR_LINGERING_END)
  if (UnderValgrind()) return;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  lingeringStart.exitWatch = ends[0];
  lingeringStart.held = TakeLastHeldFile();
  // It starts with every signal held back, for good: a stop signal is the program's (its
  // handler removes the program's temporary files), and the process runs no handler.
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  // Its memory is the program's (nothing is copied), and it sends no signal when it ends.
  const int made =
      clone(&Linger, lingeringStack + sizeof lingeringStack, CLONE_VM, &lingeringStart);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  close(ends[0]);
  if (made < 0) {
    close(ends[1]);
    return;  // the held file stays held until the program's exit
  }
  // The write end stays open: the program's exit closes it, which ends the wait. The held
  // file is now the lingering process's to let go.
  if (lingeringStart.held >= 0) close(lingeringStart.held);
#endif
}

}  // namespace tolmar
