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

// The unlocked FBOs of the active account (all false) or of every account.
void GetFBOList(std::vector<FBOListEntry>& out, bool all, bool reload);
// Search-and-rescue radius of a rescue requirement of an FBO's mission.
double GetSarRadius(double value, uint32_t fboId);

// Stores the player's position (single precision) for the game.
void SetActLocationPos(double lat, double lon, double heading);
// True when a country is marked for the airport import.
bool CheckIfMarkedCountry();
// True when the missing airport data belong to a continent reload.
bool IsContinentReload();
// True when the active account has its main FBO.
bool CheckIfMainFBO();

}  // namespace G_WRAPPER
