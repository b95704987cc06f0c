// What the file system records of one file (its time stamp, size and permissions), and its
// removal.
#pragma once

#include <cstdint>
#include <string>

namespace tolmar {

// The permission bits of an existing file; -1 when it cannot be examined.
int FilePermissions(const std::string& name);
// The size in bytes of an existing ordinary file (found ignoring letter case like every
// open); -1 when there is none. The name is a name, never a pattern.
std::int64_t OrdinaryFileSize(const std::string& name);

// Erases a file; false, with a pending result, when it cannot.
bool EraseFile(const std::string& name);

// The packed DOS stamp (date in the high word, time in the low word, local time) of the
// file's last write; 0 when it cannot be read.
std::uint32_t FileTimeStamp(const std::string& name);
std::uint32_t PackDosTime(std::int64_t unixSeconds);

}  // namespace tolmar
