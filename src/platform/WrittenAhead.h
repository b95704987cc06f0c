// A file written ahead of its turn: a text copy of a file (as CopyTextFile writes it), or a
// text handed over piece by piece as it is written elsewhere (as ReplaceWithText writes it).
// It is read, written and made durable (fsync) in a temporary file beside its destination
// on a file thread (FileThreads) while the program goes on, and renamed over the destination only at
// its turn. Nothing of it is reported while it runs: at its turn, the first step that failed
// is reported exactly as the whole operation reports it ("Open ", "Read " or "Write " and the
// name, with the step's result code), so that a file written early reports what a file
// written at its turn would have.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/OutputCopy.h"

namespace tolmar {

class WrittenAhead : public OutputCopy {
 public:
  WrittenAhead();
  WrittenAhead(const WrittenAhead&) = delete;
  WrittenAhead& operator=(const WrittenAhead&) = delete;
  ~WrittenAhead() override;  // discards a file not installed

  // Starts copying source over destination (as CopyTextFile takes them). The opens happen
  // here, the rest on the file's thread. The program's pending result is left as it was.
  void StartCopy(const std::string& source, const std::string& destination);
  // Starts the replacement of destination with a text handed over by Take and complete at
  // Finish. The temporary file is made here; the program's pending result is left as it was.
  void StartText(const std::string& destination);
  // A piece of the text: the pieces in order are the text.
  void Take(std::string_view piece) override;
  // The text is complete: its end and its fsync go on on the file's thread.
  void Finish();

  bool Started() const;

  // At the file's turn: waits for it and renames it over its destination. When a step
  // failed (the rename too), aborts with File_Err as the whole operation does; the
  // destination is then as it was and nothing of the file is left.
  void Install();

  // Waits for the file and removes it; its destination stays as it was.
  void Discard();

 private:
  struct Work;
  std::unique_ptr<Work> work_;
};

}  // namespace tolmar
