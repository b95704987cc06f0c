// The dictionary file, its lookups, the prompt for new words and writing it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "core/StringHelpers.h"
#include "formatter/Capitalization.h"
#include "formatter/Dictionary.h"
#include "formatter/ParserState.h"
#include "platform/FileResult.h"
#include "style/StyleSettings.h"
#include "support/OutputRunStage.h"
#include "support/ScriptedCapitalizeDialog.h"

namespace tolmar {
namespace {

using test::OutputRunStage;
using test::ScriptedCapitalizeDialog;
using Texts = std::vector<std::string>;

// The blank at the end belongs to the text, since the box texts are compared exactly.
const std::string SpellingMessage = "Cannot change spelling, only capitalization. ";

// Reads the dictionary in index order, so that one comparison covers the spelling, the order and
// the number of entries.
Texts Entries() {
  Texts entries;
  for (int i = 0; i < DictionaryCount(); ++i) entries.push_back(DictionaryEntry(i));
  return entries;
}

Texts BoxTexts(const OutputRunStage& stage) {
  return stage.Messages().BoxTexts();
}

// A dictionary file of count distinct words w00000, w00001, ... in order.
std::string NumberedWords(int count) {
  // Filling the numbers up to five digits makes text order equal to number order, w00009 before
  // w00010, so the file is sorted as the binary search needs. The count may not go beyond 100000:
  // with a sixth digit, 5 - number.size() would wrap around to a huge length.
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::string number = NumberToText(i);
    text += "w" + std::string(5 - number.size(), '0') + number + "\r\n";
  }
  return text;
}

// The dictionary with UseDictionary and prompting, as a reformat run begins it.
class DictionaryTest : public ::testing::Test {
 protected:
  // The stage is a member and so is constructed before SetUp runs; the settings made here come on
  // top of its own.
  void SetUp() override {
    Style().UseDictionary = true;
    Style().PromptNewWords = true;
  }
  // Only changes the file. A dictionary that is already loaded does not notice until it has been
  // cleared and loaded again.
  void WriteFile(const std::string& bytes) { stage.Directory().Write("Tolmar.CAP", bytes); }
  std::string FileBytes() { return stage.Directory().Read("Tolmar.CAP"); }

  OutputRunStage stage;
};

// The line ends are mixed on purpose: beta ends in a bare line feed and loads like the others. A
// hit rewrites the word to the entry's spelling, while a miss leaves it untouched, and alph shows
// that the beginning of an entry is no match.
TEST_F(DictionaryTest, LoadsEveryLineAndFindsWordsIgnoringCase) {
  WriteFile("Alpha\r\nbeta\nGamma\r\n");
  LoadDictionary();
  EXPECT_EQ(Entries(), (Texts{"Alpha", "beta", "Gamma"}));
  EXPECT_FALSE(DictionaryModified());
  struct Case {
    std::string Word;
    bool Found;
    std::string Result;
  };
  const Case cases[] = {
      {"ALPHA", true, "Alpha"}, {"Beta", true, "beta"},    {"gamma", true, "Gamma"},
      {"alph", false, "alph"},  {"delta", false, "delta"}, {"", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Word);
    // A copy, because FindInDictionary writes the spelling it finds into its argument.
    std::string word = c.Word;
    EXPECT_EQ(FindInDictionary(word), c.Found);
    EXPECT_EQ(word, c.Result);
  }
}

TEST_F(DictionaryTest, BinarySearchFindsEveryEntryOfALargeDictionary) {
  WriteFile(NumberedWords(1000));
  LoadDictionary();
  ASSERT_EQ(DictionaryCount(), 1000);
  for (int i = 0; i < 1000; ++i) {
    std::string word = DictionaryEntry(i);
    // In upper case the word no longer equals its entry, so the lookup has to ignore letter case
    // and then restore the spelling.
    UpperCase(word);
    ASSERT_TRUE(FindInDictionary(word)) << i;
    ASSERT_EQ(word, DictionaryEntry(i));
    // With an added letter the word sorts right after its own entry and before the next: w00000a
    // lies between w00000 and w00001. This tries a miss in each gap and past the last entry.
    std::string between = DictionaryEntry(i) + "a";
    ASSERT_FALSE(FindInDictionary(between)) << i;
  }
}

// A file out of order, or with two entries equal but for letter case, is searched as it
// stands: a binary search over it finds what it finds there, and no more.
TEST_F(DictionaryTest, AFileOutOfOrderIsSearchedAsItStands) {
  struct Case {
    std::string Name;
    std::string File;
    std::string Word;
    bool Found;
    std::string Result;
  };
  // The search starts at the middle. With zeta, Mu, alpha it hits Mu at once; Zeta sorts after Mu,
  // so the search goes right, meets only alpha and fails, and ALPHA fails in the same way on the
  // left. With two entries the first is looked at first, so beta gives Beta.
  const Case cases[] = {
      {"DescendingMiddleFound", "zeta\r\nMu\r\nalpha\r\n", "MU", true, "Mu"},
      {"DescendingFirstMissed", "zeta\r\nMu\r\nalpha\r\n", "Zeta", false, "Zeta"},
      {"DescendingLastMissed", "zeta\r\nMu\r\nalpha\r\n", "ALPHA", false, "ALPHA"},
      {"CaseTwinsGiveTheOneSearchedFirst", "Beta\r\nBETA\r\n", "beta", true, "Beta"},
      {"AscendingFindsEvery", "alpha\r\nMu\r\nzeta\r\n", "ALPHA", true, "alpha"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A loaded dictionary is not read again, so without this each later case would still search
    // the first case's file.
    ClearDictionary();
    WriteFile(c.File);
    LoadDictionary();
    std::string word = c.Word;
    EXPECT_EQ(FindInDictionary(word), c.Found);
    EXPECT_EQ(word, c.Result);
  }
}

// The words land in different places: aNother at the front, NewOne after it and w00150x in the
// middle of the numbered ones. Each must be found by the very next search.
TEST_F(DictionaryTest, ANewWordIsFoundAsSoonAsItIsAdded) {
  WriteFile(NumberedWords(300));
  LoadDictionary();
  ScriptedCapitalizeDialog dialog;
  for (const char* word : {"NewOne", "aNother", "w00150x"}) {
    dialog.Ok(word);
    std::string asked = word;
    AskCapitalization(asked);
    std::string upper = UpperCased(word);
    EXPECT_TRUE(FindInDictionary(upper)) << word;
    EXPECT_EQ(upper, word);
  }
  // The last of the original entries has been moved along by the insertions before it and must
  // still be found.
  std::string old = "W00299";
  EXPECT_TRUE(FindInDictionary(old));
  EXPECT_EQ(old, "w00299");
}

TEST_F(DictionaryTest, MissingFileGivesAnEmptyDictionaryWithoutAMessage) {
  LoadDictionary();
  EXPECT_EQ(DictionaryCount(), 0);
  EXPECT_TRUE(stage.Messages().Boxes().empty());
  EXPECT_EQ(IsAborted(), AbortCode::No);
  // Nothing is loaded, so the next run reads the file once it exists.
  WriteFile("WriteLn\r\n");
  LoadDictionary();
  EXPECT_EQ(Entries(), Texts{"WriteLn"});
}

// A file with no bytes differs from a missing one: it gives one entry with an empty text, so code
// that walks the entries must accept an empty one.
TEST_F(DictionaryTest, EmptyFileYieldsOneEmptyEntry) {
  WriteFile("");
  LoadDictionary();
  EXPECT_EQ(Entries(), Texts{""});
}

// The second load does nothing, because entries are already there. A file changed in the meantime
// is not seen.
TEST_F(DictionaryTest, LoadedDictionaryStaysAcrossRuns) {
  WriteFile("First\r\n");
  LoadDictionary();
  WriteFile("Second\r\n");
  LoadDictionary();
  EXPECT_EQ(Entries(), Texts{"First"});
}

TEST_F(DictionaryTest, LoadsOnlyInReformatRuns) {
  WriteFile("WriteLn\r\n");
  for (ParseMode mode : {ParseMode::Traversal, ParseMode::SelectBlock}) {
    // The mode is looked at when loading, so in these two modes the call returns with the
    // dictionary empty although the file is there.
    Parser().Mode = mode;
    LoadDictionary();
    EXPECT_EQ(DictionaryCount(), 0);
  }
}

TEST_F(DictionaryTest, AnyBytesAreAcceptedAndLongLinesCut) {
  // The length 3 is given because a string built from the bare literal would end at the zero byte.
  std::string bytes = std::string("a\0b", 3) + "\r\n" + std::string(300, 'x') + "\r\n\xff\xfe\r\n";
  WriteFile(bytes);
  LoadDictionary();
  // The line of 300 letters is cut to 255, and the rest does not turn up as a further entry. The
  // zero byte and the bytes that are not valid UTF-8 are kept as they are.
  EXPECT_EQ(Entries(), (Texts{std::string("a\0b", 3), std::string(255, 'x'), "\xff\xfe"}));
  EXPECT_EQ(IsAborted(), AbortCode::No);
}

// The limit itself is still allowed; the test below goes one line beyond it.
TEST_F(DictionaryTest, FullDictionaryOf16380LinesLoads) {
  WriteFile(NumberedWords(MaxDictionaryEntries));
  LoadDictionary();
  EXPECT_EQ(DictionaryCount(), MaxDictionaryEntries);
  EXPECT_EQ(IsAborted(), AbortCode::No);
  EXPECT_TRUE(stage.Messages().Boxes().empty());
}

TEST_F(DictionaryTest, FileOfMoreThan16380LinesAbortsTheRunAndLoadsNothing) {
  WriteFile(NumberedWords(MaxDictionaryEntries + 1));
  // The second pass shows that a refused file is not remembered as loaded: the next run reads it
  // again and fails in the same way.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // Takes back the abort of the pass before. Together with clearing the messages, this makes
    // each pass count only its own two boxes.
    AbortRun(AbortCode::No, "Startup");
    stage.Messages().Clear();
    LoadDictionary();
    EXPECT_EQ(IsAborted(), AbortCode::Memory);
    EXPECT_EQ(AbortText(), "16380 max words in dictionary");
    const Texts texts = BoxTexts(stage);
    // Stops here if a box is missing, since the lines below index both. The first box explains the
    // overflow and the second reports the abort.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0],
              "Dictionary overflow.  Maximum size is 16380 entries.  Delete some unused words "
              "and try again.");
    EXPECT_EQ(stage.Messages().Boxes()[0].Title, "Error");
    EXPECT_NE(texts[1].find("Memory -- 16380 max words in dictionary"), std::string::npos);
    EXPECT_EQ(DictionaryCount(), 0);
  }
}

TEST_F(DictionaryTest, FileThatCannotBeReadAbortsTheRunAndLoadsNothing) {
  // Reading this file fails at once; a part-loaded dictionary would lose words on saving.
  std::filesystem::create_symlink("/proc/self/mem", stage.Directory().File("Tolmar.CAP"));
  // The link can be opened and only reading fails, as the start of the process's address space is
  // not mapped. That leads to the read error and not to the silent handling of a missing file.
  LoadDictionary();
  EXPECT_EQ(IsAborted(), AbortCode::File_Err);
  EXPECT_NE(AbortText().find("Read "), std::string::npos) << AbortText();
  EXPECT_NE(AbortText().find(" -- IOResult = 100"), std::string::npos) << AbortText();
  EXPECT_EQ(DictionaryCount(), 0);
}

// The words come unsorted and try each kind of place: zeta at the end, alpha at the front, Charlie
// and epsilon between existing entries. Saving writes the entries in that order and clears the
// modified mark.
TEST_F(DictionaryTest, NewWordsAreInsertedInSortedOrderAndSaved) {
  WriteFile("Beta\r\nDelta\r\n");
  LoadDictionary();
  ScriptedCapitalizeDialog dialog;
  for (const char* word : {"zeta", "alpha", "Charlie", "epsilon"}) {
    // The answer has to be queued first, because AskCapitalization shows the dialog before it
    // returns.
    dialog.Ok(word);
    std::string asked = word;
    AskCapitalization(asked);
  }
  EXPECT_EQ(Entries(), (Texts{"alpha", "Beta", "Charlie", "Delta", "epsilon", "zeta"}));
  EXPECT_TRUE(DictionaryModified());
  SaveDictionary();
  EXPECT_FALSE(DictionaryModified());
  EXPECT_EQ(FileBytes(), "alpha\r\nBeta\r\nCharlie\r\nDelta\r\nepsilon\r\nzeta\r\n");
}

struct PromptCase {
  std::string Name;
  std::string Word;
  // Dialog answers: "!cancel" is Cancel, anything else OK with that text.
  Texts Dialog;
  std::vector<int> Boxes;  // platform answers to the message boxes
  // The word after the call, which changes it in place; a stopped run leaves it as it was.
  std::string Result;
  Texts Messages;
  // The dialog comes up once in each round, so this is also the number of rounds.
  std::size_t DialogsShown;
  Texts Entries;
  AbortCode Abort;
};

void PrintTo(const PromptCase& c, std::ostream* os) {
  *os << c.Name;
}

class PromptTest : public ::testing::TestWithParam<PromptCase> {};

TEST_P(PromptTest, AsksUntilAnAcceptableAnswer) {
  const PromptCase& c = GetParam();
  OutputRunStage stage;
  Style().UseDictionary = true;
  ScriptedCapitalizeDialog dialog;
  for (const std::string& answer : c.Dialog) {
    if (answer == "!cancel") {
      dialog.Cancel();
    } else {
      dialog.Ok(answer);
    }
  }
  for (int answer : c.Boxes) stage.Messages().Script({answer});
  std::string word = c.Word;
  AskCapitalization(word);
  EXPECT_EQ(word, c.Result);
  EXPECT_EQ(BoxTexts(stage), c.Messages);
  // Each round must offer the source's word and not the refused answer: after myvar2 the second
  // dialog shows myvar again.
  EXPECT_EQ(dialog.Shown(), Texts(c.DialogsShown, c.Word));
  // Catches a dialog shown beyond the answers the case provides.
  EXPECT_EQ(dialog.Unscripted(), 0);
  EXPECT_EQ(Entries(), c.Entries);
  EXPECT_EQ(IsAborted(), c.Abort);
}

// An empty answer is not asked about again: the message appears, but the source spelling is kept
// and added after a single dialog. A cancel only ends the run if the question is answered with
// yes, and then nothing is added; after no, the same word is offered once more.
const PromptCase promptCases[] = {
    {"NewCaseIsAccepted", "myvar", {"mYvAr"}, {}, "mYvAr", {}, 1, {"mYvAr"}, AbortCode::No},
    {"SameSpellingIsAccepted", "myvar", {"myvar"}, {}, "myvar", {}, 1, {"myvar"}, AbortCode::No},
    {"OtherSpellingIsRefusedAndAskedAgain",
     "myvar",
     {"myvar2", "MyVar"},
     {IdOk},
     "MyVar",
     {SpellingMessage},
     2,
     {"MyVar"},
     AbortCode::No},
    {"EmptyAnswerKeepsTheSourceSpellingAndAddsIt",
     "myVar",
     {""},
     {IdOk},
     "myVar",
     {SpellingMessage},
     1,
     {"myVar"},
     AbortCode::No},
    {"CancelThenNoAsksAgainForTheSameWord",
     "myvar",
     {"!cancel", "MYVAR"},
     {IdNo},
     "MYVAR",
     {"Stop processing?"},
     2,
     {"MYVAR"},
     AbortCode::No},
    {"CancelThenYesStopsSilently",
     "myvar",
     {"!cancel"},
     {IdYes},
     "myvar",
     {"Stop processing?"},
     1,
     {},
     AbortCode::Silent},
};

INSTANTIATE_TEST_SUITE_P(Loop, PromptTest, ::testing::ValuesIn(promptCases),
                         [](const auto& caseInfo) { return caseInfo.param.Name; });

// The word has five letters, so the limit is six. The first answer is cut to myvarX, which is
// still another spelling and is refused.
TEST_F(DictionaryTest, PromptOffersOneCharacterMoreThanTheWord) {
  ScriptedCapitalizeDialog dialog;
  dialog.Ok("myvarXY");  // cut to "myvarX"
  dialog.Ok("MyVar");
  std::string word = "myvar";
  AskCapitalization(word);
  // The second round has the same limit, so it comes from the source's word and not from the
  // refused answer.
  EXPECT_EQ(dialog.MaxLengths(), (std::vector<std::size_t>{6, 6}));
  EXPECT_EQ(BoxTexts(stage), Texts{SpellingMessage});
  EXPECT_EQ(word, "MyVar");
}

TEST_F(DictionaryTest, StopWithSavingWritesTheNewWordsFirst) {
  WriteFile("Old\r\n");
  LoadDictionary();
  ScriptedCapitalizeDialog dialog;
  dialog.Ok("NewOne");
  dialog.Cancel();
  std::string first = "newone";
  AskCapitalization(first);
  // The first yes stops the run and the second saves. The second question appears because NewOne
  // has been added and not yet written; the case above that stops with no new words gets only the
  // first.
  stage.Messages().Script({IdYes, IdYes});
  std::string second = "another";
  AskCapitalization(second);
  EXPECT_EQ(BoxTexts(stage), (Texts{"Stop processing?", "Save changes to dictionary?"}));
  EXPECT_EQ(IsAborted(), AbortCode::Silent);
  EXPECT_EQ(AbortText(), "revert dictionary");
  EXPECT_EQ(second, "another");
  // NewOne was confirmed before the stop and is saved, while another, the word at which the run
  // was stopped, is not in the file.
  EXPECT_EQ(FileBytes(), "NewOne\r\nOld\r\n");
  EXPECT_FALSE(DictionaryModified());
}

TEST_F(DictionaryTest, StopWithoutSavingDropsTheNewWordsAndTheNextRunRereadsTheFile) {
  WriteFile("Old\r\n");
  ScriptedCapitalizeDialog dialog;
  dialog.Ok("NewOne");
  dialog.Cancel();
  Style().IdentifierCase = CaseAsIs;
  BeginCapitalization();
  std::string first = "newone";
  CapitalizeIdentifier(first);
  // Yes to stopping and no to saving: the run ends and NewOne must not reach the file.
  stage.Messages().Script({IdYes, IdNo});
  std::string second = "another";
  CapitalizeIdentifier(second);
  EndCapitalization();
  EXPECT_EQ(IsAborted(), AbortCode::Silent);
  EXPECT_EQ(FileBytes(), "Old\r\n");
  // The old entries go together with the new one. An empty dictionary is what makes the next run
  // read the file again.
  EXPECT_EQ(DictionaryCount(), 0);
  // Takes back the abort, so that the next run starts without it.
  AbortRun(AbortCode::No, "Startup");
  BeginCapitalization();
  EXPECT_EQ(Entries(), Texts{"Old"});
  EndCapitalization();
}

// No explicit save is made here: ending the run writes the new word because prompting is still on.
TEST_F(DictionaryTest, EndOfARunSavesNewWordsWhenPrompting) {
  WriteFile("Old\r\n");
  ScriptedCapitalizeDialog dialog;
  dialog.Ok("NewOne");
  BeginCapitalization();
  std::string word = "newone";
  CapitalizeIdentifier(word);
  EndCapitalization();
  EXPECT_EQ(FileBytes(), "NewOne\r\nOld\r\n");
}

TEST_F(DictionaryTest, EndOfARunSavesNothingWithoutPrompting) {
  WriteFile("Old\r\n");
  ScriptedCapitalizeDialog dialog;
  dialog.Ok("NewOne");
  BeginCapitalization();
  std::string word = "newone";
  AskCapitalization(word);
  // Switched off between adding the word and ending the run, so that only this setting can hold
  // back the save. The word stays in memory and still counts as unsaved.
  Style().PromptNewWords = false;
  EndCapitalization();
  EXPECT_EQ(FileBytes(), "Old\r\n");
  EXPECT_TRUE(DictionaryModified());
}

// The dialog still comes up and is answered, and only adding the word fails. The dictionary stays
// unmodified, so no save follows from it.
TEST_F(DictionaryTest, FullDictionaryRefusesANewWord) {
  WriteFile(NumberedWords(MaxDictionaryEntries));
  LoadDictionary();
  ScriptedCapitalizeDialog dialog;
  dialog.Ok("Extra");
  std::string word = "extra";
  AskCapitalization(word);
  EXPECT_EQ(IsAborted(), AbortCode::Memory);
  EXPECT_EQ(AbortText(), "16380 max words in dictionary");
  const Texts texts = BoxTexts(stage);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], DictionaryOverflowText());
  EXPECT_EQ(DictionaryCount(), MaxDictionaryEntries);
  EXPECT_FALSE(DictionaryModified());
}

TEST_F(DictionaryTest, SaveWritesNothingWhenUnchangedOrAborted) {
  WriteFile("Old\r\n");
  LoadDictionary();
  SaveDictionary();
  EXPECT_EQ(FileBytes(), "Old\r\n");
  ScriptedCapitalizeDialog dialog;
  dialog.Ok("NewOne");
  std::string word = "newone";
  AskCapitalization(word);
  // The abort has to come after the word was added, so that there is something to save. Saving
  // then writes nothing and leaves the modified mark in place.
  AbortRun(AbortCode::Silent, "stopped");
  SaveDictionary();
  EXPECT_EQ(FileBytes(), "Old\r\n");
  EXPECT_TRUE(DictionaryModified());
}

TEST_F(DictionaryTest, FileThatCannotBeWrittenKeepsTheWordsUnsaved) {
  ScriptedCapitalizeDialog dialog;
  dialog.Ok("NewOne");
  std::string word = "newone";
  AskCapitalization(word);
  // Moves the program's files to a directory that does not exist, so the dictionary cannot be
  // opened for writing. The word is already in memory by then.
  InitProgramFiles(stage.Directory().File("missing/tolmar"));
  SaveDictionary();
  EXPECT_EQ(BoxTexts(stage), Texts{"Cannot open dictionary file to write."});
  EXPECT_EQ(stage.Messages().Boxes()[0].Title, "Error");
  // The mark stays set, so a later save can still write the word. The failure brings a message but
  // does not abort the run.
  EXPECT_TRUE(DictionaryModified());
  EXPECT_EQ(IsAborted(), AbortCode::No);
}

TEST_F(DictionaryTest, ClearDictionaryDropsEverything) {
  WriteFile("A\r\nB\r\n");
  LoadDictionary();
  ClearDictionary();
  EXPECT_EQ(DictionaryCount(), 0);
  EXPECT_FALSE(DictionaryModified());
  // An index beyond the end gives an empty text, here even index 0.
  EXPECT_EQ(DictionaryEntry(0), "");
}

TEST(HasMemoryTest, ReportsWhatCannotBeAllocated) {
  OutputRunStage stage;
  EXPECT_TRUE(HasMemory(100, "new entry."));
  EXPECT_TRUE(stage.Messages().Boxes().empty());
  // Half the largest 64-bit value is about 4.6 * 10^18 bytes, more than any allocation can get.
  // The second argument ends the message, so it brings its own full stop.
  EXPECT_FALSE(HasMemory(std::numeric_limits<std::int64_t>::max() / 2, "dictionary."));
  ASSERT_EQ(stage.Messages().Boxes().size(), 1u);
  EXPECT_EQ(stage.Messages().Boxes()[0].Text, "Not enough memory for dictionary.");
  EXPECT_EQ(stage.Messages().Boxes()[0].Title, "Error");
}

// The queued OTHER is the trap: if the dialog were asked, the spelling would change. Outside
// interactive mode the word is returned with OK and nothing is shown.
TEST(CapitalizeDialogTest, OutsideInteractiveModeAnswersOkUnchanged) {
  OutputRunStage stage;
  ScriptedCapitalizeDialog dialog;
  dialog.Ok("OTHER");
  SetInteractiveMode(false);
  const CapitalizeAnswer answer = CapitalizeDialog("word");
  EXPECT_EQ(answer.Answer, AnswerOK);
  EXPECT_EQ(answer.Spelling, "word");
  EXPECT_TRUE(dialog.Shown().empty());
}

// Spelling is filled in for a cancel as well and holds the word that was offered.
TEST(CapitalizeDialogTest, CancelCarriesTheWordUnchanged) {
  OutputRunStage stage;
  ScriptedCapitalizeDialog dialog;
  dialog.Cancel();
  const CapitalizeAnswer answer = CapitalizeDialog("word");
  EXPECT_EQ(answer.Answer, AnswerCancel);
  EXPECT_EQ(answer.Spelling, "word");
}

}  // namespace
}  // namespace tolmar
