// The clipboard buffer: its size limit and its exchange with the system clipboard.
#include <gtest/gtest.h>

#include <string>

#include "document/ClipboardBuffer.h"
#include "platform/ClipboardHost.h"
#include "support/ScriptedMessageHost.h"

namespace tolmar {
namespace {

// Exercises the path between the program's own clipboard buffer and a clipboard host, here an
// in-memory one that can be locked to imitate a clipboard in use. Fill loads the buffer, Put hands
// its text to the host, and Get replaces it with the host's text. Error boxes land in host_, where
// tests read them back. Buffer and installed host are global state, so they are set up and
// released around each test.
class ClipboardBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitClipboardBuffer();
    SetClipboardHost(&clipboard_);
  }
  void TearDown() override {
    // The host is a pointer to a member of this fixture and must be withdrawn before the member is
    // destroyed.
    SetClipboardHost(nullptr);
    FreeClipboardBuffer();
  }
  std::vector<std::string> Shown() const { return host_.BoxTexts(); }

  test::ScriptedMessageHost host_;
  MemoryClipboard clipboard_;
};

TEST_F(ClipboardBufferTest, StartsEmpty) {
  EXPECT_EQ(ClipboardBufferSize(), 0);
  EXPECT_EQ(ClipboardBufferText(), "");
  // An empty buffer is refused before anything reaches the clipboard.
  EXPECT_FALSE(PutClipboardText());
  EXPECT_FALSE(clipboard_.HasText());
}

TEST_F(ClipboardBufferTest, FillTakesTextThatFitsBelowTheLimit) {
  struct Row {
    const char* name;
    // The length excludes the NUL, the size includes it: a fill needs length + 1 <= size <
    // ClipboardLimit.
    std::size_t length;
    int size;
    bool filled;
  } rows[] = {
      {"size counted larger than the text", 3, 10, true},
      {"exactly the text and its NUL", 3, 4, true},
      {"no room for the NUL", 3, 3, false},
      {"largest size", ClipboardLimit - 2u, ClipboardLimit - 1, true},
      {"at the limit", 10, ClipboardLimit, false},
      {"size 0", 0, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string text(row.length, 't');
    EXPECT_EQ(FillClipboardBuffer(text, static_cast<std::uint16_t>(row.size)), row.filled);
    // The rows share one buffer, so a refused fill must also clear what the row before it left
    // behind.
    EXPECT_EQ(ClipboardBufferSize(), row.filled ? row.size : 0);
    EXPECT_EQ(ClipboardBufferText(), row.filled ? text : "");
  }
}

// The buffer's own text filled in again (into a larger block): the old block still holds
// the text while it is copied.
TEST_F(ClipboardBufferTest, TheBuffersOwnTextCanFillItAgain) {
  ASSERT_TRUE(FillClipboardBuffer("kept", 5));
  ASSERT_TRUE(FillClipboardBuffer(ClipboardBufferText(), 20));
  EXPECT_EQ(ClipboardBufferText(), "kept");
  // The size is the one passed in, not the text length plus one.
  EXPECT_EQ(ClipboardBufferSize(), 20);
  // Refused, it still leaves the buffer empty.
  EXPECT_FALSE(FillClipboardBuffer(ClipboardBufferText(), 4));
  EXPECT_EQ(ClipboardBufferSize(), 0);
}

TEST_F(ClipboardBufferTest, PutHandsTheTextOverAndEmptiesTheBuffer) {
  ASSERT_TRUE(FillClipboardBuffer("one\r\ntwo", 20));
  EXPECT_TRUE(PutClipboardText());
  // The size was given as 20, but just the 8 characters before the NUL are handed over.
  EXPECT_EQ(clipboard_.Text(), "one\r\ntwo");
  EXPECT_EQ(ClipboardBufferSize(), 0);
}

TEST_F(ClipboardBufferTest, PutToAClipboardThatCannotBeOpenedKeepsTheBuffer) {
  clipboard_.PutText("theirs");
  // Locked after the text is placed, so that the check at the end can show it was not replaced.
  clipboard_.SetLocked(true);
  ASSERT_TRUE(FillClipboardBuffer("mine", 5));
  EXPECT_FALSE(PutClipboardText());
  EXPECT_EQ(Shown(), std::vector<std::string>{"Cannot open clipboard"});
  EXPECT_EQ(host_.Boxes()[0].Title, "Error");
  // A failed Put keeps the text, so it is not lost; a successful one empties the buffer.
  EXPECT_EQ(ClipboardBufferText(), "mine");
  EXPECT_EQ(clipboard_.Text(), "theirs");
}

TEST_F(ClipboardBufferTest, GetTakesTheTextUpToItsFirstNul) {
  // The explicit length of 5 keeps the characters after the NUL, where a plain literal would stop
  // at "ab".
  clipboard_.PutText(std::string("ab\0cd", 5));
  EXPECT_TRUE(GetClipboardText());
  EXPECT_EQ(ClipboardBufferText(), "ab");
  EXPECT_EQ(ClipboardBufferSize(), 3);

  // Empty text still counts as text: Get succeeds and stores just the NUL, hence size 1.
  clipboard_.PutText("");
  EXPECT_TRUE(GetClipboardText());
  EXPECT_EQ(ClipboardBufferSize(), 1);
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(ClipboardBufferTest, GetWithoutTextKeepsTheBuffer) {
  ASSERT_TRUE(FillClipboardBuffer("kept", 5));
  // Nothing was put on the clipboard, so Get fails without a message and leaves the buffer alone.
  EXPECT_FALSE(GetClipboardText());
  EXPECT_EQ(ClipboardBufferText(), "kept");
  EXPECT_TRUE(host_.Boxes().empty());
}

TEST_F(ClipboardBufferTest, GetRefusesTextThatDoesNotFitBelowTheLimit) {
  clipboard_.PutText(std::string(ClipboardLimit - 2u, 'x'));
  EXPECT_TRUE(GetClipboardText());
  EXPECT_EQ(ClipboardBufferSize(), ClipboardLimit - 1);

  // One character more makes the size with its NUL equal to the limit, which is refused; the
  // buffer filled just above is emptied too.
  clipboard_.PutText(std::string(ClipboardLimit - 1u, 'x'));
  EXPECT_FALSE(GetClipboardText());
  EXPECT_EQ(ClipboardBufferSize(), 0);

  // With its NUL this is 200001, which would wrap to 3393 in 16 bits, so the length has to be
  // checked before it is narrowed.
  clipboard_.PutText(std::string(200000, 'x'));  // more than a 16-bit size can count
  EXPECT_FALSE(GetClipboardText());
  EXPECT_EQ(ClipboardBufferSize(), 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Clipboard text too large to paste",
                                               "Clipboard text too large to paste"}));
}

TEST_F(ClipboardBufferTest, GetFromAClipboardThatCannotBeOpened) {
  clipboard_.PutText("theirs");
  clipboard_.SetLocked(true);
  ASSERT_TRUE(FillClipboardBuffer("old", 4));
  EXPECT_FALSE(GetClipboardText());
  // Unlike a clipboard without text, one that cannot be opened costs the buffer its old content.
  EXPECT_EQ(ClipboardBufferSize(), 0);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Cannot open clipboard"});
}

TEST_F(ClipboardBufferTest, WithoutAnInstalledHostTheMemoryClipboardServes) {
  // With no host set, a separate in-memory clipboard takes over. Put empties the buffer, so the
  // text found afterwards came back through that clipboard, and the fixture's own stays untouched.
  SetClipboardHost(nullptr);
  ASSERT_TRUE(FillClipboardBuffer("round trip", 11));
  ASSERT_TRUE(PutClipboardText());
  ASSERT_TRUE(GetClipboardText());
  EXPECT_EQ(ClipboardBufferText(), "round trip");
  EXPECT_FALSE(clipboard_.HasText());
}

}  // namespace
}  // namespace tolmar
