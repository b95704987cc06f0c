// A text copy made ahead of its turn: started as soon as its source is known, it reads,
// writes and makes durable (fsync) a temporary file beside its destination on a thread of
// its own while the program goes on, and is renamed over the destination only at its turn.
// Nothing of it is reported while it runs: at its turn, the first step that failed is
// reported exactly as CopyTextFile reports it ("Open ", "Read " or "Write " and the name,
// with the step's result code), so that a copy started early reports what a copy made at
// its turn would have.
#pragma once

#include <memory>
#include <string>

namespace tolmar {

class CopyAhead {
 public:
  CopyAhead();
  CopyAhead(const CopyAhead&) = delete;
  CopyAhead& operator=(const CopyAhead&) = delete;
  ~CopyAhead();  // discards a copy not installed

  // Starts copying source over destination (as CopyTextFile takes them). The opens happen
  // here, the rest on the copy's thread. The program's pending result is left as it was.
  void Start(const std::string& source, const std::string& destination);
  bool Started() const;

  // At the copy's turn: waits for it and renames it over its destination. When a step
  // failed (the rename too), aborts with File_Err as CopyTextFile does; the destination is
  // then as it was and nothing of the copy is left.
  void Install();

  // Waits for the copy and removes it; its destination stays as it was.
  void Discard();

 private:
  struct Work;
  std::unique_ptr<Work> work_;
};

}  // namespace tolmar
