// The language server end to end: the built program started with --lsp and driven through
// pipes with framed messages, over fixture units in a temporary folder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/LspClient.h"
#include "support/ProgramRunner.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::FileUri;
using test::Json;
using test::LspClient;
using test::TempDirectory;

// These are the codes of JSON-RPC and the language server protocol as a client sees them. Written
// out as numbers, they make a changed constant in the server fail the tests.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kNotInitialized = -32002;
constexpr int kRequestFailed = -32803;

// The file is read in binary mode, so its line ends reach the client's text unchanged. A fixture
// that cannot be opened gives an empty string.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(TOLMAR_FIXTURES) + "/lsp/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text a batch run makes of text, with LF line ends as the client's text has them.
std::string BatchReformatted(const std::string& programDirectory, const std::string& text) {
  // The batch rewrites the file in place, so it works on a copy in a folder of its own. The folder
  // goes when this function returns, after the result has been read.
  TempDirectory work;
  const std::string name = work.Write("copy.pas", text);
  const test::ProgramResult result =
      test::RunProgram(programDirectory, {name, "/B", "/S"}, work.Path());
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  std::string lf;
  // Every CR is dropped, so a CR LF pair becomes a single LF.
  for (char c : work.Read("copy.pas")) {
    if (c != '\r') lf += c;
  }
  return lf;
}

Json TextDocument(const std::string& uri) {
  return {{"textDocument", {{"uri", uri}}}};
}

Json OpenParams(const std::string& uri, const std::string& text) {
  return {
      {"textDocument", {{"uri", uri}, {"languageId", "pascal"}, {"version", 1}, {"text", text}}}};
}

// Lines and characters count from 0, so At(drawing_, 5, 14) is the 15th character of the sixth
// line.
Json At(const std::string& fileName, int line, int character) {
  return {{"textDocument", {{"uri", FileUri(fileName)}}},
          {"position", {{"line", line}, {"character", character}}}};
}

// The end is exclusive: characters 10 to 16 cover six characters, the length of MoveBy.
Json Range(int line0, int character0, int line1, int character1) {
  return {{"start", {{"line", line0}, {"character", character0}}},
          {"end", {{"line", line1}, {"character", character1}}}};
}

Json Location(const std::string& fileName, int line, int start, int end) {
  return {{"uri", FileUri(fileName)}, {"range", Range(line, start, line, end)}};
}

// Zero stands for a response without an error. A check against a real code then fails with a plain
// comparison and does not read a missing member.
int ErrorCode(const Json& response) {
  return response.contains("error") ? response["error"]["code"].get<int>() : 0;
}

// The child symbols named name, or null.
Json Named(const Json& symbols, const std::string& name) {
  // The first match wins. Where a name occurs twice, as MoveBy does in the outline, the later one
  // must be taken by its index.
  for (const Json& symbol : symbols) {
    if (symbol["name"] == name) return symbol;
  }
  return nullptr;
}

std::vector<std::string> Names(const Json& symbols) {
  std::vector<std::string> names;
  for (const Json& symbol : symbols) names.push_back(symbol["name"]);
  return names;
}

// The program's folder and the sources' folder are separate, and both are new for each test. The
// server writes a symbol cache beside a unit, so a shared folder would let one test's cache reach
// the next.
class LanguageServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    figures_ = sources_.Write("Figures.pas", Fixture("Figures.pas"));
    drawing_ = sources_.Write("Drawing.pas", Fixture("Drawing.pas"));
    broken_ = sources_.Write("Broken.pas", Fixture("Broken.pas"));
  }

  // The handshake the other requests depend on: the server refuses them until initialize has been
  // answered. The sources' folder goes in as the search path, so a test that needs another path
  // must send its own initialize.
  Json Initialize(LspClient& client) {
    const Json response =
        client.Call("initialize", {{"processId", nullptr},
                                   {"rootUri", FileUri(sources_.Path())},
                                   {"capabilities", Json::object()},
                                   {"initializationOptions", {{"searchPath", sources_.Path()}}}});
    client.Notify("initialized", Json::object());
    return response;
  }

  TempDirectory program_;
  TempDirectory sources_;
  std::string figures_;
  std::string drawing_;
  std::string broken_;
};

TEST_F(LanguageServerTest, ASessionFromInitializeToExit) {
  // One server serves the whole test, so the order counts: documents opened early are used by
  // later steps, and nothing but exit may follow shutdown.
  LspClient client(program_.Path(), sources_.Path());
  // This is sent before initialize on purpose. The server must refuse it and still take the
  // handshake that follows.
  EXPECT_EQ(ErrorCode(client.Call("textDocument/formatting", TextDocument(FileUri(drawing_)))),
            kNotInitialized);

  const Json initialized = Initialize(client);
  const Json& capabilities = initialized["result"]["capabilities"];
  EXPECT_EQ(capabilities["positionEncoding"], "utf-16");
  // The value 1 is full synchronization: the client sends the whole text with each change and no
  // ranges.
  EXPECT_EQ(capabilities["textDocumentSync"]["change"], 1);
  EXPECT_EQ(capabilities["textDocumentSync"]["openClose"], true);
  EXPECT_EQ(capabilities["documentFormattingProvider"], true);
  EXPECT_EQ(capabilities["documentSymbolProvider"], true);
  EXPECT_EQ(capabilities["definitionProvider"], true);
  EXPECT_EQ(capabilities["selectionRangeProvider"], true);
  EXPECT_EQ(capabilities["executeCommandProvider"]["commands"], Json::array({"tolmar.inherited"}));

  client.Notify("textDocument/didOpen", OpenParams(FileUri(figures_), Fixture("Figures.pas")));
  client.Notify("textDocument/didOpen", OpenParams(FileUri(drawing_), Fixture("Drawing.pas")));

  // Definition across units: MoveBy in the program is declared in the unit's interface.
  EXPECT_EQ(client.Call("textDocument/definition", At(drawing_, 5, 14))["result"],
            Location(figures_, 19, 10, 16));
  // ... and within one document: a field of the method's object by its bare name, and a
  // constant of the interface.
  EXPECT_EQ(client.Call("textDocument/definition", At(figures_, 35, 3))["result"],
            Location(figures_, 12, 4, 10));
  // Same line as the request before, further right: the column decides which identifier is looked
  // up.
  EXPECT_EQ(client.Call("textDocument/definition", At(figures_, 35, 19))["result"],
            Location(figures_, 17, 2, 8));
  // A keyword: no result, and the desktop command's warning as a message.
  client.ClearNotifications();
  // The notifications were cleared just before, so the single message counted below belongs to
  // this request. Type 2 is a warning in the protocol.
  EXPECT_TRUE(client.Call("textDocument/definition", At(drawing_, 4, 1))["result"].is_null());
  ASSERT_EQ(client.Notifications().size(), 1u);
  EXPECT_EQ(client.Notifications()[0]["method"], "window/showMessage");
  EXPECT_EQ(client.Notifications()[0]["params"],
            (Json{{"type", 2}, {"message", "No reason to search for 'begin'"}}));
  // The program has far fewer than 40 lines, so the position lies outside the text. That is the
  // client's error and not a search without a result.
  EXPECT_EQ(ErrorCode(client.Call("textDocument/definition", At(drawing_, 40, 1))), kInvalidParams);

  // A message cut short and one that is no JSON: protocol errors, and the server goes on.
  client.SendRaw("Content-Length: 30\r\n\r\n{\"jsonrpc\":\"2.0\",\"id\":99,\"met");
  client.SendRaw("\r\n");  // the rest of the 30 bytes
  // The id 99 stood in a body that did not parse, so the error can only carry a null id.
  Json malformed = client.Receive();
  EXPECT_EQ(ErrorCode(malformed), kParseError);
  EXPECT_TRUE(malformed["id"].is_null());
  // This header block gives no Content-Length, so the server cannot know where a body would end.
  // It answers with an error, and the next call shows that it still reads messages.
  client.SendRaw("Content-Type: text/plain\r\n\r\n");
  EXPECT_EQ(ErrorCode(client.Receive()), kParseError);
  EXPECT_EQ(ErrorCode(client.Call("tolmar/unknown", Json::object())), kMethodNotFound);

  // Formatting: one edit of the whole text, as a batch run would reformat it.
  const Json formatted = client.Call("textDocument/formatting",
                                     {{"textDocument", {{"uri", FileUri(drawing_)}}},
                                      {"options", {{"tabSize", 8}, {"insertSpaces", false}}}});
  // The parts are indexed below, so a response with an error must end the test here and show its
  // text.
  ASSERT_TRUE(formatted.contains("result")) << formatted.dump();
  ASSERT_EQ(formatted["result"].size(), 1u);
  const Json& edit = formatted["result"][0];
  EXPECT_EQ(edit["range"]["start"], (Json{{"line", 0}, {"character", 0}}));
  EXPECT_EQ(edit["range"]["end"], (Json{{"line", 8}, {"character", 0}}));
  // The batch run is given no tab options, so equal texts show that the client's tabSize and
  // insertSpaces do not change the result.
  EXPECT_EQ(edit["newText"], BatchReformatted(program_.Path(), Fixture("Drawing.pas")));

  // A run that aborts: the abort report, and the document left alone.
  client.Notify("textDocument/didOpen", OpenParams(FileUri(broken_), Fixture("Broken.pas")));
  // The second round must give the same report: an abort left standing from the first run would
  // change or block the next one.
  for (int twice = 0; twice < 2; ++twice) {
    const Json aborted = client.Call("textDocument/formatting", TextDocument(FileUri(broken_)));
    EXPECT_EQ(ErrorCode(aborted), kRequestFailed) << aborted.dump();
    EXPECT_EQ(aborted["error"]["message"],
              broken_ + ":Abort at line 4. Nest_Error -- unexpected end");
    // The data holds the line, code and reason separately, so a client does not have to take the
    // message apart.
    EXPECT_EQ(aborted["error"]["data"]["line"], 4);
    EXPECT_EQ(aborted["error"]["data"]["code"], "Nest_Error");
    EXPECT_EQ(aborted["error"]["data"]["reason"], "unexpected end");
  }
  // The text came through didOpen. The file on disk must stay as it was even when the run fails.
  EXPECT_EQ(sources_.Read("Broken.pas"), Fixture("Broken.pas"));

  // Selection ranges: the constructs around a position, innermost first.
  const Json selection = client.Call(
      "textDocument/selectionRange",
      {{"textDocument", {{"uri", FileUri(figures_)}}},
       {"positions", {{{"line", 43}, {"character", 6}}, {{"line", 1}, {"character", 0}}}}});
  ASSERT_TRUE(selection.contains("result")) << selection.dump();
  const Json& around = selection["result"][0];
  EXPECT_EQ(around["range"], Range(41, 0, 45, 4));            // begin ... end;
  EXPECT_EQ(around["parent"]["range"], Range(38, 0, 45, 4));  // procedure MoveBy ... end;
  EXPECT_FALSE(around["parent"].contains("parent"));
  // A position outside any construct still gets an entry, an empty range at the position itself,
  // so results and positions keep matching by index.
  EXPECT_EQ(selection["result"][1], (Json{{"range", Range(1, 0, 1, 0)}}));  // no construct

  // Inherited: the ancestor of the object whose method holds the position.
  const Json inheritedArgs = Json::array({At(figures_, 35, 4)});
  // The ancestor's name comes back in capitals, while the outline below has it as TFigure.
  EXPECT_EQ(client.Call("workspace/executeCommand",
                        {{"command", "tolmar.inherited"}, {"arguments", inheritedArgs}})["result"],
            "TFIGURE");
  client.ClearNotifications();
  EXPECT_TRUE(client
                  .Call("workspace/executeCommand",
                        {{"command", "tolmar.inherited"},
                         {"arguments", Json::array({At(figures_, 3, 0)})}})["result"]
                  .is_null());
  ASSERT_EQ(client.Notifications().size(), 1u);
  EXPECT_EQ(client.Notifications()[0]["params"]["message"],
            "Cursor must be in method implementation");

  // Document symbols: the declaration table as a hierarchy.
  const Json symbols = client.Call("textDocument/documentSymbol", TextDocument(FileUri(figures_)));
  ASSERT_TRUE(symbols.contains("result")) << symbols.dump();
  const Json& outline = symbols["result"];
  // The order is that of the text. MoveBy stands here twice, at index 4 for its declaration in the
  // interface and at index 8 for its body, and the bodies of methods carry their object's name in
  // front.
  EXPECT_EQ(Names(outline),
            (std::vector<std::string>{"TColor", "TFigure", "TCircle", "Origin", "MoveBy",
                                      "TFigure.Init", "TFigure.Draw", "TCircle.Draw", "MoveBy"}));
  const Json color = Named(outline, "TColor");
  EXPECT_EQ(color["kind"], 10);  // Enum
  EXPECT_EQ(Names(color["children"]), (std::vector<std::string>{"Red", "Green", "Blue"}));
  const Json figure = Named(outline, "TFigure");
  EXPECT_EQ(figure["kind"], 5);  // Class
  EXPECT_EQ(Names(figure["children"]), (std::vector<std::string>{"X", "Y", "Init", "Draw"}));
  EXPECT_EQ(Named(figure["children"], "X")["kind"], 8);     // Field
  EXPECT_EQ(Named(figure["children"], "Init")["kind"], 9);  // Constructor
  EXPECT_EQ(Named(figure["children"], "Draw")["kind"], 6);  // Method
  EXPECT_EQ(Named(outline, "TCircle")["detail"], "object(TFigure)");
  // The selection range covers the name alone: characters 2 to 9 are the seven letters of TFigure.
  EXPECT_EQ(figure["selectionRange"], (Json{{"start", {{"line", 6}, {"character", 2}}},
                                            {"end", {{"line", 6}, {"character", 9}}}}));
  // Named would return the first MoveBy, the interface heading. The one with the body is the last
  // of the nine entries.
  const Json moveBy = outline[8];
  EXPECT_EQ(moveBy["kind"], 12);  // Function
  EXPECT_EQ(Names(moveBy["children"]), (std::vector<std::string>{"F", "DX", "DY", "Step"}));
  // The routine reaches from its name to the end of its body.
  EXPECT_EQ(moveBy["range"]["start"], (Json{{"line", 38}, {"character", 10}}));
  // The end is the same as in the selection range above, but the start is not: "procedure " takes
  // ten characters, so the name begins at 10, while the construct begins at 0.
  EXPECT_EQ(moveBy["range"]["end"], (Json{{"line", 45}, {"character", 4}}));
  EXPECT_TRUE(sources_.Exists("Figures.sym"));  // the cache is written as by the desktop program

  EXPECT_EQ(client.Call("shutdown", nullptr)["result"], nullptr);
  // The same request was answered a moment ago. After shutdown it is refused, although the
  // document is still open.
  EXPECT_EQ(ErrorCode(client.Call("textDocument/documentSymbol", TextDocument(FileUri(figures_)))),
            kInvalidRequest);
  client.Notify("exit", nullptr);
  // The exit code is 0 because shutdown came before exit.
  EXPECT_EQ(client.Finish(), 0);
  EXPECT_EQ(sources_.Read("Drawing.pas"), Fixture("Drawing.pas"));
}

TEST_F(LanguageServerTest, AUnitTheClientHasNotOpenedIsFoundAlongTheSearchPath) {
  // The fixture also puts a Figures.pas into the folder above. Neither case's search path names
  // that folder, so an answer pointing there would be wrong.
  const std::string units = sources_.MakeDirectory("units");
  const std::string unit = sources_.Write("units/Figures.pas", Fixture("Figures.pas"));
  const std::string program = sources_.Write("program/Drawing.pas", Fixture("Drawing.pas"));
  struct Case {
    const char* name;
    Json options;
    bool found;
  };
  // The first path starts with a folder that does not exist: the search must pass over it and go
  // on after the semicolon.
  const Case cases[] = {
      {"the client's search path", {{"searchPath", "/nowhere;" + units}}, true},
      {"the preference file's search path, which does not name the folder", Json::object(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LspClient client(program_.Path(), sources_.File("program"));
    // The fixture's Initialize would always send the sources' folder as the search path, so the
    // request is written out here with the case's own options.
    client.Call("initialize",
                {{"capabilities", Json::object()}, {"initializationOptions", c.options}});
    client.Notify("textDocument/didOpen", OpenParams(FileUri(program), Fixture("Drawing.pas")));
    const Json definition = client.Call("textDocument/definition", At(program, 5, 14));
    if (c.found) {
      EXPECT_EQ(definition["result"], Location(unit, 19, 10, 16));
      // The cache is written beside the unit that was found, not beside the program that asked.
      EXPECT_TRUE(sources_.Exists("units/Figures.sym"));
    } else {
      EXPECT_TRUE(definition["result"].is_null());
      // The last message is read next, and back() on an empty list is undefined.
      ASSERT_FALSE(client.Notifications().empty());
      EXPECT_EQ(client.Notifications().back()["params"]["message"], "Cannot find 'MoveBy'");
    }
  }
}

TEST_F(LanguageServerTest, PositionsCountUtf16Units) {
  LspClient client(program_.Path(), sources_.Path());
  Initialize(client);
  // A comment with "é" (one unit) and an emoji (two units, one character of the text,
  // which code page 437 lacks): the identifier after them is found where the client sees it.
  const std::string uri = FileUri(sources_.File("Wide.pas"));
  // In UTF-8 the two characters take 2 and 4 bytes, so in bytes Counter would start at 15 and
  // position 13 would fall on the closing brace. Counting in UTF-16 units puts position 13 on the
  // second letter of Counter.
  const std::string text =
      "program Wide;\nvar Counter: integer;\nbegin {\xc3\xa9\xf0\x9f\x98\x80} Counter := "
      "1;\nend.\n";
  client.Notify("textDocument/didOpen", OpenParams(uri, text));
  // "begin {" is 7 units, the comment's characters 1 + 2, "} " 2: Counter starts at 12.
  const Json definition = client.Call(
      "textDocument/definition",
      {{"textDocument", {{"uri", uri}}}, {"position", {{"line", 2}, {"character", 13}}}});
  // A response without a result gives the text "no result", which makes a failure readable. The
  // expected range follows "var ", four characters, and spans the seven letters of Counter, 4 to
  // 11.
  EXPECT_EQ(definition.value("result", Json("no result")),
            (Json{{"uri", uri}, {"range", Range(1, 4, 1, 11)}}));
  // Only an edit would lose the character code page 437 lacks: formatting is refused.
  EXPECT_EQ(ErrorCode(client.Call("textDocument/formatting", TextDocument(uri))), kRequestFailed);
}

// The protocol asks for exit code 1 when exit comes without a shutdown before it.
TEST_F(LanguageServerTest, ExitWithoutShutdownEndsWithOne) {
  LspClient client(program_.Path(), sources_.Path());
  Initialize(client);
  client.Notify("exit", nullptr);
  EXPECT_EQ(client.Finish(), 1);
}

TEST_F(LanguageServerTest, StdioAsEditorsPassItIsTaken) {
  // Editors add this option to the command line by themselves, so refusing it would keep the
  // server from starting under them.
  LspClient client(program_.Path(), sources_.Path(), {"--stdio"});
  EXPECT_EQ(Initialize(client)["result"]["capabilities"]["positionEncoding"], "utf-16");
  EXPECT_EQ(client.Call("shutdown", nullptr)["result"], nullptr);
  client.Notify("exit", nullptr);
  EXPECT_EQ(client.Finish(), 0);
  // Another option is no server's: a one-line message on standard error and exit code 2.
  LspClient refused(program_.Path(), sources_.Path(), {"--diff"});
  // No message was sent to this one: it ends by itself on reading its arguments, before any
  // handshake.
  EXPECT_EQ(refused.Finish(), 2);
  EXPECT_EQ(refused.Errors(), "Unknown option -- --diff\n");
}

TEST_F(LanguageServerTest, TheEndOfTheInputEndsTheServer) {
  LspClient client(program_.Path(), sources_.Path());
  Initialize(client);
  // Neither shutdown nor exit was sent. A client that is simply gone counts as an end without
  // shutdown, so the code is 1 and the server does not stay behind waiting.
  EXPECT_EQ(client.Finish(), 1);
}

TEST_F(LanguageServerTest, AHugeMessageIsSkippedAndAnswered) {
  LspClient client(program_.Path(), sources_.Path());
  Initialize(client);
  // This is 64 MiB and one byte, 67108865 bytes.
  const std::size_t size = (64u << 20) + 1;
  client.SendRaw("Content-Length: " + std::to_string(size) + "\r\n\r\n");
  const std::string chunk(1 << 20, ' ');
  // Sending in pieces keeps the whole message out of memory here: 64 pieces of 1 MiB, then one of
  // a single byte. The total must match the announced length exactly, or the next message's header
  // would be read as part of this body.
  for (std::size_t sent = 0; sent < size; sent += chunk.size()) {
    client.SendRaw(chunk.substr(0, std::min(chunk.size(), size - sent)));
  }
  const Json refused = client.Receive();
  // The code is that of a refused request, not of a parse error: the size alone decides, as the
  // body is only blanks.
  EXPECT_EQ(ErrorCode(refused), kInvalidRequest);
  EXPECT_NE(refused["error"]["message"].get<std::string>().find("exceeds the limit"),
            std::string::npos);
  // An answer here shows that the server read past the whole body and found the next header.
  EXPECT_EQ(client.Call("shutdown", nullptr)["result"], nullptr);
}

TEST_F(LanguageServerTest, ADocumentBeyondTheLimitsIsRefusedWhole) {
  LspClient client(program_.Path(), sources_.Path());
  Initialize(client);
  const std::string uri = FileUri(sources_.File("Long.pas"));
  // With its braces the line has 302 characters, more than the program can hold in one line.
  const std::string longLine = "{" + std::string(300, 'x') + "}";
  const std::string text = "program Long;\n" + longLine + "\nbegin\nend.\n";
  // Opening is a notification and has no answer, so the refusal can only show in the requests that
  // follow.
  client.Notify("textDocument/didOpen", OpenParams(uri, text));
  for (const char* method : {"textDocument/formatting", "textDocument/documentSymbol"}) {
    SCOPED_TRACE(method);
    const Json refused = client.Call(method, TextDocument(uri));
    EXPECT_EQ(ErrorCode(refused), kRequestFailed);
    EXPECT_NE(
        refused["error"]["message"].get<std::string>().find("exceeds what the program can hold"),
        std::string::npos);
  }
  // With the long line shortened the whole text is there again: nothing was cut before.
  client.Notify("textDocument/didChange",
                {{"textDocument", {{"uri", uri}, {"version", 2}}},
                 {"contentChanges", {{{"text", "program Long;\n{x}\nbegin\nend.\n"}}}}});
  // The error belongs to the text and not to the document: once a new text fits, the same request
  // succeeds without reopening.
  EXPECT_TRUE(client.Call("textDocument/formatting", TextDocument(uri)).contains("result"));
  // Characters code page 437 lacks are refused too: the edit would replace them.
  client.Notify("textDocument/didChange",
                {{"textDocument", {{"uri", uri}, {"version", 3}}},
                 {"contentChanges", {{{"text", "program Long;\n{\xe2\x82\xac}\nbegin\nend.\n"}}}}});
  // The euro sign is a single character in a short line, so length plays no part in this refusal.
  const Json euro = client.Call("textDocument/formatting", TextDocument(uri));
  EXPECT_EQ(ErrorCode(euro), kRequestFailed);
  // Both refusals have the same code, so only the message shows which limit was met.
  EXPECT_NE(euro["error"]["message"].get<std::string>().find("code page 437"), std::string::npos);
}

TEST_F(LanguageServerTest, BadParametersAreAnsweredAndTheServerGoesOn) {
  LspClient client(program_.Path(), sources_.Path());
  Initialize(client);
  // Without a textDocument there is nothing to look up, and below a well-formed address of a
  // document that was never opened gets the same code.
  EXPECT_EQ(ErrorCode(client.Call("textDocument/formatting", Json::object())), kInvalidParams);
  EXPECT_EQ(ErrorCode(client.Call("textDocument/formatting",
                                  TextDocument(FileUri(sources_.File("NotOpen.pas"))))),
            kInvalidParams);
  // A second initialize is refused, and the session set up by the first one goes on.
  EXPECT_EQ(ErrorCode(client.Call("initialize", {{"capabilities", Json::object()}})),
            kInvalidRequest);
  client.Notify("textDocument/didOpen", {{"textDocument", 5}});  // dropped, no answer
  // A change with a range is not taken: the client hears so, the document stays.
  client.Notify("textDocument/didOpen", OpenParams(FileUri(drawing_), Fixture("Drawing.pas")));
  // The change would replace the first character with "x". The server said at the start that it
  // takes whole texts only.
  client.Notify("textDocument/didChange",
                {{"textDocument", {{"uri", FileUri(drawing_)}, {"version", 2}}},
                 {"contentChanges", {{{"range", Range(0, 0, 0, 1)}, {"text", "x"}}}}});
  // The refused change has no answer of its own. Messages are read in order, so once this call is
  // answered, the server has handled the change and its message has arrived.
  const Json formatted = client.Call("textDocument/formatting", TextDocument(FileUri(drawing_)));
  ASSERT_FALSE(client.Notifications().empty());
  // Type 1 is an error in the protocol, against the 2 of a search that found nothing.
  EXPECT_EQ(client.Notifications().back()["params"],
            (Json{{"type", 1},
                  {"message", "Only whole-text changes are taken; " + FileUri(drawing_) +
                                  " was not updated"}}));
  // The result is that of the unchanged fixture, so the "x" did not get into the text.
  EXPECT_EQ(formatted["result"][0]["newText"],
            BatchReformatted(program_.Path(), Fixture("Drawing.pas")));
  EXPECT_EQ(client.Call("shutdown", nullptr)["result"], nullptr);
  client.Notify("exit", nullptr);
  EXPECT_EQ(client.Finish(), 0);
}

TEST_F(LanguageServerTest, TheServerNeverLoadsQt) {
  LspClient client(program_.Path(), sources_.Path());
  Initialize(client);
  client.Notify("textDocument/didOpen", OpenParams(FileUri(drawing_), Fixture("Drawing.pas")));
  // A library may be loaded only when it is first needed, so the server does real work before its
  // memory map is read.
  client.Call("textDocument/formatting", TextDocument(FileUri(drawing_)));
  // The map exists only while the process runs, so it is read before the client ends the server.
  std::ifstream maps("/proc/" + std::to_string(client.Pid()) + "/maps");
  // A map that could not be opened would read as an empty text, and the search below would pass
  // without having looked at anything.
  ASSERT_TRUE(maps.good());
  const std::string mapped((std::istreambuf_iterator<char>(maps)),
                           std::istreambuf_iterator<char>());
  EXPECT_EQ(mapped.find("libQt"), std::string::npos);
}

}  // namespace
}  // namespace tolmar
