// A message host for tests: answers boxes from a script and records every box and beep.
#include "ScriptedMessageHost.h"

namespace tolmar::test {

// Takes the place of the current message host and gives it back on destruction, so nested hosts
// must end in reverse order. Each box is recorded before its answer is chosen, so unscripted boxes
// show up in the record too.
ScriptedMessageHost::ScriptedMessageHost() : previous_(InstalledMessageHost()) {
  SetMessageHost(this);
}

ScriptedMessageHost::~ScriptedMessageHost() {
  SetMessageHost(previous_);
}

// Appends, so a second call queues its answers behind those still pending.
void ScriptedMessageHost::Script(std::initializer_list<int> answers) {
  script_.insert(script_.end(), answers.begin(), answers.end());
}

int ScriptedMessageHost::MessageBox(const std::string& text, const std::string& title,
                                    unsigned style) {
  boxes_.push_back({text, title, style});
  if (script_.empty()) {
    ++unscripted_;
    return defaultAnswer_;
  }
  int answer = script_.front();
  script_.pop_front();
  return answer;
}

void ScriptedMessageHost::MessageBeep(unsigned kind) {
  beeps_.push_back(kind);
}

// Leaves the default answer as it was set and the host installed.
void ScriptedMessageHost::Clear() {
  script_.clear();
  unscripted_ = 0;
  boxes_.clear();
  beeps_.clear();
}

std::vector<std::string> ScriptedMessageHost::BoxTexts() const {
  std::vector<std::string> texts;
  for (const Box& box : boxes_) texts.push_back(box.Text);
  return texts;
}

}  // namespace tolmar::test
