// Windows with display widgets in the stand-in simulator: a window that
// records its hooks, a simulator root holding the interface pictures, and
// screen read-back.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/errorlist.h"
#include "core/paths.h"
#include "game/settings.h"
#include "simhost/input_host.h"
#include "simhost/screenshot_host.h"
#include "support/temp_dir.h"
#include "ui/colors.h"
#include "ui/ui_fixture.h"
#include "ui/widgets/time_bar.h"

namespace widgettest {

// A value as the hook logs show it: doubles with 4 decimals and a point.
inline std::string Fmt(const DataCont& v) {
    if (v.GetType() != DC_DOUBLE) return v.GetText(0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v.GetDouble());
    return buf;
}

// Records the hooks the display widgets call.
class WidgetWindow : public uitest::HookWindow {
public:
    using uitest::HookWindow::HookWindow;

    void OnValueChanged(XString n, DataCont v) override {
        log.push_back("value " + n + " " + Fmt(v));
    }
    void OnSliderReleased(XString n, DataCont v) override {
        log.push_back("released " + n + " " + Fmt(v));
    }
    void OnPictureClicked(XString n) override { log.push_back("picture " + n); }
    void OnGetTimeBarData(uint32_t id, std::vector<TimeBarEntry>& entries,
                          double& minutes) override {
        log.push_back("timebar " + std::to_string(id));
        entries = timeEntries;
        minutes = periodMinutes;
    }

    std::vector<TimeBarEntry> timeEntries;
    double periodMinutes = 0.0;
};

class WidgetTest : public uitest::WindowTest {
protected:
    void SetUp() override {
        uitest::WindowTest::SetUp();
        root_ = tmp_.str() + "/sim/";
        std::filesystem::path textures = root_ + "Resources/plugins/Zoltair/textures";
        std::filesystem::create_directories(textures);
        for (const auto& f : std::filesystem::directory_iterator(
                 std::filesystem::path(ZOLTAIR_BINARY_DIR) / "Zoltair" / "textures")) {
            std::filesystem::copy_file(f.path(), textures / f.path().filename());
        }
        G_WRAPPER::SetSystemPath(root_);
        G_WRAPPER::SetDirSeparator("/");
        error_log_set_folder(global_get_plugin_path());
        global_reset_all_path_caches();
        SetColorScheme(1);
    }
    void TearDown() override {
        uitest::WindowTest::TearDown();
        global_reset_all_path_caches();
    }

    // Opens a window of 400 x 300 at (100, 700) holding the table's elements
    // and draws one frame. The mouse rests outside the window.
    WidgetWindow* Open(std::vector<ElementDesc>& table) {
        table.push_back(uitest::End());
        table_ = table;
        win_ = new WidgetWindow(table_.data(), nullptr);
        EXPECT_NE(testshell::Open(win_), nullptr);
        simhost::input::move_mouse(5, 5);
        Frame();
        return win_;
    }

    template <class T>
    T* Get(const char* name) {
        return dynamic_cast<T*>(win_->FindElement(name));
    }

    static std::vector<std::string>& Sounds() { return testshell::Sounds(); }

    // Pixel of the last frame, 0xRRGGBBAA.
    static uint32_t Pixel(int x, int y) { return simhost::screenshot::pixel(x, y); }
    static bool Near(uint32_t p, Int_COLOR c, int tol = 12) {
        int rgb[3] = {c.red, c.green, c.blue};
        for (int i = 0; i < 3; ++i) {
            int v = static_cast<int>((p >> (24 - 8 * i)) & 0xFF);
            if (std::abs(v - rgb[i]) > tol) return false;
        }
        return true;
    }

    std::string Texture(const char* file) const {
        return root_ + "Resources/plugins/Zoltair/textures/" + file;
    }

    testsupport::TempDir tmp_;
    std::string root_;
    std::vector<ElementDesc> table_;
    WidgetWindow* win_ = nullptr;
};

}  // namespace widgettest
