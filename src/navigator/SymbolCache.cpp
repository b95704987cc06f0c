// Reading, building and saving a document's declaration table through its cache file.
#include "navigator/SymbolCache.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "formatter/RunControl.h"
#include "navigator/SymbolCacheFormat.h"
#include "platform/FileNames.h"
#include "platform/FileOperations.h"
#include "platform/FileResult.h"
#include "platform/TextFile.h"
#include "style/StyleSettings.h"

namespace tolmar {

namespace {

// The largest cache a table of at most 16,380 records, lines and unit names can make (a
// record: type number, name of up to 255 characters with its length byte, 15 bytes of
// fields); a larger file is not read at all.
constexpr std::uintmax_t MaxCacheBytes =
    8 + 16380u * (2 + 256 + 15) + 2 + 16380u + 6 + 16380u * (2 + 256);

struct CacheState {
  OpenDocumentFinder finder;
};

CacheState& State() {
  static CacheState state;
  return state;
}

// Where the file name proper begins: after the last separator, else after a drive colon.
std::size_t FileNameStart(const std::string& name) {
  const std::size_t separator = name.find_last_of("/\\");
  if (separator != std::string::npos) return separator + 1;
  const std::size_t colon = name.rfind(':');
  return colon == std::string::npos ? 0 : colon + 1;
}

std::uintmax_t FileSize(const std::string& name) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(ResolveExistingName(name), error);
  return error ? 0 : size;
}

// The table stored in the cache file, when the file holds a whole, consistent one for a
// document of lineCount lines.
bool ReadCache(const std::string& cacheName, int lineCount, DeclarationTable& table) {
  if (FileSize(cacheName) > MaxCacheBytes) return false;
  std::string bytes;
  const bool read = ReadFileBytes(cacheName, bytes);
  IOResult();  // a cache that cannot be read is rebuilt, never reported
  return read && ReadSymbolCacheObject(bytes, table, lineCount);
}

// Replaces the cache file whole; a file that cannot be written does not stay behind.
void WriteCache(const std::string& cacheName, const std::string& bytes) {
  if (!WriteFileWhole(cacheName, bytes)) {
    IOResult();
    DeleteIfExists(cacheName);
  }
}

void BuildByTraversal(TextDocument& document) {
  ClearSymbols(document.Symbols);  // a traversal run always starts on an empty table
  RunParser(document, ParseMode::Traversal, LoadRunStyle(), "");
}

}  // namespace

std::string SymbolFileName(const std::string& fileName) {
  if (fileName.empty()) return std::string();
  const std::size_t start = FileNameStart(fileName);
  const std::size_t stop = fileName.rfind('.');
  if (stop == std::string::npos || stop < start) return fileName + ".sym";
  return fileName.substr(0, stop + 1) + "sym";
}

void EnsureSymbols(TextDocument& document) {
  const std::string cacheName = SymbolFileName(document.FileName);
  const bool useCache = !cacheName.empty() && !SameText(cacheName, document.FileName);
  const bool stale = document.SymbolsStale;

  if (useCache) DeleteIfEmpty(cacheName);
  if (stale) {
    ClearSymbols(document.Symbols);
    if (useCache) DeleteIfExists(cacheName);
  }
  if (document.Symbols.Records.Count() > 0) return;

  const std::uint32_t sourceTime = FileTime(document.FileName);
  const std::uint32_t cacheTime = useCache && !stale ? FileTime(cacheName) : 0;
  DeclarationTable stored;
  if (cacheTime > sourceTime && ReadCache(cacheName, document.LineCount(), stored)) {
    document.Symbols = std::move(stored);
  } else {
    BuildByTraversal(document);
    if (IsAborted() == AbortCode::No && useCache) {
      WriteCache(cacheName, stale ? std::string() : WriteSymbolCacheObject(document.Symbols));
    }
  }

  if (IsAborted() != AbortCode::No) {
    ClearSymbols(document.Symbols);
    if (useCache) DeleteIfExists(cacheName);
  } else {
    document.SymbolsStale = false;
  }
}

void SetOpenDocumentFinder(OpenDocumentFinder finder) {
  State().finder = std::move(finder);
}

const OpenDocumentFinder& CurrentOpenDocumentFinder() {
  return State().finder;
}

LookupDocument OpenDocumentForLookup(const std::string& fileName) {
  LookupDocument result;
  if (State().finder) result.Document = State().finder(fileName);
  if (result.Document == nullptr) {
    result.Owned = CreateDocument(50, 50);
    result.Owned->LoadFromFile(fileName);
    result.Document = result.Owned.get();
  }
  EnsureSymbols(*result.Document);
  return result;
}

}  // namespace tolmar
