// Letter case of reserved words, directives and identifiers in reformat runs, with the
// per-run list of first spellings.
#include "formatter/Capitalization.h"

#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "formatter/ParserState.h"
#include "formatter/SpellingTable.h"
#include "lexer/TokenVocabulary.h"
#include "style/StyleSettings.h"

namespace tolmar {

namespace {

struct CapitalizationState {
  // The first spelling of every identifier this run has met, no two equal by CompareText.
  SpellingTable firstSpellings;
  std::string recased;  // what CapitalizedIdentifier recased last
};

CapitalizationState state;

// The first vocabulary codes the reserved-word case applies to: "end." and "else if"
// come before the reserved words.
constexpr TokenCode FirstRecasedCode = tk::EndDot;

void RecaseVocabulary(TokenCode first, TokenCode last, int style) {
  for (int code = first; code <= last; ++code) {
    ApplyCase(MutableTokenText(static_cast<TokenCode>(code)), style);
  }
}

// Echo first: the spelling this run met first, or this one when it is the first.
void EchoFirst(std::string& word) {
  const std::string_view first = state.firstSpellings.Enter(word);
  if (first != word) word = first;  // mostly it is written as first met already
}

void ApplyIdentifierCase(std::string& word) {
  if (Style().IdentifierCase == CaseEchoFirst) {
    EchoFirst(word);
  } else {
    ApplyCase(word, Style().IdentifierCase);
  }
}

// Tested for every identifier written: by its length and first letter first, which rule
// out most.
inline bool IsForcedUpperWord(std::string_view word) {
  // The words' lengths as bits: one test rules out the other lengths.
  constexpr unsigned ForcedLengths = 1u << 4 | 1u << 5 | 1u << 8;
  if (word.size() > 8 || ((ForcedLengths >> word.size()) & 1u) == 0) return false;
  const char first = UpCase(word.front());
  switch (word.size()) {
    case 4:
      return (first == 'E' && SameText(word, "exit")) || (first == 'H' && SameText(word, "halt"));
    case 5:
      return first == 'B' && SameText(word, "break");
    case 8:
      return first == 'C' && SameText(word, "continue");
    default:
      return false;
  }
}

}  // namespace

const char* CaseStyleLabel(int style) {
  switch (style) {
    case CaseUpper:
      return "Upper";
    case CaseLower:
      return "Lower";
    case CaseCap:
      return "Cap";
    case CaseAsIs:
      return "As is";
    case CaseEchoFirst:
      return "Echo first";
    default:
      return "";
  }
}

void ApplyCase(std::string& word, int style) {
  switch (style) {
    case CaseUpper:
      UpperCase(word);
      break;
    case CaseLower:
      LowerCase(word);
      break;
    case CaseCap:
      CapWord(word);
      break;
    default:
      break;
  }
}

void BeginCapitalization() {
  state.firstSpellings.Clear();
  state.recased = std::string();
  const StyleSettings& style = Style();
  RecaseVocabulary(FirstRecasedCode, tk::LastReserved, style.ReservedWordCase);
  if (style.ReserveDirectives) {
    RecaseVocabulary(tk::FirstDirective, tk::LastDirective, style.ReservedWordCase);
  }
  if (style.UseDictionary) LoadDictionary();
  if (style.UpCaseGotoExit) UpperCase(MutableTokenText(tk::Goto));
}

void EndCapitalization() {
  state.firstSpellings.Clear();
  state.recased = std::string();
  if (Style().UseDictionary && Style().PromptNewWords) SaveDictionary();
}

void CapitalizeIdentifier(std::string& word) {
  if (RunMode() != ParseMode::Reformat) return;
  const StyleSettings& style = Style();
  if (!style.UseDictionary) {
    ApplyIdentifierCase(word);
  } else if (!FindInDictionary(word)) {
    if (style.PromptNewWords && InteractiveMode()) {
      AskCapitalization(word);
    } else {
      ApplyIdentifierCase(word);
    }
  }
  if (style.UpCaseGotoExit && IsForcedUpperWord(word)) UpperCase(word);
}

std::string_view CapitalizedIdentifier(std::string_view word) {
  if (RunMode() != ParseMode::Reformat) return word;
  const StyleSettings& style = Style();
  // The usual style, echo first without a dictionary: the stored first spelling is written
  // as it stands, without a copy.
  if (!style.UseDictionary && style.IdentifierCase == CaseEchoFirst &&
      !(style.UpCaseGotoExit && IsForcedUpperWord(word))) {
    return state.firstSpellings.Enter(word);
  }
  state.recased.assign(word);
  CapitalizeIdentifier(state.recased);
  return state.recased;
}

std::vector<std::string> EchoList() {
  return state.firstSpellings.Sorted();
}

}  // namespace tolmar
