// The mission button's press before a flight: what its checks read, the
// schedule it opens and the real-time schedule's next leg are read and built
// on a thread of their own; the tablet takes the result in a later frame
// without waiting.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"
#include "game/aircraft_position.h"
#include "views/tablet/flight_shedule_core.h"

// The active account's first contract in status 2 to 20, as the checks use it.
struct PressMission {
    int genType = 0;
    uint32_t aircraft = 0;
    int type = 0;
    XString fromIcao;
    double fromLat = 0.0;
    double fromLon = 0.0;
    XString toIcao;
    double toLat = 0.0;
    double toLon = 0.0;
};

// What the press reads of the simulator thread, taken there before the
// reads start.
struct PressInputs {
    int32_t account = 0;
    AircraftData aircraft;
    G_WRAPPER::AircraftPosition here;
    // The airports around the aircraft (10 km).
    std::vector<airport_location> near;
    // The tablet's departure airport (its runways are kept by a new contract row).
    airport_location departure;
    bool maintenance = false;
    bool inspections = false;
};

// The answers of the checks' reads.
struct PressFacts {
    // As the inputs had it: the maintenance checks apply.
    bool maintenance = false;
    bool hasMission = false;
    PressMission mission;
    // At the contract's departure airport (the departure as the row gives it).
    bool atDeparture = false;
    int32_t pilotLevel = 0;
    // The aircraft class the level was compared with.
    bool pilotHeli = false;
    int32_t pilotApType = 0;
    // Only when the level is below the aircraft's.
    double pilotMissing = 0.0;
    XString aircraftList;
    // The contract's aircraft (genType 4 and ferry jobs); missionPlaneRead is
    // false when its read met a busy database (no answer).
    AircraftData missionPlane;
    bool missionPlaneRead = false;
    int32_t storedFailures = 0;
    bool inspectionDue = false;
    double inspectionDays = 0.0;
    bool activeLegs = false;
};

// One press's work, run on a job.
struct PressJob {
    // kNextLeg: the real-time schedule plans and accepts the next leg.
    enum Kind { kChecks, kShedule, kNextLeg };
    Kind kind = kChecks;
    PressInputs in;
    PressFacts facts;
    SheduleInputs sheduleIn;
    std::unique_ptr<FlightSheduleCore> shedule;
    // The FBO check of the airport here, which the schedule's form shows.
    bool fbo = false;
    bool mainFbo = false;
};

namespace mission_press {

// The contract row (false: none, or the read failed; logged).
bool ReadMission(int32_t account, PressMission& out);
// Legs planned already (false when the read failed; logged).
bool ReadActiveLegs();
// The departure airport with the contract row's place.
airport_location DepartureOf(const airport_location& tablet, const PressMission& m);
// Runs the job's reads or build; any thread.
void Run(PressJob& job);

}  // namespace mission_press
