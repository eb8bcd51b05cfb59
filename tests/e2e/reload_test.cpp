// The plug-in disabled, stopped, started and enabled again in one process,
// as the developer menu's reload does: the second start finds every
// subsystem as after loading the library.
#include <gmock/gmock.h>

#include <algorithm>

#include "core/reset_registry.h"
#include "e2e/game_world.h"

namespace e2e {
namespace {

class Reload : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // The game's code runs in this process, so its state outlives a stop.
        linked_ = true;
    }

    std::map<std::string, std::vector<std::string>> AllTables() const {
        std::map<std::string, std::vector<std::string>> out;
        for (const char* file : {"zoltair.zlt", "user.zlt", "world_12.zlt", "sync.zlt"})
            if (fs::exists(Database(file))) out[file] = Tables(file);
        return out;
    }

    static bool AnyDirty(const std::vector<std::string>& dirty, const std::string& subsystem) {
        return std::any_of(dirty.begin(), dirty.end(),
                           [&](const std::string& d) { return d.rfind(subsystem + ": ", 0) == 0; });
    }
};

TEST_F(Reload, SecondStartInOneProcessReachesReadyWithTheSameTables) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(StartWithRegion("Europe"));
    simhost::advance_seconds(5);
    const auto tables = AllTables();
    ASSERT_FALSE(tables.empty());

    simhost::disable_plugin(id_);
    UnloadPlugin();
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(Logged("Zoltair is ready ... ")) << EventLog() << ErrorLog();
    ASSERT_TRUE(WaitForAirportImport()) << ErrorLog();
    simhost::advance_seconds(5);

    EXPECT_EQ(AllTables(), tables);
    // The start deleted the first session's logs.
    EXPECT_EQ(WithoutNoFboLine(ErrorLog()), "");
}

TEST_F(Reload, EveryRegisteredStateIsAsAtLoadAfterTheStop) {
    std::vector<std::string> names;
    for (const ResetEntry& e : RegisteredResets()) names.emplace_back(e.name);
    // Among them the two that only tests used to reset.
    EXPECT_THAT(names, testing::IsSupersetOf({"mission tables", "water queue", "reported countries"}));

    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(StartWithRegion("Europe"));
    simhost::advance_seconds(5);
    // A played game leaves state in every layer, and the checks see it.
    const std::vector<std::string> played = DirtyStates();
    for (const char* subsystem : {"core", "database", "toolkit text", "settings", "game driver", "mission tables", "start-up chain"})
        EXPECT_TRUE(AnyDirty(played, subsystem)) << subsystem << testing::PrintToString(played);

    UnloadPlugin();
    EXPECT_THAT(DirtyStates(), testing::IsEmpty());
    // Tests start clean the same way.
    ResetAll();
    EXPECT_THAT(DirtyStates(), testing::IsEmpty());
}

}  // namespace
}  // namespace e2e
