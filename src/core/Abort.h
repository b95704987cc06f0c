// The one abort state of the program and the one way every message reaches the user.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolmar {

// Why the current run stopped. Codes above Silent are reported to the user.
enum class AbortCode : std::uint8_t {
  No = 0,
  SearchDone = 1,
  Silent = 2,
  File_Err = 3,
  Nest_Error = 4,
  EOFError = 5,
  Unexpected_Token = 6,
  Unknown_Token = 7,
  Memory = 8,
  ParseFailure = 9,
};

// The display name of a code as reports show it ("File_Err", "Parse failure", ...).
const std::string& AbortCodeName(AbortCode code);

// Records code and text (cut to 255) and, for codes above Silent, reports them:
// an Error box when interactive, a line of the batch log otherwise. Never fails.
void AbortRun(AbortCode code, const std::string& text);

// The recorded code; AbortCode::No when the current run has not aborted.
AbortCode IsAborted();

// The text given with the last AbortRun.
const std::string& AbortText();

// What a report takes from the layers above the core, registered by the scanner when it is
// given a source (SetScanSource): the index of the line being scanned (the report counts lines from
// 1) and whether the run met conditional compilation (then a second report says it is not
// supported). Until registered the index is -1 and no conditional compilation is seen.
struct AbortReportSources {
  std::int16_t (*LineIndex)() = nullptr;
  bool (*ConditionalCompilationSeen)() = nullptr;
};
void SetAbortReportSources(const AbortReportSources& sources);

// Where the reports of a batch run and the exit report go: the batch log, which registers
// itself when it is created (CreateLogFile). Until then they go nowhere, as to a closed log.
struct BatchLogSink {
  void (*WriteLine)(std::string_view line) = nullptr;
  void (*Close)() = nullptr;
};
void SetBatchLogSink(const BatchLogSink& sink);

// The name reports show as the file of the current or most recent run. Kept as a copy
// so that it stays valid after the run's document is gone.
void SetReportFileName(const std::string& fileName);

// True until a batch run starts; decides where messages and reports go.
bool InteractiveMode();
void SetInteractiveMode(bool interactive);

// ShowMessageBox flag words: bits 0-1 the kind, bits 8-11 the buttons.
enum MessageFlags : std::uint16_t {
  KindWarning = 0,
  KindError = 1,
  KindInformation = 2,
  KindConfirmation = 3,
  ButtonYes = 0x0100,
  ButtonNo = 0x0200,
  ButtonOK = 0x0400,
  ButtonCancel = 0x0800,
};

enum MessageAnswer : std::uint16_t {
  AnswerOK = 10,
  AnswerCancel = 11,
  AnswerYes = 12,
  AnswerNo = 13,
};

// Shows text with the kind and buttons of flags and returns the answer. In a batch run
// the text goes to the console as one line and batchAnswer is returned at once.
std::uint16_t ShowMessageBox(const std::string& text, std::uint16_t flags,
                             std::uint16_t batchAnswer);

// The application's hook for a window or dialog that failed to initialize.
void ApplicationErrorHook();

// Installs the exit handler that reports an abnormal end ("ExitCode <n>").
void InstallExitHandler();

// Ends the program with the given exit code, running the exit handler chain first.
[[noreturn]] void EndProgram(int exitCode);

// Ends a program whose exit code is an answer (check mode: 1 means "would change"), not
// an abnormal end: the exit chain runs as for a normal end and reports nothing.
[[noreturn]] void EndProgramWithAnswer(int exitCode);

// The chain of exit procedures: the end of the program runs the current procedure after
// clearing it, and again while a procedure has installed another (ExitHandler re-installs
// the one that was current before it, so that one runs next).
using ExitProcedure = void (*)();
// Makes next the current exit procedure; returns the one current before.
ExitProcedure ExchangeExitProcedure(ExitProcedure next);
// Records exitCode and runs the chain until no procedure is left; EndProgram then exits.
void RunExitProcedures(int exitCode);
// The exit code the program is ending with (0 before the end starts).
int ProgramExitCode();

}  // namespace tolmar
