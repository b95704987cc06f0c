// The command line: the usage text, the switch letters and the choice between a batch run
// and the interactive program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolmar {

// The arguments after the program name, as the program was started with them.
void SetCommandLine(std::vector<std::string> arguments);
const std::vector<std::string>& CommandLineArguments();

// True when argument (blanks trimmed) is a switch argument: it begins with '/', holds none
// of '.', '*' and '\', and names no existing file or directory. So "/B" and "/?" are
// switches, while "/src/*.pas" and an existing "/usr/src/bin" are file names.
bool IsSwitchArgument(const std::string& argument);

// The characters other than '/' of every switch argument, upper case, in argument order;
// at most 255 characters.
std::string CollectSwitches();
// The switch letters a run looks at: CollectSwitches cut to 26 characters, as the file
// system answered when they were first asked for since the command line was set.
std::string SwitchLetters();

// True when argument begins with "--": an option of the modes for editors and CI jobs or
// of the navigation, never a file name or a switch.
bool IsLongOption(std::string_view argument);

// The switch letters of the current command line, cut to 26 characters (set by RunBatch).
const std::string& Switches();
// For a batch run: true unless the letter S is among the switches.
bool ShowProgress();
// For a batch run: true when the letter R is among the switches.
bool ReplaceBackups();

// Writes the usage text, line by line, to the console.
void WriteUsage();

// Handles "/?" as the first argument (the usage text), collects the switches and, when one
// holds the letter B, runs the batch over the first argument (with the letter N it
// refuses to run while another batch run of this installation is under way, instead of
// waiting for it). True when the program must
// end now instead of starting the interactive program.
bool RunBatch();

// The exit code the program ends with after RunBatch returned true.
int RunBatchExitCode();

}  // namespace tolmar
