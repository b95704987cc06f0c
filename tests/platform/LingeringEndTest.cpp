// The end of a batch process left to a lingering process: the file held last is let go only
// after the program has exited, and nothing else of the program's is held meanwhile.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/BackgroundRelease.h"
#include "platform/LingeringEnd.h"

namespace tolmar {
namespace {

// Whether the pipe's read end reaches its end of file within timeoutMs (-1: no limit),
// which it does once every write end is closed.
bool EndOfFileWithin(int readEnd, int timeoutMs) {
  pollfd watched{readEnd, POLLIN, 0};
  if (poll(&watched, 1, timeoutMs) != 1) return false;
  char byte = 0;
  return read(readEnd, &byte, 1) == 0;
}

struct Pipe {
  int readEnd = -1;
  int writeEnd = -1;
  Pipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
      readEnd = ends[0];
      writeEnd = ends[1];
    }
  }
};

// The program, in a child process: its held file is a pipe's write end, whose end of file
// shows when the last holder lets it go. It closes its own standard output at once, and
// waits for a go before it exits.
TEST(LingeringEndTest, TheFileHeldLastIsLetGoOnlyAfterTheProgramHasExited) {
  if (!LingeringEndPossible()) GTEST_SKIP() << "no lingering process in this build";
  const Pipe held;
  const Pipe output;
  const Pipe go;
  ASSERT_GE(held.readEnd, 0);
  ASSERT_GE(output.readEnd, 0);
  ASSERT_GE(go.readEnd, 0);
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    dup2(output.writeEnd, STDOUT_FILENO);
    close(output.writeEnd);
    close(held.readEnd);
    close(output.readEnd);
    close(go.writeEnd);
    ReleaseInBackground(held.writeEnd);
    LeaveTheEndToALingeringProcess();
    // The program has let go of its own copy: the lingering process holds the file now.
    const bool handedOver = fcntl(held.writeEnd, F_GETFD) == -1 && errno == EBADF;
    close(STDOUT_FILENO);
    char byte = 0;
    if (read(go.readEnd, &byte, 1) != 1) _exit(2);
    _exit(handedOver ? 0 : 3);
  }
  close(held.writeEnd);
  close(output.writeEnd);
  close(go.readEnd);

  // The program has let go of its output, and the lingering process never held on to it...
  EXPECT_TRUE(EndOfFileWithin(output.readEnd, 10000));
  // ...while the file is still held (by the lingering process alone, as the program's exit
  // code tells), as the program has not exited.
  EXPECT_FALSE(EndOfFileWithin(held.readEnd, 0));

  ASSERT_EQ(write(go.writeEnd, "g", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(program, &status, 0), program);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Once the program is gone, so is the lingering process, and the file with it.
  EXPECT_TRUE(EndOfFileWithin(held.readEnd, 10000));
  close(held.readEnd);
  close(output.readEnd);
  close(go.writeEnd);
}

// With nothing held, the lingering process still lets go of what it was copied with and
// ends with the program: a pipe the program held reaches its end once the program is gone.
TEST(LingeringEndTest, ALingeringProcessWithNothingHeldEndsWithTheProgram) {
  const Pipe watch;
  ASSERT_GE(watch.readEnd, 0);
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    close(watch.readEnd);
    close(TakeLastHeldFile());
    // The lingering process is copied with this write end and lets go of it at once: only
    // the program's own copy keeps the pipe open, until its exit.
    LeaveTheEndToALingeringProcess();
    _exit(0);
  }
  close(watch.writeEnd);
  int status = 0;
  ASSERT_EQ(waitpid(program, &status, 0), program);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_TRUE(EndOfFileWithin(watch.readEnd, 10000));
  close(watch.readEnd);
}

}  // namespace
}  // namespace tolmar
