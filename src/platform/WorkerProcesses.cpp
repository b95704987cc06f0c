// Worker processes over socket pairs: the taker sends a job number, the worker answers with
// the number, the length of the result and the result.
#include "platform/WorkerProcesses.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

#include "platform/FolderLock.h"
#include "platform/StopSignals.h"
#include "platform/TemporaryNames.h"

namespace tolmar {
namespace {

constexpr std::size_t HeaderSize = 2 * sizeof(std::uint64_t);  // job number, result length
// In place of a job number: the worker has run its end (what it removes for the taker is
// gone). It exits after it, closing what it holds, which the taker need not wait for.
constexpr std::uint64_t EndMark = ~std::uint64_t{0};

bool SendAll(int channel, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t sent = send(channel, data, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool ReceiveAll(int channel, char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t got = read(channel, data, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

std::uint64_t ReadNumber(const char* bytes) {
  std::uint64_t number;
  std::memcpy(&number, bytes, sizeof number);
  return number;
}

// A worker ignores the stop signals: the program that takes its results waits for it when
// one arrives, after closing its channel, and the worker ends at its next step there,
// removing what it wrote but the taker did not install.
void SetWorkerSignals() {
  IgnoreStopSignals();
  for (int signal : {SIGQUIT, SIGPIPE}) std::signal(signal, SIG_DFL);
}

// The job held ahead is not begun once the taker has closed its end: it would not take it.
bool TakerGone(int channel) {
  pollfd hangup{channel, POLLRDHUP, 0};
  return poll(&hangup, 1, 0) > 0 && (hangup.revents & (POLLRDHUP | POLLHUP)) != 0;
}

// Waits until the next job (or the taker's end) has come. A read blocked on the socket would
// be woken each time the taker reads one of this worker's answers (the freed room wakes every
// sleeper of the socket, whatever it waits for), which costs the taker a wake-up per answer;
// a poll for input only is not woken by that.
bool AwaitJob(int channel) {
  pollfd input{channel, POLLIN | POLLRDHUP, 0};
  for (;;) {
    if (poll(&input, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

// Workers whose exit the pool that ran them did not wait for.
std::vector<int>& ExitingWorkers() {
  static std::vector<int> pids;
  return pids;
}

}  // namespace

int AvailableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count > 0 ? count : 1;
}

WorkerProcesses::WorkerProcesses(int workers, std::size_t jobCount, std::size_t window, Job job,
                                 WorkerEnd atEnd, ResultLost lost,
                                 const std::string& temporaryFolder, std::size_t startLimit)
    : job_(std::move(job)),
      atEnd_(std::move(atEnd)),
      lost_(std::move(lost)),
      jobCount_(jobCount),
      window_(window < 1 ? 1 : window),
      startLimit_(std::min(startLimit, jobCount)) {
  const std::size_t wanted = std::min<std::size_t>(workers < 0 ? 0 : workers, jobCount);
  if (wanted < 2) return;
  ReapExitingWorkers();
  if (!temporaryFolder.empty()) {
    temporaryFolder_ = open(temporaryFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  StartWorkers(static_cast<int>(wanted));
  HandOutJobs();
}

WorkerProcesses::~WorkerProcesses() {
  // Every worker is told to end before any is waited for: their ends overlap.
  // A worker is not killed: it ends after the job it is in and runs its end, which removes
  // what it wrote for the taker.
  ReceiveAnswers(0);  // what came already, and which workers have ended by themselves
  for (Worker& worker : workers_) {
    // Its sign to end; its answers and its end mark still come back.
    if (worker.channel >= 0) shutdown(worker.channel, SHUT_WR);
  }
  AwaitEnds();
  for (auto& [index, answer] : results_) LeaveUntaken(answer);
  RemoveFilesOfLostWorkers();
  if (temporaryFolder_ >= 0) close(temporaryFolder_);
}

// Only now: until the last result is taken, a lost worker's files of the results it gave
// may still be installed; what is left under its names was never handed over, or never
// taken.
void WorkerProcesses::RemoveFilesOfLostWorkers() {
  for (const LostWorker& lost : lostWorkers_) {
    RemoveTemporaryFilesOf(temporaryFolder_, lost.pid);
    UnregisterHelperProcess(lost.signalSlot);
  }
  lostWorkers_.clear();
}

// Until every worker has sent its end mark or closed its channel. One that sent its end mark
// has run its end: the rest of its exit is left to run on (reaped when the next pool starts),
// its channel closed at once, since its close on the worker's side comes only in that exit,
// after what the worker held (a replaced file's release can take milliseconds). One that
// closed without it ended by itself, inside a job or its end, and is waited for.
void WorkerProcesses::AwaitEnds() {
  for (;;) {
    std::vector<pollfd> waiting;
    std::vector<Worker*> owners;
    for (Worker& worker : workers_) {
      if (worker.channel < 0) continue;
      waiting.push_back(pollfd{worker.channel, POLLIN, 0});
      owners.push_back(&worker);
    }
    if (waiting.empty()) return;
    if (poll(waiting.data(), waiting.size(), -1) < 0 && errno != EINTR) return;
    for (std::size_t i = 0; i < waiting.size(); ++i) {
      if (waiting[i].revents == 0) continue;
      Worker& worker = *owners[i];
      char buffer[65536];
      const ssize_t got = read(worker.channel, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got > 0) {
        worker.received.append(buffer, static_cast<std::size_t>(got));
        TakeAnswers(worker);
        if (!worker.ended) continue;
      }
      CloseChannel(worker);
      if (worker.ended) {
        LeaveExiting(worker);
      } else {
        const int pid = worker.pid;
        if (!ReapWorker(worker)) MarkResultsLost(pid);
      }
    }
  }
}

void WorkerProcesses::LeaveExiting(Worker& worker) {
  ExitingWorkers().push_back(worker.pid);
  worker.pid = -1;
  UnregisterHelperProcess(worker.signalSlot);
  worker.signalSlot = -1;
}

void WorkerProcesses::ReapExitingWorkers() {
  for (const int pid : ExitingWorkers()) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  ExitingWorkers().clear();
}

void WorkerProcesses::MarkResultsLost(int pid) {
  for (auto& [index, answer] : results_) {
    if (answer.worker == pid) answer.workerLost = true;
  }
}

void WorkerProcesses::LeaveUntaken(Answer& answer) {
  if (answer.workerLost && answer.result && lost_) lost_(*answer.result);
  answer.result.reset();
}

void WorkerProcesses::StartWorkers(int count) {
  // Buffered output would be written again by every copy that flushed it.
  std::fflush(nullptr);
  for (int i = 0; i < count; ++i) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) break;
    Worker worker;
    {
      // A stop signal finds the new worker either not made or registered to be waited for,
      // and the worker's own copy of the program's handler never runs.
      const StopSignalsHeld held;
      worker.pid = fork();
      if (worker.pid == 0) {
        SetWorkerSignals();
      } else if (worker.pid > 0) {
        worker.signalSlot = RegisterHelperProcess(worker.pid, ends[0], temporaryFolder_);
      }
    }
    if (worker.pid < 0) {
      close(ends[0]);
      close(ends[1]);
      break;
    }
    if (worker.pid == 0) {
      close(ends[0]);
      for (const Worker& other : workers_) close(other.channel);
      CloseInheritedFolderLocks();  // the program's locks end with it, not with its workers
      ServeJobs(ends[1]);
    }
    close(ends[1]);
    worker.channel = ends[0];
    workers_.push_back(std::move(worker));
    // The workers made so far begin their first jobs while the others are made (a fork
    // takes about 0.1 ms): from the second on, when the pool surely runs.
    if (workers_.size() >= 2) HandOutJobs(1);
  }
  if (workers_.size() < 2) {
    for (Worker& worker : workers_) EndWorker(worker);
    workers_.clear();
  }
}

void WorkerProcesses::ServeJobs(int channel) {
  char header[sizeof(std::uint64_t)];
  while (AwaitJob(channel) && ReceiveAll(channel, header, sizeof header) && !TakerGone(channel)) {
    const std::uint64_t index = ReadNumber(header);
    const std::string result = job_(static_cast<std::size_t>(index));
    const std::uint64_t numbers[2] = {index, result.size()};
    if (!SendAll(channel, reinterpret_cast<const char*>(numbers), sizeof numbers) ||
        !SendAll(channel, result.data(), result.size())) {
      break;
    }
  }
  if (atEnd_) atEnd_();
  const std::uint64_t mark[2] = {EndMark, 0};
  SendAll(channel, reinterpret_cast<const char*>(mark), sizeof mark);
  // Never the normal exit: it would flush and close what the program that made us owns.
  _exit(0);
}

void WorkerProcesses::SetStartLimit(std::size_t limit) {
  startLimit_ = std::min(limit, jobCount_);
  HandOutJobs();
}

// Where the window is what holds the next jobs back, they wait until there is room for a
// round: each worker is then handed its jobs together, one wake-up for them all, instead of
// one job and one wake-up for each result taken.
bool WorkerProcesses::WaitForRound(std::size_t perWorker) const {
  const std::size_t windowEnd = nextTaken_ + window_;
  if (!orphans_.empty() || windowEnd >= startLimit_) return false;
  const std::size_t room = windowEnd > nextJob_ ? windowEnd - nextJob_ : 0;
  return room < std::min(window_, workers_.size() * perWorker);
}

void WorkerProcesses::HandOutJobs(std::size_t perWorker) {
  if (WaitForRound(perWorker)) return;
  // Every worker gets a job before any gets a second one; each is sent its jobs at once.
  std::vector<std::vector<std::uint64_t>> handed(workers_.size());
  for (std::size_t held = 1; held <= perWorker; ++held) {
    for (std::size_t w = 0; w < workers_.size(); ++w) {
      const Worker& worker = workers_[w];
      if (worker.channel < 0 || worker.jobs.size() + handed[w].size() >= held) continue;
      const bool orphan = !orphans_.empty();
      if (!orphan && (nextJob_ >= startLimit_ || nextJob_ >= nextTaken_ + window_)) break;
      handed[w].push_back(orphan ? orphans_.front() : nextJob_);
      if (orphan) {
        orphans_.pop_front();
      } else {
        ++nextJob_;
      }
    }
  }
  bool workerLost = false;
  for (std::size_t w = 0; w < workers_.size(); ++w) {
    if (handed[w].empty()) continue;
    Worker& worker = workers_[w];
    if (!SendAll(worker.channel, reinterpret_cast<const char*>(handed[w].data()),
                 handed[w].size() * sizeof(std::uint64_t))) {
      // Not begun: they go to the other workers.
      orphans_.insert(orphans_.begin(), handed[w].begin(), handed[w].end());
      LoseWorker(worker);
      workerLost = true;
      continue;
    }
    worker.jobs.insert(worker.jobs.end(), handed[w].begin(), handed[w].end());
  }
  if (workerLost) HandOutJobs(perWorker);
}

void WorkerProcesses::ReceiveFrom(Worker& worker) {
  char buffer[65536];
  const ssize_t got = read(worker.channel, buffer, sizeof buffer);
  if (got < 0 && errno == EINTR) return;
  if (got <= 0) {
    LoseWorker(worker);
    return;
  }
  worker.received.append(buffer, static_cast<std::size_t>(got));
  TakeAnswers(worker);
}

// Every whole answer received so far, in the order the jobs were handed out.
void WorkerProcesses::TakeAnswers(Worker& worker) {
  std::size_t at = 0;
  while (worker.received.size() - at >= HeaderSize) {
    const std::uint64_t length = ReadNumber(worker.received.data() + at + sizeof(std::uint64_t));
    if (worker.received.size() - at - HeaderSize < length) break;
    const std::uint64_t number = ReadNumber(worker.received.data() + at);
    if (number == EndMark) {
      worker.ended = true;
      at += HeaderSize + static_cast<std::size_t>(length);
      continue;
    }
    const std::size_t index = static_cast<std::size_t>(number);
    results_[index] =
        Answer{worker.received.substr(at + HeaderSize, static_cast<std::size_t>(length)), worker.pid};
    if (!worker.jobs.empty()) worker.jobs.pop_front();
    at += HeaderSize + static_cast<std::size_t>(length);
  }
  worker.received.erase(0, at);
}

// A worker that ended by itself ended inside the oldest job it held: that job has no
// result; the ones after it go to the other workers. The results it gave stay to be
// taken; what they left for the taker is no longer the worker's to remove.
void WorkerProcesses::LoseWorker(Worker& worker) {
  if (!worker.jobs.empty()) {
    results_[worker.jobs.front()] = Answer{std::nullopt, worker.pid};
    orphans_.insert(orphans_.end(), worker.jobs.begin() + 1, worker.jobs.end());
  }
  worker.jobs.clear();
  MarkResultsLost(worker.pid);
  EndWorker(worker);
}

void WorkerProcesses::EndWorker(Worker& worker) {
  StopWorker(worker);
  ReapWorker(worker);
}

void WorkerProcesses::StopWorker(Worker& worker) {
  CloseChannel(worker);
  if (worker.pid > 0) kill(worker.pid, SIGKILL);
}

void WorkerProcesses::CloseChannel(Worker& worker) {
  if (worker.channel >= 0) close(worker.channel);
  worker.channel = -1;
}

bool WorkerProcesses::ReapWorker(Worker& worker) {
  bool ended = true;
  if (worker.pid > 0) {
    // Waited for first without being reaped: until the hold below, a stop signal's handler
    // still finds it to wait for itself, and learns how it ended.
    siginfo_t info{};
    int waited;
    while ((waited = waitid(P_PID, static_cast<id_t>(worker.pid), &info, WEXITED | WNOWAIT)) < 0 &&
           errno == EINTR) {
    }
    ended = waited == 0 && info.si_code == CLD_EXITED && info.si_status == 0;
    const StopSignalsHeld held;
    while (waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (!ended) {
      NoteHelperLost(worker.signalSlot);
      lostWorkers_.push_back(LostWorker{worker.pid, worker.signalSlot});
      worker.signalSlot = -1;
    }
  }
  worker.pid = -1;
  UnregisterHelperProcess(worker.signalSlot);
  worker.signalSlot = -1;
  return ended;
}

std::optional<std::string> WorkerProcesses::TakeResult(std::size_t index) {
  for (auto it = results_.begin(); it != results_.end() && it->first < index;) {
    LeaveUntaken(it->second);  // results skipped over are never wanted
    it = results_.erase(it);
  }
  if (index >= nextTaken_) nextTaken_ = index + 1;
  if (!Running() || (index >= nextJob_ && index >= startLimit_)) {
    // Never handed out: the taker runs it, and it is never handed out later.
    if (index >= nextJob_) nextJob_ = index + 1;
    HandOutJobs();
    return std::nullopt;
  }
  if (index > nextJob_) nextJob_ = index;  // jobs skipped over are never started
  for (;;) {
    HandOutJobs();
    if (auto found = results_.find(index); found != results_.end()) {
      std::optional<std::string> result = std::move(found->second.result);
      results_.erase(found);
      // Answers that came meanwhile free their workers for their next jobs now, not only
      // when the taker next runs out of results: the workers keep running ahead.
      ReceiveAnswers(0);
      HandOutJobs();
      return result;
    }
    if (!ReceiveAnswers(-1)) {
      // Every worker has ended: what is left, the taker runs itself.
      if (index >= nextJob_) nextJob_ = index + 1;
      return std::nullopt;
    }
  }
}

bool WorkerProcesses::ReceiveAnswers(int timeout) {
  std::vector<pollfd> waiting;
  std::vector<Worker*> owners;
  for (Worker& worker : workers_) {
    if (worker.channel < 0 || worker.jobs.empty()) continue;
    waiting.push_back(pollfd{worker.channel, POLLIN, 0});
    owners.push_back(&worker);
  }
  if (waiting.empty()) return false;
  if (poll(waiting.data(), waiting.size(), timeout) < 0) return errno == EINTR;
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    if (waiting[i].revents != 0) ReceiveFrom(*owners[i]);
  }
  return true;
}

}  // namespace tolmar
