// What the status panel of an owned aircraft shows: hours to the annual
// inspection, failure state, warnings and which buttons are usable.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace airplane_status {

// Whole flight hours since the last annual; the first two decimals count as
// minutes, so .60 and above add an hour.
int UsedHours(double flighthours, double lastAnnual);

enum class HoursColour { Keep, Red, Orange, Theme };

struct Input {
    double flighthours = 0.0;
    double lastAnnual = 0.0;
    bool isRep = false;
    // CheckStoredFailures: 0 none, 1 or 2 the stored failure's type.
    int32_t failureState = 0;
    bool maintenanceOn = true;     // IsMaintenanceEnabled(true)
    bool repMaintenanceOn = true;  // IsMaintenanceEnabled(false)
    bool repAnnualOn = true;       // IsRepAnnualEnabled
    std::array<double, 6> conditions{100, 100, 100, 100, 100, 100};
};

struct Panel {
    std::optional<int> apStatus;  // unset: the combo keeps its value
    bool failureBlink = false;    // inspection button green, status red
    int infoText = 0;             // 0: empty
    double hoursLeft = 0.0;
    HoursColour hoursColour = HoursColour::Keep;
    bool damageWarning = false;
    bool annualEnabled = false;  // the inspection button is the opposite
};

Panel Evaluate(const Input& in);

// The model is the one loaded and stands within 4 km of its stored place.
bool IsLoadedHere(uint32_t loadedPlaneId, uint32_t rowPlaneId, double distanceKm);

}  // namespace airplane_status
