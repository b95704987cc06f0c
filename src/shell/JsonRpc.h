// JSON-RPC 2.0 as the language server protocol uses it: requests, notifications, results
// and errors, and the dispatch of each message to the handler of its method.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tolmar {

using Json = nlohmann::json;

// Error codes of JSON-RPC and of the language server protocol.
enum RpcErrorCode : int {
  ParseError = -32700,
  InvalidRequest = -32600,
  MethodNotFound = -32601,
  InvalidParams = -32602,
  InternalError = -32603,
  ServerNotInitialized = -32002,
  RequestFailed = -32803,
};

struct RpcError {
  int Code = InternalError;
  std::string Message;
  Json Data;  // null: no data member
};

// What a request handler answers: a result (null included) or an error.
using RpcAnswer = std::variant<Json, RpcError>;

// Raised by handlers (and by the parameter readers below) for parameters that do not have
// the shape the method needs; the dispatcher answers InvalidParams with its text.
struct InvalidParamsError {
  std::string Message;
};

// Raised by handlers for a request that cannot be served; the dispatcher answers with
// the error it carries.
struct RpcFailure {
  RpcError Error;
};

// The member name of params as an object (InvalidParamsError when absent or not an object).
const Json& ObjectMember(const Json& params, const char* name);
// The text of member name (InvalidParamsError when absent or not a string).
std::string StringMember(const Json& params, const char* name);
// The whole number of member name, from 0 to limit (InvalidParamsError otherwise).
long long NumberMember(const Json& params, const char* name, long long limit);

// A response message: {"jsonrpc":"2.0","id":id,"result":...} or {...,"error":{...}}.
Json ResponseMessage(const Json& id, const RpcAnswer& answer);
// A notification from the server: {"jsonrpc":"2.0","method":method,"params":params}.
Json NotificationMessage(const std::string& method, Json params);

class RpcDispatcher {
 public:
  using RequestHandler = std::function<RpcAnswer(const Json& params)>;
  using NotificationHandler = std::function<void(const Json& params)>;
  // Decides, before any handler runs, whether a message may be handled now: an error to
  // answer a request with (a notification is then dropped), or nothing to go ahead.
  using Gate = std::function<std::optional<RpcError>(const std::string& method, bool isRequest)>;

  void OnRequest(const std::string& method, RequestHandler handler);
  void OnNotification(const std::string& method, NotificationHandler handler);
  void SetGate(Gate gate) { gate_ = std::move(gate); }

  // Handles one message body and returns the response to send, if one is due: a parse
  // error for text that is not JSON, InvalidRequest for JSON that is not a message,
  // MethodNotFound for an unknown request; handlers' failures become errors. Unknown
  // notifications and responses from the client are dropped. Never throws.
  std::optional<Json> Handle(std::string_view body);

 private:
  RpcAnswer Call(const RequestHandler& handler, const Json& params);

  std::map<std::string, RequestHandler> requests_;
  std::map<std::string, NotificationHandler> notifications_;
  Gate gate_;
};

}  // namespace tolmar
