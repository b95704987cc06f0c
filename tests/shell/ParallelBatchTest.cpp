// The batch with all its workers against the batch with one (/1): over many files of every
// kind in one folder, the sources, the backups, the log and the console are the same, and an
// abort in the middle leaves every later file untouched in both.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/ProgramRunner.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::ProgramResult;
using test::RunProgram;
using test::TempDirectory;

// Sources that reformat, one per kind of construct; a number makes each file its own.
std::string ReformattableSource(int n) {
  const std::string id = std::to_string(n);
  switch (n % 4) {
    case 0:
      return "program P" + id + ";\r\nvar i:integer;\r\nbegin\r\ni:=" + id +
             ";\r\nif i>0 then i:=2 else i:=3;\r\nwhile i<10 do i:=i+1;\r\nend.\r\n";
    case 1:
      return "unit U" + id +
             ";\r\ninterface\r\nprocedure P;\r\nimplementation\r\n"
             "procedure P;\r\nvar k:integer;\r\nbegin\r\nfor k:=1 to " +
             id + " do begin writeln(k) end;\r\nend;\r\nend.\r\n";
    case 2:
      return "program Q" + id + ";\r\ntype T=record a,b:integer end;\r\nconst C=" + id +
             ";\r\nbegin\r\ncase C of 1:writeln('one');2:writeln('two') else writeln('x') "
             "end;\r\nrepeat until true;\r\nend.\r\n";
    default:
      // Long enough to be reported with progress dots.
      std::string text = "program L" + id + ";\r\nbegin\r\n";
      for (int line = 0; line < 150; ++line) text += "x:=x+" + std::to_string(line) + ";\r\n";
      return text + "end.\r\n";
  }
}

std::string Folded(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// A statement part that closes once too often: the run aborts.
constexpr const char* Broken = "program D;\r\nbegin\r\nend;\r\nend;\r\nend.\r\n";

struct BatchOutcome {
  std::map<std::string, std::string> files;  // every file the folder holds afterwards
  std::string log;
  std::string console;
  int exitCode = -1;
};

std::map<std::string, std::string> FolderContents(const TempDirectory& folder) {
  std::map<std::string, std::string> files;
  DIR* dir = opendir(folder.Path().c_str());
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") files[name] = folder.Read(name);
  }
  closedir(dir);
  return files;
}

// The memory figures differ from run to run, and each run has its own folders.
std::string Comparable(std::string text, const std::vector<std::string>& folders) {
  static const std::regex memory("MemAvail -?[0-9]+ MaxAvail -?[0-9]+");
  text = std::regex_replace(text, memory, "MemAvail N MaxAvail N");
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const std::string marker = "<folder " + std::to_string(i) + ">/";
    for (std::size_t at; (at = text.find(folders[i])) != std::string::npos;) {
      text.replace(at, folders[i].size(), marker);
    }
  }
  return text;
}

// One batch over a fresh copy of the sources.
BatchOutcome RunBatch(const std::map<std::string, std::string>& sources,
                      const std::vector<std::string>& switches,
                      const std::string& pattern = "*.pas") {
  TempDirectory program;
  TempDirectory folder;
  for (const auto& [name, text] : sources) folder.Write(name, text);
  std::vector<std::string> arguments{folder.File(pattern)};
  arguments.insert(arguments.end(), switches.begin(), switches.end());
  const ProgramResult result = RunProgram(program.Path(), arguments, folder.Path());
  const std::vector<std::string> folders{program.Path(), folder.Path()};
  BatchOutcome outcome;
  outcome.files = FolderContents(folder);
  outcome.log = Comparable(program.Read("Tolmar.LOG"), folders);
  outcome.console = Comparable(result.Output + result.Errors, folders);
  outcome.exitCode = result.ExitCode;
  return outcome;
}

void ExpectSameOutcome(const BatchOutcome& one, const BatchOutcome& all) {
  EXPECT_EQ(one.exitCode, all.exitCode);
  EXPECT_EQ(one.log, all.log);
  EXPECT_EQ(one.console, all.console);
  ASSERT_EQ(one.files.size(), all.files.size());
  for (const auto& [name, text] : one.files) {
    SCOPED_TRACE(name);
    const auto other = all.files.find(name);
    ASSERT_NE(other, all.files.end());
    EXPECT_EQ(text, other->second);
  }
}

// Many files of every kind the batch meets: reformattable ones, protected ones, ones that
// loading would cut, ones with a backup already, and names whose backups collide.
std::map<std::string, std::string> ManySources() {
  std::map<std::string, std::string> sources;
  for (int n = 0; n < 120; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "f%03d.pas", n);
    sources[name] = ReformattableSource(n);
  }
  sources["f010.~as"] = "an older backup\r\n";
  sources["f020.pas"] = "{+e}\r\nprogram   P;begin end.\r\n";  // protected
  sources["f030.pas"] = "program C;\r\n{" + std::string(300, 'x') + "}\r\nbegin end.\r\n";
  sources["f040.pas"] = "";
  sources["LongName1.pas"] = ReformattableSource(1);
  sources["LongName2.pas"] = ReformattableSource(2);
  sources["MixedCase.PAS"] = ReformattableSource(3);
  sources["mixedcase.pas"] = ReformattableSource(4);
  return sources;
}

TEST(ParallelBatchTest, AllWorkersWriteWhatOneWorkerWrites) {
  const std::map<std::string, std::string> sources = ManySources();
  struct Case {
    const char* name;
    std::vector<std::string> switches;
    std::string pattern;
  };
  // With *.* an older backup is a source too, after the source whose backup it is.
  const std::vector<Case> cases = {
      {"with progress", {"/B"}, "*.pas"},
      {"silent, replacing backups", {"/B", "/S", "/R"}, "*.pas"},
      {"backups among the sources", {"/B", "/R"}, "*.*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> oneWorker = c.switches;
    oneWorker.push_back("/1");
    const BatchOutcome one = RunBatch(sources, oneWorker, c.pattern);
    const BatchOutcome all = RunBatch(sources, c.switches, c.pattern);
    EXPECT_EQ(one.exitCode, 0) << one.console;
    EXPECT_NE(one.files.at("f000.pas"), sources.at("f000.pas"));
    ExpectSameOutcome(one, all);
  }
}

TEST(ParallelBatchTest, AnAbortInTheMiddleLeavesEveryLaterFileUntouched) {
  std::map<std::string, std::string> sources = ManySources();
  sources["f060.pas"] = Broken;
  const BatchOutcome one = RunBatch(sources, {"/B", "/1"});
  const BatchOutcome all = RunBatch(sources, {"/B"});
  EXPECT_EQ(all.exitCode, 1) << all.console;
  ExpectSameOutcome(one, all);
  // Every source after the broken one in name order (letters ignoring case) is as it was,
  // and has no backup it did not have before.
  for (const auto& [name, text] : sources) {
    SCOPED_TRACE(name);
    const std::string folded = Folded(name);
    const std::size_t dot = folded.find('.');
    if (folded.substr(dot) != ".pas" || folded <= "f060.pas") continue;
    EXPECT_EQ(all.files.at(name), text);
    const std::string backup = name.substr(0, dot) + (name.back() == 'S' ? ".~AS" : ".~as");
    EXPECT_EQ(all.files.count(backup), sources.count(backup));
  }
  EXPECT_NE(all.files.at("f059.pas"), sources.at("f059.pas"));
  EXPECT_EQ(all.files.at("f059.~as"), sources.at("f059.pas"));
}

// A batch stopped in the middle, while its workers have written files ahead: every source
// is whole (as it was, or reformatted with its text in its backup) and no temporary file
// is left, neither the batch's nor a worker's, for each stop signal.
TEST(ParallelBatchTest, AStopSignalInTheMiddleLeavesNoTemporaryFileOfAnyWorker) {
  const std::map<std::string, std::string> sources = ManySources();
  for (int number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(number);
    TempDirectory program;
    TempDirectory folder;
    for (const auto& [name, text] : sources) folder.Write(name, text);
    test::RunningProgram batch(program.Path(), {folder.File("*.pas"), "/B"}, folder.Path());
    std::string line;
    for (int saved = 0; saved < 10 && batch.ReadLine(line);) {
      if (line.find(" saved as ") != std::string::npos) ++saved;
    }
    batch.Signal(number);
    const ProgramResult result = batch.Wait();
    EXPECT_EQ(result.ExitCode, 1);
    const std::map<std::string, std::string> files = FolderContents(folder);
    const std::string log = program.Read("Tolmar.LOG");
    std::size_t reformatted = 0;
    for (const auto& [name, text] : files) {
      SCOPED_TRACE(name);
      EXPECT_NE(name[0], '.') << "left behind";
      const auto source = sources.find(name);
      if (source == sources.end() || text == source->second) continue;
      const std::string backup =
          name.substr(0, name.rfind('.')) + (name.back() == 'S' ? ".~AS" : ".~as");
      ASSERT_EQ(files.count(backup), 1u);
      // An older backup is kept (no /R).
      const auto older = sources.find(backup);
      EXPECT_EQ(files.at(backup), older != sources.end() ? older->second : source->second);
      // The log holds the record of every file the batch finished, up to its backup line.
      const std::string backupLine =
          older != sources.end() ? folder.File(backup) + " -- existing backup not replaced "
                                 : folder.File(name) + " saved as " + folder.File(backup);
      EXPECT_NE(log.find(backupLine), std::string::npos) << backupLine;
      ++reformatted;
    }
    EXPECT_GE(reformatted, 9u);  // the tenth may have its backup only
  }
}

}  // namespace
}  // namespace tolmar
