// Every window of every layout table drawn at interface scale 1.0 with the
// shipped font and texts, every page of every tab in turn: no label, caption
// or column caption may be cut, leave its element, run into its own field or
// over a neighbour, or leave its window.
//
// What the walk cannot see, and so never checks: texts filled in at run time
// (values, list rows and cells, whose "..." is by design, texts set by the
// window classes), window titles, and elements the window classes add or
// hide. The allowed findings are listed in kAllowed, each with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "plugin/window_table.h"
#include "simhost/window_host.h"
#include "support/seams.h"
#include "ui/draw_functions.h"
#include "ui/layouts/aircraft_lights_view_layout.h"
#include "ui/layouts/airline_view_layout.h"
#include "ui/layouts/airplane_auswahl_layout.h"
#include "ui/layouts/airplane_check_view_layout.h"
#include "ui/layouts/broke_info_layout.h"
#include "ui/layouts/buy_airplane_view_layout.h"
#include "ui/layouts/custom_mission_layout.h"
#include "ui/layouts/employee_raise_layout.h"
#include "ui/layouts/employee_shooling_layout.h"
#include "ui/layouts/employee_vacation_layout.h"
#include "ui/layouts/employee_view_layout.h"
#include "ui/layouts/failure_message_layout.h"
#include "ui/layouts/ferry_flight_layout.h"
#include "ui/layouts/ferry_message_box_layout.h"
#include "ui/layouts/file_dlg_layout.h"
#include "ui/layouts/flight_shedule_auswahl_layout.h"
#include "ui/layouts/flight_shedule_auswahl_sv_layout.h"
#include "ui/layouts/get_loan_layout.h"
#include "ui/layouts/hire_employees_view_layout.h"
#include "ui/layouts/initial_fbo_screen_layout.h"
#include "ui/layouts/initial_load_screen_layout.h"
#include "ui/layouts/keyboard_view_layout.h"
#include "ui/layouts/layout_fixture.h"
#include "ui/layouts/level_up_view_layout.h"
#include "ui/layouts/map_contr_view_layout.h"
#include "ui/layouts/map_fuel_info_layout.h"
#include "ui/layouts/map_view_layout.h"
#include "ui/layouts/message_box_layout.h"
#include "ui/layouts/mission_result_view_layout.h"
#include "ui/layouts/mission_tablet_layout.h"
#include "ui/layouts/multiplayer_chat_layout.h"
#include "ui/layouts/new_file_layout.h"
#include "ui/layouts/new_version_info_layout.h"
#include "ui/layouts/notepad_view_layout.h"
#include "ui/layouts/offer_employees_view_layout.h"
#include "ui/layouts/order_fuel_layout.h"
#include "ui/layouts/patchnotes_window_layout.h"
#include "ui/layouts/patreon_sub_view_layout.h"
#include "ui/layouts/patreon_view_layout.h"
#include "ui/layouts/relocate_aircraft_layout.h"
#include "ui/layouts/restore_info_layout.h"
#include "ui/layouts/restore_view_layout.h"
#include "ui/layouts/sell_airplane_view_layout.h"
#include "ui/layouts/settings_view_layout.h"
#include "ui/layouts/splash_screen_layout.h"
#include "ui/layouts/support_window_layout.h"
#include "ui/layouts/tutorial_info_layout.h"
#include "ui/layouts/zoltair_view_layout.h"
#include "ui/text_render.h"
#include "ui/widgets/tab.h"

namespace {

using namespace layouts;

// Every text an element queues while drawing.
class TextRecorder : public TextDrawPort {
public:
    void OnTextQueued(const QueuedText& t) override {
        if (t.source) texts.push_back(t);
    }
    std::vector<QueuedText> texts;
};

struct Table {
    const char* name;
    std::span<ElementDesc> elements;
    const SubElementDesc* sub;
    bool dialog;         // a dialog of an owner window; else a top-level window
    const char* window;  // top level: its row of the window table
    int width;           // top level without a row, or a dialog not of its frame's size
    int height;
};

Table Top(const char* name, std::span<ElementDesc> el, const SubElementDesc* sub, const char* window, int w = 0,
          int h = 0) {
    return {name, el, sub, false, window, w, h};
}
Table Dialog(const char* name, std::span<ElementDesc> el, const SubElementDesc* sub, int w = 0, int h = 0) {
    return {name, el, sub, true, nullptr, w, h};
}

// The top-level tables at their window-table size (ours where the table has
// no row), then the dialogs at their frame's size. The combo list's table
// has no records.
const Table kTables[] = {
    Top("main", XZoltairViewElements, XZoltairViewSubElements, "Zoltair"),
    Top("tablet", XMissionTabletElements, XMissionTabletSubElements, "XTablet"),
    Top("map", XMapViewElements, XMapViewSubElements, "XMap"),
    Top("employees", XEmployeeViewElements, XEmployeeViewSubElements, "ZOLT-Employee"),
    Top("custom", XCustomMissionElements, XCustomMissionSubElements, "XCustom"),
    Top("notepad", XNotepadViewElements, XNotepadViewSubElements, "Notepad"),
    Top("settings", XSettingsViewElements, XSettingsViewSubElements, "ZOLT-Settings"),
    Top("patch notes", XPatchnotesWindowElements, nullptr, "Patchnotes"),
    Top("support", XSupportWindowElements, nullptr, "Support-Window"),
    Top("failure", XFailureMessageElements, nullptr, "ErrorMsg"),
    Top("splash", XSplashScreenElements, nullptr, "SplashScreen"),
    Top("first FBO", XInitialFBOScreenElements, nullptr, "SetFBO"),
    Top("first load", XInitialLoadScreenElements, XInitialLoadScreenSubElements, "InitLoad"),
    Top("schedule", XFlightSheduleAuswahlElements, XFlightSheduleAuswahlSubElements, "Shedule"),
    Top("supporters", XPatreonViewElements, nullptr, "Patreon"),
    Top("chat", XMultiplayerChatElements, XMultiplayerChatSubElements, nullptr, 700, 400),
    Top("airline", XAirlineViewElements, XAirlineViewSubElements, nullptr, 800, 700),
    Top("restore", XRestoreViewElements, XRestoreViewSubElements, nullptr, 800, 600),
    Dialog("result", XMissionResultViewElements, XMissionResultViewSubElements),
    Dialog("schedule dialog", XFlightSheduleAuswahlSVElements, XFlightSheduleAuswahlSVSubElements),
    Dialog("sale", XSellAirplaneViewElements, XSellAirplaneViewSubElements),
    Dialog("aircraft choice", XAirplaneAuswahlElements, XAirplaneAuswahlSubElements),
    Dialog("relocation", XRelocateAircraftElements, XRelocateAircraftSubElements),
    Dialog("lights check", XAircraftLightsViewElements, XAircraftLightsViewSubElements),
    Dialog("fuel order", XOrderFuelElements, XOrderFuelSubElements),
    Dialog("ferry", XFerryFlightElements, XFerryFlightSubElements),
    Dialog("map pop-up", XMapContrViewElements, XMapContrViewSubElements),
    Dialog("fuel price", XMapFuelInfoElements, XMapFuelInfoSubElements),
    Dialog("purchase", XBuyAirplaneViewElements, XBuyAirplaneViewSubElements),
    Dialog("inspection", XAirplaneInspectionViewElements, XAirplaneInspectionViewSubElements),
    Dialog("vacation", XEmployeeVacationElements, XEmployeeVacationSubElements),
    Dialog("raise", XEmployeeRaiseElements, XEmployeeRaiseSubElements),
    Dialog("schooling", XEmployeeShoolingElements, XEmployeeShoolingSubElements),
    Dialog("hiring", XHireEmployeesViewElements, XHireEmployeesViewSubElements),
    Dialog("salary offer", XOfferEmployeesViewElements, nullptr, 300, 230),
    Dialog("level up", XLevelUpViewElements, XLevelUpViewSubElements),
    Dialog("tutorial", XTutorialInfoElements, XTutorialInfoSubElements),
    Dialog("new version", XNewVersionInfoElements, XNewVersionInfoSubElements),
    Dialog("file dialog", XFileDlgElements, XFileDlgSubElements),
    Dialog("keyboard", XKeyboardViewElements, XKeyboardViewSubElements),
    Dialog("broke", XBrokeInfoElements, XBrokeInfoSubElements),
    Dialog("new file", XNewFileElements, XNewFileSubElements),
    Dialog("ferry notice", XFerryMessageBoxElements, XFerryMessageBoxSubElements),
    Dialog("restore notice", XRestoreInfoElements, XRestoreInfoSubElements),
    Dialog("supporter notice", XPatreonSubViewElements, XPatreonSubViewSubElements),
    Dialog("loan", XGetLoanElements, XGetLoanSubElements),
    Dialog("message box", XMessageBoxOkElements, nullptr),
    Dialog("question box", XMessageBoxYesNoElements, nullptr),
};

// Findings the walk allows: "table / element / rule[ / neighbour]" with why.
struct Allowed {
    const char* finding;
    const char* reason;
};
const Allowed kAllowed[] = {
    {"first FBO / set_fbo / over load_bar", "the screen hides the button when it shows the bar"},
    {"first load / continent_id / over load_bar", "the screen hides the combo when it shows the bar"},
    {"first load / start_loading / over load_bar", "the screen hides the button when it shows the bar"},
    {"main / dist_bracket_info / over weight_bracket_to_find",
     "the search views hide the combo after creation, so the text shows in its place"},
    {"main / hidden_status / leaves its window", "stands 1000 px down, hidden: only its items are read"},
    {"settings / airplane_list / cut",
     "thirteen columns share 645 px while their captions alone take 850: which columns to show is open"},
};

bool Intersects(const Int_RECT& a, const Int_RECT& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.bottom, b.bottom) < std::min(a.top, b.top);
}
bool Contains(const Int_RECT& outer, const Int_RECT& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
           inner.top <= outer.top;
}
std::string Str(const Int_RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}
bool Empty(const Int_RECT& r) { return r.right <= r.left || r.top <= r.bottom; }

std::string Name(const XElement* e) {
    if (!e->name.empty()) return e->name;
    std::ostringstream s;
    s << "#" << e->desc.type << "@" << e->desc.x << "," << e->desc.y;
    return s.str();
}

// The box a queued text's rows take, laid out as the draw functions lay it
// out; cut is set when the layout shortened a row with "...".
struct Placed {
    Int_RECT box;
    bool cut = false;
};
Placed Place(const QueuedText& t) {
    const TextBlock b = LayoutTextBlock(t.text, t.r, t.align, t.wrap, t.vcentre, t.slot, t.shorten, t.width);
    Placed p;
    if (b.rows.empty()) return p;
    p.box = Int_RECT(b.rows[0].x, b.top, b.rows[0].x + b.rows[0].width,
                     b.top - static_cast<int>(b.rows.size()) * b.lineHeight);
    const bool endsCut = t.text.size() >= 3 && t.text.compare(t.text.size() - 3, 3, "...") == 0;
    for (const TextBlock::Row& r : b.rows) {
        p.box.left = std::min(p.box.left, r.x);
        p.box.right = std::max(p.box.right, r.x + r.width);
        if (!endsCut && r.text.size() >= 3 && r.text.compare(r.text.size() - 3, 3, "...") == 0) p.cut = true;
    }
    return p;
}

// The types whose caption stands left of the element.
bool BesideItsField(int type) {
    switch (type) {
    case ELEM_EDIT:
    case ELEM_COMBO:
    case ELEM_CHECKBUTT:
    case ELEM_CHECKBUTT_FULL:
    case ELEM_MEMO:
    case ELEM_RATING:
    case ELEM_STAR_RATING:
        return true;
    default:
        return false;
    }
}

void Windows(XWindow* w, std::vector<XWindow*>& out) {
    out.push_back(w);
    for (XElement* e : w->Elements()) {
        if (auto* sub = dynamic_cast<XWindow*>(e)) Windows(sub, out);
    }
}

class TextFit : public layouttest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        simhost::screen::set_ui_scale(1.0);
        port_.emplace(recorder_);
    }
    void TearDown() override {
        port_.reset();
        WindowTest::TearDown();
    }

    // Opens the table, draws it on every page of every tab and returns the
    // findings, each as "table / element / rule[ / neighbour]: text".
    std::set<std::string> Walk(const Table& t) {
        table_ = t.name;
        if (!t.dialog) {
            int w = t.width, h = t.height;
            if (t.window) {
                const WindowDesc* row = FindWindowDesc(t.window);
                EXPECT_NE(row, nullptr) << t.window;
                if (!row) return {};
                w = row->width;
                h = row->height;
            }
            Open(t.elements, t.sub, w, h);
            shown_ = window_;
            // As the main window does once its elements exist.
            if (std::string(t.name) == "main") shown_->SetTabListOffset("main_tab", 150);
        } else {
            shown_ = OpenDialog(OpenOwner(925, 780), t.elements, t.sub, t.width, t.height);
            EXPECT_NE(shown_, nullptr) << t.name;
            if (!shown_) return {};
        }
        findings_.clear();
        checked_ = 0;
        Draw();
        std::vector<XWindow*> windows;
        Windows(shown_, windows);
        for (XWindow* w : windows) {
            for (XElement* e : w->Elements()) {
                auto* tab = dynamic_cast<XTab*>(e);
                if (!tab) continue;
                std::set<int> pages;
                for (const XTab::Entry& en : tab->entries) {
                    if (!en.heading) pages.insert(en.page);
                }
                for (int page : pages) {
                    Reveal(tab);
                    tab->SelectPage(page);
                    Draw();
                }
            }
        }
        shown_->TopLevel()->RequestClose(false);
        Frame();
        return findings_;
    }

private:
    // Puts every tab above e on the page that holds e.
    void Reveal(XElement* e) {
        XWindow* w = e->owner;
        if (!w) return;
        for (XElement* c : w->Elements()) {
            if (c != e && c->desc.type == ELEM_TAB && c->desc.id == e->desc.parent && e->desc.page > 0) {
                static_cast<XTab*>(c)->SelectPage(e->desc.page);
                Reveal(c);
                return;
            }
        }
        if (w != shown_ && w->owner) Reveal(w);
    }

    // One frame; the elements it did not draw keep an empty rectangle.
    void Draw() {
        std::vector<XWindow*> windows;
        Windows(shown_, windows);
        for (XWindow* w : windows) {
            for (XElement* e : w->Elements()) e->rect = Int_RECT();
        }
        recorder_.texts.clear();
        Frame();
        for (const QueuedText& t : recorder_.texts) Check(t);
    }

    void Check(const QueuedText& t) {
        const XElement* s = t.source;
        XWindow* w = s->owner;
        // Bars and charts show run-time values only.
        if (!w || Empty(s->rect) || s->desc.type == ELEM_LOAD || s->desc.type == ELEM_TIME_BAR) return;
        const Placed placed = Place(t);
        const Int_RECT box = placed.box;
        if (Empty(box)) return;
        ++checked_;
        const std::string at = table_ + " / " + Name(s) + " / ";
        const std::string text = ": \"" + std::string(t.text) + "\" " + Str(box) + " in " + Str(s->rect);
        if (placed.cut) findings_.insert(at + "cut" + text);
        if (Contains(s->rect, t.r)) {
            // Drawn inside its element: it stays inside.
            if (box.left < s->rect.left || box.right > s->rect.right)
                findings_.insert(at + "wider than its element" + text);
        } else if (BesideItsField(s->desc.type) && Intersects(box, s->rect)) {
            // A caption beside its field stays off it.
            findings_.insert(at + "runs into its field" + text);
        }
        const Int_RECT frame = shown_->IsTopLevel() ? shown_->clientRect : shown_->rect;
        if (!Contains(frame, box)) findings_.insert(at + "leaves its window" + text);
        for (XElement* n : w->Elements()) {
            // Containers hold elements of their own, checked in their turn.
            if (n == s || Empty(n->rect) || Contains(n->rect, s->rect) || layoutcheck::IsContainer(n->desc.type))
                continue;
            bool over = false;
            if (n->desc.type == ELEM_TEXT || n->desc.type == ELEM_TEXT_BOLD) {
                // A text element shows only its text.
                for (const QueuedText& o : recorder_.texts) over |= o.source == n && Intersects(box, Place(o).box);
            } else if (n->desc.type == ELEM_GROUPBOX) {
                // A group box shows its title in a box and a rule through it.
                const int rule = n->rect.top - GetFontHeight(0) / 2;
                over = Intersects(box, Int_RECT(n->rect.left, rule + 1, n->rect.right, rule - 1));
                for (const QueuedText& o : recorder_.texts) {
                    if (o.source != n) continue;
                    const Int_RECT title = Place(o).box;
                    over |= Intersects(box, Int_RECT(title.left - 10, title.top + 2, title.right + 10, title.bottom - 2));
                }
            } else {
                over = Intersects(box, n->rect);
            }
            if (over) findings_.insert(at + "over " + Name(n) + text + " by " + Str(n->rect));
        }
    }

    TextRecorder recorder_;
    std::optional<ScopedSeam<TextDrawPort>> port_;
    XWindow* shown_ = nullptr;
    std::string table_;
    std::set<std::string> findings_;

public:
    int checked_ = 0;  // texts the last walk checked
};

TEST_F(TextFit, EveryTextOfEveryTableFitsItsPlace) {
    std::set<std::string> allowed;
    for (const Allowed& a : kAllowed) {
        if (*a.finding) allowed.insert(a.finding);
    }
    std::set<std::string> used;
    for (const Table& t : kTables) {
        const std::set<std::string> findings = Walk(t);
        // A table with captions shows some: the walk reached its elements.
        bool captioned = false;
        for (const ElementDesc& d : t.elements) captioned |= d.end && d.textId != 0 && d.type != ELEM_LOAD;
        if (captioned) {
            EXPECT_GT(checked_, 0) << t.name;
        }
        for (const std::string& f : findings) {
            // An allowed finding is named without its text.
            const std::string key = f.substr(0, f.find(": \""));
            if (allowed.count(key)) {
                used.insert(key);
                continue;
            }
            ADD_FAILURE() << f;
        }
    }
    for (const std::string& a : allowed) EXPECT_TRUE(used.count(a)) << "allowed but not found: " << a;
    EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
