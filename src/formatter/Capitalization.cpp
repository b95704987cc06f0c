// Letter case of reserved words, directives and identifiers in reformat runs, with the
// per-run list of first spellings.
#include "formatter/Capitalization.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "formatter/ParserState.h"
#include "style/StyleSettings.h"
#include "core/StringHelpers.h"
#include "lexer/TokenVocabulary.h"
#include "core/Abort.h"

namespace tolmar {

namespace {

// The text an identifier is known by in the list of first spellings: without its trailing
// blanks, which CompareText does not tell apart from the end of the text.
std::string_view SpellingKey(std::string_view word) {
  while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
  return word;
}

// Hash and equality of spellings that CompareText finds equal (ASCII letters in either case),
// so that a spelling is found in one hashed probe instead of a search over every first
// spelling of the run.
struct SpellingHash {
  std::size_t operator()(std::string_view word) const {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : SpellingKey(word)) {
      hash = (hash ^ static_cast<unsigned char>(UpCase(c))) * 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
  }
};

struct SameSpelling {
  bool operator()(std::string_view a, std::string_view b) const {
    // Most words are written as they were first met: that takes one plain comparison.
    return a == b || CompareText(a, b) == CompareResult::equal;
  }
};

struct CapitalizationState {
  // The first spelling of every identifier this run has met, no two equal by CompareText.
  std::unordered_set<std::string, SpellingHash, SameSpelling> firstSpellings;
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
  const auto first = state.firstSpellings.find(word);
  if (first != state.firstSpellings.end()) {
    word = *first;
  } else {
    state.firstSpellings.insert(word);
  }
}

void ApplyIdentifierCase(std::string& word) {
  if (Style().IdentifierCase == CaseEchoFirst) {
    EchoFirst(word);
  } else {
    ApplyCase(word, Style().IdentifierCase);
  }
}

bool IsForcedUpperWord(const std::string& word) {
  return SameText(word, "exit") || SameText(word, "break") || SameText(word, "continue") ||
         SameText(word, "halt");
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
  state = CapitalizationState();
  const StyleSettings& style = Style();
  RecaseVocabulary(FirstRecasedCode, tk::LastReserved, style.ReservedWordCase);
  if (style.ReserveDirectives) {
    RecaseVocabulary(tk::FirstDirective, tk::LastDirective, style.ReservedWordCase);
  }
  if (style.UseDictionary) LoadDictionary();
  if (style.UpCaseGotoExit) UpperCase(MutableTokenText(tk::Goto));
}

void EndCapitalization() {
  state = CapitalizationState();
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

std::vector<std::string> EchoList() {
  std::vector<std::string> list(state.firstSpellings.begin(), state.firstSpellings.end());
  std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
    return CompareText(a, b) == CompareResult::less;
  });
  return list;
}

}  // namespace tolmar
