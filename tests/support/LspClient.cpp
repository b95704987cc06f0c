// Drives the language server through pipes.
#include "LspClient.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "ProgramRunner.h"

namespace fs = std::filesystem;

namespace tolmar::test {
namespace {

// Starts the server as a child process, with one pipe to its standard input and one from its
// standard output, and exchanges messages framed by a Content-Length header over them. What is
// read gathers in buffer_, from which ReadExactly hands out header bytes and bodies, so bytes
// beyond one message wait for the next. Call sends a request and reads until its response comes,
// putting the messages passed on the way into notifications_. Finish closes the server's input and
// then waits for its end; the destructor runs it too, so a test may call it early or leave it out.
constexpr int kWaitMilliseconds = 60000;

// InstalledProgram joins the directory and the program's name without a separator, so "run" must
// become "run/" to give "run/tolmar".
std::string WithSlash(std::string directory) {
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory;
}

// Waits for the child to end (the alarm set before it started ends a hanging one); its
// exit code, or -1 when it did not exit normally.
int WaitFor(pid_t child) {
  int status = 0;
  // A signal that interrupts the wait says nothing about the child, so the wait starts again.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string FileUri(const std::string& fileName) {
  std::string uri = "file://";
  for (char c : fileName) {
    // isalnum is defined for unsigned char values, and a negative char would also spoil the shift
    // below.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      uri += c;
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      // A space is 0x20 and becomes "%20": high half 2, low half 0. A UTF-8 character of two bytes
      // becomes two such groups.
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 15];
    }
  }
  return uri;
}

LspClient::LspClient(const std::string& programDirectory, const std::string& workingDirectory,
                     const std::vector<std::string>& extraArguments) {
  const std::string directory = WithSlash(programDirectory);
  const std::string program = InstalledProgram(directory);
  // Standard error goes to a file, so a server that writes much there cannot block on a pipe that
  // nobody reads.
  errorsFile_ = directory + ".lsp-stderr";
  const std::string cwd = workingDirectory.empty() ? directory : workingDirectory;
  int input[2];
  int output[2];
  if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("cannot make pipes");
  child_ = fork();
  if (child_ < 0) throw std::runtime_error("cannot start the program");
  if (child_ == 0) {
    const int err = open(errorsFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0 || chdir(cwd.c_str()) != 0) _exit(127);
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // The child must drop its copy of input[1]: while it held that end open, it would not see the
    // end of its input when the test closes toServer_.
    close(input[0]);
    close(input[1]);
    close(output[0]);
    close(output[1]);
    close(err);
    // A pending alarm outlives execv, so it still counts for the server itself; WaitFor then
    // reports -1.
    alarm(120);  // a hanging server ends the test instead of blocking it
    std::vector<std::string> arguments{program, "--lsp"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // execv needs a null pointer at the end of the array. The others point into arguments, which
    // must not change any more.
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached when execv fails; _exit leaves the exit handlers and stdio buffers copied from the
    // test program alone.
    _exit(127);
  }
  close(input[0]);
  // With this end still open here, read would not report the end of the output after the server
  // has gone.
  close(output[1]);
  toServer_ = input[1];
  fromServer_ = output[0];
  signal(SIGPIPE, SIG_IGN);  // a server that ended fails the test, not the test program
}

LspClient::~LspClient() {
  // The server ends before its output pipe is closed, so its last writes do not meet a closed
  // pipe.
  Finish();
  if (fromServer_ >= 0) close(fromServer_);
  std::error_code error;
  fs::remove(errorsFile_, error);
}

void LspClient::SendRaw(const std::string& bytes) {
  std::string_view rest = bytes;
  while (!rest.empty()) {
    // A pipe may take a part of the bytes; rest keeps what is still to be written.
    const ssize_t written = write(toServer_, rest.data(), rest.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      ADD_FAILURE() << "the server no longer reads its input";
      return;
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

void LspClient::Send(const Json& message) {
  const std::string body = message.dump();
  // The length counts bytes, not characters: the body {"id":1} is sent after "Content-Length: 8"
  // and an empty line.
  SendRaw("Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

int LspClient::Request(const std::string& method, const Json& params) {
  const int id = nextId_++;
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
  return id;
}

void LspClient::Notify(const std::string& method, const Json& params) {
  Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

bool LspClient::ReadByte(char& c) {
  std::string one;
  if (!ReadExactly(one, 1)) return false;
  c = one[0];
  return true;
}

bool LspClient::ReadExactly(std::string& out, std::size_t n) {
  while (buffer_.size() < n) {
    pollfd ready{fromServer_, POLLIN, 0};
    // The limit applies to one wait for more bytes and starts again after every chunk.
    if (poll(&ready, 1, kWaitMilliseconds) <= 0) return false;
    char chunk[65536];
    const ssize_t got = read(fromServer_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the output has ended. Bytes gathered so far stay in buffer_.
    if (got <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(got));
  }
  out = buffer_.substr(0, n);
  buffer_.erase(0, n);
  return true;
}

Json LspClient::Receive() {
  std::string header;
  char c = 0;
  // The header ends at the first empty line. The size test comes first because size() - 4 would
  // wrap around on a shorter header.
  while (header.size() < 4 || header.compare(header.size() - 4, 4, "\r\n\r\n") != 0) {
    if (!ReadByte(c)) {
      ADD_FAILURE() << "no message from the server; its errors:\n" << Errors();
      return nullptr;
    }
    header += c;
  }
  const std::size_t at = header.find("Content-Length: ");
  if (at == std::string::npos) {
    ADD_FAILURE() << "a header without Content-Length: " << header;
    return nullptr;
  }
  std::string body;
  // "Content-Length: " has 16 characters, and stoul stops at the CR after the digits.
  if (!ReadExactly(body, std::stoul(header.substr(at + 16)))) {
    ADD_FAILURE() << "a message cut short";
    return nullptr;
  }
  return Json::parse(body);
}

Json LspClient::ResponseTo(int id) {
  for (;;) {
    Json message = Receive();
    if (message.is_null()) return message;
    // The server numbers its own requests, so one of them may carry the same id; having a method
    // tells it from a response.
    if (message.contains("id") && message["id"] == id && !message.contains("method"))
      return message;
    notifications_.push_back(std::move(message));
  }
}

Json LspClient::Call(const std::string& method, const Json& params) {
  return ResponseTo(Request(method, params));
}

int LspClient::Finish() {
  // The child can be waited for once, so later calls return the stored code.
  if (finished_) return exitCode_;
  finished_ = true;
  if (toServer_ >= 0) close(toServer_);
  toServer_ = -1;
  exitCode_ = WaitFor(child_);
  return exitCode_;
}

std::string LspClient::Errors() const {
  std::ifstream in(errorsFile_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tolmar::test
