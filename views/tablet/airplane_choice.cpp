#include "views/tablet/airplane_choice.h"

#include "core/paths.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_condition.h"
#include "game/settings.h"
#include "ui/layouts/airplane_auswahl_layout.h"

namespace {

const char* const kSelect = "plane_name, flighthours, tail_number, owner_id, act_fuel ";
const char* const kFrom =
    "ts_planes LEFT OUTER JOIN ts_planes_ownership ON ts_planes.plane_id = ts_planes_ownership.plane_id AND "
    "ts_planes_ownership.account_id = @account@ AND owner_id NOT IN (SELECT owner_id FROM ts_employee_plane_zuord) ";

}  // namespace

XAirplaneAuswahl::XAirplaneAuswahl(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t planeId,
                                   bool ownAllowed, bool charterAllowed, bool charterOnly)
    : XDialogFrame(layouts::XAirplaneAuswahlElements, layouts::XAirplaneAuswahlSubElements, owner, area,
                   std::move(cb)),
      planeId_(planeId),
      ownAllowed_(ownAllowed),
      charterAllowed_(charterAllowed),
      charterOnly_(charterOnly) {
    SetDBBinding(GAME_DATA, kSelect, kFrom, "ts_planes.gesperrt = 0  ", "tail_number");
    // 480 x 400, centred once in the opener's area, whole inside it.
    SetUp(global_get_text(1361));
}

XAirplaneAuswahl::~XAirplaneAuswahl() = default;

void XAirplaneAuswahl::OnElementsCreated() {
    SetElementValue("kivra_bl_picture", DataCont(global_get_textures_path() + "office_bk.png"), "");
    SetElementText("kivra_bl_picture", G_WRAPPER::GetManagerName());
    SetElementValue("kivra_picture", DataCont(G_WRAPPER::GetManagerImage()), "");
    SetElementValue("airplane_info", DataCont(global_get_text(555)), "");
    ShowButtons();
}

void XAirplaneAuswahl::ShowButtons() {
    if (charterOnly_) {
        ShowElement("charter_plane", true);
        SetElementText("charter_plane", global_get_text(1333));
        ShowElement("own_plane", false);
    } else {
        ShowElement("charter_plane", charterAllowed_);
        ShowElement("own_plane", ownAllowed_);
    }
}

void XAirplaneAuswahl::OnPreCreateWindow() { LoadDBData(false, 1); }

void XAirplaneAuswahl::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&, DataContList& params) {
    if (planeId_ == 0) {
        ClearElements(false);
        return;
    }
    if (where.empty() || (where.size() == 1 && where[0] == '\0'))
        where = "WHERE ts_planes.plane_id = ? ";
    else
        where += " AND ts_planes.plane_id = ? ";
    params.Add(DataCont(planeId_));
}

uint32_t XAirplaneAuswahl::CurrentOwner() {
    if (current < 0 || current >= static_cast<int32_t>(rows.size())) return 0;
    return GetDBValue("owner_id").GetUInt();
}

void XAirplaneAuswahl::OnSelectionChanged(int32_t) {
    const uint32_t owner = CurrentOwner();
    // A type the company has no free aircraft of leaves the buttons as they
    // are: "own_plane" then answers owner 0, which the opener reports as no
    // aircraft chosen.
    if (owner == 0 || !ownAllowed_) return;
    const int32_t failure = G_WRAPPER::CheckStoredFailures(planeId_, owner);
    if (failure == 1) {
        ResetItemColor("own_plane");
        SetElementDisabled("own_plane", false);
        SetElementValue("ap_info", DataCont(global_get_text(1260)), "");
    } else if (failure == 2) {
        SetItemColor("own_plane", Int_COLOR(200, 0, 0, 1.0f));
        SetElementDisabled("own_plane", true);
        SetElementValue("ap_info", DataCont(global_get_text(1261)), "");
    } else {
        ResetItemColor("own_plane");
        SetElementDisabled("own_plane", false);
        ShowButtons();
        SetElementValue("ap_info", DataCont(XString()), "");
    }
}

void XAirplaneAuswahl::OnButtonClicked(XString name) {
    if (name == "own_plane") {
        Answer(DataCont(CurrentOwner()), true);
    } else if (name == "charter_plane") {
        Answer(DataCont(0), false);
    } else {
        Close();
    }
}
