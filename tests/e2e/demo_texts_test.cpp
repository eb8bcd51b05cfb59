// The demo's windows opened as the demo opens them, on the demo's world (the
// sample world with Thun, a company founded at Bern): each screenshot's texts
// go through the stand-in's text check, and every finding must be an allowed
// case of text_check_allowed.txt (each with its reason); an allowed case
// that no screen shows any more fails as well. The flight of the demo is not
// flown here: its tablet pages are the tablet tests' business.
#include <set>
#include <string>

#include "e2e/game_world.h"
#include "simhost/picture_check.h"
#include "simhost/text_check.h"
#include "support/temp_dir.h"

namespace e2e {
namespace {

class DemoTexts : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // The demo's world: one more airfield near Bern, as the demo has it.
        fs::copy(testsupport::source_dir() / "scripts/demo-world/Custom Scenery", root_ / "Custom Scenery",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        AddInstallData();
        ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
    }

    std::string Shot(const std::string& name) const { return "\"" + (dir_.path() / "shots" / name).string() + "\""; }
};

TEST_F(DemoTexts, EveryScreenReadsWholeOrIsAnAllowedCase) {
    const std::vector<simhost::textcheck::Allowed> allowed =
        simhost::textcheck::read_allowed(testsupport::source_dir() / "tests/e2e/text_check_allowed.txt");
    simhost::textcheck::set_allowed({});
    // The demo's steps after the flight, on the company's first day: its
    // notices answered, the custom contract saved, the pilot's home FBO.
    const std::string script = R"(
window "Main Window"
click 363 707
wait 3
wait-real 2
wait 1
window
screenshot )" + Shot("contract-list.png") + R"( "Main Window"
window "Main Window"
click-text FBOs 10
wait 2
)";
    // The rest, once the FBO page's one-time notice is read.
    const std::string rest = R"(
wait-real 2
wait 1
window
screenshot )" + Shot("company-fbo.png") + R"( "Main Window"
window "Main Window"
click-text Loans 10
wait 2
click-text "Sale invoices" 10
wait 3
wait-real 2
window
screenshot )" + Shot("finance.png") + R"( "Main Window"
window "Main Window"
click-text "Custom contracts" 10
wait 2
click 690 728
wait 1
click-text Pax 10
wait 1
click 365 728
frames 3
type "Alpine sightseeing"
click 280 693
frames 3
type "LSZB"
click 450 693
frames 3
type "LSGS"
click 280 643
frames 3
type "3"
click 450 643
frames 3
type "240"
wait 1
click 885 685
move 400 200
wait 2
wait-real 2
window
screenshot )" + Shot("custom-contracts.png") + R"( "Main Window"
window "Main Window"
click-text Contracts 10
wait 2
click-text Map 10
wait 3
wait-real 3
window
screenshot )" + Shot("contract-map.png") + R"( "Main Window"
command Zoltair/Menu/MainWindow
wait 2
command Zoltair/Menu/Map
wait-window "Map" 600
wait 5
wait-real 3
window "Map"
click 48 35
window
wait 3
wait-real 3
screenshot )" + Shot("map.png") + R"( Map
command Zoltair/Menu/Map
wait 2
menu Plugins/Zoltair/Settings
wait-window "Settings" 30
wait 2
wait-real 1
screenshot )" + Shot("settings.png") + R"( Settings
menu Plugins/Zoltair/Settings
wait 2
menu Plugins/Zoltair/Zoltair/Employees
wait-window Employees 60
wait 2
wait-real 2
window Employees
click-text OK 10
wait 1
click-text Hire 10
wait 2
wait-real 2
click-text Hire 10
wait 1
click-text Yes 10
wait 2
wait-real 2
click-text OK 10
wait 1
window
click 790 441
wait 1
click-text "LSZB - Bern-Belp" 10
wait 1
click 1277 438
move 885 645
wait 2
wait-real 2
screenshot )" + Shot("employees.png") + R"( Employees
menu Plugins/Zoltair/Zoltair/Employees
wait 2
command Zoltair/Menu/Notepad
wait-window Notepad 30
wait 2
window Notepad
click 200 200
type "Fuel at LSGS: 120 l"
window
wait 1
wait-real 1
screenshot )" + Shot("notepad.png") + R"( Notepad
)";
    // The main window's first notices come when the game has read what they
    // need: the pictures notice (its close box), the manager's greeting.
    ASSERT_NO_THROW(simhost::run_script("command Zoltair/Menu/MainWindow\nwait-window \"Main Window\" 600\n"));
    const auto shown = [](const std::string& text) {
        return [text] {
            for (const simhost::windows::DrawnText& t : simhost::windows::drawn_texts())
                if (t.text == text && t.layer > 0) return true;
            return false;
        };
    };
    if (RunUntil(shown("Storing pictures"), 600.0))
        ASSERT_NO_THROW(simhost::run_script("window \"Main Window\"\nclick 770 658\nwait 1\nwindow\n"));
    if (RunUntil(shown("OK"), 60.0))
        ASSERT_NO_THROW(simhost::run_script("window \"Main Window\"\nclick-text OK\nwait 1\nwindow\n"));
    ASSERT_NO_THROW(simhost::run_script(script)) << EventLog();
    if (RunUntil(shown("OK"), 10.0))
        ASSERT_NO_THROW(simhost::run_script("window \"Main Window\"\nclick-text OK\nwait 1\n"));
    ASSERT_NO_THROW(simhost::run_script(rest)) << EventLog();

    // One case may take several lines (the same cause seen as several kinds
    // of finding, some only with some data): a case is its reason.
    std::set<std::string> used;
    size_t checked = 0;
    for (const simhost::textcheck::Shot& shot : simhost::textcheck::shots()) {
        SCOPED_TRACE(shot.file);
        ++checked;
        for (const simhost::textcheck::Finding& f : shot.findings) {
            bool ok = false;
            for (size_t i = 0; i < allowed.size(); ++i) {
                if (!allowed[i].matches(f)) continue;
                used.insert(allowed[i].reason);
                ok = true;
            }
            if (!ok) ADD_FAILURE() << f.describe();
        }
    }
    EXPECT_EQ(checked, 9u);
    for (const simhost::textcheck::Allowed& a : allowed) {
        EXPECT_TRUE(used.count(a.reason)) << "allowed but no longer found: " << a.window << " | " << a.kind << " | "
                                          << a.pattern << " | " << a.reason;
    }

    // Every picture these pages asked for lies where they asked for it.
    for (const simhost::picturecheck::Request& r : simhost::picturecheck::missing())
        ADD_FAILURE() << simhost::picturecheck::missing_line(r) << " (" << r.path << ")";
    std::set<std::string> asked;
    for (const simhost::picturecheck::Request& r : simhost::picturecheck::requests())
        asked.insert(fs::path(r.path).filename().string());
    for (const char* name : {"DURARLogo.jpg", "close_icon.png", "pilot.png", "map_ap_icon.png"})
        EXPECT_TRUE(asked.count(name)) << name << " was not asked for: the check saw too little";
}

}  // namespace
}  // namespace e2e
