// The code page 437 glyphs: every byte there and back, and the glyphs that matter most.
#include <gtest/gtest.h>

#include "platform/CodePage437.h"

namespace tolmar {
namespace {

TEST(CodePage437Test, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToBytes(BytesToUtf8(all)), all);
}

TEST(CodePage437Test, KnownGlyphs) {
  struct Row {
    unsigned char Byte;
    char32_t Glyph;
  };
  const Row rows[] = {{'A', U'A'},    {9, 0x25CB},    {13, 0x266A},   {127, 0x2302},
                      {0xC4, 0x2500}, {0xCD, 0x2550}, {0xE1, 0x00DF}, {0xFF, 0x00A0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.Byte));
    EXPECT_EQ(GlyphOfByte(row.Byte), row.Glyph);
    unsigned char back = 0;
    ASSERT_TRUE(ByteOfGlyph(row.Glyph, back));
    EXPECT_EQ(back, row.Byte);
  }
}

TEST(CodePage437Test, TextNoByteShowsBecomesAQuestionMark) {
  EXPECT_EQ(Utf8ToBytes("a\xE2\x82\xAC"
                        "b"),
            "a?b");                       // the euro sign
  EXPECT_EQ(Utf8ToBytes("x\xFF"), "x?");  // not UTF-8 at all
}

}  // namespace
}  // namespace tolmar
