// Navigation from the command line, for editors, scripts and CI jobs: the desktop's
// Definition, Relaxed, Inherited and Select Block commands on one position of one file,
// through a host without windows, with the same cache files and the style (and so the
// search path) of the preference file.
//
//   tolmar --definition FILE LINE COL [--relaxed]  prints FILE:LINE:COL of the declaration
//   tolmar --inherited FILE LINE COL               prints the ancestor's name
//   tolmar --select-block FILE LINE COL            prints FILE:LINE:COL-LINE:COL
//
// LINE and COL are 1-based; COL may name any character of the word (or the place just
// behind it). Exit code 0 with the answer; 1 with the message the desktop command shows;
// 2 with a one-line message for a command line that cannot be run.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolmar {

constexpr int NavigationAnswered = 0;
constexpr int NavigationRefused = 1;
constexpr int NavigationUsageError = 2;

enum class NavigationMode { Definition, Inherited, SelectBlock };

struct NavigationRequest {
  NavigationMode Mode = NavigationMode::Definition;
  std::string FileName;
  int Line = 0;    // 1-based
  int Column = 0;  // 1-based
  bool Relaxed = false;
};

// True when the command line asks for navigation: its first argument is not "/?" and it
// names --definition, --inherited, --select-block or --relaxed. (Any argument that begins
// with "--" is an option, never a file name or a switch; one that no mode knows is
// refused, see UnknownLongOption.)
bool IsNavigationCommandLine(const std::vector<std::string>& arguments);

// The first argument that begins with "--", for a command line that no mode took; nullptr
// when there is none.
const std::string* UnknownLongOption(const std::vector<std::string>& arguments);

// The request the arguments make; nothing, with the one-line reason in error, when they
// make none (an unknown option, a missing or extra argument, a number that is not a
// whole number from 1 on, --relaxed without --definition).
std::optional<NavigationRequest> ParseNavigationArguments(const std::vector<std::string>& arguments,
                                                          std::string& error);

// Runs the navigation the arguments ask for, prints its answer or its messages on the
// console and returns the exit code.
int RunNavigation(const std::vector<std::string>& arguments);

}  // namespace tolmar
