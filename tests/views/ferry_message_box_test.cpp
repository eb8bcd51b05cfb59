// The ferry question: what the flight takes, in the chosen units, and the
// answer with the mission id.
#include <cmath>

#include "dialog_fixture.h"
#include "game/aircraft_classes.h"
#include "support/plane_rows.h"
#include "views/dialogs/ferry_message_box.h"

namespace dialogtest {
namespace {

class FerryTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // 120 kt single: 141.678 km/h with the estimate's factors; 29.94 kg/h.
        testsupport::AddPlaneRow(5, {{"cruise_speed", "120"}, {"prop_hp", "200"}, {"sfc_prop", "0.5"},
                                     {"max_fuel", "200"}});
        testsupport::AddPlaneRow(6, {{"cruise_speed", "120"}, {"engine_type", "9"}, {"max_fuel", "200"}});
        // Forty minutes apart, due north.
        const double km = 141.678 * 40.0 / 60.0;
        AddMission(77, 47.0, 7.0, 47.0 + km / (12742.0 / 2.0) * 180.0 / M_PI, 7.0, "LSZB", "LSGS");
    }
    // A mission row: every other column 0 or empty.
    static void AddMission(int id, double latFrom, double lonFrom, double latTo, double lonTo,
                           const std::string& from, const std::string& to) {
        std::string names, values;
        for (const TableFieldDef* f = table_def::tb_missions; f->column; ++f) {
            const std::string col = f->column;
            std::string v = std::string(f->type) == "TEXT" ? "''" : "0";
            if (col == "mission_id") v = std::to_string(id);
            if (col == "lat_from") v = std::to_string(latFrom);
            if (col == "lon_from") v = std::to_string(lonFrom);
            if (col == "lat_to") v = std::to_string(latTo);
            if (col == "lon_to") v = std::to_string(lonTo);
            if (col == "icao_from") v = "'" + from + "'";
            if (col == "icao_to") v = "'" + to + "'";
            names += (names.empty() ? "" : ",") + col;
            values += (values.empty() ? "" : ",") + v;
        }
        Exec("INSERT INTO tb_missions (" + names + ") VALUES (" + values + ")");
    }
    static std::string Expected(const std::string& distance, const std::string& fuel, const std::string& trips) {
        return "~ " + global_get_text(409) + " " + distance + "\n\n~ " + global_get_text(408) + " 1 h" +
               "\n\n~ " + global_get_text(293) + ": " + fuel + "\n\n" + global_get_text(1340) + " " + trips +
               "\n\n" + global_get_text(1355);
    }
};

TEST_F(FerryTest, TitleAndTextFromTheMissionAndTheAircraft) {
    OwnerWindow* owner = OpenOwner(700, 600);
    owner->OpenModalWindow("FerryMessage", nullptr, {}, DataCont(0), DataCont(77u), DataCont(5u));
    auto* dlg = Dialog<XFerryMessageBox>(owner);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->title, global_get_text(1339) + ": LSZB -> LSGS");
    // 40 minutes show as 1 h; 19.96 kg per trip, 170 kg usable: 9 trips.
    const std::string info = Expected("94 km", "20 KG (~30 KG//h)", "9");
    EXPECT_EQ(dlg->Text(), info + "\n\n" + global_get_text(1341) + "\n\n" + global_get_text(1321) + "?");
    EXPECT_EQ(dlg->GetElementValue("msg_text").GetText(2), dlg->Text());
}

TEST_F(FerryTest, PoundsAndMilesWhileTheTripsCountStaysFromKilograms) {
    G_WRAPPER::StoreUnitSystems(1, 1);
    XFerryMessageBox dlg(nullptr, Int_RECT(0, 600, 700, 0), {}, 0, 77, 5);
    EXPECT_EQ(dlg.BuildFerryInfo(), Expected("59 MI", "44 LBS (~66 LBS//h)", "9"));
}

TEST_F(FerryTest, NoFuelEstimateShowsADashForTheTrips) {
    XFerryMessageBox dlg(nullptr, Int_RECT(0, 600, 700, 0), {}, 0, 77, 6);
    EXPECT_EQ(dlg.BuildFerryInfo(), Expected("94 km", "0 KG (~0 KG//h)", "-"));
}

TEST_F(FerryTest, JaAndNeinAnswerTheMissionIdAndClose) {
    OwnerWindow* owner = OpenOwner(700, 600);
    std::vector<std::pair<uint32_t, bool>> answers;
    auto cb = [&](DataCont v, bool yes) { answers.emplace_back(v.GetUInt(), yes); };
    for (const char* button : {"ja", "nein"}) {
        owner->OpenModalWindow("FerryMessage", nullptr, cb, DataCont(0), DataCont(77u), DataCont(5u));
        Frame();
        ClickElement(Dialog<XFerryMessageBox>(owner), button);
        Frame();
        EXPECT_EQ(owner->DialogCount(), 0u) << button;
    }
    EXPECT_EQ(answers, (std::vector<std::pair<uint32_t, bool>>{{77u, true}, {77u, false}}));
    // Without a callback the buttons only close.
    owner->OpenModalWindow("FerryMessage", nullptr, {}, DataCont(0), DataCont(77u), DataCont(5u));
    Dialog<XFerryMessageBox>(owner)->OnButtonClicked("ja");
    EXPECT_EQ(owner->DialogCount(), 0u);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(FerryTest, AMissionThatCannotBeReadOpensNoBox) {
    OwnerWindow* owner = OpenOwner(700, 600);
    Exec("DROP TABLE tb_missions");
    EXPECT_THROW(owner->OpenModalWindow("FerryMessage", nullptr, {}, DataCont(0), DataCont(77u), DataCont(5u)),
                 ErrorList);
    EXPECT_EQ(owner->DialogCount(), 0u);
    EXPECT_NE(ErrorLog(), "");
}

}  // namespace
}  // namespace dialogtest
