// Resolves the country texts of imported airports against the location
// database: allowed continents and countries, aliases, stored codes, and the
// nearest city for airports that name no known country.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/xstring.h"

struct loc_data {
    virtual ~loc_data() = default;
    XString name;
    XString code;
    uint32_t country_id = 0, continent_id = 0, subregion_id = 0;
};

class CountryResolver {
public:
    CountryResolver();
    ~CountryResolver();
    CountryResolver(const CountryResolver&) = delete;
    CountryResolver& operator=(const CountryResolver&) = delete;

    // Allowed names/ids/continents from ts_continent.to_load; false when none.
    bool GetAllowedCountrys();
    // The country list, plus the in-memory city grid (loaded once per run).
    void PreloadLocData();
    // The built-in alias table; empty when lowerText is no alias key.
    static XString GetCountryAlias(const XString& lowerText);
    // Rewrites the text (lower case, alias applied).
    bool IsCountryAllowed(XString& country);
    // Known country? Logs an unknown text once per run.
    bool CheckCountryName(XString& country);
    bool GetSetGeoData(const XString& text, uint32_t& countryId, uint32_t& continentId,
                       uint32_t& subregionId);
    // First pass: nearest city in the 500 km box; 0 = none.
    uint32_t CountryByNearestCity(double lat, double lon);
    // Second pass: within 2000 km of a point of any allowed continent; 0 = none.
    uint32_t CountryByContinentPoints(double lat, double lon);
    // The loader's distance test for unknown countries.
    bool NearAllowedContinent(double lat, double lon);
    // True when the position lies within the same reach of a reference point
    // of a continent not marked for loading (an airport there is out of play,
    // not lost).
    bool NearUnmarkedContinent(double lat, double lon);
    const std::vector<uint32_t>& AllowedContinentIds() const;
    // The allowed countries (lower-case names and ids, in the same order).
    const std::vector<XString>& AllowedCountryNames() const;
    const std::vector<uint32_t>& AllowedCountryIds() const;
    // Empties the lists of a run (the reported-country list lives for the process).
    void Reset();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// Reported-country list: process-wide; cleared only by a reset for tests.
void ResetReportedCountries();
