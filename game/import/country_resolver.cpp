#include "game/import/country_resolver.h"

struct CountryResolver::Impl {
    std::vector<uint32_t> allowedContinents;
};

CountryResolver::CountryResolver() : impl(new Impl) {}
CountryResolver::~CountryResolver() { delete impl; }

bool CountryResolver::GetAllowedCountrys() { return false; }
void CountryResolver::PreloadLocData() {}
XString CountryResolver::GetCountryAlias(const XString&) { return {}; }
bool CountryResolver::IsCountryAllowed(XString&) { return false; }
bool CountryResolver::CheckCountryName(XString&) { return false; }
bool CountryResolver::GetSetGeoData(const XString&, uint32_t& countryId, uint32_t& continentId,
                                    uint32_t& subregionId) {
    countryId = continentId = subregionId = 0;
    return false;
}
uint32_t CountryResolver::CountryByNearestCity(double, double) { return 0; }
uint32_t CountryResolver::CountryByContinentPoints(double, double) { return 0; }
bool CountryResolver::NearAllowedContinent(double, double) { return false; }
const std::vector<uint32_t>& CountryResolver::AllowedContinentIds() const { return impl->allowedContinents; }
void CountryResolver::Reset() { impl->allowedContinents.clear(); }

void ResetReportedCountries() {}
