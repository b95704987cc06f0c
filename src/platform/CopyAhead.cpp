// A text copy on a thread of its own, installed or discarded at its turn.
#include "platform/CopyAhead.h"

#include <optional>
#include <system_error>
#include <thread>

#include "platform/FileOperations.h"
#include "platform/FileReplacement.h"
#include "platform/FileResult.h"
#include "platform/StopSignals.h"
#include "platform/TextCopy.h"
#include "platform/TextFile.h"

namespace tolmar {

// What the copy's thread works on; the program reads it only after the thread has ended.
struct CopyAhead::Work {
  std::string source;
  std::string destination;
  TextFile input;
  TextFile output;
  // The first step that failed, as CheckIOResult would report it.
  std::string failedOperation;
  int failedResult = 0;
  std::optional<PreparedReplacement> prepared;  // the copy, complete and durable
  std::thread thread;

  // A CopyStepCheck that notes the failure instead of aborting.
  bool Failed(const std::string& operation) {
    const int result = IOResult();
    if (result == 0) return false;
    failedOperation = operation;
    failedResult = result;
    return true;
  }

  // The steps after the opens.
  void CopyAndClose() {
    const CopyStepCheck check = [this](const std::string& operation) { return Failed(operation); };
    if (!CopyTextLines(source, destination, input, output, check)) return;
    PreparedReplacement copy;
    const bool closed = output.CloseForLaterInstall(copy);
    if (!check("Write " + destination) && closed) prepared = copy;
  }

  void Wait() {
    if (thread.joinable()) thread.join();
  }
};

CopyAhead::CopyAhead() = default;

CopyAhead::~CopyAhead() {
  Discard();
}

void CopyAhead::Start(const std::string& source, const std::string& destination) {
  Discard();
  work_ = std::make_unique<Work>();
  Work& work = *work_;
  work.source = source;
  work.destination = destination;
  const int pendingBefore = IOResult();  // the program's, kept for it
  const CopyStepCheck check = [&work](const std::string& operation) {
    return work.Failed(operation);
  };
  if (OpenTextCopy(source, destination, work.input, work.output, check)) {
    try {
      // The stop signals are the program's thread's to take (its holds keep a rename and
      // its record together): the copy's thread starts with them held back, for good.
      const StopSignalsHeld held;
      work.thread = std::thread([&work] { work.CopyAndClose(); });
    } catch (const std::system_error&) {
      work.CopyAndClose();  // no thread to be had: the copy is made here and now
    }
  }
  if (pendingBefore != 0) SetIOResult(pendingBefore);
}

bool CopyAhead::Started() const {
  return work_ != nullptr;
}

void CopyAhead::Install() {
  if (work_ == nullptr) return;
  work_->Wait();
  if (work_->prepared) {
    InstallPrepared(*work_->prepared, work_->destination);
  } else {
    SetIOResult(work_->failedResult);
    CheckIOResult(work_->failedOperation);
  }
  work_.reset();
}

void CopyAhead::Discard() {
  if (work_ == nullptr) return;
  work_->Wait();
  if (work_->prepared) DiscardReplacement(*work_->prepared);
  work_.reset();
}

}  // namespace tolmar
