#include "views/dialogs/ferry_message_box.h"

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/geo.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_records.h"
#include "game/mission_queries.h"
#include "game/settings.h"
#include "ui/layouts/ferry_message_box_layout.h"

namespace {

XString Whole(double v) { return DataCont(v).GetText(0); }

}  // namespace

XFerryMessageBox::XFerryMessageBox(XWindow* owner, Int_RECT area, ModalResultCallback cb, int32_t,
                                   uint32_t missionId, uint32_t planeId)
    : XDialogFrame(layouts::XFerryMessageBoxElements, layouts::XFerryMessageBoxSubElements, owner,
                   area, std::move(cb)),
      missionId_(missionId),
      planeId_(planeId) {
    GetMissionData();
    boxTitle_ = global_get_text(1339) + ": " + icaoFrom_ + " -> " + icaoTo_;
    boxText_ = BuildFerryInfo() + "\n\n" + global_get_text(1341) + "\n\n" + global_get_text(1321) + "?";
    SetUp(boxTitle_);
}

void XFerryMessageBox::GetMissionData() {
    RethrowStyle(2101042233u, "GetMissionData(...)", [this] {
        LocalDBData db(GAME_DATA, true);
        DataContList params;
        params.Add(DataCont(missionId_));
        mission_queries::MissionEndpoints(db, &params);
        latFrom_ = db.GetValue(0u, 0).AsDouble();
        lonFrom_ = db.GetValue(1u, 0).AsDouble();
        latTo_ = db.GetValue(2u, 0).AsDouble();
        lonTo_ = db.GetValue(3u, 0).AsDouble();
        icaoFrom_ = db.GetValue(4u, 0).GetString();
        icaoTo_ = db.GetValue(5u, 0).GetString();
    });
}

XString XFerryMessageBox::BuildFerryInfo() const {
    AircraftData aircraft;
    // Locked models too: a ferried aircraft whose model is locked would
    // otherwise show zero time and fuel.
    G_WRAPPER::GetAirplaneData(planeId_, aircraft, true);
    const double d = global_get_distance(latFrom_, lonFrom_, latTo_, lonTo_);
    const double t = G_WRAPPER::CalcFlightTime(aircraft, d) / 60.0;
    double f = G_WRAPPER::CalcEngineValue(aircraft);
    double F = t * f;
    const double usable = static_cast<double>(0.85f * aircraft.max_fuel);
    // Trips per usable fuel, from kilograms; without a fuel estimate there
    // is nothing to divide by.
    const XString trips = F > 0.0 ? Whole(global_round(usable / F, 0)) : XString("-");

    XString unit = " KG";
    if (G_WRAPPER::GetWeightUnitSystem() == 1) {
        F = global_round(global_kg_to_lbs(F), 2);
        f = global_round(global_kg_to_lbs(f), 2);
        unit = " LBS";
    }
    const XString distance = G_WRAPPER::GetDistanceUnitSystem() == 1
                                 ? Whole(global_round(global_km_to_mi(d), 2)) + " MI"
                                 : Whole(d) + " km";

    XString out = "~ " + global_get_text(409) + " " + distance;
    out += "\n\n~ " + global_get_text(408) + " " + Whole(t) + " h";
    out += "\n\n~ " + global_get_text(293) + ": " + Whole(F) + unit + " (~" + Whole(f) + unit + "//h)";
    out += "\n\n" + global_get_text(1340) + " " + trips + "\n\n" + global_get_text(1355);
    return out;
}

void XFerryMessageBox::OnElementsCreated() { SetElementValue("msg_text", DataCont(boxText_)); }

void XFerryMessageBox::OnButtonClicked(XString name) {
    if (name == "ja") {
        Answer(DataCont(missionId_), true);
    } else if (name == "nein") {
        Answer(DataCont(missionId_), false);
    } else {
        Close();
    }
}
