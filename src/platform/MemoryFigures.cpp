// Free memory figures, from the kernel's count of available memory.
#include "platform/MemoryFigures.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace tolmar {

std::int64_t MemoryAvailable() {
  std::ifstream meminfo("/proc/meminfo");
  std::string label;
  std::int64_t amount = 0;
  std::string unit;
  while (meminfo >> label >> amount) {
    std::getline(meminfo, unit);
    if (label == "MemAvailable:") return amount * 1024;
  }
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  return pages > 0 && pageSize > 0 ? static_cast<std::int64_t>(pages) * pageSize : 0;
}

std::int64_t LargestFreeBlock() {
  return MemoryAvailable();
}

FreeMemory CurrentFreeMemory() {
  const std::int64_t available = MemoryAvailable();
  return FreeMemory{available, available};  // the largest block is all that is available
}

}  // namespace tolmar
