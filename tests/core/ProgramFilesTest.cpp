// The program directory and file names, SplitFileName, CopyTextFile and the small file tests.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "platform/FileEntry.h"
#include "platform/FileOperations.h"
#include "platform/FileResult.h"
#include "platform/PathSearch.h"
#include "support/ScriptedMessageHost.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::CurrentDirectoryScope;
using test::ScriptedMessageHost;
using test::TempDirectory;

TEST(ProgramDirectoryTest, TheDirectoryOfTheProgramInItsRealCase) {
  // The last path component is dropped and the slash kept, so each file name is the directory with
  // a fixed name joined on. Those names do not follow the program's own: the program is "tolmar",
  // the files "Tolmar".
  InitProgramFiles("/opt/Tolmaris/bin/tolmar");
  EXPECT_EQ(ProgramDirectory(), "/opt/Tolmaris/bin/");
  EXPECT_EQ(DictionaryFileName(), "/opt/Tolmaris/bin/Tolmar.CAP");
  EXPECT_EQ(LogFileName(), "/opt/Tolmaris/bin/Tolmar.LOG");
  EXPECT_EQ(HelpFileName(), "/opt/Tolmaris/bin/Tolmar.HLP");
  EXPECT_EQ(PreferenceFileName(), "/opt/Tolmaris/bin/Tolmar.INI");
  EXPECT_EQ(ScratchFileName(), "/opt/Tolmaris/bin/Tolmar.TMP");
}

TEST(ProgramDirectoryTest, APathWithoutDirectoryGivesTheCurrentDirectory) {
  TempDirectory dir;
  // Declared after dir, the scope is destroyed before it, so the test is done with the directory
  // before the directory object goes.
  CurrentDirectoryScope here(dir.Path());
  InitProgramFiles("tolmar");
  // The comparison is with CurrentDirectory() and not dir.Path(), so it does not depend on both
  // spelling the path alike.
  EXPECT_EQ(ProgramDirectory(), CurrentDirectory() + "/");
}

TEST(ProgramDirectoryTest, ALongDirectoryIsKeptWhole) {
  const std::string deep =
      "/home/someone/projects/pascal-maintenance/tools/tolmaris/build/release/";
  // Guards the test data: with a shorter directory the test would pass without showing that
  // nothing is cut.
  ASSERT_GT(deep.size(), 68u);
  InitProgramFiles(deep + "tolmar");
  EXPECT_EQ(ProgramDirectory(), deep);
  EXPECT_EQ(PreferenceFileName(), deep + "Tolmar.INI");
}

TEST(SplitFileNameTest, DirectoryNameAndExtension) {
  struct Case {
    const char* name;
    std::string path;
    std::string directory, base, extension;
  };
  // The directory ends after the last slash, or after a drive colon when there is no slash, and
  // backslashes come back as slashes. The name ends at the first dot, not the last: "A.B.PAS"
  // gives "A" and ".B.PAS", which is cut to the four characters ".B.P". A leading dot therefore
  // leaves the name empty.
  const std::vector<Case> cases = {
      {"backslash path", "C:\\SRC\\UNIT1.PAS", "C:/SRC/", "UNIT1", ".PAS"},
      {"name only", "UNIT1", "", "UNIT1", ""},
      {"drive colon", "C:UNIT1.PAS", "C:", "UNIT1", ".PAS"},
      {"two dots", "A.B.PAS", "", "A", ".B.P"},
      {"slash path", "/home/ana/src/unit1.pas", "/home/ana/src/", "unit1", ".pas"},
      {"relative slash path", "src/Main.Pas", "src/", "Main", ".Pas"},
      {"mixed separators", "src\\sub/x.inc", "src/sub/", "x", ".inc"},
      {"wildcard pattern", "/home/ana/src/*.pas", "/home/ana/src/", "*", ".pas"},
      {"long base name cut to 8", "LONGUNITNAME.PAS", "", "LONGUNIT", ".PAS"},
      {"long extension cut to 4", "unit.pascal", "", "unit", ".pas"},
      {"trailing separator", "/tmp/", "/tmp/", "", ""},
      {"leading dot", "/x/.hidden", "/x/", "", ".hid"},
      {"empty", "", "", "", ""},
      {"slash after colon wins", "C:/A:B/c.d", "C:/A:B/", "c", ".d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileNameParts parts = SplitFileName(c.path);
    EXPECT_EQ(parts.Directory, c.directory);
    EXPECT_EQ(parts.Name, c.base);
    EXPECT_EQ(parts.Extension, c.extension);
  }
}

TEST(SplitFileNameTest, CutsThePathTo80AndTheDirectoryTo67) {
  // The directory has 1 + 69 + 1 = 71 characters and "unit1.pas" has 9, so the path is exactly 80
  // long and loses nothing; only the directory is then cut, from 71 to 67.
  const std::string directory = "/" + std::string(69, 'd') + "/";
  const FileNameParts parts = SplitFileName(directory + "unit1.pas");
  EXPECT_EQ(parts.Directory, directory.substr(0, 67));
  EXPECT_EQ(parts.Name, "unit1");
  EXPECT_EQ(parts.Extension, ".pas");

  // Here the directory has 78 characters, so the cut at 80 leaves just "un" of the file name.
  const FileNameParts cut = SplitFileName("/" + std::string(76, 'd') + "/unit1.pas");
  EXPECT_EQ(cut.Directory, "/" + std::string(66, 'd'));
  EXPECT_EQ(cut.Name, "un") << "the path was cut to 80 characters first";
}

TEST(WholeFileNameTest, DirectoryExtensionAndSiblingOfWholeNames) {
  struct Case {
    const char* name;
    std::string path;
    std::string directory, extension, sibling;  // sibling with the extension ".~as"
  };
  // The directory part is 1 + 90 + 1 = 92 characters, beyond both limits of SplitFileName.
  const std::string longName = "/" + std::string(90, 'd') + "/Utilities1.pas";
  // These functions differ from SplitFileName: the last dot starts the extension, separators stay
  // as written, nothing is shortened, and a colon is an ordinary character. So "a:b.pas" has no
  // directory, and in "/src/a.b:c" the extension is ".b:c", which the sibling replaces to give
  // "/src/a.~as".
  const std::vector<Case> cases = {
      {"plain", "/src/unit1.pas", "/src/", ".pas", "/src/unit1.~as"},
      {"no directory", "unit1.pas", "", ".pas", "unit1.~as"},
      {"last dot", "/src/a.b.pas", "/src/", ".pas", "/src/a.b.~as"},
      {"no extension", "/src/unit1", "/src/", "", "/src/unit1.~as"},
      {"dot only in the directory", "/s.d/unit1", "/s.d/", "", "/s.d/unit1.~as"},
      {"backslash", "src\\unit1.pas", "src\\", ".pas", "src\\unit1.~as"},
      {"colon in the name", "/src/a:b.pas", "/src/", ".pas", "/src/a:b.~as"},
      {"colon without directory", "a:b.pas", "", ".pas", "a:b.~as"},
      {"colon after the dot", "/src/a.b:c", "/src/", ".b:c", "/src/a.~as"},
      {"long path kept whole", longName, longName.substr(0, 92), ".pas",
       longName.substr(0, longName.size() - 4) + ".~as"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WholeDirectory(c.path), c.directory);
    EXPECT_EQ(WholeExtension(c.path), c.extension);
    EXPECT_EQ(SiblingFileName(c.path, ".~as"), c.sibling);
  }
}

// A failing copy reports through AbortRun, so the fixture sets up the abort state. It stays in
// interactive mode, where reports become boxes in the host that the tests can count.
class CopyTextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IOResult();
    SetInteractiveMode(true);
    SetReportFileName("SOURCE.PAS");
    AbortRun(AbortCode::No, "Startup");
  }
  void TearDown() override {
    AbortRun(AbortCode::No, "Startup");
    SetReportFileName("");
    IOResult();
  }
  TempDirectory dir;
  ScriptedMessageHost host;
};

TEST_F(CopyTextFileTest, CopiesEveryLineWholeWithCrLfEnds) {
  struct Case {
    const char* name;
    std::string source;
    std::string copy;
  };
  const std::string longLine(300, 'L');
  // Longer than one 64 KiB piece, so a single line has to be put together from two reads.
  const std::string huge(100000, 'H');
  // A CR LF pair counts as one line end, a lone CR or LF as one each. In "a\r\r\nb\n\rc" the first
  // CR ends "a", the CR LF after it ends a blank line, the LF ends "b", the CR another blank line,
  // and "c" gets the end it lacked. With 65535 characters before it, a CR is the last byte of the
  // first piece, so its LF arrives with the next one. The Ctrl-Z literals are split because
  // "\x1ac" would be read as one hexadecimal escape.
  const std::vector<Case> cases = {
      {"CR LF", "one\r\ntwo\r\n", "one\r\ntwo\r\n"},
      {"lone LF", "one\ntwo\n", "one\r\ntwo\r\n"},
      {"lone CR", "one\rtwo\r", "one\r\ntwo\r\n"},
      {"missing final line end", "one\r\ntwo", "one\r\ntwo\r\n"},
      {"empty source", "", ""},
      {"300-character line", longLine + "\r\nafter\r\n", longLine + "\r\nafter\r\n"},
      {"very long line", huge + "\n", huge + "\r\n"},
      // The copy goes in pieces of 64 KiB: a CR LF split between two is one line end.
      {"CR LF across pieces", std::string(65535, 'P') + "\r\nnext\n",
       std::string(65535, 'P') + "\r\nnext\r\n"},
      {"lone CR at the end of a piece", std::string(65535, 'P') + "\rnext",
       std::string(65535, 'P') + "\r\nnext\r\n"},
      {"mixed ends", "a\r\r\nb\n\rc", "a\r\n\r\nb\r\n\r\nc\r\n"},
      {"one changed end among CR LF lines", "a\r\nb\nc\r\nd\re\r\n",
       "a\r\nb\r\nc\r\nd\r\ne\r\n"},
      {"blank lines and trailing blanks", "a  \r\n\r\n\r\nb\r\n", "a  \r\n\r\n\r\nb\r\n"},
      {"Ctrl-Z and tabs are text",
       "a\tb\x1a"
       "c\r\n",
       "a\tb\x1a"
       "c\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = dir.Write("in.pas", c.source);
    // Every case writes over the out.pas of the case before, so leftovers would show: the empty
    // source comes after a file of two lines and must leave an empty one.
    const std::string destination = dir.File("out.pas");
    CopyTextFile(source, destination);
    EXPECT_EQ(IsAborted(), AbortCode::No);
    // An empty source must still produce a file.
    EXPECT_TRUE(dir.Exists("out.pas"));
    EXPECT_EQ(dir.Read("out.pas"), c.copy);
    // A text in memory is written as the copy of a file holding it.
    ReplaceWithText(dir.File("text.pas"), c.source);
    EXPECT_EQ(IsAborted(), AbortCode::No);
    EXPECT_EQ(dir.Read("text.pas"), c.copy);
  }
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(CopyTextFileTest, OverwritesTheDestinationAndCopiesOntoItself) {
  const std::string source = dir.Write("in.pas", "new\n");
  const std::string destination = dir.Write("out.pas", "old old old\r\n");
  CopyTextFile(source, destination);
  EXPECT_EQ(dir.Read("out.pas"), "new\r\n");
  // With the same name on both sides, the source has to be read to its end before it is replaced;
  // emptying the destination first would lose the text.
  CopyTextFile(source, source);
  EXPECT_EQ(IsAborted(), AbortCode::No);
  EXPECT_EQ(dir.Read("in.pas"), "new\r\n");
}

TEST_F(CopyTextFileTest, AMissingSourceAbortsWithItsOpen) {
  const std::string source = dir.File("missing.pas");
  CopyTextFile(source, dir.File("out.pas"));
  EXPECT_EQ(IsAborted(), AbortCode::File_Err);
  EXPECT_EQ(AbortText(), "Open " + source + " -- IOResult = 2");
  // The source is opened before anything is made at the destination, so a failed open leaves no
  // empty file behind.
  EXPECT_FALSE(dir.Exists("out.pas"));
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].Text,
            "SOURCE.PAS:Abort at line 0. File_Err -- Open " + source + " -- IOResult = 2");
}

TEST_F(CopyTextFileTest, ADestinationThatCannotBeCreatedAbortsAndLeavesNoFile) {
  const std::string source = dir.Write("in.pas", "x\r\n");
  const std::string destination = dir.File("nodir/out.pas");
  CopyTextFile(source, destination);
  EXPECT_EQ(IsAborted(), AbortCode::File_Err);
  // The message names the destination, and code 3 stands for the missing directory, as against 2
  // for the missing source above.
  EXPECT_EQ(AbortText(), "Open " + destination + " -- IOResult = 3");
  EXPECT_EQ(IOResult(), 0);
}

TEST_F(CopyTextFileTest, AReadOnlyDestinationIsRefusedAndKept) {
  const std::string probe = dir.Write("probe", "");
  chmod(probe.c_str(), 0444);
  // Permission bits do not stop every user, the superuser for one, so the test tries the access
  // itself and skips where the write would be allowed.
  if (access(probe.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write read-only files";
  const std::string source = dir.Write("in.pas", "new\r\n");
  const std::string destination = dir.Write("out.pas", "old\r\n");
  chmod(destination.c_str(), 0444);
  CopyTextFile(source, destination);
  EXPECT_EQ(IsAborted(), AbortCode::File_Err);
  // Renaming a file over another needs rights to the directory only, so the refusal must come from
  // looking at the destination's own permissions.
  EXPECT_EQ(AbortText(), "Open " + destination + " -- IOResult = 5");
  EXPECT_EQ(dir.Read("out.pas"), "old\r\n");
}

// A file whose very first read fails: reading this process's memory at offset 0 does.
constexpr const char* UnreadableFile = "/proc/self/mem";

bool FirstReadFails(const char* name) {
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return false;
  // An empty file gives EOF as well; only the error flag, set by the read just before, tells a
  // failure from the end of the file.
  const bool fails = std::fgetc(file) == EOF && std::ferror(file) != 0;
  std::fclose(file);
  return fails;
}

TEST_F(CopyTextFileTest, AReadFailureAtTheFirstEndTestAbortsAndKeepsTheDestination) {
  // The file depends on the platform. Where it is absent or can be read, the helper returns false
  // and the test is skipped.
  if (!FirstReadFails(UnreadableFile)) GTEST_SKIP() << "no file here fails its first read";
  const std::string destination = dir.Write("out.pas", "old\r\n");
  CopyTextFile(UnreadableFile, destination);
  EXPECT_EQ(IsAborted(), AbortCode::File_Err);
  // The open succeeds here, so the text says "Read" and names the source.
  EXPECT_EQ(AbortText(), std::string("Read ") + UnreadableFile + " -- IOResult = 100");
  EXPECT_EQ(dir.Read("out.pas"), "old\r\n");
  EXPECT_EQ(IOResult(), 0);
}

TEST(FileExistsTest, OpenableFilesOnlyAndNoResultLeft) {
  TempDirectory dir;
  dir.Write("Unit1.pas", "x");
  dir.MakeDirectory("sub");
  IOResult();
  EXPECT_TRUE(FileExists(dir.File("Unit1.pas")));
  // The name is found although the file on disk is spelled "Unit1.pas": case does not matter in
  // the lookup.
  EXPECT_TRUE(FileExists(dir.File("UNIT1.PAS")));
  EXPECT_FALSE(FileExists(dir.File("missing.pas")));
  EXPECT_FALSE(FileExists(dir.File("sub")));
  EXPECT_FALSE(FileExists(""));
  // The failed lookups must clear up after themselves, or the next CheckIOResult would abort for a
  // file that was merely looked for.
  EXPECT_EQ(IOResult(), 0);
}

TEST(FileTimeTest, StampOrZero) {
  TempDirectory dir;
  const std::string name = dir.Write("a.pas", "x");
  utimbuf times{};
  // A fixed stamp lets the result be compared with PackDosTime of the same number.
  times.actime = times.modtime = 1600000000;
  utime(name.c_str(), &times);
  IOResult();
  EXPECT_EQ(FileTime(name), PackDosTime(1600000000));
  EXPECT_EQ(FileTime(dir.File("missing.pas")), 0u);
  EXPECT_EQ(IOResult(), 0);

  const std::string later = dir.Write("b.pas", "y");
  // Packed DOS times move in steps of two seconds, so an hour's difference cannot be lost in
  // rounding.
  times.actime = times.modtime = 1600000000 + 3600;
  utime(later.c_str(), &times);
  EXPECT_GT(FileTime(later), FileTime(name));
}

TEST_F(CopyTextFileTest, ANewCopyTakesTheSourcesPermissions) {
  const std::string source = dir.Write("private.pas", "secret\r\n");
  chmod(source.c_str(), 0600);
  CopyTextFile(source, dir.File("private.~as"));
  ASSERT_EQ(IsAborted(), AbortCode::No);
  // Only the owner could read the source, and the copy must not open it to others.
  EXPECT_EQ(FilePermissions(dir.File("private.~as")), 0600);
  // An existing destination keeps its own.
  const std::string shared = dir.Write("shared.~as", "old\r\n");
  chmod(shared.c_str(), 0644);
  // The source is still 0600, so 0644 afterwards shows that the existing file's permissions were
  // kept.
  CopyTextFile(source, shared);
  EXPECT_EQ(FilePermissions(shared), 0644);
}

// Prepared in one step and put in place in another, a copy and a replacement from text
// are exactly what the whole operations write; until installed, the target is untouched and
// the durable text waits in a hidden temporary file beside it, which a discard removes.
TEST_F(CopyTextFileTest, APreparedCopyOrTextIsInstalledAsTheWholeOperationWritesIt) {
  const std::string source = dir.Write("in.pas", "one\ntwo\rthree");
  chmod(source.c_str(), 0600);
  // The whole operations run first and leave their results as the pattern for the two-step results
  // below.
  CopyTextFile(source, dir.File("whole.~as"));
  ReplaceWithText(dir.File("whole.pas"), "alpha\nbeta");
  ASSERT_EQ(IsAborted(), AbortCode::No);

  // The copy goes to a name that does not exist yet and the text to an existing file, so both
  // kinds of target are covered.
  std::optional<PreparedReplacement> copy = PrepareCopy(source, dir.File("out.~as"));
  const std::string old = dir.Write("out.pas", "old\r\n");
  std::optional<PreparedReplacement> text = PrepareText(old, "alpha\nbeta");
  ASSERT_TRUE(copy && text);
  EXPECT_FALSE(dir.Exists("out.~as"));
  EXPECT_EQ(dir.Read("out.pas"), "old\r\n");
  for (const PreparedReplacement* file : {&*copy, &*text}) {
    const std::string directory = WholeDirectory(file->target);
    // A rename works only within one file system, so the temporary file has to lie in the target's
    // own directory.
    EXPECT_EQ(WholeDirectory(file->temporary), directory);
    EXPECT_EQ(file->temporary.substr(directory.size(), 8), ".tolmar-");
  }
  InstallPrepared(*copy, dir.File("out.~as"));
  InstallPrepared(*text, old);
  ASSERT_EQ(IsAborted(), AbortCode::No);
  EXPECT_EQ(dir.Read("out.~as"), dir.Read("whole.~as"));
  // The source's 0600 must survive the way through the temporary file.
  EXPECT_EQ(FilePermissions(dir.File("out.~as")), 0600);
  EXPECT_EQ(dir.Read("out.pas"), dir.Read("whole.pas"));

  std::optional<PreparedReplacement> discarded = PrepareText(old, "never");
  ASSERT_TRUE(discarded);
  // The name is copied first so that the check after the discard does not depend on what is left
  // in the replacement.
  const std::string temporary = discarded->temporary;
  EXPECT_TRUE(std::filesystem::exists(temporary));
  DiscardReplacement(*discarded);
  EXPECT_FALSE(std::filesystem::exists(temporary));
  EXPECT_EQ(dir.Read("out.pas"), dir.Read("whole.pas"));
}

TEST_F(CopyTextFileTest, AFailedInstallAbortsWithTheWriteOfItsDestinationAndLeavesNoFile) {
  const std::string target = dir.Write("out.pas", "old\r\n");
  std::optional<PreparedReplacement> text = PrepareText(target, "new");
  ASSERT_TRUE(text);
  const std::string temporary = text->temporary;
  // Only the prepared target is redirected. The name passed to InstallPrepared stays the real one,
  // and that is the one the message must show.
  text->target = dir.File("nodir/out.pas");  // a rename that cannot be done
  InstallPrepared(*text, target);
  EXPECT_EQ(IsAborted(), AbortCode::File_Err);
  // rfind with position 0 asks whether the text starts with this prefix; the code after it is left
  // open.
  EXPECT_EQ(AbortText().rfind("Write " + target + " -- IOResult = ", 0), 0u) << AbortText();
  // A failed install has to remove its temporary file, or hidden files would pile up beside the
  // sources.
  EXPECT_FALSE(std::filesystem::exists(temporary));
  EXPECT_EQ(dir.Read("out.pas"), "old\r\n");
}

TEST(DeleteTest, DeleteIfExistsAndDeleteIfEmpty) {
  TempDirectory dir;
  dir.Write("full.pas", "0123456789");
  dir.Write("Empty.sym", "");
  dir.Write("gone.pas", "x");
  dir.MakeDirectory("emptydir");
  IOResult();

  DeleteIfEmpty(dir.File("full.pas"));
  EXPECT_TRUE(dir.Exists("full.pas")) << "a file of 10 bytes stays";
  // The name is matched without regard to case, so "empty.SYM" removes "Empty.sym".
  DeleteIfEmpty(dir.File("empty.SYM"));
  EXPECT_FALSE(dir.Exists("Empty.sym"));
  DeleteIfEmpty(dir.File("emptydir"));
  EXPECT_TRUE(dir.Exists("emptydir"));
  DeleteIfEmpty(dir.File("missing.sym"));
  // A name is never a pattern: "a?.sym" must not take the empty "ab.sym" with it.
  dir.Write("ab.sym", "");
  DeleteIfEmpty(dir.File("a?.sym"));
  EXPECT_TRUE(dir.Exists("ab.sym"));
  // On this platform "?" is allowed in a file name, so a file really called that can be deleted,
  // again without touching "ab.sym".
  dir.Write("a?.sym", "");
  DeleteIfEmpty(dir.File("a?.sym"));
  EXPECT_FALSE(dir.Exists("a?.sym"));
  EXPECT_TRUE(dir.Exists("ab.sym"));

  DeleteIfExists(dir.File("GONE.PAS"));
  EXPECT_FALSE(dir.Exists("gone.pas"));
  DeleteIfExists(dir.File("gone.pas"));
  // Covers all the calls above, among them the deletions of files that were already gone.
  EXPECT_EQ(IOResult(), 0);
}

TEST(SearchDirectoryListTest, FindsAlongTheListOrGivesEmpty) {
  TempDirectory dir;
  dir.Write("units/Crt.pas", "x");
  CurrentDirectoryScope here(dir.Path());
  // The list is split at semicolons and searched in order; a directory that does not exist is
  // passed over. The result carries the spelling on disk, "Crt.pas", not the "CRT.PAS" asked for.
  EXPECT_EQ(SearchDirectoryList("CRT.PAS", dir.File("none") + ";" + dir.File("units")),
            dir.File("units/Crt.pas"));
  EXPECT_EQ(SearchDirectoryList("dos.pas", dir.File("units")), "");
}

}  // namespace
}  // namespace tolmar
