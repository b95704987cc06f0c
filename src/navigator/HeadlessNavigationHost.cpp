// The in-memory navigation host: documents stand for editor windows.
#include "navigator/HeadlessNavigationHost.h"

#include "core/StringHelpers.h"
#include "document/TextDocument.h"

namespace tolmar {

// The returned reference survives later growth of windows_, because the vector relocates only the
// owning pointers, not the documents.
TextDocument& HeadlessNavigationHost::Open(std::unique_ptr<TextDocument> document) {
  windows_.push_back(std::move(document));
  current_ = WindowCount() - 1;
  return *windows_.back();
}

TextDocument* HeadlessNavigationHost::OpenFile(const std::string& fileName) {
  std::unique_ptr<TextDocument> document = CreateDocument(100, 50);
  // On a failed load the unique_ptr frees the document, and the window list and current window
  // stay as they were.
  if (document->LoadFromFile(fileName) != 0) return nullptr;
  return &Open(std::move(document));
}

void HeadlessNavigationHost::Activate(int index) {
  // With three windows, 0 to 2 are accepted; 3 or -5 gives -1, which CurrentDocument turns into
  // nullptr.
  current_ = index >= 0 && index < WindowCount() ? index : -1;
}

int HeadlessNavigationHost::FindWindow(const std::string& fileName) const {
  // Runs from the newest window back, so of two windows with the same file name the later opened
  // one is found.
  for (int i = WindowCount() - 1; i >= 0; --i) {
    if (SameText(windows_[static_cast<std::size_t>(i)]->FileName, fileName)) return i;
  }
  return -1;
}

TextDocument* HeadlessNavigationHost::CurrentDocument() {
  return current_ < 0 ? nullptr : windows_[static_cast<std::size_t>(current_)].get();
}

TextDocument* HeadlessNavigationHost::FindEditorDocument(const std::string& fileName) {
  const int index = FindWindow(fileName);
  return index < 0 ? nullptr : windows_[static_cast<std::size_t>(index)].get();
}

bool HeadlessNavigationHost::OpenEditorWindow(std::unique_ptr<TextDocument> document,
                                              const std::string& fileName) {
  // The name given here replaces the document's own, and FindWindow will match the window by it.
  document->FileName = fileName;
  Open(std::move(document));
  return true;
}

void HeadlessNavigationHost::UpdateStatusLine() {
  ++statusUpdates_;
}

void HeadlessNavigationHost::ShowBusyCursor(bool busy) {
  // Counts only the calls that show the cursor: true followed by false adds one and leaves busy_
  // false.
  if (busy) ++busyShows_;
  busy_ = busy;
}

void HeadlessNavigationHost::MakeCurrent(TextDocument& document) {
  for (int i = 0; i < WindowCount(); ++i) {
    // Compares addresses, not file names, since two windows may share a name; a document outside
    // the list leaves current_ unchanged.
    if (windows_[static_cast<std::size_t>(i)].get() == &document) current_ = i;
  }
}

}  // namespace tolmar
