// The command line: the usage text, the switch letters and the start of a batch run.
#include "shell/CommandLine.h"

#include <sys/stat.h>

#include <array>
#include <optional>

#include "core/Abort.h"
#include "core/Console.h"
#include "core/StringHelpers.h"
#include "platform/ProgressDisplay.h"
#include "shell/BatchRun.h"

namespace tolmar {
namespace {

// Keeps the command line in one function-local state that the functions here read or fill.
// SetCommandLine stores the arguments, SwitchLetters derives the letters from them on first
// demand, and RunBatch uses those letters to choose between a batch run and a return that lets the
// interactive program start. SetCommandLine has to come before RunBatch, and Switches and
// ReplaceBackups tell nothing about the arguments until RunBatch has looked at the letters.
constexpr char SwitchChar = '/';
constexpr std::size_t MaxSwitches = 26;

struct CommandLineState {
  std::vector<std::string> arguments;
  // SwitchLetters of these arguments, once asked for: each mode asks, and telling a switch
  // from a name asks the file system about every argument.
  std::optional<std::string> switchLetters;
  std::string switches;
  bool replaceBackups = false;
  int exitCode = 0;
};

CommandLineState& State() {
  static CommandLineState state;
  return state;
}

// Anything under that name, a link too (whatever it names).
bool NamesExistingEntry(const std::string& name) {
  struct stat info;
  return lstat(name.c_str(), &info) == 0;
}

bool Holds(const std::string& text, char letter) {
  return text.find(letter) != std::string::npos;
}

}  // namespace

void SetCommandLine(std::vector<std::string> arguments) {
  State().arguments = std::move(arguments);
  // The kept letters belong to the old arguments, so the next SwitchLetters has to collect them
  // again. The results of an earlier RunBatch stay until it runs again.
  State().switchLetters.reset();
}

const std::vector<std::string>& CommandLineArguments() {
  return State().arguments;
}

bool IsSwitchArgument(const std::string& argument) {
  const std::string trimmed = Trim(argument);
  // The empty test comes first because trimmed[0] is read right after it.
  if (trimmed.empty() || trimmed[0] != SwitchChar) return false;
  // On this system '/' also begins an absolute path: a name is never taken for switches.
  if (trimmed.find_first_of(".*\\") != std::string::npos) return false;
  // Only an argument that begins with '/' and holds none of the three characters gets this far, so
  // the file system decides the unclear cases: "/B" is a switch unless the root directory has an
  // entry named B.
  return !NamesExistingEntry(trimmed);
}

std::string CollectSwitches() {
  std::string result;
  for (const std::string& argument : CommandLineArguments()) {
    if (!IsSwitchArgument(argument)) continue;
    // Each character other than '/' counts as a letter of its own, so "/b/s" in one argument and
    // "/b" "/s" in two both give "BS".
    for (char c : UpperCased(Trim(argument))) {
      // Characters beyond the limit are dropped without a report; those collected before them
      // stay.
      if (c != SwitchChar && result.size() < MaxStringLength) result += c;
    }
  }
  return result;
}

std::string SwitchLetters() {
  std::optional<std::string>& letters = State().switchLetters;
  // The optional tells "not asked yet" from "no switches", so an empty answer is kept as well. The
  // cut applies to the letters of all switch arguments joined, repeated ones included: with 27
  // letters the last has no effect.
  if (!letters) letters = Cut(CollectSwitches(), MaxSwitches);
  return *letters;
}

bool IsLongOption(std::string_view argument) {
  return argument.starts_with("--");
}

const std::string& Switches() {
  return State().switches;
}

bool ShowProgress() {
  return ProgressDotsShown();
}

bool ReplaceBackups() {
  return State().replaceBackups;
}

void WriteUsage() {
  // The array sizes in this function are counted by hand. One too small does not compile, but one
  // too large leaves null pointers at the end, which the loops below would pass to
  // ConsoleWriteLine.
  static const std::array<const char*, 18> usage = {
      "Tolmaris.",
      "",
      "TOLMAR_n [FILENAME] [LINE# COL#] [/B] [/S] [/R]",
      "",
      " No parameters or just FILENAME starts interactive mode.",
      " FILENAME -- file to reformat, wildcards accepted in batch mode.",
      " [LINE# COL#] initial cursor location, interactive mode only.",
      "",
      " /B -- batch mode",
      " The following are only for batch mode:",
      " /S -- silent, do not show progress",
      " /R -- replace existing backup files",
      "",
      "You should use interactive mode until you get the settings",
      "the way you like them.",
      "",
      "NOTE: Only reformatting can be done in batch mode.",
      "",
  };
  // Beyond the lines above: navigation from the command line (shell/NavigationRun.h), check
  // mode and the language server (shell/ToolModes.h), and the batch switches added since.
  static const std::array<const char*, 5> batch = {
      "More switches for batch mode:",
      " /N -- do not wait for another batch run of this installation, refuse",
      " /1 -- one worker (without it, files are reformatted ahead on every processor)",
      " /C -- check mode, see --check",
      "",
  };
  static const std::array<const char*, 7> navigation = {
      "Navigation (LINE and COL 1-based, COL on any character of the word):",
      " --definition FILE LINE COL [--relaxed] -- prints FILE:LINE:COL of the declaration",
      " --inherited FILE LINE COL -- prints the ancestor of the method's object type",
      " --select-block FILE LINE COL -- prints FILE:LINE:COL-LINE:COL of the construct",
      " Exit code 0 with the answer, 1 with the message the window program shows,",
      " 2 when the command line cannot be run.",
      "",
  };
  static const std::array<const char*, 8> tools = {
      "Check mode and editors:",
      " --check PATTERN [--diff] -- names the files a batch run would change, or",
      " with --diff shows a unified diff of each; writes nothing. Also PATTERN /B /C.",
      " Exit code 0 when none would change, 1 when some would, 2 when a file could not",
      " be checked, no file matches or the command line is wrong.",
      " --lsp -- a language server on standard input and output (formatting,",
      " definition, document symbols, selection ranges).",
      "",
  };
  for (const char* line : usage) ConsoleWriteLine(line);
  for (const char* line : navigation) ConsoleWriteLine(line);
  for (const char* line : tools) ConsoleWriteLine(line);
  for (const char* line : batch) ConsoleWriteLine(line);
}

bool RunBatch() {
  CommandLineState& state = State();
  const std::vector<std::string>& arguments = state.arguments;
  // The help request is compared exactly, untrimmed and only in first place. It is answered before
  // any letters are collected, so the switches and the interactive mode stay as they were.
  if (!arguments.empty() && arguments[0] == "/?") {
    WriteUsage();
    state.exitCode = 0;
    return true;
  }
  // Interactive mode is the state left behind when there is no letter B; only the batch path below
  // turns it off again.
  SetInteractiveMode(true);
  state.switches = SwitchLetters();
  if (!Holds(state.switches, 'B')) return false;
  SetProgressDotsShown(!Holds(state.switches, 'S'));
  state.replaceBackups = Holds(state.switches, 'R');
  SetInteractiveMode(false);
  BatchOptions options;
  options.ReplaceBackups = state.replaceBackups;
  // The letter N reverses the default: "/B /N" gives "BN" and so false here, while "/B" alone
  // leaves the run waiting for its turn.
  options.WaitForOtherBatch = !Holds(state.switches, 'N');
  options.OneWorker = Holds(state.switches, '1');
  // A letter B can only have come from an argument, so arguments[0] exists here.
  state.exitCode = RunBatchReformat(arguments[0], options);
  return true;
}

int RunBatchExitCode() {
  return State().exitCode;
}

}  // namespace tolmar
