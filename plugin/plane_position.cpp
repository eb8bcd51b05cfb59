#include "plugin/plane_position.h"

#include "XPLMDataAccess.h"
#include "game/driver_links.h"
#include "game/aircraft_records.h"
#include "game/session_state.h"
#include "plugin/datarefs.h"

void SetActLocationPos(double lat, double lon, double heading) {
    G_WRAPPER::Driver().SetActLocationPos(lat, lon, heading);
}

void UpdatePlanePosition() {
    const SimDataRefs& r = sim_refs();
    const double lat = r.latitude ? XPLMGetDatad(r.latitude) : 0.0;
    const double lon = r.longitude ? XPLMGetDatad(r.longitude) : 0.0;
    const double heading = r.mag_psi ? XPLMGetDataf(r.mag_psi) : 0.0;
    SetActLocationPos(lat, lon, heading);
}

void GetPositionUpdateData(PositionRecord& record) {
    const SimDataRefs& r = sim_refs();
    record = PositionRecord();
    record.plane_name = G_WRAPPER::GetActAirplane().plane_name;
    float* v = record.values;
    if (r.latitude) v[0] = static_cast<float>(XPLMGetDatad(r.latitude));
    if (r.longitude) v[1] = static_cast<float>(XPLMGetDatad(r.longitude));
    if (r.mag_psi) v[2] = XPLMGetDataf(r.mag_psi);
    if (r.theta) v[3] = XPLMGetDataf(r.theta);
    if (r.phi) v[4] = XPLMGetDataf(r.phi);
    if (r.elevation) v[5] = static_cast<float>(XPLMGetDatad(r.elevation));
    if (r.true_airspeed) v[6] = XPLMGetDataf(r.true_airspeed);
    if (r.gear_deploy) XPLMGetDatavf(r.gear_deploy, v + 7, 0, 5);
    if (r.engine_throttle) XPLMGetDatavf(r.engine_throttle, v + 12, 0, 8);
}
