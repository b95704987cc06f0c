// A fresh directory for one test, removed with everything in it when the test ends.
#pragma once

#include <string>
#include <string_view>

namespace tolmar::test {

class TempDirectory {
 public:
  // Creates a new empty directory under the system's temporary directory.
  TempDirectory();
  // Removes the directory and all it holds (read-only entries included).
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  // The directory, ending with '/'.
  const std::string& Path() const { return path_; }
  // Path() followed by a name relative to it.
  std::string File(std::string_view name) const;

  // Writes bytes to a file (parent directories are created); returns its full name.
  std::string Write(std::string_view name, std::string_view bytes) const;
  // The bytes of a file; empty when it cannot be read.
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // Creates a directory (with its parents); returns its full name ending with '/'.
  std::string MakeDirectory(std::string_view name) const;

 private:
  std::string path_;
};

// Makes directory the current directory for the scope's lifetime.
class CurrentDirectoryScope {
 public:
  explicit CurrentDirectoryScope(const std::string& directory);
  ~CurrentDirectoryScope();
  CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
  CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

 private:
  std::string previous_;
};

}  // namespace tolmar::test
