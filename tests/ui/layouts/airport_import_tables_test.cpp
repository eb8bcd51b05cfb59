// The airport import's two tables: every accent row in its order and the
// folder list with its empty end; the country values folded with them and
// the default pack's folder matched by its exact name.
#include "ui/layouts/airport_import_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using layouts::AccentTransliterations;
using layouts::IsGlobalAirportFolder;
using layouts::TransliterateAccents;

std::string Hex(const char* s) {
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p) {
        static const char* digits = "0123456789ABCDEF";
        if (!out.empty()) out += ' ';
        out += digits[*p >> 4];
        out += digits[*p & 15];
    }
    return out;
}

TEST(AirportImportTables, AccentRowsInTheirOrder) {
    // UTF-8 form, single-byte form, replacement.
    const std::vector<std::vector<std::string>> rows = {
        {"C3 A1", "E1", "a"},     {"C3 84", "C4", "Ae"}, {"C3 A4", "E4", "ae"}, {"C3 AD 2D", "ED", "i"},
        {"C3 B6", "F6", "oe"},    {"C3 96", "D6", "Oe"}, {"C3 9C", "DC", "Ue"}, {"C3 BC", "FC", "ue"},
        {"C3 9F", "DF", "ss"},    {"C3 A9", "E9", "e"},  {"C3 A8", "E8", "e"},  {"C3 B3", "F3", "o"},
        {"C3 BA", "FA", "u"},     {"C3 2A", "ED", "i"},  {"C3 81", "C1", "A"},  {"C3 89", "C9", "E"},
        {"C3 8D", "CD", "I"},     {"C3 93", "D3", "O"},  {"C3 9A", "DA", "U"},  {"C3 B1", "F1", "n"},
        {"C3 A7", "E7", "c"},     {"C3 91", "D1", "N"},  {"C3 87", "C7", "C"},  {"C3 A4", "E4", "ae"},
        {"C3 AB", "EB", "e"},     {"C3 AF", "EF", "i"},  {"C3 B6", "F6", "oe"}, {"C3 BC", "FC", "ue"},
        {"C3 84", "C4", "Ae"},    {"C3 8B", "CB", "E"},  {"C3 8F", "CF", "I"},  {"C3 96", "D6", "Oe"},
        {"C3 9C", "DC", "Ue"},    {"C3 B4", "F4", "o"},  {"", "", ""},
    };
    ASSERT_EQ(layouts::kAccentTransliterationCount, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = layouts::AccentTransliterations[i];
        EXPECT_EQ((std::vector<std::string>{Hex(r.utf8), Hex(r.singleByte), r.replacement}), rows[i])
            << "row " << i;
    }
}

TEST(AirportImportTables, FolderListEndsWithAnEmptyEntry) {
    ASSERT_EQ(layouts::kGlobalAirportFolderCount, 2u);
    EXPECT_STREQ(layouts::GlobalAirportFolders[0], "Global Airports");
    EXPECT_STREQ(layouts::GlobalAirportFolders[1], "");
}

TEST(AccentTransliteration, CountryValues) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"\xC3\x96sterreich", "Oesterreich"},
        {"Cura\xC3\xA7"
         "ao",
         "Curacao"},
        {"Deutschland", "Deutschland"},
        {"\xC3\x84gypten \xC3\x84gypten", "Aegypten Aegypten"},  // every occurrence
        {"Espa\xC3\xB1"
         "a",
         "Espana"},
        {"Per\xC3\xBA", "Peru"},
        {"C\xC3\xB4te d'Ivoire", "Cote d'Ivoire"},
        {"Stra\xC3\x9F"
         "e",
         "Strasse"},
        // Row 4 takes the hyphen with the letter; a plain "í" has no row.
        {"Mont\xC3\xAD-Bas", "MontiBas"},
        {"Mont\xC3\xAD", "Mont\xC3\xAD"},
        // Row 14: C3 followed by "*", not UTF-8.
        {"Ha\xC3*ti", "Haiti"},
        // Letters without a row stay.
        {"\xC3\x85land Islands", "\xC3\x85land Islands"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TransliterateAccents(c.in), c.out) << c.in;
    }
}

// One pass over the table leaves no searched form, even where a letter's
// bytes are followed by the next form's.
TEST(AccentTransliteration, OnePassLeavesNoListedForm) {
    std::string all;
    for (const auto& row : AccentTransliterations) all += row.utf8;
    const XString folded = TransliterateAccents(all);
    for (const auto& row : AccentTransliterations) {
        if (row.utf8[0] == '\0') break;
        EXPECT_EQ(folded.find(row.utf8), std::string::npos) << folded;
    }
    EXPECT_EQ(folded.find('\xC3'), std::string::npos) << folded;
}

TEST(GlobalAirportFolders, ExactNameOnly) {
    EXPECT_TRUE(IsGlobalAirportFolder("Global Airports"));
    EXPECT_FALSE(IsGlobalAirportFolder("global airports"));
    EXPECT_FALSE(IsGlobalAirportFolder("Global Airports "));
    EXPECT_FALSE(IsGlobalAirportFolder(""));
}

}  // namespace
