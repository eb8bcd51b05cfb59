#include "views/tablet/flight_shedule_core.h"

// Filled by the schedule computation's own change; until then nothing is
// planned.
FlightSheduleCore::~FlightSheduleCore() = default;
void FlightSheduleCore::AddLeg(uint32_t, uint32_t, XDateTime, XDateTime, XDateTime, const MissionLeg&, bool,
                               const XString&) {}
void FlightSheduleCore::AddParkingTime(uint32_t, uint32_t, const XString&, double, XDateTime, XDateTime) {}
void FlightSheduleCore::ClearLegs() {}
void FlightSheduleCore::SetLights(std::vector<MissionLeg>&) {}
void FlightSheduleCore::GetRandomStartTime(const MissionLeg&, uint32_t& hour, uint32_t& minute) { hour = minute = 0; }
uint32_t FlightSheduleCore::AddLegs(std::vector<MissionLeg>&, bool) { return 0; }
void FlightSheduleCore::BuildShedule(bool) {}
bool FlightSheduleCore::CheckIfLegs(std::vector<MissionLeg>&) { return false; }
uint32_t FlightSheduleCore::AddNoLegs(std::vector<MissionLeg>&, bool) { return 0; }
void FlightSheduleCore::AcceptLegs(uint32_t) {}
