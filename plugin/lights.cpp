#include "plugin/lights.h"

#include "XPLMDataAccess.h"
#include "XPLMUtilities.h"
#include "game/settings.h"
#include "plugin/datarefs.h"

namespace {

constexpr int kLandingSwitches = 16;

bool switch_on(XPLMDataRef ref) { return ref && XPLMGetDatai(ref) != 0; }

bool landing_on()
{
    const SimDataRefs& r = sim_refs();
    if (switch_on(r.landing_lights_on)) return true;
    if (!r.landing_lights_switch) return false;
    float values[kLandingSwitches] = {};
    XPLMGetDatavf(r.landing_lights_switch, values, 0, kLandingSwitches);
    for (float v : values)
        if (v > 0.0f) return true;
    return false;
}

}  // namespace

void GetLightSwitches(bool* beacon, bool* strobe, bool* landing, bool* nav, bool* taxi)
{
    const SimDataRefs& r = sim_refs();
    const bool b = switch_on(r.beacon_on);
    const bool s = switch_on(r.strobe_lights_on);
    const bool n = switch_on(r.navigation_lights_on);
    const bool t = switch_on(r.taxi_light_on);
    const bool l = landing_on();
    if (beacon) *beacon = b;
    if (strobe) *strobe = s;
    if (landing) *landing = l;
    if (nav) *nav = n;
    if (taxi) *taxi = t;
}

void GetAircraftLights(LightList& lights)
{
    lights.clear();
    bool beacon = false, strobe = false, landing = false, nav = false, taxi = false;
    GetLightSwitches(&beacon, &strobe, &landing, &nav, &taxi);
    lights.emplace_back("beacon_light", beacon);
    lights.emplace_back("strobe_light", strobe);
    lights.emplace_back("landing_light", landing);
    lights.emplace_back("nav_light", nav);
    lights.emplace_back("taxi_light", taxi);
}

void SetAircraftLights()
{
    const SimDataRefs& r = sim_refs();
    for (XPLMDataRef ref : {r.beacon_on, r.strobe_lights_on, r.navigation_lights_on, r.taxi_light_on,
                            r.landing_lights_on})
        if (ref) XPLMSetDatai(ref, 0);
    if (r.landing_lights_switch) {
        float zeros[kLandingSwitches] = {};
        XPLMSetDatavf(r.landing_lights_switch, zeros, 0, kLandingSwitches);
    }
}

void DebugString(XString text) { XPLMDebugString(text.c_str()); }

double GetFailureMtbf(const AircraftData&)
{
    if (!G_WRAPPER::IsMaintenanceEnabled(false)) return 0.0;
    if (G_WRAPPER::IsRepActive() && !G_WRAPPER::IsRepFailuresEnabled()) return 0.0;
    XPLMDataRef ref = sim_refs().mtbf;
    return ref ? XPLMGetDataf(ref) : 0.0;
}

bool PeekFailureMtbf()
{
    if (XPLMDataRef ref = sim_refs().mtbf) XPLMGetDataf(ref);
    return false;
}
