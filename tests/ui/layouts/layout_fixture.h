// Fixtures of the layout table tests: a simulator folder of the test's own
// with the English texts loaded and the error log in it; for the tests that
// open a window, the stand-in shell and game services that keep the invoice
// notices and the sounds in memory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "game/toolkit_services.h"
#include "simhost/host.h"
#include "support/seams.h"
#include "support/sim_root.h"
#include "ui/test_shell.h"
#include "ui/toolkit_state.h"

namespace layouttest {

class TextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        root_.emplace(12, "64");
        const fs::path built = fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair" / "64";
        fs::copy_file(built / "ZOLTENG.dll", root_->plugin() + "64/ZOLTENG.dll",
                      fs::copy_options::overwrite_existing);
        ASSERT_TRUE(global_load_language_library(2));
    }
    void TearDown() override {
        global_free_language_library();
        error_log_set_folder("");
        root_.reset();
    }
    // The error log's lines so far.
    std::string ErrorLog() const { return testsupport::read_file(root_->plugin() + "error.log"); }

    std::optional<testsupport::FakeSimRoot> root_;
};

// Game services with the invoice notices and the sounds in memory.
class NoticeGame : public GameToolkitServices {
public:
    bool ShowVrKeyboard() override { return false; }
    void PlaySoundFile(const char* file) override { sounds.emplace_back(file); }
    bool NotifyEK() override { return ek; }
    bool NotifyRE() override { return re; }
    void SetNotifyEK(bool on) override { ek = on; }
    void SetNotifyRE(bool on) override { re = on; }
    double FlightHours(bool, bool) override { return 0.0; }
    bool ek = false;
    bool re = false;
    std::vector<std::string> sounds;
};

class WindowTest : public TextsTest {
protected:
    void SetUp() override {
        ui::ResetToolkitState();
        testshell::Install();
        zclock::SetSteadyNsForTest(1'000'000'000LL);
        game_.emplace(notices);
        TextsTest::SetUp();
    }
    void TearDown() override {
        game_.reset();
        testshell::Uninstall();
        zclock::UseSystemClocks();
        TextsTest::TearDown();
    }
    static void Frame() { simhost::step_frame(); }
    static void AdvanceClock(double seconds) {
        zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(seconds * 1e9));
    }

    NoticeGame notices;
    std::optional<ScopedSeam<ui::GamePort>> game_;
};

}  // namespace layouttest
