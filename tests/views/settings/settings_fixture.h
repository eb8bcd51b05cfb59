// The settings window in the stand-in simulator on the small game, location
// and user databases of the main-window tests: the continents Europe (1) and
// Asia (2) with an FBO each (EDDF of account 1, VHHH of account 2), Oceania
// (4) without one, all three chosen, and Africa (3) not chosen; two scenery
// packs read; the airports EDDF, VHHH, LSGS and LSZZ (at latitude 0); and a
// shell that records the import and mission restarts.
#pragma once

#include <algorithm>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "core/ini.h"
#include "game/sim_services.h"
#include "support/message_box_probe.h"
#include "support/seams.h"
#include "ui/widgets/combo.h"
#include "views/main/main_window_fixture.h"
#include "views/settings/accounts_sub_view.h"
#include "views/settings/aircraft_sub_view.h"
#include "views/settings/ap_exclusion_view.h"
#include "views/settings/emergency_page.h"
#include "views/settings/objects_page.h"
#include "views/settings/poi_page.h"
#include "views/settings/region_sub_view.h"
#include "views/settings/settings_sub_view.h"
#include "views/settings/settings_view.h"

namespace settingstest {

// The restarts the pages ask of the shell.
struct RestartShell : missiontest::MissionShell {
    void ReInitCitiesFor(XWindow*) override { calls.push_back("ReInitCitiesFor"); }
    void ReInitAircrafts(XWindow*) override { calls.push_back("ReInitAircrafts"); }
    void ReInitObjects(XWindow*) override { calls.push_back("ReInitObjects"); }
    bool SetNotepadFontSize(uint32_t size) override {
        fontSizes.push_back(size);
        return fontSizeStored;
    }
    bool fontSizeStored = true;
    std::vector<uint32_t> fontSizes;
    void BalanceChanged(double balance) override { balances.push_back(balance); }
    std::vector<double> balances;
};

// Two output devices; records the music volume and the thread that listed
// the devices.
struct TwoDevices : SoundPort {
    std::vector<float> volumes;
    std::mutex m;
    std::vector<std::thread::id> listedOn;
    bool GetSoundDrivers(std::vector<MusicDriver>& drivers, int32_t* current) override {
        {
            std::lock_guard<std::mutex> lock(m);
            listedOn.push_back(std::this_thread::get_id());
        }
        drivers = {{1, "Speakers"}, {2, "Headset"}};
        if (current) *current = 2;
        return true;
    }
    void SetVolume(float v) override { volumes.push_back(v); }
};

inline WindowDesc SettingsDesc() {
    WindowDesc r;
    r.name = "ZOLT-Settings";
    r.left = 0;
    r.top = 820;
    r.width = 810;
    r.height = 820;
    return r;
}

class SettingsTest : public mainwin::MainWindowTest {
protected:
    void SetUp() override {
        mainwin::MainWindowTest::SetUp();
        InstallShellStandIn(&shell_);
        DatabaseHandler handler;
        {
            LocalDBData loc(LOC_DATA, true);
            for (const TableFieldDef* defs : {table_def::ts_continent, table_def::ts_icao_scenery})
                handler.CreateTable(loc, defs);
        }
        {
            LocalDBData game(GAME_DATA, true);
            handler.CreateTable(game, table_def::tt_planes_to_buy);
        }
        {
            LocalDBData user(USR_DATA, true);
            handler.CreateTable(user, table_def::ts_ignore_icao_loc);
        }
        for (const auto& [id, name, chosen] : std::vector<std::tuple<int, std::string, int>>{
                 {1, "Europe", 1}, {2, "Asia", 1}, {3, "Africa", 0}, {4, "Oceania", 1}}) {
            Db().Insert(LOC_DATA, "ts_continent",
                        {{"continent_id", std::to_string(id)},
                         {"continent_bez", "'" + name + "'"},
                         {"to_load", std::to_string(chosen)}});
            // Country 10 + n lies on continent n.
            Db().Insert(LOC_DATA, "ts_country",
                        {{"country_id", std::to_string(10 + id)}, {"continent_id", std::to_string(id)}});
        }
        for (int id : {1, 2})
            Db().Insert(LOC_DATA, "ts_icao_scenery", {{"scene_id", std::to_string(id)}, {"fully_loaded", "1"}});
        // EDDF (1) and EDDM (2) came with the main window's FBOs.
        Db().Exec(LOC_DATA, "UPDATE ts_icao_loc SET icao_lat = 50.03, icao_lon = 8.57, country_id = 11 "
                            "WHERE icao_nr = 'EDDF'");
        Airport(3, "VHHH", 22.3, 113.9, 12);
        Airport(4, "LSGS", 46.22, 7.33, 11);
        Airport(5, "LSZZ", 0.00005, 8.0, 11);
        Db().Insert(GAME_DATA, "ts_account", {{"account_id", "2"}, {"active", "0"}, {"difficulty", "1"}});
        Db().Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "3"}, {"account_id", "2"}, {"icao", "'VHHH'"}});
    }
    void TearDown() override {
        InstallShellStandIn(&Db().shell);
        mainwin::MainWindowTest::TearDown();
    }

    void Airport(int id, const std::string& icao, double lat, double lon, int country) {
        Db().Insert(LOC_DATA, "ts_icao_loc",
                    {{"icao_id", std::to_string(id)},
                     {"icao_nr", "'" + icao + "'"},
                     {"icao_lat", std::to_string(lat)},
                     {"icao_lon", std::to_string(lon)},
                     {"country_id", std::to_string(country)}});
    }

    // Writes the configuration file and forgets the cached values.
    void WriteIni(const std::string& settingsLines) {
        std::ofstream(Db().plugin() + "zoltair.ini") << "[SETTINGS]\n" << settingsLines;
        global_clear_ini_cache();
    }
    // The stored value of a key (undefined when missing).
    static DataCont Stored(const char* key) {
        DataCont v;
        global_get_ini_value("SETTINGS", key, &v);
        return v;
    }

    // Opens the window on a page of its tab bar and waits for the page's rows.
    template <class Page>
    Page* OpenPage(const char* element, int tabPage) {
        settings_ = new XSettingsView(SettingsDesc());
        testshell::Open(settings_);
        Frame();
        settings_->SelectTabPage("settings_tab", tabPage);
        Frame();
        auto* page = dynamic_cast<Page*>(settings_->FindElement(element));
        EXPECT_NE(page, nullptr) << element;
        if (page) EXPECT_TRUE(WaitLoaded({page}));
        return page;
    }
    SettingsSubView* General() { return OpenPage<SettingsSubView>("settings_subview", 1); }

    // Selects the row whose column holds the value and waits for it.
    static void SelectRow(XWindow* page, const char* list, const char* column, int value) {
        std::vector<DBRow>* rows = page->GetDBRows();
        ASSERT_NE(rows, nullptr);
        for (size_t i = 0; i < rows->size(); ++i) {
            const DBField* cell = FindCell((*rows)[i], column);
            if (cell && settings_page::AsInt(cell->value) == value) {
                page->SelectListRow(list, static_cast<int>(i), true);
                ASSERT_TRUE(WaitLoaded({page}));
                ASSERT_EQ(settings_page::AsInt(page->GetDBValue(column)), value);
                return;
            }
        }
        FAIL() << "no row " << column << " = " << value;
    }

    // The open box of the window: id (0 without one), title and text.
    using Shown = box_probe::Shown;
    Shown Asked() { return box_probe::Asked(settings_); }
    void Answer(bool yes) {
        box_probe::Press(settings_, yes);
        Frame();
    }
    bool Hidden() const { return XPLMGetWindowIsVisible(settings_->handle) == 0; }
    bool Asked(const char* call) const {
        return std::find(shell_.calls.begin(), shell_.calls.end(), call) != shell_.calls.end();
    }
    std::string Sql(uint32_t kind, const std::string& sql) { return Db().List(kind, sql); }

    RestartShell shell_;
    XSettingsView* settings_ = nullptr;
};

}  // namespace settingstest
