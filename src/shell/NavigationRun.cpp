// The command-line navigation: arguments, a host without windows, the answer on the console.
#include "shell/NavigationRun.h"

#include "core/Abort.h"
#include "core/Console.h"
#include "core/MessageHost.h"
#include "document/TextDocument.h"
#include "navigator/HeadlessNavigationHost.h"
#include "navigator/NavigationMenu.h"
#include "platform/FileNames.h"
#include "platform/FileResult.h"
#include "shell/CommandLine.h"

namespace tolmar {

namespace {

// Answers one navigation command from the command line and returns its outcome as a number.
// RunNavigation parses the arguments, loads the file, hands the document to a host without
// windows, checks that the position exists, places the cursor and lets RunCommand start the menu
// command. The cursor has to be set first, since the command starts from it. Positions are 1-based
// in arguments and output but 0-based in the document. Usage, loading and position errors give
// NavigationUsageError; a command without a result gives NavigationRefused.
constexpr int MaxNumber = 32767;  // positions are 16-bit

// A whole number from 1 to MaxNumber written in decimal digits only.
std::optional<int> PositiveNumber(const std::string& text) {
  // Five digits are enough for 32767 and keep value at 99999 or less, so the sum below cannot
  // overflow. Leading zeros count as digits: 00012 is 12, 000012 is refused.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > MaxNumber) return std::nullopt;
  return value;
}

std::optional<NavigationMode> ModeOf(const std::string& option) {
  if (option == "--definition") return NavigationMode::Definition;
  if (option == "--inherited") return NavigationMode::Inherited;
  if (option == "--select-block") return NavigationMode::SelectBlock;
  return std::nullopt;
}

// Every box a command shows becomes one console line, answered with OK: the text the
// desktop would show, without a title.
class ConsoleLineHost : public MessageHost {
 public:
  // Remembers the host installed before, which the destructor puts back; nested hosts must
  // therefore end in reverse order of creation.
  ConsoleLineHost() : previous_(InstalledMessageHost()) { SetMessageHost(this); }
  ~ConsoleLineHost() override { SetMessageHost(previous_); }
  ConsoleLineHost(const ConsoleLineHost&) = delete;
  ConsoleLineHost& operator=(const ConsoleLineHost&) = delete;

  int MessageBox(const std::string& text, const std::string&, unsigned) override {
    ConsoleWriteLine(text);
    return IdOk;
  }
  void MessageBeep(unsigned) override {}

 private:
  MessageHost* previous_;
};

std::string Place(const std::string& fileName, TextPosition position) {
  return fileName + ":" + std::to_string(position.Line + 1) + ":" +
         std::to_string(position.Column + 1);
}

// The position, 1-based, lies on a line of the document, on a character of it or just
// behind its last one.
bool WithinText(const TextDocument& document, int line, int column) {
  if (line > document.LineCount()) return false;
  const std::string_view text = document.StoredLine(static_cast<std::int16_t>(line - 1));
  // A line of 10 characters takes columns 1 to 11, an empty one column 1.
  return column <= static_cast<int>(text.size()) + 1;
}

int RunCommand(HeadlessNavigationHost& host, const NavigationRequest& request) {
  switch (request.Mode) {
    case NavigationMode::Definition: {
      const std::optional<FoundDeclaration> found =
          request.Relaxed ? RelaxedMenuCommand(host) : DefinitionMenuCommand(host);
      if (!found) return NavigationRefused;
      ConsoleWriteLine(Place(found->FileName, found->NameStart));
      return NavigationAnswered;
    }
    case NavigationMode::Inherited:
      // The ancestor's name is the text of the box the command shows.
      return InheritedMenuCommand(host).empty() ? NavigationRefused : NavigationAnswered;
    case NavigationMode::SelectBlock: {
      if (!SelectBlockMenuCommand(host)) return NavigationRefused;
      const TextDocument& document = *host.CurrentDocument();
      ConsoleWriteLine(Place(request.FileName, document.SelStart) + "-" +
                       std::to_string(document.SelEnd.Line + 1) + ":" +
                       std::to_string(document.SelEnd.Column + 1));
      return NavigationAnswered;
    }
  }
  return NavigationRefused;
}

}  // namespace

// A leading /? wins over navigation options. --relaxed alone also counts, so that
// ParseNavigationArguments gets to report the missing mode.
bool IsNavigationCommandLine(const std::vector<std::string>& arguments) {
  if (!arguments.empty() && arguments[0] == "/?") return false;
  for (const std::string& argument : arguments) {
    if (ModeOf(argument) || argument == "--relaxed") return true;
  }
  return false;
}

// The pointer refers into arguments and is good only while that vector lives unchanged. Navigation
// options count as long options here too, so the test fits command lines without them.
const std::string* UnknownLongOption(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (IsLongOption(argument)) return &argument;
  }
  return nullptr;
}

// Options and operands may come in any mix; the operands keep their order as FILE, LINE, COL.
// error is set just when the result is empty.
std::optional<NavigationRequest> ParseNavigationArguments(const std::vector<std::string>& arguments,
                                                          std::string& error) {
  NavigationRequest request;
  std::optional<NavigationMode> mode;
  std::vector<std::string> operands;
  for (const std::string& argument : arguments) {
    if (!IsLongOption(argument)) {
      operands.push_back(argument);
    } else if (argument == "--relaxed") {
      request.Relaxed = true;
    } else if (const std::optional<NavigationMode> named = ModeOf(argument)) {
      // Repeating the same mode is refused too, not just naming two different ones.
      if (mode) {
        error = "Only one of --definition, --inherited and --select-block at a time";
        return std::nullopt;
      }
      mode = named;
    } else {
      error = "Unknown option -- " + argument;
      return std::nullopt;
    }
  }
  if (!mode) {
    error = "Missing --definition, --inherited or --select-block";
    return std::nullopt;
  }
  // Has to wait until the loop is over, since --relaxed may stand before --definition.
  if (request.Relaxed && *mode != NavigationMode::Definition) {
    error = "--relaxed goes with --definition only";
    return std::nullopt;
  }
  if (operands.size() < 3) {
    error = "Missing FILE LINE COL";
    return std::nullopt;
  }
  if (operands.size() > 3) {
    error = "Too many arguments -- " + operands[3];
    return std::nullopt;
  }
  request.Mode = *mode;
  request.FileName = ResolveTypedName(operands[0]);  // typed: '\' may stand for '/'
  const std::optional<int> line = PositiveNumber(operands[1]);
  if (!line) {
    error = "Bad line number -- " + operands[1];
    return std::nullopt;
  }
  const std::optional<int> column = PositiveNumber(operands[2]);
  if (!column) {
    error = "Bad column number -- " + operands[2];
    return std::nullopt;
  }
  request.Line = *line;
  request.Column = *column;
  return request;
}

int RunNavigation(const std::vector<std::string>& arguments) {
  std::string error;
  const std::optional<NavigationRequest> request = ParseNavigationArguments(arguments, error);
  if (!request) {
    ConsoleWriteLine(error);
    return NavigationUsageError;
  }
  std::unique_ptr<TextDocument> loaded = CreateDocument(100, 50);
  if (const int code = loaded->LoadFromFile(request->FileName); code != 0) {
    ConsoleWriteLine(code == DosFileNotFound || code == DosPathNotFound
                         ? "Cannot find -- " + request->FileName
                         : "Cannot read " + request->FileName +
                               " -- IOResult = " + std::to_string(code));
    return NavigationUsageError;
  }
  HeadlessNavigationHost host;
  // The document is handed over to the host and loaded is given up, so the code below goes through
  // this pointer.
  TextDocument* document = &host.Open(std::move(loaded));
  if (!WithinText(*document, request->Line, request->Column)) {
    // In a file the program could not hold whole the place may well exist, past what was
    // read of it.
    const std::string where = document->CutOnLoad
                                  ? "Position past what was read of " + request->FileName +
                                        " (a line over 255 characters, more than 16380 lines "
                                        "or text after a Ctrl-Z)"
                                  : "Position past the end of " + request->FileName;
    ConsoleWriteLine(where + " -- " + std::to_string(request->Line) + ":" +
                     std::to_string(request->Column));
    return NavigationUsageError;
  }
  // The casts lose nothing, as PositiveNumber keeps both values within 1 to 32767.
  document->PlaceCursor(static_cast<std::int16_t>(request->Column - 1),
                        static_cast<std::int16_t>(request->Line - 1));
  // Stays installed until RunCommand has returned, so the boxes a command shows reach the console;
  // for Inherited such a box is the whole output.
  ConsoleLineHost messages;
  return RunCommand(host, *request);
}

}  // namespace tolmar
