// Fuzz target: a command line of any bytes (arguments separated by line feeds), read as
// the program reads its arguments; when it asks for a batch run over a pattern inside the
// work folder, the batch runs there over copies of the formatter fixtures. A switch
// argument follows its rule; after the batch every source is either as it was or replaced
// with its previous text in its backup, nothing temporary is left, and the exit code is 0
// or 1.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSession.h"
#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "core/StringHelpers.h"
#include "platform/FileResult.h"
#include "platform/PathSearch.h"
#include "platform/TextFile.h"
#include "shell/CommandLine.h"

using namespace tolmar;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string>& Fixtures() {
  static const std::vector<std::string> names = {"worked_example.pas", "objects.pas", "as_is.pas",
                                                 "labels.pas", "mem_colon.pas"};
  return names;
}

std::vector<std::string> Arguments(std::string_view bytes) {
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start <= bytes.size() && arguments.size() < 8) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    arguments.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

std::string ReadWhole(const std::string& name) {
  std::string bytes;
  ReadFileBytes(name, bytes);
  IOResult();
  return bytes;
}

// The lines of a text with LF line ends: a backup is a line copy, which ends every line
// with CR LF whatever the source used.
std::string Lines(const std::string& text) {
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      lines += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lines += text[i];
    }
  }
  if (!lines.empty() && lines.back() != '\n') lines += '\n';
  return lines;
}

void CheckSwitchRule(const std::string& argument) {
  const std::string trimmed = Trim(argument);
  struct stat info;
  const bool expected = !trimmed.empty() && trimmed[0] == '/' &&
                        trimmed.find_first_of(".*\\") == std::string::npos &&
                        lstat(trimmed.c_str(), &info) != 0;
  if (IsSwitchArgument(argument) != expected) fuzz::Violation("switch rule broken: " + argument);
}

// A pattern the batch may run over here: it names nothing outside the work folder.
bool StaysInWorkFolder(const std::string& pattern) {
  return !pattern.empty() && pattern.find_first_of("/\\") == std::string::npos;
}

// The work folder with fresh copies of the fixtures, and nothing else.
std::string FreshWorkFolder() {
  const std::string folder = fuzz::WorkFile("sources");
  std::error_code error;
  fs::remove_all(folder, error);
  fs::create_directories(folder, error);
  for (const std::string& name : Fixtures())
    fs::copy_file(std::string(TOLMAR_FIXTURES) + "/formatter/" + name, folder + "/" + name, error);
  return folder + "/";
}

void CheckBatchResults(const std::string& folder, int exitCode) {
  if (exitCode != 0 && exitCode != 1) fuzz::Violation("exit code " + std::to_string(exitCode));
  for (const std::string& name : Fixtures()) {
    const std::string original = ReadWhole(std::string(TOLMAR_FIXTURES) + "/formatter/" + name);
    const std::string now = ReadWhole(folder + name);
    if (now == original) continue;
    const std::string backup = folder + name.substr(0, name.size() - 4) + ".~as";
    if (Lines(ReadWhole(backup)) != Lines(original))
      fuzz::Violation(name + " was replaced without its text in its backup");
  }
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().filename().string()[0] == '.')
      fuzz::Violation("left behind: " + entry.path().string());
  }
  if (fs::exists(ScratchFileName(), error)) fuzz::Violation("the scratch file outlived the batch");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrepareSession();
  const std::vector<std::string> arguments =
      Arguments(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const std::string& argument : arguments) CheckSwitchRule(argument);
  SetCommandLine(arguments);
  const std::string switches = CollectSwitches();
  if (switches.size() > 255 || switches.find('/') != std::string::npos ||
      switches != UpperCased(switches))
    fuzz::Violation("switch letters: " + switches);

  // The program reads the first 26 switch letters.
  const bool asksForBatch = switches.substr(0, 26).find('B') != std::string::npos;
  const bool usage = !arguments.empty() && arguments[0] == "/?";
  if (usage || (asksForBatch && StaysInWorkFolder(arguments[0]))) {
    const std::string folder = FreshWorkFolder();
    const std::string here = CurrentDirectory();
    std::error_code error;
    fs::current_path(folder, error);
    if (!RunBatch()) fuzz::Violation("a batch command line started the window program");
    fs::current_path(here, error);
    if (!usage) CheckBatchResults(folder, RunBatchExitCode());
    fuzz::ResetRunState();
  }
  SetInteractiveMode(false);
  fuzz::TakeConsole();
  return 0;
}
