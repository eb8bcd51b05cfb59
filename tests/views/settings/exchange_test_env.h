// The exchange-file tests' installation: new databases with the given user
// tables, the time zone pinned to UTC, a fixed wall clock, "." as the
// decimal mark and the English texts (for the refusals' reasons); the time
// zone and number style are restored afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/core_state.h"
#include "core/language.h"
#include "game/mission_tables_env.h"

namespace exchangetest {

class ExchangeFileTest : public ::testing::Test {
protected:
    ExchangeFileTest(std::vector<const TableFieldDef*> userTables, int64_t wallSeconds)
        : tables_(std::move(userTables)), wall_(wallSeconds) {}

    void SetUp() override {
        had_tz_ = std::getenv("TZ") != nullptr;
        saved_tz_ = had_tz_ ? std::getenv("TZ") : "";
        setenv("TZ", "UTC", 1);
        tzset();
        saved_style_ = global_get_number_style();
        Fresh();
        namespace fs = std::filesystem;
        fs::create_directories(Db().plugin() + "64");
        fs::copy_file(fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair" / "64" / "ZOLTENG.dll", Db().plugin() + "64/ZOLTENG.dll",
                      fs::copy_options::overwrite_existing);
        ASSERT_TRUE(global_load_language_library(2));
    }
    void TearDown() override {
        global_free_language_library();
        env_.reset();
        global_set_number_style(saved_style_);
        if (had_tz_) setenv("TZ", saved_tz_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

    // A new installation.
    void Fresh() {
        env_.reset();
        env_.emplace();
        DatabaseHandler handler;
        LocalDBData user(USR_DATA, true);
        for (const TableFieldDef* t : tables_) handler.CreateTable(user, t);
        zclock::SetWallSecondsForTest(wall_);
        global_set_number_style(2);  // "." as the decimal mark
    }
    missiontest::MissionTablesEnv& Db() { return *env_; }

private:
    std::vector<const TableFieldDef*> tables_;
    int64_t wall_;
    std::optional<missiontest::MissionTablesEnv> env_;
    std::string saved_tz_;
    bool had_tz_ = false;
    uint32_t saved_style_ = 1;
};

}  // namespace exchangetest
