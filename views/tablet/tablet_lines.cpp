// The tablet's requirement lines, the leg airports and the emergency page's
// controls.
#include <algorithm>
#include <string>

#include "core/errorlist.h"
#include "core/language.h"
#include "game/game_control.h"
#include "game/mission_type.h"
#include "ui/colors.h"
#include "views/tablet/mission_tablet.h"
#include "views/tablet/tablet_text.h"

namespace {

using tablet_text::Number;
using tablet_text::Replaced;

XString LineName(int n) { return "miss_requirement" + std::to_string(n); }


}  // namespace

void XMissionTablet::ShowRequirements(double elapsed, double) {
    try {
        G_WRAPPER::GetRequirements(requirements_);
        if (requirements_.empty()) {
            ShowElement("miss_requirement_gb", false);
            for (int i = 2; i <= 5; ++i) ShowElement(LineName(i), false);
            ResetElementTextColor(LineName(1));
            ShowElement(LineName(1), true);
            SetElementValue(LineName(1), DataCont(routeInfo_), "");
            return;
        }
        ShowElement("miss_requirement_gb", false);
        for (int i = 1; i <= 5; ++i) ShowElement(LineName(i), false);

        const bool allDusted =
            std::none_of(requirements_.begin(), requirements_.end(), [](const MissionRequirement& r) {
                return r.req_type_id == 6 && r.miss_type_id == mission_type::CROP_DUSTING && !r.dusted;
        });

        // Shows line n (1 to 4) with text, green when on.
        auto line = [this](int n, const XString& text, bool green) {
            const XString name = LineName(n);
            ShowElement(name, true);
            SetElementValue(name, DataCont(text), "");
            if (green) SetElementTextColor(name, GetColorGreen());
            else ResetElementTextColor(name);
        };

        int counter = 0;
        for (const MissionRequirement& r : requirements_) {
            const bool skydive = IsParachuteMission(r.miss_type_id);
            const bool dusting = r.miss_type_id == mission_type::CROP_DUSTING;
            XString text;
            switch (r.req_type_id) {
            case 2: text = Replaced(global_get_text(195), "#?", Number(r.value - elapsed, 2)); break;
            case 3:
                text = Replaced(global_get_text(196), "#?", Number(r.done ? r.value : r.value - elapsed, 2));
                break;
            case 5:
                if ((skydive && r.jumped) || (dusting && allDusted)) continue;
                text = Replaced(global_get_text(197), "#?", Number(r.value, 2)) + " AGL";
                break;
            case 6:
                if (skydive) {
                    if (r.jumped) continue;
                    text = global_get_text(665);
                } else if (dusting) {
                    if (r.dusted) continue;
                    text = global_get_text(894) + " #?";
                } else {
                    text = global_get_text(198);
                }
                text = Replaced(text, "#?", r.wayp_name);
                break;
            default:
                // No line of its own, but the place stays empty.
                ++counter;
                continue;
            }

            if (r.miss_type_id == mission_type::MISS_SEARCH_RESCUE_MAX) {
                ShowElement("miss_requirement_gb", true);
                const bool found = r.rescued;
                const XString destination = global_get_text(1243) + ": " + arrival_.icao_nr;
                if (!r.heli_rescue) {
                    // The third line names the destination here too, under
                    // the same colour rule as the helicopter checklist.
                    line(1, global_get_text(1235), found || r.in_range);
                    line(2, global_get_text(1543), found);
                    line(3, destination, found && atDestination_);
                } else {
                    const int second = r.landed ? 1251 : (r.hovering ? 1250 : 1236);
                    line(1, global_get_text(1235), found || r.in_range);
                    line(2, global_get_text(second), found || r.flag_3 != 0);
                    line(3, global_get_text(1237), found);
                    line(4, destination, found && atDestination_);
                }
            } else if (counter < 4) {
                line(counter + 1, text, r.done);
            }
            ++counter;
        }
    } catch (const ErrorList&) {
    } catch (...) {
        ErrorList logged(2001211812u, global_get_text(1) + "ShowRequirements(...)");
    }
}

void XMissionTablet::ClearLegAirports() {
    departure_.Clear();
    arrival_.Clear();
    routeInfo_ = global_get_text(1581);
    legId_ = 0;
}

void XMissionTablet::OnValueChanged(XString name, DataCont) {
    if (name == "emergency_icao") ReloadComboData("emergency_rwy");
}

void XMissionTablet::LoadTabletData() { LoadDBData(false, 1); }

void XMissionTablet::RefreshEmergencyControls() {
    ReloadComboData("emergency_icao");
    SetElementText("emergency_butt", global_get_text(G_WRAPPER::IsRouteCalcRunning() ? 1020 : 967));
}
