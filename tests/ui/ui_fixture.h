// Shared pieces of the toolkit tests that run windows in the stand-in
// simulator.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clock.h"
#include "simhost/host.h"
#include "test_shell.h"
#include "ui/element.h"
#include "ui/toolkit_state.h"
#include "ui/window.h"

namespace uitest {

inline ElementDesc Rec(int id, int parent, int page, int type, const char* name, int x, int y,
                       int w, int h, bool W = false, bool H = false, bool D = false,
                       const char* end = "") {
    ElementDesc d;
    d.id = id;
    d.parent = parent;
    d.page = page;
    d.type = type;
    d.name = name;
    d.x = x;
    d.y = y;
    d.w = w;
    d.h = h;
    d.W = W;
    d.H = H;
    d.D = D;
    d.align = ALIGN_CENTER;
    d.end = end;
    return d;
}

inline ElementDesc End() { return Rec(0, 0, 0, ELEM_UNDEF, "", 0, 0, 0, 0, false, false, false, nullptr); }

inline SubElementDesc Sub(int owner, int index, int textId, const char* tag = "",
                          const char* end = "") {
    SubElementDesc s;
    s.owner = owner;
    s.index = index;
    s.textId = textId;
    s.tag = tag;
    s.end = end;
    return s;
}

inline Int_POINT Center(const Int_RECT& r) {
    return Int_POINT((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// A top-level window that records what its hooks receive.
class HookWindow : public XWindow {
public:
    HookWindow(ElementDesc* table, const SubElementDesc* sub, int left = 100, int top = 700,
               int width = 400, int height = 300)
        : XWindow(MakeRec(left, top, width, height), true, true, true, false, true, true, false),
          table_(table),
          sub_(sub) {}

    static WindowDesc MakeRec(int left, int top, int width, int height) {
        WindowDesc r;
        r.name = "HookWindow";
        r.left = left;
        r.top = top;
        r.width = width;
        r.height = height;
        return r;
    }

    void OnCreateWindow(Int_RECT area) override {
        if (table_) CreateElements(area, table_, sub_, 0, false);
    }
    void OnButtonClicked(XString n) override { log.push_back("click " + n); }
    void OnTabChanged(XString tab, int n, int o) override {
        log.push_back("tab " + tab + " " + std::to_string(n) + " " + std::to_string(o));
    }
    int OnWindowClosed(XWindow*) override {
        log.push_back("closed child");
        return 0;
    }
    void OnClose() override { log.push_back("close"); }

    std::vector<std::string> log;

private:
    ElementDesc* table_;
    const SubElementDesc* sub_;
};

// Installs the test shell around each test and pins the clock.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::ResetToolkitState();
        testshell::Install();
        zclock::SetSteadyNsForTest(1'000'000'000LL);
    }
    void TearDown() override {
        testshell::Uninstall();
        zclock::UseSystemClocks();
    }
    // One simulator frame: flight loops, then the window draws.
    static void Frame() { simhost::step_frame(); }
    static void AdvanceClock(double seconds) {
        zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(seconds * 1e9));
    }
};

}  // namespace uitest
