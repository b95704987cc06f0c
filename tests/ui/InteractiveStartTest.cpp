// The interactive start's command line: which file opens, and where its cursor goes.
#include <gtest/gtest.h>

#include <memory>

#include "support/StyleTestFixture.h"
#include "ui/EditorWindow.h"
#include "ui/FrameWindow.h"
#include "ui/InteractiveStart.h"
#include "ui/StatusWindow.h"
#include "ui/support/MemoryWindows.h"

namespace tolmar {
namespace {

TEST(InteractiveStartTest, WhatTheCommandLineOpens) {
  struct Row {
    const char* Name;
    std::vector<std::string> Arguments;
    // Line and Column are 0 when the arguments name no place, as in the "one name" row.
    StartFile Expected;
  };
  const Row rows[] = {
      {"no arguments", {}, {}},
      {"one name", {"unit1.pas"}, {"unit1.pas", 0, 0}},
      {"a name, a line and a column", {"unit1.pas", "40", "3"}, {"unit1.pas", 40, 3}},
      {"two arguments", {"unit1.pas", "40"}, {}},
      {"a column that is no number", {"unit1.pas", "40", "x"}, {}},
      {"line 0", {"unit1.pas", "0", "1"}, {}},
      {"four arguments", {"unit1.pas", "1", "1", "1"}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const StartFile start = StartFileOf(row.Arguments);
    EXPECT_EQ(start.Name, row.Expected.Name);
    EXPECT_EQ(start.Line, row.Expected.Line);
    EXPECT_EQ(start.Column, row.Expected.Column);
  }
}

class InteractiveStartFrameTest : public test::StyleTestFixture {
 protected:
  void SetUp() override {
    test::StyleTestFixture::SetUp();
    frame = std::make_unique<FrameWindow>(status);
  }
  // The frame goes first, while the host and the status window it was built on still exist.
  void TearDown() override { frame.reset(); }

  test::MemoryWindowSystem system;
  test::MemoryMdiHost mdi;
  StatusWindow status{{10, 13}};
  std::unique_ptr<FrameWindow> frame;
};

TEST_F(InteractiveStartFrameTest, OpensTheFileWithTheCursorThere) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  const std::string name = directory.Write("src/long.pas", text);
  OpenStartFile(*frame, {name, "25", "3"});
  ASSERT_NE(CurrentEditor(), nullptr);
  EXPECT_EQ(CurrentEditor()->FileName(), name);
  EXPECT_EQ(CurrentEditor()->Document().CursorPosition(), (TextPosition{2, 24}));
  EXPECT_EQ(status.StatusText(), name + " - 25:3 ");
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(InteractiveStartFrameTest, AMissingFileIsReportedAndNothingOpens) {
  const std::string name = directory.File("missing.pas");
  OpenStartFile(*frame, {name});
  EXPECT_EQ(mdi.EditorWindows().size(), 0u);
  ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Cannot find -- " + name});
  EXPECT_EQ(host.Boxes()[0].Title, "Error");
}

}  // namespace
}  // namespace tolmar
