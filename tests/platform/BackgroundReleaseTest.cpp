// Files handed to the releasing thread are let go there, one hand-over late: a file held
// through a rename over it stays whole until then, so the rename itself never waits for its
// blocks to be freed.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/BackgroundRelease.h"
#include "platform/ReplacedFiles.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::TempDirectory;

// Whether fd still names an open file of this process, waiting a bounded time for the
// releasing thread to close it.
bool ClosedWithin(int fd, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(BackgroundReleaseTest, AHeldFileOutlivesARenameOverItUntilItIsLetGo) {
  const TempDirectory dir;
  dir.Write("OLD.PAS", std::string(100000, 'o'));
  dir.Write("NEW.PAS", "new text\r\n");
  const int held = HoldReplacedFile(dir.File("OLD.PAS"));
  if (held < 0) GTEST_SKIP() << "files are not held on this file system";
  ASSERT_EQ(std::rename(dir.File("NEW.PAS").c_str(), dir.File("OLD.PAS").c_str()), 0);

  struct stat info {};
  ASSERT_EQ(fstat(held, &info), 0);
  EXPECT_EQ(info.st_nlink, 0u);          // no name is left to the old file...
  EXPECT_EQ(info.st_size, 100000);       // ...and it is still whole, held
  EXPECT_EQ(dir.Read("OLD.PAS"), "new text\r\n");

  ReleaseInBackground(held);
  ReleaseInBackground(open(dir.File("OLD.PAS").c_str(), O_RDONLY | O_CLOEXEC));  // the next
  EXPECT_TRUE(ClosedWithin(held, std::chrono::seconds(10)));
  close(TakeLastHeldFile());
}

// Each file is let go when the next is handed over; the last stays held until it is taken.
TEST(BackgroundReleaseTest, EveryFileHandedOverIsLetGoOneHandOverLate) {
  const TempDirectory dir;
  std::vector<int> held;
  for (int i = 0; i < 20; ++i) {
    const std::string name = "F" + std::to_string(i) + ".PAS";
    dir.Write(name, "x");
    held.push_back(open(dir.File(name).c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_GE(held.back(), 0);
  }
  ReleaseInBackground(-1);  // nothing to let go
  for (const int file : held) ReleaseInBackground(file);
  for (std::size_t i = 0; i + 1 < held.size(); ++i) {
    EXPECT_TRUE(ClosedWithin(held[i], std::chrono::seconds(10))) << i;
  }
  EXPECT_NE(fcntl(held.back(), F_GETFD), -1);  // still held, though all before it are let go
  EXPECT_EQ(TakeLastHeldFile(), held.back());
  EXPECT_EQ(TakeLastHeldFile(), -1);
  close(held.back());
}

// A worker process is a copy of the program: it has no releasing thread of the program's, and
// what it hands over is still done, by itself (here, an emptying it waits for).
TEST(BackgroundReleaseTest, AProcessCopiedFromTheProgramReleasesOnItsOwn) {
  const TempDirectory dir;
  const std::string before = dir.Write("BEFORE.PAS", "x");
  ReleaseInBackground(open(before.c_str(), O_RDONLY | O_CLOEXEC));
  // The thread runs by now, and may still be busy at the fork.
  ReleaseInBackground(open(before.c_str(), O_RDONLY | O_CLOEXEC));
  const std::string name = dir.Write("COPY.PAS", std::string(50000, 'c'));

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = open(name.c_str(), O_WRONLY);
    std::future<int> emptied = EmptyInBackground(fd);
    const bool done = emptied.wait_for(std::chrono::seconds(10)) == std::future_status::ready &&
                      emptied.get() == 0;
    _exit(done ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.Read("COPY.PAS"), "");
  close(TakeLastHeldFile());
}

}  // namespace
}  // namespace tolmar
