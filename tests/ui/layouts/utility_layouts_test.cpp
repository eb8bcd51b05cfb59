// The table checks and the creation walk over the settings, scene editor,
// chat, notepad and support tables, and one drawn frame of each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ui/layouts/custom_mission_layout.h"
#include "ui/layouts/layout_check.h"
#include "ui/layouts/layout_fixture.h"
#include "ui/layouts/multiplayer_chat_layout.h"
#include "ui/layouts/notepad_view_layout.h"
#include "ui/layouts/settings_view_layout.h"
#include "ui/layouts/support_window_layout.h"

namespace {

using layoutcheck::Rule;
using ::testing::IsEmpty;

using WindowCounts = std::vector<std::pair<int, std::size_t>>;  // maker record, elements

struct TableCase {
    layoutcheck::TableSpec spec;
    const SubElementDesc* sub;  // what the window hands to the walk
    int walkParent;
    WindowCounts windows;       // per window in listing order
    int width, height;          // the window table's size of the window
};

std::vector<TableCase> Cases() {
    using namespace layouts;
    std::vector<TableCase> out;
    {
        TableCase c;
        c.spec.name = "XSettingsView";
        c.spec.elements = XSettingsViewElements;
        c.spec.subs = XSettingsViewSubElements;
        c.spec.records = 168;
        c.spec.subRecords = 67;
        c.spec.rowsPerOwner = {{100, 11}, {210, 4}, {940, 4}, {601, 2},  {1300, 2}, {211, 2},
                               {511, 2},  {65, 1},  {87, 5},  {92, 3},   {120, 3},  {311, 13},
                               {510, 1},  {123, 2}, {225, 4}, {402, 2},  {506, 3},  {608, 2}};
        const char* unread = "rows no tab or list of this table reads";
        for (int owner : {1300, 211, 511, 65, 510, 123, 225})
            c.spec.exceptions.push_back({Rule::SubOwnerUnknown, owner, unread});
        c.sub = XSettingsViewSubElements;
        c.walkParent = 0;
        // The window's tab with its seven pages; the game options with the
        // airport exclusions; the emergency page with its objects to add.
        c.windows = {{-1, 8},  {1, 84},   {85, 6},   {92, 7},  {100, 15},
                     {116, 11}, {128, 18}, {147, 10}, {158, 6}, {163, 2}};
        c.width = 810;
        c.height = 820;
        out.push_back(c);
    }
    {
        TableCase c;
        c.spec.name = "XCustomMission";
        c.spec.elements = XCustomMissionElements;
        c.spec.subs = XCustomMissionSubElements;
        c.spec.records = 54;
        c.spec.subRecords = 28;
        c.spec.rowsPerOwner = {{100, 2}, {510, 1}, {511, 2}, {123, 2}, {225, 5},
                               {183, 3}, {226, 5}, {600, 2}, {32, 5}};
        c.spec.exceptions = {{Rule::SubOwnerUnknown, 100, "no record has id 100"},
                             {Rule::SubOwnerUnknown, 32, "no record has id 32"}};
        c.sub = XCustomMissionSubElements;
        c.walkParent = 0;
        c.windows = {{-1, 3}, {1, 15}, {17, 12}, {25, 2}, {30, 6}, {37, 15}};
        c.width = 720;
        c.height = 750;
        out.push_back(c);
    }
    {
        TableCase c;
        c.spec.name = "XMultiplayerChat";
        c.spec.elements = XMultiplayerChatElements;
        c.spec.subs = XMultiplayerChatSubElements;
        c.spec.records = 11;
        c.spec.subRecords = 3;
        c.spec.rowsPerOwner = {{100, 2}};
        c.sub = XMultiplayerChatSubElements;
        c.walkParent = 0;
        c.windows = {{-1, 7}, {4, 3}};
        c.width = 700;  // placed and sized by the shell, not the window table
        c.height = 300;
        out.push_back(c);
    }
    {
        TableCase c;
        c.spec.name = "XNotepadView";
        c.spec.elements = XNotepadViewElements;
        c.spec.subs = XNotepadViewSubElements;
        c.spec.records = 9;
        c.spec.subRecords = 1;
        c.sub = XNotepadViewSubElements;
        c.walkParent = 0;
        c.windows = {{-1, 8}};
        c.width = 555;
        c.height = 500;
        out.push_back(c);
    }
    {
        TableCase c;
        c.spec.name = "XSupportWindow";
        c.spec.elements = XSupportWindowElements;
        c.spec.records = 11;
        c.sub = nullptr;
        c.walkParent = 0;
        c.windows = {{-1, 10}};
        c.width = 530;
        c.height = 450;
        out.push_back(c);
    }
    return out;
}

WindowCounts Counts(const std::vector<layoutcheck::CreatedWindow>& windows) {
    WindowCounts out;
    for (const auto& w : windows) out.emplace_back(w.maker, w.records.size());
    return out;
}

TEST(UtilityLayouts, TablesPassTheChecks) {
    for (const TableCase& c : Cases()) {
        SCOPED_TRACE(c.spec.name);
        EXPECT_THAT(layoutcheck::CheckTable(c.spec), IsEmpty());
    }
}

// Every record of each table is created exactly once, in the window the
// counts give.
TEST(UtilityLayouts, CreationBuildsEveryRecordOnce) {
    for (const TableCase& c : Cases()) {
        SCOPED_TRACE(c.spec.name);
        auto created = layoutcheck::CreateInTestWindow(c.spec.elements, c.sub, c.walkParent);
        EXPECT_EQ(Counts(created.windows), c.windows);
        std::vector<int> seen;
        for (const auto& w : created.windows) seen.insert(seen.end(), w.records.begin(), w.records.end());
        std::sort(seen.begin(), seen.end());
        std::vector<int> all(c.spec.records - 1);
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
        EXPECT_EQ(seen, all);
        // One non-nested pass per window, the test window last.
        ASSERT_FALSE(created.window->log.elementsCreated.empty());
        EXPECT_EQ(created.window->log.elementsCreated.back(), -1);
        EXPECT_EQ(created.window->log.elementsCreated.size(), c.windows.size());
    }
}

class UtilityLayoutsRender : public layouttest::WindowTest {};

// Each table drawn in a window of its size: every caption has a text, the
// frame leaves no line in the error log.
TEST_F(UtilityLayoutsRender, EachTableDrawsAFrameWithoutErrors) {
    for (const TableCase& c : Cases()) {
        SCOPED_TRACE(c.spec.name);
        const layoutcheck::Creation& created = Open(c.spec.elements, c.sub, c.width, c.height);
        EXPECT_EQ(Counts(created.windows), c.windows);
        Frame();
        Frame();
        for (const auto& w : created.windows) {
            for (XElement* e : w.window->Elements()) {
                if (e->desc.textId > 0) {
                    EXPECT_FALSE(global_get_text(e->desc.textId).empty()) << e->name;
                }
            }
        }
        EXPECT_EQ(ErrorLog(), "");
        testshell::Uninstall();
        testshell::Install();
    }
}

}  // namespace
