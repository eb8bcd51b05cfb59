#include "game/nearby_locations.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <optional>
#include <thread>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/reset_registry.h"
#include "core/worker_thread.h"
#include "database/local_db_data.h"
#include "game/airport_flight_data.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/thread_locks.h"
#include "ui/draw_functions.h"

namespace {

using G_WRAPPER::GeoCorner;
using Corners = std::array<GeoCorner, 12>;

// One nearby airport with the outline corners of its runways (lat/lon; the
// main thread turns them into local coordinates when it collects a run).
struct NearbyEntry {
    airport_location loc;
    std::vector<Corners> corners;
};

struct NearbyState {
    // Nearby-location list and the last nearby answer.
    std::mutex location_mutex;
    std::vector<NearbyEntry> nearby;
    // The answer to the last query with a radius, given while the list is
    // busy; its own mutex is held only to copy it.
    std::mutex last_mutex;
    std::vector<airport_location> last_near;
    // A copy of the whole nearby-location list as last published, under the
    // same mutex: a query without a radius answers from it for its own
    // point while the list is busy.
    std::shared_ptr<const std::vector<airport_location>> whole =
        std::make_shared<const std::vector<airport_location>>();
    // Current airport: replaced as a whole, read as a snapshot.
    std::mutex current_mutex;
    std::shared_ptr<const airport_location> current = std::make_shared<airport_location>();
    // Counts the settings of the current airport from outside the runs: a
    // run started before one leaves the current airport as it was set.
    uint64_t current_setting = 0;
    std::mutex city_mutex;
    std::vector<airport_location> cities;
    // Main thread only.
    XString previous_icao;
    std::thread thread;
    // Set while a run is started and not yet collected; finished once its
    // thread has done all its work.
    std::atomic<bool> running{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> stop{false};
    std::mutex done_mutex;
    std::condition_variable done;

    ~NearbyState()
    {
        stop.store(true);
        if (thread.joinable()) {
            thread.join();
        }
    }
};

NearbyState g;

// The calling thread's last copy of the current airport.
thread_local std::shared_ptr<const airport_location> t_current;

constexpr double kCurrentAirportKm = 4.0;
constexpr double kCurrentAirportMaxKm = 10.0;
constexpr double kCityBoxKm = 20.0;
constexpr double kSamePosition = 0.000001;

bool RunwayEndWithin(const airport_location& a, double lat, double lon, double km)
{
    for (const RunwayData& r : a.runways) {
        if (global_get_distance(lat, lon, r.rwy_lat_a, r.rwy_lon_a) <= km ||
            global_get_distance(lat, lon, r.rwy_lat_b, r.rwy_lon_b) <= km) {
            return true;
        }
    }
    return false;
}

bool HasIcao(const std::vector<airport_location>& list, const XString& icao)
{
    return std::any_of(list.begin(), list.end(), [&](const airport_location& a) { return a.icao_nr == icao; });
}

void SortByQueryDistance(std::vector<airport_location>& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const airport_location& a, const airport_location& b) { return a.dist_query < b.dist_query; });
}

// Appends the airport to a query's answer when it lies within the radius
// (every airport for a radius of 0 or less), measured from the point.
void AddIfNear(const airport_location& l, double lat, double lon, double radiusKm,
               std::vector<airport_location>& out)
{
    const double d = global_get_distance(lat, lon, l.latitude, l.longitude);
    const bool within = radiusKm <= 0.0 || d <= radiusKm || RunwayEndWithin(l, lat, lon, radiusKm);
    if (within && !HasIcao(out, l.icao_nr)) {
        out.push_back(l);
        out.back().dist_query = d;
    }
}

// Publishes the copy of the whole list; the caller holds the location mutex.
void PublishWhole(const std::vector<NearbyEntry>& nearby)
{
    auto copy = std::make_shared<std::vector<airport_location>>();
    copy->reserve(nearby.size());
    for (const NearbyEntry& e : nearby) copy->push_back(e.loc);
    const auto last = LockUnlessSimulatorWaits(g.last_mutex);
    if (last.owns_lock()) g.whole = std::move(copy);
}

std::vector<airport_location> ReadCities(double lat, double lon)
{
    double north = 0.0, east = 0.0, south = 0.0, west = 0.0;
    global_get_bounding_box(lat, lon, kCityBoxKm, north, east, south, west);
    LocalDBData loc(LOC_DATA, true);
    DataContList params;
    params.Add(DataCont(std::min(north, south)));
    params.Add(DataCont(std::max(north, south)));
    params.Add(DataCont(std::min(east, west)));
    params.Add(DataCont(std::max(east, west)));
    loc.DoSQL("SELECT cities_bez, latitude, longitude FROM ts_citie_cities INNER JOIN ts_country ON "
              "ts_citie_cities.country_id = ts_country.country_id INNER JOIN ts_continent ON ts_country.continent_id "
              "= ts_continent.continent_id WHERE (latitude BETWEEN ? AND ? ) AND(longitude BETWEEN ? AND ? ) ",
              &params, true);
    std::vector<airport_location> cities;
    for (uint32_t row = 0; loc.HasRow(row); ++row) {
        const int32_t r = static_cast<int32_t>(row);
        airport_location city;
        city.icao_nr = loc.GetValue(0, r).GetString();
        city.latitude = loc.GetValue(1, r).ConvertTo(DC_DOUBLE).GetDouble();
        city.longitude = loc.GetValue(2, r).ConvertTo(DC_DOUBLE).GetDouble();
        cities.push_back(std::move(city));
    }
    return cities;
}

// A text holding a single NUL counts as no ICAO.
bool empty_icao(const XString& icao) { return icao.empty() || (icao.size() == 1 && icao[0] == '\0'); }

// An airport counts as the one at a point when it lies within 4 km, or a
// runway end does and the airport is closer than 10 km.
bool AirportCovers(const airport_location& a, double lat, double lon, double& distance)
{
    if (empty_icao(a.icao_nr) || (a.latitude == 0.0 && a.longitude == 0.0)) return false;
    distance = global_get_distance(lat, lon, a.latitude, a.longitude);
    return distance < kCurrentAirportMaxKm &&
           (distance <= kCurrentAirportKm || RunwayEndWithin(a, lat, lon, kCurrentAirportKm));
}

// One run of the location thread on the position and the airports found.
void CalcLocDataThread(double lat, double lon, std::vector<airport_location> found, uint64_t setting)
{
    struct FinishMark {
        ~FinishMark() {
            std::lock_guard<std::mutex> lock(g.done_mutex);
            g.finished.store(true);
            g.done.notify_all();
        }
    } mark;
    try {
        airport_location chosen;
        chosen.latitude = lat;
        chosen.longitude = lon;
        bool haveChosen = false;
        std::vector<NearbyEntry> result;
        if (!found.empty()) {
            // The previous run's list is copied and the airports are read
            // without the mutex, so the simulator thread's try-locks keep
            // finding the list free while the database is read.
            std::vector<NearbyEntry> previous;
            {
                std::lock_guard<std::mutex> lock(g.location_mutex);
                if (g.stop.load()) {
                    return;
                }
                previous = g.nearby;
            }
            const uint32_t difficulty = G_WRAPPER::GetDifficulty();
            for (airport_location& e : found) {
                if (g.stop.load()) {
                    return;
                }
                NearbyEntry entry;
                entry.loc = std::move(e);
                for (const NearbyEntry& o : previous) {
                    if ((!o.loc.icao_nr.empty() && o.loc.icao_nr == entry.loc.icao_nr) ||
                        (std::fabs(o.loc.latitude - entry.loc.latitude) < kSamePosition &&
                         std::fabs(o.loc.longitude - entry.loc.longitude) < kSamePosition)) {
                        entry = o;
                        break;
                    }
                }
                if (!entry.loc.icao_nr.empty() && !entry.loc.loaded &&
                    G_WRAPPER::SetIcaoData(entry.loc, true, true)) {
                    entry.corners.clear();
                    for (const RunwayData& r : entry.loc.runways) {
                        entry.corners.push_back(G_WRAPPER::CalcRunwayCorners(r, difficulty));
                    }
                }
                airport_location& a = entry.loc;
                if (a.latitude != 0.0 || a.longitude != 0.0) {
                    a.distance = global_get_distance(lat, lon, a.latitude, a.longitude);
                    double d = 0.0;
                    const bool qualifies = AirportCovers(a, lat, lon, d);
                    if (qualifies && (!haveChosen || a.distance < chosen.distance)) {
                        chosen = a;
                        haveChosen = true;
                    }
                }
                result.push_back(std::move(entry));
            }
        }
        std::vector<airport_location> cities;
        try {
            cities = ReadCities(lat, lon);
        } catch (const ErrorList&) {
            return;
        } catch (...) {
            error_log_write(2006230011u, global_get_text(1) + "CalcLocDataThread(...)");
            return;
        }
        {
            std::lock_guard<std::mutex> lock(g.location_mutex);
            g.nearby = std::move(result);
            PublishWhole(g.nearby);
        }
        {
            auto current = std::make_shared<const airport_location>(std::move(chosen));
            std::lock_guard<std::mutex> lock(g.current_mutex);
            if (g.current_setting == setting) g.current = std::move(current);
        }
        {
            std::lock_guard<std::mutex> lock(g.city_mutex);
            g.cities = std::move(cities);
        }
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2005271328u, global_get_text(1) + "CalcLocDataThread(...)");
    }
}

void JoinThread()
{
    g.stop.store(true);
    if (g.thread.joinable()) {
        g.thread.join();
    }
    g.running.store(false);
}

}  // namespace

namespace G_WRAPPER {

void GetAirportsNear(const double* lat, const double* lon, std::vector<airport_location>& out, double radiusKm)
{
    Seam<ShellSimData>::Get().GetNearbyAirportNavaids(lat, lon, out, radiusKm);
}

bool SetCalcLocData(double lat, double lon, std::vector<airport_location>& list)
{
    if (!g.running.load()) {
        g.previous_icao = CurrentAirport()->icao_nr;
        g.finished.store(false);
        g.running.store(true);
        uint64_t setting = 0;
        {
            std::lock_guard<std::mutex> lock(g.current_mutex);
            setting = g.current_setting;
        }
        g.thread = StartWorkerThread(CalcLocDataThread, lat, lon, list, setting);
        return false;
    }
    if (!g.thread.joinable() || !g.finished.load()) {
        return false;
    }
    {
        // The outlines become local coordinates here, on the main thread.
        std::unique_lock<std::mutex> lock(g.location_mutex, std::try_to_lock);
        if (!lock.owns_lock()) {
            return false;
        }
        for (NearbyEntry& e : g.nearby) {
            for (size_t i = 0; i < e.corners.size() && i < e.loc.runways.size(); ++i) {
                for (size_t k = 0; k < 12; ++k) {
                    WorldToLocalXZ(e.corners[i][k].lat, e.corners[i][k].lon, e.loc.runways[i].outline[k]);
                }
            }
        }
        PublishWhole(g.nearby);
    }
    // The thread has done its work: this join does not wait for it.
    g.thread.join();
    g.running.store(false);
    const std::shared_ptr<const airport_location> current = CurrentAirport();
    global_current_airport() = *current;
    if (current->icao_nr != g.previous_icao) {
        Seam<ShellNotices>::Get().AirportChanged();
    }
    return true;
}

void StopLocationThread() { JoinThread(); }

bool WaitForLocationRun(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(g.done_mutex);
    return g.done.wait_for(lock, timeout, [] { return !g.running.load() || g.finished.load(); });
}

void GetLocationsNear(const double* lat, const double* lon, std::vector<airport_location>& out, double radiusKm)
{
    std::unique_lock<std::mutex> lock(g.location_mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        std::unique_lock<std::mutex> last(g.last_mutex, std::try_to_lock);
        if (!last.owns_lock()) return;
        if (radiusKm > 0.0) {
            // A query with a radius answers as the last one did.
            out = g.last_near;
            return;
        }
        // Without a radius the answer is the whole list from this point,
        // never another query's nearest airports.
        const std::shared_ptr<const std::vector<airport_location>> whole = g.whole;
        last.unlock();
        for (const airport_location& l : *whole) AddIfNear(l, *lat, *lon, radiusKm, out);
        SortByQueryDistance(out);
        return;
    }
    for (const NearbyEntry& e : g.nearby) AddIfNear(e.loc, *lat, *lon, radiusKm, out);
    SortByQueryDistance(out);
    if (radiusKm > 0.0) {
        const auto last = LockUnlessSimulatorWaits(g.last_mutex);
        if (last.owns_lock()) g.last_near = out;
    }
}

NearbyLookup FindNearbyAirport(const XString& icao, airport_location& out)
{
    std::unique_lock<std::mutex> lock(g.location_mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        return NearbyLookup::Busy;
    }
    for (const NearbyEntry& e : g.nearby) {
        if (e.loc.icao_nr == icao) {
            out = e.loc;
            return NearbyLookup::Found;
        }
    }
    return NearbyLookup::NotFound;
}

std::mutex& LocationMutex() { return g.location_mutex; }

std::shared_ptr<const airport_location> CurrentAirport()
{
    std::unique_lock<std::mutex> lock(g.current_mutex, std::try_to_lock);
    if (lock.owns_lock()) {
        t_current = g.current;
    } else if (!t_current) {
        t_current = std::make_shared<const airport_location>();
    }
    return t_current;
}

void SetCurrentAirport(const airport_location& airport)
{
    auto current = std::make_shared<const airport_location>(airport);
    {
        std::lock_guard<std::mutex> lock(g.current_mutex);
        g.current = current;
        ++g.current_setting;
    }
    global_current_airport() = airport;
}

airport_location AirportAt(double lat, double lon)
{
    double d = 0.0;
    const std::shared_ptr<const airport_location> current = CurrentAirport();
    if (AirportCovers(*current, lat, lon, d)) return *current;
    // The nearest airport of the list that counts: covering the point, or
    // (reference points only, no runways) closer than 10 km: a large
    // airport's runway ends lie farther than 4 km from its reference point.
    auto nearest = [&](const std::vector<airport_location>& list, bool covering) -> std::optional<airport_location> {
        const airport_location* best = nullptr;
        double bestKm = 0.0;
        for (const airport_location& a : list) {
            if (empty_icao(a.icao_nr)) continue;
            d = global_get_distance(lat, lon, a.latitude, a.longitude);
            if (covering && !AirportCovers(a, lat, lon, d)) continue;
            if (!best || d < bestKm) {
                best = &a;
                bestKm = d;
            }
        }
        if (!best) return std::nullopt;
        airport_location found = *best;
        found.distance = bestKm;
        return found;
    };
    // The last run's airports, with their runways; then the simulator's.
    std::vector<airport_location> near;
    GetLocationsNear(&lat, &lon, near, kCurrentAirportMaxKm);
    if (auto found = nearest(near, true)) return *found;
    GetAirportsNear(&lat, &lon, near, kCurrentAirportMaxKm);
    if (auto found = nearest(near, false)) return *found;
    airport_location none;
    none.latitude = lat;
    none.longitude = lon;
    return none;
}

void SettleCurrentAirportAt(double lat, double lon)
{
    double d = 0.0;
    if (AirportCovers(*CurrentAirport(), lat, lon, d)) return;
    SetCurrentAirport(AirportAt(lat, lon));
}

bool TryCopyNearbyCities(std::vector<airport_location>& out)
{
    std::unique_lock<std::mutex> lock(g.city_mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        return false;
    }
    out = g.cities;
    return true;
}

std::array<GeoCorner, 12> CalcRunwayCorners(const RunwayData& runway, uint32_t difficulty)
{
    const double edge = runway.rwy_type == 3 ? 20.0 : runway.rwy_width * 0.5;
    const double band = difficulty == 3 ? 2.0 : (difficulty == 2 ? 5.0 : 3.5);
    const double halfWidths[3] = {edge, runway.rwy_width * 0.5 + 10.0, band};
    std::array<GeoCorner, 12> corners;
    for (int group = 0; group < 3; ++group) {
        const double km = halfWidths[group] / 1000.0;
        struct End {
            double lat, lon, course;
        };
        const End ends[2] = {{runway.rwy_lat_b, runway.rwy_lon_b, runway.rwy_bearing_b_a},
                             {runway.rwy_lat_a, runway.rwy_lon_a, runway.rwy_bearing_a_b}};
        int k = group * 4;
        for (const End& end : ends) {
            for (double turn : {-90.0, 90.0}) {
                double course = end.course;
                global_add_heading(course, turn);
                global_get_destination(end.lat, end.lon, km, course, corners[k].lat, corners[k].lon);
                ++k;
            }
        }
    }
    return corners;
}

void CalcRunwayRect(RunwayData& runway)
{
    const std::array<GeoCorner, 12> corners = CalcRunwayCorners(runway, GetDifficulty());
    for (size_t k = 0; k < corners.size(); ++k) {
        WorldToLocalXZ(corners[k].lat, corners[k].lon, runway.outline[k]);
    }
}

void ResetNearbyLocationsState()
{
    JoinThread();
    g.stop.store(false);
    g.finished.store(false);
    {
        std::lock_guard<std::mutex> lock(g.location_mutex);
        g.nearby.clear();
        std::lock_guard<std::mutex> last(g.last_mutex);
        g.last_near.clear();
        g.whole = std::make_shared<const std::vector<airport_location>>();
    }
    {
        std::lock_guard<std::mutex> lock(g.current_mutex);
        g.current = std::make_shared<const airport_location>();
    }
    {
        std::lock_guard<std::mutex> lock(g.city_mutex);
        g.cities.clear();
    }
    g.previous_icao.clear();
    t_current.reset();
    global_current_airport() = airport_location();
}

}  // namespace G_WRAPPER

namespace {
void nearby_dirty(std::vector<std::string>& dirty)
{
    {
        std::lock_guard<std::mutex> lock(g.location_mutex);
        std::lock_guard<std::mutex> last(g.last_mutex);
        if (!g.nearby.empty() || !g.last_near.empty() || !g.whole || !g.whole->empty())
            dirty.emplace_back("nearby list");
    }
    {
        std::lock_guard<std::mutex> lock(g.current_mutex);
        if (!g.current || !g.current->icao_nr.empty()) dirty.emplace_back("current airport");
    }
    {
        std::lock_guard<std::mutex> lock(g.city_mutex);
        if (!g.cities.empty()) dirty.emplace_back("cities");
    }
    if (!g.previous_icao.empty() || g.thread.joinable() || g.running || g.finished || g.stop)
        dirty.emplace_back("search");
    if (!global_current_airport().icao_nr.empty()) dirty.emplace_back("current airport record");
}
}  // namespace
ZL_REGISTER_RESET("nearby locations", ResetLayer::Game, G_WRAPPER::ResetNearbyLocationsState, nearby_dirty)
