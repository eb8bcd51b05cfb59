// The main window of the built plug-in in the stand-in simulator, played as
// a player does it: open it by its menu entry, switch to the contract list,
// queue the first contract with the queue button.
#include <chrono>
#include <set>
#include <thread>

#include "e2e/game_world.h"
#include "simhost/input_host.h"
#include "simhost/screenshot_host.h"

namespace e2e {
namespace {

// Points of the main window, from its top-left corner (the layout of the
// 925 x 780 window): the list entry of "map_switch_tab", a point on the
// first row of "contract_list" and the "queue_mission" button.
constexpr int kListTabX = 363, kListTabY = 73;
constexpr int kFirstRowX = 254, kFirstRowY = 209;
constexpr int kQueueButtonX = 881, kQueueButtonY = 226;
// The "OK" button of a notice box and the "Yes" button of a question box.
constexpr int kNoticeOkX = 580, kNoticeOkY = 468;
constexpr int kBoxYesX = 419, kBoxYesY = 468;
// The first opening's notices, one after the other in the order asked: the
// close box of the notice on storing pictures, then the tutorial's "OK".
constexpr int kTutorialOkX = 655, kTutorialOkY = 622;
constexpr int kPicturesCloseX = 770, kPicturesCloseY = 121;
// The first row of the queue panel's mission list and its erase button.
constexpr int kQueueRowX = 400, kQueueRowY = 642;
constexpr int kEraseOneX = 882, kEraseOneY = 627;

class MainWindowGame : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        AddInstallData();
        ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
    }
    void Click(const simhost::ScreenRect& win, int dx, int dy) {
        simhost::input::click(win.left + dx, win.top - dy);
        simhost::advance_frames(3);
    }
    // Frames with real time between them: the lists read on their own
    // threads.
    static void Settle() {
        for (int i = 0; i < 150; ++i) {
            simhost::advance_frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::set<std::uint32_t> Colours(const simhost::screenshot::Image& image) const {
        std::set<std::uint32_t> colours;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) colours.insert(image.at(x, y));
        return colours;
    }
};

TEST_F(MainWindowGame, ContractListQueuesAndErasesTheSelectedContract) {
    // Thirty cargo offers from the main FBO: no seat check applies.
    const std::string fbo = One("zoltair.zlt", "SELECT fbo_id FROM ts_fbo WHERE main_fbo = 1");
    Exec("zoltair.zlt", "DELETE FROM tb_missions");
    for (int i = 1; i <= 30; ++i) {
        Exec("zoltair.zlt",
             "INSERT INTO tb_missions (mission_id, flight_id, custom_id, account_id, miss_type_id, miss_gen_type, "
             "plane_id, leg_id, unit_idx, ap_type, dist_bracket, weight_bracket, is_heli, fbo_id, fbo_id_to, route_id, "
             "route_idx, date_to, event_type, passangers, passangers_weight, cargo_weight, icao_from, icao_id_from, "
             "lat_from, lon_from, departure_time, arrival_time, wayp_name, wayp_lat, wayp_lon, icao_to, icao_id_to, "
             "lat_to, lon_to, distance, amount, is_vip, status) VALUES (?, 0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, ?, 0, "
             "0, 0, '2999-01-01 00:00:00', 0, 0, 0, 50, 'LSZB', 0, 46.9, 7.5, '', '', '', 0, 0, ?, 0, 47.4, 8.5, 120, "
             "900, 0, 1)",
             {std::to_string(i), fbo, i % 2 ? "LSZH" : "LSGG"});
    }

    simhost::click_menu("Plugins/Zoltair/Zoltair/Main Window");
    simhost::advance_frames(3);
    const XPLMWindowID main = simhost::windows::find_by_title("Main Window");
    ASSERT_NE(main, nullptr);
    const simhost::ScreenRect win = simhost::windows::info(main).geometry;
    // The stand-in's aircraft is no known model: its notice comes first.
    // Each answer opens the next notice; the player reads it before pressing,
    // past the double-click time of the answering press.
    Click(win, kNoticeOkX, kNoticeOkY);
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    Click(win, kPicturesCloseX, kPicturesCloseY);
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    Click(win, kTutorialOkX, kTutorialOkY);
    simhost::advance_seconds(1.0);
    const simhost::screenshot::Image mapPage = simhost::screenshot::capture(win);

    Click(win, kListTabX, kListTabY);
    Settle();
    const fs::path png = dir_.path() / "contract-list.png";
    ASSERT_TRUE(simhost::screenshot::save_window(png, "Main Window"));
    const simhost::screenshot::Image listPage = simhost::screenshot::read_png(png);
    EXPECT_GE(Colours(listPage).size(), 20u);
    EXPECT_NE(listPage.rgba, mapPage.rgba);

    Click(win, kFirstRowX, kFirstRowY);
    Click(win, kQueueButtonX, kQueueButtonY);
    RunUntil([this] { return One("zoltair.zlt", "SELECT COUNT(*) FROM tb_missions WHERE status = 2") == "1"; }, kStartSeconds);
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM tb_missions WHERE status = 2 AND icao_from = 'LSZB'"), "1")
        << ErrorLog();
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM tb_missions WHERE status = 1"), "29")
        << One("zoltair.zlt", "SELECT group_concat(mission_id || ':' || status || ':' || account_id) FROM tb_missions");
    EXPECT_EQ(ErrorLog().find("AddToQueue"), std::string::npos) << ErrorLog();

    // The queue panel lists it; its erase button asks (box 10) and "Yes"
    // puts the contract back among the offers.
    Settle();
    Click(win, kQueueRowX, kQueueRowY);
    Click(win, kEraseOneX, kEraseOneY);
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM tb_missions WHERE status = 2"), "1");
    // The player reads the question: a press within the double-click time
    // of the opening press would not reach the box.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    Click(win, kBoxYesX, kBoxYesY);
    RunUntil([this] { return One("zoltair.zlt", "SELECT COUNT(*) FROM tb_missions WHERE status = 1") == "30"; }, kStartSeconds);
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM tb_missions WHERE status = 1"), "30");
    EXPECT_EQ(ErrorLog().find("EraseFromQueue"), std::string::npos) << ErrorLog();
}

}  // namespace
}  // namespace e2e
