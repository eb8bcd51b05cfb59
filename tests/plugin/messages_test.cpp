// Messages from the simulator and from the maintenance plug-in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "XPLMPlugin.h"
#include "core/errorlist.h"
#include "game/driver_links.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/game_object.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/failures.h"
#include "plugin/messages.h"
#include "plugin/teleport.h"
#include "shell_bridge_fakes.h"
#include "simhost/window_host.h"
#include "support/seams.h"
#include "window_shell_fixture.h"

namespace {

// A 1003/1004 parameter: the amount followed by the name.
std::vector<char> RepParam(float amount, const std::string& name) {
    std::vector<char> p(sizeof(float) + name.size() + 1, '\0');
    std::memcpy(p.data(), &amount, sizeof(float));
    std::memcpy(p.data() + sizeof(float), name.data(), name.size());
    return p;
}

class MessagesTest : public windowtest::WindowShellTest {
protected:
    void SetUp() override {
        WindowShellTest::SetUp();
        ForgetRepPlugin();
        ResetMessageState();
        global_game_aircraft() = AircraftData();
        failure_ = kFailureTable[0].name;
    }
    void TearDown() override {
        global_game_aircraft() = AircraftData();
        ForgetRepPlugin();
        WindowShellTest::TearDown();
    }
    XPLMPluginID AddRep() {
        rep_ = simhost::register_test_plugin(kRepSignature, "REP", [this](XPLMPluginID from, int msg, void* p) {
            replies_.push_back({from, msg, p ? *static_cast<float*>(p) : -1.0f});
        });
        return rep_;
    }
    void FromRep(int msg, void* param = nullptr) { HandleMessage(rep_, msg, param); }

    struct Reply {
        XPLMPluginID from;
        int msg;
        float value;
    };
    std::vector<Reply> replies_;
    std::vector<std::string> repairs_;
    int livery_updates_ = 0;
    // The game driver's side of the messages; each call is noted.
    struct Driver : DriverOps {
        MessagesTest* t = nullptr;
        explicit Driver(MessagesTest* test) : t(test) {}
        double GetAccountAmout(bool) override { return 1234.5; }
        bool GetKnownAccountAmount(bool, double& out) override {
            out = 1234.5;
            return true;
        }
        void RepairFailure(const XString& name, double amount) override {
            t->repairs_.push_back(name + "=" + std::to_string(static_cast<int>(amount)));
        }
        void UpdateApLivery() override { ++t->livery_updates_; }
        // The erase meets a busy database.
        bool ErasePendingMissions() override {
            ++t->erases_;
            throw ErrorList(SQLITE_BUSY, "database is locked");
        }
    } driver_{this};
    int erases_ = 0;
    ScopedSeam<DriverOps> driver_seam_{driver_};
    XPLMPluginID rep_ = XPLM_NO_PLUGIN_ID;
    std::string failure_;
    plugintest::FakeGameObject::Log game_log_;
};

TEST_F(MessagesTest, FirstRepMessageOnlyLooksItUp) {
    HandleMessage(5, kRepMsgAskBalance, nullptr);  // not installed
    EXPECT_EQ(RepPluginId(), XPLM_NO_PLUGIN_ID);
    EXPECT_EQ(ErrorLines("Zoltair: Cannot find REP"), 1);
    EXPECT_EQ(EventLinesWith("Error: Cannot find REP").size(), 1u);
    EXPECT_FALSE(G_WRAPPER::IsRepActive());

    AddRep();
    FromRep(kRepMsgAskBalance);  // finds it; no reply yet
    EXPECT_EQ(RepPluginId(), rep_);
    EXPECT_TRUE(G_WRAPPER::IsRepActive());
    EXPECT_EQ(EventLinesWith("REP Found!").size(), 1u);
    EXPECT_TRUE(replies_.empty());

    FromRep(kRepMsgAskBalance);
    ASSERT_EQ(replies_.size(), 1u);
    EXPECT_EQ(replies_[0].msg, kRepMsgBalance);
    EXPECT_FLOAT_EQ(replies_[0].value, 1234.5f);
}

TEST_F(MessagesTest, RepairsOnlyFromTheMaintenancePluginForACurrentAircraft) {
    AddRep();
    FromRep(kRepMsgUnused);
    auto param = RepParam(250.0f, failure_);

    FromRep(kRepMsgRepaired, param.data());  // no current aircraft
    EXPECT_TRUE(repairs_.empty());
    EXPECT_TRUE(EventLinesWith("Received [Reapair]").empty());

    global_game_aircraft().plane_id = 7;
    const XPLMPluginID other = simhost::register_test_plugin("some.other.plugin", "Other");
    HandleMessage(other, kRepMsgRepaired, param.data());
    HandleMessage(XPLM_PLUGIN_XPLANE, kRepMsgRepaired, param.data());
    EXPECT_TRUE(repairs_.empty());

    FromRep(kRepMsgRepaired, param.data());
    EXPECT_EQ(repairs_, std::vector<std::string>{failure_ + "=250"});
    EXPECT_EQ(EventLinesWith("Received [Reapair] from REP: " + failure_).size(), 1u);

    FromRep(kRepMsgFailure, param.data());
    EXPECT_EQ(EventLinesWith("Received [Failure] from REP: " + failure_).size(), 1u);
    EXPECT_EQ(repairs_.size(), 1u);
}

TEST_F(MessagesTest, RepParameterIsReadWithinItsBoundAndChecked) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(ReadRepFailure(RepParam(1.5f, failure_).data()).has_value());
    auto full = ReadRepFailure(RepParam(0.0f, "sim/operation/failures/" + failure_).data());
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->name, failure_);
    // The amount keeps its sign; a name the table lacks is kept as sent,
    // a Windows-1252 byte read as its character.
    struct Kept {
        float amount;
        std::string sent, name;
    };
    for (const Kept& k : {Kept{-438.6f, failure_, failure_}, Kept{12.0f, "no_such_failure", "no_such_failure"},
                          Kept{1.0f, "sim/operation/failures/rel_new_thing", "rel_new_thing"},
                          Kept{1.0f, "x'; DROP TABLE tb_planes;--", "x'; DROP TABLE tb_planes;--"},
                          Kept{1.0f, "Z\xfcndung", "Z\xc3\xbcndung"}}) {
        const auto read = ReadRepFailure(RepParam(k.amount, k.sent).data());
        ASSERT_TRUE(read.has_value()) << k.sent;
        EXPECT_EQ(read->amount, k.amount);
        EXPECT_EQ(read->name, k.name);
    }
    struct Refused {
        std::vector<char> param;
        size_t bound;
        std::string why;
    };
    std::vector<char> unended(300, 'a');  // no NUL within the bound
    float one = 1.0f;
    std::memcpy(unended.data(), &one, sizeof(float));
    const Refused refused[] = {
        {{}, kRepParamBound, "no parameter"},
        {RepParam(nan, failure_), kRepParamBound, "the amount is not a number"},
        {RepParam(inf, failure_), kRepParamBound, "the amount is not a number"},
        {RepParam(-inf, failure_), kRepParamBound, "the amount is not a number"},
        {RepParam(1.0f, ""), kRepParamBound, "the failure has no name"},
        {RepParam(1.0f, "sim/operation/failures/"), kRepParamBound, "the failure has no name"},
        {unended, kRepParamBound, "the failure name does not end"},
        {RepParam(1.0f, failure_), sizeof(float) + 2, "the failure name does not end"},
    };
    for (const Refused& r : refused) {
        std::string why;
        EXPECT_FALSE(ReadRepFailure(r.param.empty() ? nullptr : r.param.data(), r.bound, &why)) << r.why;
        EXPECT_EQ(why, r.why);
    }
}

TEST_F(MessagesTest, ARepairTheDriverCannotTakeIsLoggedWithItsReason) {
    AddRep();
    FromRep(kRepMsgUnused);
    global_game_aircraft().plane_id = 7;
    auto nameless = RepParam(250.0f, "");
    FromRep(kRepMsgRepaired, nameless.data());
    auto unknown = RepParam(-250.0f, "rel_not_in_the_table");
    FromRep(kRepMsgRepaired, unknown.data());
    EXPECT_EQ(repairs_, std::vector<std::string>{"rel_not_in_the_table=-250"});
    EXPECT_EQ(ErrorLines("repair from REP refused: the failure has no name"), 1);
}

TEST_F(MessagesTest, LiveryUpdatesSkipTheOneAfterAnUnload) {
    G_WRAPPER::InitDatabaseThread(0, 0, 0, nullptr);
    HandleMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_PLANE_UNLOADED, nullptr);
    EXPECT_TRUE(IsPlaneChanged());
    EXPECT_TRUE(IsPlaneUnloaded());
    HandleMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_LIVERY_LOADED, nullptr);
    EXPECT_EQ(livery_updates_, 0);
    EXPECT_FALSE(IsPlaneUnloaded());
    HandleMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_LIVERY_LOADED, nullptr);
    EXPECT_EQ(livery_updates_, 1);
    // Another aircraft's livery, or a message from a plug-in: nothing.
    int other = 1;
    HandleMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_LIVERY_LOADED, &other);
    HandleMessage(3, XPLM_MSG_LIVERY_LOADED, nullptr);
    EXPECT_EQ(livery_updates_, 1);
}

TEST_F(MessagesTest, AirportLoadedClearsPlaneChangedAndResetsTheNearbyTimer) {
    SetPlaneChanged(true);
    RefreshTimerState().nearby = 30.0f;
    HandleMessage(4, XPLM_MSG_AIRPORT_LOADED, nullptr);  // not the simulator
    EXPECT_TRUE(IsPlaneChanged());
    HandleMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_AIRPORT_LOADED, nullptr);
    EXPECT_FALSE(IsPlaneChanged());
    EXPECT_EQ(RefreshTimerState().nearby, 0.0f);
}

TEST_F(MessagesTest, AircraftMessagesEndEarlyWhileTheChainInitialises) {
    G_WRAPPER::InitDatabaseThread(0, 0, 0, nullptr);
    StartupChain().initialising = true;
    SetPlaneChanged(true);
    RefreshTimerState().nearby = 30.0f;
    for (int msg : {XPLM_MSG_PLANE_LOADED, XPLM_MSG_AIRPORT_LOADED, XPLM_MSG_SCENERY_LOADED})
        HandleMessage(XPLM_PLUGIN_XPLANE, msg, nullptr);
    EXPECT_EQ(RefreshTimerState().nearby, 30.0f);
    EXPECT_TRUE(IsPlaneChanged());
    StartupChain().initialising = false;
}

TEST_F(MessagesTest, SceneryLoadedStartsTheChainOnlyWithAutoStart) {
    HandleMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_SCENERY_LOADED, nullptr);
    EXPECT_FALSE(StartupChain().chain_active);
    SetAutoStart(true);
    HandleMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_SCENERY_LOADED, nullptr);
    EXPECT_TRUE(StartupChain().chain_active);
    EXPECT_TRUE(IsGameStarted());
}

TEST_F(MessagesTest, HeadsetOnPutsTheWindowsInVrAndOffMovesOnlyThoseInVr) {
    MakeReady();
    RegisterWindowClass("XMap", [](const WindowDesc& rec, int, uint32_t, const XString&) {
        return new XWindow(rec, true, true, true, false, true, true, false);
    });
    RegisterWindowClass("Notepad", [](const WindowDesc& rec, int, uint32_t, const XString&) {
        return new XWindow(rec, true, true, true, false, true, true, false);
    });
    XWindow* a = g_create_window("XMap", 0, DataCont(), std::string());
    XWindow* b = g_create_window("Notepad", 0, DataCont(), std::string());
    ASSERT_TRUE(a && b);
    // The simulator's messages reach the plug-in as they come: right
    // before the headset goes on and right before it comes off.
    simhost::register_test_plugin("test.zoltair", "Zoltair",
                                  [](XPLMPluginID from, int msg, void* p) { HandleMessage(from, msg, p); });
    simhost::screen::set_vr(true);
    EXPECT_TRUE(XPLMWindowIsInVR(a->handle));
    EXPECT_TRUE(XPLMWindowIsInVR(b->handle));
    XPLMSetWindowPositioningMode(b->handle, xplm_WindowPositionFree, -1);
    XPLMSetWindowGeometry(b->handle, 700, 700, 900, 500);

    simhost::screen::set_vr(false);
    int l, t, r, bt;
    XPLMGetScreenBoundsGlobal(&l, &t, &r, &bt);
    auto ga = simhost::windows::info(a->handle).geometry;
    EXPECT_EQ(ga, (simhost::ScreenRect{l + 50, bt + 450, l + 350, bt + 150}));
    auto gb = simhost::windows::info(b->handle).geometry;
    EXPECT_EQ(gb, (simhost::ScreenRect{700, 700, 900, 500}));
}

TEST_F(MessagesTest, AnotherAircraftLoadedDuringALegStopsItWhateverTheDatabase) {
    // A leg under way, whose abort is noted.
    struct Leg : plugintest::FakeGameObject {
        using FakeGameObject::FakeGameObject;
        std::vector<uint32_t>* aborts = nullptr;
        int32_t GetGameState() const override { return 14; }
        void AbortFlight(uint32_t reason) override { aborts->push_back(reason); }
    };
    std::vector<uint32_t> aborts;
    testsupport::GameFactoryOf factory([&] {
        auto leg = std::make_unique<Leg>(game_log_);
        leg->aborts = &aborts;
        return leg;
    });
    ScopedSeam<GameObjectFactory> factory_seam(factory);
    G_WRAPPER::InitDatabaseThread(0, 0, 0, nullptr);
    ASSERT_TRUE(G_WRAPPER::SpawnScene(1));
    ASSERT_TRUE(G_WRAPPER::IsGameRunning());
    erases_ = 0;
    global_game_aircraft().file_name = "flown_on_the_leg.acf";
    HandleMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_PLANE_LOADED, nullptr);
    EXPECT_EQ(aborts, std::vector<uint32_t>{abort_reason::kOtherAircraft});
    EXPECT_FALSE(G_WRAPPER::HasGameObject());
    EXPECT_EQ(erases_, 0) << "the stop's abort frees the missions";
}

TEST_F(MessagesTest, OnlyTheSimulatorsCrashMessageStopsTheGame) {
    testsupport::GameFactoryOf factory([this] { return std::make_unique<plugintest::FakeGameObject>(game_log_); });
    ScopedSeam<GameObjectFactory> factory_seam(factory);
    ASSERT_TRUE(G_WRAPPER::SpawnScene(1));
    HandleMessage(3, XPLM_MSG_PLANE_CRASHED, nullptr);  // another plug-in
    int other = 1;
    HandleMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_PLANE_CRASHED, &other);  // not the user's aircraft
    EXPECT_TRUE(G_WRAPPER::HasGameObject());
    HandleMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_PLANE_CRASHED, nullptr);
    EXPECT_FALSE(G_WRAPPER::HasGameObject());
}

TEST_F(MessagesTest, CrashIsIgnoredOnlyWhileATeleportRuns) {
    testsupport::GameFactoryOf factory([this] { return std::make_unique<plugintest::FakeGameObject>(game_log_); });
    ScopedSeam<GameObjectFactory> factory_seam(factory);
    ResetTeleportState();
    ASSERT_TRUE(G_WRAPPER::SpawnScene(1));
    TeleportPlane(46.9, 7.5, 90.0);
    HandleMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_PLANE_CRASHED, nullptr);
    EXPECT_TRUE(G_WRAPPER::HasGameObject()) << "ignored while the teleport runs";

    simhost::advance_seconds(0.5);  // no stored position: the hold ends at its first pass
    ASSERT_FALSE(IsTeleportRunning());
    HandleMessage(XPLM_PLUGIN_XPLANE, XPLM_MSG_PLANE_CRASHED, nullptr);
    EXPECT_FALSE(G_WRAPPER::HasGameObject()) << "a crash after the teleport stops the game";
    ResetTeleportState();
}

}  // namespace
