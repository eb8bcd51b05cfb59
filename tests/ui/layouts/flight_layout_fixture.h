// Fixtures of the tests of the flight-side layout tables: a simulator folder
// of the test's own with the English texts loaded and the error log in it;
// the stand-in shell for the tests that draw; and a dialog built from a
// table's frame record, opened in a test owner window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "simhost/host.h"
#include "support/sim_root.h"
#include "ui/layouts/layout_check.h"
#include "ui/registry.h"
#include "ui/subview.h"
#include "ui/test_shell.h"
#include "ui/toolkit_state.h"

namespace flightlayout {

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

// A dialog of a layout table: the frame record (record 0) copied as its own
// descriptor, W x H of the frame centred once in the owner's area, the
// records of the frame's id created in it.
class TableDialog : public XSubView {
public:
    TableDialog(ElementDesc* table, const SubElementDesc* sub, XWindow* owner, Int_RECT area)
        : XSubView(table[0], owner, area, true, true, true), W_(table[0].w), H_(table[0].h) {
        ClearOffsets();
        SetWindowRect(0, 0, W_, H_, true);
        rect = CalcDialogRect(area);
        CreateElements(area, table, sub, table[0].id, false);
        SetWindowTitle("Layout");
    }
    Int_RECT CalcDialogRect(Int_RECT area) override { return CenterOnce(area, W_, H_); }

private:
    int W_;
    int H_;
};

// The stand-in shell around each test, the clock pinned, texts loaded; the
// type name "LayoutDialog" opens a TableDialog of the table set with
// UseDialogTable.
class WindowTest : public TextsTest {
protected:
    void SetUp() override {
        ui::ResetToolkitState();
        testshell::Install();
        zclock::SetSteadyNsForTest(1'000'000'000LL);
        TextsTest::SetUp();
        RegisterModalType("LayoutDialog",
                          [this](XWindow* o, Int_RECT a, ModalResultCallback, DataCont*) -> XSubView* {
                              return new TableDialog(dialogTable_, dialogSub_, o, a);
                          });
    }
    void TearDown() override {
        RegisterModalType("LayoutDialog", ModalFactory());
        testshell::Uninstall();
        zclock::UseSystemClocks();
        TextsTest::TearDown();
    }
    void UseDialogTable(ElementDesc* table, const SubElementDesc* sub) {
        dialogTable_ = table;
        dialogSub_ = sub;
    }
    // A top-level test window of width x height that builds the table copy
    // with parent 0 when its simulator window opens; the shell owns it.
    static layoutcheck::LayoutTestWindow* OpenWindow(layoutcheck::Creation& c, const SubElementDesc* sub,
                                                     int width, int height) {
        auto* w = new layoutcheck::LayoutTestWindow(c.table.data(), sub, 0, width, height);
        testshell::Open(w);
        c.windows = layoutcheck::ListWindows(w, &c);
        return w;
    }
    static void Frame() { simhost::step_frame(); }

private:
    ElementDesc* dialogTable_ = nullptr;
    const SubElementDesc* dialogSub_ = nullptr;
};

}  // namespace flightlayout
