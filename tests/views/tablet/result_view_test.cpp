// The mission result view over fixture result tables and a stepped clock:
// the settlement, points and requirement lines, their reveal with its
// sounds, the star rating, the pilot-level bar, the pages and the close.
#include <cmath>

#include "game/aircraft_records.h"
#include "game/sim_services.h"
#include "plugin/flight_session.h"
#include "plugin/window_classes.h"
#include "simhost/screenshot_host.h"
#include "simhost/window_host.h"
#include "support/plane_rows.h"
#include "support/shell_stand_in.h"
#include "fake_flight.h"
#include "tablet_fixture.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/layouts/mission_result_view_layout.h"
#include "ui/text_render.h"
#include "ui/widgets/rating_elem.h"
#include "views/tablet/result_view.h"

namespace dialogtest {
namespace {

using layouts::ResultSettlementLine;

class Sounds : public SoundPort {
public:
    void PlaySound(Int_3FPOINT, bool is2d, const XString& file, double, bool, double, int32_t, bool, bool, bool,
                   bool, bool, float) override {
        if (is2d) files.push_back(file);
    }
    std::vector<std::string> files;
};

// An owner that counts the reloads it is asked for.
class Opener : public OwnerWindow {
public:
    Opener() : OwnerWindow(100, 1000, 700, 900) {}
    bool StartReadThread(XString, DataContList) override {
        ++reloads;
        return false;
    }
    int reloads = 0;
};

bool SameColor(Int_COLOR a, Int_COLOR b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

class ResultTest : public TabletFixture {
protected:
    void SetUp() override {
        TabletFixture::SetUp();
        InstallShellStandIn(&ratings_);
        // Points before the decimals.
        G_WRAPPER::SetWaehSeperator(2);
        sounds_.emplace(sounds);
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        for (const TableFieldDef* t : {table_def::tt_missions_result_cost, table_def::tt_missions_result_points,
                                       table_def::tt_missions_contr_result})
            handler.CreateTable(db, t);
        RegisterGameWindowClasses();
    }
    void TearDown() override {
        sounds_.reset();
        TabletFixture::TearDown();
    }
    static void AddCost(const std::map<std::string, std::string>& set) {
        std::map<std::string, std::string> row = set;
        row.emplace("flight_id", "7");
        AddRow("tt_missions_result_cost", table_def::tt_missions_result_cost, row);
    }
    static void AddPoints(int type, int max, int act, int reverse) {
        Exec("INSERT INTO tt_missions_result_points (flight_id, rating_type, max_points, act_points, reverse) "
             "VALUES (7, " + std::to_string(type) + ", " + std::to_string(max) + ", " + std::to_string(act) + ", " +
             std::to_string(reverse) + ")");
    }
    // The view over an owner after its first frames: the lines are loaded.
    XMissionResultView* Open() {
        owner_ = new Opener();
        Shell::Windows().push_back(owner_);
        owner_->CreateXPLMWindow();
        Frame();
        owner_->OpenModalWindow("ResultView", nullptr, {}, DataCont(7u));
        auto* view = Dialog<XMissionResultView>(owner_);
        for (int i = 0; i < 5 && view && !view->PointsLoaded(); ++i) Frame();
        return view;
    }
    static void Step(int64_t ns) {
        zclock::AdvanceSteadyNsForTest(ns);
        Frame();
    }
    static const ResultSettlementLine& Line(const char* name) {
        for (const ResultSettlementLine* l = layouts::ResultSettlementLines; l->name; ++l)
            if (std::string(l->name) == name) return *l;
        throw std::invalid_argument(name);
    }
    // The values of the settlement lines, "name=text" each.
    static std::string Values(std::initializer_list<const char*> names) {
        std::string out;
        for (const char* n : names) out += std::string(n) + "=" + Line(n).valueText + " ";
        return out;
    }
    static std::vector<double> Stars(XMissionResultView* view) {
        std::vector<double> out;
        auto* elem = dynamic_cast<XRatingElem*>(view->FindElement("rating_elem"));
        for (const RatingStar& s : elem->ratings) out.push_back(s.value.GetDouble());
        return out;
    }

    CatalogLink ratings_;
    Sounds sounds;
    std::optional<ScopedSeam<SoundPort>> sounds_;
    Opener* owner_ = nullptr;
};

TEST_F(ResultTest, SettlementValuesBySignCurrencyAndUnits) {
    AddCost({{"icao_from", "'LSZB'"}, {"icao_to", "'LSGS'"}, {"distance", "160.9"}, {"fuel_used", "100"},
             {"flight_time", "90"}, {"contr_sum", "100"}, {"fuel_sum", "20"}, {"penalty_fee", "25"},
             {"speed_fee", "-3"}, {"sum_income", "55"}});
    struct Case {
        int currency, units;
        std::string expected;
    };
    const Case cases[] = {
        {1, 0, "distance=160.90 fuel_used=100.00 flight_time=90.00 contr_sum=100.00 bonus=- fuel_sum=-20.00 "
               "penalty_fee=-25.00 speed_fee= service_fee= sum_income=55.00 "},
        {2, 1, "distance=100.00 fuel_used=220.50 flight_time=90.00 contr_sum=114.00 bonus=- fuel_sum=-22.80 "
               "penalty_fee=-28.50 speed_fee= service_fee= sum_income=62.70 "},
        {3, 0, "distance=160.90 fuel_used=100.00 flight_time=90.00 contr_sum=87.00 bonus=- fuel_sum=-17.40 "
               "penalty_fee=-21.75 speed_fee= service_fee= sum_income=47.85 "},
    };
    for (const Case& c : cases) {
        G_WRAPPER::StoreCurrency(c.currency);
        G_WRAPPER::StoreUnitSystems(c.units, c.units);
        XMissionResultView view(nullptr, Int_RECT(0, 900, 700, 0), {}, 7);
        view.SetCostIncome();
        EXPECT_EQ(Values({"distance", "fuel_used", "flight_time", "contr_sum", "bonus", "fuel_sum", "penalty_fee",
                          "speed_fee", "service_fee", "sum_income"}),
                  c.expected)
            << c.currency;
        EXPECT_FALSE(view.ZeroIncome());
    }
    EXPECT_TRUE(SameColor(Line("penalty_fee").color, GetColorRed()));
    EXPECT_TRUE(SameColor(Line("fuel_sum").color, GetColorRed()));
    EXPECT_TRUE(SameColor(Line("contr_sum").color, GetColorGreen()));
    EXPECT_TRUE(SameColor(Line("bonus").color, GetColorText()));
    EXPECT_TRUE(SameColor(Line("distance").color, GetColorText()));
}

TEST_F(ResultTest, NoResultRowShowsDashesZerosAndNoFines) {
    AddCost({{"sum_income", "10"}});
    Exec("UPDATE tt_missions_result_cost SET flight_id = 8");
    XMissionResultView view(nullptr, Int_RECT(0, 900, 700, 0), {}, 7);
    view.SetCostIncome();
    EXPECT_EQ(Values({"distance", "flight_time", "contr_sum", "sum_cost", "penalty_fee", "sum_income"}),
              "distance=0.00 flight_time=0.00 contr_sum=- sum_cost=- penalty_fee= sum_income=- ");
    EXPECT_TRUE(view.ZeroIncome());
}

// The altitude fine's line names the places the shown flight was fined
// for, as their invoices do; without a game object, and for an older flight
// than the one the game object settled, it keeps the bare text.
TEST_F(ResultTest, TheAltitudeFineNamesItsPlaces) {
    AddCost({{"penalty_fee", "420.4"}});
    struct Case {
        std::vector<XString> places;  // empty: no game object
        uint32_t finedFlight;         // the flight the game object fined
        std::string suffix;
    };
    const Case cases[] = {{{"Sitten"}, 7, " Sitten"},
                          {{"Sitten", "Brig"}, 7, " Sitten, Brig"},
                          {{}, 7, ""},
                          {{"Sitten"}, 8, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix + " fined on " + std::to_string(c.finedFlight));
        FlightProbe probe;
        probe.finedPlaces = c.places;
        probe.finedFlight = c.finedFlight;
        std::optional<FlightInProgress> flight;
        if (!c.places.empty()) flight.emplace(probe);
        XMissionResultView view(nullptr, Int_RECT(0, 900, 700, 0), {}, 7);
        view.OnPreCreateWindow();
        const ResultSettlementLine& fine = Line("penalty_fee");
        EXPECT_EQ(fine.label, global_get_text(817) + c.suffix);
        EXPECT_EQ(fine.labelLength, static_cast<int32_t>(fine.label.size()));
        EXPECT_EQ(fine.labelWidth, G_WRAPPER::GetTextWidth(fine.label, 0));
        EXPECT_EQ(fine.valueText, DataCont(-420.4).GetText(2));
    }
}

TEST_F(ResultTest, SettlementPageRevealsOneLineEachStepWithClicksAndCoinsOnce) {
    AddCost({{"contr_sum", "100"}, {"penalty_fee", "25"}, {"sum_income", "55"}});
    XMissionResultView* view = Open();
    ASSERT_NE(view, nullptr);
    view->OnButtonClicked("next_butt");
    view->OnButtonClicked("next_butt");
    ASSERT_EQ(view->CurrentPage(), 3);
    sounds.files.clear();
    // Lines with a label: 20 of the 27, less the speed and service fees at 0.
    std::vector<std::string> order;
    for (int i = 0; i < 40; ++i) {
        Step(150'000'000);
        for (const ResultSettlementLine* l = layouts::ResultSettlementLines; l->name; ++l)
            if (l->labelLength > 0 && l->revealedLength == l->labelLength &&
                std::find(order.begin(), order.end(), l->name) == order.end())
                order.push_back(l->name);
    }
    const std::vector<std::string> expected = {
        "distance",    "fuel_used",   "flight_time", "contr_sum",     "bonus",      "charter_sum",
        "fuel_sum",    "start_fee",   "emission_fee", "parking_fee",  "pax_fee",    "penalty_fee",
        "rabatt",      "fuel_discount", "sum_cost",  "contr_brut",    "tax_sum",    "sum_income"};
    EXPECT_EQ(order, expected);
    std::vector<std::string> sounds_expected(expected.size(), "click.wav");
    sounds_expected.insert(sounds_expected.begin() + 1, "coins.wav");
    EXPECT_EQ(sounds.files, sounds_expected);
}

// A fine at 0 is hidden and takes no row: the lines below it move up by one.
TEST_F(ResultTest, AFineAtZeroTakesNoRowAndTheLinesBelowMoveUp) {
    AddCost({{"contr_sum", "100"}, {"penalty_fee", "25"}, {"rabatt", "5"}, {"sum_income", "55"}});
    XMissionResultView* view = Open();
    ASSERT_NE(view, nullptr);
    view->OnButtonClicked("next_butt");
    view->OnButtonClicked("next_butt");
    ASSERT_EQ(view->CurrentPage(), 3);
    // The top of each drawn text equal to the line's label; NAN when not drawn.
    auto topOf = [](const XString& label) {
        for (const simhost::windows::DrawnText& t : simhost::windows::drawn_texts())
            if (t.text == label) return t.top;
        return NAN;
    };
    const XString fine = Line("penalty_fee").label;
    const XString below = Line("rabatt").label;
    for (int i = 0; i < 40; ++i) Step(150'000'000);
    const float shown = topOf(below);
    ASSERT_FALSE(std::isnan(shown));
    ASSERT_FALSE(std::isnan(topOf(fine)));
    EXPECT_GT(topOf(fine), shown);

    Exec("UPDATE tt_missions_result_cost SET penalty_fee = 0");
    view->SetCostIncome();
    for (int i = 0; i < 40; ++i) Step(150'000'000);
    EXPECT_TRUE(std::isnan(topOf(fine)));
    EXPECT_FLOAT_EQ(topOf(below) - shown, static_cast<float>(G_WRAPPER::GetFontHeight(0)));
}

// The lines a drawing queues in the accent colour.
class AccentLines : public PrimitiveDrawPort {
public:
    AccentLines() : seam_(*this) {}
    ~AccentLines() override { ClearDrawBatches(); }
    void OnPrimitiveQueued(const QueuedPrimitive& p) override {
        if (p.kind == QueuedPrimitive::Line && SameColor(p.c, GetColorAccentLine())) ++count;
    }
    int count = 0;

private:
    ScopedSeam<PrimitiveDrawPort> seam_;
};

// Separators have no label to reveal: all seven stand from the first
// drawing of the page, while the text lines come one per step.
TEST_F(ResultTest, SeparatorsStandAtOnceWhileTextLinesComeOneByOne) {
    AddCost({{"contr_sum", "100"}, {"sum_income", "55"}});
    XMissionResultView* view = Open();
    ASSERT_NE(view, nullptr);
    view->OnButtonClicked("next_butt");
    view->OnButtonClicked("next_butt");
    ASSERT_EQ(view->CurrentPage(), 3);
    auto revealed = [] {
        int n = 0;
        for (const ResultSettlementLine* l = layouts::ResultSettlementLines; l->name; ++l)
            if (l->labelLength > 0 && l->revealedLength >= l->labelLength) ++n;
        return n;
    };
    ASSERT_EQ(revealed(), 0);
    zclock::AdvanceSteadyNsForTest(150'000'000);
    AccentLines lines;
    view->DrawCostLines(view->clientRect);
    EXPECT_EQ(revealed(), 1);
    EXPECT_EQ(lines.count, 7);
}

TEST_F(ResultTest, NoCoinsWithoutIncome) {
    AddCost({{"contr_sum", "100"}, {"sum_income", "0"}});
    XMissionResultView* view = Open();
    view->OnButtonClicked("next_butt");
    view->OnButtonClicked("next_butt");
    sounds.files.clear();
    for (int i = 0; i < 5; ++i) Step(150'000'000);
    EXPECT_EQ(sounds.files, std::vector<std::string>(5, "click.wav"));
}

TEST_F(ResultTest, PointsLinesFromTheRatingTypeTable) {
    AddPoints(1500, 0, 0, 0);
    AddPoints(1500, 0, 0, 0);
    AddPoints(2, 1, 1, 0);
    AddPoints(14, 0, 0, 1);   // reverse without points: left out
    AddPoints(7, 0, 2, 1);    // reverse: lowers the act total
    AddPoints(16, 0, 3, 0);   // shown as negative
    AddPoints(24, 0, 0, 0);   // negative type without points
    AddPoints(20, 1, 0, 0);   // hidden without points
    AddPoints(19, 2, 1, 0);
    AddPoints(32, 1, 0, 0);
    AddPoints(9, 1, 1, 0);
    AddPoints(4, 1, 0, 0);
    AddPoints(77, 3, 3, 0);   // no row in the table
    for (bool heli : {false, true}) {
        testsupport::AddPlaneRow(heli ? 6 : 5, {{"is_heli", heli ? "1" : "0"}});
        ASSERT_TRUE(G_WRAPPER::ChangeAirplane(heli ? 6u : 5u));
        XMissionResultView view(nullptr, Int_RECT(0, 900, 700, 0), {}, 7);
        view.SetRatingPoints();
        ASSERT_TRUE(view.PointsLoaded());
        std::vector<std::string> got;
        for (const ResultPointsLine& l : view.PointsLines())
            got.push_back(std::to_string(l.ratingType) + ":" + l.label + ":" + l.valueText + ":" +
                          (SameColor(l.color, GetColorRed()) ? "red" : "green"));
        const std::vector<std::string> expected = {
            "1500::0 / 0:red",
            "2:" + global_get_text(411) + ":1 / 1:green",
            "7:" + global_get_text(421) + ":-2:red",
            "16:" + global_get_text(620) + ":-3:red",
            "24:" + global_get_text(704) + ":0 / 0:red",
            "19:" + global_get_text(1079) + global_get_text(880) + ":1 / 2:green",
            "32:" + global_get_text(1080) + global_get_text(886) + ":0 / 1:red",
            "9:" + global_get_text(heli ? 921 : 418) + ":1 / 1:green",
            "4:" + global_get_text(heli ? 920 : 413) + ":0 / 1:red",
            "77::3 / 0:green",
        };
        EXPECT_EQ(got, expected) << heli;
        // 1 + 3 + 1 + 1 + 3 - 2; the reverse row adds nothing to the maximum,
        // the hidden line of type 20 adds its point.
        EXPECT_EQ(view.ActTotal(), 7);
        EXPECT_EQ(view.MaxTotal(), 10);
    }
}

TEST_F(ResultTest, UnreadablePointsLeavePageOneEmptyAndTheOtherPagesLoad) {
    AddPoints(2, 1, 1, 0);
    AddCost({{"contr_sum", "100"}});
    Exec("INSERT INTO tt_missions_contr_result (flight_id, rating_text, max_points, act_points) VALUES "
         "(7, 'On time', 5, 5)");
    Exec("ALTER TABLE tt_missions_result_points RENAME COLUMN reverse TO reversed");
    XMissionResultView view(nullptr, Int_RECT(0, 900, 700, 0), {}, 7);
    view.OnPreCreateWindow();
    EXPECT_FALSE(view.PointsLoaded());
    EXPECT_TRUE(view.PointsLines().empty());
    EXPECT_EQ(Line("contr_sum").valueText, "100.00");
    EXPECT_EQ(view.RequirementLines().size(), 1u);
    EXPECT_NE(ErrorLog(), "");
}

TEST_F(ResultTest, RequirementPageRevealsItsRowsInOrder) {
    Exec("INSERT INTO tt_missions_contr_result (flight_id, rating_text, max_points, act_points) VALUES "
         "(7, 'On time', 5, 5), (7, 'Altitude', 3, 0), (8, 'Other flight', 1, 1)");
    XMissionResultView* view = Open();
    ASSERT_EQ(view->RequirementLines().size(), 2u);
    Step(150'000'000);
    EXPECT_EQ(view->RequirementLines()[1].valueText, "0");
    EXPECT_TRUE(SameColor(view->RequirementLines()[1].color, GetColorRed()));
    view->OnButtonClicked("next_butt");
    sounds.files.clear();
    Step(100'000'000);
    EXPECT_EQ(view->RequirementLines()[0].revealed, 0u);
    Step(50'000'000);
    EXPECT_EQ(view->RequirementLines()[0].revealed, 1u);
    EXPECT_EQ(view->RequirementLines()[1].revealed, 0u);
    Step(150'000'000);
    Step(150'000'000);
    EXPECT_EQ(view->RequirementLines()[1].revealed, 1u);
    EXPECT_EQ(sounds.files, (std::vector<std::string>{"click.wav", "click.wav"}));
}

// The first line of every page reaches the screen: drawn over the view's
// own background, not under it.
TEST_F(ResultTest, EveryPagesFirstLineReachesTheScreen) {
    AddPoints(2, 1, 1, 0);
    AddCost({{"distance", "100"}, {"contr_sum", "100"}, {"sum_income", "100"}});
    Exec("INSERT INTO tt_missions_contr_result (flight_id, rating_text, max_points, act_points) VALUES "
         "(7, 'Departure on time', 1, 1)");
    XMissionResultView* view = Open();
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        if (page > 1) view->OnButtonClicked("next_butt");
        for (int step = 0; step < 3; ++step) Step(150'000'000);
        // The first line's band between the page's margins: its text's
        // pixels stand out from the background's.
        const Int_RECT c = view->clientRect;
        const int h = G_WRAPPER::GetFontHeight(0);
        const int top = c.top - 75 - h;
        std::map<uint32_t, int> colours;
        int pixels = 0;
        for (int y = top - h + 1; y < top; ++y) {
            for (int x = c.left + 20; x < c.right - 20; ++x, ++pixels) ++colours[simhost::screenshot::pixel(x, y)];
        }
        int background = 0;
        for (const auto& [colour, n] : colours) background = std::max(background, n);
        EXPECT_GT(pixels - background, 20);
    }
}

TEST_F(ResultTest, StarsOneEveryQuarterSecondAndReplayedOnReturn) {
    struct Case {
        int act, max;
        std::vector<double> stars;
        std::vector<std::string> sounds;
    };
    const std::string d = "done.wav", c = "click.wav";
    // The view's sound for each step, then the rating element's own "done.wav"
    // for every star it takes.
    const Case cases[] = {
        {5, 5, {1, 1, 1, 1, 1}, {d, d, d, d, d, d, d, d, d, d}},
        {3, 5, {1, 1, 1, 0, 0}, {d, d, d, d, d, d, c, d, c, d, c}},
        {23, 50, {1, 1, 0.3, 0, 0}, {d, d, d, d, d, d, c, d, c, d, c}},
    };
    for (const Case& k : cases) {
        Exec("DELETE FROM tt_missions_result_points");
        AddPoints(1, k.max, k.act, 0);
        XMissionResultView* view = Open();
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->FindElement("rating_elem")->visible);
        for (int round = 0; round < 2; ++round) {
            // The line is shown, the next reveal step starts the stars.
            for (int i = 0; i < 3 && !view->FindElement("rating_elem")->visible; ++i) Step(150'000'000);
            ASSERT_TRUE(view->FindElement("rating_elem")->visible);
            EXPECT_TRUE(Stars(view).empty());
            sounds.files.clear();
            // A first wait, then one star every quarter second.
            Step(200'000'000);
            EXPECT_TRUE(Stars(view).empty());
            Step(50'000'000);
            EXPECT_EQ(Stars(view).size(), 1u);
            for (size_t n = 2; n <= 5; ++n) {
                Step(200'000'000);
                EXPECT_EQ(Stars(view).size(), n - 1) << k.act;
                Step(50'000'000);
                EXPECT_EQ(Stars(view).size(), n) << k.act;
            }
            for (int i = 0; i < 8; ++i) Step(125'000'000);
            const std::vector<double> stars = Stars(view);
            ASSERT_EQ(stars.size(), k.stars.size());
            for (size_t i = 0; i < stars.size(); ++i) EXPECT_NEAR(stars[i], k.stars[i], 1e-9) << k.act << "/" << i;
            EXPECT_EQ(sounds.files, k.sounds) << k.act << " round " << round;
            // Away and back: the stars start again from none.
            view->OnButtonClicked("next_butt");
            EXPECT_FALSE(view->FindElement("rating_elem")->visible);
            view->OnButtonClicked("prev_butt");
        }
        view->RequestClose(false);
        Frame();
    }
}

TEST_F(ResultTest, OnlyReverseRowsShowTheRatingWithoutStars) {
    AddPoints(7, 0, 2, 1);
    XMissionResultView* view = Open();
    for (int i = 0; i < 10; ++i) Step(150'000'000);
    EXPECT_TRUE(view->FindElement("rating_elem")->visible);
    EXPECT_TRUE(Stars(view).empty());
    EXPECT_EQ(sounds.files, std::vector<std::string>{"click.wav"});
}

TEST_F(ResultTest, LevelBarCountsTheFlightHoursUp) {
    Exec("UPDATE ts_account SET plane_flighthours = 8 WHERE active = 1");
    AddCost({{"flight_time", "90"}});
    XMissionResultView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_DOUBLE_EQ(view->TargetHours(), 9.5);
    EXPECT_DOUBLE_EQ(view->NextLevelHours(), 10.0);
    XElement* bar = view->FindElement("level_indication");
    int steps = 0;
    for (int i = 0; i < 60; ++i) {
        const double before = view->ShownHours();
        Step(50'000'000);
        if (view->ShownHours() > before) ++steps;
        if (i == 0) EXPECT_EQ(bar->caption, global_get_text(47) + " 8/10");
        if (i == 9) EXPECT_EQ(steps, 5);
    }
    EXPECT_EQ(steps, 16);
    EXPECT_NEAR(view->ShownHours(), 9.6, 1e-9);
    EXPECT_NEAR(view->BarPercent(), 96.0, 1e-6);
    EXPECT_EQ(bar->caption, global_get_text(47) + " 9/10");
    Step(500'000'000);
    EXPECT_NEAR(view->ShownHours(), 9.6, 1e-9);
}

TEST_F(ResultTest, PastTheLastLevelTheBarIsFullAndShowsTheHours) {
    Exec("UPDATE ts_account SET plane_flighthours = 200 WHERE active = 1");
    AddCost({{"flight_time", "30"}});
    XMissionResultView* view = Open();
    EXPECT_DOUBLE_EQ(view->NextLevelHours(), 0.0);
    for (int i = 0; i < 10; ++i) Step(100'000'000);
    EXPECT_DOUBLE_EQ(view->BarPercent(), 100.0);
    EXPECT_EQ(view->FindElement("level_indication")->caption, global_get_text(47) + " 200");
}

TEST_F(ResultTest, PagesButtonsCaptionsPlacementAndCloseReloadsTheOpener) {
    XMissionResultView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title, global_get_text(88));
    EXPECT_EQ(view->windowName, "Result");
    EXPECT_EQ(view->FlightId(), 7u);
    const Int_RECT area = owner_->clientRect;
    EXPECT_EQ(view->rect.right - view->rect.left, 400);
    EXPECT_EQ(view->rect.top - view->rect.bottom, 640);
    EXPECT_GE(view->rect.left, area.left);
    EXPECT_LE(view->rect.right, area.right);
    EXPECT_LE(view->rect.top, area.top);
    EXPECT_GE(view->rect.bottom, area.bottom);

    auto state = [&] {
        return std::to_string(view->CurrentPage()) + (view->FindElement("prev_butt")->visible ? " prev" : "") +
               (view->FindElement("next_butt")->visible ? " next" : "") + " " +
               view->FindElement("group_box")->caption;
    };
    EXPECT_EQ(state(), "1 next " + global_get_text(287));
    view->OnButtonClicked("prev_butt");
    EXPECT_EQ(state(), "1 next " + global_get_text(287));
    view->OnButtonClicked("next_butt");
    EXPECT_EQ(state(), "2 prev next " + global_get_text(288));
    view->OnButtonClicked("next_butt");
    EXPECT_EQ(state(), "3 prev " + global_get_text(80));
    view->OnButtonClicked("next_butt");
    EXPECT_EQ(state(), "3 prev " + global_get_text(80));
    view->OnButtonClicked("prev_butt");
    EXPECT_EQ(state(), "2 prev next " + global_get_text(288));
    view->OnButtonClicked("prev_butt");
    EXPECT_EQ(state(), "1 next " + global_get_text(287));

    const int before = owner_->reloads;
    view->RequestClose(false);
    Frame();
    EXPECT_EQ(owner_->DialogCount(), 0u);
    EXPECT_EQ(owner_->reloads, before + 1);
    EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace dialogtest
