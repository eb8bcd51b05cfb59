// The built-in location table: its names, regions and alias keys.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

#include "game/import/location_table.h"

namespace {

using namespace location_table;

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const LocationRow* Find(const std::string& name)
{
    for (const LocationRow& row : kCountries)
        if (name == row.name) return &row;
    return nullptr;
}

TEST(LocationTable, NamesAreDistinctAndOnKnownRegions)
{
    std::set<std::string> names;
    std::set<std::string> continents(std::begin(kContinents), std::end(kContinents));
    std::set<std::string> subregions(std::begin(kSubregions), std::end(kSubregions));
    std::set<std::string> usedSubregions;
    for (const LocationRow& row : kCountries) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_TRUE(continents.count(row.continent)) << row.name;
        EXPECT_TRUE(subregions.count(row.subregion)) << row.name;
        usedSubregions.insert(row.subregion);
    }
    EXPECT_EQ(names.size(), 245u);
    EXPECT_EQ(continents.size(), 7u);
    EXPECT_EQ(subregions.size(), 23u);
    EXPECT_EQ(usedSubregions.size(), 23u);
    EXPECT_STREQ(kCountries[0].name, "Philippines");
    EXPECT_STREQ(kCountries[243].name, "Reunion");
    EXPECT_STREQ(kCountries[244].name, "Ireland");
}

TEST(LocationTable, MendedRegions)
{
    const struct {
        const char* name;
        const char* continent;
        const char* subregion;
    } expected[] = {
        {"Netherlands", "Europe", "Western Europe"},
        {"Ireland", "Europe", "Northern Europe"},
        {"Haiti", "North America", "Caribbean"},
        {"Curacao", "North America", "Caribbean"},
        {"Bonaire, Saint Eustatius and Saba", "North America", "Caribbean"},
        {"Myanmar", "Asia", "South-eastern Asia"},
        {"Indonesia", "Asia", "South-eastern Asia"},
        {"Switzerland", "Europe", "Western Europe"},
        {"Cyprus", "Asia", "Western Asia"},
    };
    for (const auto& e : expected) {
        const LocationRow* row = Find(e.name);
        ASSERT_NE(row, nullptr) << e.name;
        EXPECT_STREQ(row->continent, e.continent) << e.name;
        EXPECT_STREQ(row->subregion, e.subregion) << e.name;
    }
}

TEST(LocationTable, AliasKeysNameOneKnownCountryEach)
{
    std::map<std::string, std::string> byLower;
    std::set<std::string> keys;
    int nonAscii = 0;
    for (const AliasRow& row : kAliases) {
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        EXPECT_NE(Find(row.country), nullptr) << row.country;
        const auto [it, added] = byLower.emplace(Lower(row.key), row.country);
        EXPECT_EQ(it->second, row.country) << row.key;
        for (const char* p = row.key; *p; ++p) {
            if (static_cast<unsigned char>(*p) > 127) ++nonAscii;
        }
    }
    EXPECT_EQ(keys.size(), kAliasCount);
    // Single Windows-1252 bytes, not UTF-8 sequences.
    EXPECT_EQ(nonAscii, 6);
    EXPECT_EQ(byLower.at("irl"), "Ireland");
    EXPECT_EQ(byLower.at("republic of ireland (eire)"), "Ireland");
    EXPECT_EQ(byLower.at("south georgia"), "United States");
    EXPECT_EQ(byLower.at("cura\xe7" "ao"), "Curacao");
    EXPECT_EQ(byLower.at("aze \tazerbaijan"), "Azerbaijan");
    EXPECT_EQ(byLower.at("\tazerbaijan"), "Azerbaijan");
}

}  // namespace
