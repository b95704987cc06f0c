// Time stamps, sizes and permissions of files, and erasing them.
#include "platform/FileEntry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/FileNames.h"
#include "platform/FileResult.h"
#include "platform/FolderListings.h"

namespace tolmar {

int FilePermissions(const std::string& name) {
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::status(ResolveExistingName(name), error);
  if (error || !std::filesystem::exists(status)) return -1;
  // The mask keeps the set-user-ID, set-group-ID and sticky bits beside the nine access bits
  // (07777 in all).
  return static_cast<int>(status.permissions() & std::filesystem::perms::mask);
}

std::int64_t OrdinaryFileSize(const std::string& name) {
  struct stat info;  // one look at the file (a link followed) for its kind and its size
  // A folder gives -1 like a missing file, while an empty file gives 0.
  if (stat(ResolveExistingName(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

bool EraseFile(const std::string& name) {
  const std::string actual = ResolveExistingName(name);
  // Where actual is itself a symbolic link, unlink removes the link and leaves its target alone.
  if (unlink(actual.c_str()) != 0) {
    SetIOResult(OpenResult(errno, actual));
    return false;
  }
  NoteEntryRemoved(actual);
  return true;
}

std::uint32_t PackDosTime(std::int64_t unixSeconds) {
  const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  int year = local.tm_year + 1900 - 1980;
  if (year < 0) return (1u << 5 | 1u) << 16;  // before the stamps begin: 1 January 1980
  // The year has seven bits, so 2107 is the last that fits; later times all become its final
  // stamp, which keeps them from sorting before earlier ones.
  if (year > 127) {
    year = 127;
    local.tm_mon = 11;
    local.tm_mday = 31;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 58;
  }
  // Year from bit 9, month from bit 5, day below: 15 March 2024 is 44, 3 and 15, which gives
  // 0x586F.
  const std::uint32_t date = static_cast<std::uint32_t>(year) << 9 |
                             static_cast<std::uint32_t>(local.tm_mon + 1) << 5 |
                             static_cast<std::uint32_t>(local.tm_mday);
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
  // Five bits are left for the seconds, so they are stored halved and an odd second is lost:
  // 13:45:31 packs as 13, 45 and 15, or 0x6DAF, and reads back as 13:45:30.
  const std::uint32_t time = static_cast<std::uint32_t>(local.tm_hour) << 11 |
                             static_cast<std::uint32_t>(local.tm_min) << 5 |
                             static_cast<std::uint32_t>(second / 2);
  return date << 16 | time;
}

std::uint32_t FileTimeStamp(const std::string& name) {
  struct stat info;
  if (stat(ResolveExistingName(name).c_str(), &info) != 0) return 0;
  return PackDosTime(info.st_mtime);
}

}  // namespace tolmar
