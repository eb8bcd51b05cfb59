#include "plugin/plane_position.h"

#include "XPLMDataAccess.h"
#include "game/driver_links.h"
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
