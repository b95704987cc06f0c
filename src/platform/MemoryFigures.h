// Free memory figures in bytes (both may be the same figure).
#pragma once

#include <cstdint>

namespace tolmar {

std::int64_t MemoryAvailable();
std::int64_t LargestFreeBlock();

}  // namespace tolmar
