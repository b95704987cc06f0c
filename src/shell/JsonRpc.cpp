// JSON-RPC messages and their dispatch.
#include "shell/JsonRpc.h"

#include <new>

namespace tolmar {
namespace {

// Turns one message body into at most one response. Handle checks the envelope, asks the gate, and
// then looks the method up among the requests or the notifications, depending on whether the
// message has an id. Request handlers run inside Call, which turns the failures thrown by them and
// by the parameter readers into error answers; a notification's failure is swallowed.
bool IsValidId(const Json& id) {
  return id.is_string() || id.is_number_integer() || id.is_number_unsigned() || id.is_null();
}

Json ErrorObject(const RpcError& error) {
  Json object = {{"code", error.Code}, {"message", error.Message}};
  if (!error.Data.is_null()) object["data"] = error.Data;
  return object;
}

}  // namespace

const Json& ObjectMember(const Json& params, const char* name) {
  // The tests have to run in this order: indexing a const Json with a missing key is undefined, so
  // contains comes before the index.
  if (!params.is_object() || !params.contains(name) || !params[name].is_object()) {
    throw InvalidParamsError{std::string("Missing object member '") + name + "'"};
  }
  // The reference points into params and is good only as long as params lives.
  return params[name];
}

std::string StringMember(const Json& params, const char* name) {
  if (!params.is_object() || !params.contains(name) || !params[name].is_string()) {
    throw InvalidParamsError{std::string("Missing text member '") + name + "'"};
  }
  return params[name].get<std::string>();
}

long long NumberMember(const Json& params, const char* name, long long limit) {
  if (!params.is_object() || !params.contains(name)) {
    throw InvalidParamsError{std::string("Missing number member '") + name + "'"};
  }
  const Json& value = params[name];
  // The parser stores whole numbers without a sign as unsigned, so this is the usual path. limit
  // must not be negative, since the cast would make it huge. With limit 10, 7 is returned here,
  // while 11 fails both tests and -1 fails the second.
  if (value.is_number_unsigned() &&
      value.get<unsigned long long>() <= static_cast<unsigned long long>(limit)) {
    return static_cast<long long>(value.get<unsigned long long>());
  }
  if (value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() <= limit) {
    return value.get<long long>();
  }
  throw InvalidParamsError{std::string("Member '") + name + "' must be a whole number from 0 to " +
                           std::to_string(limit)};
}

Json ResponseMessage(const Json& id, const RpcAnswer& answer) {
  Json message = {{"jsonrpc", "2.0"}, {"id", id}};
  // A null Json is still a result, so a handler that answers null produces "result": null and not
  // an error.
  if (const Json* result = std::get_if<Json>(&answer)) {
    message["result"] = *result;
  } else {
    message["error"] = ErrorObject(std::get<RpcError>(answer));
  }
  return message;
}

Json NotificationMessage(const std::string& method, Json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

void RpcDispatcher::OnRequest(const std::string& method, RequestHandler handler) {
  // Registering a method a second time replaces its earlier handler.
  requests_[method] = std::move(handler);
}

void RpcDispatcher::OnNotification(const std::string& method, NotificationHandler handler) {
  notifications_[method] = std::move(handler);
}

RpcAnswer RpcDispatcher::Call(const RequestHandler& handler, const Json& params) {
  try {
    return handler(params);
  } catch (const RpcFailure& failure) {
    return failure.Error;
  } catch (const InvalidParamsError& error) {
    return RpcError{InvalidParams, error.Message, nullptr};
  } catch (const Json::exception& error) {
    // The handler read the parameters as a type they do not have, so this is reported as the
    // client's error.
    return RpcError{InvalidParams, error.what(), nullptr};
  } catch (const std::bad_alloc&) {
    return RpcError{InternalError, "Not enough memory for this request", nullptr};
  }
}

std::optional<Json> RpcDispatcher::Handle(std::string_view body) {
  Json message;
  try {
    message = Json::parse(body);
  } catch (const Json::exception& error) {
    return ResponseMessage(nullptr, RpcError{ParseError, error.what(), nullptr});
  } catch (const std::bad_alloc&) {
    return ResponseMessage(nullptr, RpcError{InternalError, "Not enough memory", nullptr});
  }
  const bool isObject = message.is_object();
  // An id that is null still makes the message a request; only a missing id makes it a
  // notification.
  const bool hasId = isObject && message.contains("id");
  // An id of a kind not allowed, such as 1.5 or an object, cannot be echoed, so the refusal below
  // carries a null id.
  const Json id = hasId && IsValidId(message["id"]) ? message["id"] : Json(nullptr);
  // isObject is tested first because value throws on anything that is not an object.
  if (!isObject || message.value("jsonrpc", Json()) != "2.0" ||
      (hasId && !IsValidId(message["id"]))) {
    return ResponseMessage(id, RpcError{InvalidRequest, "Not a JSON-RPC 2.0 message", nullptr});
  }
  if (!message.contains("method")) {
    // A response to a request of ours, or a stray one: nothing to answer.
    if (hasId && (message.contains("result") || message.contains("error"))) return std::nullopt;
    return ResponseMessage(id, RpcError{InvalidRequest, "Message without a method", nullptr});
  }
  if (!message["method"].is_string()) {
    return ResponseMessage(id, RpcError{InvalidRequest, "The method must be a text", nullptr});
  }
  const std::string method = message["method"].get<std::string>();
  const Json params = message.value("params", Json(nullptr));
  if (gate_) {
    // The gate comes before the lookup, so an unknown method is refused with the gate's error when
    // the gate is closed, and with MethodNotFound only when it is open.
    if (std::optional<RpcError> refusal = gate_(method, hasId)) {
      if (!hasId) return std::nullopt;
      return ResponseMessage(id, *refusal);
    }
  }
  // The id alone decides which table is searched. A request whose method is registered only as a
  // notification gets MethodNotFound, and a notification whose method is registered only as a
  // request is dropped.
  if (!hasId) {
    const auto handler = notifications_.find(method);
    if (handler != notifications_.end()) {
      try {
        handler->second(params);
      } catch (...) {
        // A notification has no answer; a malformed one changes nothing.
      }
    }
    return std::nullopt;
  }
  const auto handler = requests_.find(method);
  if (handler == requests_.end()) {
    return ResponseMessage(id, RpcError{MethodNotFound, "Unknown method " + method, nullptr});
  }
  return ResponseMessage(id, Call(handler->second, params));
}

}  // namespace tolmar
