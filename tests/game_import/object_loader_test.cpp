// The object library sync over a fixture objects folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/paths.h"
#include "database/startup_env.h"
#include "game/flight/objects/object_handler.h"
#include "game/import/object_loader.h"
#include "game/worker_callbacks.h"
#include "support/game_threads.h"

namespace {

namespace fs = std::filesystem;
using Table = std::vector<std::vector<std::string>>;

struct StoredRow {
    int id;
    std::string file;
    std::string library;
};

struct SyncCase {
    const char* name;
    std::vector<StoredRow> rows;
    std::vector<std::string> files;  // below the objects folder
    Table expected;                  // obj_id, file_name, zolt_folder by id
};

class ObjectLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.FreshInstall();
        G_WRAPPER::ResetDriverState();
    }
    void TearDown() override { testsupport::end_game_threads(); }

    std::string Objects() const { return global_get_objects_path(); }
    void Prepare(const SyncCase& c) const
    {
        env.Exec(USR_DATA, "DELETE FROM ts_objects; DELETE FROM ts_object_scenes_zuord; DELETE FROM ts_emergency_zuord;");
        fs::remove_all(Objects());
        fs::create_directories(Objects());
        for (const StoredRow& r : c.rows) {
            env.Insert(USR_DATA, "ts_objects", {{"obj_id", std::to_string(r.id)}, {"file_name", "'" + r.file + "'"},
                                                {"zolt_folder", "'" + r.library + "'"},
                                                {"folder", "'" + Objects() + r.library + "'"}});
            env.Insert(USR_DATA, "ts_object_scenes_zuord",
                       {{"zuord_id", std::to_string(r.id)}, {"scene_id", "1"}, {"obj_id", std::to_string(r.id)}});
            env.Insert(USR_DATA, "ts_emergency_zuord", {{"emerg_id", std::to_string(r.id)}, {"obj_id", std::to_string(r.id)}});
        }
        for (const std::string& f : c.files) env.Write(Objects() + f, "OBJ\n");
    }
    Table Stored() const
    {
        return env.Rows(USR_DATA, "SELECT obj_id, file_name, zolt_folder FROM ts_objects ORDER BY obj_id");
    }

    starttest::StartupEnv env;
};

TEST_F(ObjectLoaderTest, TheTableFollowsTheFilesOfTheLibraryFolders)
{
    const std::vector<SyncCase> cases = {
        {"matching sets change nothing",
         {{3, "A.obj", "Custom/"}, {4, "B.obj", "Rescue/Injured/"}},
         {"Custom/A.obj", "Rescue/Injured/B.obj"},
         {{"3", "A.obj", "Custom/"}, {"4", "B.obj", "Rescue/Injured/"}}},
        {"a removed file",
         {{1, "A.obj", "Custom/"}, {2, "B.obj", "Custom/"}},
         {"Custom/A.obj"},
         {{"1", "A.obj", "Custom/"}}},
        {"an added file",
         {{5, "A.obj", "Custom/"}},
         {"Custom/A.obj", "Rescue/CrashedCar/Car.obj"},
         {{"5", "A.obj", "Custom/"}, {"6", "Car.obj", "Rescue/CrashedCar/"}}},
        {"a renamed file with equal counts",
         {{1, "Old.obj", "Emergency/"}, {2, "Keep.obj", "Parachute/"}},
         {"Emergency/New.obj", "Parachute/Keep.obj"},
         {{"2", "Keep.obj", "Parachute/"}, {"3", "New.obj", "Emergency/"}}},
        {"duplicate rows",
         {{1, "A.obj", "Custom/"}, {2, "A.obj", "Custom/"}},
         {"Custom/A.obj"},
         {{"1", "A.obj", "Custom/"}}},
        {"an empty table, same names in two folders, foreign folders and extensions",
         {},
         {"RampStarts/Pax/Casual/P.obj", "Custom/P.obj", "Unknown/U.obj", "Custom/readme.txt", "Custom/Big.OBJ"},
         {{"1", "P.obj", "RampStarts/Pax/Casual/"}, {"2", "P.obj", "Custom/"}}},
        {"a row of a foreign library folder",
         {{1, "U.obj", "Unknown/"}},
         {"Unknown/U.obj"},
         {}},
    };
    for (const SyncCase& c : cases) {
        Prepare(c);
        ObjectLoader loader(false);
        EXPECT_TRUE(loader.SetCountrysToImport());
        EXPECT_EQ(Stored(), c.expected) << c.name;
        // Assignments go with their rows.
        EXPECT_EQ(env.One(USR_DATA, "SELECT COUNT(*) FROM ts_object_scenes_zuord WHERE obj_id NOT IN (SELECT obj_id "
                                    "FROM ts_objects)"),
                  "0")
            << c.name;
        EXPECT_EQ(env.One(USR_DATA, "SELECT COUNT(*) FROM ts_emergency_zuord WHERE obj_id NOT IN (SELECT obj_id FROM "
                                    "ts_objects)"),
                  "0")
            << c.name;
    }
    EXPECT_EQ(env.ErrorLog(), "");
}

TEST_F(ObjectLoaderTest, NewRowsCarryTheirFolderAndDefaults)
{
    Prepare({"", {}, {"Rescue/CrashedCar/Sub/Deep.obj"}, {}});
    ObjectLoader(true).SetCountrysToImport();
    EXPECT_EQ(env.Rows(USR_DATA, "SELECT obj_id, file_name, folder, rotate_by, favorite, zolt_folder FROM ts_objects"),
              (Table{{"1", "Deep.obj", Objects() + "Rescue/CrashedCar/Sub/", "0.0", "0", "Rescue/CrashedCar/"}}));
    double current = 0.0;
    double maximum = 0.0;
    G_WRAPPER::GetLoadProgress(&current, &maximum);
    EXPECT_EQ(current, 4.0);
    EXPECT_EQ(maximum, 4.0);
}

// A row whose file now lies in another folder keeps its id, favourite and
// scenes and takes the folder the file is loaded from.
TEST_F(ObjectLoaderTest, AStoredFolderFollowsItsFileFoundElsewhere)
{
    struct Case {
        const char* name;
        std::string storedFolder;  // the row's folder, the file's folder before
        std::string file;          // below the objects folder now
        std::string library;
    };
    const std::vector<Case> cases = {
        {"the data folder moved", "/old/data/Objects/Custom/", "Custom/A.obj", "Custom/"},
        {"a link removed, its files moved in", Objects() + "Custom/Linked/", "Custom/A.obj", "Custom/"},
        {"moved within its library", Objects() + "Rescue/CrashedCar/Sub/", "Rescue/CrashedCar/Deep.obj",
         "Rescue/CrashedCar/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = fs::path(c.file).filename().string();
        Prepare({"", {}, {c.file}, {}});
        env.Insert(USR_DATA, "ts_objects", {{"obj_id", "7"}, {"file_name", "'" + name + "'"},
                                            {"zolt_folder", "'" + c.library + "'"},
                                            {"folder", "'" + c.storedFolder + "'"}, {"favorite", "1"}});
        env.Insert(USR_DATA, "ts_object_scenes_zuord", {{"zuord_id", "1"}, {"scene_id", "1"}, {"obj_id", "7"}});
        ObjectLoader(false).SetCountrysToImport();
        EXPECT_EQ(env.Rows(USR_DATA, "SELECT obj_id, file_name, folder, favorite FROM ts_objects"),
                  (Table{{"7", name, Objects() + fs::path(c.file).parent_path().string() + "/", "1"}}));
        EXPECT_EQ(env.One(USR_DATA, "SELECT obj_id FROM ts_object_scenes_zuord"), "7");
        const std::vector<XString> paths = ObjectHandler::CatalogueFolderPaths(c.library);
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_TRUE(fs::is_regular_file(std::string(paths[0]))) << paths[0];
    }
    // The same name in two sub-folders: the row keeps the one it names.
    Prepare({"", {}, {"Custom/One/A.obj", "Custom/Two/A.obj"}, {}});
    env.Insert(USR_DATA, "ts_objects", {{"obj_id", "7"}, {"file_name", "'A.obj'"}, {"zolt_folder", "'Custom/'"},
                                        {"folder", "'" + Objects() + "Custom/Two/'"}});
    ObjectLoader(false).SetCountrysToImport();
    EXPECT_EQ(env.One(USR_DATA, "SELECT folder FROM ts_objects WHERE obj_id = 7"), Objects() + "Custom/Two/");
    EXPECT_EQ(env.ErrorLog(), "");
}

TEST_F(ObjectLoaderTest, AFailedInsertLeavesNoRowOfTheRun)
{
    Prepare({"", {{1, "Gone.obj", "Custom/"}}, {"Custom/A.obj", "Custom/B.obj"}, {}});
    env.Exec(USR_DATA, "CREATE TRIGGER refuse BEFORE INSERT ON ts_objects WHEN NEW.file_name = 'B.obj' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ObjectLoader(false).SetCountrysToImport();
    // The deletion stands; no insert of the failed run does.
    EXPECT_EQ(env.One(USR_DATA, "SELECT COUNT(*) FROM ts_objects"), "0");
}

}  // namespace
