// Drives "tolmar --lsp" as an editor does: the built program, copied into a program
// directory of the test's own, started with pipes and spoken to in framed JSON-RPC.
#pragma once

#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tolmar::test {

using Json = nlohmann::json;

class LspClient {
 public:
  // Starts the program with --lsp (and the extra arguments) in workingDirectory
  // (programDirectory when empty).
  explicit LspClient(const std::string& programDirectory, const std::string& workingDirectory = {},
                     const std::vector<std::string>& extraArguments = {});
  // Closes the program's input and waits for it.
  ~LspClient();
  LspClient(const LspClient&) = delete;
  LspClient& operator=(const LspClient&) = delete;

  // Sends bytes as they are (no framing added).
  void SendRaw(const std::string& bytes);
  // Sends one framed message.
  void Send(const Json& message);
  // Sends a request with the next id and returns that id.
  int Request(const std::string& method, const Json& params);
  void Notify(const std::string& method, const Json& params);

  // The next message from the server; null (with a test failure) when none arrives within
  // a minute or the server's output ended.
  Json Receive();
  // Receives until the response to id; the notifications before it are kept.
  Json ResponseTo(int id);
  // Sends the request and receives its response.
  Json Call(const std::string& method, const Json& params);

  // Notifications received so far (window/showMessage and others), oldest first.
  const std::vector<Json>& Notifications() const { return notifications_; }
  void ClearNotifications() { notifications_.clear(); }

  // Closes the program's input and returns its exit code (-1 when it did not exit
  // normally; a server still running two minutes after its start is ended).
  int Finish();
  pid_t Pid() const { return child_; }
  // Everything the program wrote on standard error so far.
  std::string Errors() const;

 private:
  bool ReadExactly(std::string& out, std::size_t n);
  bool ReadByte(char& c);

  pid_t child_ = -1;
  int toServer_ = -1;
  int fromServer_ = -1;
  std::string errorsFile_;
  std::string buffer_;
  int nextId_ = 1;
  int exitCode_ = -1;
  bool finished_ = false;
  std::vector<Json> notifications_;
};

// A "file://" URI for an absolute file name.
std::string FileUri(const std::string& fileName);

}  // namespace tolmar::test
