// A fresh directory for one test, removed with everything in it when the test ends.
#include "TempDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace tolmar::test {
namespace {

// Gives the owner full rights on everything below path, so that removal cannot be refused
// by an entry a test made read-only.
void MakeRemovable(const fs::path& path) {
  // Failures are only noted here and never thrown, since the caller is a destructor.
  std::error_code error;
  // The top directory needs its rights first, or the iterator below could not open it.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
  if (!fs::is_directory(fs::symlink_status(path, error))) return;
  // Only a failed step ends the walk: increment sets error anew after each pass, so an entry whose
  // rights could not be changed is passed over. The iterator enters a directory on the increment,
  // after the body has opened up its rights.
  for (fs::recursive_directory_iterator it(path, error), end; !error && it != end;
       it.increment(error)) {
    // Changing rights follows a link, which could alter a target outside the test's directory.
    if (fs::is_symlink(it->symlink_status(error))) continue;
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
}

}  // namespace

TempDirectory::TempDirectory() {
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / "tolmar-test-XXXXXX").string();
  // mkdtemp overwrites the X characters in place, so pattern must be a writable string and holds
  // the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary directory under " + base.string());
  }
  // The closing slash lets File build names by plain concatenation.
  path_ = pattern + "/";
}

TempDirectory::~TempDirectory() {
  MakeRemovable(path_);
  std::error_code error;
  fs::remove_all(path_, error);
}

std::string TempDirectory::File(std::string_view name) const {
  return path_ + std::string(name);
}

std::string TempDirectory::Write(std::string_view name, std::string_view bytes) const {
  std::string full = File(name);
  std::error_code error;
  // An error here is not checked by itself: without the parent directory the stream fails to open,
  // and the check after the write throws.
  fs::create_directories(fs::path(full).parent_path(), error);
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write test file " + full);
  return full;
}

std::string TempDirectory::Read(std::string_view name) const {
  std::ifstream in(File(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDirectory::Exists(std::string_view name) const {
  std::error_code error;
  // The link itself is examined, so a link whose target is gone still counts as existing.
  return fs::exists(fs::symlink_status(File(name), error));
}

std::string TempDirectory::MakeDirectory(std::string_view name) const {
  std::string full = File(name);
  std::error_code error;
  // A directory that is already there is no error.
  fs::create_directories(full, error);
  if (error) throw std::runtime_error("cannot create test directory " + full);
  if (full.empty() || full.back() != '/') full += '/';
  return full;
}

CurrentDirectoryScope::CurrentDirectoryScope(const std::string& directory) {
  std::error_code error;
  // Saved before the change, for the destructor to return to. If the change fails the constructor
  // throws and the destructor never runs, which is right because the directory is still the old
  // one.
  previous_ = fs::current_path(error).string();
  fs::current_path(directory, error);
  if (error) throw std::runtime_error("cannot change to directory " + directory);
}

CurrentDirectoryScope::~CurrentDirectoryScope() {
  std::error_code error;
  fs::current_path(previous_, error);
}

}  // namespace tolmar::test
