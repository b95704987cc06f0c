// The language server's lifecycle (initialize, shutdown, exit), its message loop and the
// features it offers.
#include "shell/LanguageServer.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "shell/JsonRpc.h"
#include "shell/LspContext.h"
#include "shell/LspDefinition.h"
#include "shell/LspDocumentSymbols.h"
#include "shell/LspDocumentSync.h"
#include "shell/LspFormatting.h"
#include "shell/LspInherited.h"
#include "shell/LspSelectionRanges.h"
#include "shell/MessageRoute.h"

namespace tolmar {
namespace {

// Runs a language server over a byte source and a byte sink. Serve takes one frame at a time,
// hands its body to the dispatcher, and sends the collected message boxes before the response. The
// phase is moved on by initialize, shutdown and exit, and Admit reads it before a handler runs to
// decide what may pass. The feature handlers share one context, and RunLanguageServer connects the
// whole to the process's standard streams.
enum class Phase { Starting, Running, ShuttingDown, Ended };

class LanguageServer {
 public:
  explicit LanguageServer(ByteSink output) : output_(std::move(output)) {
    // The gate and the handlers registered below capture this or a reference to context_, so the
    // server must stay at its address once it is built.
    dispatcher_.SetGate(
        [this](const std::string& method, bool isRequest) { return Admit(method, isRequest); });
    RegisterLifecycle();
    RegisterFeatures();
  }

  // Serves messages until exit or the end of the input; returns the exit code.
  int Serve(FrameReader& reader) {
    MessageRoute route(context_.Messages);
    while (phase_ != Phase::Ended && !outputGone_) {
      const Frame frame = reader.Next();
      // The input ended without an exit notification, so the phase is not Ended and the exit code
      // will be 1, even after a shutdown.
      if (frame.Status == FrameStatus::End) break;
      if (frame.Status != FrameStatus::Message) {
        // A frame that could not be read has no body to take an id from, so the error goes out
        // with a null id and the loop goes on with the next frame.
        Send(ResponseMessage(
            nullptr, RpcError{frame.Status == FrameStatus::TooLarge ? InvalidRequest : ParseError,
                              frame.Problem, nullptr}));
        continue;
      }
      std::optional<Json> response = dispatcher_.Handle(frame.Body);
      // The boxes go out before the response, so the client has the explanation by the time the
      // answer arrives. They are also sent after a notification, which has no response.
      SendShownMessages();
      if (response) Send(*response);
    }
    // Shutdown followed by exit gives 0. Exit alone gives 1, as does a loop that ended because the
    // output was gone.
    return shutdownRequested_ && phase_ == Phase::Ended ? 0 : 1;
  }

 private:
  std::optional<RpcError> Admit(const std::string& method, bool isRequest) {
    // Exit passes in every phase, so a client can end the server even before initialize.
    if (method == "exit") return std::nullopt;
    switch (phase_) {
      case Phase::Starting:
        if (method == "initialize") return std::nullopt;
        // For a notification the dispatcher drops this error, so one that arrives before
        // initialize has no effect and gets no answer.
        return RpcError{ServerNotInitialized, "The server has not been initialized", nullptr};
      case Phase::Running:
        // Only a repeated request is refused here. A notification of that name passes, but the
        // dispatcher has no notification handler for it and drops it.
        if (method == "initialize" && isRequest) {
          return RpcError{InvalidRequest, "The server is initialized already", nullptr};
        }
        return std::nullopt;
      case Phase::ShuttingDown:
      case Phase::Ended:
        break;
    }
    return RpcError{InvalidRequest, "The server is shutting down", nullptr};
  }

  void RegisterLifecycle() {
    dispatcher_.OnRequest("initialize", [this](const Json& params) { return Initialize(params); });
    dispatcher_.OnNotification("initialized", [](const Json&) {});
    dispatcher_.OnRequest("shutdown", [this](const Json&) -> RpcAnswer {
      // From here on Admit refuses everything but exit, a second shutdown included.
      phase_ = Phase::ShuttingDown;
      shutdownRequested_ = true;
      return Json(nullptr);
    });
    dispatcher_.OnNotification("exit", [this](const Json&) { phase_ = Phase::Ended; });
  }

  void RegisterFeatures() {
    LspContext& c = context_;
    dispatcher_.OnNotification("textDocument/didOpen", [&c](const Json& p) { DidOpen(c, p); });
    dispatcher_.OnNotification("textDocument/didChange", [&c](const Json& p) { DidChange(c, p); });
    dispatcher_.OnNotification("textDocument/didClose", [&c](const Json& p) { DidClose(c, p); });
    dispatcher_.OnRequest("textDocument/formatting",
                          [&c](const Json& p) { return FormatDocument(c, p); });
    dispatcher_.OnRequest("textDocument/documentSymbol",
                          [&c](const Json& p) { return DocumentSymbols(c, p); });
    dispatcher_.OnRequest("textDocument/definition",
                          [&c](const Json& p) { return DefinitionLocation(c, p); });
    dispatcher_.OnRequest("textDocument/selectionRange",
                          [&c](const Json& p) { return SelectionRanges(c, p); });
    dispatcher_.OnRequest("workspace/executeCommand",
                          [&c](const Json& p) { return ExecuteCommand(c, p); });
  }

  RpcAnswer Initialize(const Json& params) {
    // value throws on anything but an object, so missing or oddly shaped parameters are treated as
    // having no options.
    const Json options =
        params.is_object() ? params.value("initializationOptions", Json()) : Json();
    if (options.is_object() && options.contains("searchPath")) {
      context_.SearchPath = StringMember(options, "searchPath");
    }
    // The phase moves only after the options are read. A searchPath that is not a text throws
    // above, the client gets InvalidParams, and the server is still waiting for initialize.
    phase_ = Phase::Running;
    const Json capabilities = {
        {"positionEncoding", "utf-16"},
        {"textDocumentSync", {{"openClose", true}, {"change", 1}}},
        {"documentFormattingProvider", true},
        {"documentSymbolProvider", true},
        {"definitionProvider", true},
        {"selectionRangeProvider", true},
        {"executeCommandProvider", {{"commands", ServerCommands()}}},
    };
    return Json{{"capabilities", capabilities}, {"serverInfo", {{"name", "tolmar"}}}};
  }

  // The boxes shown while the last message was handled, as window/showMessage.
  void SendShownMessages() {
    for (const ShownMessage& message : context_.Messages.Take()) {
      Send(NotificationMessage("window/showMessage",
                               {{"type", message.Type}, {"message", message.Text}}));
    }
  }

  void Send(const Json& message) {
    // Program texts are code page 437 already turned into UTF-8 where they come from the
    // document; anything else that is not UTF-8 is replaced rather than refused.
    const std::string body = message.dump(-1, ' ', false, Json::error_handler_t::replace);
    // A failed write only sets the flag. Serve sees it at its next loop test, so other messages of
    // the same round are still tried.
    if (!output_(FramedMessage(body))) outputGone_ = true;
  }

  ByteSink output_;
  LspContext context_;
  // Declared after context_ and therefore destroyed before it, so the handlers go before the
  // context they refer to.
  RpcDispatcher dispatcher_;
  Phase phase_ = Phase::Starting;
  bool shutdownRequested_ = false;
  bool outputGone_ = false;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than offered: if 60 of 100 are written, the next round offers the
    // remaining 40.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::size_t ReadSome(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = read(fd, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    // An interrupted read is tried again. Any other error returns 0, the same as the end of the
    // input, so the caller cannot tell the two apart.
    if (errno != EINTR) return 0;
  }
}

}  // namespace

int ServeLanguageProtocol(ByteSource input, ByteSink output) {
  FrameReader reader(std::move(input), MaxMessageBytes);
  LanguageServer server(std::move(output));
  return server.Serve(reader);
}

int RunLanguageServer() {
  // The protocol keeps standard output for itself: the program's console lines (and any
  // stray write) go to standard error from here on.
  std::fflush(stdout);
  // The copy has to be made before dup2 points standard output at standard error; in the other
  // order the connection to the client would be lost.
  const int protocolOutput = dup(STDOUT_FILENO);
  if (protocolOutput < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
  // With the signal ignored, writing to a closed pipe fails with an error, WriteAll returns false,
  // and Serve leaves its loop.
  std::signal(SIGPIPE, SIG_IGN);  // a client that went away ends the loop, not the process
  const int code = ServeLanguageProtocol(
      [](char* buffer, std::size_t size) { return ReadSome(STDIN_FILENO, buffer, size); },
      [protocolOutput](std::string_view bytes) { return WriteAll(protocolOutput, bytes); });
  close(protocolOutput);
  return code;
}

}  // namespace tolmar
