// What lies around the player: the nearby airports and cities and the
// current airport, worked out on the location thread and read without
// waiting on the simulator thread.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"

namespace G_WRAPPER {

// The airports closer than radiusKm to the point, from the simulator's
// navigation data (through the shell). Main thread.
void GetAirportsNear(const double* lat, const double* lon, std::vector<airport_location>& out, double radiusKm);

// Main thread. Starts a run of the location thread on the airports just
// found (false), or collects a finished run (true): the outlines of the
// nearby runways become local coordinates and, when the current airport
// changed, the windows are told once. Never waits: while the run is busy
// it returns false and the caller asks again at its next check.
bool SetCalcLocData(double lat, double lon, std::vector<airport_location>& list);
// Asks the location thread to stop and joins it (plug-in stop).
void StopLocationThread();
// Blocks until the started run has done its work (or none runs); false
// when the time ran out. Not for the main thread's normal work.
bool WaitForLocationRun(std::chrono::milliseconds timeout);

// Appends copies of the nearby airports within radiusKm of the point (an
// airport also counts when one of its runway ends is that close), each
// once, nearest first, with dist_query set; radiusKm of 0 or less asks for
// all. While the location thread holds the list, the answer to the last
// query is given instead. Any thread.
void GetLocationsNear(const double* lat, const double* lon, std::vector<airport_location>& out, double radiusKm);

// The nearby-location list by ICAO, for the airport lookups.
enum class NearbyLookup { Found, NotFound, Busy };
NearbyLookup FindNearbyAirport(const XString& icao, airport_location& out);
// Guards the nearby-location list and the last nearby answer.
std::mutex& LocationMutex();

// The current airport (an empty ICAO while the player is at no airport).
// Never waits: when the location thread is writing it, the calling thread's
// last copy is given. Never null. Any thread.
std::shared_ptr<const airport_location> CurrentAirport();
// Sets the current airport (the relocation of the player's aircraft); a
// run of the location thread started before it does not undo it. Main
// thread.
void SetCurrentAirport(const airport_location& airport);
// The airport at the point: the current airport when it covers it, else
// the nearest covering one of the nearby list, else the simulator's nearest
// airport closer than 10 km; an empty ICAO when there is none. Main thread.
airport_location AirportAt(double lat, double lon);
// Makes the current airport the one at the point when the current one does
// not cover it (the location thread may still be on an older position).
// Main thread.
void SettleCurrentAirportAt(double lat, double lon);

// The nearby cities (icao_nr holds the name); false and out unchanged while
// the location thread is writing them.
bool TryCopyNearbyCities(std::vector<airport_location>& out);

// One corner of a runway outline.
struct GeoCorner {
    double lat = 0.0;
    double lon = 0.0;
};
// The twelve outline corners of a runway by the geographic maths: the
// edges, the edges widened by 10 m and the centre band (half width 2.0, 5.0
// or 3.5 m for difficulty 3, 2 or else); in each group of four: end B -90,
// end B +90, end A -90, end A +90. Any thread.
std::array<GeoCorner, 12> CalcRunwayCorners(const RunwayData& runway, uint32_t difficulty);
// Fills the runway's outline in the simulator's local coordinates for the
// active account's difficulty. Main thread.
void CalcRunwayRect(RunwayData& runway);

// Stops the thread and empties every list (the driver's reset).
void ResetNearbyLocationsState();

}  // namespace G_WRAPPER
