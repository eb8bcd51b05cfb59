// Fixtures of the layout table tests: a simulator folder of the test's own
// with the English and the German text library beside the plug-in, English
// loaded and the error log in it; for the tests that open windows, the
// stand-in shell with the clock pinned, the tables opened in a window of
// their own or as a dialog in an owner window, and presses on what they show;
// a table built once per test without the simulator.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "simhost/host.h"
#include "simhost/input_host.h"
#include "support/sim_root.h"
#include "ui/layouts/layout_check.h"
#include "ui/registry.h"
#include "ui/subview.h"
#include "ui/test_shell.h"
#include "ui/toolkit_state.h"
#include "ui/widgets/tab.h"

namespace layouttest {

class TextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        root_.emplace(12, "64");
        const fs::path built = fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair" / "64";
        for (const char* lib : {"ZOLTENG.dll", "ZAZIRUD.dll"}) {
            fs::copy_file(built / lib, root_->plugin() + "64/" + lib, fs::copy_options::overwrite_existing);
        }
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

// A dialog of a layout table as the dialog classes build it: the frame
// record (record 0) as its own descriptor, w x h centred once in the
// owner's area, the records of the frame's id created in it.
class TableDialog : public XSubView {
public:
    TableDialog(ElementDesc* table, const SubElementDesc* sub, XWindow* owner, Int_RECT area, int w, int h)
        : XSubView(table[0], owner, area, true, true, true), w_(w), h_(h) {
        ClearOffsets();
        SetWindowRect(0, 0, w_, h_, true);
        rect = CalcDialogRect(area);
        CreateElements(area, table, sub, table[0].id, false);
        SetWindowTitle("Layout");
    }
    Int_RECT CalcDialogRect(Int_RECT area) override { return CenterOnce(area, w_, h_); }

private:
    int w_;
    int h_;
};

// A table built in a test window (no simulator window) for each test.
class BuiltTable : public ::testing::Test {
protected:
    BuiltTable(std::span<const ElementDesc> table, const SubElementDesc* sub, int width, int height)
        : c(layoutcheck::CreateInTestWindow(table, sub, 0, width, height)) {}
    // The window made by record `maker` (-1: the test window); null when none.
    XWindow* Win(int maker) const {
        const layoutcheck::CreatedWindow* w = c.WindowOf(maker);
        return w ? w->window : nullptr;
    }

    layoutcheck::Creation c;
};

inline Int_POINT Center(const Int_RECT& r) { return Int_POINT((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// The stand-in shell around each test, the clock pinned, texts loaded. The
// table copies the windows are built from live as long as the test.
class WindowTest : public TextsTest {
protected:
    void SetUp() override {
        ui::ResetToolkitState();
        testshell::Install();
        zclock::SetSteadyNsForTest(1'000'000'000LL);
        TextsTest::SetUp();
        RegisterModalType("LayoutDialog",
                          [this](XWindow* o, Int_RECT a, ModalResultCallback, DataCont*) -> XSubView* {
                              return new TableDialog(dialogTable_, dialogSub_, o, a, dialogW_, dialogH_);
                          });
    }
    void TearDown() override {
        RegisterModalType("LayoutDialog", ModalFactory());
        testshell::Uninstall();
        zclock::UseSystemClocks();
        TextsTest::TearDown();
    }

    // Opens a top-level test window of width x height over a copy of the
    // table, built with parent 0; the shell owns the window (window_), the
    // creation lists what it built.
    layoutcheck::Creation& Open(std::span<const ElementDesc> table, const SubElementDesc* sub, int width,
                                int height) {
        layoutcheck::Creation& c = Keep(table);
        window_ = new layoutcheck::LayoutTestWindow(c.table.data(), sub, 0, width, height);
        windowId_ = testshell::Open(window_);
        c.windows = layoutcheck::ListWindows(window_, &c);
        return c;
    }
    // An owner window of width x height without elements.
    layoutcheck::LayoutTestWindow* OpenOwner(int width, int height) {
        static const ElementDesc kNone[] = {ElementDesc{.end = nullptr}};
        Open(kNone, nullptr, width, height);
        return window_;
    }
    // Opens a copy of the table as a modal dialog of owner, of the frame
    // record's size unless w and h are given; null when none opened.
    XSubView* OpenDialog(XWindow* owner, std::span<const ElementDesc> table, const SubElementDesc* sub,
                         int w = 0, int h = 0) {
        dialogTable_ = Keep(table).table.data();
        dialogSub_ = sub;
        dialogW_ = w > 0 ? w : table[0].w;
        dialogH_ = h > 0 ? h : table[0].h;
        owner->OpenModalWindow("LayoutDialog", nullptr, {});
        return owner->ActiveDialog();
    }

    static void Frame() { simhost::step_frame(); }
    static void AdvanceClock(double seconds) { zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(seconds * 1e9)); }
    // Presses the centre of r and draws a frame.
    static void Click(const Int_RECT& r) {
        const Int_POINT p = Center(r);
        simhost::input::click(p.x, p.y);
        Frame();
    }
    // Presses the entry of the page (a page entry before a heading of that
    // number) and draws a frame.
    static void ClickPage(XTab* tab, int page) {
        ASSERT_NE(tab, nullptr);
        const XTab::Entry* hit = nullptr;
        for (const XTab::Entry& e : tab->entries) {
            if (e.page == page && (!hit || (hit->heading && !e.heading))) hit = &e;
        }
        if (!hit) {
            ADD_FAILURE() << "no entry for page " << page;
            return;
        }
        Click(hit->rect);
    }
    // The element a press at the centre of e reaches in window_.
    XElement* HitAt(XElement* e) const {
        const Int_POINT p = Center(e->rect);
        return window_->HitElement(p.x, p.y);
    }

    layoutcheck::LayoutTestWindow* window_ = nullptr;
    XPLMWindowID windowId_ = nullptr;

private:
    layoutcheck::Creation& Keep(std::span<const ElementDesc> table) {
        copies_.push_back(std::make_unique<layoutcheck::Creation>(layoutcheck::CopyTable(table)));
        return *copies_.back();
    }

    std::vector<std::unique_ptr<layoutcheck::Creation>> copies_;
    ElementDesc* dialogTable_ = nullptr;
    const SubElementDesc* dialogSub_ = nullptr;
    int dialogW_ = 0;
    int dialogH_ = 0;
};

}  // namespace layouttest
