// The built-in location table: the country names the game knows, each with
// its continent and subregion, and the alias keys by which airport data names
// a country. The install data build turns it into the continent, subregion
// and country tables; the airport import resolves country texts with it.
#pragma once

#include <cstddef>

namespace location_table {

struct LocationRow {
    const char* name;
    const char* continent;
    const char* subregion;
};

// An alias key as airport data writes it (Windows-1252) and its country.
struct AliasRow {
    const char* key;
    const char* country;
};

inline constexpr std::size_t kCountryCount = 245;
inline constexpr std::size_t kAliasCount = 398;

// Continents and subregions in the order of their ids (1, 2, ...).
inline constexpr const char* kContinents[] = {"Asia",       "Europe",        "Africa", "North America",
                                              "Antarctica", "South America", "Oceania"};
inline constexpr const char* kSubregions[] = {
    "South-eastern Asia", "Southern Europe", "Eastern Africa",  "Northern America",
    "Central America",    "Antarctica",      "Northern Europe", "Caribbean",
    "Polynesia",          "Melanesia",       "Australia and New Zealand",
    "Micronesia",         "Southern America", "Western Europe", "Eastern Europe",
    "Northern Africa",    "Western Africa",  "Southern Africa", "Middle Africa",
    "Western Asia",       "Southern Asia",   "Eastern Asia",    "Central Asia"};

// The countries in the order of their ids.
extern const LocationRow kCountries[kCountryCount];
extern const AliasRow kAliases[kAliasCount];

}  // namespace location_table
