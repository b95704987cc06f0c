// JSON-RPC dispatch: what every kind of message, well or badly formed, is answered with.
#include <gtest/gtest.h>

#include "shell/JsonRpc.h"

namespace tolmar {
namespace {

// The four handlers stand for the outcomes a message can have: a result, a parameter check, a
// failure and a notification. A notification has no answer, so notes_ is the only place where a
// test can see that its handler ran.
class JsonRpcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dispatcher_.OnRequest("echo", [](const Json& params) -> RpcAnswer { return params; });
    // The 10 is the largest value taken: 11 is refused as an invalid parameter, and so is a text
    // in place of the number.
    dispatcher_.OnRequest(
        "count", [](const Json& params) -> RpcAnswer { return NumberMember(params, "n", 10); });
    // The code, message and data thrown here come back in the error part of the answer.
    dispatcher_.OnRequest("fail", [](const Json&) -> RpcAnswer {
      throw RpcFailure{{RequestFailed, "it failed", Json{{"line", 3}}}};
    });
    dispatcher_.OnNotification("note", [this](const Json& params) { notes_.push_back(params); });
  }

  RpcDispatcher dispatcher_;
  std::vector<Json> notes_;
};

TEST_F(JsonRpcTest, Answers) {
  struct Case {
    const char* name;
    std::string body;
    Json expected;  // null: no answer
  };
  // Only the id and the code are set, because the loop below compares just these and asks of the
  // message only that it is a string.
  auto error = [](Json id, int code) {
    return Json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}}}};
  };
  // An error carries the request's id where one could be read, as with 4 to 10. It carries null
  // where the body did not parse, is no object or has an id of a type that is not allowed.
  const std::vector<Case> cases = {
      {"a request", R"({"jsonrpc":"2.0","id":1,"method":"echo","params":[5]})",
       Json{{"jsonrpc", "2.0"}, {"id", 1}, {"result", {5}}}},
      {"a text id", R"({"jsonrpc":"2.0","id":"a","method":"echo"})",
       Json{{"jsonrpc", "2.0"}, {"id", "a"}, {"result", nullptr}}},
      {"not JSON", R"({"jsonrpc":"2.0","id":1,"method":)", error(nullptr, ParseError)},
      {"invalid UTF-8", "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"\xff\"}",
       error(nullptr, ParseError)},
      {"not an object", "[1,2]", error(nullptr, InvalidRequest)},
      {"no version", R"({"id":4,"method":"echo"})", error(4, InvalidRequest)},
      {"an id that is an object", R"({"jsonrpc":"2.0","id":{},"method":"echo"})",
       error(nullptr, InvalidRequest)},
      {"a method that is no text", R"({"jsonrpc":"2.0","id":5,"method":7})",
       error(5, InvalidRequest)},
      {"no method and no result", R"({"jsonrpc":"2.0","id":6})", error(6, InvalidRequest)},
      {"an unknown method", R"({"jsonrpc":"2.0","id":7,"method":"nothing"})",
       error(7, MethodNotFound)},
      {"parameters of the wrong shape",
       R"({"jsonrpc":"2.0","id":8,"method":"count","params":{"n":"x"}})", error(8, InvalidParams)},
      {"a number beyond the limit",
       R"({"jsonrpc":"2.0","id":9,"method":"count","params":{"n":11}})", error(9, InvalidParams)},
      {"a failing handler", R"({"jsonrpc":"2.0","id":10,"method":"fail"})",
       error(10, RequestFailed)},
      {"a notification", R"({"jsonrpc":"2.0","method":"note","params":1})", nullptr},
      {"an unknown notification", R"({"jsonrpc":"2.0","method":"$/cancelRequest"})", nullptr},
      {"a response from the client", R"({"jsonrpc":"2.0","id":3,"result":null})", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Json> answer = dispatcher_.Handle(c.body);
    if (c.expected.is_null()) {
      EXPECT_FALSE(answer.has_value());
      continue;
    }
    // The answer is dereferenced below, which is undefined on an empty optional, so the test must
    // stop here without one.
    ASSERT_TRUE(answer.has_value());
    if (c.expected.contains("error")) {
      EXPECT_EQ((*answer)["id"], c.expected["id"]);
      ASSERT_TRUE(answer->contains("error")) << answer->dump();
      EXPECT_EQ((*answer)["error"]["code"], c.expected["error"]["code"]) << answer->dump();
      EXPECT_TRUE((*answer)["error"]["message"].is_string());
    } else {
      EXPECT_EQ(*answer, c.expected);
    }
  }
  // Exactly one entry shows that the known notification ran once and that neither the unknown one
  // nor the client's response reached this handler.
  EXPECT_EQ(notes_, std::vector<Json>{1});
}

TEST_F(JsonRpcTest, AFailureCarriesItsData) {
  const Json answer = *dispatcher_.Handle(R"({"jsonrpc":"2.0","id":1,"method":"fail"})");
  EXPECT_EQ(answer["error"]["message"], "it failed");
  EXPECT_EQ(answer["error"]["data"]["line"], 3);
}

TEST_F(JsonRpcTest, TheGateDecidesBeforeAnyHandler) {
  // The gate returns nothing to let a message through, or the error to answer with. The parameters
  // sent to "count" below are valid, so the error can only come from the gate.
  dispatcher_.SetGate([](const std::string& method, bool) -> std::optional<RpcError> {
    if (method == "echo") return std::nullopt;
    return RpcError{ServerNotInitialized, "not yet", nullptr};
  });
  EXPECT_EQ((*dispatcher_.Handle(
                R"({"jsonrpc":"2.0","id":1,"method":"count","params":{"n":1}})"))["error"]["code"],
            ServerNotInitialized);
  EXPECT_FALSE(dispatcher_.Handle(R"({"jsonrpc":"2.0","method":"note","params":2})").has_value());
  EXPECT_TRUE(notes_.empty());  // a refused notification is dropped
  EXPECT_EQ((*dispatcher_.Handle(R"({"jsonrpc":"2.0","id":2,"method":"echo"})"))["result"],
            nullptr);
}

TEST_F(JsonRpcTest, DeeplyNestedJsonIsAnsweredNotFatal) {
  // The brackets match, so this is valid JSON and fails only as a message that is no object. That
  // is why the code is InvalidRequest and not ParseError. Code that calls itself once per level
  // could run out of stack at 100000 levels.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::optional<Json> answer = dispatcher_.Handle(deep);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ((*answer)["error"]["code"], InvalidRequest);
}

}  // namespace
}  // namespace tolmar
