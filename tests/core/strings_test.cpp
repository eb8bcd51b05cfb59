#include <gtest/gtest.h>

#include <vector>

#include "core/encoding.h"
#include "core/strings.h"

TEST(StringCutter, SplitsAtEverySeparator) {
    struct Case {
        const char* text;
        const char* sep;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"a|b|c", "|", {"a", "b", "c"}},
        {"a|", "|", {"a", ""}},
        {"|a", "|", {"", "a"}},
        {"a", "|", {}},
        {"", "|", {}},
        {"a||b", "|", {"a", "", "b"}},
        {"x#|#y#|#z", "#|#", {"x", "y", "z"}},
        {"k = v", " = ", {"k", "v"}},
        {"a|b", "", {}},  // no separator to split at
    };
    for (const auto& c : cases) {
        StringCutter cut;
        EXPECT_EQ(cut.Cut(c.text, c.sep), c.parts.size()) << c.text;
        for (size_t i = 0; i < c.parts.size(); ++i) EXPECT_EQ(cut.GetPart(static_cast<int>(i)), c.parts[i]) << c.text;
    }
}

TEST(StringCutter, GetPartTrimsAndChecksRange) {
    StringCutter cut;
    EXPECT_EQ(cut.Cut("a| b |c", "|"), 3u);
    EXPECT_EQ(cut.GetPart(1), "b");
    EXPECT_EQ(cut.GetPart(3), "");
    EXPECT_EQ(cut.GetPart(-1), "");
    EXPECT_EQ(cut.Cut("plain", "|"), 0u);
    EXPECT_EQ(cut.GetPart(0), "");
    // A text of one NUL counts as empty.
    EXPECT_EQ(cut.Cut(XString(1, '\0'), "|"), 0u);
}

TEST(StringHelpers, TrimOnlyBlanks) {
    XString s = "   ";
    global_str_trim(s);
    EXPECT_EQ(s, "");
    s = "\tx ";
    global_str_trim(s);
    EXPECT_EQ(s, "\tx");
    s = "  a b  ";
    global_str_trim(s);
    EXPECT_EQ(s, "a b");
}

TEST(StringHelpers, FindLastText) {
    EXPECT_EQ(global_find_last_text("a.b.c", ".", 0), 3);
    EXPECT_EQ(global_find_last_text("a.b.c", ".", 3), 1);
    EXPECT_EQ(global_find_last_text("a.b.c", ".", 2), 1);
    EXPECT_EQ(global_find_last_text("a.b.c", ".", 1), -1);
    EXPECT_EQ(global_find_last_text("abc", "x", 0), -1);
    EXPECT_EQ(global_find_last_text("a::b", "::", 0), 1);
}

TEST(StringHelpers, ReplaceAtAndAppend) {
    XString s = "abc";
    global_str_replace_at(s, 1, "XY");
    EXPECT_EQ(s, "aXYc");
    XString t = "a";
    global_str_append(t, "b");
    EXPECT_EQ(global_str_append_copy(t, "c"), "abc");
    EXPECT_EQ(t, "abc");
}

TEST(StringHelpers, ReplaceAll) {
    struct Case { const char *text, *what, *by, *want; } cases[] = {
        {"a@x@b@x@", "@x@", "12", "a12b12"},
        {"aaa", "a", "aa", "aaaaaa"},  // the inserted text is not searched again
        {"abc", "", "z", "abc"},
        {"abc", "d", "z", "abc"},
        {"aaaaa", "aa", "b", "bba"},                          // left to right, no overlaps
        {"\xC3\xA1\xC3\xA1x\xC3\xA1", "\xC3\xA1", "a", "aaxa"},  // shorter, at both ends
        {"abcabc", "abc", "", ""},
    };
    for (const Case& c : cases) {
        std::string t = c.text;
        global_str_replace_all(t, c.what, c.by);
        EXPECT_EQ(t, c.want) << c.text;
    }
}

TEST(StringHelpers, Utf8Validity) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"plain", true},
        {"\xC3\xA4", true},               // U+00E4
        {"\xE2\x82\xAC", true},           // U+20AC
        {"\xF0\x9F\x98\x80", true},       // U+1F600
        {"\xE4", false},                  // a lone Windows-1252 byte
        {"\xC0\x80", false},              // overlong NUL
        {"\xE0\x80\xAF", false},          // overlong
        {"\xED\xA0\x80", false},          // surrogate
        {"\xF4\x90\x80\x80", false},      // above U+10FFFF
        {"\xC3", false},                  // truncated
        {"\xF8\x88\x80\x80\x80", false},  // five-byte lead
    };
    for (const auto& c : cases) EXPECT_EQ(global_is_valid_utf8(c.bytes), c.valid) << c.bytes;
}

TEST(StringHelpers, Utf8ConvertedReadsUtf8AndAnsi) {
    EXPECT_EQ(global_get_utf8_converted("\xC3\xA4"), u"\u00E4");
    EXPECT_EQ(global_get_utf8_converted("\xE4"), u"\u00E4");
    EXPECT_EQ(global_get_utf8_converted("dir/file.txt"), u"dir/file.txt");
    EXPECT_EQ(global_get_utf8_converted(""), u"");
}

// An outside text logged or shown: one line, no control character, every
// script readable, cut at whole characters.
TEST(StringHelpers, PrintableText) {
    struct Case {
        std::string text;
        size_t max;
        std::string shown;
    };
    const Case cases[] = {
        {"V1.300", std::string_view::npos, "V1.300"},
        {"V1\nEVIL injected line\r\n", std::string_view::npos, "V1?EVIL injected line??"},
        {"\x1b[2J\x1b]0;title\x07x", std::string_view::npos, "?[2J?]0;title?x"},
        {std::string("A\0B", 3), std::string_view::npos, "A?B"},
        {"\x7f\xC2\x9B" "31m", std::string_view::npos, "??31m"},                  // DEL, C1 CSI
        {"a\xE2\x80\xA8" "b\xE2\x80\xAE" "c", std::string_view::npos, "a?b?c"},     // line separator, override
        {"a\xE2\x80\x8E" "b\xE2\x80\x8F" "c\xD8\x9C" "d\xE2\x81\xA9", std::string_view::npos,
         "a?b?c?d?"},                                                            // marks, isolate
        {"M\xC3\xBCller \xE6\x9D\xB1\xE4\xBA\xAC \xD8\xA7\xE2\x80\x8C", std::string_view::npos,
         "M\xC3\xBCller \xE6\x9D\xB1\xE4\xBA\xAC \xD8\xA7\xE2\x80\x8C"},  // joiners stay
        {"M\xFCller \x81", std::string_view::npos, "M\xC3\xBCller ?"},           // Windows-1252 bytes
        {"abcdef", 4, "abcd..."},
        {"abcd", 4, "abcd"},
        {"ab\xE6\x9D\xB1", 4, "ab..."},                                       // never half a character
        {"", std::string_view::npos, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(global_printable_text(c.text, c.max), c.shown) << c.text;
}

// A name taken in from outside (a file, an older copy): valid UTF-8, no
// control or layout character, at most the limit's characters, cut whole.
TEST(StringHelpers, NameText) {
    struct Case {
        std::string text;
        size_t max;
        std::string kept;
    };
    const Case cases[] = {
        {"Cessna 172", 200, "Cessna 172"},
        {"Alpine Air\x7f", 200, "Alpine Air"},
        {"A\tB\nC\xC2\x9B" "D", 200, "A BCD"},  // a tab a blank, a line break dropped
        {"\xE2\x80\xAE" "Ac\xE2\x80\x8F" "me\xD8\x9C\xE2\x80\xA8\xE2\x81\xA6", 200, "Acme"},
        {"\xC3\xA4\xC3\xB6\xC3\xBC", 2, "\xC3\xA4\xC3\xB6"},  // cut on a character boundary
        {"\x7f\x7f" "abc", 2, "ab"},                          // dropped characters do not count
        {"M\xFCller", 200, "M\xC3\xBCller"},                  // Windows-1252 bytes
        {std::string(300, 'x'), 200, std::string(200, 'x')},
        // Cut where a character the player sees ends: a flag (two regional
        // indicators), a letter with its accent, a family (five code points
        // joined) at the limit go whole.
        {"ab\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 3, "ab"},
        {"abe\xCC\x81", 3, "ab"},
        {"abe\xCC\x81", 4, "abe\xCC\x81"},
        {"a\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 4, "a"},
    };
    for (const Case& c : cases) EXPECT_EQ(global_name_text(c.text, c.max), c.kept) << c.text;
}

TEST(StringHelpers, ClusterCut) {
    const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    struct Case {
        std::string text;
        size_t chars;
        size_t bytes;
        size_t cut;
    };
    const Case cases[] = {
        {"abc", 2, std::string::npos, 2},
        {"abc", 5, std::string::npos, 3},
        {"ab" + flag + "c", 3, std::string::npos, 2},
        {"ab" + flag + "c", 4, std::string::npos, 10},
        {"ab" + flag, 4, 9, 2},  // bytes bound it too
        {"e\xCC\x81" "f", 1, std::string::npos, 0},
        {"x" + family + "y", 5, std::string::npos, 1},
        {"x" + family + "y", 6, std::string::npos, 19},
        {"\xE4\xE4\xE4", 2, std::string::npos, 2},  // Windows-1252 bytes, one character each
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(global_cluster_cut(c.text, c.chars, c.bytes), c.cut) << c.text;
    // The registration's bytes: half a flag is no character.
    EXPECT_EQ(global_cut_to_bytes(std::string(35, 'A') + flag, 39), std::string(35, 'A'));
    EXPECT_EQ(global_cut_to_bytes("ab\xC3\xA4", 3), "ab");
}

TEST(StringHelpers, ColorToFloat) {
    EXPECT_FLOAT_EQ(global_color_to_float(255), 1.0f);
    EXPECT_FLOAT_EQ(global_color_to_float(0), 0.0f);
    EXPECT_NEAR(global_color_to_float(128), 0.502f, 0.001f);
}

TEST(XStringCase, UpperAndLowerCopies) {
    const XString s = "eddf-Hamburg \xE4";
    EXPECT_EQ(s.ToUpper(), "EDDF-HAMBURG \xE4");
    EXPECT_EQ(XString::ToLower("ABC"), "abc");
    EXPECT_EQ(s, "eddf-Hamburg \xE4");
}
