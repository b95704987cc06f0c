// Jobs run in worker processes: results in job order, each worker with its own state, a
// crashed job reported as missing, jobs held back by the start limit, and no worker keeping
// the program's folder lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileReplacement.h"
#include "platform/FolderLock.h"
#include "platform/OwnTemporaryFolder.h"
#include "platform/StopSignals.h"
#include "platform/WorkerProcesses.h"
#include "support/BatchFolders.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

// State a job changes: each worker has its own copy, the taker's stays as it was.
int jobsRunHere = 0;

std::string Square(std::size_t index) {
  ++jobsRunHere;
  return std::to_string(index * index) + " after " + std::to_string(jobsRunHere - 1);
}

TEST(WorkerProcessesTest, ResultsComeInJobOrderAndWorkersKeepTheirOwnState) {
  jobsRunHere = 0;
  WorkerProcesses workers(4, 40, 6, Square);
  ASSERT_TRUE(workers.Running());
  for (std::size_t i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const std::optional<std::string> result = workers.TakeResult(i);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->substr(0, result->find(' ')), std::to_string(i * i));
  }
  EXPECT_EQ(jobsRunHere, 0);
}

TEST(WorkerProcessesTest, AWorkerThatDiesInAJobGivesNoResultAndTheOthersStillDo) {
  WorkerProcesses workers(3, 10, 4, [](std::size_t index) {
    if (index == 4) _exit(3);                 // as a worker that dies inside a job
    return std::string(100000 + index, 'x');  // longer than one read
  });
  for (std::size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const std::optional<std::string> result = workers.TakeResult(i);
    if (i == 4) {
      EXPECT_FALSE(result.has_value());
    } else {
      ASSERT_TRUE(result.has_value());
      EXPECT_EQ(result->size(), 100000 + i);
    }
  }
}

TEST(WorkerProcessesTest, JobsFromTheStartLimitOnAreLeftToTheTaker) {
  WorkerProcesses workers(
      2, 6, 6, [](std::size_t index) { return std::to_string(index); }, {}, {}, {}, 3);
  EXPECT_EQ(workers.TakeResult(0), "0");
  EXPECT_EQ(workers.TakeResult(1), "1");
  EXPECT_EQ(workers.TakeResult(2), "2");
  EXPECT_FALSE(workers.TakeResult(3).has_value());  // the taker runs it
  workers.SetStartLimit(6);
  EXPECT_EQ(workers.TakeResult(4), "4");
  EXPECT_EQ(workers.TakeResult(5), "5");
}

TEST(WorkerProcessesTest, OneWorkerOrOneJobStartsNoWorkers) {
  const auto job = [](std::size_t) { return std::string("x"); };
  EXPECT_FALSE(WorkerProcesses(1, 10, 4, job).Running());
  WorkerProcesses single(8, 1, 4, job);
  EXPECT_FALSE(single.Running());
  EXPECT_FALSE(single.TakeResult(0).has_value());
}

// A killed program's lock must end with it: the workers, still alive and waiting for jobs,
// hold no copy of it. Releasing the program's own descriptor stands for its end.
TEST(WorkerProcessesTest, WorkersKeepNoCopyOfTheProgramsFolderLock) {
  const test::TempDirectory folder;
  FolderLock held;
  ASSERT_TRUE(held.TryAcquire(folder.Path()));
  WorkerProcesses workers(2, 2, 2, [](std::size_t index) { return std::to_string(index); });
  ASSERT_TRUE(workers.Running());
  // Both jobs are handed out at once, one to each worker: both workers have started.
  EXPECT_EQ(workers.TakeResult(0), "0");
  EXPECT_EQ(workers.TakeResult(1), "1");
  FolderLock other;
  EXPECT_FALSE(other.TryAcquire(folder.Path()));  // the program still holds it
  held.Release();
  EXPECT_TRUE(other.TryAcquire(folder.Path()));
}

// Jobs that leave a file each, which their worker removes as it ends, as a batch worker
// removes the files it wrote ahead and the batch did not install.
std::vector<std::string>& FilesLeftHere() {
  static std::vector<std::string> files;
  return files;
}

WorkerProcesses::Job LeavingAFile(const test::TempDirectory& folder) {
  return [&folder](std::size_t index) {
    const std::string name = folder.Write("job" + std::to_string(index), "x");
    FilesLeftHere().push_back(name);
    return std::to_string(index);
  };
}

void RemoveFilesLeftHere() {
  for (const std::string& name : FilesLeftHere()) unlink(name.c_str());
}

// An early end (the taker stops after three results) lets every worker finish its job and
// run its end: nothing of theirs is left once the pool is gone.
TEST(WorkerProcessesTest, EveryWorkerRunsItsEndBeforeThePoolIsGone) {
  const test::TempDirectory folder;
  {
    WorkerProcesses workers(3, 100, 6, LeavingAFile(folder), &RemoveFilesLeftHere);
    ASSERT_TRUE(workers.Running());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(workers.TakeResult(i), std::to_string(i));
  }
  EXPECT_EQ(test::DirectoryNames(folder.Path()), std::vector<std::string>{});
}

// True once the process has ended: it waits to be reaped, or is.
bool ProcessHasEnded(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) return true;
  std::string line;
  std::getline(stat, line);
  const std::size_t afterName = line.rfind(')');
  return afterName != std::string::npos && line.size() > afterName + 2 &&
         line[afterName + 2] == 'Z';
}

// True once the process whose id the file holds has ended.
bool HasEnded(const std::string& pidFile) {
  std::ifstream in(pidFile);
  int pid = 0;
  return (in >> pid) && pid > 0 && ProcessHasEnded(pid);
}

// What a worker's end leaves running: a process that holds the worker's descriptors (its
// channel among them, as a replaced file's slow release holds its exit) until it is stopped,
// or for ten seconds at most. Its pid is added to pidFile.
WorkerProcesses::WorkerEnd LeavingAHolder(const std::string& pidFile) {
  return [pidFile] {
    const pid_t holder = fork();
    if (holder == 0) {
      sleep(10);
      _exit(0);
    }
    std::ofstream(pidFile, std::ios::app) << holder << "\n";
  };
}

// The pool's end waits for each worker's end mark, not for its exit: a worker whose
// descriptors are still held after its end does not keep the taker waiting.
TEST(WorkerProcessesTest, ThePoolsEndDoesNotWaitForAWorkersExitAfterItsEnd) {
  const test::TempDirectory folder;
  const std::string pidFile = folder.File("holders.pid");
  {
    WorkerProcesses workers(3, 6, 6, Square, LeavingAHolder(pidFile));
    ASSERT_TRUE(workers.Running());
    for (std::size_t i = 0; i < 6; ++i) EXPECT_TRUE(workers.TakeResult(i));
  }
  std::ifstream in(pidFile);
  std::vector<int> holders;
  for (int pid = 0; in >> pid;) holders.push_back(pid);
  EXPECT_EQ(holders.size(), 3u);
  for (const int pid : holders) {
    EXPECT_FALSE(ProcessHasEnded(pid)) << "the pool waited for a worker's exit";
    kill(pid, SIGKILL);
  }
}

// A worker that dies inside a job runs no end: a result it gave before, which the taker
// never takes, still leaves a file. The taker's ResultLost gets that result at the pool's
// end and removes the file; the results of the worker that ended normally are its own.
TEST(WorkerProcessesTest, AResultOfADeadWorkerNeverTakenGoesToResultLost) {
  const test::TempDirectory folder;
  const std::string pidFile = folder.File("dying.pid");
  std::vector<std::string> lost;
  {
    // Two workers: the first holds jobs 0 and 2, the second jobs 1 and 3.
    WorkerProcesses workers(
        2, 4, 4,
        [&](std::size_t index) -> std::string {
          if (index == 3) {
            // Whole or not there: the file is read while this process ends.
            std::rename(folder.Write("dying.part", std::to_string(getpid())).c_str(),
                        pidFile.c_str());
            _exit(3);  // as a worker that crashes inside a job
          }
          if (index == 0) {
            // The taker takes this one only: it waits until the other worker is dead.
            for (int i = 0; i < 20000 && !HasEnded(pidFile); ++i) usleep(1000);
            return "0";
          }
          const std::string name = folder.Write("job" + std::to_string(index), "x");
          FilesLeftHere().push_back(name);
          return name;
        },
        &RemoveFilesLeftHere,
        [&](const std::string& result) {
          lost.push_back(result);
          unlink(result.c_str());
        });
    ASSERT_TRUE(workers.Running());
    EXPECT_EQ(workers.TakeResult(0), "0");
    ASSERT_TRUE(HasEnded(pidFile));
  }
  EXPECT_EQ(lost, std::vector<std::string>{folder.File("job1")});
  EXPECT_EQ(test::DirectoryNames(folder.Path()), std::vector<std::string>{"dying.pid"});
}

// A job killed in its middle, with the temporary file of a replacement begun in the folder
// the jobs write in (or in the worker's own folder there, ownFolder); before it, the same
// worker made a folder and a file of its own under names like its temporary files' and the
// test put another process's temporary file there. The job that crashes is the worker's
// second (the first, its result taken, left its pid), so its pid is known before it dies.
std::string JobKilledInItsMiddle(const test::TempDirectory& folder, std::size_t index,
                                 bool ownFolder) {
  if (index == 0) {
    const std::string pid = std::to_string(getpid());
    mkdir(folder.File(".tolmar-" + pid + "-folder").c_str(), 0700);
    folder.Write(".tolmar-" + pid + "-toolong", "not a temporary file's name");
    return pid;
  }
  if (index == 2) {
    if (ownFolder && !MakeOwnTemporaryFolder(folder.Path())) return "no own folder";
    Replacement replacement;
    if (BeginReplacement(folder.File("a.pas"), replacement, -1)) {
      std::fputs("half of a text", replacement.file);
      std::fflush(replacement.file);
      raise(SIGKILL);
    }
  }
  return std::to_string(index);
}

// Whatever names the folder holds, but another process's temporary file and what the
// killed worker made in its first job are what the test expects to stay.
std::vector<std::string> KeptNames(const std::string& workerPid) {
  std::vector<std::string> names{".tolmar-" + workerPid + "-folder",
                                 ".tolmar-" + workerPid + "-toolong", ".tolmar-1-abcdef"};
  std::sort(names.begin(), names.end());
  return names;
}

// A worker killed in the middle of a job runs no end: the temporary file it was writing
// has no result that names it. The pool's end removes the regular files named as that
// worker's temporary files in the folder the jobs write in, and the worker's own folder
// there with its file, and nothing else.
TEST(WorkerProcessesTest, TheTemporaryFilesOfAWorkerKilledInAJobAreRemovedAtThePoolsEnd) {
  for (const bool ownFolder : {false, true}) {
    SCOPED_TRACE(ownFolder);
    const test::TempDirectory folder;
    folder.Write(".tolmar-1-abcdef", "another process's");
    std::string killedPid;
    {
      // Two workers, window 1: the first worker holds jobs 0 and 2.
      WorkerProcesses workers(
          2, 4, 1,
          [&](std::size_t index) { return JobKilledInItsMiddle(folder, index, ownFolder); }, {}, {},
          folder.Path());
      ASSERT_TRUE(workers.Running());
      const std::optional<std::string> first = workers.TakeResult(0);
      ASSERT_TRUE(first.has_value());
      killedPid = *first;
      EXPECT_EQ(workers.TakeResult(1), "1");
      EXPECT_FALSE(workers.TakeResult(2).has_value());
      EXPECT_EQ(workers.TakeResult(3), "3");
    }
    EXPECT_EQ(test::DirectoryNames(folder.Path()), KeptNames(killedPid));
  }
}

// Says a line to the test from the taker's process and waits there for the stop signal.
using TellAndWait = std::function<void(const std::string&)>;

// Runs taker in a child process of the test with the stop-signal handlers installed (its
// standard output, where the handler writes "ExitCode 1", quiet). Once taker has told its
// line the child gets a stop signal and must end with exit code 1. Returns the line.
std::string StoppedTaker(const std::function<void(const TellAndWait&)>& taker) {
  int ready[2];
  if (pipe(ready) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "no fork";
    return {};
  }
  if (child == 0) {
    close(ready[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    InstallStopSignalHandlers();
    taker([&ready](const std::string& line) {
      const std::string told = line + "\n";
      [[maybe_unused]] const ssize_t written = write(ready[1], told.data(), told.size());
      for (;;) pause();
    });
    _exit(2);  // the taker never told
  }
  close(ready[1]);
  char told[32] = {};
  EXPECT_GT(read(ready[0], told, sizeof told - 1), 0);
  close(ready[0]);
  kill(child, SIGTERM);
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  return std::string(told, std::strcspn(told, "\n"));
}

// The same crash, then a stop signal to the taker: whether the taker has noticed the lost
// worker already or its handler finds it dead while waiting for the workers' ends, the
// temporary file (and the worker's own folder, where it had one) is gone when the taker is.
TEST(WorkerProcessesTest, AStopSignalAfterAWorkerWasKilledInAJobRemovesItsTemporaryFiles) {
  const std::pair<bool, bool> rounds[] = {
      {true, false}, {false, false}, {true, true}, {false, true}};
  for (const auto& round : rounds) {
    const bool noticed = round.first;
    const bool ownFolder = round.second;
    SCOPED_TRACE(std::string(noticed ? "noticed" : "not noticed") +
                 (ownFolder ? ", own folder" : ""));
    const test::TempDirectory folder;
    folder.Write(".tolmar-1-abcdef", "another process's");
    const std::string killedPid = StoppedTaker([&](const TellAndWait& tell) {
      WorkerProcesses workers(
          2, 4, 1,
          [&](std::size_t index) { return JobKilledInItsMiddle(folder, index, ownFolder); }, {}, {},
          folder.Path());
      std::optional<std::string> pid = workers.Running() ? workers.TakeResult(0) : std::nullopt;
      if (pid && workers.TakeResult(1) != "1") pid.reset();
      if (pid && noticed && workers.TakeResult(2).has_value()) pid.reset();
      if (pid && !noticed) {
        // Dead, but not yet seen by the taker: the job's file is there.
        for (int i = 0; i < 20000 && !ProcessHasEnded(std::stoi(*pid)); ++i) usleep(1000);
      }
      tell(pid ? *pid : "-");
    });
    EXPECT_NE(killedPid, "-");
    EXPECT_EQ(test::DirectoryNames(folder.Path()), KeptNames(killedPid));
  }
}

// A stop signal to the taker waits for its workers to end (they ignore the signal), so when
// the taker is gone their files are gone too.
TEST(WorkerProcessesTest, AStopSignalToTheTakerWaitsForEveryWorkersEnd) {
  const test::TempDirectory folder;
  const std::string started = StoppedTaker([&](const TellAndWait& tell) {
    WorkerProcesses workers(3, 100, 6, LeavingAFile(folder), &RemoveFilesLeftHere);
    tell(workers.Running() && workers.TakeResult(0).has_value() ? "1" : "0");
  });
  EXPECT_EQ(started, "1");
  EXPECT_EQ(test::DirectoryNames(folder.Path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace tolmar
