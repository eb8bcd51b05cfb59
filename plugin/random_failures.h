// Turns the failing wear category of an aircraft into one simulator failure
// picked at random. Main thread only.
#pragma once

#include "core/records.h"
#include "plugin/failures.h"

// Wear categories, in the order of the condition columns.
enum WearCategory : int {
    WEAR_POWERPLANT = 1,
    WEAR_CONTROLS = 2,
    WEAR_GEAR = 3,
    WEAR_CABIN = 4,
    WEAR_FUSELAGE = 5,
    WEAR_ELECTRIC = 6,
};

// How many picks a category has for the aircraft (0 for an unknown category).
int RandomFailurePickCount(int category, const AircraftData& aircraft);
// The failure of a pick (1..count) for the engine position, or null when
// that pick or position names none.
const FailureDef* RandomFailureFor(int category, const AircraftData& aircraft, int pick, int position);

// Draws the engine position and the pick and breaks that failure, recording
// it (SetSimFailure with value 6).
void SetRandomFailure(int category, AircraftData& aircraft);
