// The abort state and its reports, CheckIOResult, ShowMessageBox and the exit chain.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/Abort.h"
#include "document/TextDocument.h"
#include "lexer/ConditionalCheck.h"
#include "lexer/Scanner.h"
#include "platform/FileResult.h"
#include "platform/LogFile.h"
#include "platform/TextFile.h"
#include "support/ConsoleCapture.h"
#include "support/ScriptedMessageHost.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::ConsoleCapture;
using test::ScriptedMessageHost;
using test::TempDirectory;

// The abort record, the mode, the report file name, the scan source and the pending I/O result are
// program-wide and outlive a test, so SetUp and TearDown both bring them to the same start. A
// derived fixture calls this SetUp before its own steps and this TearDown after them.
class AbortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetScanSource(ScanSource{});  // the reports take the scanner's line and notice from here
    // Fetching the result also clears it. A code left pending here would be picked up by the first
    // CheckIOResult of the test and turned into an abort.
    IOResult();
    // The mark stays set from one report to the next, and while it is set a report is followed by
    // a second message, which would upset the counts of boxes and log lines.
    ClearConditionalCompilationSeen();
    SetInteractiveMode(true);
    SetReportFileName("X.PAS");
    // The code No is recorded without a report, which makes this call the way to reset the abort
    // state.
    AbortRun(AbortCode::No, "Startup");
  }
  void TearDown() override {
    // The log lies in dir, a member that is destroyed after TearDown, so the file is closed first.
    CloseLogFile();
    ClearConditionalCompilationSeen();
    SetInteractiveMode(true);
    SetReportFileName("");
    AbortRun(AbortCode::No, "Startup");
    IOResult();
  }
  // Starts a batch with its log in the test directory.
  void StartBatchLog() {
    SetInteractiveMode(false);
    // A failed ASSERT leaves only this helper, not the test that called it; the test would run on
    // without a log.
    ASSERT_EQ(CreateLogFile(dir.File("Tolmar.LOG")), 0);
  }
  // Closes the log before reading it, so a test calls this once, after its last report.
  std::string LogText() {
    CloseLogFile();
    return dir.Read("Tolmar.LOG");
  }

  // The members exist before SetUp and go only after TearDown, so the host and the console capture
  // are in place for the calls made there too.
  TempDirectory dir;
  ScriptedMessageHost host;
  ConsoleCapture console;
};

TEST_F(AbortTest, DisplayNamesOfEveryCode) {
  // Nine names are the enumerator's own spelling. ParseFailure is the exception: it is shown as
  // two words, and the batch report below prints it that way.
  const std::vector<std::pair<AbortCode, std::string>> names = {
      {AbortCode::No, "No"},
      {AbortCode::SearchDone, "SearchDone"},
      {AbortCode::Silent, "Silent"},
      {AbortCode::File_Err, "File_Err"},
      {AbortCode::Nest_Error, "Nest_Error"},
      {AbortCode::EOFError, "EOFError"},
      {AbortCode::Unexpected_Token, "Unexpected_Token"},
      {AbortCode::Unknown_Token, "Unknown_Token"},
      {AbortCode::Memory, "Memory"},
      {AbortCode::ParseFailure, "Parse failure"},
  };
  for (const auto& [code, name] : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(AbortCodeName(code), name);
  }
}

TEST_F(AbortTest, InteractiveReportIsOneErrorBox) {
  // Before the first line of a run the scanner's index is -1, so the report says line 0.
  AbortRun(AbortCode::Unexpected_Token, "then");
  EXPECT_EQ(IsAborted(), AbortCode::Unexpected_Token);
  EXPECT_EQ(AbortText(), "then");
  ASSERT_EQ(host.Boxes().size(), 1u);
  // The report is the file name, a colon, the line counted from one, the name of the code and the
  // text given to AbortRun. Index -1 plus one gives the 0.
  EXPECT_EQ(host.Boxes()[0].Text, "X.PAS:Abort at line 0. Unexpected_Token -- then");
  EXPECT_EQ(host.Boxes()[0].Title, "Error");
  // The braces make the flags an unsigned value like Style, so the comparison does not mix signed
  // and unsigned.
  EXPECT_EQ(host.Boxes()[0].Style, unsigned{BoxIconHand | BoxOk});
  EXPECT_EQ(console.Text(), "");
}

TEST_F(AbortTest, BatchReportIsOneLogLineAndNothingElse) {
  StartBatchLog();
  AbortRun(AbortCode::ParseFailure, "Successive calls did not advance parser");
  EXPECT_EQ(LogText(),
            "X.PAS:Abort at line 0. Parse failure -- Successive calls did not advance parser\r\n");
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(console.Text(), "");
}

// The scanner standing on the line with index 11 of a document of 15 lines.
class AbortOnLineTest : public AbortTest {
 protected:
  // The base SetUp has to run first, because it empties the scan source that is filled here.
  void SetUp() override {
    AbortTest::SetUp();
    document = CreateDocument(50, 50);
    // Inserting at the current LineCount appends, so the lines get the indexes 0 to 14 and index
    // 11 lies well inside the document.
    for (int i = 0; i < 15; ++i) document->InsertLine(document->LineCount(), "x := 1;");
    // The source gets a bare pointer; the fixture keeps ownership and must outlast the scanner's
    // use of it.
    SetScanSource(ScanSource{document.get(), true});
    // The second number of the position is the line index. The assertion after it makes sure the
    // scanner really took it over, as the expected line numbers rest on it.
    Reposition(Token{tk::Identifier, TextPosition{1, 11}, 0, {}, nullptr});
    ASSERT_EQ(ScanLineIndex(), 11);
  }
  void TearDown() override {
    Reposition(Token{tk::None, TextPosition{-1, -1}, 0, {}, nullptr});
    SetScanSource(ScanSource{});
    AbortTest::TearDown();
  }
  std::unique_ptr<TextDocument> document;
};

TEST_F(AbortOnLineTest, InteractiveReportCountsLinesFromOne) {
  AbortRun(AbortCode::Unexpected_Token, "then");
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].Title, "Error");
  EXPECT_EQ(host.Boxes()[0].Text, "X.PAS:Abort at line 12. Unexpected_Token -- then");
  EXPECT_EQ(console.Text(), "");
}

TEST_F(AbortOnLineTest, BatchReportIsALogLineOnly) {
  StartBatchLog();
  AbortRun(AbortCode::Unexpected_Token, "then");
  EXPECT_EQ(LogText(), "X.PAS:Abort at line 12. Unexpected_Token -- then\r\n");
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(console.Text(), "");
}

TEST_F(AbortTest, SilentCodesRecordButReportNothing) {
  // With the mark set, a report would also bring its note, so the empty log and the missing boxes
  // below rule out both messages.
  CheckConditionalDirective("{$IFDEF DEBUG}");
  ASSERT_TRUE(ConditionalCompilationSeen());
  StartBatchLog();
  for (AbortCode code : {AbortCode::No, AbortCode::SearchDone, AbortCode::Silent}) {
    SCOPED_TRACE(AbortCodeName(code));
    AbortRun(code, "revert dictionary");
    EXPECT_EQ(IsAborted(), code);
    EXPECT_EQ(AbortText(), "revert dictionary");
  }
  // The log is still open here, so the one LogText call covers the three batch aborts and this
  // interactive one.
  SetInteractiveMode(true);
  AbortRun(AbortCode::Silent, "revert dictionary");
  EXPECT_EQ(LogText(), "");
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(console.Text(), "");
}

TEST_F(AbortTest, ALaterAbortReplacesTheEarlierAndZeroClears) {
  AbortRun(AbortCode::Nest_Error, "Stack overflow");
  AbortRun(AbortCode::EOFError, "Error in expression");
  EXPECT_EQ(IsAborted(), AbortCode::EOFError);
  EXPECT_EQ(AbortText(), "Error in expression");
  // No replaces the text as well as the code: the record then reads "Startup", not an empty
  // string.
  AbortRun(AbortCode::No, "Startup");
  EXPECT_EQ(IsAborted(), AbortCode::No);
  EXPECT_EQ(AbortText(), "Startup");
  // Nest_Error and EOFError gave one box each; the reset to No added none.
  EXPECT_EQ(host.Boxes().size(), 2u);
}

TEST_F(AbortTest, TextIsCutTo255ButTheLoggedReportIsWhole) {
  StartBatchLog();
  // The stored text keeps 255 of the 300 characters, while the log line has the 33 characters up
  // to and including "-- " and then all 300.
  AbortRun(AbortCode::Memory, std::string(300, 'm'));
  EXPECT_EQ(AbortText(), std::string(255, 'm'));
  // A long file name must not push the reason out of the log line.
  EXPECT_EQ(LogText(), "X.PAS:Abort at line 0. Memory -- " + std::string(300, 'm') + "\r\n");
}

TEST_F(AbortTest, ABoxShowsAtMost255CharactersAndTheConsoleEverything) {
  AbortRun(AbortCode::Memory, std::string(300, 'm'));
  ASSERT_EQ(host.Boxes().size(), 1u);
  // The limit applies to the whole box text, prefix included: 33 + 300 = 333 characters are cut to
  // 255, which leaves room for 222 of the text.
  EXPECT_EQ(host.Boxes()[0].Text.size(), 255u);
  SetInteractiveMode(false);
  ShowMessageBox(std::string(300, 'c'), KindWarning | ButtonOK, AnswerOK);
  EXPECT_EQ(console.Text(), std::string(300, 'c') + "\n");
}

TEST_F(AbortTest, ConditionalCompilationNoteFollowsAReport) {
  // The directive is recognised in lower case too, and it reports nothing by itself; the note
  // waits for the next report.
  CheckConditionalDirective("{$ifdef WINDOWS}");
  AbortRun(AbortCode::Unknown_Token, "before character position 7");
  // One abort gives two boxes, the report first and the note second.
  ASSERT_EQ(host.Boxes().size(), 2u);
  EXPECT_EQ(host.Boxes()[1].Text,
            "X.PAS uses conditional compilation, which is not supported. See help for details.");
  EXPECT_EQ(host.Boxes()[1].Title, "Information");
  EXPECT_EQ(host.Boxes()[1].Style, unsigned{BoxIconAsterisk | BoxOk});

  // The directive is not checked again before the batch abort. The note still follows, so a report
  // does not use up the mark.
  StartBatchLog();
  AbortRun(AbortCode::Unknown_Token, "before character position 7");
  EXPECT_EQ(
      LogText(),
      "X.PAS:Abort at line 0. Unknown_Token -- before character position 7\r\n"
      "X.PAS uses conditional compilation, which is not supported. See help for details.\r\n");
  EXPECT_EQ(host.Boxes().size(), 2u);
}

TEST_F(AbortTest, ReportsNeverFailWithoutALogOrAFileName) {
  SetInteractiveMode(false);
  SetReportFileName("");
  // In batch mode without an open log the report has nowhere to go. The abort is recorded all the
  // same, and the text does not fall back to the console.
  AbortRun(AbortCode::File_Err, "Cannot open input file");
  EXPECT_EQ(IsAborted(), AbortCode::File_Err);
  EXPECT_EQ(console.Text(), "");
  SetInteractiveMode(true);
  AbortRun(AbortCode::File_Err, "in snapapp.error");
  ASSERT_EQ(host.Boxes().size(), 1u);
  // An empty file name leaves the report starting with its colon.
  EXPECT_EQ(host.Boxes()[0].Text, ":Abort at line 0. File_Err -- in snapapp.error");
}

TEST_F(AbortTest, TheReportFileNameIsACopy) {
  {
    std::string name = "GONE.PAS";
    SetReportFileName(name);
    // Changing the string and then letting it go out of scope would spoil the report below if only
    // a reference had been kept.
    name = "other";
  }
  AbortRun(AbortCode::File_Err, "Open GONE.~AS -- IOResult = 5");
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].Text,
            "GONE.PAS:Abort at line 0. File_Err -- Open GONE.~AS -- IOResult = 5");
}

TEST_F(AbortTest, CheckIOResultAbortsWithTheOperationAndTheCode) {
  TextFile file;
  // The file does not exist. Reset only leaves code 2 pending; the abort comes from CheckIOResult,
  // which returns true for a failure.
  file.Reset(dir.File("X.PAS"));
  EXPECT_TRUE(CheckIOResult("Open X.PAS"));
  EXPECT_EQ(IsAborted(), AbortCode::File_Err);
  EXPECT_EQ(AbortText(), "Open X.PAS -- IOResult = 2");
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].Text, "X.PAS:Abort at line 0. File_Err -- Open X.PAS -- IOResult = 2");
  EXPECT_EQ(IOResult(), 0) << "the check fetched the result";
}

TEST_F(AbortTest, CheckIOResultAfterSuccessChangesNothing) {
  // A recorded Silent abort tells "left alone" from "reset to No", which a test starting from the
  // cleared state could not do.
  AbortRun(AbortCode::Silent, "revert dictionary");
  const std::string name = dir.Write("ok.pas", "x");
  TextFile file;
  file.Reset(name);
  EXPECT_FALSE(CheckIOResult("Open " + name));
  EXPECT_EQ(IsAborted(), AbortCode::Silent);
  EXPECT_EQ(AbortText(), "revert dictionary");
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(AbortTest, CheckIOResultTextsForEveryResult) {
  StartBatchLog();
  for (int code : {DosPathNotFound, DosTooManyOpenFiles, DosAccessDenied, DosReadError,
                   DosWriteError, DosFileNotOpen}) {
    SCOPED_TRACE(code);
    // The code is set by hand, so no real failure has to be staged. Each check fetches it, and the
    // next round starts with a clear result.
    SetIOResult(code);
    EXPECT_TRUE(CheckIOResult("Writeln"));
    EXPECT_EQ(AbortText(), "Writeln -- IOResult = " + std::to_string(code));
  }
}

TEST_F(AbortTest, MessageBoxKindsButtonsAndTitles) {
  struct Case {
    std::uint16_t flags;
    const char* title;
    unsigned style;
  };
  // The low digit picks title and icon: 0 Warning, 1 Error, 2 Information, 3 Confirmation. The
  // upper byte picks the buttons: 0x03 gives Yes and No, 0x0B adds Cancel, 0x0C gives OK and
  // Cancel. The other values here, among them 0x00, 0x01 and 0x0F, end in a single OK. So 0x0C02
  // is an Information box with OK and Cancel.
  const std::vector<Case> cases = {
      {0x0000, "Warning", BoxIconExclamation | BoxOk},
      {0x0400, "Warning", BoxIconExclamation | BoxOk},
      {0x0401, "Error", BoxIconHand | BoxOk},
      {0x0402, "Information", BoxIconAsterisk | BoxOk},
      {0x0300, "Warning", BoxIconExclamation | BoxYesNo},
      {0x0303, "Confirmation", BoxIconQuestion | BoxYesNo},
      {0x0B00, "Warning", BoxIconExclamation | BoxYesNoCancel},
      {0x0C02, "Information", BoxIconAsterisk | BoxOkCancel},
      {0x0100, "Warning", BoxIconExclamation | BoxOk},
      {0x0F03, "Confirmation", BoxIconQuestion | BoxOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // Boxes pile up in the host, so they are cleared to let each case expect exactly one.
    host.Clear();
    ShowMessageBox("Text", c.flags, AnswerOK);
    ASSERT_EQ(host.Boxes().size(), 1u);
    EXPECT_EQ(host.Boxes()[0].Text, "Text");
    EXPECT_EQ(host.Boxes()[0].Title, c.title);
    EXPECT_EQ(host.Boxes()[0].Style, c.style);
  }
}

TEST_F(AbortTest, MessageBoxAnswersMapToTheProgramsAnswers) {
  struct Case {
    int platformAnswer;
    std::uint16_t answer;
  };
  // OK, Yes and No have answers of their own; the rest, 0 included, count as Cancel. The mapping
  // does not look at the buttons shown: OK is mapped although these flags offer Yes, No and
  // Cancel.
  const std::vector<Case> cases = {
      {IdOk, AnswerOK},        {IdCancel, AnswerCancel}, {IdAbort, AnswerCancel},
      {IdRetry, AnswerCancel}, {IdIgnore, AnswerCancel}, {IdYes, AnswerYes},
      {IdNo, AnswerNo},        {0, AnswerCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platformAnswer);
    host.Script({c.platformAnswer});
    // The third argument is the batch answer. AnswerNo is passed so that using it by mistake in
    // interactive mode would fail every case but IdNo.
    EXPECT_EQ(ShowMessageBox("Save?", 0x0B00, AnswerNo), c.answer);
  }
  EXPECT_EQ(host.UnscriptedBoxes(), 0);
}

TEST_F(AbortTest, BatchMessageIsAConsoleLineWithTheBatchAnswer) {
  SetInteractiveMode(false);
  // In batch mode nobody is asked: the text goes to the console and the third argument comes
  // straight back.
  EXPECT_EQ(ShowMessageBox("Replace the file?", 0x0303, AnswerYes), AnswerYes);
  EXPECT_EQ(ShowMessageBox("Cannot change preference file, IOResult = 5", 0x0400, AnswerOK),
            AnswerOK);
  EXPECT_EQ(console.Text(), "Replace the file?\nCannot change preference file, IOResult = 5\n");
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(AbortTest, ErrorHookShowsFatalErrorAndRecordsFileErr) {
  SetReportFileName("");
  ApplicationErrorHook();
  // The first box is the hook's own message; the second is the report of the File_Err abort it
  // then records.
  ASSERT_EQ(host.Boxes().size(), 2u);
  EXPECT_EQ(host.Boxes()[0].Text, "Fatal Error");
  EXPECT_EQ(host.Boxes()[0].Title, "Warning");
  EXPECT_EQ(IsAborted(), AbortCode::File_Err);
  EXPECT_EQ(AbortText(), "in snapapp.error");
}

// The exit chain: a probe installed before the handler shows that the handler re-installs it.
std::vector<std::string>* exitTrace = nullptr;
// An exit procedure takes no arguments, so the probe reaches the running test's trace through the
// global pointer, which is null outside ExitChainTest.
void Probe() {
  if (exitTrace != nullptr) exitTrace->push_back("probe");
}

class ExitChainTest : public AbortTest {
 protected:
  void SetUp() override {
    AbortTest::SetUp();
    exitTrace = &trace;
    // The order matters: the handler must find the probe already installed in order to hand over
    // to it.
    ExchangeExitProcedure(&Probe);
    InstallExitHandler();
  }
  void TearDown() override {
    // The exit procedure is program-wide, so it is removed before the trace it writes to goes
    // away.
    ExchangeExitProcedure(nullptr);
    exitTrace = nullptr;
    AbortTest::TearDown();
  }
  std::vector<std::string> trace;
};

TEST_F(ExitChainTest, ExitCodeZeroWritesNothingAndRunsThePreviousProcedure) {
  RunExitProcedures(0);
  EXPECT_EQ(console.Text(), "");
  EXPECT_TRUE(host.Beeps().empty());
  EXPECT_EQ(trace, std::vector<std::string>{"probe"});
  // Exchanging returns the procedure installed until then. Null means the handler and the probe
  // were both taken out, so neither can run twice.
  EXPECT_EQ(ExchangeExitProcedure(nullptr), nullptr) << "the chain ran to its end";
}

TEST_F(ExitChainTest, AbnormalEndBeepsAndReportsTheCode) {
  RunExitProcedures(3);
  EXPECT_EQ(ProgramExitCode(), 3);
  // The console text has no line end, unlike the log line in the batch test below.
  EXPECT_EQ(console.Text(), "ExitCode 3");
  EXPECT_EQ(host.Beeps(), std::vector<unsigned>{0});
  EXPECT_EQ(trace, std::vector<std::string>{"probe"});
}

TEST_F(ExitChainTest, BatchEndAlsoLogsTheCodeAndClosesTheLog) {
  StartBatchLog();
  LogWriteLine("*** MemAvail 1 MaxAvail 1");
  RunExitProcedures(1);
  EXPECT_FALSE(LogFileIsOpen());
  // The handler has closed the log itself, so the file is read directly. The code comes after the
  // lines already logged.
  EXPECT_EQ(dir.Read("Tolmar.LOG"), "*** MemAvail 1 MaxAvail 1\r\nExitCode 1\r\n");
  EXPECT_EQ(console.Text(), "ExitCode 1");
}

TEST_F(ExitChainTest, BatchEndAfterTheLogWasClosedStillReports) {
  StartBatchLog();
  CloseLogFile();
  RunExitProcedures(1);
  EXPECT_EQ(console.Text(), "ExitCode 1");
  EXPECT_EQ(dir.Read("Tolmar.LOG"), "");
  // The closed log must not leave an I/O error pending either.
  EXPECT_EQ(IOResult(), 0);
}

// EndProgram runs the chain and then ends the process with the code.
void EndAfterCapture() {
  // Being static, the string can be used by the lambda without a capture; a lambda with captures
  // would not convert to a plain function pointer.
  static std::string captured;
  RedirectConsole(&captured);
  ExchangeExitProcedure([] { std::fprintf(stderr, "[%s]", captured.c_str()); });
  // Installed last, the handler runs first and writes "ExitCode 4" into captured; only then does
  // the lambda print it to stderr, where the death test looks.
  InstallExitHandler();
  EndProgram(4);
}

TEST(EndProgramTest, RunsTheChainAndExitsWithTheCode) {
  // This style starts the test program anew for the child process instead of going on from a fork,
  // so the child does not inherit the state of other tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(EndAfterCapture(), ::testing::ExitedWithCode(4), "\\[ExitCode 4\\]");
}

}  // namespace
}  // namespace tolmar
