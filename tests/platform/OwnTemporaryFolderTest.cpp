// A process's own folder for its temporary files: the replacements of targets in its
// directory, however that directory is named, make their temporary files in it; other
// targets' stay beside them; a folder that cannot be made leaves every file beside its
// target; the folder's removal takes this process's leftovers with it and nothing else.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/FileNames.h"
#include "platform/FileReplacement.h"
#include "platform/FileResult.h"
#include "platform/OwnTemporaryFolder.h"
#include "platform/TemporaryNames.h"
#include "support/BatchFolders.h"
#include "support/TempDirectory.h"

namespace tolmar {
namespace {

using test::TempDirectory;

class OwnTemporaryFolderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    RemoveOwnTemporaryFolder();
    IOResult();
  }

  std::string OwnName() const { return OwnTemporaryFolderName(static_cast<int>(getpid())); }

  // Replaces name with text; gives the temporary file's name it went through.
  static std::string ReplacedThrough(const std::string& name, const std::string& text) {
    Replacement replacement;
    if (!BeginReplacement(name, replacement, -1)) {
      ADD_FAILURE() << "not begun: " << name;
      return {};
    }
    const std::string temporary = replacement.temporary;
    std::fputs(text.c_str(), replacement.file);
    EXPECT_TRUE(FinishReplacement(replacement, false)) << name;
    return temporary;
  }

  // The name of the folder that holds name (a name with a '/').
  static std::string LastFolder(const std::string& name) {
    return std::filesystem::path(name).parent_path().filename().string();
  }

  TempDirectory dir_;
  TempDirectory elsewhere_;
};

TEST_F(OwnTemporaryFolderTest, TargetsInItsDirectoryHaveTheirTemporaryFilesInIt) {
  ASSERT_TRUE(MakeOwnTemporaryFolder(dir_.Path()));
  struct stat info;
  ASSERT_EQ(stat(dir_.File(OwnName()).c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  // The directory named by a link to it, and relative to the current directory.
  ASSERT_EQ(symlink(dir_.Path().c_str(), elsewhere_.File("link").c_str()), 0);
  dir_.Write("old.pas", "old");
  const test::CurrentDirectoryScope here(dir_.Path());
  const struct {
    std::string name;
    std::string target;
  } cases[] = {
      {"existing, by full name", dir_.File("old.pas")},
      {"new, by full name", dir_.File("new.pas")},
      {"new, through a link", elsewhere_.File("link/linked.pas")},
      {"new, relative", "relative.pas"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string temporary = ReplacedThrough(c.target, "text of " + c.name);
    EXPECT_EQ(LastFolder(temporary), OwnName()) << temporary;
    EXPECT_EQ(dir_.Read(c.target.substr(c.target.rfind('/') + 1)), "text of " + c.name);
  }
  EXPECT_EQ(test::DirectoryNames(dir_.File(OwnName())), std::vector<std::string>{});
  // A target elsewhere keeps its temporary file beside it.
  EXPECT_EQ(DirectoryPart(ReplacedThrough(elsewhere_.File("b.pas"), "b")), elsewhere_.Path());

  RemoveOwnTemporaryFolder();
  EXPECT_FALSE(dir_.Exists(OwnName()));
  EXPECT_EQ(DirectoryPart(ReplacedThrough(dir_.File("old.pas"), "again")), dir_.Path());
}

// Where the name is taken, or the directory is missing, nothing is made and every
// temporary file stays beside its target; what bears the name is left as it was.
TEST_F(OwnTemporaryFolderTest, WithoutTheFolderTheTemporaryFilesGoBesideTheirTargets) {
  dir_.Write(OwnName(), "someone else's");
  EXPECT_FALSE(MakeOwnTemporaryFolder(dir_.Path()));
  EXPECT_EQ(DirectoryPart(ReplacedThrough(dir_.File("a.pas"), "a")), dir_.Path());
  RemoveOwnTemporaryFolder();
  EXPECT_EQ(dir_.Read(OwnName()), "someone else's");

  EXPECT_FALSE(MakeOwnTemporaryFolder(dir_.File("missing/")));
  EXPECT_FALSE(dir_.Exists("missing"));
}

// At its removal, this process's temporary files still in it go with it; anything else
// in it keeps it, and is kept.
TEST_F(OwnTemporaryFolderTest, ItsRemovalTakesThisProcesssLeftoversAndNothingElse) {
  for (const bool foreignFile : {false, true}) {
    SCOPED_TRACE(foreignFile);
    ASSERT_TRUE(MakeOwnTemporaryFolder(dir_.Path()));
    Replacement left;
    ASSERT_TRUE(BeginReplacement(dir_.File("a.pas"), left, -1));
    std::fclose(left.file);  // never finished nor abandoned: left behind
    if (foreignFile) dir_.Write(OwnName() + "/other", "not a temporary file");
    RemoveOwnTemporaryFolder();
    if (foreignFile) {
      EXPECT_EQ(test::DirectoryNames(dir_.File(OwnName())), std::vector<std::string>{"other"});
      std::remove(dir_.File(OwnName() + "/other").c_str());
      rmdir(dir_.File(OwnName()).c_str());
    } else {
      EXPECT_EQ(test::DirectoryNames(dir_.Path()), std::vector<std::string>{});
    }
    left.file = nullptr;
    AbandonReplacement(left);  // only its registration with the stop signals is left
  }
}

}  // namespace
}  // namespace tolmar
