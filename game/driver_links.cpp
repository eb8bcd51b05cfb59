#include "game/driver_links.h"

#include <utility>

#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_condition.h"
#include "game/aircraft_placement.h"
#include "game/aircraft_records.h"
#include "game/airport_flight_data.h"
#include "game/airport_lookups.h"
#include "game/failure_records.h"
#include "game/game_object.h"
#include "game/handover_lists.h"
#include "game/invoice_entry_points.h"
#include "game/mission_maintenance.h"
#include "game/nearby_locations.h"
#include "game/payload_fuel.h"
#include "game/route_markers.h"
#include "game/sim_services.h"
#include "source/threads/sound_player.h"

bool DriverOps::SetActAccount() {
    G_WRAPPER::SetActAccount();
    return true;
}
bool DriverOps::ErasePendingMissions() {
    G_WRAPPER::ErasePendingMissions();
    return true;
}
bool DriverOps::ErasePendingInvoices() { return G_WRAPPER::ErasePendingInvoices(); }
bool DriverOps::CheckSetAccount() { return G_WRAPPER::CheckSetAccount(); }
bool DriverOps::PreCheckDB() { return G_WRAPPER::PreCheckDB(); }
bool DriverOps::CheckIfMissions() { return G_WRAPPER::CheckIfMissions(); }
void DriverOps::InitSoundSystems() { ::InitSoundSystems(); }
void DriverOps::KillSoundSystems() { KillFMOD(); }
void DriverOps::StopLocationThread() { G_WRAPPER::StopLocationThread(); }

bool DriverOps::ChangeAirplane(AircraftData& rec) { return G_WRAPPER::ChangeAirplane(rec); }
bool DriverOps::GetLiveryData(uint32_t planeId, uint32_t ownerId, int32_t& liveryIndex, XString& registration) {
    return G_WRAPPER::GetLiveryData(planeId, ownerId, liveryIndex, registration);
}
bool DriverOps::CheckAirplanes() { return G_WRAPPER::CheckAirplanes(); }
void DriverOps::UpdateApLivery() { G_WRAPPER::UpdateApLivery(); }
void DriverOps::ClearLegitCache() {
    G_WRAPPER::ClearLegitCache();
    G_WRAPPER::StartLegitCacheRefill();
}
void DriverOps::SetAirplaneCondition(double value) { G_WRAPPER::SetAirplaneCondition(value); }
void DriverOps::UpdateConditionClock(AircraftData& rec) { G_WRAPPER::UpdateConditionClock(rec); }
void DriverOps::ResetAirplaneFailures(AircraftData& rec) { G_WRAPPER::ResetAirplaneFailures(rec); }
void DriverOps::UpdateFailures(FailureFlags& flags, AircraftData& aircraft) { G_WRAPPER::UpdateFailures(flags, aircraft); }
void DriverOps::RepairFailure(const XString& failure, double amount) { G_WRAPPER::RepairFailure(failure, amount); }
bool DriverOps::SetRefuelInvoice(uint32_t planeId, uint32_t ownerId, double fuelNow, int32_t engineType,
                                 std::vector<float>& tanks) {
    return G_WRAPPER::SetRefuelInvoice(planeId, ownerId, fuelNow, engineType, tanks);
}

double DriverOps::GetAccountAmout(bool convert) { return G_WRAPPER::GetAccountAmout(convert); }
bool DriverOps::GetKnownAccountAmount(bool convert, double& out)
{
    return G_WRAPPER::GetKnownAccountAmount(convert, out);
}
double DriverOps::UpdateGameTime(double seconds) { return G_WRAPPER::UpdateGameTime(seconds); }
void DriverOps::SetCheckAbrechPeriode() { G_WRAPPER::SetCheckAbrechPeriode(); }

void DriverOps::SetActLocationPos(double lat, double lon, double heading) {
    G_WRAPPER::SetActLocationPos(lat, lon, heading);
}
bool DriverOps::SetCalcLocData(double lat, double lon, std::vector<airport_location>& list) {
    return G_WRAPPER::SetCalcLocData(lat, lon, list);
}
bool DriverOps::CheckIfMarkedCountry() { return G_WRAPPER::CheckIfMarkedCountry(); }
bool DriverOps::CheckIfAllIcaoLoaded() { return G_WRAPPER::CheckIfAllIcaoLoaded(); }
bool DriverOps::IsContinentReload() { return G_WRAPPER::IsContinentReload(); }
bool DriverOps::CheckIfMainFBO() { return G_WRAPPER::CheckIfMainFBO(); }
bool DriverOps::HasEmployees() { return G_WRAPPER::HasEmployees(); }
bool DriverOps::CheckIfHasMissionData() { return G_WRAPPER::CheckIfHasMissionData(); }
void DriverOps::SetMissionGeneratorFlag() { G_WRAPPER::SetMissionGeneratorFlag(); }

void DriverOps::UpdateWorld(float seconds) { G_WRAPPER::UpdateWorld(seconds); }
void DriverOps::GetSceneLocationData(std::vector<SceneLocation>& out) { G_WRAPPER::GetSceneLocationData(out); }
void DriverOps::UpdateSceneGroup(uint32_t sceneId) { G_WRAPPER::UpdateSceneGroup(sceneId); }

XString DriverOps::GetLastAirplanelocaton(uint32_t planeId, uint32_t ownerId, double* lat, double* lon,
                                          double* bearing) {
    return G_WRAPPER::GetLastAirplanelocaton(planeId, ownerId, lat, lon, bearing);
}
bool DriverOps::GetRoutes(std::vector<MapRouteMarker>& out) { return G_WRAPPER::GetRoutes(out); }
void DriverOps::GetEmployeePositions(std::vector<MapEmployeePosition>& out) { G_WRAPPER::GetEmployeePositions(out); }
void DriverOps::PlaySound(Int_3FPOINT point, bool a, XString file, bool b, double c, double volume, bool d, double e,
                          int32_t f, bool g, bool h, bool i, bool j) {
    G_WRAPPER::PlaySound(point, a, std::move(file), b, c, volume, d, e, f, g, h, i, j);
}
