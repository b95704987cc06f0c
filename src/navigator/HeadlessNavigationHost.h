// A navigation host without windows: the "editor windows" are documents kept in memory,
// one of them current. The command line and the language server navigate through it, and
// tests use it to run the navigation commands as the frame runs them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "navigator/DocumentNavigationHost.h"

namespace tolmar {

class HeadlessNavigationHost : public DocumentNavigationHost {
 public:
  HeadlessNavigationHost() = default;
  HeadlessNavigationHost(const HeadlessNavigationHost&) = delete;
  HeadlessNavigationHost& operator=(const HeadlessNavigationHost&) = delete;

  // Takes a document as a new window that becomes the current one; returns it.
  TextDocument& Open(std::unique_ptr<TextDocument> document);
  // Loads fileName into a new document (room 100, growth 50, as File Open does) and
  // opens it; nullptr, opening nothing, when the file cannot be read.
  TextDocument* OpenFile(const std::string& fileName);
  // Makes the window at index current (no window when index is outside the list).
  void Activate(int index);

  // The windows in the order they were opened, and the current one (-1 when none).
  int WindowCount() const { return static_cast<int>(windows_.size()); }
  TextDocument& Window(int index) { return *windows_[static_cast<std::size_t>(index)]; }
  int CurrentIndex() const { return current_; }

  // What the commands did to the desktop, for callers that report it.
  int StatusUpdates() const { return statusUpdates_; }
  int BusyCursorShows() const { return busyShows_; }
  bool BusyCursorShown() const { return busy_; }

  TextDocument* CurrentDocument() override;
  TextDocument* FindEditorDocument(const std::string& fileName) override;
  bool OpenEditorWindow(std::unique_ptr<TextDocument> document,
                        const std::string& fileName) override;
  void UpdateStatusLine() override;
  void ShowBusyCursor(bool busy) override;

 protected:
  void MakeCurrent(TextDocument& document) override;

 private:
  // The index of the last window whose file name equals fileName ignoring case; -1.
  int FindWindow(const std::string& fileName) const;

  std::vector<std::unique_ptr<TextDocument>> windows_;
  int current_ = -1;
  int statusUpdates_ = 0;
  int busyShows_ = 0;
  bool busy_ = false;
};

}  // namespace tolmar
