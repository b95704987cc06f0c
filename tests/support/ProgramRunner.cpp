// Runs the built program as the user would, in a program directory of the test's own.
#include "ProgramRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tolmar::test {
namespace {

// Runs a copy of the built program in a child process and collects its exit code and what it
// wrote. RunProgram sends both output streams to files and returns when the program has ended.
// RunningProgram takes standard output through a pipe instead, so a test can read lines and send
// signals while the program runs. Both use ExecProgram in the child and Finish in the parent,
// which reads the files and removes them.
std::string ReadWhole(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WithSlash(std::string directory) {
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory;
}

// In the child: becomes the program, or ends with 127.
[[noreturn]] void ExecProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& cwd, const RunLimits& limits) {
  std::vector<std::string> argStrings;
  argStrings.push_back(program);
  argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
  // These pointers lead into argStrings, which must stay unchanged until execv.
  std::vector<char*> argv;
  for (std::string& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (chdir(cwd.c_str()) != 0) _exit(127);
  if (limits.FileSizeLimit >= 0) {
    // Setting the hard limit along with the soft one keeps an ordinary process from raising it
    // again. A limit of 0 is a real limit; negative values mean none.
    const rlimit limit{static_cast<rlim_t>(limits.FileSizeLimit),
                       static_cast<rlim_t>(limits.FileSizeLimit)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
  }
  // What the program does with these signals must be its own doing, not the test's.
  for (int number : {SIGXFSZ, SIGINT, SIGTERM, SIGHUP}) signal(number, SIG_DFL);
  alarm(120);  // a hanging program ends the test instead of blocking it
  execv(program.c_str(), argv.data());
  _exit(127);
}

ProgramResult Finish(int child, const std::string& outName, const std::string& errName) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) break;
  }
  ProgramResult result;
  // A program ended by a signal, such as the alarm or SIGKILL, has no exit status and gives -1.
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::error_code error;
  // An empty name means that the output came through a pipe; RunningProgram::Wait fills it in
  // itself.
  if (!outName.empty()) {
    result.Output = ReadWhole(outName);
    fs::remove(outName, error);
  }
  result.Errors = ReadWhole(errName);
  fs::remove(errName, error);
  return result;
}

}  // namespace

std::string InstalledProgram(const std::string& directory) {
  const std::string program = directory + "tolmar";
  std::error_code error;
  fs::create_directories(directory, error);
  // A copy that is already there is used again, so several runs in one directory share the files
  // the program keeps beside itself.
  if (!fs::exists(program, error)) {
    // This call sets error anew, so a directory that could not be created shows up here as a
    // failed copy.
    fs::copy_file(TOLMAR_EXECUTABLE, program, fs::copy_options::overwrite_existing, error);
    if (error) throw std::runtime_error("cannot copy the program into " + directory);
  }
  return program;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < text.size()) {
    // "a\n\nb" gives "a", an empty line and "b"; "a\n" gives just "a". A CR before the line feed
    // stays in the line.
    std::string::size_type end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

ProgramResult RunProgram(const std::string& programDirectory,
                         const std::vector<std::string>& arguments,
                         const std::string& workingDirectory, const RunLimits& limits) {
  const std::string directory = WithSlash(programDirectory);
  const std::string program = InstalledProgram(directory);
  const std::string outName = directory + ".runner-stdout";
  const std::string errName = directory + ".runner-stderr";
  const std::string cwd = workingDirectory.empty() ? directory : workingDirectory;

  pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot start the program");
  if (child == 0) {
    // Files take output of any length, whereas a full pipe would block the program while Finish
    // waits for it.
    int out = open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0) _exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(out);
    close(err);
    ExecProgram(program, arguments, cwd, limits);
  }
  return Finish(child, outName, errName);
}

RunningProgram::RunningProgram(const std::string& programDirectory,
                               const std::vector<std::string>& arguments,
                               const std::string& workingDirectory) {
  const std::string directory = WithSlash(programDirectory);
  const std::string program = InstalledProgram(directory);
  // The process id and the object's address keep the error files apart when several programs run
  // in one directory at once.
  errName_ = directory + ".runner-stderr-" + std::to_string(getpid()) + "-" +
             std::to_string(reinterpret_cast<std::uintptr_t>(this));
  const std::string cwd = workingDirectory.empty() ? directory : workingDirectory;
  int pipeEnds[2];
  // Both ends close at execv, so another program started meanwhile does not hold this pipe open.
  // The copy that dup2 makes on standard output lacks the flag and stays open.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot start the program");
  if (pid_ == 0) {
    int err = open(errName_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err < 0) _exit(127);
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(err);
    ExecProgram(program, arguments, cwd, RunLimits{});
  }
  // The parent gives up the writing end; otherwise its reads would not see the output end.
  close(pipeEnds[1]);
  output_ = pipeEnds[0];
}

RunningProgram::~RunningProgram() {
  // Wait sets pid_ to -1, so a program already waited for is not killed or waited for again.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
  if (output_ >= 0) close(output_);
}

bool RunningProgram::ReadLine(std::string& line) {
  line.clear();
  char c;
  for (;;) {
    // Reading one byte at a time takes nothing beyond the line end, which leaves the rest in the
    // pipe for Wait.
    const ssize_t got = read(output_, &c, 1);
    if (got < 0 && errno == EINTR) continue;
    // A last line without a line end still counts as a line; the call after it returns false.
    if (got <= 0) return !line.empty();
    if (c == '\n') return true;
    line += c;
  }
}

void RunningProgram::Signal(int number) {
  // After Wait pid_ is -1, and kill with -1 would signal every process the test may reach.
  if (pid_ > 0) kill(pid_, number);
}

ProgramResult RunningProgram::Wait() {
  std::string rest;
  char buffer[4096];
  for (;;) {
    // The pipe is emptied before the wait, because a program blocked on a full pipe would not end.
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    rest.append(buffer, static_cast<std::size_t>(got));
  }
  ProgramResult result = Finish(pid_, {}, errName_);
  pid_ = -1;
  result.Output = rest;
  return result;
}

}  // namespace tolmar::test
