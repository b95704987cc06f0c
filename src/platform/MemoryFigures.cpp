// Free memory figures, from the kernel's count of available memory.
#include "platform/MemoryFigures.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

namespace tolmar {
namespace {

constexpr std::string_view AvailableLabel = "MemAvailable:";

// The figures come from the kernel's memory report, read whole with one read: a batch asks
// for them for every file, and a stream that parsed the report word by word cost as much
// as the kernel's making of it. The report is opened once for the program's life: a read
// from its start makes it anew each time (one system call instead of three), also in a
// worker process sharing the descriptor, as a read at an offset leaves the shared one alone.
std::string MemoryReport() {
  static const int report = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
  if (report < 0) return {};
  std::string text(8192, '\0');
  const ssize_t got = pread(report, text.data(), text.size(), 0);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

}  // namespace

std::optional<std::int64_t> AvailableInReport(std::string_view report) {
  std::size_t at = 0;
  while (at < report.size()) {
    const std::size_t lineEnd = std::min(report.find('\n', at), report.size());
    const std::string_view line = report.substr(at, lineEnd - at);
    at = lineEnd + 1;
    if (!line.starts_with(AvailableLabel)) continue;
    std::size_t digit = AvailableLabel.size();
    while (digit < line.size() && (line[digit] == ' ' || line[digit] == '\t')) ++digit;
    std::int64_t kilobytes = 0;
    std::size_t end = digit;
    for (; end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])); ++end) {
      if (kilobytes > (INT64_MAX - 9) / 10 / 1024) return std::nullopt;
      kilobytes = kilobytes * 10 + (line[end] - '0');
    }
    if (end == digit) return std::nullopt;
    return kilobytes * 1024;
  }
  return std::nullopt;
}

std::int64_t MemoryAvailable() {
  if (const std::optional<std::int64_t> available = AvailableInReport(MemoryReport()))
    return *available;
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
