// The fuzz targets' shared session: program directory, start-up, and the parser runs with
// the checks that must hold after each.
#include "FuzzSession.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Abort.h"
#include "core/Console.h"
#include "corpus/CorpusTokenStream.h"
#include "formatter/ConstructDispatch.h"
#include "formatter/ParserCore.h"
#include "formatter/ParserState.h"
#include "formatter/RunControl.h"
#include "formatter/StyleTokenSets.h"
#include "lexer/Scanner.h"
#include "lexer/TokenVocabulary.h"
#include "navigator/DeclarationLookups.h"
#include "navigator/SymbolCacheFormat.h"
#include "platform/FileResult.h"
#include "shell/StartUp.h"
#include "style/StyleSettings.h"

namespace tolmar::fuzz {
namespace {

// One instance serves the whole process. The console is redirected to the address of its console
// member, so the object must stay where it is while output can still arrive.
struct SessionState {
  bool prepared = false;
  std::string directory;
  std::string console;  // console output and message texts of batch mode, never shown
};

// Built at the first call. PrepareSession makes that call before it registers RemoveDirectory, so
// at exit the handler runs while the directory name still exists.
SessionState& State() {
  static SessionState state;
  return state;
}

// The overload with an error code keeps a failed removal from throwing during exit; the error is
// dropped.
void RemoveDirectory() {
  std::error_code error;
  std::filesystem::remove_all(State().directory, error);
}

// The scan of a reformat run reads comments; the token comparison needs the style the run
// had, without the dictionary (the comparison must not load or save it).
void UseStyleOfPreferenceFile() {
  PrepareStyle();
  Style().UseDictionary = 0;
  Style().PromptNewWords = 0;
}

// The keywords Select Block accepts.
bool IsSelectable(TokenCode code) {
  switch (code) {
    case tk::Asm:
    case tk::Begin:
    case tk::Case:
    case tk::Const:
    case tk::Constructor:
    case tk::Destructor:
    case tk::Exports:
    case tk::For:
    case tk::Function:
    case tk::If:
    case tk::Inline:
    case tk::Label:
    case tk::Procedure:
    case tk::Repeat:
    case tk::Type:
    case tk::Uses:
    case tk::Var:
    case tk::While:
    case tk::With:
      return true;
    default:
      return false;
  }
}

// A selectable keyword with a copy of its text: a token views the line it was read from,
// and each Select Block may change the lines (placing the cursor trims a line's blanks).
struct SelectableKeyword {
  // Its Text may dangle once the lines change. SelectBlocks points a copy at the text below just
  // before use, not while the vector grows, because a short string moves with its element.
  Token token;
  std::string text;
};

// Every selectable keyword of the text, as a scan in a Select Block run finds it.
std::vector<SelectableKeyword> SelectableKeywords(TextDocument& document) {
  std::vector<SelectableKeyword> keywords;
  // No StartRun happens here, so the state is set by hand, all of it before StartScanner: the loop
  // looks at the look-ahead token straight after that call.
  Parser() = ParserState{};
  SetScanSource(ScanSource{&document, false});
  SetInTypeDefinition(false);
  SetLineFirstReadHook(nullptr);
  SetTolerateUnknown(true);
  SetParenDepth(0);
  StartScanner();
  std::size_t tokens = 0;
  // The second test ends the scan after 2,000,000 tokens if no EndFile comes; the keywords found
  // so far are still returned.
  while (LookAheadToken().Code != tk::EndFile && tokens++ < 2'000'000) {
    if (IsSelectable(LookAheadToken().Code)) {
      keywords.push_back({LookAheadToken(), std::string(LookAheadToken().Text)});
    }
    ReadLookAhead();
  }
  // The scanner must not keep pointing at the caller's document or stay tolerant of unknown tokens
  // for later runs.
  SetTolerateUnknown(false);
  SetScanSource(ScanSource{});
  return keywords;
}

// Select Block from one keyword, step by step as the command runs it.
void SelectBlockFrom(TextDocument& document, const Token& keyword) {
  // Clears an abort left by the previous keyword's run. Code No is not above Silent, so nothing is
  // reported.
  AbortRun(AbortCode::No, "Select Block");
  // Steps back from the token's position over its text: "begin" with Column 10 gives 10 - 5 - 1 =
  // 4. The text must therefore still be readable here.
  const std::int16_t first =
      static_cast<std::int16_t>(keyword.Position.Column - keyword.Text.size() - 1);
  document.PlaceCursor(first, keyword.Position.Line);
  document.AnchorSelectionStart();
  StartRun(document, "", ParseMode::SelectBlock, LoadRunStyle());
  if (IsAborted() != AbortCode::No) return;
  // The saved keyword takes the place of the look-ahead before NextToken, so the parse begins at
  // it and not at the start of the text.
  LookAheadToken() = keyword;
  Reposition(keyword);
  NextToken();
  Parser().DeclareMode = false;
  // The run starts in the middle of the text and has not passed the unit's earlier parts, so the
  // declaration table must tell which part the keyword stands in.
  Parser().InInterface =
      InInterfacePart(document.Symbols, TextPosition{first, keyword.Position.Line});
  ParseConstruct();
  FinishRun();
  const TextPosition last = Parser().PreviousPosition;
  document.PlaceCursor(static_cast<std::int16_t>(last.Column - 1), last.Line);
  document.SetSelectionEnd();
  document.RepaintAll = true;
}

}  // namespace

void PrepareSession() {
  SessionState& s = State();
  if (s.prepared) return;
  s.prepared = true;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tolmar-fuzz.XXXXXX";
  // mkdtemp writes the final name over the X characters, so it needs a writable buffer ending in
  // NUL.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  s.directory = name.data();
  std::atexit(RemoveDirectory);
  RunModuleInitializations(s.directory + "/tolmar");
  SetInteractiveMode(false);
  RedirectConsole(&s.console);
  // Drops a file result still pending from start-up, so that the first input does not inherit it.
  IOResult();
}

// Only joins the path and creates nothing. PrepareSession must have run, or the directory part is
// empty.
std::string WorkFile(const std::string& name) {
  return State().directory + "/" + name;
}

// The swap empties the collected text but leaves the string object in place, so the redirection
// goes on writing to it.
std::string TakeConsole() {
  std::string text;
  text.swap(State().console);
  return text;
}

// Empty input is valid and leaves an empty file. The result of fclose counts too, since buffered
// bytes may reach the disk only then.
void WriteBytes(const std::string& name, std::string_view bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    std::perror(name.c_str());
    std::abort();
  }
}

// The result is ignored because the file often does not exist yet.
void RemoveFile(const std::string& name) {
  std::remove(name.c_str());
}

// std::abort skips the atexit handlers, so RemoveDirectory does not run and the files remain for
// inspection.
void Violation(const std::string& what) {
  std::fprintf(stderr, "\n*** VIOLATION: %s\n*** (the run's files stay in %s)\n", what.c_str(),
               State().directory.c_str());
  std::fflush(stderr);
  std::abort();
}

void ResetRunState() {
  AbortRun(AbortCode::No, "Startup");
  IOResult();
  ResetVocabulary();
  Parser() = ParserState{};
  State().console.clear();
}

// A text cut on load still yields a document; ReformatAndCompare tests CutOnLoad itself.
std::unique_ptr<TextDocument> LoadDocument(const std::string& fileName) {
  auto document = CreateDocument(100, 50);
  if (document->LoadFromFile(fileName) != 0) return nullptr;
  return document;
}

bool ReformatAndCompare(const std::string& sourceName, const std::string& outputName,
                        bool asBatch) {
  ResetRunState();
  std::unique_ptr<TextDocument> document = LoadDocument(sourceName);
  if (document == nullptr) Violation("the source file written for the run cannot be read");
  StyleSettings style = LoadRunStyle();
  if (asBatch) style.PromptNewWords = 0;
  // Interactive Reformat Source and the batch refuse these; the run is still driven.
  const bool comparable = !document->CutOnLoad && !document->IsProtected();
  // Every input reuses the same output name. Without the removal, a file from an earlier run could
  // pass for this run's output.
  RemoveFile(outputName);
  const bool done = RunParser(*document, ParseMode::Reformat, style, outputName).Completed();
  // The parser's global state would otherwise point into the document destroyed two lines below.
  Parser().Document = nullptr;
  Parser().Symbols = nullptr;
  document.reset();
  // A source that is cut or protected returns true here without a comparison, provided its run
  // completed.
  if (!done || !comparable) return done;

  UseStyleOfPreferenceFile();
  const corpus::TokenStream source = corpus::ReadTokenStream(sourceName);
  const corpus::TokenStream result = corpus::ReadTokenStream(outputName);
  if (result.LoadResult != 0) Violation("a reformat run that did not abort left no output file");
  if (result.CutOnLoad) Violation("the reformatted text cannot be loaded whole");
  const corpus::StreamDifference difference = corpus::CompareTokenStreams(source, result);
  if (!difference.Same)
    Violation("the reformat changed the token stream: " + difference.Description);
  ResetRunState();
  return true;
}

void TraverseDocument(TextDocument& document) {
  ResetRunState();
  ClearSymbols(document.Symbols);
  const bool done = RunParser(document, ParseMode::Traversal, LoadRunStyle(), "").Completed();
  Parser().Document = nullptr;
  Parser().Symbols = nullptr;
  // An aborted run may leave the table half filled, so the round trip is checked only after a
  // complete one.
  if (!done) return;
  const std::string bytes = WriteSymbolCacheObject(document.Symbols);
  DeclarationTable reread;
  if (!ReadSymbolCacheObject(bytes, reread, document.LineCount())) {
    Violation("the cache object of a traversal's table is refused when read back");
  }
  if (!(reread == document.Symbols)) {
    Violation("the cache object of a traversal's table reads back as another table");
  }
}

// Most results are discarded: the lookups only have to return. The caps of 64 records and 16 units
// bound the time spent on a large table.
void ExerciseLookups(const DeclarationTable& table) {
  const int count = std::min(table.Records.Count(), 64);
  for (std::uint8_t limit : {std::uint8_t{0}, std::uint8_t{128}}) {
    SetSearchDepthLimit(limit);
    for (int i = 0; i < count; ++i) {
      const SymbolRecord& record = table.Records[i];
      for (TextPosition position : {record.Position, record.ScopeEnd}) {
        FindDefinition(table, record.Name, position);
        FindEnclosingMethod(table, position);
        FindInObject(table, record.Name, position);
        InInterfacePart(table, position);
      }
      FindMatchingRoutine(table, i);
      FindLabelTarget(table, i);
      FindInUnit(table, record.Name);
    }
  }
  SetSearchDepthLimit(0);
  for (int i = 0; i < std::min(table.UsedUnits.Count(), 16); ++i) {
    // Only a missing name fails. The index may differ from i, so a unit listed twice passes.
    if (UnitIndex(table, UnitNameAt(table, i)) < 0) {
      Violation("a used unit of the table is not found by its own name");
    }
  }
}

void SelectBlocks(TextDocument& document, int maxRuns) {
  ResetRunState();
  const std::vector<SelectableKeyword> keywords = SelectableKeywords(document);
  if (keywords.empty() || maxRuns <= 0) return;
  const std::size_t runs = std::min<std::size_t>(keywords.size(), maxRuns);
  for (std::size_t k = 0; k < runs; ++k) {
    // Spreads the runs from the first keyword to the last: 11 keywords and 4 runs give 0, 3, 6 and
    // 10. A single run is handled apart, as runs - 1 would divide by zero.
    const std::size_t index = runs == 1 ? 0 : k * (keywords.size() - 1) / (runs - 1);
    Token keyword = keywords[index].token;
    keyword.Text = keywords[index].text;
    SelectBlockFrom(document, keyword);
  }
  Parser().Document = nullptr;
  Parser().Symbols = nullptr;
  ResetRunState();
}

}  // namespace tolmar::fuzz
