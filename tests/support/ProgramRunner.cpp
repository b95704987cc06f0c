// Runs the built program as the user would, in a program directory of the test's own.
#include "ProgramRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tolmar::test {
namespace {

std::string ReadWhole(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WithSlash(std::string directory) {
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory;
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < text.size()) {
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
                         const std::string& workingDirectory) {
  const std::string directory = WithSlash(programDirectory);
  const std::string program = directory + "tolmar";
  std::error_code error;
  fs::create_directories(directory, error);
  if (!fs::exists(program, error)) {
    fs::copy_file(TOLMAR_EXECUTABLE, program, fs::copy_options::overwrite_existing, error);
    if (error) throw std::runtime_error("cannot copy the program into " + directory);
  }
  const std::string outName = directory + ".runner-stdout";
  const std::string errName = directory + ".runner-stderr";
  const std::string cwd = workingDirectory.empty() ? directory : workingDirectory;

  std::vector<std::string> argStrings;
  argStrings.push_back(program);
  argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot start the program");
  if (child == 0) {
    int out = open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || chdir(cwd.c_str()) != 0) _exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(out);
    close(err);
    alarm(120);  // a hanging program ends the test instead of blocking it
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) break;
  }
  ProgramResult result;
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.Output = ReadWhole(outName);
  result.Errors = ReadWhole(errName);
  fs::remove(outName, error);
  fs::remove(errName, error);
  return result;
}

}  // namespace tolmar::test
