// The lines of a document in one block: edits, the block's rebuilds, the room loading reads
// into.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/LineStore.h"

namespace tolmar {
namespace {

using Lines = std::vector<std::string>;

// Every line as the model has it, each followed in the block by a NUL.
void ExpectLines(const LineStore& store, const Lines& model) {
  ASSERT_EQ(store.Count(), static_cast<int>(model.size()));
  for (int i = 0; i < store.Count(); ++i) {
    SCOPED_TRACE(i);
    const std::string_view line = store.Line(i);
    EXPECT_EQ(line, model[static_cast<std::size_t>(i)]);
    EXPECT_EQ(line.data()[line.size()], '\0');
  }
}

// A text of its own, or a copy of a line's text taken from the store itself.
struct Text {
  std::string text;
  int ownLine = -1;  // the line whose view is handed in, when not -1
};

std::string_view ViewOf(const LineStore& store, const Text& text) {
  return text.ownLine >= 0 ? store.Line(text.ownLine) : std::string_view(text.text);
}

std::string Expected(const Lines& model, const Text& text) {
  return text.ownLine >= 0 ? model[static_cast<std::size_t>(text.ownLine)] : text.text;
}

TEST(LineStoreTest, EditsKeepEveryLineWhateverTheyHandIn) {
  enum class Edit { Append, Insert, Replace, Remove };
  struct Step {
    Edit edit;
    int index;
    Text text;
  };
  const std::string longText(200, 'L');
  const std::vector<Step> steps = {
      {Edit::Append, 0, {"begin"}},
      {Edit::Append, 0, {""}},
      {Edit::Append, 0, {longText}},
      // Views of the store's own lines while the block is full: the text moves with a rebuild.
      {Edit::Append, 0, {"", 2}},
      {Edit::Insert, 0, {"", 3}},
      {Edit::Insert, 5, {"end."}},
      {Edit::Replace, 1, {"", 1}},
      {Edit::Replace, 0, {"", 4}},
      {Edit::Replace, 2, {"x"}},
      {Edit::Remove, 3, {}},
      {Edit::Insert, 2, {"", 0}},
      {Edit::Remove, 0, {}},
      {Edit::Replace, 0, {""}},
      {Edit::Append, 0, {"", 3}},
  };
  LineStore store;
  Lines model;
  for (std::size_t n = 0; n < steps.size(); ++n) {
    SCOPED_TRACE("step " + std::to_string(n));
    const Step& step = steps[n];
    const auto at = static_cast<std::size_t>(step.index);
    switch (step.edit) {
      case Edit::Append:
        model.push_back(Expected(model, step.text));
        store.Append(ViewOf(store, step.text));
        break;
      case Edit::Insert:
        model.insert(model.begin() + step.index, Expected(model, step.text));
        store.Insert(step.index, ViewOf(store, step.text));
        break;
      case Edit::Replace:
        model[at] = Expected(model, step.text);
        store.Replace(step.index, ViewOf(store, step.text));
        break;
      case Edit::Remove:
        model.erase(model.begin() + step.index);
        store.Remove(step.index);
        break;
    }
    ExpectLines(store, model);
  }
}

// A line replaced again and again leaves its old texts behind in the block; a rebuild drops
// them, so the block stays within a few times what the lines hold.
TEST(LineStoreTest, ReplacedTextIsDroppedWhenTheBlockIsRebuilt) {
  LineStore store;
  Lines model;
  for (int i = 0; i < 50; ++i) {
    model.push_back("line " + std::to_string(i));
    store.Append(model.back());
  }
  const char* first = store.Line(0).data();
  bool moved = false;
  for (int round = 0; round < 2000; ++round) {
    const int index = round * 7 % 50;
    model[static_cast<std::size_t>(index)] = std::string(static_cast<std::size_t>(round % 60), 'r');
    store.Replace(index, model[static_cast<std::size_t>(index)]);
    moved = moved || store.Line(0).data() != first;
  }
  ExpectLines(store, model);
  EXPECT_TRUE(moved) << "the block was never rebuilt";
  // 2,000 replacements of up to 60 characters, about 60,000 bytes, written into a block that
  // is rebuilt at twice the lines' size: the lines stay within one block of a few KB.
  std::size_t held = 0;
  for (int i = 0; i < store.Count(); ++i) held += store.Line(i).size() + 1;
  const char* lowest = store.Line(0).data();
  const char* highest = lowest;
  for (int i = 0; i < store.Count(); ++i) {
    lowest = std::min(lowest, store.Line(i).data());
    highest = std::max(highest, store.Line(i).data());
  }
  EXPECT_LE(static_cast<std::size_t>(highest - lowest), 4 * held + 64);
}

// Storing the cursor line again unchanged, as every move of the cursor to another line
// does, writes nothing: the block does not fill with copies of it.
TEST(LineStoreTest, ALineReplacedByTheSameTextStaysWhereItIs) {
  LineStore store;
  store.Append("begin");
  store.Append("  x := 1;");
  const char* before = store.Line(1).data();
  for (int i = 0; i < 1000; ++i) store.Replace(1, std::string("  x := 1;"));
  EXPECT_EQ(store.Line(1).data(), before);
  ExpectLines(store, {"begin", "  x := 1;"});
}

// Loading reads into the room and appends the lines from there: a line appended from the
// room stays where it was read, and the rest of the room is left as it was.
TEST(LineStoreTest, ALineAppendedFromTheRoomStaysWhereItWasRead) {
  LineStore store;
  store.Append("before");
  const std::span<char> room = store.AppendRoom(8, 32);
  ASSERT_GE(room.size(), 32u);
  const std::string read = "first\nsecond\n";
  std::memcpy(room.data(), read.data(), read.size());
  store.AppendInRoom(std::string_view(room.data(), 5));
  EXPECT_EQ(store.Line(1).data(), room.data());
  EXPECT_EQ(std::string_view(room.data() + 6, 7), "second\n");
  store.AppendInRoom(std::string_view(room.data() + 6, 6));
  EXPECT_EQ(store.Line(2).data(), room.data() + 6);
  // A text from elsewhere goes in front of what is left of the room, which stays in place.
  store.Append("x");
  EXPECT_EQ(store.Line(3).data(), room.data() + 13);
  ExpectLines(store, {"before", "first", "second", "x"});
}

TEST(LineStoreTest, StoresCompareByTheirLines) {
  LineStore a;
  LineStore b;
  EXPECT_TRUE(a == b);
  a.Append("one");
  EXPECT_FALSE(a == b);
  b.Append("x");
  b.Replace(0, "one");
  EXPECT_TRUE(a == b);
  b.Append("");
  EXPECT_FALSE(a == b);
}

}  // namespace
}  // namespace tolmar
