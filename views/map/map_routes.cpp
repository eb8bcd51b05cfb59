// Routes of the map element: adding and clearing them, the route thread that
// drops repeats and collects the end airports, the add-on look-up and the
// account's FBO codes.
#include <algorithm>
#include <chrono>

#include "core/catch_all.h"
#include "database/cppsqlite3.h"
#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/reset_registry.h"
#include "core/units.h"
#include "core/worker_thread.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/location_queries.h"
#include "game/payload_fuel.h"
#include "views/map/map_element.h"

namespace {

constexpr std::chrono::seconds kRouteCheckPeriod(2);
constexpr int kMaxDataChecks = 100;
constexpr int kMaxHandOverRetries = 10;

struct AddonCache {
    std::mutex mutex;
    std::vector<map_location> entries;
};

AddonCache& Addons() {
    static AddonCache cache;
    return cache;
}

bool SameCoord(double a, double b) { return global_is_equal(a, b, 0.0001); }

bool IsDuplicate(const route& q, const route& r) {
    const bool same = SameCoord(q.to_lat, r.to_lat) && SameCoord(q.to_lon, r.to_lon) &&
                      SameCoord(q.from_lat, r.from_lat) && SameCoord(q.from_lon, r.from_lon);
    const bool reversed = SameCoord(q.to_lat, r.from_lat) && SameCoord(q.to_lon, r.from_lon) &&
                          SameCoord(q.from_lat, r.to_lat) && SameCoord(q.from_lon, r.to_lon);
    const bool textsReversed = r.to_text == q.from_text && r.from_text == q.to_text;
    const bool textsSame = r.from_text == q.from_text && r.to_text == q.to_text;
    return same || reversed || textsReversed || textsSame;
}

bool NoAddonLookup(int kind) {
    return kind == 4 || kind == 9 || kind == 11 || kind == 13 || kind == 14 || kind == 15;
}

void LogRouteThreadError(uint32_t code) { ErrorList logged(code, "Thread error in AddRoutesThread(...)"); }

// One end of a route: appended to airports unless skipped.
void CollectEnd(const XString& icao, double lat, double lon, int kind, std::vector<map_location>& airports,
                const std::vector<XString>& fbos, const std::vector<map_location>& missionAirports) {
    map_location e;
    e.icao = icao;
    e.lat = lat;
    e.lon = lon;
    e.from_route = true;
    e.route_kind = kind;
    for (const map_location& a : airports) {
        if (SameCoord(a.lat, e.lat) && SameCoord(a.lon, e.lon)) return;
    }
    if (std::find(fbos.begin(), fbos.end(), e.icao) != fbos.end()) return;
    const map_location* found = nullptr;
    for (const map_location& m : missionAirports) {
        if (m.icao == e.icao) {
            found = &m;
            break;
        }
    }
    if (found) {
        e.icao_id = found->icao_id;
        e.avga_vol = found->avga_vol;
        e.jeta_vol = found->jeta_vol;
        e.avga_cost = found->avga_cost;
        e.jeta_cost = found->jeta_cost;
        e.name = found->name;
        e.is_addon = found->is_addon;
    }
    if ((!found || found->icao_id == 0) && !NoAddonLookup(kind)) e.is_addon = IsAddon(e.icao);
    // The draw pass reads fuel without touching the database.
    if (e.avga_vol == 0.0 && e.jeta_vol == 0.0 && !e.icao.empty()) {
        G_WRAPPER::GetIcaoFuelData(e.icao, &e.avga_cost, &e.jeta_cost, &e.avga_vol, &e.jeta_vol, &e.max_avga_vol,
                                   &e.max_jeta_vol);
    }
    airports.push_back(e);
}

// Waits while the map data load; false when the wait gave up.
bool WaitForMapData(XMap* map) {
    using clock = std::chrono::steady_clock;
    int checks = 0;
    auto next = clock::now() + kRouteCheckPeriod;
    while (map->map_data_loading.load(std::memory_order_acquire)) {
        if (map->stop_route_thread.load(std::memory_order_acquire)) return true;
        map->WaitForSignal(std::chrono::duration_cast<std::chrono::nanoseconds>(next - clock::now()).count());
        if (clock::now() >= next && map->map_data_loading.load(std::memory_order_acquire)) {
            next += kRouteCheckPeriod;
            if (++checks > kMaxDataChecks) return false;
        }
    }
    return true;
}

}  // namespace

void XMap::AddRoute(double fLat, double fLon, XString fText, double tLat, double tLon, XString tText, int kind,
                    bool selected, uint32_t routeId, DataCont key) {
    route r;
    r.from_text = fText;
    r.from_lat = fLat;
    r.from_lon = fLon;
    r.to_text = tText;
    r.to_lat = tLat;
    r.to_lon = tLon;
    r.kind = kind;
    r.selected = selected;
    r.route_id = routeId;
    r.key = key;
    r.kind5_mark = kind == 5;
    pending_routes.push_back(r);
}

void XMap::AddRoutes() {
    // A build under way (or not yet joined) is followed by another of the
    // whole pending list once it is joined, so routes added meanwhile show.
    if (route_thread_running.load(std::memory_order_acquire)) {
        routes_rebuild_asked = true;
        return;
    }
    routes_rebuild_asked = false;
    routes_loading.store(true, std::memory_order_release);
    routes_ready.store(false, std::memory_order_release);
    route_thread_running.store(true, std::memory_order_release);
    route_thread = StartWorkerThread(AddRoutesThread, this, pending_routes, G_WRAPPER::GetActAccount());
}

void XMap::ClearRoutes(int kind) {
    SwallowStyle(2303252207u, "XMap::ClearRoutes(...)", 0, [&] {
        // A stopped build hands nothing over: the routes of the last build stay.
        const bool stoppedBuild = route_thread_running.load(std::memory_order_acquire);
        if (stoppedBuild) {
            StopRouteThread();
            stop_route_thread.store(false, std::memory_order_release);
            // A thread that gave up, or was stopped before its hand-over
            // went through, handed nothing over: no build is pending any
            // more, so the screen lists must not wait for one.
            routes_loading.store(false, std::memory_order_release);
            routes_ready.store(true, std::memory_order_release);
        }
        const auto isFuelLine = [](const route& r) { return r.kind == 12; };
        if (kind == 0) {
            pending_routes.clear();
            routes_rebuild_asked = false;
            built_routes.clear();
            std::unique_lock<std::mutex> lock(airport_mutex, std::try_to_lock);
            if (lock.owns_lock()) {
                route_airports.clear();
                route_airports_clear_pending.store(false, std::memory_order_release);
            } else {
                route_airports_clear_pending.store(true, std::memory_order_release);
            }
        } else {
            // Only the kind-12 line goes: the window's other routes stay
            // pending, so the next build draws them with a new line.
            pending_routes.erase(std::remove_if(pending_routes.begin(), pending_routes.end(), isFuelLine),
                                 pending_routes.end());
            built_routes.erase(std::remove_if(built_routes.begin(), built_routes.end(), isFuelLine),
                               built_routes.end());
        }
        rebuild_needed.store(true, std::memory_order_release);
        ReleaseRouteColours();
        // The build that was stopped (or asked for meanwhile) runs again
        // without the removed routes.
        if (kind != 0 && (stoppedBuild || routes_rebuild_asked) && !pending_routes.empty()) AddRoutes();
        return 0;
    });
}

void XMap::StartAnimation() {
    anim_running = true;
    anim_steps_left = 100;
    anim_start_ns = anim_last_ns = zclock::SteadyNs();
}

bool XMap::RouteHandOver(std::vector<route>& routes, std::vector<map_location>& airportList) {
    std::lock_guard<std::mutex> rebuild(rebuild_mutex);
    {
        std::unique_lock<std::mutex> lock(airport_mutex, std::try_to_lock);
        if (!lock.owns_lock()) return false;
        route_airports_clear_pending.store(false, std::memory_order_release);
        route_airports = airportList;
    }
    built_routes = routes;
    routes_loading.store(false, std::memory_order_release);
    routes_ready.store(true, std::memory_order_release);
    rebuild_needed.store(true, std::memory_order_release);
    return true;
}

std::vector<XString> AccountFboIcaos(uint32_t account) {
    std::vector<XString> fbos;
    SwallowStyle(2007131521u, "LoadFBOs(...)", 0, [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(static_cast<unsigned int>(account))});
        location_queries::AccountFboIcaos(db, &params);
        for (uint32_t row = 0; db.HasRow(row); ++row) fbos.push_back(db.GetValue(0u, row).GetText(0));
        return 0;
    });
    return fbos;
}

void AddRoutesThread(XMap* map, std::vector<route> routes, uint32_t account) {
    // Its reads give up once told to stop: a click or the close joins it.
    const ThreadDbStop dbStop(&map->stop_route_thread);
    SwallowStyle(2303251655u, "AddRoutesThread(...)", 0, [&] {
        const std::vector<XString> fbos = AccountFboIcaos(account);
        std::vector<map_location> airports;
        {
            std::lock_guard<std::mutex> lock(map->airport_mutex);
            if (map->route_airports_clear_pending.exchange(false, std::memory_order_acq_rel)) {
                map->route_airports.clear();
            }
            airports = map->route_airports;
        }
        if (!WaitForMapData(map)) {
            LogRouteThreadError(2303251655u);
            return 0;
        }
        // Taken after the wait: the load just handed over supplies them.
        std::vector<map_location> missionAirports;
        {
            std::lock_guard<std::mutex> lock(map->rebuild_mutex);
            missionAirports = map->mission_airports;
        }
        std::vector<route> built;
        for (route& r : routes) {
            if (map->stop_route_thread.load(std::memory_order_acquire)) break;
            if (r.kind != 15) {
                auto q = std::find_if(built.begin(), built.end(), [&](const route& b) { return IsDuplicate(b, r); });
                if (q != built.end()) {
                    if (r.kind5_mark) q->kind5_mark = true;
                    if (r.selected) q->selected = true;
                    q->two_way = true;
                    continue;
                }
            }
            if (r.kind == 12) {
                auto old = std::find_if(built.begin(), built.end(), [](const route& b) { return b.kind == 12; });
                if (old != built.end()) built.erase(old);
                airports.erase(std::remove_if(airports.begin(), airports.end(),
                                              [](const map_location& a) { return a.route_kind == 12; }),
                               airports.end());
                built.push_back(r);
            } else if (r.kind == 1 || r.kind == 2 || (r.kind >= 4 && r.kind <= 15)) {
                built.push_back(r);
            }
            EmptyNulText(r.from_text);
            if (!r.from_text.empty()) {
                CollectEnd(r.from_text, r.from_lat, r.from_lon, r.kind, airports, fbos, missionAirports);
            }
            CollectEnd(r.to_text, r.to_lat, r.to_lon, r.kind, airports, fbos, missionAirports);
        }
        // Stopped, what it built is partial: the routes of the last build stay.
        if (map->stop_route_thread.load(std::memory_order_acquire)) return 0;
        if (map->RouteHandOver(built, airports)) return 0;
        for (int refused = 0; !map->stop_route_thread.load(std::memory_order_acquire);) {
            map->WaitForSignal(std::chrono::duration_cast<std::chrono::nanoseconds>(kRouteCheckPeriod).count());
            if (map->stop_route_thread.load(std::memory_order_acquire)) break;
            if (map->RouteHandOver(built, airports)) return 0;
            if (++refused > kMaxHandOverRetries) {
                LogRouteThreadError(2303251637u);
                break;
            }
        }
        return 0;
    });
}

bool IsAddon(const XString& icao) {
    AddonCache& cache = Addons();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        for (const map_location& e : cache.entries) {
            if (e.icao == icao) return e.is_addon;
        }
    }
    try {
        LocalDBData db(LOC_DATA, true);
        DataContList params = MakeParamList({DataCont(icao)});
        location_queries::AirportStandard(db, &params);
        const bool standard = db.HasRow(0) && db.GetValue(0u, 0).GetBool();
        std::lock_guard<std::mutex> lock(cache.mutex);
        for (const map_location& e : cache.entries) {
            if (e.icao == icao) return e.is_addon;
        }
        map_location entry;
        entry.icao = icao;
        entry.is_addon = !standard;
        cache.entries.push_back(entry);
        return entry.is_addon;
    } catch (const ErrorList&) {
        // Logged when raised; nothing cached, so a later look-up retries.
    } catch (...) {
        ErrorList logged(2004251651u, global_get_text(1) + "IsAddon(...)");
    }
    return false;
}

namespace {

void ResetMapState() {
    {
        std::lock_guard<std::mutex> lock(Addons().mutex);
        Addons().entries.clear();
    }
    ReleaseRouteColours();
}

void MapStateDirty(std::vector<std::string>& dirty) {
    {
        std::lock_guard<std::mutex> lock(Addons().mutex);
        if (!Addons().entries.empty()) dirty.emplace_back("map add-on cache");
    }
    for (const route_colour& c : RouteColourTable()) {
        if (c.in_use) {
            dirty.emplace_back("map route colours");
            break;
        }
    }
}

}  // namespace

ZL_REGISTER_RESET("map element", ResetLayer::Views, ResetMapState, MapStateDirty)
