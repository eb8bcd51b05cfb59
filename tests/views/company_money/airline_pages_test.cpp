// The other players' airlines: the page of the main company window and the
// window "airline_online", with a stand-in multiplayer download and a
// stepped clock.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/paths.h"
#include "game/worker_callbacks.h"
#include "game/worker_types.h"
#include "main_window_fixture.h"
#include "simhost/input_host.h"
#include "support/list_rows.h"
#include "support/seams.h"
#include "views/company/airline_views.h"

namespace mainwin {
namespace {

// The download as the test steps it: each poll reports the step.
struct DownloadScript {
    uint32_t step = 1;
    bool done = false;
};
struct SteppedDownload : PolledWorker {
    explicit SteppedDownload(DownloadScript* s) : script(s) {}
    float Poll() override {
        G_WRAPPER::SetServerComState(0, script->step, 2);
        return script->done ? 0.0f : 0.001f;
    }
    DownloadScript* script;
};
struct DownloadWorkers : WorkerFactory {
    DownloadScript script;
    int made = 0;
    std::unique_ptr<PolledWorker> MakeMplUserData() override {
        ++made;
        return std::make_unique<SteppedDownload>(&script);
    }
};

class Airlines : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        DatabaseHandler handler;
        {
            LocalDBData sync(SYNC_DATA, true);
            for (const TableFieldDef* defs :
                 {table_def::tb_mpl_user, table_def::tb_mpl_fbos, table_def::tb_usr_img_data})
                handler.CreateTable(sync, defs);
        }
        User(1, "Alpha", 10, 5);
        User(2, "Beta", 0, 40);
        User(3, "Gamma", 1, 1);
        Fbo(1, 11, "EDDF", 1, "Germany");
        Fbo(1, 12, "LOWW", 0, "Austria");
        Fbo(2, 21, "EGLL", 1, "UK");
        Fbo(3, 31, "LFPG", 1, "France");
        Image(1, 1, "alpha.png");
        Image(2, 2, "../x.png");  // leaves the images folder
        std::ofstream(std::string(global_get_tmp_images_path() + "alpha.png")) << "png";
        std::ofstream(std::string(global_get_tmp_images_path()) + "../x.png") << "png";
        zclock::SetSteadyNsForTest(1'000'000'000'000);
    }
    void User(int id, const char* name, int heli, int plane) {
        Db().Insert(SYNC_DATA, "tb_mpl_user",
                    {{"user_id", std::to_string(id)},
                     {"account_id", "1"},
                     {"company_name", std::string("'") + name + "'"},
                     {"heli_flight_hours", std::to_string(heli)},
                     {"plane_flight_hours", std::to_string(plane)}});
    }
    void Fbo(int user, int id, const char* icao, int main, const char* country) {
        Db().Insert(SYNC_DATA, "tb_mpl_fbos",
                    {{"user_id", std::to_string(user)},
                     {"account_id", "1"},
                     {"fbo_id", std::to_string(id)},
                     {"icao", std::string("'") + icao + "'"},
                     {"main_fbo", std::to_string(main)},
                     {"country_name", std::string("'") + country + "'"}});
    }
    void Image(int idx, int user, const char* file) {
        Db().Insert(SYNC_DATA, "tb_usr_img_data",
                    {{"img_idx", std::to_string(idx)},
                     {"user_id", std::to_string(user)},
                     {"account_id", "1"},
                     {"company_logo", std::string("'") + file + "'"}});
    }
    XAirlineViewSubView* Page() {
        Open();
        win_->SelectTabPage("main_tab", 5);
        Frame();
        auto* v = dynamic_cast<XAirlineViewSubView*>(win_->FindElement("arlines_subview"));
        EXPECT_NE(v, nullptr);
        if (v) EXPECT_TRUE(WaitFor([] { return true; }, {v, v->FboView()}));
        return v;
    }
    static std::vector<std::string> Column(XWindow* w, const char* column) {
        std::vector<std::string> out;
        if (std::vector<DBRow>* rows = w->GetDBRows())
            for (const DBRow& r : *rows) out.push_back(FindCell(r, column)->value.GetText(0));
        return out;
    }
    static void Click(XWindow* w, const char* name) {
        const Int_POINT p = uitest::Center(w->FindElement(name)->rect);
        simhost::input::click(p.x, p.y);
        Frame();
    }
    // Moves the clock on and draws a frame.
    static void After(double seconds) {
        zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(seconds * 1e9));
        Frame();
    }
    static std::string Status(XWindow* w) { return w->GetElementValue("conect_info").GetString(); }
};

TEST_F(Airlines, CompaniesByFlightHoursWithLogosAndTheirFbos) {
    XAirlineViewSubView* v = Page();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Column(v, "company_info"),
              (std::vector<std::string>{"Beta|UK", "Alpha|Germany", "Gamma|France"}));
    EXPECT_EQ(v->GetElementValue("arlines_info").GetString(), T(1547));
    ASSERT_NE(dynamic_cast<XAirlineFBOSV*>(v->FboView()), nullptr);

    // Only Alpha's logo is a file inside the images folder; Gamma has none.
    std::vector<texture_info> logos;
    v->OnGetTextureData(3023, logos, nullptr);
    ASSERT_EQ(logos.size(), 1u);
    EXPECT_EQ(logos[0].key, 1);
    EXPECT_EQ(logos[0].column, "img_idx");
    EXPECT_EQ(logos[0].file, global_get_tmp_images_path() + "alpha.png");

    v->SelectListRow("airline_list", 1, true);
    ASSERT_TRUE(WaitFor([] { return true; }, {v, v->FboView()}));
    EXPECT_EQ(Column(v->FboView(), "icao"), (std::vector<std::string>{"EDDF", "LOWW"}));

    // Without a company every FBO is listed, main FBOs first.
    Db().Exec(SYNC_DATA, "DELETE FROM tb_mpl_user");
    v->LoadDBData(false, 1);
    ASSERT_TRUE(WaitFor([] { return true; }, {v}));
    v->FboView()->LoadDBData(false, 1);
    ASSERT_TRUE(WaitFor([] { return true; }, {v->FboView()}));
    EXPECT_EQ(Column(v->FboView(), "icao"), (std::vector<std::string>{"EDDF", "EGLL", "LFPG", "LOWW"}));
}

TEST_F(Airlines, RefreshShowsProgressResultAndCountsDownToTheButton) {
    DownloadWorkers workers;
    ScopedSeam<WorkerFactory> seam(workers);
    XAirlineViewSubView* v = Page();
    ASSERT_NE(v, nullptr);
    Click(v, "refresh_data");
    ASSERT_EQ(workers.made, 1);
    EXPECT_TRUE(v->FindElement("refresh_data")->IsDisabled());

    // Step shown, dots cycling once per quarter second.
    const std::vector<std::pair<uint32_t, std::string>> shown = {
        {1, T(770)},   {1, T(770)}, {19, T(770) + " ."}, {400, T(1412) + " .."}, {400, T(1412) + " ..."},
        {400, T(1412)}};
    for (const auto& [step, text] : shown) {
        workers.script.step = step;
        Frame();
        After(0.25);
        EXPECT_EQ(Status(v), text) << step;
    }
    After(0.1);  // less than a quarter second: nothing moves
    EXPECT_EQ(Status(v), T(1412));

    User(4, "Delta", 100, 100);
    Fbo(4, 41, "KJFK", 1, "USA");
    workers.script.step = 3;
    workers.script.done = true;
    Frame();
    After(0.25);
    ASSERT_TRUE(WaitFor([] { return true; }, {v}));
    EXPECT_FALSE(v->Loading());
    EXPECT_EQ(Status(v), "");
    EXPECT_EQ(Column(v, "company_info").front(), "Delta|USA");

    double sinceClick = 0.1 + 0.25 * 7;
    After(1.0);
    sinceClick += 1.0;
    EXPECT_EQ(v->FindElement("refresh_data")->caption, T(584) + " 59");
    while (v->FindElement("refresh_data")->IsDisabled() && sinceClick < 70.0) {
        After(1.0);
        sinceClick += 1.0;
    }
    EXPECT_GE(sinceClick, 60.0);
    EXPECT_LT(sinceClick, 61.0);
    EXPECT_EQ(v->FindElement("refresh_data")->caption, T(584));
    EXPECT_FALSE(v->CoolingDown());
}

// The company chosen while the download ran stays chosen, with its FBOs,
// when the downloaded list shows, wherever it now stands.
TEST_F(Airlines, TheDownloadedListKeepsTheChosenCompany) {
    DownloadWorkers workers;
    ScopedSeam<WorkerFactory> seam(workers);
    XAirlineViewSubView* v = Page();
    ASSERT_NE(v, nullptr);
    Click(v, "refresh_data");
    ASSERT_EQ(workers.made, 1);
    v->SelectListRow("airline_list", 2, true);
    ASSERT_TRUE(WaitFor([] { return true; }, {v, v->FboView()}));
    ASSERT_EQ(v->GetDBValue("company_info").GetString(), "Gamma|France");

    User(4, "Delta", 100, 100);
    Fbo(4, 41, "KJFK", 1, "USA");
    workers.script.done = true;
    Frame();
    After(0.25);
    ASSERT_TRUE(WaitFor([] { return true; }, {v, v->FboView()}));
    ASSERT_FALSE(v->Loading());
    EXPECT_EQ(Column(v, "company_info"),
              (std::vector<std::string>{"Delta|USA", "Beta|UK", "Alpha|Germany", "Gamma|France"}));
    EXPECT_EQ(v->current, 3);
    EXPECT_EQ(v->GetDBValue("company_info").GetString(), "Gamma|France");
    EXPECT_EQ(Column(v->FboView(), "icao"), std::vector<std::string>{"LFPG"});
}

TEST_F(Airlines, FinalStatusTextsAndARunningDownloadLeavesTheButton) {
    DownloadWorkers workers;
    ScopedSeam<WorkerFactory> seam(workers);
    XAirlineViewSubView* v = Page();
    ASSERT_NE(v, nullptr);
    for (const auto& [step, text] : std::vector<std::pair<uint32_t, std::string>>{
             {666, T(1408)}, {16, T(1408)}, {4, T(1406)}, {200, T(1418)}}) {
        workers.script = {step, true};
        v->OnButtonClicked("refresh_data");
        Frame();
        After(0.25);
        After(0.25);
        EXPECT_EQ(Status(v), text) << step;
        After(61.0);
        Frame();
        After(1.0);
        ASSERT_FALSE(v->CoolingDown());
    }

    // Another part of the game runs the download: the click changes nothing.
    workers.script = {1, false};
    ASSERT_TRUE(G_WRAPPER::StartMplUserDataCom());
    Frame();
    const std::string before = Status(v);
    Click(v, "refresh_data");
    EXPECT_FALSE(v->FindElement("refresh_data")->IsDisabled());
    EXPECT_FALSE(v->Loading());
    After(0.25);
    EXPECT_EQ(Status(v), before);
    workers.script.done = true;
    Frame();
}

TEST_F(Airlines, WindowFormListsTheCompaniesWithItsOwnFboList) {
    WindowDesc d;
    d.name = "airline_online";
    d.left = 0;
    d.top = 700;
    d.width = 800;
    d.height = 700;
    auto* w = new XAirlineView(d);
    testshell::Open(w);
    Frame();
    ASSERT_TRUE(WaitFor([] { return true; }, {w}));
    EXPECT_EQ(Column(w, "company_info").size(), 3u);
    ASSERT_NE(w->FboView(), nullptr);
    EXPECT_EQ(typeid(*w->FboView()), typeid(XFBOSV));
    // The first company is selected: its FBOs replace the first load's.
    ASSERT_TRUE(WaitFor([] { return true; }, {w->FboView()}));
    EXPECT_EQ(Column(w->FboView(), "icao"), (std::vector<std::string>{"EGLL"}));
}

// Both forms show the companies by flight hours and the FBOs of the first
// one, Beta, as the player reads them.
TEST_F(Airlines, EachFormsListsShowTheCompaniesAndTheChosenOnesFbos) {
    struct Case {
        const char* form;
        bool page;  // the main window's page, else the window
        std::vector<std::string> companies;
        std::vector<std::string> fbos;
    };
    const std::vector<std::string> kCompanies = {"2 | Beta\nUK | 0 | 40 | EGLL | UK",
                                                 "1 | Alpha\nGermany | 10 | 5 | EDDF | Germany",
                                                 "Gamma\nFrance | 1 | 1 | LFPG | France"};
    const Case cases[] = {
        // The logo's index stands after the logo; Beta's logo is refused,
        // Gamma has none.
        {"page of the main window", true, kCompanies, {"EGLL | 1 | UK"}},
        {"window", false, kCompanies, {"EGLL | 1 | UK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        XWindow* w = nullptr;
        if (c.page) {
            w = Page();
        } else {
            WindowDesc d;
            d.name = "airline_online";
            d.left = 0;
            d.top = 700;
            d.width = 800;
            d.height = 700;
            w = new XAirlineView(d);
            testshell::Open(w);
            Frame();
        }
        ASSERT_NE(w, nullptr);
        XWindow* fbos = dynamic_cast<XWindow*>(w->FindElement("fbo_subview"));
        ASSERT_NE(fbos, nullptr);
        ASSERT_TRUE(WaitFor([] { return true; }, {w, fbos}));
        auto* companyList = dynamic_cast<XList*>(w->FindElement("airline_list"));
        auto* fboList = dynamic_cast<XList*>(fbos->FindElement("fbo_list"));
        ASSERT_NE(companyList, nullptr);
        ASSERT_NE(fboList, nullptr);
        EXPECT_EQ(testsupport::ShownListRows(companyList), c.companies) << "tb_mpl_user";
        EXPECT_EQ(testsupport::ShownListRows(fboList), c.fbos) << "tb_mpl_fbos";
        w->RequestClose(false);
        Frame();
    }
}

}  // namespace
}  // namespace mainwin
