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

TEST(CodePage437Test, TheCharactersOfATextKeepTheirControls) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    const auto byte = static_cast<unsigned char>(b);
    const char32_t c = CharacterOfByte(byte);
    EXPECT_EQ(c, b < 32 || b == 127 ? static_cast<char32_t>(b) : GlyphOfByte(byte));
    unsigned char back = 0;
    ASSERT_TRUE(ByteOfCharacter(c, back));
    EXPECT_EQ(back, byte);
  }
  unsigned char byte = 0;
  EXPECT_FALSE(ByteOfCharacter(0x263A, byte));   // the glyph of 1 is no character of a text
  EXPECT_FALSE(ByteOfCharacter(0x20AC, byte));   // the euro sign is in no byte
  EXPECT_FALSE(ByteOfCharacter(0x0082, byte));   // nor a C1 control
  EXPECT_FALSE(ByteOfCharacter(0x1F600, byte));  // nor anything outside the basic plane
}

TEST(CodePage437Test, TextNoByteShowsBecomesAQuestionMark) {
  EXPECT_EQ(Utf8ToBytes("a\xE2\x82\xAC"
                        "b"),
            "a?b");                       // the euro sign
  EXPECT_EQ(Utf8ToBytes("x\xFF"), "x?");  // not UTF-8 at all
}

}  // namespace
}  // namespace tolmar
