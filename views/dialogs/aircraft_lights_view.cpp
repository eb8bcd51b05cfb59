#include "views/dialogs/aircraft_lights_view.h"

#include "core/clock.h"
#include "core/datacontlist.h"
#include "database/local_db_data.h"
#include "game/aircraft_queries.h"
#include "game/aircraft_records.h"
#include "game/shell_link.h"
#include "ui/layouts/aircraft_lights_view_layout.h"
#include "views/dialogs/busy_notice.h"

namespace {

constexpr int64_t kPollNs = 250'000'000;
constexpr uint32_t kQuestionId = 400;

bool IsOn(const LightList& lights, const char* name) {
    for (const auto& l : lights) {
        if (l.first == name) return l.second;
    }
    return false;
}

}  // namespace

XAircraftLightsView::XAircraftLightsView(XWindow* owner, Int_RECT area, ModalResultCallback cb,
                                         uint32_t planeId)
    : XDialogFrame(layouts::XAircraftLightsViewElements, layouts::XAircraftLightsViewSubElements,
                   owner, area, std::move(cb), Placement::TopAligned),
      planeId_(planeId) {
    DropCallback();
    SetUp(global_get_text(1063));
    Seam<ShellAircraftSystems>::Get().SetAircraftLights();
}

XAircraftLightsView::~XAircraftLightsView() { *alive_ = false; }

bool XAircraftLightsView::OnDraw(Int_RECT) {
    WatchStep();
    return true;
}

void XAircraftLightsView::WatchStep() {
    const int64_t now = zclock::SteadyNs();
    if (done_ || (lastPollNs_ != 0 && now - lastPollNs_ < kPollNs)) return;
    LightList lights;
    Seam<ShellAircraftSystems>::Get().GetAircraftLights(lights);
    for (const auto& l : lights) SetElementValue(l.first, DataCont(l.second));
    const bool both = !lights.empty() && IsOn(lights, "strobe_light") && IsOn(lights, "beacon_light");
    if (!both) {
        SetElementValue("linked_stobe_beacon", DataCont(false));
    } else if (!IsOn(previous_, "strobe_light") && !IsOn(previous_, "beacon_light")) {
        // Both came on within one poll: one switch drives both.
        SetElementValue("linked_stobe_beacon", DataCont(true));
    }
    previous_ = lights;
    lastPollNs_ = now;
}

void XAircraftLightsView::OnButtonClicked(XString name) {
    if (name != "button_done") return;
    done_ = true;
    bool all = true;
    for (const char* n : {"beacon_light", "strobe_light", "nav_light", "taxi_light", "landing_light"})
        all = all && GetElementValue(n).GetBool();
    if (all) {
        if (StoreOrTell()) Close();
        return;
    }
    ShowMessageBoxWithId(kQuestionId, DataCont(0), global_get_text(1071), global_get_text(1072),
                         [this, alive = alive_](int answer, DataCont v, int id) {
                             if (*alive) OnLightsMessageRet(answer, v, id);
                         },
                         true);
}

void XAircraftLightsView::OnLightsMessageRet(int answer, DataCont, int msgId) {
    if (msgId != static_cast<int>(kQuestionId)) return;
    if (answer == 6) {
        if (StoreOrTell()) Close();
    } else {
        done_ = false;
    }
}

bool XAircraftLightsView::StoreOrTell() {
    busy_notice::Begin();
    if (SetLightsData()) return true;
    // Nothing was stored: the dialog stays for another try.
    done_ = false;
    busy_notice::AnswerFailure(this);
    return false;
}

bool XAircraftLightsView::SetLightsData() {
    return dialogs::Handler(2010090032u, "SetLightsData(...)", [this] {
        const bool beacon = GetElementValue("beacon_light").GetBool();
        const bool strobe = GetElementValue("strobe_light").GetBool();
        const bool nav = GetElementValue("nav_light").GetBool();
        const bool taxi = GetElementValue("taxi_light").GetBool();
        const bool landing = GetElementValue("landing_light").GetBool();
        const bool linked = GetElementValue("linked_stobe_beacon").GetBool();
        {
            LocalDBData db(GAME_DATA, true);
            DataContList params;
            params.Add(DataCont(beacon));
            params.Add(DataCont(landing));
            params.Add(DataCont(nav));
            params.Add(DataCont(strobe));
            params.Add(DataCont(taxi));
            params.Add(DataCont(linked));
            params.Add(DataCont(planeId_));
            aircraft_queries::SetPlaneLights(db, &params);
        }
        // The current aircraft takes the new flags at once.
        if (G_WRAPPER::GetActAirplane().plane_id != 0) G_WRAPPER::SetCurrentAircraftOptionOn();
    });
}
