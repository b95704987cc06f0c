// Fuzz target: a session of the language server. The input's parts (separated by NUL bytes)
// are a document's text and then message bodies; the server gets an initialize, the
// document, every body framed, a round of every request over the document and shutdown
// and exit. Whatever arrives, the server must answer in well-formed frames of JSON, never
// answer an id more often than messages carried it, and end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSession.h"
#include "platform/CodePage437.h"
#include "shell/LanguageServer.h"
#include "shell/LspFraming.h"

using namespace tolmar;
using Json = nlohmann::json;

namespace {

std::vector<std::string> Parts(std::string_view bytes) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\0') {
      parts.emplace_back(bytes.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

Json Request(int id, const std::string& method, Json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

Json Notification(const std::string& method, Json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

// The requests of one round over the document, at positions spread over its text.
void AddRound(std::vector<std::string>& stream, const std::string& uri, std::size_t lines,
              int& id) {
  const Json document = {{"uri", uri}};
  stream.push_back(Request(++id, "textDocument/formatting", {{"textDocument", document}}).dump());
  stream.push_back(
      Request(++id, "textDocument/documentSymbol", {{"textDocument", document}}).dump());
  Json positions = Json::array();
  for (std::size_t k = 0; k < 4; ++k) {
    const Json position = {{"line", (k * lines) / 4}, {"character", 3 * k}};
    positions.push_back(position);
    stream.push_back(Request(++id, "textDocument/definition",
                             {{"textDocument", document}, {"position", position}})
                         .dump());
  }
  stream.push_back(Request(++id, "textDocument/selectionRange",
                           {{"textDocument", document}, {"positions", positions}})
                       .dump());
  stream.push_back(
      Request(
          ++id, "workspace/executeCommand",
          {{"command", "tolmar.inherited"},
           {"arguments", Json::array({{{"textDocument", document}, {"position", positions[1]}}})}})
          .dump());
}

// How many messages of the stream carry each integer id (keyed by its text, so that no two
// numbers meet by conversion): a body of the input may reuse one of the session's own ids,
// and the server rightly answers each message that carries it.
std::map<std::string, int> IdsSent(const std::vector<std::string>& stream) {
  std::map<std::string, int> sent;
  for (const std::string& body : stream) {
    const Json message = Json::parse(body, nullptr, false);
    if (message.is_object() && message.contains("id") && message["id"].is_number_integer()) {
      ++sent[message["id"].dump()];
    }
  }
  return sent;
}

// Reads the server's output back: frames of JSON objects, no id answered more often than
// messages carried it.
void CheckOutput(const std::string& output, const std::map<std::string, int>& sent) {
  std::size_t position = 0;
  FrameReader reader(
      [&output, &position](char* buffer, std::size_t size) {
        const std::size_t n = output.copy(buffer, size, position);
        position += n;
        return n;
      },
      output.size() + 1);
  std::map<std::string, int> answered;
  for (;;) {
    const Frame frame = reader.Next();
    if (frame.Status == FrameStatus::End) break;
    if (frame.Status != FrameStatus::Message) fuzz::Violation("the server wrote a broken frame");
    const Json message = Json::parse(frame.Body, nullptr, false);
    if (!message.is_object() || message.value("jsonrpc", "") != "2.0") {
      fuzz::Violation("the server wrote something that is no JSON-RPC message");
    }
    if (message.contains("method")) continue;  // a notification
    if (!message.contains("result") && !message.contains("error")) {
      fuzz::Violation("a response without result or error");
    }
    if (message["id"].is_number_integer()) {
      const std::string id = message["id"].dump();
      const auto times = sent.find(id);
      if (++answered[id] > (times == sent.end() ? 0 : times->second)) {
        fuzz::Violation("a request was answered more often than asked");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::PrepareSession();
  const std::vector<std::string> parts =
      Parts(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string uri = "file://" + fuzz::WorkFile("session.pas");
  const std::string text = BytesToUtf8(parts[0]);  // any bytes are code page 437 text

  std::vector<std::string> stream;
  int id = 0;
  stream.push_back(Request(++id, "initialize", {{"capabilities", Json::object()}}).dump());
  stream.push_back(
      Notification("textDocument/didOpen",
                   {{"textDocument",
                     {{"uri", uri}, {"languageId", "pascal"}, {"version", 1}, {"text", text}}}})
          .dump());
  for (std::size_t i = 1; i < parts.size(); ++i) stream.push_back(parts[i]);
  AddRound(stream, uri, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1,
           id);
  stream.push_back(Request(++id, "shutdown", nullptr).dump());
  stream.push_back(Notification("exit", nullptr).dump());

  std::string input;
  for (const std::string& body : stream) input += FramedMessage(body);
  std::size_t position = 0;
  std::string output;
  const int code = ServeLanguageProtocol(
      [&input, &position](char* buffer, std::size_t want) {
        const std::size_t n = input.copy(buffer, want, position);
        position += n;
        return n;
      },
      [&output](std::string_view bytes) {
        output += bytes;
        return true;
      });
  if (code != 0 && code != 1) fuzz::Violation("the server ended with another code than 0 or 1");
  CheckOutput(output, IdsSent(stream));
  fuzz::TakeConsole();
  fuzz::ResetRunState();
  return 0;
}
