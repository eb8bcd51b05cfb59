// The map element's look-up thread: the database reads behind an airport's
// information box, kept off the simulator thread. The draw pass posts a
// request and takes the answer in a later frame without waiting.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/records.h"
#include "views/map/map_records.h"

struct InfoRequest {
    map_location entry;       // icao, name, lat, lon and the fuel values
    AircraftData aircraft;    // the current aircraft: fees
    AircraftData flight_aircraft;  // the map's aircraft: flight time
    double aircraft_lat = 0.0;
    double aircraft_lon = 0.0;
    int32_t currency = 1;
    int32_t weight_units = 0;
    int32_t distance_units = 0;
};

// The texts of the box and what the reads filled in the entry.
struct InfoAnswer {
    XString icao;
    std::vector<info_section> sections;
    std::vector<RunwayData> runways;
    uint32_t runway_count = 0;
    std::vector<XString> helipad_names;
    uint32_t helipad_count = 0;
    XString name;
    double avga_vol = 0.0, jeta_vol = 0.0, avga_cost = 0.0, jeta_cost = 0.0, max_avga_vol = 0.0,
           max_jeta_vol = 0.0;
};

// The six fuel values of an airport.
struct FuelValues {
    double avga_vol = 0.0, jeta_vol = 0.0, avga_cost = 0.0, jeta_cost = 0.0, max_avga_vol = 0.0,
           max_jeta_vol = 0.0;
};

// Sections 1 to 5 of an airport's box; reads the database. Throws what the
// reads throw.
InfoAnswer BuildAirportInfoText(const InfoRequest& request);

class MapLookupThread {
public:
    MapLookupThread() = default;
    // Stops and joins the thread.
    ~MapLookupThread();
    MapLookupThread(const MapLookupThread&) = delete;
    MapLookupThread& operator=(const MapLookupThread&) = delete;

    // Asks for the box of request.entry.icao unless that one is asked or
    // answered already; a newer request replaces an older one. Starts the
    // thread on first use. Never waits: false when the thread is busy
    // taking the last request.
    bool PostInfo(const InfoRequest& request);
    // The answer for icao, when ready and the lock is free.
    bool TakeInfo(const XString& icao, InfoAnswer& out);
    // Asks for the fuel values of icao unless asked already. Never waits:
    // false when the lock is busy.
    bool PostFuel(const XString& icao);
    // The fuel values of icao, when read and the lock is free.
    bool TakeFuel(const XString& icao, FuelValues& out);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    bool stop_ = false;
    // Set with stop_: the thread's reads give up (its join is on the
    // simulator thread).
    std::atomic<bool> stopping_{false};
    bool has_request_ = false;
    InfoRequest request_;
    XString asked_;  // the icao of the request pending or in work
    bool asking_ = false;
    bool has_answer_ = false;
    InfoAnswer answer_;
    std::vector<XString> fuel_asked_;  // waiting to be read, oldest first
    std::vector<std::pair<XString, FuelValues>> fuel_answers_;
};
