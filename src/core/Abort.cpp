// The abort state, the reports of aborts, the one message routine and the exit chain.
#include "core/Abort.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "core/Console.h"
#include "core/MessageHost.h"

namespace tolmar {
namespace {

constexpr std::size_t MaxText = 255;

struct AbortState {
  AbortCode code = AbortCode::No;
  std::string text;
  std::string reportFileName;
  bool interactive = true;
  ExitProcedure exitProcedure = nullptr;
  ExitProcedure exitBeforeHandler = nullptr;
  int exitCode = 0;
  AbortReportSources reportSources;
  BatchLogSink batchLog;
};

// At namespace scope: the abort test in every loop of a run reaches it
// without the guard a function's own static would check on each call.
// (Not marked constinit: clang 14 cannot evaluate this standard library's std::string
// constructor as a constant, and the fuzz build uses clang.)
AbortState abortState;

AbortState& State() {
  return abortState;
}

std::string Cut255(std::string text) {
  if (text.size() > MaxText) text.resize(MaxText);
  return text;
}

void WriteBatchLog(const std::string& line) {
  if (State().batchLog.WriteLine != nullptr) State().batchLog.WriteLine(line);
}

void CloseBatchLog() {
  if (State().batchLog.Close != nullptr) State().batchLog.Close();
}

int ReportLineNumber() {
  const AbortReportSources& sources = State().reportSources;
  return (sources.LineIndex != nullptr ? sources.LineIndex() : -1) + 1;
}

bool ReportConditionalCompilation() {
  const AbortReportSources& sources = State().reportSources;
  return sources.ConditionalCompilationSeen != nullptr && sources.ConditionalCompilationSeen();
}

// Reports go where the user of this mode looks: a box, or the batch log.
void Report(const std::string& line, std::uint16_t flags) {
  if (InteractiveMode()) {
    ShowMessageBox(line, flags, AnswerOK);
  } else {
    WriteBatchLog(line);
  }
}

void ExitHandler() {
  AbortState& state = State();
  state.exitProcedure = state.exitBeforeHandler;  // the one before runs next
  if (state.exitCode == 0) return;
  CurrentMessageHost().MessageBeep(0);
  const std::string report = "ExitCode " + std::to_string(state.exitCode);
  ConsoleWrite(report);
  if (!InteractiveMode()) {
    WriteBatchLog(report);
    CloseBatchLog();
  }
}

}  // namespace

const std::string& AbortCodeName(AbortCode code) {
  static const std::array<std::string, 10> names = {
      "No",       "SearchDone",       "Silent",        "File_Err", "Nest_Error",
      "EOFError", "Unexpected_Token", "Unknown_Token", "Memory",   "Parse failure"};
  static const std::string unknown = "?";
  const auto index = static_cast<std::size_t>(code);
  return index < names.size() ? names[index] : unknown;
}

void AbortRun(AbortCode code, const std::string& text) {
  AbortState& state = State();
  state.code = code;
  state.text = Cut255(text);
  if (code <= AbortCode::Silent) return;
  const int lineNumber = ReportLineNumber();
  // The report is built from the whole text and never cut: with a long file name the part
  // cut off would be the reason (a box still shows at most 255 characters).
  const std::string report = state.reportFileName + ":Abort at line " + std::to_string(lineNumber) +
                             ". " + AbortCodeName(code) + " -- " + text;
  Report(report, KindError | ButtonOK);
  if (ReportConditionalCompilation()) {
    Report(state.reportFileName +
               " uses conditional compilation, which is not supported. See help for details.",
           KindInformation | ButtonOK);
  }
}

AbortCode IsAborted() {
  return State().code;
}

const std::string& AbortText() {
  return State().text;
}

void SetAbortReportSources(const AbortReportSources& sources) {
  State().reportSources = sources;
}

void SetBatchLogSink(const BatchLogSink& sink) {
  State().batchLog = sink;
}

void SetReportFileName(const std::string& fileName) {
  State().reportFileName = fileName;
}

bool InteractiveMode() {
  return State().interactive;
}

void SetInteractiveMode(bool interactive) {
  State().interactive = interactive;
}

std::uint16_t ShowMessageBox(const std::string& text, std::uint16_t flags,
                             std::uint16_t batchAnswer) {
  if (!InteractiveMode()) {
    ConsoleWriteLine(text);  // a console line is never cut
    return batchAnswer;
  }
  const std::string shown = Cut255(text);
  static const std::array<std::string, 4> titles = {"Warning", "Error", "Information",
                                                    "Confirmation"};
  static const std::array<unsigned, 4> icons = {BoxIconExclamation, BoxIconHand, BoxIconAsterisk,
                                                BoxIconQuestion};
  const unsigned kind = flags & 0x3u;
  unsigned style = icons[kind];
  switch (flags & 0x0F00u) {
    case ButtonYes | ButtonNo:
      style |= BoxYesNo;
      break;
    case ButtonOK | ButtonCancel:
      style |= BoxOkCancel;
      break;
    case ButtonYes | ButtonNo | ButtonCancel:
      style |= BoxYesNoCancel;
      break;
    default:  // ButtonOK and every combination not recognised: one OK button
      style |= BoxOk;
      break;
  }
  switch (CurrentMessageHost().MessageBox(shown, titles[kind], style)) {
    case IdOk:
      return AnswerOK;
    case IdYes:
      return AnswerYes;
    case IdNo:
      return AnswerNo;
    default:  // Cancel, Abort, Retry, Ignore, and a box that could not be shown
      return AnswerCancel;
  }
}

void ApplicationErrorHook() {
  ShowMessageBox("Fatal Error", KindWarning | ButtonOK, AnswerOK);
  AbortRun(AbortCode::File_Err, "in snapapp.error");
}

void InstallExitHandler() {
  State().exitBeforeHandler = ExchangeExitProcedure(&ExitHandler);
}

ExitProcedure ExchangeExitProcedure(ExitProcedure next) {
  const ExitProcedure before = State().exitProcedure;
  State().exitProcedure = next;
  return before;
}

void RunExitProcedures(int exitCode) {
  AbortState& state = State();
  state.exitCode = exitCode;
  while (state.exitProcedure != nullptr) {
    const ExitProcedure procedure = state.exitProcedure;
    state.exitProcedure = nullptr;
    procedure();
  }
}

int ProgramExitCode() {
  return State().exitCode;
}

void EndProgram(int exitCode) {
  RunExitProcedures(exitCode);
  std::fflush(stdout);
  std::exit(exitCode);
}

void EndProgramWithAnswer(int exitCode) {
  RunExitProcedures(0);
  std::fflush(stdout);
  std::exit(exitCode);
}

}  // namespace tolmar
