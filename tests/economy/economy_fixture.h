// A fresh game database with account 1 (balance 1000.0) active, the real
// economy installed, the English texts loaded, a fixed clock (10 March 2026,
// 12:00 UTC) and a recorder of the interface sounds.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/language.h"
#include "core/xdatetime.h"
#include "database/startup_env.h"
#include "game/accounts_db_maintenance.h"
#include "game/economy/economy_services.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "support/game_threads.h"
#include "support/seams.h"
#include "support/time_zone.h"
#include "ui/window_services.h"

namespace economytest {

// Any thread.
class SoundRecorder : public ui::GamePort {
public:
    void PlaySoundFile(const char* file) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sounds.emplace_back(file);
    }
    // Read while no other thread plays.
    std::vector<std::string> sounds;

private:
    std::mutex mutex_;
};

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No thread of an earlier test may read the zone as it changes.
        testsupport::end_game_threads();
        zone_.emplace("UTC");
        SetClock(2026, 3, 10);
        env.FreshInstall();
        env.Insert(GAME_DATA, "ts_account",
                   {{"account_id", "1"}, {"active", "1"}, {"account_amount", "1000.0"},
                    {"company_name", "'Blue Sky'"}});
        G_WRAPPER::SetActiveAccountId(1);
        G_WRAPPER::StoreCurrency(1);
        G_WRAPPER::StoreUnitSystems(2, G_WRAPPER::GetDistanceUnitSystem());
        SetSound(true);
        G_WRAPPER::StoreNotifyFlags(false, false);
        if (WantsTexts()) LoadEnglish();
    }
    void TearDown() override
    {
        // The threads end before the texts and the zone they read go.
        testsupport::end_game_threads();
        global_free_language_library();
        G_WRAPPER::StoreCurrency(1);
        G_WRAPPER::ResetDriverState();
        zclock::UseSystemClocks();
        zone_.reset();
    }

    // The English texts from the build (the thread tests' build has none).
    virtual bool WantsTexts() const { return true; }
    static void SetClock(int year, int month, int day, int hour = 12)
    {
        zclock::SetWallSecondsForTest(XDateTime(year, month, day, hour, 0, 0).GetSeconds());
    }
    static void SetSound(bool on)
    {
        G_WRAPPER::StoreLoaderFlags(G_WRAPPER::GetSpawnRampStatics(), G_WRAPPER::GetIgnoreLaminarPlanes(),
                                    G_WRAPPER::GetPlayBoardingSounds(), on);
    }
    void LoadEnglish()
    {
        namespace fs = std::filesystem;
        const fs::path built = fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair" / "64";
        const fs::path target = fs::path(env.plugin()) / "64";
        fs::create_directories(target);
        fs::copy_file(built / "ZOLTENG.dll", target / "ZOLTENG.dll", fs::copy_options::overwrite_existing);
        ASSERT_TRUE(global_load_language_library(2));
    }

    std::string One(const std::string& sql) const { return env.One(GAME_DATA, sql); }
    std::vector<std::vector<std::string>> Rows(const std::string& sql) const { return env.Rows(GAME_DATA, sql); }
    std::string Balance(int account = 1) const
    {
        return One("SELECT account_amount FROM ts_account WHERE account_id = " + std::to_string(account));
    }
    int ErrorLines(uint32_t code) const
    {
        const std::string log = env.ErrorLog();
        const std::string key = "[" + std::to_string(code) + "]";
        int n = 0;
        for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) ++n;
        return n;
    }

    starttest::StartupEnv env;
    EconomyServices economy;
    ScopedSeam<EconomyPort> economySeam{economy};
    SoundRecorder recorder;
    ScopedSeam<ui::GamePort> soundSeam{recorder};

private:
    std::optional<testsupport::ScopedTimeZone> zone_;
};

}  // namespace economytest
