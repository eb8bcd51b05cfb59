// The airport import's accent table and default-pack folder list.
#include "ui/layouts/airport_import_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using layouts::AccentTransliterations;
using layouts::IsGlobalAirportFolder;
using layouts::TransliterateAccents;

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
