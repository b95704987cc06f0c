// The pool of file threads: work runs beside the caller, at once even when other work is in
// progress, on threads kept from one piece of work to the next, none of which takes a stop
// signal.
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "platform/FileThreads.h"

namespace tolmar {
namespace {

constexpr auto Limit = std::chrono::seconds(10);

// Runs work on a file thread and waits for it to end; the thread it ran on.
std::thread::id RunAndWait() {
  std::promise<std::thread::id> ran;
  std::future<std::thread::id> id = ran.get_future();
  RunOnFileThread([&ran] { ran.set_value(std::this_thread::get_id()); });
  if (id.wait_for(Limit) != std::future_status::ready) {
    ADD_FAILURE() << "the work did not run";
    return {};
  }
  return id.get();
}

TEST(FileThreadsTest, WorkRunsBesideTheCallerOnAThreadKeptForTheNext) {
  const std::thread::id first = RunAndWait();
  EXPECT_NE(first, std::this_thread::get_id());
  // The thread waits for work once its work is done: the next runs there.
  EXPECT_EQ(RunAndWait(), first);
}

// Two pieces of work that each wait for the other: they end only if both run at once.
TEST(FileThreadsTest, WorkHandedOverWhileOtherWorkRunsRunsAtOnce) {
  std::mutex lock;
  std::condition_variable changed;
  int arrived = 0;
  std::promise<bool> ends[2];
  for (std::promise<bool>& end : ends) {
    RunOnFileThread([&] {
      std::unique_lock<std::mutex> held(lock);
      ++arrived;
      changed.notify_all();
      end.set_value(changed.wait_for(held, Limit, [&] { return arrived == 2; }));
    });
  }
  for (std::promise<bool>& end : ends) {
    std::future<bool> ended = end.get_future();
    ASSERT_EQ(ended.wait_for(Limit * 2), std::future_status::ready);
    EXPECT_TRUE(ended.get());
  }
}

// A stop signal is the program's thread's to take: a file thread holds them back, whether it
// was started ahead or for the work.
TEST(FileThreadsTest, AFileThreadTakesNoStopSignal) {
  StartFileThreadsAhead(1);
  for (int round = 0; round < 3; ++round) {
    std::promise<bool> blocked;
    std::future<bool> answer = blocked.get_future();
    RunOnFileThread([&blocked] {
      sigset_t mask;
      pthread_sigmask(SIG_SETMASK, nullptr, &mask);
      blocked.set_value(sigismember(&mask, SIGINT) == 1 && sigismember(&mask, SIGTERM) == 1 &&
                        sigismember(&mask, SIGHUP) == 1);
    });
    ASSERT_EQ(answer.wait_for(Limit), std::future_status::ready);
    EXPECT_TRUE(answer.get()) << round;
  }
}

// A worker process is a copy of the program: the pool's threads are not copied with it, and
// its work still runs, on a thread of its own.
TEST(FileThreadsTest, AProcessCopiedFromTheProgramRunsItsWorkOnThreadsOfItsOwn) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer starts no thread in a copy of a process with threads";
#endif
  RunAndWait();  // the pool has a thread by now
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::promise<std::thread::id> ran;
    std::future<std::thread::id> id = ran.get_future();
    RunOnFileThread([&ran] { ran.set_value(std::this_thread::get_id()); });
    const bool done = id.wait_for(Limit) == std::future_status::ready &&
                      id.get() != std::this_thread::get_id();
    _exit(done ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace tolmar
