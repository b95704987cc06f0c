// Break-line comments: their text for a width and filler, and their recognition.
#include <gtest/gtest.h>

#include <string>

#include "style/StyleBreakLine.h"
#include "style/StyleSettings.h"
#include "support/StyleTestFixture.h"

namespace tolmar {
namespace {

class StyleBreakLineTest : public test::StyleTestFixture {};

TEST_F(StyleBreakLineTest, TextIsExactlyTheWidth) {
  struct Case {
    const char* name;
    int width;
    char filler;
    std::int16_t leftMargin, rightMargin;
    std::string expected;
  };
  // A width w leaves w - 4 fillers between the two-character ends: 80 gives 76. Below 5 the right
  // margin less the left one takes its place, so margins 10 and 60 give 50 and 46 fillers. The
  // result is held between 5 and 255 characters, hence 251 fillers for 400 and a single one for
  // margins 2 and 4.
  const Case cases[] = {
      {"width 80", 80, '-', 0, 80, "(*" + std::string(76, '-') + "*)"},
      {"narrowest", 5, '-', 0, 80, "(*-*)"},
      {"other filler", 10, '=', 0, 80, "(*======*)"},
      {"width 4 takes the line width", 4, '-', 10, 60, "(*" + std::string(46, '-') + "*)"},
      {"width 0 takes the line width", 0, '-', 0, 80, "(*" + std::string(76, '-') + "*)"},
      {"negative width takes the line width", -3, '*', 5, 25, "(*" + std::string(16, '*') + "*)"},
      {"never longer than a string", 400, '-', 0, 80, "(*" + std::string(251, '-') + "*)"},
      {"a line width below 5 gives the shortest break line", 0, '-', 2, 4, "(*-*)"},
      {"a negative line width gives the shortest break line", 0, '-', 90, 80, "(*-*)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Style().Filler = c.filler;
    Style().LeftMargin = c.leftMargin;
    Style().RightMargin = c.rightMargin;
    EXPECT_EQ(BreakLineText(c.width), c.expected);
  }
}

TEST_F(StyleBreakLineTest, RecognisesOnlyLinesOfTheCurrentFiller) {
  // Made while '-' is the filler; the last check needs this text again after the filler has
  // changed.
  const std::string line80 = BreakLineText(80);
  struct Case {
    const char* name;
    std::string text;
    bool expected;
  };
  const Case cases[] = {
      {"as made", line80, true},
      {"two leading blanks", "  " + line80, true},
      {"trailing blanks", line80 + "   ", true},
      {"shortest", "(*-*)", true},
      {"bare comment", "(**)", false},
      {"another character between the dashes", "(*----+----*)", false},
      {"a blank between the dashes", "(*---- ----*)", false},
      {"another filler", "(*=====*)", false},
      {"brace comment", "{-----}", false},
      {"unclosed", "(*-----", false},
      {"leading tab is not trimmed", "\t(*-----*)", false},
      {"text after the comment", "(*-----*) x", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsBreakLine(c.text), c.expected);
  }
  // Recognition follows the filler in force at the call, so the two verdicts of the table are now
  // reversed.
  Style().Filler = '=';
  EXPECT_TRUE(IsBreakLine("(*=====*)"));
  EXPECT_FALSE(IsBreakLine(line80));
}

TEST_F(StyleBreakLineTest, AFillerATextLineCannotHoldIsTheDefaultOne) {
  // Making and recognising have to replace such a filler in the same way, or a line just made
  // would not be recognised. Width 10 shows the substitute as six dashes.
  for (const char filler : {'\0', '\r', '\n', '\x1A'}) {
    SCOPED_TRACE(static_cast<int>(filler));
    // Printed as a number, because these characters would garble the trace.
    Style().Filler = filler;
    EXPECT_EQ(BreakLineText(10), "(*------*)");
    EXPECT_TRUE(IsBreakLine("(*------*)"));
  }
  Style().Filler = '\t';
  EXPECT_EQ(BreakLineText(6), "(*\t\t*)") << "a tab stays in its line";
}

TEST_F(StyleBreakLineTest, EveryBreakLineMadeIsRecognised) {
  struct Case {
    const char* name;
    std::int16_t leftMargin, rightMargin;
  };
  // The line widths are 80, 2, 4 and -10: one usable and three that lead to the shortest line when
  // the requested width is below 5.
  const Case cases[] = {
      {"default margins", 0, 80},
      {"narrowest valid line", 0, 2},
      {"line width 4", 10, 14},
      {"no width at all", 90, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Style().LeftMargin = c.leftMargin;
    Style().RightMargin = c.rightMargin;
    // The range crosses both limits: below 5 the margins decide, and above 255 the text stops
    // growing.
    for (int width = -1; width <= 260; ++width) {
      SCOPED_TRACE(width);
      EXPECT_TRUE(IsBreakLine(BreakLineText(width)));
    }
  }
}

}  // namespace
}  // namespace tolmar
