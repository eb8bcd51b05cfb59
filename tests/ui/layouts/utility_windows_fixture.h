// Fixture of the settings, scene editor, chat, notepad and support layout
// tests that open a window: the stand-in shell, a simulator folder of the
// test's own with the English texts loaded and the error log in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "simhost/host.h"
#include "support/sim_root.h"
#include "ui/layouts/layout_check.h"
#include "ui/test_shell.h"
#include "ui/toolkit_state.h"

namespace utilitylayouts {

class OpenWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ui::ResetToolkitState();
        testshell::Install();
        zclock::SetSteadyNsForTest(1'000'000'000LL);
        root_.emplace(12, "64");
        const fs::path built = fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair" / "64";
        fs::copy_file(built / "ZOLTENG.dll", root_->plugin() + "64/ZOLTENG.dll",
                      fs::copy_options::overwrite_existing);
        ASSERT_TRUE(global_load_language_library(2));
    }
    void TearDown() override {
        testshell::Uninstall();
        zclock::UseSystemClocks();
        global_free_language_library();
        error_log_set_folder("");
        root_.reset();
    }

    // Opens a test window of width x height over a copy of the table; the
    // shell owns the window, the returned creation lists what it built.
    layoutcheck::Creation Open(std::span<const ElementDesc> table, const SubElementDesc* sub,
                               int width, int height) {
        layoutcheck::Creation c = layoutcheck::CopyTable(table);
        window_ = new layoutcheck::LayoutTestWindow(c.table.data(), sub, 0, width, height);
        testshell::Open(window_);
        c.windows = layoutcheck::ListWindows(window_, &c);
        return c;
    }

    static void Frame() { simhost::step_frame(); }
    std::string ErrorLog() const { return testsupport::read_file(root_->plugin() + "error.log"); }

    layoutcheck::LayoutTestWindow* window_ = nullptr;
    std::optional<testsupport::FakeSimRoot> root_;
};

}  // namespace utilitylayouts
