// A message host for tests: answers boxes from a script and records every box and beep.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/MessageHost.h"

namespace tolmar::test {

class ScriptedMessageHost : public MessageHost {
 public:
  struct Box {
    std::string Text;
    std::string Title;
    unsigned Style = 0;
  };

  // Installs itself as the current host; the destructor restores the host that was
  // installed before.
  ScriptedMessageHost();
  ~ScriptedMessageHost() override;
  ScriptedMessageHost(const ScriptedMessageHost&) = delete;
  ScriptedMessageHost& operator=(const ScriptedMessageHost&) = delete;

  // Queues platform answers (IdOk, IdYes, IdCancel, ...) for the next boxes, in order.
  void Script(std::initializer_list<int> answers);
  // The answer a box gets when the script is used up (IdOk unless set).
  void SetDefaultAnswer(int answer) { defaultAnswer_ = answer; }

  int MessageBox(const std::string& text, const std::string& title, unsigned style) override;
  void MessageBeep(unsigned kind) override;

  const std::vector<Box>& Boxes() const { return boxes_; }
  // The texts of the boxes shown so far, in order.
  std::vector<std::string> BoxTexts() const;
  const std::vector<unsigned>& Beeps() const { return beeps_; }
  // Boxes answered with the default answer because the script was used up.
  int UnscriptedBoxes() const { return unscripted_; }
  // Answers still queued.
  std::size_t PendingAnswers() const { return script_.size(); }
  void Clear();

 private:
  MessageHost* previous_ = nullptr;
  std::deque<int> script_;
  int defaultAnswer_ = IdOk;
  int unscripted_ = 0;
  std::vector<Box> boxes_;
  std::vector<unsigned> beeps_;
};

}  // namespace tolmar::test
