#include <gtest/gtest.h>

#include "core/encoding.h"
#include "platform/win/codepage.h"

TEST(Encoding, EmptyStaysEmpty) {
    EXPECT_EQ(global_ansi_to_wide(""), u"");
    EXPECT_EQ(global_ansi_to_utf8(""), "");
    EXPECT_EQ(global_utf8_to_ansi(""), "");
    EXPECT_EQ(global_wide_to_utf8(u""), "");
}

TEST(Encoding, Windows1252Vectors) {
    struct Case {
        std::string ansi;
        std::u16string wide;
        std::string utf8;
    };
    const Case cases[] = {
        {"\xFC", u"\u00FC", "\xC3\xBC"},          // ü
        {"\x80", u"\u20AC", "\xE2\x82\xAC"},      // €
        {"\xA7", u"\u00A7", "\xC2\xA7"},          // §
        {"\x9F", u"\u0178", "\xC5\xB8"},          // Ÿ
        {"Stra\xDF" "e", u"Stra\u00DFe", "Stra\xC3\x9F" "e"},
        {"\x81", u"\u0081", "\xC2\x81"},          // undefined byte: its C1 control
    };
    for (const auto& c : cases) {
        EXPECT_EQ(global_ansi_to_wide(c.ansi), c.wide) << c.utf8;
        EXPECT_EQ(global_ansi_to_utf8(c.ansi), c.utf8) << c.utf8;
        EXPECT_EQ(global_utf8_to_ansi(c.utf8), c.ansi) << c.utf8;
        EXPECT_EQ(global_wide_to_utf8(c.wide), c.utf8) << c.utf8;
    }
}

TEST(Encoding, UnmappableBecomesDefaultCharacter) {
    EXPECT_EQ(global_utf8_to_ansi("a\xD0\x96z"), "a?z");            // Cyrillic Zhe
    EXPECT_EQ(global_utf8_to_ansi("\xF0\x9F\x98\x80!"), "?!");      // one character outside the BMP
}

TEST(Encoding, InvalidUtf8IsReplacedNotDropped) {
    // The stray byte becomes U+FFFD, which Windows-1252 lacks.
    EXPECT_EQ(global_utf8_to_ansi("a\xFFz"), "a?z");
}

TEST(Encoding, EmbeddedNul) {
    const std::string withNul("a\0b", 3);
    EXPECT_EQ(global_utf8_to_ansi(withNul), "a");
    EXPECT_EQ(global_ansi_to_wide(withNul), std::u16string(u"a\0b", 3));
    EXPECT_EQ(global_ansi_to_utf8(withNul), withNul);
}

TEST(CodePage, LengthQueryAndShortBuffer) {
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xC3\xBCx", -1, nullptr, 0), 3);  // with the NUL
    char16_t small[1];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab", 2, small, 1), 0);
    BOOL used = FALSE;
    char out[4] = {};
    const char16_t zhe[] = {0x0416};
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, zhe, 1, out, 4, nullptr, &used), 1);
    EXPECT_EQ(out[0], '?');
    EXPECT_TRUE(used);
}
