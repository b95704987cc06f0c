// Temporary names with their maker's process id, and finding them again by that id.
#include "platform/TemporaryNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace tolmar {
namespace {

constexpr char Prefix[] = ".tolmar-";
constexpr std::size_t PrefixLength = sizeof Prefix - 1;
constexpr std::size_t RandomLength = 6;  // mkstemp's XXXXXX

// The decimal digits of pid into digits (room for 20); returns their count. No allocation:
// the signal handler uses it.
std::size_t PidDigits(int pid, char* digits) {
  char reversed[20];
  std::size_t count = 0;
  unsigned value = static_cast<unsigned>(pid);
  do {
    reversed[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0 && count < sizeof reversed);
  for (std::size_t i = 0; i < count; ++i) digits[i] = reversed[count - 1 - i];
  return count;
}

// ".tolmar-<pid>-" followed by exactly the six characters mkstemp chose.
bool IsTemporaryNameOf(const char* name, const char* digits, std::size_t digitCount) {
  const std::size_t length = std::strlen(name);
  if (length != PrefixLength + digitCount + 1 + RandomLength) return false;
  return std::memcmp(name, Prefix, PrefixLength) == 0 &&
         std::memcmp(name + PrefixLength, digits, digitCount) == 0 &&
         name[PrefixLength + digitCount] == '-';
}

// ".tolmar-<pid>" exactly.
bool IsOwnFolderNameOf(const char* name, const char* digits, std::size_t digitCount) {
  return std::strlen(name) == PrefixLength + digitCount &&
         std::memcmp(name, Prefix, PrefixLength) == 0 &&
         std::memcmp(name + PrefixLength, digits, digitCount) == 0;
}

// The layout of the entries getdents64 returns (the C library declares no type for it).
struct FolderEntry {
  ino64_t inode;
  off64_t next;
  unsigned short length;
  unsigned char type;
  char name[1];
};

using OwnFolderRemoval = void (*)(int folder, const char* name, const char* digits,
                                  std::size_t digitCount);

// Removes in folder the regular files named as temporary files of the process whose id
// digits spells; an entry named as that process's own folder goes to ownFolder, if given.
void RemoveNamedIn(int folder, const char* digits, std::size_t digitCount,
                   OwnFolderRemoval ownFolder) {
  // A descriptor of its own: the listing's position is the descriptor's.
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  alignas(FolderEntry) char buffer[8192];
  for (;;) {
    const long got = syscall(SYS_getdents64, listing, buffer, sizeof buffer);
    if (got <= 0) break;
    for (long at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const FolderEntry*>(buffer + at);
      at += entry->length;
      if (ownFolder != nullptr && IsOwnFolderNameOf(entry->name, digits, digitCount)) {
        ownFolder(folder, entry->name, digits, digitCount);
        continue;
      }
      if (!IsTemporaryNameOf(entry->name, digits, digitCount)) continue;
      struct stat info;
      if (fstatat(folder, entry->name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (S_ISREG(info.st_mode)) unlinkat(folder, entry->name, 0);
    }
  }
  close(listing);
}

// A process's own folder, emptied of its temporary files first; never a link's target.
void RemoveOwnFolder(int folder, const char* name, const char* digits, std::size_t digitCount) {
  const int own = openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (own < 0) return;
  RemoveNamedIn(own, digits, digitCount, nullptr);
  close(own);
  unlinkat(folder, name, AT_REMOVEDIR);  // fails, as it should, where anything else is left
}

}  // namespace

std::string TemporaryNamePattern(const std::string& directory) {
  char digits[20];
  const std::size_t count = PidDigits(static_cast<int>(getpid()), digits);
  return directory + Prefix + std::string(digits, count) + "-XXXXXX";
}

std::string OwnTemporaryFolderName(int pid) {
  char digits[20];
  const std::size_t count = PidDigits(pid, digits);
  return Prefix + std::string(digits, count);
}

void RemoveTemporaryFilesOf(int folder, int pid) {
  if (folder < 0 || pid <= 0) return;
  char digits[20];
  const std::size_t digitCount = PidDigits(pid, digits);
  RemoveNamedIn(folder, digits, digitCount, &RemoveOwnFolder);
}

void RemoveOwnTemporaryFolderOf(int folder, int pid) {
  if (folder < 0 || pid <= 0) return;
  char digits[20];
  const std::size_t digitCount = PidDigits(pid, digits);
  char name[PrefixLength + sizeof digits + 1];
  std::memcpy(name, Prefix, PrefixLength);
  std::memcpy(name + PrefixLength, digits, digitCount);
  name[PrefixLength + digitCount] = '\0';
  RemoveOwnFolder(folder, name, digits, digitCount);
}

}  // namespace tolmar
