// File services beside the text files: stamps, search along a list, erase, directories, memory.
#include <gtest/gtest.h>
#include <utime.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileEntry.h"
#include "platform/FileResult.h"
#include "platform/MemoryFigures.h"
#include "platform/PathSearch.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::CurrentDirectoryScope;
using test::TempDirectory;

// Tests the small file and memory services against real files in temporary directories and against
// the running process. Times are given as local calendar fields, turned into seconds here, and
// either packed directly or set on a file whose stamp is then read back. The search tests depend
// on the current directory, so they enter a temporary one before they call the search. The memory
// report is parsed from fixed strings, while the live figures are only checked for being positive
// and consistent.
std::int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  // A tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value lets mktime decide whether summer time is in force. The zero from the
  // initialisation would claim standard time and shift summer dates by an hour in zones that
  // change their clocks.
  local.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&local));
}

void SetModified(const std::string& name, std::int64_t seconds) {
  utimbuf times{};
  times.actime = times.modtime = static_cast<std::time_t>(seconds);
  utime(name.c_str(), &times);
}

TEST(PackDosTimeTest, PacksLocalDateHighAndTimeLow) {
  struct Case {
    const char* name;
    int year, month, day, hour, minute, second;
    std::uint32_t packed;
  };
  // The high word holds year - 1980, month and day, shifted by 9, 5 and 0 bits; the low word holds
  // hour, minute and half the seconds, shifted by 11, 5 and 0. For 2024-03-15 13:45:31 that gives
  // 44, 3, 15 and 13, 45, 15, or 0x586F6DAF. Second 31 is stored as 15, so 30 and 31 share a
  // stamp.
  const std::vector<Case> cases = {
      {"first stamp", 1980, 1, 1, 0, 0, 0, 0x00210000u},
      {"seconds count in pairs", 2024, 3, 15, 13, 45, 31,
       ((44u << 9 | 3u << 5 | 15u) << 16) | (13u << 11 | 45u << 5 | 15u)},
      {"end of a year", 1999, 12, 31, 23, 59, 58,
       ((19u << 9 | 12u << 5 | 31u) << 16) | (23u << 11 | 59u << 5 | 29u)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PackDosTime(LocalSeconds(c.year, c.month, c.day, c.hour, c.minute, c.second)),
              c.packed);
  }
  // The year field counts from 1980, so 1975 would need -5 there; the earliest stamp is used
  // instead.
  EXPECT_EQ(PackDosTime(LocalSeconds(1975, 6, 1, 12, 0, 0)), 0x00210000u)
      << "stamps before 1980 take the first stamp";
}

TEST(PackDosTimeTest, ALaterWriteGivesALargerStamp) {
  const std::int64_t base = LocalSeconds(2020, 5, 17, 10, 0, 0);
  // Two seconds is the smallest step sure to change the stamp, as 10:00:00 and 10:00:01 pack
  // alike.
  EXPECT_LT(PackDosTime(base), PackDosTime(base + 2));
  // From 10:59 to 11:00 the minutes fall back to 0, and the stamp still grows because the hour
  // sits in higher bits.
  EXPECT_LT(PackDosTime(base + 59 * 60), PackDosTime(base + 3600));
  EXPECT_LT(PackDosTime(base + 14 * 3600), PackDosTime(base + 24 * 3600));
}

TEST(FileTimeStampTest, StampOfTheLastWriteOrZero) {
  TempDirectory dir;
  const std::string name = dir.Write("a.pas", "x");
  const std::int64_t when = LocalSeconds(2021, 7, 4, 8, 30, 10);
  // Comes after the write, which would otherwise leave the current time on the file.
  SetModified(name, when);
  EXPECT_EQ(FileTimeStamp(name), PackDosTime(when));
  EXPECT_EQ(FileTimeStamp(dir.File("A.PAS")), PackDosTime(when)) << "found ignoring case";
  // Zero cannot be mistaken for a real stamp, since the lowest one is 0x00210000.
  EXPECT_EQ(FileTimeStamp(dir.File("missing.pas")), 0u);
}

TEST(SearchFileAlongListTest, CurrentDirectoryFirstThenTheListInOrder) {
  TempDirectory dir;
  dir.Write("here/crt.pas", "here");
  dir.Write("one/CRT.PAS", "one");
  dir.Write("two/crt.pas", "two");
  dir.Write("two/dos.pas", "two");
  dir.Write("three/Strings.Pas", "three");
  // The list mixes entry forms on purpose: with and without a closing slash, and one holding only
  // a space. The expected two/dos.pas shows that no second slash is added, and three is reached
  // only if the blank entry does not end the search.
  const std::string list = dir.File("one") + ";" + dir.File("two/") + "; ;" + dir.File("three");
  CurrentDirectoryScope scope(dir.File("here"));
  // Taken after the scope has changed directory, because the expected names are built from what
  // the process reports.
  const std::string here = CurrentDirectory() + "/";

  struct Case {
    const char* name;
    std::string file;
    std::string found;
  };
  const std::vector<Case> cases = {
      {"current directory wins", "crt.pas", here + "crt.pas"},
      {"first listed directory, real case", "dos.pas", dir.File("two/dos.pas")},
      {"after a blank entry, ignoring case", "strings.pas", dir.File("three/Strings.Pas")},
      {"nowhere", "system.pas", ""},
      {"absolute name", dir.File("two/dos.pas"), dir.File("two/dos.pas")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SearchFileAlongList(c.file, list), c.found);
  }
  // The current directory wins even though one holds the exact spelling CRT.PAS, and the result
  // carries the name as it is on disk.
  EXPECT_EQ(SearchFileAlongList("CRT.PAS", dir.File("one")), here + "crt.pas");
  EXPECT_EQ(SearchFileAlongList("CRT.PAS", ""), here + "crt.pas");
}

TEST(SearchFileAlongListTest, DirectoriesAreNoMatch) {
  TempDirectory dir;
  dir.MakeDirectory("a/unit.pas");
  dir.Write("b/unit.pas", "b");
  CurrentDirectoryScope scope(dir.Path());
  EXPECT_EQ(SearchFileAlongList("unit.pas", dir.File("a") + ";" + dir.File("b")),
            dir.File("b/unit.pas"));
}

TEST(EraseFileTest, ErasesOrLeavesAResult) {
  TempDirectory dir;
  // Drops a result left by earlier work, so that the 0 checked below belongs to this erase.
  IOResult();
  dir.Write("Gone.txt", "x");
  EXPECT_TRUE(EraseFile(dir.File("gone.TXT")));
  EXPECT_FALSE(dir.Exists("Gone.txt"));
  EXPECT_EQ(IOResult(), 0);
  EXPECT_FALSE(EraseFile(dir.File("gone.txt")));
  EXPECT_EQ(IOResult(), DosFileNotFound);
}

TEST(CurrentDirectoryTest, FollowsTheProcessDirectory) {
  TempDirectory dir;
  CurrentDirectoryScope scope(dir.Path());
  // The temporary directory may be reached through a symbolic link, so links are resolved in the
  // expected path.
  EXPECT_EQ(CurrentDirectory() + "/", std::filesystem::canonical(dir.Path()).string() + "/");
}

TEST(ProgramFilePathTest, NamesTheRunningProgram) {
  const std::string path = ProgramFilePath();
  ASSERT_FALSE(path.empty());
  // Ties the test to its executable's name: building it under another name makes this fail.
  EXPECT_EQ(path.substr(path.rfind('/') + 1), "FileServicesTest");
}

TEST(MemoryTest, TheAvailableFigureIsTheReportsMemAvailableLine) {
  struct Case {
    const char* name;
    std::string report;
    std::optional<std::int64_t> available;
  };
  // Figures are in units of 1024 bytes: 7 kB gives 7168. The usual report gives 24036007936, too
  // large for 32 bits, hence the 64-bit literal. A figure beyond the 64-bit range gives no value
  // instead of a wrapped one.
  const std::vector<Case> cases = {
      {"the usual report",
       "MemTotal:       24678056 kB\nMemFree:        10913384 kB\n"
       "MemAvailable:   23472664 kB\nBuffers:          123 kB\n",
       std::int64_t{23472664} * 1024},
      {"first line, tabs", "MemAvailable:\t\t7 kB\n", 7 * 1024},
      {"no line end", "MemFree: 1 kB\nMemAvailable: 12", 12 * 1024},
      {"a label that only begins alike", "MemAvailableX: 5 kB\n", std::nullopt},
      {"no figure", "MemAvailable:    kB\n", std::nullopt},
      {"no such line", "MemTotal: 5 kB\nMemFree: 3 kB\n", std::nullopt},
      {"empty", "", std::nullopt},
      {"a figure too large", "MemAvailable: 99999999999999999999 kB\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AvailableInReport(c.report), c.available);
  }
}

TEST(MemoryTest, FiguresAreAvailableMemory) {
  EXPECT_GT(MemoryAvailable(), 0);
  EXPECT_GT(LargestFreeBlock(), 0);
  // Both fields come from one call; two separate readings could differ as memory use changes.
  const FreeMemory figures = CurrentFreeMemory();
  EXPECT_GT(figures.Available, 0);
  EXPECT_EQ(figures.LargestBlock, figures.Available);
}

}  // namespace
}  // namespace tolmar
