// Jobs run ahead in worker processes, their results taken in job order. Each worker is a
// copy of the program made when the pool starts, so it carries its own module state and
// shares nothing with the other workers or the program that takes the results.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tolmar {

// The processors this program may run on (at least 1).
int AvailableProcessors();

class WorkerProcesses {
 public:
  // A job gives its result as bytes. It runs in a worker: it may change the worker's
  // state freely but must write no console line; files it leaves for the taker it removes
  // again at the worker's end (WorkerEnd), where the taker has installed what it wanted.
  using Job = std::function<std::string(std::size_t index)>;
  // Runs in a worker as it ends: when the taker ends the pool, stops, or dies.
  using WorkerEnd = std::function<void()>;
  // Runs in the taker for each result of a worker that ended by itself (it crashed or was
  // killed) that is never taken (the pool ends first, or the taker skips it): that worker
  // does not run its end, so what the result left for the taker is removed here.
  using ResultLost = std::function<void(const std::string& result)>;

  // Starts workers (at most one per job) for jobs 0 .. jobCount - 1. At most window results
  // wait at a time, so a worker never runs far ahead of the one who takes them. Nothing
  // starts when fewer than two workers are asked for or when a worker cannot be made;
  // Running() then tells so and every result is missing. The jobs make their temporary
  // files (TemporaryNamePattern) in temporaryFolder, if given, or in their own folders
  // there (OwnTemporaryFolder): at the pool's end, or at a stop signal, those a worker
  // that ended by itself was writing are removed, and its own folder. The first
  // jobs are handed out as the workers are made, up to startLimit (see SetStartLimit).
  WorkerProcesses(int workers, std::size_t jobCount, std::size_t window, Job job,
                  WorkerEnd atEnd = {}, ResultLost lost = {},
                  const std::string& temporaryFolder = {},
                  std::size_t startLimit = static_cast<std::size_t>(-1));
  WorkerProcesses(const WorkerProcesses&) = delete;
  WorkerProcesses& operator=(const WorkerProcesses&) = delete;
  // Ends the workers: each finishes the job it is in and runs its WorkerEnd; the rest of
  // its exit (closing what it holds) is not waited for. A stop signal meanwhile waits for
  // them the same way, to their exit (they ignore the stop signals themselves). The
  // results of lost workers never taken go to ResultLost; then the temporary files those
  // workers left (of the job they were in, of results they had not sent yet) are removed.
  ~WorkerProcesses();

  bool Running() const { return !workers_.empty(); }
  // Jobs from limit on are not handed out until the limit is raised (a job that must see
  // what the taker writes first). The first limit comes with the pool, which hands out
  // jobs as it starts: a later limit only raises it.
  void SetStartLimit(std::size_t limit);
  // The result of a job, waiting for it; missing when its worker ended without one (the
  // job crashed), when it lies beyond the start limit, or when no workers run.
  std::optional<std::string> TakeResult(std::size_t index);

 private:
  // A worker holds its next job while it runs one, so it goes on at once when it is done,
  // before its answer is read.
  static constexpr std::size_t JobsPerWorker = 2;

  struct Worker {
    int pid = -1;
    int channel = -1;              // our end of the socket pair
    int signalSlot = -1;           // its registration with the stop signals
    std::deque<std::size_t> jobs;  // handed to it and not answered yet, oldest first
    std::string received;          // bytes of a result not yet complete
    bool ended = false;            // its end mark came: it has run its end
  };

  void StartWorkers(int count);
  [[noreturn]] void ServeJobs(int channel);
  void HandOutJobs(std::size_t perWorker = JobsPerWorker);
  bool WaitForRound(std::size_t perWorker) const;
  // Receives from each worker holding a job whose answer has come, waiting up to timeout
  // milliseconds (-1: without end) for the first; false when no worker holds a job.
  bool ReceiveAnswers(int timeout);
  void ReceiveFrom(Worker& worker);
  void TakeAnswers(Worker& worker);
  void LoseWorker(Worker& worker);
  void EndWorker(Worker& worker);     // StopWorker, then ReapWorker
  void StopWorker(Worker& worker);    // closes its channel and kills it
  void CloseChannel(Worker& worker);  // its sign to end after its job
  // Waits for its end; false when it did not end by its own normal exit (then it has not
  // run its WorkerEnd, and it is remembered as lost).
  bool ReapWorker(Worker& worker);
  void RemoveFilesOfLostWorkers();
  void AwaitEnds();  // after the sign to end, until every worker has closed its channel
  void LeaveExiting(Worker& worker);  // one that has run its end, left to exit by itself
  static void ReapExitingWorkers();   // of the pools before
  void MarkResultsLost(int pid);  // of a worker that will not remove what they left

  // A result received and not taken yet, with the worker that gave it.
  struct Answer {
    std::optional<std::string> result;  // missing: the job crashed
    int worker = -1;                    // its process id
    bool workerLost = false;            // that worker ended by itself since
  };

  void LeaveUntaken(Answer& answer);  // a result that will never be taken

  Job job_;
  WorkerEnd atEnd_;
  ResultLost lost_;
  std::size_t jobCount_;
  std::size_t window_;
  std::size_t nextJob_ = 0;    // the first job not yet handed out
  std::size_t nextTaken_ = 0;  // the first job whose result was not yet taken
  std::size_t startLimit_;
  std::vector<Worker> workers_;
  std::deque<std::size_t> orphans_;  // handed to a worker that ended before it began them
  std::map<std::size_t, Answer> results_;
  // A worker that ended without removing its files, with its registration with the stop
  // signals, kept until the pool's end removes them.
  struct LostWorker {
    int pid = -1;
    int signalSlot = -1;
  };
  std::vector<LostWorker> lostWorkers_;
  int temporaryFolder_ = -1;  // a descriptor of the folder the jobs write in
};

}  // namespace tolmar
