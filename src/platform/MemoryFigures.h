// Free memory figures in bytes (both may be the same figure).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolmar {

std::int64_t MemoryAvailable();
// The available memory in bytes that the kernel's memory report (the text of /proc/meminfo)
// gives on its "MemAvailable:" line, in kB; missing when it has none.
std::optional<std::int64_t> AvailableInReport(std::string_view report);
std::int64_t LargestFreeBlock();

struct FreeMemory {
  std::int64_t Available = 0;
  std::int64_t LargestBlock = 0;
};
// Both figures from one reading.
FreeMemory CurrentFreeMemory();

}  // namespace tolmar
