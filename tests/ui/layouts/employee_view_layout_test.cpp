// The employee window: one tab with the employee sub-view and the map
// sub-view, each with its own employee list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/layouts/screen_dialog_layouts.h"
#include "ui/subview.h"
#include "ui/widgets/tab.h"

namespace {

using layoutcheck::Creation;
using layoutcheck::CreatedWindow;
using layoutcheck::ColumnFields;
using layoutcheck::WindowOf;

constexpr int kEmployees = 1;  // record of employee_subview
constexpr int kMap = 21;       // record of employee_map_subview

Creation Build() { return screenlayouts::Create(screenlayouts::CaseOf("XEmployeeView")); }

TEST(EmployeeViewLayout, OneTabWithTwoSubViews) {
    Creation c = Build();
    ASSERT_EQ(c.windows.size(), 3u);
    EXPECT_EQ(WindowOf(c, -1).names,
              (std::vector<std::string>{"employee_subview", "employee_map_subview", "contract_tab"}));
    EXPECT_EQ(WindowOf(c, kEmployees).records.size(), 19u);
    EXPECT_EQ(WindowOf(c, kMap).records.size(), 11u);
    // contr_map shares the employee sub-view's id 30 but holds nothing.
    EXPECT_EQ(c.WindowOf(22), nullptr);
    EXPECT_EQ(c.IndexOf(WindowOf(c, kMap).window->FindElement("contr_map")), 22);
    EXPECT_EQ(c.window->log.elementsCreated, (std::vector<int>{kEmployees, kMap, -1}));

    // Two pages from the owner-210 rows; the owner-20 row adds nothing.
    auto* tab = dynamic_cast<XTab*>(WindowOf(c, -1).window->FindElement("contract_tab"));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->entries.size(), 2u);
    EXPECT_EQ(tab->entries[0].page, 1);
    EXPECT_EQ(tab->entries[1].page, 2);

    // One sub-view at a time.
    XElement* employees = WindowOf(c, -1).window->FindElement("employee_subview");
    XElement* map = WindowOf(c, -1).window->FindElement("employee_map_subview");
    EXPECT_TRUE(employees->IsOnActivePage());
    EXPECT_FALSE(map->IsOnActivePage());
    tab->SelectPage(2);
    EXPECT_FALSE(employees->IsOnActivePage());
    EXPECT_TRUE(map->IsOnActivePage());
}

TEST(EmployeeViewLayout, EachSubViewFindsItsOwnListAndElements) {
    Creation c = Build();
    const CreatedWindow& employees = WindowOf(c, kEmployees);
    const CreatedWindow& map = WindowOf(c, kMap);
    EXPECT_EQ(c.IndexOf(employees.window->FindElement("employee_list1")), 2);
    EXPECT_EQ(c.IndexOf(map.window->FindElement("employee_list1")), 23);
    EXPECT_EQ(ColumnFields(employees, "employee_list1"),
              (std::vector<std::string>{"face_idx", "vorname", "nachname", "icao", "status", "act_icao",
                                        "flighthours", "salary_per_h"}));
    EXPECT_EQ(ColumnFields(map, "employee_list1"),
              (std::vector<std::string>{"face_idx", "vorname", "nachname", "icao", "plane_name",
                                        "act_speed", "act_altitude"}));

    struct Lookup {
        const CreatedWindow* window;
        const char* name;
        int record;  // -1: not found
    };
    const Lookup lookups[] = {
        {&employees, "hire_employee", 3},    {&employees, "fire_employee", 4},
        {&employees, "fbo_id", 5},           {&employees, "change", 14},
        {&employees, "flight_shool", 17},    {&employees, "send_to_vacation", 19},
        {&employees, "raise_income", 20},    {&employees, "recenter", -1},
        {&map, "contr_map", 22},             {&map, "players", 31},
        {&map, "recenter", 32},              {&map, "hire_employee", -1},
        {&WindowOf(c, -1), "employee_list1", -1},
    };
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(c.IndexOf(l.window->window->FindElement(l.name)), l.record);
    }
    // The button change and the combo fbo_id share id 68.
    EXPECT_EQ(employees.window->FindElement("change")->desc.id, 68);
    EXPECT_EQ(employees.window->FindElement("fbo_id")->desc.type, ELEM_COMBO);
}

// The staff list ends above the row of assignment combos and check boxes,
// at the window's base size and when it grows.
TEST(EmployeeViewLayout, StaffListEndsAboveTheAssignmentRow) {
    Creation c = Build();
    const CreatedWindow& employees = WindowOf(c, kEmployees);
    auto* view = dynamic_cast<XSubView*>(WindowOf(c, -1).window->FindElement("employee_subview"));
    ASSERT_NE(view, nullptr);
    XElement* list = employees.window->FindElement("employee_list1");
    ASSERT_NE(list, nullptr);
    for (int grow : {0, 120}) {
        SCOPED_TRACE(grow);
        Int_RECT area = view->rect;
        area.bottom -= grow;
        if (grow) c.window->winRect.bottom -= grow;
        const Int_RECT l = list->PlaceIn(area);
        for (const char* name : {"fbo_id", "fly_pax", "fly_cargo", "change"}) {
            const Int_RECT r = employees.window->FindElement(name)->PlaceIn(area);
            EXPECT_GT(l.bottom, r.top) << name;
        }
    }
}

}  // namespace
