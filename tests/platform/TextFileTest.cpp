// Text files: line ends, cut lines, pending results, whole replacement and whole-file bytes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileNames.h"
#include "platform/FileResult.h"
#include "platform/FolderListings.h"
#include "platform/TextFile.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::TempDirectory;

// Reads with no length limit, so no line comes back cut. Eof is asked before each read, so an
// empty file gives an empty list rather than one empty line. A failed open is not reported here:
// it stays pending for the caller to fetch with IOResult.
std::vector<std::string> ReadAllLines(const std::string& name) {
  TextFile file;
  file.Reset(name);
  std::vector<std::string> lines;
  std::string line;
  while (!file.Eof()) {
    file.ReadLine(line, std::string::npos);
    lines.push_back(line);
  }
  file.Close();
  return lines;
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. stat follows
// links, so for a link this is the mode of the file it leads to.
mode_t ModeOf(const std::string& name) {
  struct stat info {};
  stat(name.c_str(), &info);
  return info.st_mode & 07777;
}

// True when this process may write files it has no write permission on (root).
bool WritesIgnorePermissions(const TempDirectory& dir) {
  const std::string probe = dir.Write("probe", "x");
  // Mode 0444 grants writing to nobody, so access can only say yes to a user whom permission bits
  // do not bind.
  chmod(probe.c_str(), 0444);
  const bool ignores = access(probe.c_str(), W_OK) == 0;
  // The probe must go before the caller lists the folder: the test for read-only files expects to
  // find its own file there and nothing else.
  unlink(probe.c_str());
  return ignores;
}

// directory_iterator leaves out only the dot and dot-dot entries, so a leftover temporary file
// shows even under a hidden name. Its order is unspecified, hence the sort before lists are
// compared.
std::vector<std::string> EntriesOf(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The pending result belongs to the program, not to a TextFile, so it would carry over from one
// test to the next. Fetching it clears it, which is why both SetUp and TearDown call IOResult and
// drop the value.
class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { IOResult(); }
  void TearDown() override { IOResult(); }
  TempDirectory dir;
};

// CR LF together is one line end, and any other CR or LF is an end by itself. An end at the very
// end of the file starts no further line, while text after the last end still counts as a line.
TEST_F(TextFileTest, ReadingTakesEveryKindOfLineEnd) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // In "a\r\r\nb" the first CR ends "a" and the CR LF after it ends an empty line, giving three
  // lines. The control byte case gives its length because a plain literal would stop at the zero
  // byte; the 8 bytes take in the literal's closing zero too. Byte 0x1A, the DOS end-of-file mark,
  // does not end the text.
  const std::vector<Case> cases = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"lone LF", "one\ntwo\n", {"one", "two"}},
      {"lone CR", "one\rtwo\r", {"one", "two"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"no final line end", "last", {"last"}},
      {"empty file", "", {}},
      {"one empty line", "\r\n", {""}},
      {"CR CR LF is two ends", "a\r\r\nb", {"a", "", "b"}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"blank lines kept", "a\n\n\nb\n", {"a", "", "", "b"}},
      {"other control bytes are text",
       std::string("t\tx\0y\x1az", 8),
       {std::string("t\tx\0y\x1az", 8)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = dir.Write("in.txt", c.bytes);
    EXPECT_EQ(ReadAllLines(name), c.lines);
    EXPECT_EQ(IOResult(), 0);
  }
}

// ReadLine returns true when it had to cut. Of the 300 characters 255 are kept and the other 45
// are dropped up to the line end, so the second call gives "next" and not the rest of the first
// line.
TEST_F(TextFileTest, ReadLineCutsAtMaxLengthAndSkipsTheRest) {
  const std::string name = dir.Write("long.txt", std::string(300, 'x') + "\r\nnext\r\n");
  TextFile file;
  file.Reset(name);
  std::string line;
  EXPECT_TRUE(file.ReadLine(line, 255));
  EXPECT_EQ(line, std::string(255, 'x'));
  EXPECT_FALSE(file.ReadLine(line, 255));
  EXPECT_EQ(line, "next");
  EXPECT_TRUE(file.Eof());
}

TEST_F(TextFileTest, WritingEndsLinesWithCrLf) {
  const std::string name = dir.File("out.txt");
  TextFile file;
  file.Rewrite(name);
  file.WriteLine("one");
  // Write adds no line end, so the first bare WriteLine ends "two" and the second makes an empty
  // line.
  file.Write("two");
  file.WriteLine();
  file.WriteLine();
  file.Close();
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(dir.Read("out.txt"), "one\r\ntwo\r\n\r\n");

  // The same object may be opened again once closed. Append keeps the earlier text and adds after
  // its last line end.
  file.Append(name);
  file.WriteLine("three");
  file.Close();
  EXPECT_EQ(dir.Read("out.txt"), "one\r\ntwo\r\n\r\nthree\r\n");

  // Rewrite empties the file by itself, even when nothing is written before Close.
  file.Rewrite(name);
  file.Close();
  EXPECT_EQ(dir.Read("out.txt"), "");
}

TEST_F(TextFileTest, FailuresLeavePendingResults) {
  struct Case {
    const char* name;
    std::string file;
    int result;
  };
  // The directory has to exist for its case to give access denied rather than a missing file.
  dir.MakeDirectory("sub");
  // The system reports ENOENT both for a missing file and for a missing directory on the way to
  // it. The two results here differ, so opening has to tell them apart by more than errno.
  const std::vector<Case> cases = {
      {"missing file", dir.File("missing.txt"), DosFileNotFound},
      {"missing directory", dir.File("nodir/missing.txt"), DosPathNotFound},
      {"a directory", dir.File("sub"), DosAccessDenied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextFile file;
    file.Reset(c.file);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(IOResult(), c.result);
    EXPECT_EQ(IOResult(), 0) << "fetching clears the result";
  }
  // An object that was never opened fails on reading and on writing alike, each time with a
  // pending result and no exception.
  TextFile closed;
  std::string line;
  closed.ReadLine(line);
  EXPECT_EQ(IOResult(), DosFileNotOpen);
  closed.WriteLine("x");
  EXPECT_EQ(IOResult(), DosFileNotOpen);

  TextFile nowhere;
  nowhere.Rewrite(dir.File("nodir/new.txt"));
  EXPECT_EQ(IOResult(), DosPathNotFound);
}

// Emptied on the releasing thread, an existing file holds only what was written since, however
// soon after the open the writing begins; a new file, a link and a device are opened as
// Rewrite opens them.
TEST_F(TextFileTest, RewriteEmptiedAsideHoldsOnlyTheNewText) {
  struct Case {
    const char* name;
    std::string oldText;  // empty: no file there before
  };
  const std::vector<Case> cases = {
      {"a long old text", std::string(300000, 'o') + "\r\n"},
      {"a short old text", "old line that is longer than the new\r\n"},
      {"no file before", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = dir.File("LOG.TXT");
    // Every case uses the same name, so what the case before left is removed first. For the first
    // case there is nothing to remove and the failure does not matter.
    unlink(name.c_str());
    if (!c.oldText.empty()) dir.Write("LOG.TXT", c.oldText);
    TextFile file;
    file.RewriteEmptiedAside(name);
    ASSERT_TRUE(file.IsOpen());
    file.WriteLine("new");
    // The flush puts "new" into the file while Close is still to come. If the emptying took effect
    // after this write, the line would be lost and the final comparison would fail.
    file.Flush();
    file.WriteLine("end");
    file.Close();
    EXPECT_EQ(IOResult(), 0);
    EXPECT_EQ(dir.Read("LOG.TXT"), "new\r\nend\r\n");
  }

  // The text must land in the file the link leads to, with nothing of the old text left behind it.
  dir.Write("TARGET.TXT", "old text of the target\r\n");
  ASSERT_EQ(symlink(dir.File("TARGET.TXT").c_str(), dir.File("LINK.TXT").c_str()), 0);
  TextFile linked;
  linked.RewriteEmptiedAside(dir.File("LINK.TXT"));
  linked.WriteLine("through the link");
  linked.Close();
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(dir.Read("TARGET.TXT"), "through the link\r\n");

  TextFile device;
  device.RewriteEmptiedAside("/dev/null");
  ASSERT_TRUE(device.IsOpen());
  device.WriteLine("gone");
  device.Close();
  EXPECT_EQ(IOResult(), 0);

  TextFile nowhere;
  nowhere.RewriteEmptiedAside(dir.File("nodir/new.txt"));
  EXPECT_FALSE(nowhere.IsOpen());
  EXPECT_EQ(IOResult(), DosPathNotFound);
}

// A file closed unwritten, or never closed, is still emptied: its old text never outlives
// the rewrite.
TEST_F(TextFileTest, RewriteEmptiedAsideEmptiesAFileThatIsNeverWritten) {
  dir.Write("A.TXT", std::string(100000, 'a'));
  dir.Write("B.TXT", std::string(100000, 'b'));
  {
    TextFile closed;
    closed.RewriteEmptiedAside(dir.File("A.TXT"));
    closed.Close();
    EXPECT_EQ(IOResult(), 0);
    // Read while the object still exists: the emptying has to be complete when Close returns, not
    // merely when the object is destroyed.
    EXPECT_EQ(dir.Read("A.TXT"), "");
  }
  {
    // No Close here. The destructor runs at the end of this block, and the file must be empty by
    // the time it is read below.
    TextFile dropped;
    dropped.RewriteEmptiedAside(dir.File("B.TXT"));
  }
  EXPECT_EQ(dir.Read("B.TXT"), "");
}

// The first nonzero result is kept until it is fetched: neither the later access denied nor the
// zero replaces it. A sequence of calls can therefore be checked once at its end and still give
// the earliest failure.
TEST_F(TextFileTest, AFirstFailureIsNotHiddenByALaterOne) {
  SetIOResult(DosFileNotFound);
  SetIOResult(DosAccessDenied);
  SetIOResult(0);
  EXPECT_EQ(IOResult(), DosFileNotFound);
  EXPECT_EQ(IOResult(), 0);
}

// Several errors share one result, so the mapping cannot be reversed: EACCES, EPERM, EROFS and
// EISDIR all become access denied.
TEST_F(TextFileTest, ErrnoMapsToDosResults) {
  struct Case {
    int error;
    int result;
  };
  const std::vector<Case> cases = {
      {0, DosOK},
      {ENOENT, DosFileNotFound},
      {ENOTDIR, DosPathNotFound},
      {EMFILE, DosTooManyOpenFiles},
      {ENFILE, DosTooManyOpenFiles},
      {EACCES, DosAccessDenied},
      {EPERM, DosAccessDenied},
      {EROFS, DosAccessDenied},
      {EISDIR, DosAccessDenied},
      {EBADF, DosFileNotOpen},
      {ENOSPC, DosWriteError},
      {EIO, DosReadError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(DosResultFromErrno(c.error), c.result);
  }
}

TEST_F(TextFileTest, OpeningFallsBackToAMatchIgnoringCase) {
  dir.Write("src/UNIT1.PAS", "unit Unit1;\r\n");
  dir.Write("TOLMAR.INI", "ini");
  EXPECT_EQ(ReadAllLines(dir.File("SRC/unit1.pas")), std::vector<std::string>{"unit Unit1;"});
  EXPECT_EQ(IOResult(), 0);
  // Existing names come back spelled as they are on disk, directories included. A name without a
  // match comes back exactly as given, so the result alone does not tell whether the file exists.
  EXPECT_EQ(ResolveExistingName(dir.File("Tolmar.ini")), dir.File("TOLMAR.INI"));
  EXPECT_EQ(ResolveExistingName(dir.File("Src/Unit1.Pas")), dir.File("src/UNIT1.PAS"));
  EXPECT_EQ(ResolveExistingName(dir.File("src/none.pas")), dir.File("src/none.pas"));

  // Writing an existing file under another case writes that file, not a second one.
  TextFile file;
  file.Rewrite(dir.File("tolmar.ini"));
  file.WriteLine("new");
  file.Close();
  EXPECT_EQ(dir.Read("TOLMAR.INI"), "new\r\n");
  EXPECT_FALSE(dir.Exists("tolmar.ini"));
}

// A name that does not exist as given is found ignoring case in its directory when that
// exists as given, else component by component: the same answer either way, with or
// without listings kept for a batch, and the same from the resolution of a name known to be
// missing (every name given here is).
TEST_F(TextFileTest, ANameIsResolvedInItsDirectoryOrComponentByComponent) {
  dir.Write("src/UNIT1.PAS", "unit Unit1;\r\n");
  // Two links serve as directories: one leads to src and must be searched through, the other leads
  // nowhere and must leave the name unchanged.
  ASSERT_EQ(symlink(dir.File("src").c_str(), dir.File("linked").c_str()), 0);
  ASSERT_EQ(symlink(dir.File("gone").c_str(), dir.File("dangling").c_str()), 0);
  struct NameCase {
    const char* name;
    std::string given;
    std::string expected;
  };
  // The expected names also fix the spelling of the path: a dot component and a link's name stay
  // as given, while a doubled slash comes back as one.
  const std::vector<NameCase> cases = {
      {"last component in another case", dir.File("src/unit1.pas"), dir.File("src/UNIT1.PAS")},
      {"missing in an existing directory", dir.File("src/unit2.pas"), dir.File("src/unit2.pas")},
      {"directory in another case too", dir.File("SRC/unit1.pas"), dir.File("src/UNIT1.PAS")},
      {"directory through a link", dir.File("linked/Unit1.pas"), dir.File("linked/UNIT1.PAS")},
      {"a dot component", dir.File("src/./Unit1.pas"), dir.File("src/./UNIT1.PAS")},
      {"a doubled slash", dir.File("src//Unit1.pas"), dir.File("src/UNIT1.PAS")},
      {"a link to nothing as directory", dir.File("dangling/unit1.pas"),
       dir.File("dangling/unit1.pas")},
      {"no directory at all", dir.File("none/unit1.pas"), dir.File("none/unit1.pas")},
  };
  for (const bool kept : {false, true}) {
    // The optional opens the scope only in the second pass, yet keeps it alive over all the cases.
    // The files and links are made before it, so the kept listings match the disk.
    std::optional<FolderListingScope> listings;
    if (kept) listings.emplace();
    for (const NameCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (kept ? ", listings kept" : ""));
      EXPECT_EQ(ResolveExistingName(c.given), c.expected);
      // Any case added must also be missing under its given spelling, or this call is made outside
      // its precondition.
      EXPECT_EQ(ResolveMissingName(c.given), c.expected);
    }
  }
}

TEST_F(TextFileTest, ABackslashIsASlashOnlyInATypedNameThatDoesNotExistAsTyped) {
  dir.Write("src/UNIT1.PAS", "unit Unit1;\r\n");
  // On this platform a backslash is an ordinary character, so this makes a single file directly in
  // the test folder.
  dir.Write("back\\slash.pas", "listed\r\n");
  struct NameCase {
    const char* name;
    std::string typed;     // the name as the user typed it
    std::string expected;  // what it stands for
  };
  // In the last case only the directory exists, under another case: SRC becomes src, while new.pas
  // has nothing to match and stays as typed.
  const std::vector<NameCase> cases = {
      {"a DOS path", dir.File("src\\unit1.pas"), dir.File("src/UNIT1.PAS")},
      {"a name that exists with its backslash", dir.File("back\\slash.pas"),
       dir.File("back\\slash.pas")},
      {"a new file in a DOS directory", dir.File("SRC\\new.pas"), dir.File("src/new.pas")},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResolveTypedName(c.typed), c.expected);
  }
  // A name the program lists or computes is never mapped: the backslash is part of it.
  EXPECT_EQ(ResolveExistingName(dir.File("src\\unit1.pas")), dir.File("src\\unit1.pas"));
  TextFile file;
  file.RewriteWhole(dir.File("back\\slash.~as"));
  file.WriteLine("backup");
  file.Close();
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(dir.Read("back\\slash.~as"), "backup\r\n");
  // Had the backslash been taken for a slash, the backup would have gone toward a folder named
  // "back".
  EXPECT_FALSE(dir.Exists("back"));
}

TEST_F(TextFileTest, ScratchFilesAreCreatedAnewForTheOwnerAlone) {
  const std::string name = dir.Write("Tolmar.TMP", "an earlier user's text\r\n");
  // Emptying an existing file would keep its 0644. Only a file made anew can end up with the 0600
  // expected below.
  ASSERT_EQ(chmod(name.c_str(), 0644), 0);
  const std::string elsewhere = dir.Write("elsewhere.pas", "not to be written\r\n");
  const std::string link = dir.File("link.TMP");
  ASSERT_EQ(symlink(elsewhere.c_str(), link.c_str()), 0);
  for (const std::string& target : {name, link}) {
    SCOPED_TRACE(target);
    TextFile file;
    file.RewritePrivate(target);
    file.WriteLine("private");
    file.Close();
    EXPECT_EQ(IOResult(), 0);
    // lstat looks at the name itself. With stat, a link still in place would pass as the regular
    // file it leads to.
    struct stat info;
    ASSERT_EQ(lstat(target.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
  EXPECT_EQ(dir.Read("elsewhere.pas"), "not to be written\r\n");  // the link went, not its file
}

TEST_F(TextFileTest, TemporaryNamesAreShortWhateverTheTargetsLength) {
  // 251 characters and the 4 of ".pas" make 255 bytes, the usual limit for one name. A temporary
  // name built by adding to the target's name would be too long to create.
  const std::string name = dir.File(std::string(251, 'n') + ".pas");  // 255 bytes
  TextFile file;
  file.RewriteWhole(name);
  EXPECT_EQ(IOResult(), 0);
  file.WriteLine("text");
  file.Close();
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(dir.Read(std::string(251, 'n') + ".pas"), "text\r\n");
}

TEST_F(TextFileTest, RewriteWholeReplacesOnCloseAndLeavesNoTemporaryFile) {
  const std::string name = dir.Write("a.pas", "old text\r\n");
  TextFile file;
  file.RewriteWhole(name);
  ASSERT_TRUE(file.IsOpen());
  file.WriteLine("new text");
  EXPECT_EQ(dir.Read("a.pas"), "old text\r\n") << "nothing reaches the file before Close";
  file.Close();
  EXPECT_EQ(IOResult(), 0);
  EXPECT_EQ(dir.Read("a.pas"), "new text\r\n");
  // The listing shows that the temporary file took the target's place and was not copied and left
  // behind.
  EXPECT_EQ(EntriesOf(dir.Path()), std::vector<std::string>{"a.pas"});
}

TEST_F(TextFileTest, RewriteWholeAbandonedOrNeverClosedKeepsTheOldFile) {
  const std::string name = dir.Write("a.pas", "old text\r\n");
  {
    TextFile file;
    file.RewriteWhole(name);
    file.WriteLine("half");
    file.Abandon();
    EXPECT_FALSE(file.IsOpen());
  }
  {
    // Destruction without Close counts as abandoning: only an explicit Close may replace the
    // target, so an early return cannot put half a text in place.
    TextFile file;
    file.RewriteWhole(name);
    file.WriteLine("half");
  }
  EXPECT_EQ(dir.Read("a.pas"), "old text\r\n");
  EXPECT_EQ(EntriesOf(dir.Path()), std::vector<std::string>{"a.pas"});
}

TEST_F(TextFileTest, RewriteWholeWriteFailureKeepsTheOldFile) {
  const std::string name = dir.Write("a.pas", "old text\r\n");
  // A file size limit makes the writes fail even for a privileged user.
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  // Only the soft limit is lowered. The hard limit stays, so the old value can be restored without
  // privileges.
  small.rlim_cur = 4096;
  // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
  // error that the file can report.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  {
    TextFile file;
    file.RewriteWhole(name);
    // 1000 lines of 102 bytes, line ends included, make 102000 bytes, far past the limit of 4096,
    // so the failure comes however the writes are buffered.
    for (int i = 0; i < 1000; ++i) file.WriteLine(std::string(100, 'n'));
    file.Close();
  }
  const bool written = WriteFileWhole(name, std::string(100000, 'w'));
  // The limit and the handler hold for the whole process, so they are restored before the checks,
  // whose output and later tests may write files of their own.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(IOResult(), DosWriteError);
  EXPECT_FALSE(written);
  EXPECT_EQ(dir.Read("a.pas"), "old text\r\n");
  EXPECT_EQ(EntriesOf(dir.Path()), std::vector<std::string>{"a.pas"});
}

TEST_F(TextFileTest, RewriteWholeKeepsPermissionBits) {
  const std::string name = dir.Write("a.pas", "old\r\n");
  // 0640 differs both from the temporary file's 0600 and from the usual 0644, so keeping either of
  // those by mistake would show.
  chmod(name.c_str(), 0640);
  TextFile file;
  file.RewriteWhole(name);
  file.WriteLine("new");
  file.Close();
  EXPECT_EQ(ModeOf(name), 0640u);

  ASSERT_TRUE(WriteFileWhole(name, "bytes"));
  EXPECT_EQ(ModeOf(name), 0640u);

  // A new file gets the usual mode of a new file, not the temporary file's 0600.
  const mode_t mask = umask(022);
  // With the mask at 022, a new file's usual 0666 becomes 0644. Setting the mask makes the result
  // independent of the user's own.
  ASSERT_TRUE(WriteFileWhole(dir.File("new.pas"), "x"));
  umask(mask);
  EXPECT_EQ(ModeOf(dir.File("new.pas")), 0644u);
}

TEST_F(TextFileTest, RewriteWholeFollowsASymbolicLink) {
  dir.MakeDirectory("real");
  const std::string target = dir.Write("real/a.pas", "old\r\n");
  const std::string link = dir.File("link.pas");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  TextFile file;
  file.RewriteWhole(link);
  file.WriteLine("new");
  file.Close();
  EXPECT_EQ(IOResult(), 0);
  // A rename onto the link's own name would turn it into a regular file and leave the real one
  // old. The replacement has to be made at the link's target.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(dir.Read("real/a.pas"), "new\r\n");
  EXPECT_EQ(EntriesOf(dir.File("real")), std::vector<std::string>{"a.pas"});
}

// A rename needs write permission on the folder, not on the file it replaces, so the system alone
// would let a read-only file be replaced. The refusal has to come from a check of the target, and
// it comes at the open, before any text is written.
TEST_F(TextFileTest, RewriteWholeRefusesAFileTheUserMayNotWrite) {
  if (WritesIgnorePermissions(dir)) GTEST_SKIP() << "this user may write read-only files";
  const std::string name = dir.Write("ro.pas", "old\r\n");
  chmod(name.c_str(), 0444);
  TextFile file;
  file.RewriteWhole(name);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(IOResult(), DosAccessDenied);
  EXPECT_FALSE(WriteFileWhole(name, "new"));
  EXPECT_EQ(IOResult(), DosAccessDenied);
  EXPECT_EQ(dir.Read("ro.pas"), "old\r\n");
  EXPECT_EQ(EntriesOf(dir.Path()), std::vector<std::string>{"ro.pas"});
}

TEST_F(TextFileTest, RewriteWholeOfADirectoryIsRefused) {
  dir.MakeDirectory("sub");
  TextFile file;
  file.RewriteWhole(dir.File("sub"));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(IOResult(), DosAccessDenied);
  // WriteFileWhole reports failure twice: by its return value and by the pending result, which has
  // to be fetched as well.
  EXPECT_FALSE(WriteFileWhole(dir.File("nodir/x.pas"), "x"));
  EXPECT_EQ(IOResult(), DosPathNotFound);
}

// Unlike the line functions, these leave CR, LF, zero and 0x1A bytes untouched in both directions.
TEST_F(TextFileTest, WholeFileBytesRoundTripEveryByte) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  const std::string name = dir.File("bytes.bin");
  ASSERT_TRUE(WriteFileWhole(name, bytes));
  std::string back;
  ASSERT_TRUE(ReadFileBytes(name, back));
  EXPECT_EQ(back, bytes);
  ASSERT_TRUE(WriteFileWhole(name, ""));
  // back still holds the 256 bytes read before, so this also shows that reading replaces the
  // string's content instead of adding to it.
  ASSERT_TRUE(ReadFileBytes(name, back));
  EXPECT_EQ(back, "");
  EXPECT_FALSE(ReadFileBytes(dir.File("missing"), back));
  EXPECT_EQ(IOResult(), DosFileNotFound);
}

}  // namespace
}  // namespace tolmar
