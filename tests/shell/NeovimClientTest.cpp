// A real editor as the client: Debian's neovim, headless, attaches "tolmar --lsp" to a
// Pascal file through its built-in LSP client, asks for a definition in another unit and
// for formatting, and writes what it got to a file this test reads.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/LspClient.h"
#include "support/ProgramRunner.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::TempDirectory;

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(TOLMAR_FIXTURES) + "/lsp/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The full name of nvim along PATH; empty when it is not installed.
std::string FindNeovim() {
  const char* path = std::getenv("PATH");
  std::istringstream directories(path != nullptr ? path : "");
  std::string directory;
  while (std::getline(directories, directory, ':')) {
    const std::string candidate = (directory.empty() ? "." : directory) + "/nvim";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::string();
}

// Runs nvim headless with the script, in a home of its own (its logs and state stay in the
// test's folder); the exit code, -1 when it did not exit normally.
int RunNeovim(const std::string& nvim, const std::string& script, const TempDirectory& home,
              const std::vector<std::pair<std::string, std::string>>& environment) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    for (const char* name :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
      setenv(name, home.Path().c_str(), 1);
    }
    alarm(120);  // a hanging editor ends the test instead of blocking it
    execl(nvim.c_str(), nvim.c_str(), "--headless", "--clean", "-n", "-c",
          ("luafile " + script).c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(NeovimClientTest, DefinitionAndFormattingFromNeovim) {
  const std::string nvim = FindNeovim();
  if (nvim.empty())
    GTEST_SKIP() << "neovim (nvim) is not installed; scripts/install-deps.sh installs it";

  TempDirectory program;
  TempDirectory sources;
  TempDirectory home;
  const std::string units = sources.MakeDirectory("units");
  const std::string unit = sources.Write("units/Figures.pas", Fixture("Figures.pas"));
  const std::string source = sources.Write("Drawing.pas", Fixture("Drawing.pas"));
  const std::string script = sources.Write("attach.lua", Fixture("attach.lua"));
  const std::string result = sources.File("result.txt");

  // What a batch run makes of the program, for the formatting to match.
  TempDirectory batch;
  const std::string copy = batch.Write("Drawing.pas", Fixture("Drawing.pas"));
  ASSERT_EQ(test::RunProgram(program.Path(), {copy, "/B", "/S"}, batch.Path()).ExitCode, 0);
  std::vector<std::string> reformatted;
  for (std::string line : test::SplitLines(batch.Read("Drawing.pas"))) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    reformatted.push_back(line);
  }

  const int code = RunNeovim(nvim, script, home,
                             {{"TOLMAR_PROGRAM", test::InstalledProgram(program.Path())},
                              {"TOLMAR_SOURCE", source},
                              {"TOLMAR_UNITS", units},
                              {"TOLMAR_RESULT", result}});
  EXPECT_EQ(code, 0);
  const std::vector<std::string> lines = test::SplitLines(sources.Read("result.txt"));
  ASSERT_GE(lines.size(), 2u) << sources.Read("result.txt");
  EXPECT_EQ(lines[0], "definition " + test::FileUri(unit) + " 19 10 16");
  EXPECT_EQ(lines[1], "formatted");
  const std::vector<std::string> buffer(lines.begin() + 2, lines.end() - 1);
  EXPECT_EQ(buffer, reformatted);
  EXPECT_EQ(lines.back(), "modified true");
  // The editor changed its buffer only; the file stays as it was until the user saves.
  EXPECT_EQ(sources.Read("Drawing.pas"), Fixture("Drawing.pas"));
}

}  // namespace
}  // namespace tolmar
