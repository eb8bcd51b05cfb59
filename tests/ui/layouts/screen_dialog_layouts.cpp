#include "ui/layouts/screen_dialog_layouts.h"

#include <stdexcept>

#include "ui/layouts/airline_view_layout.h"
#include "ui/layouts/airplane_check_view_layout.h"
#include "ui/layouts/broke_info_layout.h"
#include "ui/layouts/buy_airplane_view_layout.h"
#include "ui/layouts/employee_raise_layout.h"
#include "ui/layouts/employee_shooling_layout.h"
#include "ui/layouts/employee_vacation_layout.h"
#include "ui/layouts/employee_view_layout.h"
#include "ui/layouts/failure_message_layout.h"
#include "ui/layouts/ferry_message_box_layout.h"
#include "ui/layouts/file_dlg_layout.h"
#include "ui/layouts/get_loan_layout.h"
#include "ui/layouts/hire_employees_view_layout.h"
#include "ui/layouts/initial_fbo_screen_layout.h"
#include "ui/layouts/initial_load_screen_layout.h"
#include "ui/layouts/keyboard_view_layout.h"
#include "ui/layouts/level_up_view_layout.h"
#include "ui/layouts/new_file_layout.h"
#include "ui/layouts/new_version_info_layout.h"
#include "ui/layouts/offer_employees_view_layout.h"
#include "ui/layouts/patchnotes_window_layout.h"
#include "ui/layouts/patreon_sub_view_layout.h"
#include "ui/layouts/patreon_view_layout.h"
#include "ui/layouts/restore_info_layout.h"
#include "ui/layouts/restore_view_layout.h"
#include "ui/layouts/splash_screen_layout.h"
#include "ui/layouts/tutorial_info_layout.h"

namespace screenlayouts {

namespace {

using layoutcheck::Rule;
namespace L = layouts;

constexpr int kFrame = 950;

LayoutCase Window(std::string name, std::span<const ElementDesc> el, std::size_t records,
                  std::size_t created, const char* windowName, int width = 0, int height = 0) {
    LayoutCase c;
    c.name = std::move(name);
    c.elements = el;
    c.records = records;
    c.created = created;
    c.windowName = windowName;
    c.width = width;
    c.height = height;
    return c;
}

LayoutCase Dialog(std::string name, std::span<const ElementDesc> el,
                  std::span<const SubElementDesc> sub, std::size_t records, std::size_t subRecords,
                  std::size_t created) {
    LayoutCase c;
    c.name = std::move(name);
    c.elements = el;
    c.subs = sub;
    c.records = records;
    c.subRecords = subRecords;
    c.walkParent = kFrame;
    c.created = created;
    return c;
}

std::vector<LayoutCase> MakeCases() {
    std::vector<LayoutCase> v;

    // Start-up screens: top level, no sub-element table but the import screen's.
    v.push_back(Window("XSplashScreen", L::XSplashScreenElements, 7, 6, "SplashScreen"));
    {
        LayoutCase c = Window("XInitialLoadScreen", L::XInitialLoadScreenElements, 7, 6, "InitLoad");
        c.subs = L::XInitialLoadScreenSubElements;
        c.subRecords = 3;
        c.rowsPerOwner = {{101, 2}};
        c.exceptions = {{Rule::SubOwnerUnknown, 101, "country list columns that nothing reads"}};
        v.push_back(c);
    }
    v.push_back(Window("XInitialFBOScreen", L::XInitialFBOScreenElements, 9, 8, "SetFBO"));
    v.push_back(Window("XFailureMessage", L::XFailureMessageElements, 3, 2, "ErrorMsg"));

    // Aircraft trade.
    {
        LayoutCase c = Dialog("XBuyAirplaneView", L::XBuyAirplaneViewElements,
                              L::XBuyAirplaneViewSubElements, 28, 23, 26);
        c.rowsPerOwner = {{1029, 10}, {2002, 10}, {1010, 2}};
        v.push_back(c);
    }
    {
        LayoutCase c = Dialog("XAirplaneInspectionView", L::XAirplaneInspectionViewElements,
                              L::XAirplaneInspectionViewSubElements, 13, 5, 11);
        c.rowsPerOwner = {{100, 4}};
        v.push_back(c);
    }

    // Employee window and its dialogs.
    {
        LayoutCase c = Window("XEmployeeView", L::XEmployeeViewElements, 34, 33, "ZOLT-Employee");
        c.subs = L::XEmployeeViewSubElements;
        c.subRecords = 19;
        c.rowsPerOwner = {{20, 1}, {210, 2}, {65, 8}, {75, 7}};
        c.exceptions = {{Rule::SubOwnerUnknown, 20, "a page row of no tab, never read"}};
        v.push_back(c);
    }
    v.push_back(Dialog("XEmployeeVacation", L::XEmployeeVacationElements,
                       L::XEmployeeVacationSubElements, 9, 1, 7));
    v.push_back(Dialog("XEmployeeRaise", L::XEmployeeRaiseElements, L::XEmployeeRaiseSubElements,
                       9, 1, 7));
    v.push_back(Dialog("XEmployeeShooling", L::XEmployeeShoolingElements,
                       L::XEmployeeShoolingSubElements, 10, 1, 8));
    {
        LayoutCase c = Dialog("XHireEmployeesView", L::XHireEmployeesViewElements,
                              L::XHireEmployeesViewSubElements, 9, 5, 7);
        c.rowsPerOwner = {{1, 4}};
        v.push_back(c);
    }
    v.push_back(Dialog("XOfferEmployeesView", L::XOfferEmployeesViewElements, {}, 8, 0, 6));

    // Notices of the main window, the file dialog and the keyboard.
    v.push_back(Dialog("XLevelUpView", L::XLevelUpViewElements, L::XLevelUpViewSubElements, 4, 1, 2));
    v.push_back(Dialog("XTutorialInfo", L::XTutorialInfoElements, L::XTutorialInfoSubElements, 6, 1, 4));
    v.push_back(Dialog("XNewVersionInfo", L::XNewVersionInfoElements,
                       L::XNewVersionInfoSubElements, 7, 1, 5));
    v.push_back(Dialog("XFileDlg", L::XFileDlgElements, L::XFileDlgSubElements, 8, 1, 6));
    v.push_back(Dialog("XKeyboardView", L::XKeyboardViewElements, L::XKeyboardViewSubElements, 13, 1, 11));
    v.push_back(Dialog("XBrokeInfo", L::XBrokeInfoElements, L::XBrokeInfoSubElements, 8, 1, 6));
    v.push_back(Dialog("XNewFile", L::XNewFileElements, L::XNewFileSubElements, 4, 1, 2));
    v.push_back(Dialog("XFerryMessageBox", L::XFerryMessageBoxElements,
                       L::XFerryMessageBoxSubElements, 5, 1, 3));
    v.push_back(Dialog("XRestoreInfo", L::XRestoreInfoElements, L::XRestoreInfoSubElements, 6, 1, 4));
    v.push_back(Dialog("XPatreonSubView", L::XPatreonSubViewElements,
                       L::XPatreonSubViewSubElements, 6, 1, 4));
    {
        LayoutCase c = Dialog("XGetLoan", L::XGetLoanElements, L::XGetLoanSubElements, 5, 8, 3);
        c.rowsPerOwner = {{1, 7}};
        v.push_back(c);
    }

    // Information windows and online views. The supporter, airline and
    // restore windows have no window-table row yet: sizes of ours.
    v.push_back(Window("XPatreonView", L::XPatreonViewElements, 5, 4, "Patreon", 550, 260));
    v.push_back(Window("XPatchnotesWindow", L::XPatchnotesWindowElements, 5, 4, "Patchnotes"));
    {
        LayoutCase c = Window("XAirlineView", L::XAirlineViewElements, 6, 5, "airline_online", 800, 700);
        c.subs = L::XAirlineViewSubElements;
        c.subRecords = 11;
        c.rowsPerOwner = {{5, 6}, {101, 4}};
        v.push_back(c);
    }
    {
        LayoutCase c = Window("XRestoreView", L::XRestoreViewElements, 12, 10, "Restore", 800, 600);
        c.subs = L::XRestoreViewSubElements;
        c.subRecords = 17;
        c.rowsPerOwner = {{5, 6}, {101, 6}, {201, 4}};
        c.exceptions = {{Rule::OrphanParent, 3, "save_logo: parent 31 names no record, never created"}};
        v.push_back(c);
    }
    return v;
}

}  // namespace

layoutcheck::TableSpec LayoutCase::Spec() const {
    layoutcheck::TableSpec s;
    s.name = name;
    s.elements = elements;
    s.subs = subs;
    s.records = records;
    s.subRecords = subRecords;
    s.rowsPerOwner = rowsPerOwner;
    s.dialog = Dialog();
    s.exceptions = exceptions;
    return s;
}

const std::vector<LayoutCase>& Cases() {
    static const std::vector<LayoutCase> cases = MakeCases();
    return cases;
}

const LayoutCase& CaseOf(const std::string& name) {
    for (const LayoutCase& c : Cases()) {
        if (c.name == name) return c;
    }
    throw std::runtime_error("no layout case " + name);
}

layoutcheck::Creation Create(const LayoutCase& c) {
    return layoutcheck::CreateInTestWindow(c.elements, c.Sub(), c.walkParent);
}

}  // namespace screenlayouts
