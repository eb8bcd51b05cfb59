// Flight-plan files of the leg being flown: the simulator's ".fms" plan
// (text format version 1100) and the training device's ".gfp" plan; and
// the AIRAC cycle of the simulator's navigation data.
#pragma once

#include <vector>

#include "core/xstring.h"

// One leg as the tablet hands it over; a waypoint entry carries its name in
// icao_to and its position in lat_to / lon_to.
struct TabletLeg {
    XString icao_from;
    XString icao_to;
    double lat_from = 0.0;
    double lon_from = 0.0;
    double lat_to = 0.0;
    double lon_to = 0.0;
    std::vector<TabletLeg> waypoints;
};

// Selects the training device's plan.
struct TrainerPlan {};

namespace G_WRAPPER {

// Writes "ZOLT-<from>_<to>.fms" into the simulator's "Output/FMS plans"
// folder; the full path, or empty text when nothing was written.
XString CreateFlightPlan(const std::vector<TabletLeg>& legs);
// Writes "ZOLT-<from>_<to>.gfp" into the training device's folder
// ([SETTINGS] trainer_fpln_path), only when that folder exists.
XString CreateFlightPlan(const std::vector<TabletLeg>& legs, TrainerPlan);
// The cycle named in "Custom Data/cycle_info.txt"; empty when unknown.
XString GetActNacCycle();

// The cycle written into ".fms" plans ("1802" until the loader reads one).
XString GetAiracCycle();
void SetAiracCycle(XString cycle);
// Back to "1802" (plug-in stop).
void ResetFlightPlanState();

}  // namespace G_WRAPPER
