// The settings window's points of interest, ramp objects and emergency
// scene pages.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>

#include "core/paths.h"
#include "support/list_rows.h"
#include "support/failing_disk.h"
#include "support/filled_text.h"
#include "game/flight/game_logic.h"
#include "game/game_control.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "settings_fixture.h"
#include "support/idle_game_object.h"
#include "ui/widgets/list.h"
#include "support/copy_name_edits.h"

namespace settingstest {
namespace {

using settings_page::AsInt;
using testsupport::Filled;

// Records what the pages ask of the game object.
struct ObjectsGame : testsupport::IdleGameObject {
    struct Log {
        std::vector<std::string> calls;
        std::vector<int32_t> placed;  // handed back by the scene
        bool canStage = true;
        bool staged = false;
    };
    Log* log;
    explicit ObjectsGame(Log* l) : log(l) {}
    void PreviewSceneFile(const XString& file, float rotation) override {
        log->calls.push_back("preview " + std::string(file) + " " + std::to_string(static_cast<int>(rotation)));
    }
    void PlacePaxAndCargo(const XString&, uint32_t type, uint32_t pax, uint32_t cargo, uint8_t,
                          std::vector<int32_t>& ids) override {
        log->calls.push_back("scene " + std::to_string(type) + "/" + std::to_string(pax) + "/" + std::to_string(cargo));
        ids = log->placed;
    }
    void SetObjectData(const DataCont&, uint8_t) override { log->calls.push_back("refresh"); }
    void RemovePaxAndCargoObjects() override { log->calls.push_back("remove scene"); }
    bool StartEmergencyScene(const XString&, const XString&) override {
        if (log->staged) {
            log->staged = false;
            return true;
        }
        log->staged = log->canStage;
        return log->canStage;
    }
};

class DataPagesTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        DatabaseHandler handler;
        LocalDBData user(USR_DATA, true);
        for (const TableFieldDef* defs : {table_def::ts_objects, table_def::ts_pois, table_def::ts_emergency_zuord})
            handler.CreateTable(user, defs);
    }
    void TearDown() override {
        G_WRAPPER::DestroyGameObject();
        SettingsTest::TearDown();
    }

    void Object(int id, const std::string& folder, int rotation, const std::string& file = "") {
        const std::string name = file.empty() ? "o" + std::to_string(id) + ".obj" : file;
        const std::string dir = std::string(global_get_objects_path()) + folder;
        std::filesystem::create_directories(dir);
        std::ofstream(dir + name) << "I\n800\nOBJ\n";
        Db().Insert(USR_DATA, "ts_objects",
                    {{"obj_id", std::to_string(id)}, {"file_name", "'" + name + "'"},
                     {"zolt_folder", "'" + folder + "'"}, {"folder", "'" + dir + "'"},
                     {"rotate_by", std::to_string(rotation)}, {"favorite", "0"}});
    }
    // obj_id of every row the list shows in the scene colour.
    static std::vector<int> Coloured(XWindow* page) {
        std::vector<int> ids;
        auto* l = dynamic_cast<XList*>(page->FindElement("object_list"));
        const std::vector<DBRow>* rows = page->GetDBRows();
        if (!l || !rows) return ids;
        for (int i = 0; i < l->RowCount() && i < static_cast<int>(rows->size()); ++i) {
            Int_COLOR c;
            if (l->CellColour(i, 0, c) && c.red == 28 && c.green == 142 && c.blue == 62)
                ids.push_back(AsInt(FindCell((*rows)[i], "obj_id")->value));
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static size_t Count(XWindow* w) {
        std::vector<DBRow>* rows = w->GetDBRows();
        return rows ? rows->size() : 0u;
    }
    void Click(XWindow* page, const char* button) {
        page->OnButtonClicked(button);
        WaitLoaded({page});
    }
    ObjectsSubView* Objects() { return OpenPage<ObjectsSubView>("objects_subview", 4); }

    ObjectsGame::Log log_;
};

TEST_F(DataPagesTest, RotationStepsAreStoredAndShownOnTheTestObject) {
    testsupport::GameFactoryOf factory([&] { return std::make_unique<ObjectsGame>(&log_); });
    ScopedSeam<GameObjectFactory> seam(factory);
    Object(1, "RampStarts/Pax/Casual/", 350, "man.obj");
    Object(2, "RampStarts/Luggage/Cargo/", 0, "box.obj");
    Object(3, "RampStarts/Vehicles/Bus/", 20, "bus.obj");
    Object(4, "Custom/", 0);
    // Another spelling of a ramp-start folder: the game places it, so it is listed.
    Object(5, "rampstarts/pax/casual/", 0, "woman.obj");
    ObjectsSubView* page = Objects();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Count(page), 4u) << "only the ramp-start folders";
    auto* list = dynamic_cast<XList*>(page->FindElement("object_list"));
    ASSERT_NE(list, nullptr);
    const std::string objects = global_get_objects_path();
    EXPECT_EQ(testsupport::ShownListRows(list),
              (std::vector<std::string>{"man.obj | " + objects + "RampStarts/Pax/Casual/ | 350,00",
                                        "box.obj | " + objects + "RampStarts/Luggage/Cargo/ | 0,00",
                                        "bus.obj | " + objects + "RampStarts/Vehicles/Bus/ | 20,00",
                                        "woman.obj | " + objects + "rampstarts/pax/casual/ | 0,00"}));

    struct Case {
        int obj;
        const char* button;
        int stored;
        const char* shown;
    };
    for (const Case c : {Case{1, "rotate_rigth", 5, "preview man.obj 5"}, Case{2, "rotate_left", 345, "preview box.obj 345"},
                         Case{3, "rotate_left", 5, "preview bus.obj 5"}}) {
        SCOPED_TRACE(c.obj);
        SelectRow(page, "object_list", "obj_id", c.obj);
        log_.calls.clear();
        Click(page, c.button);
        EXPECT_EQ(Sql(USR_DATA, "SELECT rotate_by FROM ts_objects WHERE obj_id = " + std::to_string(c.obj)),
                  std::to_string(c.stored) + ".0");
        EXPECT_EQ(AsInt(page->GetDBValue("rotate_by")), c.stored);
        EXPECT_EQ(log_.calls, std::vector<std::string>{c.shown});
    }
}

TEST_F(DataPagesTest, TheSceneIsCheckedPlacedAndColoursItsRows) {
    testsupport::GameFactoryOf factory([&] { return std::make_unique<ObjectsGame>(&log_); });
    ScopedSeam<GameObjectFactory> seam(factory);
    G_WRAPPER::StoreLoaderFlags(true, false, true, true);
    Object(1, "RampStarts/Pax/Casual/", 0);
    Object(2, "RampStarts/Luggage/Casual/", 90);
    Object(3, "RampStarts/Luggage/Cargo/", 0);
    ObjectsSubView* page = Objects();
    ASSERT_NE(page, nullptr);
    SelectRow(page, "object_list", "obj_id", 2);
    auto blinking = [&](const char* name) { return page->FindElement(name)->blinkOn; };

    struct Case {
        int type;
        const char* pax;
        const char* cargo;
        const char* blinks;  // nullptr: placed
    };
    const Case cases[] = {
        {0, "8", "100", "miss_type"}, {1, "", "100", "pax_cnt"}, {5, "", "", "pax_cnt"}, {7, "", "", "pax_cnt"},
        {2, "4", "", "cargo_weight"}, {8, "", "", "cargo_weight"}, {9, "", "", "cargo_weight"},
        {1, "24", "", nullptr},       {9, "", "2400", nullptr},     {10, "", "", nullptr},
    };
    log_.placed = {1, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        for (const char* n : {"miss_type", "pax_cnt", "cargo_weight"}) page->FindElement(n)->StopBlink();
        page->SetElementValue("miss_type", DataCont(c.type));
        page->SetElementValue("pax_cnt", DataCont(c.pax));
        page->SetElementValue("cargo_weight", DataCont(c.cargo));
        log_.calls.clear();
        Click(page, "show_scene");
        EXPECT_TRUE(page->SceneShown()) << "set even when it stopped early";
        if (c.blinks) {
            EXPECT_TRUE(blinking(c.blinks));
            EXPECT_TRUE(log_.calls.empty());
        } else {
            EXPECT_EQ(log_.calls, std::vector<std::string>{"scene " + std::to_string(c.type) + "/" +
                                                           (*c.pax ? c.pax : "0") + "/" + (*c.cargo ? c.cargo : "0")});
            EXPECT_EQ(Coloured(page), (std::vector<int>{1, 3}));
        }
    }

    // While the scene is shown a rotation places it again; the test object removes it first.
    log_.calls.clear();
    Click(page, "rotate_rigth");
    Click(page, "test_object");
    Click(page, "rotate_rigth");
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"refresh", "remove scene", "preview o2.obj 105",
                                                    "preview o2.obj 120"}));
    EXPECT_FALSE(page->SceneShown());

    // With the ramp objects off nothing is placed and the colours go.
    G_WRAPPER::StoreLoaderFlags(false, false, true, true);
    page->SetElementValue("miss_type", DataCont(10));
    log_.calls.clear();
    Click(page, "show_scene");
    EXPECT_TRUE(log_.calls.empty());
    EXPECT_TRUE(Coloured(page).empty());
}

TEST_F(DataPagesTest, TheRealGameObjectHandsBackThePlacedObjects) {
    GameLogicFactory real;
    ScopedSeam<GameObjectFactory> seam(real);
    G_WRAPPER::StoreLoaderFlags(true, false, true, true);
    Object(1, "RampStarts/Pax/Casual/", 0);
    Object(2, "RampStarts/Vehicles/Bus/", 0);
    ObjectsSubView* page = Objects();
    ASSERT_NE(page, nullptr);
    SelectRow(page, "object_list", "obj_id", 1);
    page->SetElementValue("miss_type", DataCont(1));
    page->SetElementValue("pax_cnt", DataCont("2"));
    Click(page, "show_scene");
    EXPECT_EQ(Coloured(page), std::vector<int>{1}) << "the passenger object, not the bus";

    // A rotation re-places the scene on the same game object.
    GameObject* game = G_WRAPPER::CurrentGameObject();
    ASSERT_NE(game, nullptr);
    Click(page, "rotate_left");
    EXPECT_EQ(G_WRAPPER::CurrentGameObject(), game);
    EXPECT_EQ(Sql(USR_DATA, "SELECT rotate_by FROM ts_objects WHERE obj_id = 1"), "345.0");
}

TEST_F(DataPagesTest, NothingActsWithoutARowAndTheReloadIsAsked) {
    testsupport::GameFactoryOf factory([&] { return std::make_unique<ObjectsGame>(&log_); });
    ScopedSeam<GameObjectFactory> seam(factory);
    {
        ObjectsSubView* page = Objects();
        ASSERT_NE(page, nullptr);
        page->SetElementValue("miss_type", DataCont(10));
        for (const char* b : {"check_files", "show_scene", "test_object", "rotate_left", "rotate_rigth"}) {
            Click(page, b);
            EXPECT_EQ(Asked().id, 0u) << b;
        }
        EXPECT_FALSE(page->SceneShown());
        EXPECT_TRUE(log_.calls.empty());
    }
    Object(1, "RampStarts/Pax/Casual/", 0);
    ObjectsSubView* page = Objects();
    ASSERT_NE(page, nullptr);
    SelectRow(page, "object_list", "obj_id", 1);
    Click(page, "check_files");
    EXPECT_EQ(Asked().id, 400u);
    Answer(false);
    EXPECT_FALSE(Asked("ReInitObjects"));
    EXPECT_FALSE(Hidden());
    Click(page, "check_files");
    Answer(true);
    EXPECT_TRUE(Asked("ReInitObjects"));
    EXPECT_TRUE(Hidden());

    // Closing the window removes the passenger and cargo objects.
    G_WRAPPER::PreviewSceneFile("x.obj", 0);  // the game object exists
    log_.calls.clear();
    settings_->RequestClose(false);
    simhost::advance_seconds(2.0);
    EXPECT_NE(std::find(log_.calls.begin(), log_.calls.end(), "remove scene"), log_.calls.end());
}

TEST_F(DataPagesTest, TheEmergencySceneIsComposedAndTried) {
    testsupport::GameFactoryOf factory([&] { return std::make_unique<ObjectsGame>(&log_); });
    ScopedSeam<GameObjectFactory> seam(factory);
    Object(1, "Emergency/", 0, "fire.obj");
    Object(2, "Emergency/", 0, "truck.obj");
    Object(3, "Custom/", 0, "hut.obj");
    Object(4, "Emergencyx/", 0, "near.obj");
    auto* page = OpenPage<EmergencySubView>("emergency_admin", 7);
    ASSERT_NE(page, nullptr);
    EmergencyObjToAddSubView* picker = page->Picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(WaitLoaded({page, picker}));
    EXPECT_EQ(Count(page), 0u);
    EXPECT_EQ(Count(picker), 2u) << "only the emergency folder";
    auto rows = [&] { return Sql(USR_DATA, "SELECT emerg_id || ':' || obj_id FROM ts_emergency_zuord ORDER BY 1"); };

    // Nothing picked: nothing assigned.
    picker->SelectRecord(-1, false);
    Click(page, "set_zurd");
    EXPECT_EQ(rows(), "");

    SelectRow(picker, "object_list", "obj_id", 2);
    Click(page, "set_zurd");
    ASSERT_TRUE(WaitLoaded({page, picker}));
    SelectRow(picker, "object_list", "obj_id", 2);
    Click(page, "set_zurd");
    ASSERT_TRUE(WaitLoaded({page, picker}));
    EXPECT_EQ(rows(), "1:2,2:2");
    EXPECT_EQ(Sql(USR_DATA, "SELECT x_offset || '/' || z_offset || '/' || rotate_by FROM ts_emergency_zuord "
                            "WHERE emerg_id = 1"),
              "0.0/0.0/0.0");
    EXPECT_TRUE(G_WRAPPER::IsEmergencyObjectsLoaded());
    EXPECT_EQ(Count(page), 2u);
    EXPECT_EQ(Count(picker), 2u) << "the picker is read again after the page";
    // Both lists as the player reads them: the scene's two trucks, the emergency folder's objects.
    const std::string emergency = std::string(global_get_objects_path()) + "Emergency/";
    struct Shown {
        XWindow* view;
        const char* list;
        std::vector<std::string> rows;
    };
    for (const Shown& s : {Shown{page, "snene_object_list", {"truck.obj | " + emergency, "truck.obj | " + emergency}},
                           Shown{picker, "object_list", {"fire.obj | 0 | " + emergency, "truck.obj | 0 | " + emergency}}}) {
        auto* list = dynamic_cast<XList*>(s.view->FindElement(s.list));
        ASSERT_NE(list, nullptr) << s.list;
        EXPECT_EQ(testsupport::ShownListRows(list), s.rows) << s.list;
    }

    // The picker is read again after every read of the page: a new emergency object shows.
    Object(5, "Emergency/", 0, "tent.obj");
    page->LoadDBData(false, true);
    ASSERT_TRUE(WaitLoaded({page, picker}));
    EXPECT_EQ(Count(picker), 3u);

    SelectRow(page, "snene_object_list", "emerg_id", 2);
    Click(page, "erase_zurd");
    ASSERT_TRUE(WaitLoaded({page, picker}));
    EXPECT_EQ(rows(), "1:2") << "only the selected assignment";

    // Staged, then removed: no box either time; a failed staging shows 979/980.
    Click(page, "test_emergency");
    EXPECT_TRUE(log_.staged);
    Click(page, "test_emergency");
    EXPECT_FALSE(log_.staged);
    EXPECT_EQ(Asked().title, "");
    log_.canStage = false;
    Click(page, "test_emergency");
    EXPECT_EQ(Asked().title, T(979));
    EXPECT_EQ(Asked().text, T(980));
}

// The point's name reaches the server copy: its edit takes no more.
TEST_F(DataPagesTest, PointsPageTakesNoLongerNameThanTheServerCopyHolds) {
    auto* page = OpenPage<PoiSubView>("settings_pois", 6);
    ASSERT_NE(page, nullptr);
    testsupport::ExpectEditsHoldAtMost(page, {"poi_bez"});
}

TEST_F(DataPagesTest, PointsPageExportsAndImportsThroughItsBoxes) {
    Db().Insert(USR_DATA, "ts_pois", {{"poi_id", "3"}, {"poi_bez", "'Tower'"}, {"latitude", "1.5"}, {"longitude", "2.5"}});
    auto* page = OpenPage<PoiSubView>("settings_pois", 6);
    ASSERT_NE(page, nullptr);
    auto* list = dynamic_cast<XList*>(page->FindElement("pois_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(testsupport::ShownListRows(list), (std::vector<std::string>{"Tower | 1,50 | 2,50"}));
    page->SelectRecord(-1, false);
    Click(page, "export_scene");
    EXPECT_EQ(Asked().title, T(795));
    EXPECT_EQ(Asked().text, T(2612151901u)) << "nothing selected: nothing written";
    Answer(true);

    SelectRow(page, "pois_list", "poi_id", 3);
    Click(page, "export_scene");
    const std::string text = Asked().text;
    const size_t at = text.find(std::string(global_get_export_path()));
    ASSERT_NE(at, std::string::npos) << text;
    const std::string path = text.substr(at);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    Answer(true);

    // The import runs on a job; the page takes its outcome in a later frame.
    auto import = [page](const std::string& file) {
        page->OnModalWinRet(DataCont(file), true);
        while (page->ImportRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            page->PollImport();
        }
    };
    // The same point again: box 810/811 with the line and name, nothing
    // inserted.
    import(path);
    EXPECT_EQ(Asked().title, T(810));
    EXPECT_EQ(Asked().text, T(811) + "\n" + Filled(2612159851u, {"2"}) + "Tower");
    Answer(true);
    Db().Exec(USR_DATA, "UPDATE ts_pois SET poi_bez = 'Old tower'");
    import(path);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Sql(USR_DATA, "SELECT poi_id || ':' || poi_bez FROM ts_pois ORDER BY 1"), "3:Old tower,4:Tower");
    EXPECT_EQ(Count(page), 2u) << "reloaded";
    EXPECT_EQ(Asked().title, T(810));
    EXPECT_EQ(Asked().text, Filled(2612118461u, {"1"}));
    Answer(true);
    page->OnModalWinRet(DataCont(std::string(1, '\0')), true);
    EXPECT_FALSE(page->ImportRunning());
    EXPECT_EQ(Asked().id, 0u);

    // A refused file: its line and reason in box 808, nothing inserted.
    const std::string bad = std::string(global_get_import_path()) + "bad.xpoi";
    std::filesystem::create_directories(std::string(global_get_import_path()));
    std::ofstream(bad, std::ios::binary) << "[ts_pois; latitude; longitude; poi_bez]\n999;2;Far\n";
    import(bad);
    EXPECT_EQ(Asked().title, T(808));
    EXPECT_EQ(Asked().text.rfind(Filled(2612159851u, {"2"}), 0), 0u) << Asked().text;
    Answer(true);

    // The page's own fields, checked as the scene editor's: a latitude out of
    // range, a longitude out of range or no name is refused with a box.
    const std::string points = Sql(USR_DATA, "SELECT poi_id || ':' || poi_bez || ':' || latitude FROM ts_pois ORDER BY 1");
    const std::pair<const char*, const char*> typed[] = {{"latitude", "999"}, {"longitude", "-200"}, {"poi_bez", "  "}};
    for (const auto& [field, value] : typed) {
        SCOPED_TRACE(field);
        SelectRow(page, "pois_list", "poi_id", 3);
        page->SetElementValue(field, DataCont(value), "");
        page->OnStandardButton(202);
        ASSERT_TRUE(WaitLoaded({page}));
        EXPECT_EQ(Asked().title, T(static_cast<int>(2612159860u)));
        Answer(true);
        EXPECT_EQ(Sql(USR_DATA, "SELECT poi_id || ':' || poi_bez || ':' || latitude FROM ts_pois ORDER BY 1"), points);
    }
}

// Every import of the points page ends with a box that says how it went:
// how many points came in, or why nothing did.
TEST_F(DataPagesTest, EveryPointsImportSaysHowItEnded) {
    Db().Insert(USR_DATA, "ts_pois", {{"poi_id", "3"}, {"poi_bez", "'Tower'"}, {"latitude", "1.5"}, {"longitude", "2.5"}});
    auto* page = OpenPage<PoiSubView>("settings_pois", 6);
    ASSERT_NE(page, nullptr);
    const std::string folder = std::string(global_get_import_path());
    std::filesystem::create_directories(folder);
    const std::string pipe = folder + "pipe.xpoi";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    XString userDb;
    global_get_db_file_path(USR_DATA, userDb);
    auto utf16 = [](const std::string& ascii) {
        std::string out = "\xFF\xFE";
        for (char c : ascii) out += std::string{c, '\0'};
        return out;
    };
    const std::string header = " [ts_pois; latitude; longitude; poi_bez]";
    const std::string three = header + "\n5.5;6.5;Hill\n7.5;8.5;\"Gate; [A]\"\n9.5;10.5;Wood\n";
    using Disk = testsupport::FailingDisk::Mode;
    struct Case {
        const char* what;
        std::string file;     // written to in.xpoi; empty: the path is used as it is
        std::string path;
        Disk disk;
        int title;
        std::string text;     // "#": the path
        std::string points;   // added to 3:Tower
    } cases[] = {
        {"several points", three, "", Disk::Off, 810, Filled(2612118461u, {"3"}),
         ",4:Hill,5:Gate; [A],6:Wood"},
        {"UTF-16", utf16(header + "\r\n5.5;6.5;Hill\r\n"), "", Disk::Off, 810, Filled(2612118461u, {"1"}), ",4:Hill"},
        {"lone CR line ends", header + "\r5.5;6.5;Hill\r7.5;8.5;Wood\r", "", Disk::Off, 810,
         Filled(2612118461u, {"2"}), ",4:Hill,5:Wood"},
        {"a bracket in a name", header + "\n5.5;6.5;Gate [A]\n", "", Disk::Off, 810, Filled(2612118461u, {"1"}),
         ",4:Gate [A]"},
        {"the disk full", three, "", Disk::Full, 783, T(static_cast<int>(2612118457u)), ""},
        {"the database read-only", three, "", Disk::ReadOnly, 783, T(static_cast<int>(2612118458u)), ""},
        {"a file that is gone", "", folder + "gone.xpoi", Disk::Off, 783,
         T(784) + "#\n" + T(static_cast<int>(2612118451u)), ""},
        {"a pipe", "", pipe, Disk::Off, 783, T(784) + "#\n" + T(static_cast<int>(2612118453u)), ""},
        {"UTF-32", std::string("\xFF\xFE\0\0[\0\0\0", 8), "", Disk::Off, 783,
         T(784) + "#\n" + Filled(2612118455u, {"UTF-32"}), ""},
        {"no point in the file", "[ts_other; a]\n1;\n", "", Disk::Off, 808, T(static_cast<int>(2612159880u)), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Db().Exec(USR_DATA, "DELETE FROM ts_pois WHERE poi_id > 3");
        std::string path = c.path;
        if (path.empty()) {
            path = folder + "in.xpoi";
            std::ofstream(path, std::ios::binary | std::ios::trunc) << c.file;
        }
        {
            testsupport::FailingDisk disk;
            disk.Arm(c.disk == Disk::Off ? std::string() : std::string(userDb), c.disk);
            page->OnModalWinRet(DataCont(path), true);
            while (page->ImportRunning()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                page->PollImport();
            }
        }
        ASSERT_TRUE(WaitLoaded({page}));
        std::string text = c.text;
        if (text.find('#') != std::string::npos) text.replace(text.find('#'), 1, path);
        EXPECT_EQ(Asked().title, T(c.title));
        EXPECT_EQ(Asked().text, text);
        Answer(true);
        EXPECT_EQ(Sql(USR_DATA, "SELECT poi_id || ':' || poi_bez FROM ts_pois ORDER BY 1"), "3:Tower" + c.points);
    }
}

}  // namespace
}  // namespace settingstest
