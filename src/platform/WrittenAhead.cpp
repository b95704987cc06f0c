// A file written on a thread of its own, installed or discarded at its turn.
#include "platform/WrittenAhead.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/BackgroundRelease.h"
#include "platform/FileOperations.h"
#include "platform/FileReplacement.h"
#include "platform/FileResult.h"
#include "platform/FileThreads.h"
#include "platform/ReplacedFiles.h"
#include "platform/TextCopy.h"
#include "platform/TextFile.h"

namespace tolmar {

// What the file's thread works on; the program reads its outcome only after the thread's
// work has ended, and hands it pieces of a text through the queue.
namespace {

// How much of a text is handed over before the file's thread is woken to write it and
// start its writeback: the pieces a run hands over are of this size. Larger batches wake
// the thread less often but leave more for the fsync at the end to wait for, which costs
// more (the big unit: 6.38 ms with batches of 64 KiB, 6.61 ms with 256 KiB, load 10).
constexpr std::size_t WakingBatch = 64 * 1024;

}  // namespace

struct WrittenAhead::Work {
  std::string destination;
  TextFile output;
  // The first step that failed, as CheckIOResult would report it.
  std::string failedOperation;
  int failedResult = 0;
  std::optional<PreparedReplacement> prepared;  // the file, complete and durable
  bool running = false;                         // handed to a file thread

  // A text handed over: its pieces waiting for the thread, and its end.
  std::mutex lock;
  std::condition_variable changed;
  std::deque<std::string> pieces;
  // Bytes handed over since the thread was last woken: it is woken for batches rather than
  // for every small piece, as each waking costs the program's thread a system call (and on
  // a virtual machine an interrupt to another processor).
  std::size_t unannounced = 0;
  bool complete = false;
  bool discarded = false;  // complete, and not to be written out: it is never installed
  // The thread's work is done and its outcome set; the thread touches the work no more.
  bool ended = false;
  std::condition_variable workEnded;

  ~Work() { Wait(); }

  // A CopyStepCheck that notes the failure instead of aborting.
  bool Failed(const std::string& operation) {
    const int result = IOResult();
    if (result == 0) return false;
    failedOperation = operation;
    failedResult = result;
    return true;
  }
  CopyStepCheck Check() {
    return [this](const std::string& operation) { return Failed(operation); };
  }

  // The end of the file: written out, made durable, closed, waiting for its rename.
  void Close() {
    PreparedReplacement file;
    const bool closed = output.CloseForLaterInstall(file);
    if (!Failed("Write " + destination) && closed) prepared = file;
  }

  // A text's pieces as they come, each written as ReplaceWithText writes a text; after a
  // failed write the rest is only taken from the queue. A discarded text is abandoned as it
  // stands.
  void WriteText() {
    LineEndConversion conversion;
    bool failed = false;
    std::string converted;
    for (;;) {
      std::string piece;
      {
        std::unique_lock<std::mutex> held(lock);
        changed.wait(held, [this] { return complete || !pieces.empty(); });
        if (discarded) {
          output.Abandon();
          return;
        }
        if (pieces.empty()) break;
        piece = std::move(pieces.front());
        pieces.pop_front();
      }
      if (failed) continue;
      conversion.Convert(piece, converted);
      output.Write(converted);
      failed = Failed("Write " + destination);
      if (!failed) output.StartWriteback();  // the end's fsync then waits for less
    }
    if (!failed && !conversion.Ending().empty()) {
      output.Write(conversion.Ending());
      failed = Failed("Write " + destination);
    }
    if (failed) {
      output.Abandon();
      return;
    }
    Close();
  }

  // Runs body on a file thread (where none can be had, here and now). The stop signals are
  // the program's thread's to take (its holds keep a rename and its record together): file
  // threads take none.
  void Run(const std::function<void()>& body) {
    running = true;
    RunOnFileThread([this, body] {
      body();
      End();
    });
  }

  // The last the thread does with this work: the notice is given under the lock, so that the
  // work may be destroyed as soon as its waiter has the lock.
  void End() {
    const std::lock_guard<std::mutex> held(lock);
    ended = true;
    workEnded.notify_one();
  }

  // Waits for the outcome; a work never run has none to wait for.
  void Wait() {
    if (!running) return;
    std::unique_lock<std::mutex> held(lock);
    workEnded.wait(held, [this] { return ended; });
  }
};

WrittenAhead::WrittenAhead() = default;

WrittenAhead::~WrittenAhead() {
  Discard();
}

void WrittenAhead::StartCopy(const std::string& source, const std::string& destination) {
  Discard();
  work_ = std::make_unique<Work>();
  Work& work = *work_;
  work.destination = destination;
  const int pendingBefore = IOResult();  // the program's, kept for it
  auto input = std::make_shared<TextFile>();
  if (OpenTextCopy(source, destination, *input, work.output, work.Check())) {
    work.Run([&work, input, source] {
      if (CopyTextLines(source, work.destination, *input, work.output, work.Check()))
        work.Close();
    });
  }
  if (pendingBefore != 0) SetIOResult(pendingBefore);
}

void WrittenAhead::StartText(const std::string& destination) {
  Discard();
  work_ = std::make_unique<Work>();
  Work& work = *work_;
  work.destination = destination;
  const int pendingBefore = IOResult();
  work.output.RewriteWhole(destination);
  if (!work.Failed("Open " + destination)) {
    work.Run([&work] { work.WriteText(); });
  } else {
    work.complete = true;  // nothing takes the pieces
  }
  if (pendingBefore != 0) SetIOResult(pendingBefore);
}

void WrittenAhead::Take(std::string_view piece) {
  if (work_ == nullptr || piece.empty()) return;
  {
    const std::lock_guard<std::mutex> held(work_->lock);
    if (work_->complete) return;
    work_->pieces.emplace_back(piece);
    work_->unannounced += piece.size();
    if (work_->unannounced < WakingBatch) return;
    work_->unannounced = 0;
  }
  work_->changed.notify_one();
}

void WrittenAhead::Finish() {
  if (work_ == nullptr) return;
  {
    const std::lock_guard<std::mutex> held(work_->lock);
    work_->complete = true;
  }
  work_->changed.notify_one();
}

bool WrittenAhead::Started() const {
  return work_ != nullptr;
}

void WrittenAhead::Install() {
  if (work_ == nullptr) return;
  Finish();
  work_->Wait();
  if (work_->prepared) {
    // The file it replaces is held through the rename and let go on the releasing thread:
    // the rename does not wait for the old file's blocks to be freed. (A file a worker wrote
    // ahead needs no such hold here: the worker holds what it replaces, FilesAhead.)
    const int replaced = HoldReplacedFile(work_->prepared->target);
    InstallPrepared(*work_->prepared, work_->destination);
    ReleaseInBackground(replaced);
  } else {
    // A failure is always noted; should none be, the file is still not installed.
    SetIOResult(work_->failedResult != 0 ? work_->failedResult : DosWriteError);
    CheckIOResult(!work_->failedOperation.empty() ? work_->failedOperation
                                                  : "Write " + work_->destination);
  }
  work_.reset();
}

void WrittenAhead::Discard() {
  if (work_ == nullptr) return;
  {
    const std::lock_guard<std::mutex> held(work_->lock);
    work_->complete = true;
    work_->discarded = true;
  }
  work_->changed.notify_one();
  work_->Wait();
  if (work_->prepared) DiscardReplacement(*work_->prepared);
  work_.reset();
}

}  // namespace tolmar
