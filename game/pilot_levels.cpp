#include "game/pilot_levels.h"

#include "game/aircraft_records.h"

namespace {

const std::vector<PilotLevelRow> kAirplane = {
    {1, 0, 0, 7000, 0, 1, 10},
    {2, 10, 0, 7000, 1, 1, 10},
    {3, 30, 0, 7000, 1, 40, 10},
    {4, 50, 0, 7000, 1, 40, 11},
    {5, 80, 7000, 17000, 1, 40, 12},
    {6, 100, 17000, 40000, 1, 40, 12},
    {7, 120, 40000, 135000, 1, 40, 12},
    {8, 140, 135000, 560000, 1, 40, 12},
    {9, 160, 560000, 999999, 1, 40, 12},
};

const std::vector<PilotLevelRow> kHelicopter = {
    {1, 0, 0, 2500, 0, 0, 0},
    {2, 10, 2500, 6000, 0, 0, 0},
    {3, 20, 6000, 12500, 0, 0, 0},
    {4, 40, 12500, 23000, 0, 0, 0},
    {5, 60, 23000, 999000, 0, 0, 0},
};

}  // namespace

const std::vector<PilotLevelRow>& AirplanePilotLevels() { return kAirplane; }
const std::vector<PilotLevelRow>& HelicopterPilotLevels() { return kHelicopter; }
const std::vector<PilotLevelRow>& PilotLevels(bool heli) { return heli ? kHelicopter : kAirplane; }

namespace pilotlevels {

bool CurrentAircraftIsHeli() {
    return G_WRAPPER::GetActAirplane().is_heli;
}

}  // namespace pilotlevels
