// Letter case of reserved words, directives and identifiers across runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Abort.h"
#include "core/StringHelpers.h"
#include "formatter/Capitalization.h"
#include "formatter/ParserState.h"
#include "lexer/TokenVocabulary.h"
#include "style/StyleSettings.h"
#include "support/OutputRunStage.h"
#include "support/ScriptedCapitalizeDialog.h"

namespace tolmar {
namespace {

using test::OutputRunStage;

// One parser run's capitalization around body.
template <typename Body>
void CapitalizationRun(Body body) {
  // The body has to run between these two calls, because the echo list is filled during a run and
  // is empty again once EndCapitalization has returned.
  BeginCapitalization();
  body();
  EndCapitalization();
}

// The spelling a reformat run writes word in.
std::string Capitalized(const std::string& word) {
  // Building a std::string gives the caller a copy of its own, so results can be collected in a
  // vector while further words are capitalized.
  return std::string(CapitalizedIdentifier(word));
}

// The body of the run is empty, so the recasing has to come from beginning or ending the run and
// not from any word being written. The text is read after the run has ended, which shows that the
// vocabulary keeps its new case, unlike the echo list.
TEST(ReservedWordCaseTest, RecasesTheVocabularyAtRunStart) {
  struct Case {
    std::string Name;
    std::int16_t ReservedWordCase;
    TokenCode Code;
    std::string Expected;
  };
  // CaseCap raises only the first letter of the whole text, so the joined token gives "Else if"
  // and not "Else If". The pseudo token is the telling row for what must be left alone:
  // ".Identifier." has letters and would read ".IDENTIFIER." if the upper case style reached it.
  const Case cases[] = {
      {"CapDownto", CaseCap, tk::Downto, "Downto"},
      {"CapJoinedElseIf", CaseCap, tk::ElseIf, "Else if"},
      {"CapEndDot", CaseCap, tk::EndDot, "End."},
      {"UpperXor", CaseUpper, tk::Xor, "XOR"},
      {"UpperElseIf", CaseUpper, tk::ElseIf, "ELSE IF"},
      {"LowerBegin", CaseLower, tk::Begin, "begin"},
      {"DirectivesWhenReserved", CaseUpper, tk::Virtual, "VIRTUAL"},
      {"SymbolsUntouched", CaseUpper, tk::Assign, ":="},
      {"PseudoTokensUntouched", CaseUpper, tk::Identifier, ".Identifier."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OutputRunStage stage;
    Style().ReservedWordCase = c.ReservedWordCase;
    CapitalizationRun([] {});
    EXPECT_EQ(TokenText(c.Code), c.Expected);
  }
}

// The three runs share one stage so that the vocabulary carries over. Upper gives DOWNTO, as-is
// leaves DOWNTO, and lower then gives downto. As-is therefore means leaving the current text
// alone, not going back to an initial spelling.
TEST(ReservedWordCaseTest, AsIsKeepsWhatAnEarlierRunGave) {
  OutputRunStage stage;
  Style().ReservedWordCase = CaseUpper;
  CapitalizationRun([] {});
  Style().ReservedWordCase = CaseAsIs;
  CapitalizationRun([] {});
  EXPECT_EQ(TokenText(tk::Downto), "DOWNTO");
  // An as-is run must not freeze the vocabulary: a later run with a real style still recases it.
  Style().ReservedWordCase = CaseLower;
  CapitalizationRun([] {});
  EXPECT_EQ(TokenText(tk::Downto), "downto");
}

// One run has to treat two kinds of word differently. With ReserveDirectives off, the directive
// virtual keeps its lower case under CaseUpper, while the DirectivesWhenReserved row above gets
// VIRTUAL from the same style.
TEST(ReservedWordCaseTest, UnreservedDirectivesAreNotRecasedAtRunStart) {
  OutputRunStage stage;
  Style().ReservedWordCase = CaseUpper;
  Style().ReserveDirectives = false;
  CapitalizationRun([] {});
  EXPECT_EQ(TokenText(tk::Virtual), "virtual");
  // Begin is the control here: without this check, a run that recased nothing at all would pass.
  EXPECT_EQ(TokenText(tk::Begin), "BEGIN");
}

// The flag and the style are crossed to show which one wins. With UpCaseGotoExit on, both styles
// give GOTO; with it off, the same two styles give goto and Goto.
TEST(ReservedWordCaseTest, UpCaseGotoExitUpperCasesGotoWhateverTheCase) {
  struct Case {
    std::string Name;
    std::int16_t ReservedWordCase;
    bool UpCaseGotoExit;
    std::string Expected;
  };
  const Case cases[] = {
      {"LowerWithUpCase", CaseLower, true, "GOTO"},
      {"CapWithUpCase", CaseCap, true, "GOTO"},
      {"LowerWithout", CaseLower, false, "goto"},
      {"CapWithout", CaseCap, false, "Goto"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OutputRunStage stage;
    Style().ReservedWordCase = c.ReservedWordCase;
    Style().UpCaseGotoExit = c.UpCaseGotoExit;
    CapitalizationRun([] {});
    EXPECT_EQ(TokenText(tk::Goto), c.Expected);
  }
}

// The first run uses the stage's own settings and leaves GOTO in upper case. Turning the flag off
// does not undo that, because the as-is run that follows changes no text.
TEST(ReservedWordCaseTest, GotoStaysUpperInALaterAsIsRun) {
  OutputRunStage stage;
  CapitalizationRun([] {});
  Style().UpCaseGotoExit = false;
  Style().ReservedWordCase = CaseAsIs;
  CapitalizationRun([] {});
  EXPECT_EQ(TokenText(tk::Goto), "GOTO");
}

// The style is applied to the word first or last with the same visible result, except for exit,
// halt, break and continue, which end in upper case under every style while UpCaseGotoExit is on.
TEST(IdentifierCaseTest, AppliesTheStyleAndTheUpperCaseWords) {
  struct Case {
    std::string Name;
    std::int16_t IdentifierCase;
    bool UpCaseGotoExit;
    std::string Word;
    std::string Expected;
  };
  // CaseCap raises the first letter and each letter after an underscore and lowers the rest, so
  // MY_VAR_x gives My_Var_X. The upper case words are matched as whole words in whatever case they
  // come: Exits only begins like Exit and follows the lower style to exits.
  const Case cases[] = {
      {"Upper", CaseUpper, true, "myVar", "MYVAR"},
      {"Lower", CaseLower, true, "MyVar", "myvar"},
      {"CapAfterUnderscores", CaseCap, true, "get_next_item", "Get_Next_Item"},
      {"CapLowersTheRest", CaseCap, true, "MY_VAR_x", "My_Var_X"},
      {"AsIs", CaseAsIs, true, "mYvAr", "mYvAr"},
      {"UnknownValueLeavesTheWord", 7, true, "mYvAr", "mYvAr"},
      {"ExitWithLower", CaseLower, true, "Exit", "EXIT"},
      {"HaltWithCap", CaseCap, true, "halt", "HALT"},
      {"BreakWithEcho", CaseEchoFirst, true, "Break", "BREAK"},
      {"ContinueWithAsIs", CaseAsIs, true, "CONTINUE", "CONTINUE"},
      {"ContinueWithLower", CaseLower, true, "CONTINUE", "CONTINUE"},
      {"ExitsIsNotExit", CaseLower, true, "Exits", "exits"},
      {"ExitWithoutUpCase", CaseLower, false, "Exit", "exit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OutputRunStage stage;
    Style().IdentifierCase = c.IdentifierCase;
    Style().UpCaseGotoExit = c.UpCaseGotoExit;
    // The lambda may capture c by reference, because CapitalizationRun calls it before returning.
    CapitalizationRun([&] { EXPECT_EQ(Capitalized(c.Word), c.Expected); });
  }
}

// Lookup in the echo list ignores letter case and the first spelling met wins: myVar is stored,
// and MYVAR and myvar both come back as myVar. Only a word new to the list adds an entry, so five
// calls leave two.
TEST(IdentifierCaseTest, EchoFirstWritesTheFirstSpellingOfTheRun) {
  OutputRunStage stage;
  Style().IdentifierCase = CaseEchoFirst;
  CapitalizationRun([] {
    EXPECT_EQ(Capitalized("myVar"), "myVar");
    EXPECT_EQ(Capitalized("MYVAR"), "myVar");
    EXPECT_EQ(Capitalized("myvar"), "myVar");
    EXPECT_EQ(Capitalized("Other"), "Other");
    EXPECT_EQ(Capitalized("OTHER"), "Other");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(EchoList(), (std::vector<std::string>{"myVar", "Other"}));
  });
  // The list is gone as soon as the run ends, so code that needs it must read it within the run.
  EXPECT_TRUE(EchoList().empty());
  // A new run starts a fresh list.
  CapitalizationRun([] {
    // MYVAR is the first spelling this run meets, so it decides. A myVar left over from the run
    // before would make both checks fail.
    EXPECT_EQ(Capitalized("MYVAR"), "MYVAR");
    EXPECT_EQ(Capitalized("myVar"), "MYVAR");
  });
}

// Seven words give five entries: alpha finds Alpha and Delta finds delta, and in both cases the
// earlier spelling stays. Sorting is on insertion, since the words arrive out of order and nothing
// sorts them afterwards.
TEST(IdentifierCaseTest, EchoListStaysSortedWithoutDuplicates) {
  OutputRunStage stage;
  Style().IdentifierCase = CaseEchoFirst;
  CapitalizationRun([] {
    for (const char* word : {"delta", "Alpha", "charlie", "BRAVO", "alpha", "echo", "Delta"}) {
      // The returned spelling is dropped; the call is made for the entry it leaves in the echo
      // list.
      Capitalized(word);
    }
    EXPECT_EQ(EchoList(), (std::vector<std::string>{"Alpha", "BRAVO", "charlie", "delta", "echo"}));
  });
}

TEST(IdentifierCaseTest, EchoListGrowsPastItsFirstCapacity) {
  OutputRunStage stage;
  Style().IdentifierCase = CaseEchoFirst;
  CapitalizationRun([] {
    std::vector<std::string> words;
    // 37 and 120 share no factor, so i * 37 % 120 takes each value from 0 to 119 exactly once, in
    // the order 0, 37, 74, 111, 28 and so on. The words are therefore distinct and unsorted, which
    // forces insertions in the middle while the list grows.
    for (int i = 0; i < 120; ++i) words.push_back("Word" + std::to_string((i * 37) % 120));
    for (const std::string& word : words) Capitalized(word);
    ASSERT_EQ(EchoList().size(), 120u);
    for (std::size_t i = 1; i < EchoList().size(); ++i) {
      // Asking for less between neighbours, and not just for no disorder, rules out duplicates as
      // well.
      EXPECT_EQ(CompareText(EchoList()[i - 1], EchoList()[i]), CompareResult::less) << i;
    }
    // Every word is asked for again in upper case after the list has grown: WORD37 must come back
    // as Word37. An entry lost or damaged on the way would return the upper case text instead.
    for (const std::string& word : words) EXPECT_EQ(Capitalized(UpperCased(word)), word);
  });
}

// The list takes the spelling before the upper case rule is applied, so Exit is stored as it came
// although EXIT is written.
TEST(IdentifierCaseTest, EchoFirstKeepsTheSpellingBeforeTheUpperCaseWords) {
  OutputRunStage stage;
  Style().IdentifierCase = CaseEchoFirst;
  CapitalizationRun([] {
    EXPECT_EQ(Capitalized("Exit"), "EXIT");
    EXPECT_EQ(EchoList(), std::vector<std::string>{"Exit"});
  });
}

// CapitalizeIdentifier changes its argument and CapitalizedIdentifier returns the spelling, and
// the two must agree for each style with the flag on and off. The words repeat names in other
// letter cases, so that the echo style has earlier spellings to return.
TEST(IdentifierCaseTest, RecasingInPlaceGivesTheSpellingsWritten) {
  const std::vector<std::string> words = {"myVar",   "MYVAR", "Exit", "exit", "Count_1",
                                          "COUNT_1", "halt",  "Halt", "myvar"};
  for (std::int16_t identifierCase : {CaseUpper, CaseLower, CaseCap, CaseAsIs, CaseEchoFirst}) {
    for (bool upCaseGotoExit : {true, false}) {
      SCOPED_TRACE(std::to_string(identifierCase) + (upCaseGotoExit ? " exit upper" : ""));
      OutputRunStage stage;
      Style().IdentifierCase = identifierCase;
      Style().UpCaseGotoExit = upCaseGotoExit;
      std::vector<std::string> inPlace;
      std::vector<std::string> written;
      CapitalizationRun([&] {
        // The loop variable is a copy on purpose: the word is rewritten in place, and the second
        // run needs the original spellings.
        for (std::string word : words) {
          CapitalizeIdentifier(word);
          inPlace.push_back(word);
        }
      });
      // A run of its own lets the second form start with an empty echo list too, so neither form
      // sees words left by the other.
      CapitalizationRun([&] {
        for (const std::string& word : words) written.push_back(Capitalized(word));
      });
      EXPECT_EQ(inPlace, written);
    }
  }
}

TEST(IdentifierCaseTest, NothingOutsideAReformatRun) {
  OutputRunStage stage;
  Style().IdentifierCase = CaseUpper;
  // The mode has to be set before the run begins. In a traversal the upper case style is not
  // applied and myVar comes back unchanged.
  Parser().Mode = ParseMode::Traversal;
  CapitalizationRun([] { EXPECT_EQ(Capitalized("myVar"), "myVar"); });
}

TEST(DictionarySpellingTest, DictionaryWinsOverIdentifierCase) {
  OutputRunStage stage;
  // The file has to exist before the run begins, since that is when the dictionary is loaded. Its
  // lines are in order regardless of letter case, as the binary search over them needs.
  stage.Directory().Write("Tolmar.CAP", "GetMem\r\nWriteLn\r\nxPos\r\n");
  Style().UseDictionary = true;
  Style().PromptNewWords = false;
  for (std::int16_t identifierCase : {CaseUpper, CaseLower, CaseCap, CaseEchoFirst}) {
    SCOPED_TRACE(identifierCase);
    Style().IdentifierCase = identifierCase;
    CapitalizationRun([] {
      EXPECT_EQ(Capitalized("writeln"), "WriteLn");
      EXPECT_EQ(Capitalized("XPOS"), "xPos");
    });
  }
  Style().IdentifierCase = CaseUpper;
  // A word missing from the dictionary falls back to the identifier case, because prompting is
  // off.
  CapitalizationRun([] { EXPECT_EQ(Capitalized("unknown"), "UNKNOWN"); });
}

// The upper case rule comes after the dictionary: exit is found as Exit and is still written EXIT.
TEST(DictionarySpellingTest, DictionarySpellingOfExitIsStillUpperCased) {
  OutputRunStage stage;
  stage.Directory().Write("Tolmar.CAP", "Exit\r\n");
  Style().UseDictionary = true;
  Style().PromptNewWords = false;
  CapitalizationRun([] { EXPECT_EQ(Capitalized("exit"), "EXIT"); });
}

TEST(DictionarySpellingTest, BatchRunAsksNothingAndFollowsIdentifierCase) {
  OutputRunStage stage;
  test::ScriptedCapitalizeDialog dialog;
  Style().UseDictionary = true;
  Style().PromptNewWords = true;
  Style().IdentifierCase = CaseUpper;
  // Leaving interactive mode outweighs PromptNewWords, which stays on here. The new word is
  // neither asked about nor added, and follows the identifier case.
  SetInteractiveMode(false);
  CapitalizationRun([] { EXPECT_EQ(Capitalized("newWord"), "NEWWORD"); });
  EXPECT_TRUE(dialog.Shown().empty());
  EXPECT_EQ(DictionaryCount(), 0);
}

// CaseUpper would turn the answer into NEWWORD, so getting newWord back shows that a confirmed
// spelling skips the identifier case.
TEST(DictionarySpellingTest, ConfirmedWordIsNotRecasedByIdentifierCase) {
  OutputRunStage stage;
  test::ScriptedCapitalizeDialog dialog;
  dialog.Ok("newWord");
  Style().UseDictionary = true;
  Style().IdentifierCase = CaseUpper;
  CapitalizationRun([] {
    EXPECT_EQ(Capitalized("NEWWORD"), "newWord");
    // Now it is in the dictionary: found without asking again.
    EXPECT_EQ(Capitalized("newword"), "newWord");
  });
  // A single dialog means that the second request was answered from the dictionary. It was offered
  // the word as the source spelled it.
  EXPECT_EQ(dialog.Shown(), std::vector<std::string>{"NEWWORD"});
}

// A traversal skips the dictionary but not the vocabulary: begin is still recased when the run
// starts.
TEST(DictionarySpellingTest, TraversalRunLoadsNoDictionary) {
  OutputRunStage stage;
  stage.Directory().Write("Tolmar.CAP", "WriteLn\r\n");
  Style().UseDictionary = true;
  Style().ReservedWordCase = CaseUpper;
  Parser().Mode = ParseMode::Traversal;
  CapitalizationRun([] {});
  EXPECT_EQ(DictionaryCount(), 0);
  EXPECT_EQ(TokenText(tk::Begin), "BEGIN");
}

}  // namespace
}  // namespace tolmar
