// The declaration table as the one object of a symbol cache file: type 103 holding its
// records (type 102), the line-depth array (the body of type 101) and the used-unit
// names (type 100), with the room and growth step of both lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/DeclarationTable.h"

namespace tolmar {

namespace streamtype {
constexpr std::uint16_t Absent = 0;
constexpr std::uint16_t UnitName = 100;
constexpr std::uint16_t LineDepths = 101;
constexpr std::uint16_t SymbolRecord = 102;
constexpr std::uint16_t DeclarationTable = 103;
}  // namespace streamtype

// The bytes of the cache object for table (absent line depths are written as size 0).
std::string WriteSymbolCacheObject(const DeclarationTable& table);

// Reads one cache object that must make up all of bytes. True with table replaced by
// what was read; false, leaving table as it was, for anything that is not such an
// object: a wrong type number, an absent entry, a count or length beyond what remains,
// a list room below its count or above the list limit, a growth step outside
// 1..16380, a line-depth array whose size differs from expectedLines (when that is 0
// or more), or bytes after the object.
bool ReadSymbolCacheObject(std::string_view bytes, DeclarationTable& table, int expectedLines = -1);

}  // namespace tolmar
