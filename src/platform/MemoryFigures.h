// Free memory figures in bytes (both may be the same figure).
#pragma once

#include <cstdint>

namespace tolmar {

std::int64_t MemoryAvailable();
std::int64_t LargestFreeBlock();

struct FreeMemory {
  std::int64_t Available = 0;
  std::int64_t LargestBlock = 0;
};
// Both figures from one reading.
FreeMemory CurrentFreeMemory();

}  // namespace tolmar
