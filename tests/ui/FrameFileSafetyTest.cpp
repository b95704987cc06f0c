// The window program's commands that write the user's files. Under injected file failures
// (File Save, Replace Original File and Save Style, each with every open, read, write,
// close, rename and fsync of the command failing in turn) the files on disk are either as
// they were or hold the command's whole result, no temporary file is left, and a command
// whose result is not complete has said so in a box. And Reformat Source does not run
// while a batch run holds the program folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Abort.h"
#include "platform/FileFaults.h"
#include "platform/FolderLock.h"
#include "style/StyleSettings.h"
#include "support/BatchFolders.h"
#include "support/FileFaultKinds.h"
#include "support/ProgramState.h"
#include "support/StyleTestFixture.h"
#include "ui/EditorWindow.h"
#include "ui/FrameCommands.h"
#include "ui/FrameWindow.h"
#include "ui/MdiHost.h"
#include "ui/StatusWindow.h"
#include "ui/support/MemoryWindows.h"
#include "ui/support/ScriptedFileDialogs.h"

namespace tolmar {
namespace {

using test::FileFaultKind;
using test::FileFaultKinds;

constexpr const char* Source =
    "program Counter;\r\nvar i:integer;\r\nbegin\r\ni:=1;\r\nif i>0 then i:=2;\r\nend.\r\n";

class FrameFileSafetyTest : public test::StyleTestFixture {
 protected:
  void TearDown() override {
    ResetFileFaults();
    frame_.reset();
    mdi_.reset();
    test::ResetProgramState();
  }

  // A fresh frame with no window, and the folder of sources holding only counter.pas.
  void FreshStart() {
    frame_.reset();
    mdi_.reset();  // before the new one: a host removes itself when it goes
    mdi_ = std::make_unique<test::MemoryMdiHost>();
    frame_ = std::make_unique<FrameWindow>(status_);
    for (const std::string& name : test::DirectoryNames(directory.Path() + "src"))
      std::remove(directory.File("src/" + name).c_str());
    directory.Write("src/counter.pas", Source);
    AbortRun(AbortCode::No, "");
  }

  EditorWindow* OpenSource() { return frame_->OpenByName(directory.File("src/counter.pas")); }

  // True when a box said that something failed.
  bool FailureShown() const {
    for (const auto& box : host.Boxes()) {
      if (box.Text.find("IOResult") != std::string::npos || box.Text.rfind("Error ", 0) == 0)
        return true;
    }
    return false;
  }

  void ExpectNoTemporaryFiles() const {
    for (const std::string& name : test::DirectoryNames(directory.Path() + "src"))
      EXPECT_NE(name[0], '.') << "left behind: " << name;
  }

  // Runs prepare, then command with every operation of every kind failing in turn;
  // check looks at the files after each.
  void Sweep(const std::function<void()>& prepare, const std::function<void()>& command,
             const std::function<void(bool failureShown)>& check) {
    std::vector<int> counts;
    host.SetDefaultAnswer(IdYes);  // every question is answered Yes
    prepare();
    host.Clear();
    ResetFileFaults();
    command();
    int total = 0;
    for (const FileFaultKind& kind : FileFaultKinds()) {
      counts.push_back(FileOperationCount(kind.operation));
      total += counts.back();
    }
    EXPECT_GT(total, 0) << "the command did no file operation";
    check(false);
    ASSERT_FALSE(FailureShown());
    for (std::size_t k = 0; k < FileFaultKinds().size(); ++k) {
      for (int n = 1; n <= counts[k]; ++n) {
        prepare();
        host.Clear();
        InjectFileFault(FileFaultKinds()[k].operation, n, FileFaultKinds()[k].error);
        command();
        const std::string hit = InjectedFaultName();
        ResetFileFaults();
        SCOPED_TRACE(std::string(FileFaultKinds()[k].name) + " " + std::to_string(n) + " of " +
                     std::to_string(counts[k]) + " (" + hit + ")");
        check(FailureShown());
        ExpectNoTemporaryFiles();
      }
    }
  }

  test::MemoryWindowSystem system_;
  std::unique_ptr<test::MemoryMdiHost> mdi_;
  StatusWindow status_{{10, 13}};
  std::unique_ptr<FrameWindow> frame_;
  test::ScriptedFileDialogs dialogs_;
};

TEST_F(FrameFileSafetyTest, SaveWritesTheWholeTextOrKeepsTheFileAndSaysSo) {
  EditorWindow* window = nullptr;
  std::string edited;
  Sweep(
      [&] {
        FreshStart();
        window = OpenSource();
        ASSERT_NE(window, nullptr);
        window->CharInput('x');  // "xprogram Counter;"
        edited = "x" + std::string(Source);
      },
      [&] { frame_->Command(CM_SAVE); },
      [&](bool failureShown) {
        const std::string now = directory.Read("src/counter.pas");
        if (failureShown) {
          EXPECT_EQ(now, Source);
          EXPECT_TRUE(window->Document().Modified);
        } else {
          EXPECT_EQ(now, edited);
          EXPECT_FALSE(window->Document().Modified);
        }
      });
}

TEST_F(FrameFileSafetyTest, ReplaceOriginalFileKeepsTheSourceOrReplacesItWithItsBackup) {
  std::string reformatted;
  Sweep(
      [&] {
        FreshStart();
        EditorWindow* source = OpenSource();
        ASSERT_NE(source, nullptr);
        frame_->Command(CM_REFORMAT);
        reformatted = directory.Read("src/counter.TLR");
        ASSERT_FALSE(reformatted.empty());
        CurrentMdiHost()->Activate(*source);
      },
      [&] { frame_->Command(CM_REPLACE); },
      [&](bool failureShown) {
        const std::string now = directory.Read("src/counter.pas");
        if (now == Source) {
          EXPECT_TRUE(failureShown) << "the source was not replaced, and nothing said so";
        } else {
          EXPECT_EQ(now, reformatted);
          EXPECT_EQ(directory.Read("src/counter.~as"), Source);
        }
        if (directory.Exists("src/counter.~as")) {
          EXPECT_EQ(directory.Read("src/counter.~as"), Source);
        }
      });
}

TEST_F(FrameFileSafetyTest, SaveStyleWritesTheWholeRecordOrKeepsTheFileAndSaysSo) {
  std::string before;
  std::string after;
  const std::string name = directory.File("src/Mine.STY");
  Sweep(
      [&] {
        FreshStart();
        ResetSettings();
        SaveSettings(name);
        before = directory.Read("src/Mine.STY");
        Style().RightMargin = 60;
        dialogs_.Choose(name);
      },
      [&] { frame_->Command(CM_SAVE_STYLE); },
      [&](bool failureShown) {
        const std::string now = directory.Read("src/Mine.STY");
        if (after.empty() && !failureShown) after = now;  // the clean run's record
        ASSERT_NE(after, before);
        EXPECT_EQ(now, failureShown ? before : after);
      });
}

TEST_F(FrameFileSafetyTest, ReformatSourceRefusesWhileABatchHoldsTheProgramFolder) {
  FreshStart();
  ASSERT_NE(OpenSource(), nullptr);
  FolderLock batch;
  ASSERT_TRUE(batch.TryAcquire(ProgramDirectory()));
  host.Clear();
  frame_->Command(CM_REFORMAT);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Another batch run is using " +
                                                 ProgramDirectory() + ", no changes."});
  EXPECT_FALSE(directory.Exists("src/counter.TLR"));
  batch.Release();
  host.Clear();
  frame_->Command(CM_REFORMAT);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_TRUE(directory.Exists("src/counter.TLR"));
}

}  // namespace
}  // namespace tolmar
