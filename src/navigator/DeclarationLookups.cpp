// The lookups over a declaration table, searched linearly as the navigator needs them.
#include "navigator/DeclarationLookups.h"

#include "core/StringHelpers.h"

namespace tolmar {

namespace {

struct LookupState {
  std::uint8_t searchDepthLimit = 0;
};

LookupState& State() {
  static LookupState state;
  return state;
}

bool Within(TextPosition low, TextPosition p, TextPosition high) {
  return low <= p && p <= high;
}

// Routine names share this set of kinds: constructor, destructor, function, procedure.
bool IsRoutineKind(TokenCode kind) {
  return kind == tk::Constructor || kind == tk::Destructor || kind == tk::Function ||
         kind == tk::Procedure;
}

bool NameMatches(const SymbolRecord& record, std::string_view name) {
  return CompareText(record.Name, name) == CompareResult::equal;
}

std::uint8_t RoutineLevel(std::uint8_t routineDepth) {
  return routineDepth & 0x0F;  // the upper bits count enclosing with statements
}

// Whether position lies in the heading or body of the routine named by record i. A routine
// name stays visible to the end of the file, so its own scope says nothing about where the
// routine ends; the names it declares (parameters, locals, labels, nested routines) come
// right after it, one routine level deeper, and their scope was closed at its end. A
// routine that declares nothing ends before the next declaration, on the last line of the
// routine level it opened.
bool InRoutine(const DeclarationTable& table, int i, TextPosition position) {
  const auto& records = table.Records;
  const SymbolRecord& routine = records[i];
  if (routine.Position > position) return false;
  int next = i + 1;
  if (next < records.Count()) {
    const SymbolRecord& first = records[next];
    if (RoutineLevel(first.RoutineDepth) > RoutineLevel(routine.RoutineDepth) &&
        first.ScopeEnd != OpenScope) {
      return position <= first.ScopeEnd;
    }
    // A method marker has no place in the text; the name after it has.
    while (next < records.Count() && records[next].Kind == tk::Method) ++next;
    if (next < records.Count() && position > records[next].Position) return false;
  }
  return RoutineLevel(LineDepthAt(table, position.Line)) > RoutineLevel(routine.RoutineDepth);
}

// Record names are compared among themselves in the form the table holds them, cut the
// way the matching of routines cuts them.
constexpr std::size_t RoutineNameLength = 63;

}  // namespace

std::uint8_t SearchDepthLimit() {
  return State().searchDepthLimit;
}
void SetSearchDepthLimit(std::uint8_t limit) {
  State().searchDepthLimit = limit;
}

int UnitIndex(const DeclarationTable& table, std::string_view name) {
  for (int i = 0; i < table.UsedUnits.Count(); ++i) {
    if (SameText(table.UsedUnits[i], name)) return i;
  }
  return -1;
}

const std::string& UnitNameAt(const DeclarationTable& table, int i) {
  return table.UsedUnits[i];
}

bool InScope(const DeclarationTable& table, int i, TextPosition position) {
  const SymbolRecord& record = table.Records[i];
  return Within(record.Position, position, record.ScopeEnd);
}

bool InInterfacePart(const DeclarationTable& table, TextPosition position) {
  for (const SymbolRecord& record : table.Records) {
    if (record.Code == tk::Implementation) return position <= record.Position;
  }
  return false;
}

int FindMatchingRoutine(const DeclarationTable& table, int i) {
  const auto& records = table.Records;
  const std::string n = Cut(records[i].Name, RoutineNameLength);
  int j = i;
  while (j > 0 && records[j].RecordDepth > 0) --j;
  const std::string o = j < i ? Cut(records[j].Name, RoutineNameLength) : std::string();
  if (o.empty()) {
    for (int k = i + 1; k < records.Count(); ++k) {
      if (records[k].Name == n && IsRoutineKind(records[k].Kind) && records[k].RoutineDepth == 0) {
        return k;
      }
    }
  }
  for (int k = i + 1; k + 1 < records.Count(); ++k) {
    if (records[k].Kind == tk::Method && records[k].Name == o && records[k + 1].Name == n) {
      return k + 1;
    }
  }
  return i;
}

int FindLabelTarget(const DeclarationTable& table, int i) {
  const auto& records = table.Records;
  for (int k = i + 1; k < records.Count(); ++k) {
    if (records[k].Name == records[i].Name && records[k].Kind == tk::Goto &&
        records[k].RoutineDepth == records[i].RoutineDepth &&
        InScope(table, i, records[k].Position)) {
      return k;
    }
  }
  return i;
}

EnclosingMethod FindEnclosingMethod(const DeclarationTable& table, TextPosition position) {
  EnclosingMethod result;
  const auto& records = table.Records;
  int marker = -1;
  for (int i = records.Count() - 1; i >= 1; --i) {
    const SymbolRecord& record = records[i];
    if (record.RecordDepth == 0 && IsRoutineKind(record.Kind) &&
        records[i - 1].Kind == tk::Method && InRoutine(table, i, position)) {
      marker = i - 1;
      break;
    }
  }
  if (marker < 0) return result;
  result.ObjectName = records[marker].Name;
  int object = 0;
  while (object < marker && records[object].Name != result.ObjectName) ++object;
  if (object == marker) return result;
  result.ObjectIndex = object;
  if (object + 1 < records.Count() && records[object + 1].Kind == tk::Inherited) {
    result.AncestorName = records[object + 1].Name;
    if (!result.AncestorName.empty()) {
      result.AncestorName[0] =
          static_cast<char>(~static_cast<unsigned char>(result.AncestorName[0]));
    }
  }
  return result;
}

int FindInObject(const DeclarationTable& table, std::string_view name, TextPosition position) {
  const int k = FindEnclosingMethod(table, position).ObjectIndex;
  if (k < 0) return -1;
  const auto& records = table.Records;
  for (int j = k + 1; j < records.Count() && records[j].RecordDepth >= 1; ++j) {
    if (NameMatches(records[j], name) && records[j].Kind != tk::Parameter) return j;
  }
  return -1;
}

int FindDefinition(const DeclarationTable& table, std::string_view name, TextPosition position) {
  const auto& records = table.Records;
  for (int i = records.Count() - 1; i >= 0; --i) {
    const SymbolRecord& record = records[i];
    if (!NameMatches(record, name) || record.Position != position || record.Kind == tk::Method) {
      continue;
    }
    if (record.Kind == tk::Label) return FindLabelTarget(table, i);
    if (IsRoutineKind(record.Kind)) return FindMatchingRoutine(table, i);
    return i;
  }
  if ((LineDepthAt(table, position.Line) & 0x0F) > 0) {
    const int k = FindInObject(table, name, position);
    if (k != -1) return k;
  }
  for (int i = records.Count() - 1; i >= 0; --i) {
    const SymbolRecord& record = records[i];
    if (record.RecordDepth > SearchDepthLimit() || !NameMatches(record, name) ||
        !InScope(table, i, position) || record.Kind == tk::Method) {
      continue;
    }
    if (i > 0 && records[i - 1].Kind == tk::Method) continue;
    return i;
  }
  return -1;
}

int FindInUnit(const DeclarationTable& table, std::string_view name) {
  const auto& records = table.Records;
  for (int i = 0; i < records.Count() && records[i].Code != tk::Implementation; ++i) {
    const SymbolRecord& record = records[i];
    if (record.RecordDepth <= SearchDepthLimit() && NameMatches(record, name) &&
        record.ScopeEnd.Column == OpenScope.Column) {
      return i;
    }
  }
  return -1;
}

}  // namespace tolmar
