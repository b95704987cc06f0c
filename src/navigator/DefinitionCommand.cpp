// The definition search: the current document first, then the used units' interface parts.
#include "navigator/DefinitionCommand.h"

#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "document/TextDocument.h"
#include "lexer/TokenVocabulary.h"
#include "navigator/BacktrackHistory.h"
#include "navigator/DeclarationLookups.h"
#include "navigator/InheritedCommand.h"
#include "navigator/NavigationHostScope.h"
#include "navigator/SymbolCache.h"
#include "navigator/UnitSource.h"

namespace tolmar {

namespace {

constexpr std::uint8_t RelaxedDepthLimit = 128;
constexpr std::uint8_t WithDepth = 16;

void Warn(const std::string& text) {
  ShowMessageBox(text, KindWarning | ButtonOK, AnswerOK);
}

// True when the word under the cursor can be searched for; shows why not otherwise.
bool PassesWordCheck(const CursorDesignator& d, TokenCode keyword) {
  if (IsReservedWord(keyword)) {
    Warn("No reason to search for '" + d.Word + "'");
    return false;
  }
  if (d.Word.empty()) {
    Warn("Cursor must point at identifier");
    return false;
  }
  return true;
}

// Records hold the 1-based column just past a name: the cursor goes onto its last
// character, and the name begins its length before that.
std::int16_t LastCharacterColumn(const SymbolRecord& record) {
  return static_cast<std::int16_t>(record.Position.Column - 2);
}

FoundDeclaration Declaration(const std::string& fileName, const SymbolRecord& record) {
  const int start = record.Position.Column - 1 - static_cast<int>(record.Name.size());
  return {fileName, TextPosition{static_cast<std::int16_t>(start), record.Position.Line}};
}

// Shows the unit document where record k was found: a document loaded for the search
// gets a window of its own, one already shown has its window focused; the cursor goes
// onto the declared name in that window. False when no window could show it.
bool ShowUnitDeclaration(NavigationHost& host, LookupDocument& unit, const std::string& fileName,
                         const SymbolRecord& record) {
  if (!unit.CreatedHere()) {
    return host.FocusEditorAt(fileName, LastCharacterColumn(record), record.Position.Line);
  }
  if (!host.OpenEditorWindow(std::move(unit.Owned), fileName)) return false;
  host.MoveCursorTo(LastCharacterColumn(record), record.Position.Line);
  return true;
}

enum class UnitResult { Found, NotThere, Stopped };

// Looks name up in the interface part of the used unit unitName, when its source is found
// along the search path, and shows the declaration found.
UnitResult SearchUnit(NavigationHost& host, const std::string& unitName, const std::string& name,
                      std::optional<FoundDeclaration>& found) {
  const std::string fileName = FindUnitSource(unitName, host.UnitSearchPath());
  if (fileName.empty()) return UnitResult::NotThere;
  LookupDocument unit = OpenDocumentForLookup(fileName);
  if (IsAborted() != AbortCode::No) return UnitResult::Stopped;
  const int k = FindInUnit(unit.Document->Symbols, name);
  if (k < 0) return UnitResult::NotThere;  // a document loaded for the search goes with unit
  const SymbolRecord record = unit.Document->Symbols.Records[k];
  if (!ShowUnitDeclaration(host, unit, fileName, record)) return UnitResult::Stopped;
  found = Declaration(fileName, record);
  return UnitResult::Found;
}

}  // namespace

std::optional<FoundDeclaration> SearchDefinition(NavigationHost& host, const CursorDesignator& d) {
  TextDocument* document = host.CurrentDocument();
  if (document == nullptr) return std::nullopt;
  NavigationHostScope scope(host);
  PushHistory();
  EnsureSymbols(*document);
  if (IsAborted() != AbortCode::No) return std::nullopt;

  const DeclarationTable& table = document->Symbols;
  std::string name = d.FirstName;
  int firstUnit = 0;
  int lastUnit = table.UsedUnits.Count() - 1;
  const int qualifier = UnitIndex(table, d.FirstName);
  if (qualifier >= 0 && !SameText(d.FirstName, d.Word)) {
    // The designator begins with a unit's name: only that unit declares the word.
    name = d.Word;
    firstUnit = lastUnit = qualifier;
  } else {
    const int k = FindDefinition(table, name, d.Position);
    if (k >= 0) {
      const SymbolRecord& record = table.Records[k];
      host.MoveCursorTo(LastCharacterColumn(record), record.Position.Line);
      return Declaration(document->FileName, record);
    }
  }

  std::optional<FoundDeclaration> found;
  for (int i = firstUnit; i <= lastUnit; ++i) {
    if (SearchUnit(host, UnitNameAt(table, i), name, found) != UnitResult::NotThere) return found;
  }
  Warn("Cannot find '" + d.Word + "'");
  BacktrackStep();
  return std::nullopt;
}

std::optional<FoundDeclaration> DefinitionCommand(NavigationHost& host) {
  TextDocument* document = host.CurrentDocument();
  if (document == nullptr) return std::nullopt;
  document->StoreCurrentLine();
  AbortRun(AbortCode::No, "definition");
  SetSearchDepthLimit(RelaxedMode() ? RelaxedDepthLimit : 0);
  const CursorDesignator d = ScanDesignator(*document);
  const TokenCode keyword = LookupKeyword(d.Word);
  if (keyword == tk::Inherited) {
    InheritedCommand(host);
    return std::nullopt;
  }
  if (!PassesWordCheck(d, keyword)) return std::nullopt;

  EnsureSymbols(*document);
  if (IsAborted() != AbortCode::No) return std::nullopt;
  if (!RelaxedMode() && LineDepthAt(document->Symbols, d.Position.Line) >= WithDepth) {
    Warn("In 'WITH' scope, point to record name or use Relaxed mode.");
    return std::nullopt;
  }
  host.ShowBusyCursor(true);
  std::optional<FoundDeclaration> found = SearchDefinition(host, d);
  host.ShowBusyCursor(false);
  return found;
}

}  // namespace tolmar
