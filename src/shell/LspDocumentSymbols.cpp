// The declaration table as an outline of DocumentSymbol.
#include "shell/LspDocumentSymbols.h"

#include <algorithm>

#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "lexer/TokenVocabulary.h"
#include "navigator/SymbolCache.h"
#include "shell/LspText.h"

namespace tolmar {
namespace {

using namespace tk;

// The protocol's SymbolKind values used here.
enum SymbolKind : int {
  ModuleKind = 2,
  ClassKind = 5,
  MethodKind = 6,
  FieldKind = 8,
  ConstructorKind = 9,
  EnumKind = 10,
  FunctionKind = 12,
  VariableKind = 13,
  ConstantKind = 14,
  KeyKind = 20,
  EnumMemberKind = 22,
  StructKind = 23,
  TypeParameterKind = 26,
};

bool IsRoutine(TokenCode kind) {
  return kind == Constructor || kind == Destructor || kind == Function || kind == Procedure;
}

// Records that stand for no declaration of their own: the object-type name in front of a
// method implementation, the implementation marker, an ancestor and a statement label.
bool IsOutlined(TokenCode kind) {
  return kind != Method && kind != Implementation && kind != Inherited && kind != Goto;
}

int RoutineLevel(const SymbolRecord& record) {
  return record.RoutineDepth & 15;  // without the with statements
}

struct Extent {
  int line0, column0, line1, column1;
};

class OutlineBuilder {
 public:
  OutlineBuilder(const OpenDocument& open, const DeclarationTable& table)
      : open_(open), document_(*open.Document), table_(table) {}

  // The symbols of records from .. to-1; each one's extent widens reach, when given.
  Json Build(int from, int to, Extent* reach = nullptr) {
    Json symbols = Json::array();
    for (int i = from; i < to;) {
      const int end = EndOfChildren(i, to);
      if (IsOutlined(At(i).Kind)) {
        Extent extent{};
        symbols.push_back(Symbol(i, end, extent));
        if (reach != nullptr) WidenTo(extent.line1, extent.column1, *reach);
      }
      i = end;
    }
    return symbols;
  }

 private:
  const SymbolRecord& At(int i) const { return table_.Records[i]; }

  // The index after the records that belong to record i: a routine's parameters, locals
  // and nested routines; a type's fields, methods and enumeration constants.
  int EndOfChildren(int i, int to) const {
    const SymbolRecord& record = At(i);
    int j = i + 1;
    if (IsRoutine(record.Kind)) {
      while (j < to && RoutineLevel(At(j)) > RoutineLevel(record)) ++j;
    } else if (record.Kind == Type || record.Kind == Var || record.Kind == Const) {
      while (j < to && (At(j).RecordDepth > record.RecordDepth ||
                        (At(j).Kind == Enumerated && At(j).RecordDepth == record.RecordDepth))) {
        ++j;
      }
    }
    return j;
  }

  // The name as the source spells it, from the line it ends on; the table's upper-case
  // name when the line does not hold it there.
  std::string Spelling(const SymbolRecord& record) const {
    const int end = record.Position.Column - 1;
    const int start = end - static_cast<int>(record.Name.size());
    const std::string_view line = document_.GetLine(record.Position.Line);
    if (start < 0 || end > static_cast<int>(line.size())) return ProtocolTextFromBytes(record.Name);
    const std::string_view text = line.substr(start, end - start);
    return ProtocolTextFromBytes(SameText(text, record.Name) ? text : record.Name);
  }

  // "TObj.Run" for a method implementation (the marker before it names the object type,
  // spelt as its declaration in this file spells it).
  std::string DisplayName(int i) const {
    const std::string name = Spelling(At(i));
    if (i == 0 || At(i - 1).Kind != Method) return name;
    const std::string& objectName = At(i - 1).Name;
    for (int k = 0; k < i - 1; ++k) {
      if (At(k).Kind == Type && At(k).Name == objectName) return Spelling(At(k)) + "." + name;
    }
    return ProtocolTextFromBytes(objectName) + "." + name;
  }

  // Class for an object type (it has methods or an ancestor), Enum for an enumeration,
  // Struct for a record, TypeParameter for any other type; its members are i+1 .. end-1.
  int TypeKind(int i, int end) const {
    bool object = false;
    bool enumeration = end > i + 1;
    for (int j = i + 1; j < end; ++j) {
      object = object || IsRoutine(At(j).Kind) || At(j).Kind == Inherited;
      enumeration = enumeration && At(j).Kind == Enumerated;
    }
    if (object) return ClassKind;
    if (enumeration) return EnumKind;
    return end > i + 1 ? StructKind : TypeParameterKind;
  }

  int Kind(int i, int end) const {
    const SymbolRecord& record = At(i);
    switch (record.Kind) {
      case Constructor:
        return ConstructorKind;
      case Destructor:
        return MethodKind;
      case Function:
      case Procedure:
        return record.RecordDepth > 0 || (i > 0 && At(i - 1).Kind == Method) ? MethodKind
                                                                             : FunctionKind;
      case Type:
        return TypeKind(i, end);
      case Var:
        return record.RecordDepth > 0 ? FieldKind : VariableKind;
      case Parameter:
        return VariableKind;
      case Const:
        return ConstantKind;
      case Enumerated:
        return EnumMemberKind;
      case Uses:
        return ModuleKind;
      default:
        return KeyKind;  // a declared label
    }
  }

  std::string Detail(int i, int end) const {
    const SymbolRecord& record = At(i);
    const int firstChild = i + 1;
    if (IsRoutine(record.Kind) || record.Kind == Uses || record.Kind == Label) {
      return TokenText(record.Kind);
    }
    if (record.Kind == Parameter) return "parameter";
    if (record.Kind == Type && firstChild < end && At(firstChild).Kind == Inherited) {
      SymbolRecord ancestor = At(firstChild);
      if (!ancestor.Name.empty()) ancestor.Name[0] = static_cast<char>(~ancestor.Name[0]);
      return "object(" + Spelling(ancestor) + ")";
    }
    return std::string();
  }

  // Moves the end of extent to (line, column) when that lies after it.
  static void WidenTo(int line, int column, Extent& extent) {
    if (line > extent.line1 || (line == extent.line1 && column > extent.column1)) {
      extent.line1 = line;
      extent.column1 = column;
    }
  }

  // Widens extent to where record's scope ends, when it has been closed.
  static void WidenToScopeEnd(const SymbolRecord& record, Extent& extent) {
    if (record.ScopeEnd == OpenScope) return;
    WidenTo(record.ScopeEnd.Line, std::max(record.ScopeEnd.Column - 1, 0), extent);
  }

  Json Symbol(int i, int end, Extent& extent) {
    const SymbolRecord& record = At(i);
    const int nameEnd = std::max(record.Position.Column - 1, 0);
    const int nameStart = std::max(nameEnd - static_cast<int>(record.Name.size()), 0);
    extent = {record.Position.Line, nameStart, record.Position.Line, nameEnd};
    Json children = Build(i + 1, end, &extent);
    // A routine's parameters, locals and nested routines are closed where its body ends.
    if (IsRoutine(record.Kind)) {
      for (int j = i + 1; j < end; ++j) WidenToScopeEnd(At(j), extent);
    }
    Json symbol = {
        {"name", DisplayName(i)},
        {"kind", Kind(i, end)},
        {"range", ProtocolRange(open_, extent.line0, extent.column0, extent.line1, extent.column1)},
        {"selectionRange",
         ProtocolRange(open_, record.Position.Line, nameStart, record.Position.Line, nameEnd)},
    };
    if (const std::string detail = Detail(i, end); !detail.empty()) symbol["detail"] = detail;
    if (!children.empty()) symbol["children"] = std::move(children);
    return symbol;
  }

  const OpenDocument& open_;
  const TextDocument& document_;
  const DeclarationTable& table_;
};

}  // namespace

RpcAnswer DocumentSymbols(LspContext& context, const Json& params) {
  OpenDocument& open = ReadableDocument(context, params);
  AbortRun(AbortCode::No, "symbols");
  EnsureSymbols(*open.Document);
  if (IsAborted() != AbortCode::No) throw AbortFailure(context);
  const DeclarationTable& table = open.Document->Symbols;
  return OutlineBuilder(open, table).Build(0, table.Records.Count());
}

}  // namespace tolmar
