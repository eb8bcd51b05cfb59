// The airline and restore views: their sub-views with one list each, the
// FBO list both windows name alike with columns of their own, and the check
// box of the restore view that no walk reaches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/layouts/screen_dialog_layouts.h"
#include "ui/widgets/list.h"

namespace {

using layoutcheck::Creation;
using layoutcheck::CreatedWindow;
using layoutcheck::ColumnFields;
using layoutcheck::WindowOf;

Creation Build(const char* name) { return screenlayouts::Create(screenlayouts::CaseOf(name)); }

TEST(AirlineRestoreViewLayout, AirlineViewWindows) {
    Creation c = Build("XAirlineView");
    ASSERT_EQ(c.windows.size(), 2u);
    const CreatedWindow& top = WindowOf(c, -1);
    const CreatedWindow& fbos = WindowOf(c, 3);
    EXPECT_EQ(top.names,
              (std::vector<std::string>{"refresh_data", "conect_info", "airline_list", "fbo_subview"}));
    EXPECT_EQ(fbos.makerName, "fbo_subview");
    EXPECT_EQ(fbos.records, std::vector<int>{4});
    EXPECT_EQ(top.window->FindElement("fbo_list"), nullptr);

    EXPECT_EQ(ColumnFields(top, "airline_list"),
              (std::vector<std::string>{"img_idx", "company_info", "heli_flight_hours",
                                        "plane_flight_hours", "icao", "country_name"}));
    auto* airlines = dynamic_cast<XList*>(top.window->FindElement("airline_list"));
    ASSERT_NE(airlines, nullptr);
    EXPECT_EQ(airlines->RowHeight(), 80);
}

TEST(AirlineRestoreViewLayout, RestoreViewWindowsWithoutTheOrphanCheckBox) {
    Creation c = Build("XRestoreView");
    ASSERT_EQ(c.windows.size(), 3u);
    const CreatedWindow& top = WindowOf(c, -1);
    EXPECT_EQ(top.names,
              (std::vector<std::string>{"search_data", "restore_data", "save_data", "data_info", "data_list",
                                        "fbo_subview", "aircraft_subview", "load_bar"}));
    EXPECT_EQ(WindowOf(c, 6).names, std::vector<std::string>{"fbo_list"});
    EXPECT_EQ(WindowOf(c, 8).names, std::vector<std::string>{"aircraft_list"});
    for (const CreatedWindow& w : c.windows) {
        EXPECT_EQ(w.window->FindElement("save_logo"), nullptr) << w.makerName;
    }

    EXPECT_EQ(ColumnFields(top, "data_list"),
              (std::vector<std::string>{"company_name", "account_sum", "plane_flight_hours",
                                        "heli_flight_hours", "anl_dat", "upd_dat"}));
    EXPECT_EQ(ColumnFields(WindowOf(c, 8), "aircraft_list"),
              (std::vector<std::string>{"plane_name", "tail_number", "act_icao", "flighthours"}));
    auto* aircraft = dynamic_cast<XList*>(WindowOf(c, 8).window->FindElement("aircraft_list"));
    ASSERT_NE(aircraft, nullptr);
    EXPECT_EQ(aircraft->Columns()[3].tag, "h");
}

TEST(AirlineRestoreViewLayout, FboListHasTheColumnsOfItsOwnWindow) {
    Creation airline = Build("XAirlineView");
    Creation restore = Build("XRestoreView");
    const CreatedWindow& a = WindowOf(airline, 3);
    const CreatedWindow& r = WindowOf(restore, 6);
    EXPECT_EQ(a.window->FindElement("fbo_list")->desc.id, 101);
    EXPECT_EQ(r.window->FindElement("fbo_list")->desc.id, 101);
    EXPECT_EQ(ColumnFields(a, "fbo_list"),
              (std::vector<std::string>{"icao", "icao_name", "main_fbo", "country_name"}));
    EXPECT_EQ(ColumnFields(r, "fbo_list"),
              (std::vector<std::string>{"icao", "icao_name", "main_fbo", "rand_missions", "domestic",
                                        "multilegs_acive"}));
}

}  // namespace
