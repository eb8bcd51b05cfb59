// The scene editor window in the stand-in simulator with the real game
// object: what opening and closing do to the placed scenes, the scene
// preview, moving an object, the lists that follow each other, and the
// checks before a delete or an insert.
#include <optional>

#include "scene_editor_fixture.h"
#include "ui/widgets/button.h"

#include "support/failing_disk.h"
#include "support/filled_text.h"
#include "support/list_rows.h"
#include "views/dialogs/busy_notice.h"
#include "views/settings/scene_exchange.h"

namespace scenetest {
namespace {

namespace world = simhost::world;

TEST_F(SceneEditorTest, OpeningEmptiesTheWorldPreviewsFollowTheSelectionAndClosingAsksForACheck) {
    ASSERT_TRUE(G_WRAPPER::SpawnScene(5));
    LoadScenes();
    ASSERT_EQ(world::instance_count(), 3) << "the scene the game placed itself";

    OpenEditor();
    EXPECT_EQ(world::instance_count(), 0);
    EXPECT_TRUE(shell_.editorActive);
    ASSERT_NE(Locations(), nullptr);
    ASSERT_NE(Editor(), nullptr);

    Pick(Locations(), "dest_list", 0);
    ASSERT_EQ(Count(Scenes()), 1u);
    Pick(Scenes(), "snene_list", 0);
    LoadScenes();
    EXPECT_EQ(world::instance_count(), 3) << "the selected scene is previewed";
    EXPECT_TRUE(Scenes()->SceneSelected());

    // Heading 0: "move_top" is one step (0.5) north, so z falls.
    Pick(Editor(), "scene_obj_list", 2);
    const uint32_t zuord = static_cast<uint32_t>(ValueToDouble(Editor()->GetDBValue("zuord_id")));
    const auto& objects = static_cast<GameLogic*>(G_WRAPPER::CurrentGameObject())->object_handler->scene_groups[0].objects;
    auto instanceOf = [&](uint32_t id) {
        for (const PlacedObject& o : objects)
            if (o.entry_id == static_cast<int32_t>(id)) return world::instance(o.instance);
        return world::InstanceRecord{};
    };
    const world::InstanceRecord before = instanceOf(zuord);
    Editor()->OnButtonClicked("move_top");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Rows("SELECT z_offset FROM ts_object_scenes_zuord WHERE zuord_id = " + std::to_string(zuord)), "-0.5");
    const world::InstanceRecord after = instanceOf(zuord);
    EXPECT_NEAR(after.position.z - before.position.z, -0.5, 0.01);
    EXPECT_NEAR(after.position.x - before.position.x, 0.0, 0.01);

    Close();
    EXPECT_EQ(world::instance_count(), 0) << "the preview goes with the editor";
    EXPECT_FALSE(shell_.editorActive);
    EXPECT_EQ(shell_.checks, 1);
}

// With Bern and its scene chosen, each page's list as the player reads it.
TEST_F(SceneEditorTest, EachListShowsItsRowsForTheChosenLocationAndScene) {
    OpenEditor();
    Pick(Locations(), "dest_list", 0);
    Pick(Scenes(), "snene_list", 0);
    struct Case {
        const char* page;
        int windowPage, scenePage;  // the pages of the window's and the scene page's tabs that show it
        std::function<XWindow*()> view;
        const char* list;
        std::vector<std::string> rows;
    };
    const std::string custom = " | " + std::string(global_get_objects_path()) + "Custom/";
    const Case cases[] = {
        {"locations", 1, 1, [this]() -> XWindow* { return Locations(); }, "dest_list",
         {"Bern | 46,95 | 7,45 | 1 | 0", "Thun | 46,75 | 7,63 | 0 | 0"}},
        {"scenes of Bern", 2, 1, [this]() -> XWindow* { return Scenes(); }, "snene_list", {"Camp"}},
        {"objects of the scene", 2, 1, [this]() -> XWindow* { return Added(); }, "snene_object_list",
         {"hut.obj" + custom, "hut.obj" + custom, "tree.obj" + custom}},
        {"catalogue", 2, 1, [this]() -> XWindow* { return Catalogue(); }, "object_list",
         {"hut.obj | 0" + custom, "tree.obj | 0" + custom}},
        {"placed objects to edit", 2, 2, [this]() -> XWindow* { return Editor(); }, "scene_obj_list",
         {"hut.obj | 0,00 | 0,00 | 0,00 | 0,00", "hut.obj | -2,00 | 0,00 | 0,00 | 0,00",
          "tree.obj | 2,00 | 0,00 | 0,00 | 0,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        editor_->SelectTabPage("scene_edit_tab", c.windowPage);
        Scenes()->SelectTabPage("scene_edit_tab", c.scenePage);
        XWindow* view = c.view();
        ASSERT_NE(view, nullptr);
        auto* list = dynamic_cast<XList*>(view->FindElement(c.list));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(testsupport::ShownListRows(list), c.rows);
    }
}

TEST_F(SceneEditorTest, TheObjectListsSelectEachOtherByObjectWithoutEcho) {
    OpenEditor();
    Pick(Locations(), "dest_list", 0);
    Pick(Scenes(), "snene_list", 0);
    // Both lists: hut (1), hut (3), tree (2), ordered by object.
    auto ids = [](XWindow* w) {
        std::string out;
        for (const DBRow& r : *w->GetDBRows())
            out += std::to_string(static_cast<int>(ValueToDouble(FindCell(r, "obj_id")->value)));
        return out;
    };
    ASSERT_EQ(ids(Added()), "112");
    ASSERT_EQ(ids(Editor()), "112");

    Pick(Added(), "snene_object_list", 2);
    EXPECT_EQ(Editor()->current, 2);
    // The hut's second assignment selects the hut's first row in the editor,
    // and the editor does not select back.
    Pick(Added(), "snene_object_list", 1);
    EXPECT_EQ(Editor()->current, 0);
    EXPECT_EQ(Added()->current, 1);
    Pick(Editor(), "scene_obj_list", 2);
    EXPECT_EQ(Added()->current, 2);
}

TEST_F(SceneEditorTest, ObjectEditorButtons) {
    OpenEditor();
    // Without a selected object no button acts, the step buttons included.
    Editor()->OnButtonClicked("size0");
    EXPECT_EQ(Editor()->Step(), 0.5);
    Pick(Locations(), "dest_list", 0);
    Pick(Scenes(), "snene_list", 0);
    Pick(Editor(), "scene_obj_list", 2);  // the tree, assignment 2 at x 2
    Db().Exec(USR_DATA, "UPDATE ts_object_scenes_zuord SET y_offset = 3, rotate_by = 350 WHERE zuord_id = 2");
    Editor()->LoadDBData(true, 1);
    ASSERT_TRUE(Idle());
    // Rounded: the turned heading leaves a remainder of 1e-16 or so.
    const std::string row = "SELECT (ROUND(x_offset, 6) + 0.0) || '/' || (ROUND(z_offset, 6) + 0.0) || '/' || "
                            "y_offset || '/' || rotate_by FROM ts_object_scenes_zuord WHERE zuord_id = 2";
    struct Step {
        const char* button;
        const char* after;
    };
    shell_.cam[3] = 90.0;  // looking east
    for (const Step s : {Step{"rotate_rigth", "2.0/0.0/3.0/5.0"}, Step{"rotate_left", "2.0/0.0/3.0/350.0"},
                         Step{"size2", "2.0/0.0/3.0/350.0"}, Step{"move_top", "3.0/0.0/3.0/350.0"},
                         Step{"move_left", "3.0/-1.0/3.0/350.0"}, Step{"move_down", "3.0/-1.0/2.0/350.0"},
                         Step{"reset", "0.0/0.0/2.0/0.0"}}) {
        Editor()->OnButtonClicked(s.button);
        ASSERT_TRUE(Idle());
        EXPECT_EQ(Rows(row), s.after) << s.button;
    }
    EXPECT_EQ(Editor()->Step(), 1.0);
    Editor()->OnButtonClicked("size0");
    for (int i = 0; i < 10; ++i) {
        Editor()->OnButtonClicked("move_up");
        ASSERT_TRUE(Idle());
    }
    EXPECT_DOUBLE_EQ(ValueToDouble(Editor()->GetDBValue("y_offset")), 2.0 + 1.0000000149011612);
}

TEST_F(SceneEditorTest, ScenesOfTheLocationAndTheirObjects) {
    OpenEditor();
    // No scene selected: each scene button only tells so.
    Pick(Locations(), "dest_list", 1);  // Thun, no scenes
    EXPECT_EQ(Count(Scenes()), 0u);
    for (const char* b : {"preview_scene", "set_zurd", "erase_zurd"}) {
        Scenes()->OnButtonClicked(b);
        EXPECT_EQ(Shown(), std::make_pair(T(932), T(933))) << b;
    }
    // A new scene is linked to the selected location; a stale link is replaced.
    Db().Insert(USR_DATA, "ts_loc_scene_zuord", {{"scene_id", "6"}, {"loc_id", "2"}});
    Scenes()->SetElementValue("scene_name", DataCont("Dock"), "");
    Scenes()->OnStandardButton(203);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Rows("SELECT scene_id || ':' || loc_id FROM ts_loc_scene_zuord ORDER BY 1"), "5:1,6:2");
    EXPECT_EQ(Rows("SELECT scene_name FROM ts_object_scenes WHERE scene_id = 6"), "Dock");
    EXPECT_EQ(Db().ErrorLines("2005010015"), 1);
    ASSERT_EQ(Count(Scenes()), 1u);

    // The catalogue shows the player's own objects only; its object goes in
    // at the location's point, and out again.
    Pick(Scenes(), "snene_list", 0);
    ASSERT_EQ(Count(Catalogue()), 2u);
    Catalogue()->SelectListRow("object_list", -1, true);
    Scenes()->OnButtonClicked("set_zurd");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ts_object_scenes_zuord WHERE scene_id = 6"), "0") << "nothing picked";
    Pick(Catalogue(), "object_list", 1);
    Scenes()->OnButtonClicked("set_zurd");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Rows("SELECT zuord_id || ':' || obj_id || ':' || x_offset || ':' || z_offset || ':' || y_offset || ':' "
                   "|| rotate_by FROM ts_object_scenes_zuord WHERE scene_id = 6"),
              "4:2:0.0:0.0:0.0:0.0");
    LoadScenes();
    EXPECT_EQ(world::instance_count(), 1) << "the previewed scene shows its new object";

    // A scene with objects is kept; an empty one goes at once with its link.
    uint32_t key = 6;
    EXPECT_FALSE(Scenes()->OnDeleteDBData(key));
    EXPECT_EQ(Shown(), std::make_pair(T(495), T(496)));
    Pick(Added(), "snene_object_list", 0);
    Scenes()->OnButtonClicked("erase_zurd");
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ts_object_scenes_zuord WHERE scene_id = 6"), "0");
    EXPECT_FALSE(Scenes()->OnDeleteDBData(key));
    EXPECT_EQ(Shown().first, "<none>");
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ts_object_scenes WHERE scene_id = 6") + "/" +
                  Rows("SELECT COUNT(*) FROM ts_loc_scene_zuord WHERE scene_id = 6"),
              "0/0");
}

TEST_F(SceneEditorTest, LocationsFromTheCameraAndGuardedDeletes) {
    OpenEditor();
    // The camera 100 m up looking 45 degrees down to the north.
    Locations()->OnButtonClicked("cam_position");
    double lat = 0, lon = 0;
    G_WRAPPER::LocalToWorld(0.0, 0.0, -84.0, &lat, &lon);
    EXPECT_EQ(Locations()->GetElementValue("loc_name").GetString(), "camera");
    EXPECT_NEAR(ValueToDouble(Locations()->GetElementValue("loc_lat")), lat, 1e-7);
    EXPECT_NEAR(ValueToDouble(Locations()->GetElementValue("loc_lon")), lon, 1e-7);

    // A new location is placed automatically even with the box unticked.
    Locations()->SetElementValue("auto_load_in_range", DataCont(false), "");
    Locations()->OnStandardButton(203);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Rows("SELECT loc_name || ':' || auto_load_in_range FROM ts_scene_locations WHERE loc_id = 3"),
              "camera:1");

    // "preview" looks at the typed point 15 m above the ground.
    shell_.ground = 500.0;
    Locations()->SetElementValue("loc_lat", DataCont(kBernLat), "");
    Locations()->SetElementValue("loc_lon", DataCont(kBernLon), "");
    Locations()->OnButtonClicked("preview");
    ASSERT_EQ(shell_.cameraAt.size(), 1u);
    double x = 0, y = 0, z = 0;
    G_WRAPPER::WorldToLocal(kBernLat, kBernLon, &x, &y, &z);
    EXPECT_NEAR(shell_.cameraAt[0][0], x, 0.01);
    EXPECT_NEAR(shell_.cameraAt[0][1], 515.0, 1e-9);
    EXPECT_NEAR(shell_.cameraAt[0][2], z, 0.01);

    // Bern has a scene and stays; Thun has none.
    Pick(Locations(), "dest_list", 0);
    uint32_t key = 1;
    EXPECT_FALSE(Locations()->OnDeleteDBData(key));
    EXPECT_EQ(Shown(), std::make_pair(T(493), T(494)));
    Pick(Locations(), "dest_list", 1);
    EXPECT_TRUE(Locations()->OnDeleteDBData(key));

    // When the check cannot be made nothing is deleted, and a scene whose
    // link cannot be written is not inserted; each is told.
    const auto notStored = std::make_pair(T(1145), T(static_cast<int>(busy_notice::kNotStoredText)));
    Db().Exec(USR_DATA, "DROP TABLE ts_loc_scene_zuord");
    EXPECT_FALSE(Locations()->OnDeleteDBData(key));
    EXPECT_EQ(Shown(), notStored);
    const std::string scenes = Rows("SELECT COUNT(*) FROM ts_object_scenes");
    Scenes()->SetElementValue("scene_name", DataCont("Lost"), "");
    Scenes()->OnStandardButton(203);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ts_object_scenes"), scenes);
    EXPECT_EQ(Shown(), notStored);
}

// A new scene is stored with its link or not at all: a failed insert leaves
// no link behind to block the next new scene (the scene id is the link's
// key), and a busy database is told. The same press works afterwards.
TEST_F(SceneEditorTest, ANewSceneIsStoredWithItsLinkOrNotAtAll) {
    OpenEditor();
    Pick(Locations(), "dest_list", 1);  // Thun
    const auto links = [&] { return Rows("SELECT scene_id || ':' || loc_id FROM ts_loc_scene_zuord ORDER BY 1"); };
    const auto add = [&](const char* name) {
        Scenes()->SetElementValue("scene_name", DataCont(name), "");
        Scenes()->OnStandardButton(203);
        ASSERT_TRUE(Idle());
    };
    Db().Exec(USR_DATA, "CREATE TRIGGER no_scene BEFORE INSERT ON ts_object_scenes BEGIN "
                        "SELECT RAISE(ABORT, 'injected'); END");
    add("Dock");
    EXPECT_EQ(Shown(), std::make_pair(T(1145), T(static_cast<int>(busy_notice::kNotStoredText))));
    EXPECT_EQ(links(), "5:1");
    Db().Exec(USR_DATA, "DROP TRIGGER no_scene");
    {
        mainwin::HeldRead reader(USR_DATA);
        ASSERT_TRUE(reader.Held());
        add("Dock");
        EXPECT_EQ(Shown(), std::make_pair(T(1145), T(static_cast<int>(busy_notice::kBusyText))));
        EXPECT_EQ(links(), "5:1");
    }
    // At another location the next key is free.
    Pick(Locations(), "dest_list", 0);  // Bern
    add("Dock");
    EXPECT_EQ(Shown().first, "<none>");
    EXPECT_EQ(links(), "5:1,6:1");
    EXPECT_EQ(Rows("SELECT scene_name FROM ts_object_scenes WHERE scene_id = 6"), "Dock");
    EXPECT_EQ(Count(Scenes()), 2u);
}

// At a location with scenes, a new scene refused (a failing statement, a
// held database), the box closed, and the same button pressed again without
// typing again: the scene typed is stored, the location's scene keeps its
// name.
TEST_F(SceneEditorTest, ARefusedNewSceneIsStoredAsTypedWhenPressedAgain) {
    OpenEditor();
    Pick(Locations(), "dest_list", 0);  // Bern, with its scene Camp
    ASSERT_EQ(Count(Scenes()), 1u);
    const auto saveStyle = [&] {
        for (XElement* e : Scenes()->elements)
            if (auto* b = dynamic_cast<XButton*>(e); b && (b->desc.style == 202 || b->desc.style == 203))
                return b->styleNow;
        return 0;
    };
    for (const bool held : {false, true}) {
        const std::string name = held ? "Pier" : "Dock";
        SCOPED_TRACE(name);
        Scenes()->OnStandardButton(200);  // a cleared form, as for a new scene
        Scenes()->SetElementValue("scene_name", DataCont(XString(name)), "");
        Scenes()->changed = true;  // as typing marks it
        {
            std::optional<mainwin::HeldRead> reader;
            if (held) {
                reader.emplace(USR_DATA);
                ASSERT_TRUE(reader->Held());
            } else {
                Db().Exec(USR_DATA, "CREATE TRIGGER no_scene BEFORE INSERT ON ts_object_scenes BEGIN "
                                    "SELECT RAISE(ABORT, 'injected'); END");
            }
            Scenes()->OnStandardButton(203);
            ASSERT_TRUE(Idle());
            EXPECT_EQ(Shown().first, T(1145));
        }
        if (!held) Db().Exec(USR_DATA, "DROP TRIGGER no_scene");
        ASSERT_TRUE(Idle());
        EXPECT_EQ(Scenes()->GetElementValue("scene_name").GetString(), name);
        EXPECT_EQ(saveStyle(), 203);

        Scenes()->OnStandardButton(203);
        ASSERT_TRUE(Idle());
        EXPECT_EQ(Shown().first, "<none>");
        EXPECT_EQ(Rows("SELECT scene_name FROM ts_object_scenes WHERE scene_id = 5"), "Camp");
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM ts_object_scenes WHERE scene_name = '" + name + "'"), "1");
    }
}

// A typed latitude or longitude is a number in its range, or the save is
// refused with a box that names the field and the range.
TEST_F(SceneEditorTest, TypedPositionsAreNumbersInTheirRange) {
    OpenEditor();
    Pick(Locations(), "dest_list", 1);  // Thun
    const std::string before = Rows("SELECT loc_id || ':' || loc_lat || ':' || loc_lon FROM ts_scene_locations");
    auto range = [](int label, const char* limit, const std::string& typed) {
        std::string text = T(static_cast<int>(2612159853u));
        for (const auto& [tag, by] : std::vector<std::pair<std::string, std::string>>{
                 {"#?1", T(label)}, {"#?2", std::string("-") + limit}, {"#?3", limit}, {"#?4", typed}})
            text.replace(text.find(tag), tag.size(), by);
        return std::make_pair(T(static_cast<int>(2612159860u)), text);
    };
    struct Case {
        const char* field;
        DataCont typed;
        std::string shown;
    };
    const Case refused[] = {
        {"loc_lat", DataCont("nan"), "nan"},     {"loc_lat", DataCont("inf"), "inf"},
        {"loc_lat", DataCont("abc"), "abc"},     {"loc_lat", DataCont("999"), "999"},
        {"loc_lon", DataCont("1e308"), "1e308"}, {"loc_lon", DataCont("-180.5"), "-180.5"},
        {"loc_lon", DataCont(""), ""},
    };
    for (const int button : {202, 203}) {
        for (const Case& c : refused) {
            SCOPED_TRACE(std::string(c.field) + " " + c.shown + " with button " + std::to_string(button));
            Pick(Locations(), "dest_list", 1);
            Locations()->SetElementValue("loc_lat", DataCont(46.75), "");
            Locations()->SetElementValue("loc_lon", DataCont(7.63), "");
            Locations()->SetElementValue(c.field, c.typed, "");
            Locations()->OnStandardButton(button);
            ASSERT_TRUE(Idle());
            const bool lat = std::string(c.field) == "loc_lat";
            EXPECT_EQ(Shown(), range(lat ? 447 : 448, lat ? "90" : "180", c.shown));
            EXPECT_EQ(Rows("SELECT loc_id || ':' || loc_lat || ':' || loc_lon FROM ts_scene_locations"), before);
        }
    }
    // Typed with either decimal mark and blanks around, stored as numbers.
    Pick(Locations(), "dest_list", 1);
    Locations()->SetElementValue("loc_lat", DataCont(" -45,25 "), "");
    Locations()->SetElementValue("loc_lon", DataCont("179.5"), "");
    Locations()->OnStandardButton(202);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Shown().first, "<none>");
    EXPECT_EQ(Rows("SELECT typeof(loc_lat) || ':' || loc_lat || ':' || loc_lon FROM ts_scene_locations WHERE loc_id = 2"),
              "real:-45.25:179.5");
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

TEST_F(SceneEditorTest, CatalogueFolderPreviewFavouriteAndFileCheck) {
    OpenEditor();
    std::vector<ComboRow> items;
    ASSERT_TRUE(Catalogue()->OnGetComboData(585, items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "Custom/");
    ASSERT_EQ(Count(Catalogue()), 2u) << "the emergency object is not offered";

    // The preview goes 10 m ahead of the camera (north), at the height the
    // camera's pitch gives; it keeps its place for the next object.
    Pick(Catalogue(), "object_list", 0);
    const int before = simhost::world::instance_count();
    Catalogue()->OnValueChanged("preview_on_rec", DataCont(true));
    EXPECT_EQ(simhost::world::instance_count(), before + 1);
    const scene_geometry::Preview p = Catalogue()->PreviewPlacement();
    EXPECT_NEAR(p.x, 0.0, 1e-9);
    EXPECT_NEAR(p.z, -10.0, 1e-9);
    EXPECT_NEAR(p.y, 0.0, 1e-9);
    shell_.cam[0] = 50.0;
    shell_.cam[4] = 0.0;
    Catalogue()->ShowPreview();
    EXPECT_NEAR(Catalogue()->PreviewPlacement().z, -10.0, 1e-9);
    EXPECT_NEAR(Catalogue()->PreviewPlacement().y, 100.0, 1e-9);
    Catalogue()->OnValueChanged("preview_on_rec", DataCont(false));
    EXPECT_EQ(simhost::world::instance_count(), before);
    // Switched on again after the camera moved: 10 m ahead of where it is now.
    shell_.cam[0] = 30.0;
    shell_.cam[2] = 40.0;
    Catalogue()->OnValueChanged("preview_on_rec", DataCont(true));
    EXPECT_NEAR(Catalogue()->PreviewPlacement().x, 30.0, 1e-9);
    EXPECT_NEAR(Catalogue()->PreviewPlacement().z, 30.0, 1e-9);
    Catalogue()->OnValueChanged("preview_on_rec", DataCont(false));
    EXPECT_EQ(simhost::world::instance_count(), before);

    Catalogue()->OnValueChanged("favorite", DataCont(true));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(Rows("SELECT obj_id FROM ts_objects WHERE favorite = 1"), "1");

    // Asked whether to check the files: "no" keeps the editor, "yes" hides it.
    Catalogue()->OnButtonClicked("check_files");
    auto* box = dynamic_cast<XMessageBox*>(editor_->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MsgId(), 1010u);
    box->OnButtonClicked("nein");
    Frame();
    EXPECT_EQ(XPLMGetWindowIsVisible(editor_->handle), 1);
    Catalogue()->OnButtonClicked("check_files");
    box = dynamic_cast<XMessageBox*>(editor_->MessageBox());
    ASSERT_NE(box, nullptr);
    box->OnButtonClicked("ja");
    Frame();
    EXPECT_EQ(XPLMGetWindowIsVisible(editor_->handle), 0);
}

// Every import of the location page ends with a box: the location with its
// scenes and objects imported, or why nothing was.
TEST_F(SceneEditorTest, EveryLocationImportSaysHowItEnded) {
    OpenEditor();
    const std::string folder = std::string(global_get_import_path());
    std::filesystem::create_directories(folder);
    const std::string file = folder + "bern.xscenes";
    std::ofstream(file, std::ios::binary) << std::string(scene_exchange::ExportContent(1));
    XString userDb;
    global_get_db_file_path(USR_DATA, userDb);
    auto import = [this](const std::string& path) {
        Locations()->OnModalWinRet(DataCont(path), true);
        while (Locations()->ImportRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Locations()->PollImport();
        }
        EXPECT_TRUE(Idle());
    };
    const std::string before = Rows("SELECT COUNT(*) FROM ts_scene_locations");
    {
        testsupport::FailingDisk disk;
        disk.Arm(std::string(userDb), testsupport::FailingDisk::Mode::Full);
        import(file);
    }
    EXPECT_EQ(Shown(), std::make_pair(T(783), T(static_cast<int>(2612118457u))));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ts_scene_locations"), before);

    import(folder + "gone.xscenes");
    EXPECT_EQ(Shown(), std::make_pair(T(783), T(784) + folder + "gone.xscenes\n" + T(static_cast<int>(2612118451u))));

    import(file);
    EXPECT_EQ(Shown(), std::make_pair(T(810), testsupport::Filled(2612118462u, {"1", "3"})));
    EXPECT_EQ(Rows("SELECT loc_name FROM ts_scene_locations WHERE loc_id = 3"), "Bern");
}

}  // namespace
}  // namespace scenetest
