// Every table of the flight-side windows and dialogs through the table
// checks and a creation walk with the parent id its class uses; walks with a
// parent no class uses; names the classes address that the tables lack.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/layouts/aircraft_lights_view_layout.h"
#include "ui/layouts/airplane_auswahl_layout.h"
#include "ui/layouts/combo_list_layout.h"
#include "ui/layouts/ferry_flight_layout.h"
#include "ui/layouts/flight_shedule_auswahl_layout.h"
#include "ui/layouts/flight_shedule_auswahl_sv_layout.h"
#include "ui/layouts/layout_check.h"
#include "ui/layouts/map_contr_view_layout.h"
#include "ui/layouts/map_fuel_info_layout.h"
#include "ui/layouts/map_view_layout.h"
#include "ui/layouts/message_box_layout.h"
#include "ui/layouts/mission_result_view_layout.h"
#include "ui/layouts/mission_tablet_layout.h"
#include "ui/layouts/order_fuel_layout.h"
#include "ui/layouts/relocate_aircraft_layout.h"
#include "ui/layouts/sell_airplane_view_layout.h"
#include "ui/widgets/list.h"

namespace {

using namespace layouts;
using layoutcheck::Rule;
using Names = std::vector<std::string>;

struct Walk {
    int parent;
    std::size_t created;  // elements in every window of the walk
    Names top;            // the walk window's own list; empty: not compared
};

struct TableCase {
    const char* name;
    std::span<ElementDesc> elements;
    std::span<const SubElementDesc> subs;
    std::size_t records;
    std::size_t subRecords;
    std::vector<std::pair<int, std::size_t>> rowsPerOwner;
    bool dialog;
    std::vector<layoutcheck::Exception> exceptions;
    std::vector<Walk> walks;
};

std::vector<TableCase> Cases() {
    const Names okBox = {"msg_title", "msg_text", "ok"};
    const Names yesNoBox = {"msg_title", "msg_text", "ja", "nein"};
    const Names schedule = {"kivra_bl_picture", "kivra_picture",   "shedule_text", "shedule_list",
                            "shedule_accept",   "shedule_decline", "open_map",     "prev_legs",
                            "leg_nr",           "next_legs"};
    const Names manager = {"kivra_bl_picture", "kivra_picture", "shedule_text"};
    Names relocation = manager;
    relocation.insert(relocation.end(), {"ignore", "shedule_teleport"});
    Names ferry = manager;
    ferry.push_back("shedule_teleport");
    return {
        {"XMessageBox ok", XMessageBoxOkElements, {}, 5, 0, {}, true, {}, {{110, 3, okBox}, {0, 0, {}}}},
        {"XMessageBox yes/no",
         XMessageBoxYesNoElements,
         {},
         6,
         0,
         {},
         true,
         {},
         {{110, 4, yesNoBox}, {0, 0, {}}}},
        {"XMapFuelInfo",
         XMapFuelInfoElements,
         XMapFuelInfoSubElements,
         4,
         5,
         {{80, 4}},
         true,
         {},
         {{110, 2, {"fuel_type", "contract_list"}}, {0, 0, {}}}},
        {"XComboList", XComboListElements, {}, 1, 0, {}, false, {}, {{110, 0, {}}, {0, 0, {}}}},
        {"XMissionTablet",
         XMissionTabletElements,
         XMissionTabletSubElements,
         74,
         18,
         {{20, 4}, {210, 4}, {150, 2}, {42, 3}, {101, 4}},
         false,
         {},
         {{0, 73, {}}}},
        {"XMissionResultView",
         XMissionResultViewElements,
         XMissionResultViewSubElements,
         9,
         6,
         {{132, 5}},
         true,
         {{Rule::SubOwnerUnknown, 132, "no record has the id 132: the columns attach to nothing"}},
         {{950,
           7,
           {"icao_from", "icao_to", "group_box", "rating_elem", "level_indication", "prev_butt",
            "next_butt"}},
          {0, 0, {}}}},
        {"XFlightSheduleAuswahl",
         XFlightSheduleAuswahlElements,
         XFlightSheduleAuswahlSubElements,
         11,
         9,
         {{4, 8}},
         false,
         {},
         {{0, 10, schedule}}},
        {"XFlightSheduleAuswahlSV",
         XFlightSheduleAuswahlSVElements,
         XFlightSheduleAuswahlSVSubElements,
         12,
         9,
         {{4, 8}},
         true,
         {},
         {{950, 10, schedule}, {0, 0, {}}}},
        {"XMapContrView",
         XMapContrViewElements,
         XMapContrViewSubElements,
         7,
         6,
         {{80, 5}},
         true,
         {},
         {{110, 5, {"icao_from", "icao_to", "switch_direction", "contract_list", "queue_mission"}},
          {0, 0, {}},
          {950, 0, {}}}},
        {"XSellAirplaneView",
         XSellAirplaneViewElements,
         XSellAirplaneViewSubElements,
         6,
         9,
         {{1, 8}},
         true,
         {},
         {{950, 4, {"", "airplane_list", "sell_price", "sell_airplane"}}, {0, 0, {}}}},
        {"XAirplaneAuswahl",
         XAirplaneAuswahlElements,
         XAirplaneAuswahlSubElements,
         9,
         5,
         {{10, 4}},
         true,
         {},
         {{950,
           7,
           {"kivra_bl_picture", "kivra_picture", "airplane_info", "airplane_list", "own_plane", "ap_info",
            "charter_plane"}},
          {0, 0, {}}}},
        {"XRelocateAircraft",
         XRelocateAircraftElements,
         XRelocateAircraftSubElements,
         7,
         1,
         {},
         true,
         {},
         {{950, 5, relocation}, {0, 0, {}}}},
        {"XMapView",
         XMapViewElements,
         XMapViewSubElements,
         14,
         4,
         {{32, 3}},
         false,
         {{Rule::SubOwnerUnknown, 32, "no record has the id 32: the rows are never read"}},
         {{0,
           13,
           {"contr_map", "land", "waterway", "helipad", "cities", "runways", "caption", "airplanes",
            "players", "recenter", "open_tablet", "mission_contracts", "fuel_info"}}}},
        {"XAircraftLightsView",
         XAircraftLightsViewElements,
         XAircraftLightsViewSubElements,
         11,
         1,
         {},
         true,
         {},
         {{950,
           9,
           {"airc_light_info", "beacon_light", "strobe_light", "linked_stobe_beacon", "anticol_box",
            "nav_light", "taxi_light", "landing_light", "button_done"}},
          {0, 0, {}}}},
        {"XOrderFuel",
         XOrderFuelElements,
         XOrderFuelSubElements,
         8,
         1,
         {},
         true,
         {},
         {{950,
           6,
           {"shedule_text", "avg_slider", "jeta_slider", "fuel_to_pay", "shedule_accept", "shedule_decline"}},
          {0, 0, {}}}},
        {"XFerryFlight",
         XFerryFlightElements,
         XFerryFlightSubElements,
         6,
         1,
         {},
         true,
         {},
         {{950, 4, ferry}, {0, 0, {}}}},
    };
}

// The sub-element rows of one owner, in table order.
Names FieldsOf(std::span<const SubElementDesc> subs, int owner) {
    Names out;
    for (const SubElementDesc& s : subs) {
        if (s.end != nullptr && s.owner == owner) out.push_back(s.field);
    }
    return out;
}

TEST(FlightLayoutTables, PassTheChecksAndCreateWhatTheirClassesExpect) {
    for (const TableCase& t : Cases()) {
        SCOPED_TRACE(t.name);
        layoutcheck::TableSpec spec;
        spec.name = t.name;
        spec.elements = t.elements;
        spec.subs = t.subs;
        spec.records = t.records;
        spec.subRecords = t.subRecords;
        spec.rowsPerOwner = t.rowsPerOwner;
        spec.dialog = t.dialog;
        spec.exceptions = t.exceptions;
        EXPECT_THAT(layoutcheck::CheckTable(spec), ::testing::IsEmpty());

        // The tables carry no binding and no database of their own.
        for (std::size_t i = 0; i + 1 < t.elements.size(); ++i) {
            const ElementDesc& d = t.elements[i];
            EXPECT_EQ(d.db, DB_UNDEF) << i;
            EXPECT_STREQ(d.from, "") << i;
            EXPECT_FALSE(d.style >= 200 && d.style <= 204 && d.type == ELEM_BUTTON) << i;
        }

        const SubElementDesc* sub = t.subs.empty() ? nullptr : t.subs.data();
        for (const Walk& w : t.walks) {
            SCOPED_TRACE("parent " + std::to_string(w.parent));
            layoutcheck::Creation c = layoutcheck::CreateInTestWindow(t.elements, sub, w.parent);
            EXPECT_EQ(c.ElementCount(), w.created);
            if (!w.top.empty()) {
                EXPECT_EQ(c.windows[0].names, w.top);
            }
            // Every walk ends with the test window's OnElementsCreated,
            // whatever it created.
            ASSERT_FALSE(c.window->log.elementsCreated.empty());
            EXPECT_EQ(c.window->log.elementsCreated.back(), -1);
            // Each list takes the columns of its id, in table order.
            for (const layoutcheck::CreatedWindow& cw : c.windows) {
                for (XElement* e : cw.window->Elements()) {
                    auto* list = dynamic_cast<XList*>(e);
                    if (!list) continue;
                    Names fields;
                    for (const XList::Column& col : list->Columns()) fields.push_back(col.field);
                    EXPECT_EQ(fields, FieldsOf(t.subs, e->desc.id)) << e->name;
                    EXPECT_FALSE(fields.empty()) << e->name;
                }
            }
        }
    }
}

TEST(FlightLayoutTables, LightsAndFuelOrderTerminatorsNameTheFrame) {
    // Ten and seven records name the frame 950, the terminator among them;
    // the terminator creates nothing, so the walks above create 9 and 6.
    auto named = [](std::span<const ElementDesc> t) {
        std::size_t n = 0;
        for (const ElementDesc& d : t) n += d.parent == 950 ? 1 : 0;
        return n;
    };
    EXPECT_EQ(named(XAircraftLightsViewElements), 10u);
    EXPECT_EQ(named(XOrderFuelElements), 7u);
    EXPECT_EQ(XAircraftLightsViewElements[10].end, nullptr);
    EXPECT_EQ(XOrderFuelElements[7].end, nullptr);
}

TEST(FlightLayoutTables, ComboDropDownRecordEndsItsOwnTable) {
    const ElementDesc& d = XComboListElements[0];
    EXPECT_EQ(d.end, nullptr);
    EXPECT_EQ(d.type, ELEM_UNDEF);
    EXPECT_EQ(d.parent, 110);
    EXPECT_EQ(d.align, ALIGN_LEFT);
    EXPECT_EQ(d.decimals, 0);
    EXPECT_EQ(d.id, 0);
    EXPECT_EQ(d.w, 0);
    EXPECT_EQ(d.h, 0);
    EXPECT_STREQ(d.name, "");
}

TEST(FlightLayoutTables, MessageBoxesDifferWhereTheirTablesSay) {
    // The question shows a bold title and its text 10 px higher; only "ok"
    // stands at the right edge; the terminators differ in their decimals.
    EXPECT_EQ(XMessageBoxOkElements[1].type, ELEM_TEXT);
    EXPECT_EQ(XMessageBoxYesNoElements[1].type, ELEM_TEXT_BOLD);
    EXPECT_EQ(XMessageBoxOkElements[2].y, 40);
    EXPECT_EQ(XMessageBoxYesNoElements[2].y, 30);
    EXPECT_TRUE(XMessageBoxOkElements[3].W && XMessageBoxOkElements[3].H);
    EXPECT_FALSE(XMessageBoxYesNoElements[3].W || XMessageBoxYesNoElements[4].W);
    EXPECT_EQ(XMessageBoxOkElements[4].decimals, 2);
    EXPECT_EQ(XMessageBoxYesNoElements[5].decimals, 0);
    const std::pair<const ElementDesc*, int> captions[] = {
        {&XMessageBoxOkElements[3], 106},
        {&XMessageBoxYesNoElements[3], 104},
        {&XMessageBoxYesNoElements[4], 105},
    };
    for (const auto& [d, text] : captions) EXPECT_EQ(d->textId, text) << d->name;
}

TEST(FlightLayoutTables, ScheduleDialogDiffersFromTheWindowWhereTheTablesSay) {
    // Record n of the window is record n + 1 of the dialog.
    for (std::size_t i = 0; i + 1 < kXFlightSheduleAuswahlElementCount; ++i) {
        SCOPED_TRACE(i);
        const ElementDesc& w = XFlightSheduleAuswahlElements[i];
        const ElementDesc& d = XFlightSheduleAuswahlSVElements[i + 1];
        EXPECT_STREQ(w.name, d.name);
        EXPECT_EQ(w.parent, 0);
        EXPECT_EQ(d.parent, 950);
        const bool stepRow = std::string(w.name) == "prev_legs" || std::string(w.name) == "leg_nr" ||
                             std::string(w.name) == "next_legs";
        EXPECT_EQ(w.y, stepRow ? 330 : d.y);
        EXPECT_EQ(d.y, stepRow ? 360 : w.y);
        const bool list = std::string(w.name) == "shedule_list";
        EXPECT_EQ(w.H, list ? 1 : d.H);
        EXPECT_EQ(d.H, list ? 0 : w.H);
        EXPECT_EQ(w.type, d.type);
        EXPECT_EQ(w.textId, d.textId);
        EXPECT_EQ(w.x, d.x);
        EXPECT_EQ(w.W, d.W);
        EXPECT_EQ(w.D, d.D);
    }
    const ElementDesc& frame = XFlightSheduleAuswahlSVElements[0];
    EXPECT_STREQ(frame.name, "messagebox");
    EXPECT_EQ(frame.id, 950);
    EXPECT_EQ(frame.w, 550);
    EXPECT_EQ(frame.h, 500);
    for (std::size_t i = 0; i + 1 < kXFlightSheduleAuswahlSubElementCount; ++i) {
        EXPECT_STREQ(XFlightSheduleAuswahlSubElements[i].field, XFlightSheduleAuswahlSVSubElements[i].field);
        EXPECT_STREQ(XFlightSheduleAuswahlSubElements[i].tag, XFlightSheduleAuswahlSVSubElements[i].tag);
    }
}

// Names the classes address in windows whose tables do not hold them: no
// element of the walk carries them, so the operations find nothing.
TEST(FlightLayoutTables, NamesTheTablesLackFindNoElement) {
    struct Absent {
        const char* table;
        std::span<ElementDesc> elements;
        const SubElementDesc* sub;
        int parent;
        std::vector<const char*> names;
    };
    const Absent absent[] = {
        {"tablet",
         XMissionTabletElements,
         XMissionTabletSubElements,
         0,
         {"set_time", "rating_info_text17", "rating_info_text18", "rating_info_text19", "rating_info_text20",
          "rating_info_text21", "rating_info_text22", "rating_info_text23", "ferry_fbo", "test_button2",
          "cam_follow_car", "refresh_weather", "start_parachutes", "start_blackbox"}},
        {"result", XMissionResultViewElements, XMissionResultViewSubElements, 950, {"pax_cnt", "payload"}},
        {"schedule window",
         XFlightSheduleAuswahlElements,
         XFlightSheduleAuswahlSubElements,
         0,
         {"create_flight_plan"}},
        {"schedule dialog",
         XFlightSheduleAuswahlSVElements,
         XFlightSheduleAuswahlSVSubElements,
         950,
         {"create_flight_plan"}},
        {"ferry", XFerryFlightElements, XFerryFlightSubElements, 950, {"create_flight_plan", "open_map"}},
        {"relocation",
         XRelocateAircraftElements,
         XRelocateAircraftSubElements,
         950,
         {"create_flight_plan", "open_map"}},
        {"fuel price", XMapFuelInfoElements, XMapFuelInfoSubElements, 110, {"queue_mission", "contr_map"}},
        {"map pop-up", XMapContrViewElements, XMapContrViewSubElements, 110, {"airplane_info"}},
        {"map window", XMapViewElements, XMapViewSubElements, 0, {"route_sv"}},
    };
    for (const Absent& a : absent) {
        SCOPED_TRACE(a.table);
        layoutcheck::Creation c = layoutcheck::CreateInTestWindow(a.elements, a.sub, a.parent);
        for (const char* n : a.names) {
            for (const layoutcheck::CreatedWindow& w : c.windows) {
                EXPECT_EQ(w.window->FindElement(n), nullptr) << n;
            }
            // Setting a value on the missing name changes no element.
            c.window->SetElementValue(n, DataCont("x"));
            for (const layoutcheck::CreatedWindow& w : c.windows) {
                for (XElement* e : w.window->Elements()) {
                    EXPECT_NE(e->GetValue().GetText(0), "x") << n << " reached " << e->name;
                }
            }
        }
    }
}

}  // namespace
