// File dialogs for tests: each answers the next scripted name (or a cancel) and records
// the pattern and the current directory it was opened with.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/FileDialogs.h"

namespace tolmar::test {

class ScriptedFileDialogs : public FileDialogHost {
 public:
  struct Shown {
    bool Save = false;
    std::string Pattern;
    std::string Directory;  // the current directory while the dialog ran
  };

  // Installs itself; the destructor restores the host installed before.
  ScriptedFileDialogs();
  ~ScriptedFileDialogs() override;
  ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
  ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

  void Choose(const std::string& name) { script_.push_back(name); }
  void Cancel() { script_.push_back(std::nullopt); }

  bool OpenFileName(const std::string& pattern, std::string& chosen) override;
  bool SaveFileName(const std::string& pattern, std::string& chosen) override;

  const std::vector<Shown>& Dialogs() const { return shown_; }

 private:
  bool Answer(bool save, const std::string& pattern, std::string& chosen);

  FileDialogHost* previous_ = nullptr;
  std::deque<std::optional<std::string>> script_;
  std::vector<Shown> shown_;
};

}  // namespace tolmar::test
