#include <stdexcept>
#include <string>
#include <vector>

#include "plugin/entry_guards.h"
#include "plugin_fixture.h"

namespace {

using plugintest::BridgeTest;

class EntryGuardsTest : public BridgeTest {
protected:
    std::vector<std::string> ErrorLines() {
        std::vector<std::string> lines;
        std::string text = Read(PluginFile("error.log"));
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            if (end > start) lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }
};

struct SiteCase {
    GuardSite site;
    const char* logged;  // what follows " - ERROR: [code] - "
};

// Every site the shell guards, with the exact text its line carries (no
// language library is loaded here, so UI text 1 is empty).
const SiteCase kSites[] = {
    {guard_sites::kXPluginStart, "[2201031507] - XPluginStart(...)"},
    {guard_sites::kSceneLoader, "[2006031421] - SceneLoader(...)"},
    {guard_sites::kRefeshAirplaneData, "[1912112302] - RefeshAirplaneData(...)"},
    {guard_sites::kRefeshAirplaneState, "[1912112256] - RefeshAirplaneData(...)"},
    {guard_sites::kRefeshFuelData, "[2003052040] - RefeshFuelData(...)"},
    {guard_sites::kCreateWindowCloseOld, "[1912112304] - g_create_wundow(...)"},
    {guard_sites::kCreateWindow, "[1912112252] - g_create_window(...)"},
    {guard_sites::kCloseWindow, "[1912112236] - g_create_modal_window(...)"},
    {guard_sites::kWindowDestroyTimer,
     "[2209221818] - Unbekannter Fehler in WindowDestroyTimer(...)"},
    {guard_sites::kHandleMenuFirst, "[1912112304] - handle_menu(...)"},
    {guard_sites::kHandleMenuSecond, "[1912112309] - handle_menu(...)"},
    {guard_sites::kHandleMenu, "[2612141447] - handle_menu(...)"},
    {guard_sites::kShellGameUpdate, "[2612141448] - GameUpdateCallback(...)"},
    {guard_sites::kXPluginReceiveMessage, "[1912112318] - XPluginReceiveMessage(...)"},
    {guard_sites::kSetWindowTimer, "[2005172325] - Unbekannter Fehler in g_set_window_timer(...)"},
    {guard_sites::kCamKeyHandler, "[2004301047] - g_cam_key_handler(...)"},
    {guard_sites::kFlightHourChange, "[2006091253] - g_flight_hour_change_msg(...)"},
    {guard_sites::kBalanceChange, "[1912112236] - g_create_modal_window(...)"},
    {guard_sites::kAccountChange, "[2004252350] - g_account_change_msg(...)"},
    {guard_sites::kDrawWindow, "[2612270901] - g_draw_window(...)"},
    {guard_sites::kTakeWalkCamera, "[2612270902] - TakeWalkCamera(...)"},
    {guard_sites::kWalkCamera, "[2612270903] - WalkCameraFunc(...)"},
    {guard_sites::kAnnounceSmokeRefs, "[2612270904] - AnnounceSmokeDataRefs(...)"},
    {guard_sites::kSimTimeSync, "[2612270905] - SimTimeSyncLoop(...)"},
};

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(EntryGuardsTest, AnyOtherExceptionLogsTheSitesCodeAndNameOnce) {
    for (const SiteCase& c : kSites) {
        std::filesystem::remove(PluginFile("error.log"));
        bool ran = false;
        const bool ok = RunGuarded(c.site, [&] {
            ran = true;
            throw std::runtime_error("boom");
        });
        EXPECT_TRUE(ran);
        EXPECT_FALSE(ok) << c.logged;
        auto lines = ErrorLines();
        ASSERT_EQ(lines.size(), 1u) << c.logged;
        EXPECT_TRUE(EndsWith(lines[0], std::string(" - ERROR: ") + c.logged)) << lines[0];
    }
}

TEST_F(EntryGuardsTest, AnErrorListIsNotLoggedASecondTime) {
    const int result = RunGuardedOr(guard_sites::kSceneLoader, 15, [&]() -> int {
        throw ErrorList(4711, "Lesefehler");
    });
    EXPECT_EQ(result, 15);
    auto lines = ErrorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(EndsWith(lines[0], "[4711] - Lesefehler")) << lines[0];
}

TEST_F(EntryGuardsTest, ResultsPassThroughAndFailuresGiveTheSitesValue) {
    EXPECT_TRUE(RunGuarded(guard_sites::kHandleMenuFirst, [] {}));
    EXPECT_FLOAT_EQ(RunGuardedOr(guard_sites::kRefeshAirplaneData, 5.0f, [] { return 0.5f; }), 0.5f);
    // g_set_window_timer reports its failure as a failure.
    EXPECT_FALSE(RunGuardedOr(guard_sites::kSetWindowTimer, false, []() -> bool { throw 3; }));
    EXPECT_FLOAT_EQ(RunGuardedOr(guard_sites::kWindowDestroyTimer, 1.0f,
                                 []() -> float { throw std::bad_alloc(); }),
                    1.0f);
    EXPECT_EQ(ErrorLines().size(), 2u);
}

}  // namespace
