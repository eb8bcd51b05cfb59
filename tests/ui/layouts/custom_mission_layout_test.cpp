// The scene editor's table: the windows creation builds, the two tabs of
// the same name, the rows nobody reads, the names the window's code sets
// without records, and the page switch of the inner tab.
#include "ui/layouts/custom_mission_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/layouts/layout_check.h"
#include "ui/layouts/layout_fixture.h"
#include "ui/widgets/list.h"
#include "ui/widgets/tab.h"

namespace {

using layouts::XCustomMissionElements;
using layouts::XCustomMissionSubElements;

using layoutcheck::ListFields;
using layoutcheck::Range;
using layoutcheck::TabPages;

class SceneEditorLayout : public layouttest::BuiltTable {
protected:
    SceneEditorLayout() : BuiltTable(XCustomMissionElements, XCustomMissionSubElements, 720, 750) {}
};

TEST_F(SceneEditorLayout, WindowsHoldTheirRecords) {
    EXPECT_EQ(c.WindowOf(-1)->records, (std::vector<int>{1, 17, 0}));
    EXPECT_EQ(c.WindowOf(1)->records, Range(2, 16));
    // The inner tab's children come before the tab in the scene page's list.
    EXPECT_EQ(c.WindowOf(17)->records,
              (std::vector<int>{18, 19, 20, 21, 22, 23, 25, 28, 29, 30, 37, 24}));
    EXPECT_EQ(c.WindowOf(25)->records, (std::vector<int>{26, 27}));
    EXPECT_EQ(c.WindowOf(30)->records, Range(31, 36));
    EXPECT_EQ(c.WindowOf(37)->records, Range(38, 52));
    EXPECT_EQ(c.WindowOf(1)->makerName, "rescue_dest_subview");
    EXPECT_EQ(c.WindowOf(17)->makerName, "scene_subview");
}

TEST_F(SceneEditorLayout, EachWindowFindsItsOwnSceneTab) {
    XElement* outer = Win(-1)->FindElement("scene_edit_tab");
    XElement* inner = Win(17)->FindElement("scene_edit_tab");
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(outer->desc.id, 600);
    EXPECT_EQ(inner->desc.id, 511);
    EXPECT_EQ(TabPages(outer), (std::vector<int>{1, 2}));
    EXPECT_EQ(TabPages(inner), (std::vector<int>{1, 2}));
    // The scene page heard of its tab once, after its first six elements.
    std::vector<std::string> heard;
    for (const auto& t : c.window->log.tabChanges) {
        heard.push_back(std::to_string(t.window) + " " + t.tab + " " + std::to_string(t.newPage) +
                        " " + std::to_string(t.oldPage) + " " + std::to_string(t.listSize));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"-1 scene_edit_tab 1 0 0", "17 scene_edit_tab 1 0 6"}));
}

TEST_F(SceneEditorLayout, ListsTakeTheirColumnsAndUnreadRowsChangeNothing) {
    EXPECT_EQ(ListFields(Win(1)->FindElement("dest_list")),
              (std::vector<std::string>{"loc_name", "loc_lat", "loc_lon", "auto_load_in_range",
                                        "spawn_random_scene"}));
    EXPECT_EQ(ListFields(Win(17)->FindElement("snene_list")), (std::vector<std::string>{"scene_name"}));
    EXPECT_EQ(ListFields(Win(25)->FindElement("snene_object_list")),
              (std::vector<std::string>{"file_name", "folder"}));
    EXPECT_EQ(ListFields(Win(30)->FindElement("object_list")),
              (std::vector<std::string>{"file_name", "favorite", "folder"}));
    EXPECT_EQ(ListFields(Win(37)->FindElement("scene_obj_list")),
              (std::vector<std::string>{"file_name", "x_offset", "z_offset", "y_offset", "rotate_by"}));

    // Without the rows of owners 100 and 32 every tab and list is the same.
    std::vector<SubElementDesc> trimmed;
    for (std::size_t i = 0; i < layouts::kXCustomMissionSubElementCount; ++i) {
        const int owner = XCustomMissionSubElements[i].owner;
        if (XCustomMissionSubElements[i].end == nullptr || (owner != 100 && owner != 32)) {
            trimmed.push_back(XCustomMissionSubElements[i]);
        }
    }
    ASSERT_EQ(trimmed.size(), 28u - 7u);
    auto other = layoutcheck::CreateInTestWindow(XCustomMissionElements, trimmed.data(), 0, 720, 750);
    EXPECT_EQ(layoutcheck::Shape(other), layoutcheck::Shape(c));
}

TEST_F(SceneEditorLayout, NamesWithoutRecordsFindNothing) {
    for (const char* n : {"land", "waterway", "helipad", "win_map", "recenter", "start_mission",
                          "stop_mission"}) {
        for (const auto& w : c.windows) {
            EXPECT_EQ(w.window->FindElement(n), nullptr) << n << " in " << w.maker;
            w.window->SetElementValue(n, DataCont(1));
            EXPECT_TRUE(w.window->GetElementValue(n).IsNull()) << n;
        }
    }
    // The names the classes rely on are there, each in its own window.
    const std::pair<int, const char*> used[] = {
        {-1, "rescue_dest_subview"}, {-1, "scene_subview"},      {1, "import_scene"},
        {1, "export_scene"},         {1, "cam_position"},        {1, "preview"},
        {1, "loc_name"},             {1, "loc_lat"},             {1, "loc_lon"},
        {1, "auto_load_in_range"},   {17, "objects_added_subview"}, {17, "objects_to_add_subview"},
        {17, "edit_scene_subview"},  {17, "preview_scene"},      {17, "set_zurd"},
        {17, "erase_zurd"},          {30, "custom_folder"},      {30, "check_files"},
        {30, "preview_on_rec"},      {30, "favorite"},           {37, "size0"},
        {37, "size3"},               {37, "move_top"},           {37, "move_down"},
        {37, "rotate_rigth"},        {37, "reset"},
    };
    for (const auto& [maker, name] : used) EXPECT_NE(Win(maker)->FindElement(name), nullptr) << name;
}

class SceneEditorLayoutOpen : public layouttest::WindowTest {};

// Page 2 of the inner tab holds only the placement editor: the two buttons
// and both object views go with page 1.
TEST_F(SceneEditorLayoutOpen, InnerTabSwitchesBetweenObjectsAndPlacement) {
    const auto& c = Open(XCustomMissionElements, XCustomMissionSubElements, 720, 750);
    Frame();
    auto* outer = dynamic_cast<XTab*>(c.WindowOf(-1)->window->FindElement("scene_edit_tab"));
    ASSERT_NE(outer, nullptr);
    XElement* locName = c.WindowOf(1)->window->FindElement("loc_name");
    EXPECT_EQ(HitAt(locName), locName);

    ClickPage(outer, 2);
    EXPECT_NE(HitAt(locName), locName);
    XWindow* scene = c.WindowOf(17)->window;
    auto* inner = dynamic_cast<XTab*>(scene->FindElement("scene_edit_tab"));
    ASSERT_NE(inner, nullptr);
    XElement* setZurd = scene->FindElement("set_zurd");
    XElement* added = c.WindowOf(25)->window->FindElement("snene_object_list");
    XElement* toAdd = c.WindowOf(30)->window->FindElement("favorite");
    XElement* reset = c.WindowOf(37)->window->FindElement("reset");
    EXPECT_EQ(HitAt(setZurd), setZurd);
    EXPECT_EQ(HitAt(added), added);
    EXPECT_EQ(HitAt(toAdd), toAdd);

    ClickPage(inner, 2);
    EXPECT_EQ(inner->CurrentPage(), 2);
    EXPECT_NE(HitAt(setZurd), setZurd);
    EXPECT_NE(HitAt(added), added);
    EXPECT_NE(HitAt(toAdd), toAdd);
    EXPECT_EQ(HitAt(reset), reset);
    EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
