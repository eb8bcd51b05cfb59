// The company's FBOs and the airport lookups by code, and the player's
// position as the game keeps it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"

// One FBO as the lookups return it (field order as stored by callers).
struct FBOListEntry {
    uint32_t fbo_id = 0;
    XString icao;
    XString icao_name;
    XString text;  // left empty by the lookups
    XString country_bez;
    std::vector<XString> texts;  // left empty by the lookups
    std::vector<RunwayData> runways;  // left empty by the lookups
    uint32_t icao_id = 0;
    uint32_t country_id = 0;
    uint64_t reserved = 0;
    double lat = 0.0;
    double lon = 0.0;
    double sar_radius = 0.0;
    bool main_fbo = false;
    bool not_main = true;
    bool rand_missions = false;
    int apsz_size = 0;
    std::vector<std::array<double, 3>> points;  // left empty by the lookups
    std::vector<uint32_t> mission_types;
    bool domestic = false;
    bool multilegs_acive = false;
};

namespace G_WRAPPER {

// The unlocked FBOs of the active account (all false) or of every account,
// one per airport, from the list's cache unless it is empty or reload is
// set. An FBO whose airport is unknown is moved to the nearest airport within
// 2 km (for every account), else left out. Any thread. Throws ErrorList.
void GetFBOList(std::vector<FBOListEntry>& out, bool all, bool reload);
// Empties both FBO caches (after an FBO or the account changed).
void ClearFBOCache();
// True when the active account has an unlocked FBO at the airport; isMain
// then tells whether it is the main one. Throws ErrorList.
bool CheckIfFBO(XString icao, bool& isMain);
// True when the active account has its main FBO; makes the first FBO the
// main one when none is. Throws ErrorList.
bool CheckIfMainFBO();
// Whether an own FBO is at the airport, and the size class of an own FBO's
// airport (0 for an unknown FBO).
bool IsFBOIcao(XString icao);
int GetFBOAirportSize(uint32_t fboId);
// The FBO's stored position; 0/0 when there is none. Throws ErrorList.
void GetFBOLocation(uint32_t fboId, double& lat, double& lon);
// The mission types (at most 5, never 4) the FBO serves. Throws ErrorList.
void GetFBOTypeList(uint32_t fboId, std::vector<uint32_t>& out);
// Search-and-rescue radius of a rescue requirement of an FBO's mission.
double GetSarRadius(double value, uint32_t fboId);

// Name of the airport as an FBO of any account stores it. Throws ErrorList.
void GetIcaoName(XString icao, XString& out);
// Size class of the airport; 0 when unknown. Throws ErrorList.
int GetIcaoAirportSize(XString icao);
// Reference point (single precision) and size class; false when unknown or
// at latitude or longitude 0. Never throws.
bool GetLatLon(XString icao, float& lat, float& lon, int& size);
bool GetIcaoLatLon(XString icao, float& lat, float& lon);
// The airport from the current airport, the nearby airports or the location
// database (with the asked-for data); a cleared record but for the ICAO when
// unknown, a cleared one while the location thread holds the nearby list.
// Never throws.
void GetIcaoData(XString icao, airport_location& out, bool withTaxiNetwork, bool withRampsAndRunways);
// GetIcaoData under the name the flight tracking uses: true when out was
// filled.
bool GetIcaoLocation(XString icao, airport_location& out, bool withTaxiNetwork, bool withRampsAndRunways);
// Whether the location database knows the airport (IcaoLoaded never throws,
// CheckIfCountryIsMissing throws ErrorList).
bool IcaoLoaded(XString icao);
bool CheckIfCountryIsMissing(XString icao);
// True when the location database holds airports. Throws ErrorList.
bool CheckIfIcaos();
// True when a country is marked for the airport import. Throws ErrorList.
bool CheckIfMarkedCountry();
// True when a continent is marked for a (re)load. Throws ErrorList.
bool IsContinentReload();

// ICAO of the current airport; empty while the player is at no airport.
void GetActIcao(XString& out);
XString GetActIcao();
// The current airport; at no airport only out's lat/lon change (to the
// player's position).
void GetActLocation(airport_location& out);
// Stores the player's position (lat/lon in single precision) for the game.
void SetActLocationPos(double lat, double lon, double heading);

// Empties the FBO caches (the driver's reset).
void ResetAirportLookupsState();

}  // namespace G_WRAPPER
