// The CAPITALIZE dialog run through the dialog host: the word shown twice, the edited
// spelling read back with the room the capitalization offers, Cancel.
#include <gtest/gtest.h>

#include "core/Abort.h"
#include "ui/CapitalizePrompt.h"
#include "ui/support/ScriptedDialogHost.h"

namespace tolmar {
namespace {

using test::MemoryDialogControls;
using test::ScriptedDialogHost;

TEST(CapitalizePromptTest, ShowsTheWordAndReturnsTheEditedSpelling) {
  ScriptedDialogHost dialogs;
  dialogs.Ok([](MemoryDialogControls& c) { c.Type(CapitalizeEditId, "MyVariable"); });
  CapitalizePrompt prompt;
  const CapitalizeAnswer answer = prompt.Run("myvariable", 11);
  EXPECT_EQ(answer.Answer, AnswerOK);
  EXPECT_EQ(answer.Spelling, "MyVariable");
  ASSERT_EQ(dialogs.Dialogs().size(), 1u);
  EXPECT_EQ(dialogs.Dialogs()[0].Resource, "CAPITALIZE");
  EXPECT_EQ(dialogs.Dialogs()[0].Caption, "Capitalize");
  EXPECT_EQ(dialogs.Dialogs()[0].TextsAfterSetUp.at(CapitalizeOldWordId), "myvariable");
  EXPECT_EQ(dialogs.Dialogs()[0].TextsAfterSetUp.at(CapitalizeEditId), "myvariable");
}

TEST(CapitalizePromptTest, ReadsAtMostTheRoomOffered) {
  ScriptedDialogHost dialogs;
  dialogs.Ok([](MemoryDialogControls& c) { c.Type(CapitalizeEditId, "Abcdefgh"); });
  CapitalizePrompt prompt;
  EXPECT_EQ(prompt.Run("abc", 4).Spelling, "Abcd");
}

TEST(CapitalizePromptTest, CancelAndClosingAnswerCancel) {
  ScriptedDialogHost dialogs;
  dialogs.Cancel([](MemoryDialogControls& c) { c.Type(CapitalizeEditId, "XY"); });
  dialogs.Script({{}, {}});  // closed without a button
  CapitalizePrompt prompt;
  EXPECT_EQ(prompt.Run("xy", 3).Answer, AnswerCancel);
  EXPECT_EQ(prompt.Run("xy", 3).Answer, AnswerCancel);
}

// Installed as the capitalization's dialog, it is what an interactive run asks.
TEST(CapitalizePromptTest, ServesTheCapitalizationSeam) {
  ScriptedDialogHost dialogs;
  dialogs.Ok([](MemoryDialogControls& c) { c.Type(CapitalizeEditId, "WriteLn"); });
  CapitalizePrompt prompt;
  CapitalizeDialogHost* previous = CurrentCapitalizeDialogHost();
  SetCapitalizeDialogHost(&prompt);
  SetInteractiveMode(true);
  const CapitalizeAnswer answer = CapitalizeDialog("writeln");
  SetCapitalizeDialogHost(previous);
  EXPECT_EQ(answer.Answer, AnswerOK);
  EXPECT_EQ(answer.Spelling, "WriteLn");
}

}  // namespace
}  // namespace tolmar
