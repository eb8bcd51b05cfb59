#include "game/airport_lookups.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>

#include "core/account_scope.h"
#include "core/catch_all.h"
#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/records.h"
#include "core/reset_registry.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_position.h"
#include "game/airport_flight_data.h"
#include "game/location_queries.h"
#include "game/mission_type.h"
#include "game/nearby_locations.h"
#include "game/session_state.h"
#include "game/thread_locks.h"

namespace {

// The two FBO caches; the mutex is held only to copy or swap a list. Every
// clear counts up the generation: a fill whose read began before a clear
// (an FBO added, moved or deleted, an account switch or restore meanwhile)
// hands back its list but does not store it.
struct FboCacheState {
    std::mutex mutex;
    std::vector<FBOListEntry> own;
    int ownAccount = 0;
    std::vector<FBOListEntry> all;
    uint64_t generation = 0;
};

FboCacheState g_fbo;

// An FBO's airport is repaired only from an airport this close (km).
constexpr double kFboRepairKm = 2.0;

bool Flag(const DataCont& v) { return v.GetInt() != 0; }

// A text that holds only a NUL counts as empty (and is emptied).
bool EmptyText(XString& text)
{
    if (text.size() == 1 && text[0] == '\0') {
        text.clear();
    }
    return text.empty();
}

// The nearest airport of the nearby list that lies within reach of the FBO,
// measured from the FBO itself (the list may answer an earlier query while
// the location thread holds it).
bool NearestAirport(double lat, double lon, airport_location& found)
{
    std::vector<airport_location> near;
    G_WRAPPER::GetLocationsNear(&lat, &lon, near, kFboRepairKm);
    for (const airport_location& a : near) {
        bool inReach = global_get_distance(lat, lon, a.latitude, a.longitude) <= kFboRepairKm;
        for (const RunwayData& r : a.runways) {
            inReach = inReach || global_get_distance(lat, lon, r.rwy_lat_a, r.rwy_lon_a) <= kFboRepairKm ||
                      global_get_distance(lat, lon, r.rwy_lat_b, r.rwy_lon_b) <= kFboRepairKm;
        }
        if (inReach && !a.icao_nr.empty()) {
            found = a;
            return true;
        }
    }
    return false;
}

// Fills size and airport of the entry; false when the FBO must be dropped.
bool ResolveAirport(LocalDBData& loc, FBOListEntry& e)
{
    DataContList params;
    params.Add(DataCont(e.icao));
    location_queries::AirportSizeIdAndCity(loc, &params);
    if (loc.HasRow(0)) {
        e.apsz_size = loc.GetValue(0, 0).GetInt();
        e.icao_id = loc.GetValue(1, 0).GetUInt();
        return true;
    }
    airport_location nearest;
    if (!NearestAirport(e.lat, e.lon, nearest)) {
        error_log_write(2303201504u, "Could not load FBO: Icao " + e.icao +
                                         " is missing. Please load the corresponding region! ");
        return false;
    }
    error_log_write(2311052153u, "Could not find FBO: " + e.icao + " Will use " + nearest.icao_nr + " instead.");
    e.apsz_size = nearest.apsz_size;
    e.icao_id = nearest.icao_id;
    LocalDBData game(GAME_DATA, true);
    DataContList update;
    update.Add(DataCont(nearest.icao_nr));
    update.Add(DataCont(e.icao));
    location_queries::ReplaceFboIcao(game, &update);
    event_log_write(e.icao + " not found. Will use " + nearest.icao_nr + " instead");
    return true;
}

void ReadFBOs(std::vector<FBOListEntry>& out, bool all, int account)
{
    LocalDBData game(GAME_DATA, true);
    DataContList params;
    if (all) {
        game.DoSQL("SELECT icao, main_fbo, fbo_id, lat, lon, icao_name, rand_missions, domestic, multilegs_acive, "
                   "country_id, sar_radius FROM ts_fbo WHERE gesperrt = 0 ",
                   nullptr, false);
    } else {
        params.Add(DataCont(account));
        game.DoSQL("SELECT icao, main_fbo, fbo_id, lat, lon, icao_name, rand_missions, domestic, multilegs_acive, "
                   "country_id, sar_radius FROM ts_fbo WHERE gesperrt = 0 AND account_id = ? ",
                   &params, false);
    }
    std::vector<FBOListEntry> rows;
    for (uint32_t row = 0; game.HasRow(row); ++row) {
        const int32_t r = static_cast<int32_t>(row);
        FBOListEntry e;
        e.icao = game.GetValue(0, r).GetString();
        e.main_fbo = Flag(game.GetValue(1, r));
        e.fbo_id = game.GetValue(2, r).GetUInt();
        e.lat = game.GetValue(3, r).AsDouble();
        e.lon = game.GetValue(4, r).AsDouble();
        e.icao_name = game.GetValue(5, r).GetString();
        e.rand_missions = Flag(game.GetValue(6, r));
        e.domestic = Flag(game.GetValue(7, r));
        e.multilegs_acive = Flag(game.GetValue(8, r));
        e.country_id = game.GetValue(9, r).GetUInt();
        e.sar_radius = game.GetValue(10, r).AsDouble();
        rows.push_back(std::move(e));
    }
    game.Close();

    LocalDBData loc(LOC_DATA, true);
    for (FBOListEntry& e : rows) {
        DataContList country;
        country.Add(DataCont(e.country_id));
        loc.DoSQL("SELECT country_bez FROM ts_country WHERE country_id = ? ", &country, false);
        e.country_bez = loc.HasRow(0) ? loc.GetValue(0, 0).GetString() : XString();
        if (!ResolveAirport(loc, e)) {
            continue;
        }
        G_WRAPPER::GetFBOTypeList(e.fbo_id, e.mission_types);
        e.not_main = !e.main_fbo;
        bool known = false;
        for (const FBOListEntry& o : out) {
            known = known || o.icao_id == e.icao_id;
        }
        if (!known) {
            out.push_back(std::move(e));
        }
    }
}

// Runs a COUNT(*) on a database; true when it is 1 or more.
bool CountAtLeastOne(uint32_t kind, const char* sql, DataContList* params)
{
    LocalDBData db(kind, true);
    db.DoSQL(sql, params, false);
    return db.HasRow(0) && db.GetValue(0, 0).GetInt() >= 1;
}

// GetIcaoData; true when out was filled with the airport.
bool FillIcaoData(const XString& icao, airport_location& out, bool withTaxiNetwork, bool withRampsAndRunways)
{
    try {
        const std::shared_ptr<const airport_location> current = G_WRAPPER::CurrentAirport();
        if (icao == current->icao_nr) {
            out = *current;
            return true;
        }
        out.Clear();
        const G_WRAPPER::NearbyLookup found = G_WRAPPER::FindNearbyAirport(icao, out);
        if (found == G_WRAPPER::NearbyLookup::Busy) {
            return false;
        }
        if (!EmptyText(out.icao_nr)) {
            return true;
        }
        out.icao_nr = icao;
        return G_WRAPPER::SetIcaoData(out, withTaxiNetwork, withRampsAndRunways);
    } catch (const ErrorList&) {
        out.Clear();
    } catch (...) {
        out.Clear();
        error_log_write(1912031117u, global_get_text(1) + "GetIcaoData((...)");
    }
    return false;
}

}  // namespace

namespace G_WRAPPER {

void GetFBOList(std::vector<FBOListEntry>& out, bool all, bool reload)
{
    RethrowStyle(2003141545u, "GetFBOList(...)", [&] {
        out.clear();
        const int account = GetActAccount();
        // Without the lock the generation is unknown and the list is not stored.
        std::optional<uint64_t> generation;
        {
            // A reload must empty the cache; otherwise a busy cache is read anew.
            auto lock = reload ? std::unique_lock<std::mutex>(g_fbo.mutex) : LockUnlessSimulatorWaits(g_fbo.mutex);
            if (lock.owns_lock()) {
                std::vector<FBOListEntry>& cache = all ? g_fbo.all : g_fbo.own;
                if (reload) {
                    cache.clear();
                    ++g_fbo.generation;
                }
                // The own list is the account's it was read for.
                const bool current = all || g_fbo.ownAccount == account;
                if (!cache.empty() && current) {
                    out = cache;
                    return;
                }
                generation = g_fbo.generation;
            }
        }
        ReadFBOs(out, all, account);
        const auto lock = LockUnlessSimulatorWaits(g_fbo.mutex);
        if (!lock.owns_lock() || generation != g_fbo.generation) return;
        if (all) {
            g_fbo.all = out;
        } else {
            g_fbo.own = out;
            g_fbo.ownAccount = account;
        }
    });
}

void ClearFBOCache()
{
    std::lock_guard<std::mutex> lock(g_fbo.mutex);
    g_fbo.own.clear();
    g_fbo.all.clear();
    g_fbo.ownAccount = 0;
    ++g_fbo.generation;
}

bool CheckIfFBO(XString icao, bool& isMain)
{
    return RethrowStyle(2004021255u, "CheckIfFBO(...)", [&] {
        LocalDBData game(GAME_DATA, true);
        DataContList params;
        params.Add(DataCont(icao));
        params.Add(DataCont(GetActAccount()));
        location_queries::MainFboFlagAt(game, &params);
        if (!game.HasRow(0)) {
            return false;
        }
        isMain = Flag(game.GetValue(0, 0));
        return true;
    });
}

bool CheckIfMainFBO()
{
    return RethrowStyle(2002111641u, "CheckIfMainFBO(...)", [&] {
        std::vector<FBOListEntry> list;
        GetFBOList(list, false, true);
        for (const FBOListEntry& e : list) {
            if (e.main_fbo) {
                return true;
            }
        }
        if (list.empty()) {
            return false;
        }
        LocalDBData game(GAME_DATA, true);
        DataContList params;
        params.Add(DataCont(list.front().fbo_id));
        game.DoSQL("UPDATE ts_fbo SET main_fbo = 1 WHERE fbo_id = ? ", &params, false);
        ClearFBOCache();
        return true;
    });
}

bool IsFBOIcao(XString icao)
{
    std::vector<FBOListEntry> list;
    GetFBOList(list, false, false);
    for (const FBOListEntry& e : list) {
        if (e.icao == icao) {
            return true;
        }
    }
    return false;
}

int GetFBOAirportSize(uint32_t fboId)
{
    std::vector<FBOListEntry> list;
    GetFBOList(list, false, false);
    for (const FBOListEntry& e : list) {
        if (e.fbo_id == fboId) {
            return e.apsz_size;
        }
    }
    return 0;
}

void GetFBOLocation(uint32_t fboId, double& lat, double& lon)
{
    RethrowStyle(2006211332u, "GetFBOLocation(...)", [&] {
        lat = 0.0;
        lon = 0.0;
        LocalDBData game(GAME_DATA, true);
        DataContList params;
        params.Add(DataCont(fboId));
        game.DoSQL("SELECT lat, lon FROM ts_fbo WHERE fbo_id = ? ", &params, false);
        if (game.HasRow(0)) {
            lat = game.GetValue(0, 0).AsDouble();
            lon = game.GetValue(1, 0).AsDouble();
        }
    });
}

void GetFBOTypeList(uint32_t fboId, std::vector<uint32_t>& out)
{
    RethrowStyle(2007232204u, "GetFBOTypeList(...)", [&] {
        out.clear();
        LocalDBData game(GAME_DATA, true);
        DataContList params;
        params.Add(DataCont(mission_type::ROUNDTRIP));
        params.Add(DataCont(mission_type::PARACHUTE_HIGHJUMP));
        params.Add(DataCont(fboId));
        location_queries::FboMissionTypesUpTo(game, &params);
        for (uint32_t row = 0; game.HasRow(row); ++row) {
            out.push_back(game.GetValue(0, static_cast<int32_t>(row)).GetUInt());
        }
    });
}

double GetSarRadius(double value, uint32_t fboId)
{
    double radius = 0.0;
    if (value != 0.0) {
        const XString text = DataCont(value).GetText(0);
        if (text.size() != 10) {
            error_log_write(2303282051u, "Sar radius wrong! - " + text);
            return 10.0;
        }
        radius = std::atof(text.substr(8, 2).c_str());
        if (radius >= 5.0) {
            return radius;
        }
    }
    std::vector<FBOListEntry> list;
    GetFBOList(list, false, false);
    for (const FBOListEntry& e : list) {
        if (e.fbo_id == fboId) {
            radius = e.sar_radius;
            break;
        }
    }
    return radius <= 0.0 ? 10.0 : radius;
}

void GetIcaoName(XString icao, XString& out)
{
    RethrowStyle(2011140128u, "GetIcaoName(...)", [&] {
        out.clear();
        LocalDBData game(GAME_DATA, true);
        DataContList params;
        params.Add(DataCont(icao));
        game.DoSQL("SELECT icao_name FROM ts_fbo WHERE icao = ? ", &params, false);
        if (game.HasRow(0)) {
            out = game.GetValue(0, 0).GetString();
        }
    });
}

int GetIcaoAirportSize(XString icao)
{
    return RethrowStyle(2003141620u, "GetIcaoAirportSize(...)", [&] {
        LocalDBData loc(LOC_DATA, true);
        DataContList params;
        params.Add(DataCont(icao));
        location_queries::AirportSizeIdAndCity(loc, &params);
        return loc.HasRow(0) ? loc.GetValue(0, 0).GetInt() : 0;
    });
}

bool GetLatLon(XString icao, float& lat, float& lon, int& size)
{
    lat = 0.0f;
    lon = 0.0f;
    try {
        LocalDBData loc(LOC_DATA, true);
        DataContList params;
        params.Add(DataCont(icao));
        location_queries::AirportPlace(loc, &params);
        for (uint32_t row = 0; loc.HasRow(row); ++row) {
            const int32_t r = static_cast<int32_t>(row);
            lat = static_cast<float>(loc.GetValue(0, r).AsDouble());
            lon = static_cast<float>(loc.GetValue(1, r).AsDouble());
            size = loc.GetValue(5, r).GetInt();
        }
        return lat != 0.0f && lon != 0.0f;
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        error_log_write(2003241409u, global_get_text(1) + "GetLatLon(...)");
        return false;
    }
}

bool GetIcaoLatLon(XString icao, float& lat, float& lon)
{
    int size = 0;
    return GetLatLon(icao, lat, lon, size);
}

void GetIcaoData(XString icao, airport_location& out, bool withTaxiNetwork, bool withRampsAndRunways)
{
    FillIcaoData(icao, out, withTaxiNetwork, withRampsAndRunways);
}

bool GetIcaoLocation(XString icao, airport_location& out, bool withTaxiNetwork, bool withRampsAndRunways)
{
    return FillIcaoData(icao, out, withTaxiNetwork, withRampsAndRunways) && !icao.empty();
}

bool IcaoLoaded(XString icao)
{
    try {
        LocalDBData loc(LOC_DATA, true);
        DataContList params;
        params.Add(DataCont(icao));
        location_queries::AirportLocation(loc, &params);
        return loc.HasRow(0);
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        error_log_write(2004132057u, global_get_text(1) + "IcaoLoaded(...)");
        return false;
    }
}

bool CheckIfCountryIsMissing(XString icao)
{
    return RethrowStyle(2005231645u, "CheckIfCountryIsMissing(...)", [&] {
        LocalDBData loc(LOC_DATA, true);
        DataContList params;
        params.Add(DataCont(icao));
        location_queries::AirportLocation(loc, &params);
        return !loc.HasRow(0);
    });
}

bool CheckIfIcaos()
{
    // The airports live in the location database; the game database has no
    // such table, so asking it could only fail.
    return RethrowStyle(2007221353u, "CheckIfIcaos(...)", [&] {
        return CountAtLeastOne(LOC_DATA, "SELECT COUNT(*) FROM ts_icao_loc ", nullptr);
    });
}

bool CheckIfMarkedCountry()
{
    return RethrowStyle(2002101825u, "CheckIfMarkedCountry(...)", [&] {
        return CountAtLeastOne(LOC_DATA, "SELECT COUNT(*) FROM ts_continent WHERE to_load = 1 ", nullptr);
    });
}

bool IsContinentReload()
{
    return RethrowStyle(2101081328u, "IsContinentReload(...)", [&] {
        return CountAtLeastOne(LOC_DATA, "SELECT COUNT(*) FROM ts_continent WHERE to_load >= 1 ", nullptr);
    });
}

void GetActIcao(XString& out)
{
    out = CurrentAirport()->icao_nr;
}

XString GetActIcao()
{
    return CurrentAirport()->icao_nr;
}

void GetActLocation(airport_location& out)
{
    const std::shared_ptr<const airport_location> current = CurrentAirport();
    XString icao = current->icao_nr;
    if (!EmptyText(icao)) {
        out = *current;
        return;
    }
    const AircraftPosition here = CurrentAircraftPosition();
    out.latitude = here.latitude;
    out.longitude = here.longitude;
}

void SetActLocationPos(double lat, double lon, double heading)
{
    SetAircraftPosition({static_cast<float>(lat), static_cast<float>(lon), heading});
}

void ResetAirportLookupsState() { ClearFBOCache(); }

}  // namespace G_WRAPPER

namespace {
void fbo_dirty(std::vector<std::string>& dirty)
{
    std::lock_guard<std::mutex> lock(g_fbo.mutex);
    if (!g_fbo.own.empty() || !g_fbo.all.empty()) dirty.emplace_back("FBO cache");
}
}  // namespace
ZL_REGISTER_RESET("airport lookups", ResetLayer::Game, G_WRAPPER::ResetAirportLookupsState, fbo_dirty)

namespace {
// The own list is the old company's, the list of all FBOs lists its FBOs
// with their old values; the generation drops a fill that read before.
void fbo_cache_follows_account(AccountChange) { G_WRAPPER::ClearFBOCache(); }
}  // namespace
ZL_REGISTER_ACCOUNT_RESET("FBO caches", ResetLayer::Game, fbo_cache_follows_account)
