// The scene editor window on a small user database in the stand-in
// simulator, with the real game object placing the scenes: location 1
// "Bern" with scene 5 (the hut twice and the tree), location 2 "Thun"
// without scenes; the catalogue's own objects hut and tree and an
// emergency object. The camera and the scene switches of the shell are
// recorded.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/paths.h"
#include "game/game_control.h"
#include "game/sim_services.h"
#include "game/flight/game_logic.h"
#include "simhost/world_host.h"
#include "support/seams.h"
#include "support/wait_until.h"
#include "ui/widgets/list.h"
#include "views/main/main_window_fixture.h"
#include "views/settings/custom_mission_window.h"
#include "views/settings/scene_location_page.h"
#include "views/settings/scene_object_pages.h"
#include "views/settings/scene_page.h"

namespace scenetest {

constexpr double kBernLat = 46.95, kBernLon = 7.45;

// What the editor asks of the shell's camera and scene check.
struct SceneShell : ShellSimData, ShellCamera {
    double ground = 0.0;
    double cam[5] = {0, 100, 0, 0, -45};  // x, y, z, heading, pitch
    bool editorActive = false;
    int checks = 0;
    std::vector<std::vector<double>> cameraAt;

    double GetTerrainHeight(double, double, double) override { return ground; }
    void SetSceneEditorActive(bool active) override { editorActive = active; }
    void TriggerSceneCheck() override { ++checks; }
    void GetCameraPosition(double* x, double* y, double* z, double* h, double* p, bool) override {
        *x = cam[0];
        *y = cam[1];
        *z = cam[2];
        *h = cam[3];
        *p = cam[4];
    }
    void StartCameraAt(double x, double y, double z) override { cameraAt.push_back({x, y, z}); }
};

class SceneEditorTest : public mainwin::MainWindowTest {
protected:
    void SetUp() override {
        mainwin::MainWindowTest::SetUp();
        // Over the tables' shell stand-in, which SetUp installed.
        simSeam_.emplace(shell_);
        camSeam_.emplace(shell_);
        DatabaseHandler handler;
        {
            LocalDBData user(USR_DATA, true);
            handler.CreateTable(user, table_def::ts_objects);
            handler.CreateTable(user, table_def::ts_object_scenes_zuord);
        }
        simhost::world::set_reference(kBernLat, kBernLon);
        Object(1, "hut.obj", "Custom/");
        Object(2, "tree.obj", "Custom/");
        Object(3, "siren.obj", "Emergency/");
        Db().Insert(USR_DATA, "ts_scene_locations",
                    {{"loc_id", "1"}, {"loc_name", "'Bern'"}, {"loc_lat", std::to_string(kBernLat)},
                     {"loc_lon", std::to_string(kBernLon)}, {"auto_load_in_range", "1"}});
        Db().Insert(USR_DATA, "ts_scene_locations",
                    {{"loc_id", "2"}, {"loc_name", "'Thun'"}, {"loc_lat", "46.75"}, {"loc_lon", "7.63"}});
        Db().Insert(USR_DATA, "ts_object_scenes", {{"scene_id", "5"}, {"scene_name", "'Camp'"}});
        Db().Insert(USR_DATA, "ts_loc_scene_zuord", {{"scene_id", "5"}, {"loc_id", "1"}});
        Assign(1, 5, 1, 0.0);
        Assign(2, 5, 2, 2.0);
        Assign(3, 5, 1, -2.0);
    }
    void TearDown() override {
        if (editor_ && testshell::IsListed(editor_)) Close();
        G_WRAPPER::DestroyGameObject();
        camSeam_.reset();
        simSeam_.reset();
        mainwin::MainWindowTest::TearDown();
    }

    void Object(int id, const std::string& file, const std::string& folder) {
        const std::string dir = std::string(global_get_objects_path()) + folder;
        std::filesystem::create_directories(dir);
        std::ofstream(dir + file) << "I\n800\nOBJ\n";
        Db().Insert(USR_DATA, "ts_objects",
                    {{"obj_id", std::to_string(id)}, {"file_name", "'" + file + "'"},
                     {"zolt_folder", "'" + folder + "'"}, {"folder", "'" + dir + "'"}});
    }
    void Assign(int zuord, int scene, int obj, double x) {
        Db().Insert(USR_DATA, "ts_object_scenes_zuord",
                    {{"zuord_id", std::to_string(zuord)}, {"scene_id", std::to_string(scene)},
                     {"obj_id", std::to_string(obj)}, {"x_offset", std::to_string(x)}});
    }
    static void LoadScenes() {
        while (G_WRAPPER::LoadNextScene()) {
        }
    }

    // Opens the editor and waits for its lists.
    XCustomMission* OpenEditor() {
        WindowDesc r;
        r.name = "XCustom";
        r.left = 0;
        r.top = 750;
        r.width = 720;
        r.height = 750;
        editor_ = new XCustomMission(r);
        testshell::Open(editor_);
        Frame();  // the locations page (tab page 1) loads
        editor_->SelectTabPage("scene_edit_tab", 2);
        Frame();  // the scene page loads the catalogue
        EXPECT_TRUE(Idle());
        return editor_;
    }
    bool Idle() {
        std::vector<XWindow*> ws{editor_};
        for (XWindow* w : std::initializer_list<XWindow*>{Locations(), Scenes(), Added(), Catalogue(), Editor()})
            if (w) ws.push_back(w);
        Frame();
        return testsupport::RunUntilReal(
            [&] {
                for (XWindow* w : ws)
                    if (w->busy || w->pendingSelectRow >= 0) return false;
                return true;
            },
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                Frame();
            });
    }
    void Close() {
        editor_->RequestClose(false);
        for (int i = 0; i < 50 && testshell::IsListed(editor_); ++i) {
            AdvanceClock(0.1);
            Frame();
        }
        EXPECT_FALSE(testshell::IsListed(editor_));
        editor_ = nullptr;
    }
    // Selects a row of a page's list as the player does and waits.
    void Pick(XWindow* page, const char* list, int row) {
        page->SelectListRow(list, row, true);
        ASSERT_TRUE(Idle());
    }

    RescueLocSubView* Locations() const { return editor_ ? editor_->LocationPage() : nullptr; }
    SceneSubView* Scenes() const { return editor_ ? editor_->ScenePage() : nullptr; }
    SceneAddedObjSubView* Added() const { return Scenes() ? Scenes()->AddedPage() : nullptr; }
    SceneObjToAddSubView* Catalogue() const { return Scenes() ? Scenes()->CataloguePage() : nullptr; }
    SceneObjEditSubView* Editor() const { return Scenes() ? Scenes()->EditPage() : nullptr; }

    // The open box of the editor: title and text.
    std::pair<std::string, std::string> Shown() {
        auto* box = dynamic_cast<XMessageBox*>(editor_->MessageBox());
        if (!box) return {"<none>", ""};
        std::pair<std::string, std::string> r{box->Title(), box->Text()};
        box->OnButtonClicked("ok");
        Frame();
        return r;
    }
    // Loaded rows of a page (none until its first load).
    static size_t Count(XWindow* w) {
        std::vector<DBRow>* rows = w->GetDBRows();
        return rows ? rows->size() : 0u;
    }
    std::string Rows(const std::string& sql) { return Db().List(USR_DATA, sql); }

    SceneShell shell_;
    std::optional<ScopedSeam<ShellSimData>> simSeam_;
    std::optional<ScopedSeam<ShellCamera>> camSeam_;
    GameLogicFactory factory_;
    ScopedSeam<GameObjectFactory> gameSeam_{factory_};
    XCustomMission* editor_ = nullptr;
};

}  // namespace scenetest
