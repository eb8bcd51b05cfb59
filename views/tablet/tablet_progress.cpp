// The mission button as the progress display of the leg's altitude,
// parachute and waypoint requirements, and the predicates on the mission
// type and the first waypoint.
//
// Record fields as the game keeps them: done = fulfilled; jumped = an
// altitude already used for a drop; dusted = crop dusting done; on a
// waypoint rescued = finished, in_range = reached, heli_rescue = visited
// (the site is one to hover over or land at), hovering / landed = the 30 s
// and 60 s waits from hold_start_ns, rescue_timer_* = the search countdown.
#include <algorithm>

#include "core/clock.h"
#include "core/language.h"
#include "core/paths.h"
#include "game/game_control.h"
#include "game/mission_type.h"
#include "ui/colors.h"
#include "views/tablet/mission_tablet.h"
#include "views/tablet/tablet_text.h"

namespace {

using tablet_text::Number;
using tablet_text::SecondsSince;

constexpr int32_t kAltitude = 5;
constexpr int32_t kWaypoint = 6;
constexpr double kSearchCountdownS = 15.0;

// The share of target that h is, in percent; 0 for a target of 0 or less.
double Percent(double h, double target) { return target / 100.0 > 0.0 ? h / (target / 100.0) : 0.0; }

const MissionRequirement* FirstWaypoint(const std::vector<MissionRequirement>& reqs) {
    for (const MissionRequirement& r : reqs)
        if (r.req_type_id == kWaypoint) return &r;
    return nullptr;
}

}  // namespace

bool XMissionTablet::IsParachuteMission(uint32_t type) {
    return type == mission_type::SKYDIVE || type == mission_type::PARACHUTE_HIGHJUMP;
}

bool XMissionTablet::IsParachuteMission() const {
    return IsParachuteMission(static_cast<uint32_t>(missionType_));
}

bool XMissionTablet::IsRescueMission() const { return missionType_ == mission_type::MISS_SEARCH_RESCUE_MAX; }

bool XMissionTablet::IsWaypointFinished() const {
    const MissionRequirement* w = FirstWaypoint(requirements_);
    return w && w->rescued;
}

bool XMissionTablet::GetWaypointState(bool& visited) const {
    const MissionRequirement* w = FirstWaypoint(requirements_);
    if (!w) return false;
    visited = w->heli_rescue;
    return w->rescued;
}

bool XMissionTablet::IsRescueWaypointOpen() const {
    const MissionRequirement* w = FirstWaypoint(requirements_);
    return IsRescueMission() && w && !w->heli_rescue;
}

void XMissionTablet::ShowProgress() { SetButtonProgress("mission_butt", missionProgress_); }

bool XMissionTablet::ShowAltitudeProgress(double h) {
    if (!altitudeLatch_) return false;
    for (const MissionRequirement& r : requirements_) {
        if (r.req_type_id != kAltitude) continue;
        const bool pending = r.miss_type_id == mission_type::CROP_DUSTING ? !r.dusted : !r.done;
        if (!pending) continue;
        missionProgress_ = Percent(h, r.value);
        SetElementText("mission_butt", Number(r.value - h, 2) + " " + global_get_text(650));
        SetButtonProgressMode("mission_butt", true);
        SetElementDisabled("mission_butt", true);
        ShowProgress();
        return true;
    }
    altitudeLatch_ = false;
    return false;
}

void XMissionTablet::ShowParachuteProgress(double h) {
    const MissionRequirement* zone = FirstWaypoint(requirements_);
    const bool zoneReady = !zone || zone->done;
    const MissionRequirement* alt = nullptr;
    for (const MissionRequirement& r : requirements_) {
        if (r.req_type_id == kAltitude && !r.jumped) {
            alt = &r;
            break;
        }
    }
    const XString tex = global_get_textures_path();
    if (!alt) {
        SetElementValue("mission_butt", DataCont(tex + "on_route.png"), "");
        SetElementText("mission_butt", global_get_text(379));
    } else if (alt->done && zoneReady) {
        SetElementValue("mission_butt", DataCont(tex + "parachute_icon.png"), "");
        SetElementText("mission_butt", global_get_text(378));
        SetElementDisabled("mission_butt", false);
    } else {
        missionProgress_ = Percent(h, alt->value);
        SetElementText("mission_butt", Number(std::max(0.0, alt->value - h), 2) + " " + global_get_text(650));
        SetButtonProgressMode("mission_butt", true);
        SetElementDisabled("mission_butt", true);
        ShowProgress();
    }
}

void XMissionTablet::ShowWaypointProgress() {
    const XString tex = global_get_textures_path();
    for (const MissionRequirement& r : requirements_) {
        if (r.req_type_id != kWaypoint || r.rescued) continue;
        if (!r.heli_rescue) {
            SetElementText("mission_butt", global_get_text(r.in_range ? 1544 : 379));
            SetElementValue("mission_butt", DataCont(tex + "load_ac.png"), "");
            if (r.in_range && r.rescue_timer_running) {
                SetElementTextColor("miss_requirement1", GetColorGreen());
                const double c = SecondsSince(r.rescue_timer_start_ns);
                if (c >= kSearchCountdownS) {
                    SetElementText("mission_butt", global_get_text(1233));
                    SetElementDisabled("mission_butt", true);
                    G_WRAPPER::MarkRequirement14Done();
                } else {
                    SetElementText("mission_butt", global_get_text(1576) + " " +
                                                       Number(std::max(0.0, kSearchCountdownS - c), 0));
                    SetElementDisabled("mission_butt", true);
                }
            } else if (r.in_range) {
                SetElementText("mission_butt", global_get_text(1544));
                SetElementDisabled("mission_butt", false);
            } else {
                ResetElementTextColor("miss_requirement1");
                SetElementDisabled("mission_butt", true);
            }
            return;
        }
        if (r.hovering || r.landed) {
            const double wait = r.hovering ? 30.0 : 60.0;
            SetElementText("mission_butt",
                           global_get_text(1245) + Number(std::max(0.0, wait - SecondsSince(r.hold_start_ns)), 0));
            ShowProgress();
            return;
        }
    }
    SetElementText("mission_butt", global_get_text(379));
    SetElementValue("mission_butt", DataCont(tex + (aircraft_.is_heli ? "departure2.png" : "departure.png")), "");
}

void XMissionTablet::StartSearchClock() { searchStartNs_ = zclock::SteadyNs(); }
