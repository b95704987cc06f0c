// Stop signals and the file-size limit, in a child process of the test: a signal during a
// whole replacement removes the temporary file and ends with exit code 1, the target kept
// as it was; a write past the file-size limit is a write error, not the end of the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "platform/FileResult.h"
#include "platform/StopSignals.h"
#include "platform/TextFile.h"
#include "support/BatchFolders.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::DirectoryNames;
using test::TempDirectory;

// Runs body in a child process with the program's signal handling; the child's exit code,
// or -1 when a signal ended it.
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    for (int number : {SIGXFSZ, SIGINT, SIGTERM, SIGHUP}) signal(number, SIG_DFL);
    InstallStopSignalHandlers();
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StopSignalsTest, ASignalDuringAReplacementRemovesTheTemporaryFile) {
  for (int number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(number);
    TempDirectory dir;
    const std::string target = dir.Write("source.pas", "the whole old text\r\n");
    const int exitCode = InChild([&] {
      TextFile file;
      file.RewriteWhole(target);
      file.WriteLine("half of the new");
      file.Flush();
      raise(number);
      return 0;  // not reached: the handler ends the program
    });
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(dir.Read("source.pas"), "the whole old text\r\n");
    EXPECT_EQ(DirectoryNames(dir.Path()), std::vector<std::string>{"source.pas"});
  }
}

TEST(StopSignalsTest, AWritePastTheFileSizeLimitIsAWriteError) {
  TempDirectory dir;
  const std::string name = dir.File("big.txt");
  const int exitCode = InChild([&] {
    const rlimit limit{16, 16};
    setrlimit(RLIMIT_FSIZE, &limit);
    TextFile file;
    file.Rewrite(name);
    file.WriteLine(std::string(100, 'x'));
    file.Close();
    return IOResult();
  });
  EXPECT_EQ(exitCode, DosWriteError);
}

TEST(StopSignalsTest, AForgottenFileIsLeftAlone) {
  TempDirectory dir;
  const std::string kept = dir.Write("kept.tmp", "x");
  const std::string removed = dir.Write("removed.tmp", "y");
  const int exitCode = InChild([&] {
    UnregisterTemporaryFile(RegisterTemporaryFile(kept));
    RegisterTemporaryFile(removed);
    raise(SIGTERM);
    return 0;
  });
  EXPECT_EQ(exitCode, 1);
  EXPECT_TRUE(dir.Exists("kept.tmp"));
  EXPECT_FALSE(dir.Exists("removed.tmp"));
}

}  // namespace
}  // namespace tolmar
