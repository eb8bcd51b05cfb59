// The information box: its sections, measures and money texts, its text
// prepared by the look-up thread, and no statement on the drawing thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/core_state.h"
#include "core/language.h"
#include "core/units.h"
#include "database/statement_hook.h"
#include "map_draw_support.h"
#include "support/worker_nice.h"
#include "views/map/map_lookup.h"

namespace {

using namespace maptest;

class MapInfoBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        {
            DatabaseHandler handler;
            LocalDBData game(GAME_DATA, true);
            handler.CreateTable(game, table_def::ts_airport_cost);
            LocalDBData loc(LOC_DATA, true);
            handler.CreateTable(loc, table_def::ts_icao_rampstarts);
        }
        env.Insert(LOC_DATA, "ts_icao_loc",
                   {{"icao_id", "1"}, {"icao_nr", "'LOWI'"}, {"icao_lat", "47.26"}, {"icao_lon", "11.34"},
                    {"apsz_size", "3"}, {"icao_name", "'Innsbruck'"}});
        env.Exec(LOC_DATA,
                 "INSERT INTO ts_icao_runways (rwy_id, icao_id, rwy_lat_a, rwy_lon_a, rwy_lat_b, rwy_lon_b, "
                 "rwy_bearing_a_b, rwy_bearing_b_a, rwy_type, rwy_bez, rwy_width, has_lights, surface_type) VALUES "
                 "(1, 1, 47.26, 11.33, 47.26, 11.36, 90, 270, 1, '08/26', 45, 1, 1), "
                 "(2, 1, 47.25, 11.33, 47.25, 11.35, 90, 270, 1, '08L/26R', 45, 1, 1), "
                 "(3, 1, 47.26, 11.34, 47.26, 11.34, 0, 0, 3, 'H1', 20, 0, 0), "
                 "(4, 1, 47.26, 11.34, 47.26, 11.34, 0, 0, 3, 'H2', 20, 0, 0), "
                 "(5, 1, 47.26, 11.34, 47.26, 11.34, 0, 0, 3, 'H3', 20, 0, 0)");
        int id = 1;
        for (auto [kind, sum] : {std::pair{1, 10.0}, std::pair{5, 4.0}, std::pair{7, 1.0}}) {
            env.Insert(GAME_DATA, "ts_airport_cost",
                       {{"apc_id", std::to_string(id++)}, {"apsz_size", "3"}, {"cost_type", std::to_string(kind)},
                        {"from_mtom", "0"}, {"to_mtom", "99999"}, {"apc_sum", std::to_string(sum)}});
        }
        MapEnv::Current(1, 1, 47.26, 12.34);
        G_WRAPPER::StoreCurrency(3);
        G_WRAPPER::StoreUnitSystems(2, 0);
        number_style_ = global_get_number_style();
        global_set_number_style(2);  // 1,234.56
        map = FixedView(window);
    }
    void TearDown() override {
        dbhook::SetStatementHook(nullptr);
        G_WRAPPER::StoreCurrency(1);
        G_WRAPPER::StoreUnitSystems(0, 0);
        global_set_number_style(number_style_);
    }

    // Frames until the box shows (bounded so a broken build cannot hang).
    Int_RECT ShowBox(map_location& entry) {
        for (int i = 0; i < 5000; ++i) {
            const Int_RECT box = map->DrawInfoBox(entry, Int_POINT(300, 400), Int_RECT());
            if (!box.IsEmpty()) return box;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Int_RECT();
    }

    MapEnv env;
    RecordingWindow window;
    std::unique_ptr<XMap> map;
    uint32_t number_style_ = 1;
};

TEST_F(MapInfoBoxTest, AirportBoxIsPreparedOffTheDrawingThread) {
    map_location lowi;
    lowi.icao = "LOWI";
    lowi.lat = 47.26;
    lowi.lon = 11.34;
    lowi.name = "Innsbruck";
    std::atomic<int> onDrawingThread{0}, elsewhere{0};
    const auto drawing = std::this_thread::get_id();
    dbhook::SetStatementHook([&](const std::string&) {
        (std::this_thread::get_id() == drawing ? onDrawingThread : elsewhere)++;
    });
    BatchRecording rec;
    const Int_RECT box = ShowBox(lowi);
    dbhook::SetStatementHook(nullptr);
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_EQ(onDrawingThread.load(), 0);
    EXPECT_GT(elsewhere.load(), 0);

    ASSERT_EQ(lowi.info_sections.size(), 5u);
    EXPECT_EQ(lowi.info_sections[0].title, "LOWI - Innsbruck");
    ASSERT_EQ(lowi.runway_count, 2u);
    ASSERT_EQ(lowi.airport_runways.size(), 2u);
    auto ft = [&](int i) {
        const RunwayData& w = lowi.airport_runways[i];
        const double km = global_get_distance(w.rwy_lat_a, w.rwy_lon_a, w.rwy_lat_b, w.rwy_lon_b);
        return std::to_string(static_cast<int64_t>(global_m_to_ft(km * 1000.0))) + "  ft";
    };
    const std::string len = std::string(global_get_text(968)) + ": ";
    std::vector<std::pair<std::string, std::string>> strips;
    for (const info_line& l : lowi.info_sections[1].lines) strips.emplace_back(l.label, l.value);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"08/26 (", ""},   {len, ft(0)}, {"", ""},
        {"08L/26R (", ""}, {len, ft(1)}, {"", ""},
        {std::string(global_get_text(695)), "3"}, {"H1, H2", ""}, {"H3", ""}, {"", ""},
    };
    ASSERT_EQ(strips.size(), expected.size());
    EXPECT_EQ(strips[0].first.back(), ')') << "the lights text in brackets";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(strips[i].first.substr(0, expected[i].first.size()), expected[i].first) << i;
        EXPECT_EQ(strips[i].second, expected[i].second) << i;
    }

    // Fees in pounds, the unknown kind left out.
    const auto& fees = lowi.info_sections[2].lines;
    ASSERT_EQ(fees.size(), 2u);
    EXPECT_EQ(fees[0].value, "8.70 " + global_add_pound_sign());
    EXPECT_EQ(fees[1].value, "3.48 " + global_add_pound_sign() + " per PAX");
    EXPECT_NE(lowi.info_sections[3].lines[0].label.find(" KM - "), std::string::npos);
    EXPECT_NE(lowi.info_sections[4].lines[1].value.find("KG / "), std::string::npos);
    EXPECT_NE(lowi.info_sections[4].lines[1].value.find(" GBP"), std::string::npos);

    // 15 lines in 5 sections; the box sits at the mouse and lands in the overlay.
    EXPECT_EQ(box.top, 390);
    EXPECT_EQ(box.top - box.bottom, 15 * (1 + 15 + 10) + 25);
    EXPECT_EQ(box.right - box.left, lowi.info_width + 25);
    const auto fills = rec.Of(QueuedPrimitive::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].layer, DrawLayer::Overlay);
    EXPECT_EQ(rec.Of(QueuedPrimitive::Line).size(), 5u);
}

// A runway with an end coordinate missing shows only its name line: no
// length and no blank line of its own.
TEST_F(MapInfoBoxTest, ARunwayWithoutAnEndCoordinateShowsItsNameAlone) {
    env.Insert(LOC_DATA, "ts_icao_loc",
               {{"icao_id", "2"}, {"icao_nr", "'LOWS'"}, {"icao_lat", "47.79"}, {"icao_lon", "13.0"},
                {"apsz_size", "3"}, {"icao_name", "'Salzburg'"}});
    env.Exec(LOC_DATA,
             "INSERT INTO ts_icao_runways (rwy_id, icao_id, rwy_lat_a, rwy_lon_a, rwy_lat_b, rwy_lon_b, "
             "rwy_bearing_a_b, rwy_bearing_b_a, rwy_type, rwy_bez, rwy_width, has_lights, surface_type) VALUES "
             "(11, 2, 47.78, 13.0, 47.80, 0, 0, 180, 1, '15/33', 45, 0, 1), "
             "(12, 2, 47.79, 12.99, 47.79, 13.01, 90, 270, 1, '09/27', 45, 0, 1)");
    map_location lows;
    lows.icao = "LOWS";
    lows.lat = 47.79;
    lows.lon = 13.0;
    lows.name = "Salzburg";
    ASSERT_FALSE(ShowBox(lows).IsEmpty());
    ASSERT_GE(lows.info_sections.size(), 2u);
    ASSERT_EQ(lows.runway_count, 2u);
    const std::string len = std::string(global_get_text(968)) + ": ";
    std::vector<std::pair<std::string, std::string>> strips;
    for (const info_line& l : lows.info_sections[1].lines) strips.emplace_back(l.label, l.value);
    ASSERT_EQ(strips.size(), 4u);
    EXPECT_EQ(strips[0].first.rfind("15/33", 0), 0u) << strips[0].first;
    EXPECT_EQ(strips[0].second, "");
    EXPECT_EQ(strips[1].first.rfind("09/27", 0), 0u) << strips[1].first;
    EXPECT_EQ(strips[1].second, "");
    EXPECT_EQ(strips[2].first, len);
    EXPECT_EQ(strips[3], (std::pair<std::string, std::string>{"", ""}));
}

TEST_F(MapInfoBoxTest, TheLookUpThreadRunsBelowTheDrawingThreadsPriority) {
    map_location lowi;
    lowi.icao = "LOWI";
    lowi.lat = 47.26;
    lowi.lon = 11.34;
    lowi.name = "Innsbruck";
    testsupport::WorkerNice probe;
    ASSERT_FALSE(ShowBox(lowi).IsEmpty());
    EXPECT_FALSE(probe.OffTestThread().empty());
    EXPECT_EQ(probe.NotLowered(), std::vector<std::string>{});
}

TEST_F(MapInfoBoxTest, BoxMeasuresAndEntriesWithoutABox) {
    // Prepared text of 5 sections and 10 lines: 15 x 21 + 25 high.
    map_location ready;
    ready.icao = "EDMO";
    ready.info_width = 100;
    ready.info_sections.resize(5);
    ready.info_sections[1].lines.resize(6);
    ready.info_sections[4].lines.resize(4);
    const Int_RECT box = map->DrawInfoBox(ready, Int_POINT(300, 400), Int_RECT(0, 0, 250, 0));
    EXPECT_EQ(box.left, 250) << "next to the shared box";
    EXPECT_EQ(box.top - box.bottom, 340);
    EXPECT_EQ(box.right - box.left, 125);

    map_location nowhere;
    nowhere.icao = std::string(1, '\0');
    EXPECT_TRUE(map->DrawInfoBox(nowhere, Int_POINT(300, 400), Int_RECT()).IsEmpty());
    EXPECT_TRUE(nowhere.icao.empty());

    map_location planes;
    planes.lat = 47.0;
    planes.has_planes = planes.is_charter = true;
    planes.plane_names = {"D-EABC", "D-EXYZ", "OE-KLM"};
    const Int_RECT p = map->DrawInfoBox(planes, Int_POINT(300, 400), Int_RECT());
    ASSERT_EQ(planes.info_sections.size(), 1u);
    const auto& lines = planes.info_sections[0].lines;
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].label, "OE-KLM");
    EXPECT_TRUE(lines[3].label.empty() && lines[3].value.empty());
    EXPECT_EQ(lines[4].label, global_get_text(822));
    EXPECT_EQ(p.top - p.bottom, 15 * (1 + 5 + 2) + 25);
    const int32_t width = planes.info_width;
    planes.plane_names.push_back("a much longer aircraft name than before");
    map->DrawInfoBox(planes, Int_POINT(300, 400), Int_RECT());
    EXPECT_EQ(planes.info_width, width) << "built once per entry";
}

// The units chosen: the fuel stock in pounds is converted, not the
// kilogram figure under another label; miles and the currency's code
// likewise. An entry without fuel values reads the airport's stock.
TEST_F(MapInfoBoxTest, FuelAndDistanceInTheChosenUnits) {
    env.Fuel(1, 700.0, 300.0);
    struct Case {
        int32_t weight, distance, currency;
        double avgas, jet;  // carried by the entry, 0 for none
        const char *avgasText, *jetText, *span, *code;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, 1000.0, 500.0, "1000 KG / ", "500 KG / ", " KM - ", " EUR"},
        {1, 1, 2, 1000.0, 500.0, "2205 LBS / ", "1102 LBS / ", " MI - ", " USD"},
        {1, 0, 3, 0.0, 0.0, "1543 LBS / ", "661 LBS / ", " KM - ", " GBP"},
    };
    for (const Case& c : cases) {
        InfoRequest req;
        req.entry.icao = "LOWI";
        req.entry.name = "Innsbruck";
        req.entry.lat = 47.26;
        req.entry.lon = 11.34;
        req.entry.avga_vol = c.avgas;
        req.entry.jeta_vol = c.jet;
        req.aircraft_lat = 47.26;
        req.aircraft_lon = 12.34;
        req.currency = c.currency;
        req.weight_units = c.weight;
        req.distance_units = c.distance;
        const InfoAnswer a = BuildAirportInfoText(req);
        ASSERT_EQ(a.sections.size(), 5u);
        const std::string span = a.sections[3].lines.at(0).label;
        EXPECT_NE(span.find(c.span), std::string::npos) << span;
        const auto& lines = a.sections[4].lines;
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].label, "AVGAS: ");
        const std::string avgas = lines[0].value, jet = lines[1].value;
        EXPECT_EQ(avgas.substr(0, std::string(c.avgasText).size()), c.avgasText) << c.weight;
        EXPECT_EQ(jet.substr(0, std::string(c.jetText).size()), c.jetText) << c.weight;
        EXPECT_EQ(jet.substr(jet.size() - 4), c.code);
    }

    // An airport without fuel data: nothing in stock at no price.
    InfoRequest none;
    none.entry.icao = "LOWS";
    none.currency = 1;
    none.weight_units = 2;
    const InfoAnswer a = BuildAirportInfoText(none);
    ASSERT_EQ(a.sections.size(), 5u);
    ASSERT_EQ(a.sections[4].lines.size(), 2u);
    EXPECT_EQ(a.sections[4].lines[0].value, "0 KG / 0.00 EUR");
    EXPECT_EQ(a.sections[4].lines[1].value, "0 KG / 0.00 EUR");
}

// Each fee kind under its own label; kinds without one are left out.
TEST_F(MapInfoBoxTest, FeeLinesByKind) {
    env.Exec(GAME_DATA, "DELETE FROM ts_airport_cost");
    for (int kind = 1; kind <= 6; ++kind) {
        env.Insert(GAME_DATA, "ts_airport_cost",
                   {{"apc_id", std::to_string(kind)}, {"apsz_size", "3"}, {"cost_type", std::to_string(kind)},
                    {"from_mtom", "0"}, {"to_mtom", "99999"}, {"apc_sum", std::to_string(kind)}});
    }
    // The labels are language texts: the English library (the thread
    // checker's build makes none).
    const auto library = std::filesystem::path(ZOLTAIR_BINARY_DIR) / "Zoltair" / "64" / "ZOLTENG.dll";
    if (!std::filesystem::exists(library)) GTEST_SKIP() << "no language library in this build";
    std::filesystem::create_directories(env.plugin() + "64");
    std::filesystem::copy_file(library, env.plugin() + "64/ZOLTENG.dll",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(global_load_language_library(2));
    InfoRequest req;
    req.entry.icao = "LOWI";
    req.currency = 1;
    req.aircraft.max_weight = 2000;
    const InfoAnswer a = BuildAirportInfoText(req);
    std::vector<std::string> labels;
    if (a.sections.size() == 5u)
        for (const info_line& l : a.sections[2].lines) labels.push_back(l.label);
    global_free_language_library();
    EXPECT_EQ(labels, (std::vector<std::string>{"Take-off fee", "Take-off fee", "Emission fee", "Parking fee",
                                                "Passenger fee"}));
}

// A look-up that fails is logged on its thread; the box shows the name
// alone instead of waiting for ever, and the element still closes.
TEST_F(MapInfoBoxTest, FailedLookUpShowsTheNameAlone) {
    env.Exec(LOC_DATA, "DROP TABLE ts_icao_rampstarts");
    map_location lowi;
    lowi.icao = "LOWI";
    lowi.name = "Innsbruck";
    lowi.lat = 47.26;
    const Int_RECT box = ShowBox(lowi);
    ASSERT_FALSE(box.IsEmpty());
    ASSERT_EQ(lowi.info_sections.size(), 1u);
    EXPECT_EQ(lowi.info_sections[0].title, "LOWI - Innsbruck");
    EXPECT_EQ(box.top - box.bottom, 15 * 3 + 25);
    map.reset();
}

}  // namespace
