// The language server and check mode, as the command line asks for them.
#include "shell/ToolModes.h"

#include <algorithm>
#include <vector>

#include "core/Console.h"
#include "shell/CheckMode.h"
#include "shell/CommandLine.h"
#include "shell/LanguageServer.h"

namespace tolmar {
namespace {

constexpr std::string_view kServer = "--lsp";
// Editors' client libraries add this to a server's command line; the server speaks on
// standard input and output anyway.
constexpr std::string_view kStandardStreams = "--stdio";
constexpr std::string_view kCheck = "--check";
constexpr std::string_view kDiff = "--diff";

// The first argument that is neither a long option nor a switch argument.
const std::string* FirstFileName() {
  for (const std::string& argument : CommandLineArguments()) {
    if (!IsLongOption(argument) && !IsSwitchArgument(argument)) return &argument;
  }
  return nullptr;
}

// The first long option that the mode asked for does not take.
const std::string* UnknownOption(bool server) {
  for (const std::string& argument : CommandLineArguments()) {
    if (!IsLongOption(argument)) continue;
    const bool known = server ? argument == kServer || argument == kStandardStreams
                              : argument == kCheck || argument == kDiff;
    if (!known) return &argument;
  }
  return nullptr;
}

}  // namespace

bool HasLongOption(std::string_view option) {
  const std::vector<std::string>& arguments = CommandLineArguments();
  return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
}

bool RunToolMode(int& exitCode) {
  const std::vector<std::string>& arguments = CommandLineArguments();
  if (arguments.empty() || arguments[0] == "/?") return false;
  const bool server = HasLongOption(kServer);
  const bool check = HasLongOption(kCheck) || HasLongOption(kDiff);
  if (!server && !check) {
    if (std::any_of(arguments.begin(), arguments.end(),
                    [](const std::string& a) { return IsLongOption(a); })) {
      return false;  // another mode's option, or one no mode knows
    }
    const std::string switches = SwitchLetters();
    if (switches.find('B') == std::string::npos || switches.find('C') == std::string::npos) {
      return false;
    }
    // The batch's question without its changes; the file name comes first, as for a batch.
    exitCode = RunCheck(arguments[0], false, switches.find('1') != std::string::npos);
    return true;
  }
  exitCode = CheckFailed;
  if (const std::string* unknown = UnknownOption(server)) {
    ErrorWriteLine("Unknown option -- " + *unknown);
    return true;
  }
  if (server) {
    exitCode = RunLanguageServer();
    return true;
  }
  const std::string* pattern = FirstFileName();
  if (pattern == nullptr) {
    ErrorWriteLine("Check mode needs a file name (wildcards allowed)");
    return true;
  }
  const std::string switches = SwitchLetters();
  exitCode = RunCheck(*pattern, HasLongOption(kDiff), switches.find('1') != std::string::npos);
  return true;
}

}  // namespace tolmar
