#include "game/airport_flight_data.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/random.h"
#include "core/files.h"
#include "core/folder_scan.h"
#include "core/paths.h"
#include "core/reset_registry.h"
#include "core/strings.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/location_queries.h"
#include "game/scenery_pack.h"
#include "game/settings.h"
#include "game/thread_locks.h"

namespace {

struct RampChoice {
    int score = 0;
    double lat = 0.0;
    double lon = 0.0;
    double heading = 0.0;
};

bool Has(const XString& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

int Score(int engine, int cls, const XString& apType, const XString& type, const XString& sizeType)
{
    int score = 0;
    if ((engine == 10 && Has(apType, "props")) || (engine == 11 && Has(apType, "turboprops")) ||
        (engine == 12 && Has(apType, "jets"))) {
        ++score;
    }
    if (engine >= 10 && engine <= 12 && Has(type, "tie_down")) {
        ++score;
    }
    if (cls >= 7) {
        score += Has(apType, "heavy") ? 1 : 0;
        score += Has(type, "gate") ? 1 : 0;
    }
    std::vector<const char*> letters;
    if (cls >= 1 && cls <= 5) {
        letters = {"A", "B", "C"};
    } else if (cls == 6) {
        letters = {"B", "C", "D"};
    } else if (cls == 7 || cls == 8) {
        letters = {"D", "E", "F"};
    } else if (cls == 9) {
        letters = {"E", "F"};
    }
    for (const char* letter : letters) {
        score += Has(sizeType, letter) ? 1 : 0;
    }
    return score;
}

// One cached airport with the data it was loaded with.
struct CachedAirport {
    airport_location loc;
    bool taxi = false;
    bool ramps = false;
};

// The airports read from the location database: the simple cache (loaded
// without the taxi network) and the general cache (every load).
struct AirportCacheState {
    std::mutex mutex;
    std::vector<CachedAirport> simple;
    std::vector<CachedAirport> general;
};

AirportCacheState g_cache;

constexpr size_t kCacheTrimAbove = 40;

void Trim(std::vector<CachedAirport>& cache)
{
    if (cache.size() > kCacheTrimAbove) {
        cache.erase(cache.begin(), cache.begin() + static_cast<std::ptrdiff_t>(cache.size() - kCacheTrimAbove + 1));
    }
}

void Forget(std::vector<CachedAirport>& cache, const XString& icao)
{
    cache.erase(std::remove_if(cache.begin(), cache.end(),
                               [&](const CachedAirport& c) { return c.loc.icao_nr == icao; }),
                cache.end());
}

// A cached record with at least the asked-for data: one cached without its
// taxi network, ramps or runways would leave a relocation or the vehicle
// routing without them.
bool FromCache(airport_location& loc, bool taxi, bool ramps)
{
    const auto lock = LockUnlessSimulatorWaits(g_cache.mutex);
    if (!lock.owns_lock()) return false;  // busy: loaded anew
    auto serves = [&](const CachedAirport& c) {
        return c.loc.icao_nr == loc.icao_nr && (c.taxi || !taxi) && (c.ramps || !ramps);
    };
    if (!taxi) {
        for (const CachedAirport& c : g_cache.simple) {
            if (serves(c)) {
                loc = c.loc;
                return true;
            }
        }
    }
    for (const CachedAirport& c : g_cache.general) {
        if (serves(c)) {
            loc = c.loc;
            return true;
        }
    }
    return false;
}

void ToCache(const airport_location& loc, bool taxi, bool ramps)
{
    const auto lock = LockUnlessSimulatorWaits(g_cache.mutex);
    if (!lock.owns_lock()) return;  // busy: not kept this time
    // A record loaded again with more data replaces the old one.
    Forget(g_cache.simple, loc.icao_nr);
    Forget(g_cache.general, loc.icao_nr);
    if (!taxi) {
        Trim(g_cache.simple);
        g_cache.simple.push_back({loc, taxi, ramps});
    }
    Trim(g_cache.general);
    g_cache.general.push_back({loc, taxi, ramps});
}

double Single(const DataCont& v) { return static_cast<float>(v.AsDouble()); }

const char* SurfaceName(int code)
{
    switch (code) {
        case 1: return "Asphalt";
        case 2: return "Concrete";
        case 3: return "Grass";
        case 4: return "Dirt";
        case 5: return "Gravel";
        case 12: return "Dry lakebed";
        default: return nullptr;
    }
}

void LoadTaxiNetwork(LocalDBData& db, airport_location& loc)
{
    DataContList params;
    for (int i = 0; i < 3; ++i) {
        params.Add(DataCont(loc.icao_id));
    }
    db.DoSQL("SELECT tr_lat, tr_lon, tr_idx, tr_size, tr_bez FROM ts_icao_taxi_nodes WHERE icao_id = ? AND tr_idx IN "
             "( \tSELECT tr_idx1 \tFROM ts_icao_taxi_nodes_zuord \tWHERE icao_id = ? \tUNION \tSELECT tr_idx2 "
             "\tFROM ts_icao_taxi_nodes_zuord \tWHERE icao_id = ? ) ",
             &params, false);
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        const int32_t r = static_cast<int32_t>(row);
        TaxiNode node;
        node.tr_lat = Single(db.GetValue(0, r));
        node.tr_lon = Single(db.GetValue(1, r));
        node.node_index = db.GetValue(2, r).GetInt();
        node.first_index = node.node_index;
        node.tr_size = db.GetValue(3, r).GetString();
        node.tr_bez = db.GetValue(4, r).GetString();
        loc.taxi_nodes.push_back(std::move(node));
    }
    params.Clear();
    params.Add(DataCont(loc.icao_id));
    db.DoSQL("SELECT tr_idx1, tr_idx2 FROM ts_icao_taxi_nodes_zuord WHERE icao_id = ? ORDER BY tr_idx1 ", &params,
             false);
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        const int32_t r = static_cast<int32_t>(row);
        TaxiNode link;
        link.first_index = db.GetValue(0, r).GetInt();
        link.second_index = db.GetValue(1, r).GetInt();
        loc.taxi_links.push_back(std::move(link));
    }
}

void LoadRampsAndRunways(LocalDBData& db, airport_location& loc)
{
    DataContList params;
    params.Add(DataCont(loc.icao_id));
    location_queries::RampStarts(db, &params);
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        const int32_t r = static_cast<int32_t>(row);
        RampStart start;
        start.rst_lat = Single(db.GetValue(0, r));
        start.rst_lon = Single(db.GetValue(1, r));
        start.rst_heading = db.GetValue(2, r).AsDouble();
        start.rst_ap_type = db.GetValue(3, r).GetString();
        start.rst_type = db.GetValue(4, r).GetString();
        start.rst_size_type = db.GetValue(5, r).GetString();
        loc.ramp_starts.push_back(std::move(start));
    }
    db.DoSQL("SELECT rwy_lat_a, rwy_lon_a, rwy_lat_b, rwy_lon_b, rwy_bearing_a_b, rwy_bearing_b_a, rwy_type, rwy_bez, "
             "rwy_width, surface_type, has_lights FROM ts_icao_runways INNER JOIN ts_icao_loc ON "
             "ts_icao_runways.icao_id = ts_icao_loc.icao_id WHERE ts_icao_loc.icao_id = ? ",
             &params, true);
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        const int32_t r = static_cast<int32_t>(row);
        RunwayData rwy;
        rwy.rwy_lat_a = Single(db.GetValue(0, r));
        rwy.rwy_lon_a = Single(db.GetValue(1, r));
        rwy.rwy_lat_b = Single(db.GetValue(2, r));
        rwy.rwy_lon_b = Single(db.GetValue(3, r));
        rwy.rwy_bearing_a_b = db.GetValue(4, r).AsDouble();
        rwy.rwy_bearing_b_a = db.GetValue(5, r).AsDouble();
        rwy.rwy_type = db.GetValue(6, r).GetInt();
        rwy.rwy_bez = db.GetValue(7, r).GetString();
        rwy.rwy_width = db.GetValue(8, r).AsDouble();
        rwy.surface_type = db.GetValue(9, r).GetInt();
        rwy.has_lights = db.GetValue(10, r).GetInt() != 0;
        if (const char* surface = SurfaceName(rwy.surface_type)) {
            rwy.rwy_bez = rwy.rwy_bez + " (" + surface + ")";
        }
        rwy.icao = loc.icao_nr;
        loc.runways.push_back(std::move(rwy));
    }
}

const char kSceneryError[] = "Fehler: Beim lesen des Scnenery Paths";

// The airport data files of the global airports (from version 12) and of
// the custom scenery packs.
std::vector<XString> ListAirportFiles()
{
    std::vector<XString> files;
    if (global_get_xp_version() >= 12000) {
        if (!ListSceneryFiles(files, global_get_global_airports_path())) {
            throw ErrorList(2202071559u, XString(kSceneryError));
        }
    }
    std::vector<XString> custom;
    const XString customPath = global_get_custom_scenery_path();
    // An empty folder is a normal install.
    if (!ListSceneryFiles(custom, customPath) &&
        !global_is_directory(customPath)) {
        throw ErrorList(2202071600u, XString(kSceneryError));
    }
    files.insert(files.end(), custom.begin(), custom.end());
    return files;
}

// Moves the airports of packs that are gone to the global airports; n is
// the count of packs not fully loaded, lowered per pack removed.
void DropMissingPacks(int& n)
{
    // The stored names of the packs on disk.
    const XString separator = G_WRAPPER::GetDirSeparator();
    std::vector<XString> listed;
    // Where each listed pack's folder leads, by its name.
    std::map<std::string, XString> listedFolders;
    for (const XString& file : ListAirportFiles()) {
        listed.push_back(ScenePackNameOfPath(file, separator));
        std::error_code ec;
        const auto real = std::filesystem::canonical(
            std::filesystem::path(std::string(global_native_path(file))).parent_path().parent_path(), ec);
        if (!ec) listedFolders.emplace(real.string(), listed.back());
    }
    LocalDBData db(LOC_DATA, true);
    DataContList params;
    params.Add(DataCont("Global Airports"));
    location_queries::SceneryId(db, &params);
    const uint32_t global = db.HasRow(0) ? db.GetValue(0, 0).GetUInt() : 0;
    db.DoSQL("SELECT scene_id, scenery_bez FROM ts_icao_scenery ", nullptr, false);
    std::vector<std::pair<uint32_t, XString>> packs;
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        const int32_t r = static_cast<int32_t>(row);
        packs.emplace_back(db.GetValue(0, r).GetUInt(), db.GetValue(1, r).GetString());
    }
    std::vector<XString> storedNames;
    for (const auto& pack : packs) storedNames.push_back(pack.second);
    const XString customPath = global_add_trailing_separator(global_get_custom_scenery_path());
    for (const auto& [sceneId, name] : packs) {
        if (std::find(listed.begin(), listed.end(), name) != listed.end()) {
            continue;
        }
        // A pack still there under another name keeps its row and airports:
        // the row takes the name it is listed by now.
        std::error_code ec;
        const auto real =
            std::filesystem::canonical(std::filesystem::path(std::string(global_native_path(customPath + name))), ec);
        const auto now = ec ? listedFolders.end() : listedFolders.find(real.string());
        if (now != listedFolders.end() &&
            std::find(storedNames.begin(), storedNames.end(), now->second) == storedNames.end()) {
            DataContList rename = MakeParamList({DataCont(now->second), DataCont(sceneId)});
            location_queries::RenameScenery(db, &rename);
            storedNames.push_back(now->second);
            continue;
        }
        DataContList move;
        move.Add(DataCont(global));
        move.Add(DataCont(sceneId));
        db.DoSQL("UPDATE ts_icao_loc SET scene_id = ? WHERE scene_id = ? ", &move, false);
        DataContList drop;
        drop.Add(DataCont(sceneId));
        db.DoSQL("DELETE FROM ts_icao_scenery WHERE scene_id = ? ", &drop, false);
        --n;
    }
}

}  // namespace

namespace G_WRAPPER {

bool SetIcaoData(airport_location& loc, bool withTaxiNetwork, bool withRampsAndRunways)
{
    try {
        if (FromCache(loc, withTaxiNetwork, withRampsAndRunways)) {
            return true;
        }
        LocalDBData db(LOC_DATA, true);
        DataContList params;
        params.Add(DataCont(loc.icao_nr));
        location_queries::AirportRecord(db, &params);
        if (!db.HasRow(0)) {
            return false;
        }
        airport_location filled = loc;
        filled.icao_id = db.GetValue(0, 0).GetUInt();
        filled.scene_id = db.GetValue(1, 0).GetUInt();
        filled.standard = db.GetValue(2, 0).GetInt() != 0;
        filled.country_id = db.GetValue(4, 0).GetUInt();
        filled.latitude = Single(db.GetValue(5, 0));
        filled.longitude = Single(db.GetValue(6, 0));
        filled.icao_city = db.GetValue(7, 0).GetString();
        filled.icao_state = db.GetValue(8, 0).GetString();
        filled.apsz_size = db.GetValue(9, 0).GetInt();
        filled.loaded = true;
        // A record loaded again starts without the lists of an earlier load.
        filled.taxi_nodes.clear();
        filled.taxi_links.clear();
        filled.ramp_starts.clear();
        filled.runways.clear();
        if (withTaxiNetwork) {
            LoadTaxiNetwork(db, filled);
        }
        if (withRampsAndRunways) {
            LoadRampsAndRunways(db, filled);
        }
        ToCache(filled, withTaxiNetwork, withRampsAndRunways);
        loc = std::move(filled);
        return true;
    } catch (const ErrorList& e) {
        throw ErrorList(e);
    } catch (...) {
        throw ErrorList(2002182302u, global_get_text(1) + "SetIcaoData(...)");
    }
}

void GetMatchingRampstart(XString icao, uint32_t engineType, double* lat, double* lon, double* heading,
                          uint32_t aircraftClass)
{
    try {
        int engine = static_cast<int>(engineType);
        if (engine == 0) {
            engine = 10;
        }
        int cls = static_cast<int>(aircraftClass);
        if (cls <= 0) {
            cls = 7;
        }
        LocalDBData db(LOC_DATA, true);
        DataContList params;
        params.Add(DataCont(icao));
        location_queries::AirportLocation(db, &params);
        if (!db.HasRow(0)) {
            return;
        }
        const uint32_t icaoId = db.GetValue(0, 0).GetUInt();
        if (lat) *lat = db.GetValue(1, 0).AsDouble();
        if (lon) *lon = db.GetValue(2, 0).AsDouble();
        if (heading) *heading = 0.0;
        params.Clear();
        params.Add(DataCont(icaoId));
        location_queries::RampStarts(db, &params);
        std::vector<RampChoice> starts;
        for (uint32_t row = 0; db.HasRow(row); ++row) {
            const int32_t r = static_cast<int32_t>(row);
            RampChoice s;
            s.lat = db.GetValue(0, r).AsDouble();
            s.lon = db.GetValue(1, r).AsDouble();
            s.heading = db.GetValue(2, r).AsDouble();
            s.score = Score(engine, cls, db.GetValue(3, r).GetString(), db.GetValue(4, r).GetString(),
                            db.GetValue(5, r).GetString());
            if (s.lat != 0.0 && s.lon != 0.0) {
                starts.push_back(s);
            }
        }
        if (starts.empty()) {
            return;
        }
        std::stable_sort(starts.begin(), starts.end(),
                         [](const RampChoice& a, const RampChoice& b) { return a.score > b.score; });
        int best = 0;
        while (best < static_cast<int>(starts.size()) && starts[best].score == starts[0].score) {
            ++best;
        }
        const RampChoice& pick = starts[global_get_random(0, best - 1)];
        if (lat) *lat = pick.lat;
        if (lon) *lon = pick.lon;
        if (heading) *heading = pick.heading;
    } catch (const ErrorList&) {
        // Logged where raised; the outs keep what was written.
    } catch (...) {
        error_log_write(2007050111u, global_get_text(1) + "GetMatchingRampstart(...)");
    }
}


bool CheckIfAllIcaoLoaded()
{
    int n = 0;
    try {
        LocalDBData db(LOC_DATA, true);
        db.DoSQL("SELECT COUNT(*) FROM ts_icao_scenery WHERE fully_loaded = 0 ", nullptr, false);
        n = db.HasRow(0) ? db.GetValue(0, 0).GetInt() : 0;
    } catch (const ErrorList& e) {
        throw ErrorList(e);
    } catch (...) {
        throw ErrorList(2002142110u, global_get_text(1) + "CheckIfAllIcaoLoaded(...)");
    }
    if (n < 1) {
        return true;
    }
    try {
        DropMissingPacks(n);
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2010221456u, global_get_text(1) + "CheckIfAllIcaoLoaded(...)");
    }
    return n < 1;
}

void ResetAirportFlightDataState()
{
    std::lock_guard<std::mutex> lock(g_cache.mutex);
    g_cache.simple.clear();
    g_cache.general.clear();
}

}  // namespace G_WRAPPER

namespace {
void airport_cache_dirty(std::vector<std::string>& dirty)
{
    std::lock_guard<std::mutex> lock(g_cache.mutex);
    if (!g_cache.simple.empty() || !g_cache.general.empty()) dirty.emplace_back("airport data cache");
}
}  // namespace
ZL_REGISTER_RESET("airport flight data", ResetLayer::Game, G_WRAPPER::ResetAirportFlightDataState, airport_cache_dirty)
