// A change of the active company with the main window, the tablet and the
// settings open: afterwards every kept read and every open window shows what
// a fresh start of the game on the same databases shows.
#include <algorithm>
#include <string>
#include <vector>

#include "e2e/game_world.h"
#include "game/account_balance.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/settings.h"
#include "plugin/window_registry.h"
#include "ui/binding.h"
#include "views/main/zoltair_view.h"
#include "views/settings/accounts_sub_view.h"
#include "views/settings/settings_view.h"

namespace e2e {
namespace {

// What the player and the game's reads see of the active company.
struct Seen {
    int account = 0;
    double hours = 0.0;
    std::string logo;
    std::string rank;
    std::string balance;
    std::vector<std::string> fbos;
    uint32_t owner = 0;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << "account " << s.account << ", hours " << s.hours << ", logo '" << s.logo << "', rank '" << s.rank
        << "', balance '" << s.balance << "', owner " << s.owner << ", FBOs";
    for (const std::string& f : s.fbos) out << " " << f;
    return out;
}

class CompanyChange : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        linked_ = true;
        AddInstallData();
    }

    // Two companies: Alpine Air (1, active) at LSZB and Baltic Air (2) at
    // another airport, each with its own hours, balance and logo.
    void StartWithTwoCompanies() {
        ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
        const std::string other = One("world_12.zlt",
                                      "SELECT icao_nr FROM ts_icao_loc WHERE icao_nr <> 'LSZB' AND country_id > 0 "
                                      "ORDER BY icao_nr LIMIT 1");
        ASSERT_FALSE(other.empty());
        UnloadPlugin();
        const std::string textures = (plugin_ / "textures").string() + "/";
        Exec("zoltair.zlt",
             "UPDATE ts_account SET plane_flighthours = 30.0, account_amount = 1000.0, logo_file_path = ? "
             "WHERE account_id = 1",
             {textures + "brask.png"});
        Exec("zoltair.zlt",
             "INSERT INTO ts_account (company_name, account_id, currency_id, account_amount, pilotpnts, "
             "pilotpnts_from, contrpts, contrpts_from, heli_flighthours, plane_flighthours, logo_file_path, active, "
             "difficulty, manager_file_path, manager_name, last_sync, pilot_weight) VALUES ('Baltic Air', 2, 0, "
             "250.0, 0, 0, 0, 0, 0.0, 5.0, ?, 0, 1, ?, 'Brask', datetime('now', 'localtime', '-1 day'), 80.0)",
             {textures + "DURARLogo.jpg", textures + "brask.png"});
        Exec("zoltair.zlt",
             "INSERT INTO ts_fbo (fbo_id, account_id, per_id, icao, icao_name, lat, lon, main_fbo, country_id, "
             "abrech_minutes, gesperrt, rand_missions, fbo_connections, domestic, multilegs_acive, sar_radius, "
             "anl_dat) SELECT MAX(fbo_id) + 1, 2, 1, ?, '', 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 10.0, "
             "datetime('now', 'localtime') FROM ts_fbo",
             {other});
        ASSERT_NO_FATAL_FAILURE(StartAgain());
    }
    // A new session on the same folders, to ready.
    void Restart() {
        UnloadPlugin();
        StartAgain();
    }
    void StartAgain() {
        ASSERT_NO_FATAL_FAILURE(LoadPlugin());
        ASSERT_TRUE(StartGame()) << EventLog();
        ASSERT_TRUE(RunUntil([this] { return Logged("Zoltair is ready ... "); }, kStartSeconds)) << EventLog();
    }
    // The main window, the tablet and the settings, opened from the menu.
    void OpenWindows() {
        const std::pair<const char*, const char*> windows[] = {
            {"Zoltair/Main Window", "Zoltair"}, {"Zoltair/Tablet", "XTablet"}, {"Settings", "ZOLT-Settings"}};
        for (const auto& [entry, name] : windows) {
            if (FindListedWindow(name)) continue;
            simhost::click_menu(std::string("Plugins/Zoltair/") + entry);
            ASSERT_TRUE(RunUntil([n = name] { return FindListedWindow(n) != nullptr; }, 30.0)) << name;
        }
        simhost::advance_seconds(3.0);
    }
    // The stages a change started have run to ready `readies` times in all.
    bool ReadyAgain(int readies) {
        return RunUntil(
            [&] {
                const auto lines = EventLines();
                return std::count(lines.begin(), lines.end(), "Zoltair is ready ... ") >= readies;
            },
            kStartSeconds);
    }
    Seen Observe() {
        // The notices are delivered and the balance has glided to its end.
        simhost::advance_seconds(5.0);
        Seen s;
        s.account = G_WRAPPER::GetActAccountCached();
        s.hours = G_WRAPPER::GetFlighthours(false, true);
        s.owner = G_WRAPPER::ActOwnerId();
        std::vector<FBOListEntry> fbos;
        G_WRAPPER::GetFBOList(fbos, false, false);
        for (const FBOListEntry& f : fbos) s.fbos.push_back(std::string(f.icao));
        std::sort(s.fbos.begin(), s.fbos.end());
        if (XWindow* main = FindListedWindow("Zoltair")) {
            s.logo = main->GetElementValue("company_logo").GetString();
            if (XElement* rank = main->FindElement("rank_bar")) s.rank = rank->caption;
        }
        if (XWindow* tablet = FindListedWindow("XTablet"))
            s.balance = tablet->GetElementValue("konto_value").GetText(2);
        return s;
    }
    // What a fresh start on the databases as they are now shows.
    Seen AfterAFreshStart() {
        Restart();
        OpenWindows();
        return Observe();
    }
};

TEST_F(CompanyChange, ASwitchInTheAccountsPageShowsWhatAFreshStartShows) {
    ASSERT_NO_FATAL_FAILURE(StartWithTwoCompanies());
    ASSERT_NO_FATAL_FAILURE(OpenWindows());
    const Seen before = Observe();
    ASSERT_EQ(before.account, 1) << before;
    ASSERT_DOUBLE_EQ(before.hours, 30.0);
    // An aircraft of the company is loaded.
    G_WRAPPER::UpdateActAirplane([](AircraftData& a) { a.owner_id = 7; });

    auto* settings = dynamic_cast<XSettingsView*>(FindListedWindow("ZOLT-Settings"));
    ASSERT_NE(settings, nullptr);
    settings->SelectTabPage("settings_tab", 3);
    simhost::advance_frames(3);
    auto* page = dynamic_cast<AccountsSubView*>(settings->FindElement("settings_accounts"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(RunUntil([page] { return !page->busy; }, 30.0));
    std::vector<DBRow>* rows = page->GetDBRows();
    ASSERT_NE(rows, nullptr);
    int row = -1;
    for (size_t i = 0; i < rows->size(); ++i)
        if (const DBField* cell = FindCell((*rows)[i], "account_id"); cell && cell->value.GetInt() == 2)
            row = static_cast<int>(i);
    ASSERT_GE(row, 0);
    page->SelectListRow("account_list", row, true);
    ASSERT_TRUE(RunUntil([page] { return !page->busy && page->pendingSelectRow < 0; }, 30.0));
    page->SetElementValue("active", DataCont(true));
    page->UpdateRecord();
    ASSERT_TRUE(RunUntil([page] { return !page->busy; }, 30.0));
    ASSERT_EQ(One("zoltair.zlt", "SELECT account_id FROM ts_account WHERE active = 1"), "2");
    ASSERT_TRUE(ReadyAgain(2)) << EventLog();

    const Seen after = Observe();
    EXPECT_EQ(after.account, 2) << after;
    EXPECT_DOUBLE_EQ(after.hours, 5.0);
    EXPECT_EQ(after.owner, 0u);
    EXPECT_NE(after.logo, before.logo);
    EXPECT_NE(after.balance, before.balance);
    EXPECT_EQ(after, AfterAFreshStart());
}

}  // namespace
}  // namespace e2e
