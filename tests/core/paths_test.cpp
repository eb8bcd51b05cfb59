#include <gtest/gtest.h>

#include <filesystem>

#include "core/datacont.h"
#include "core/files.h"
#include "core/ini.h"
#include "core/paths.h"
#include "sim_root.h"

namespace fs = std::filesystem;

namespace {

TEST(Paths, SimulatorTreeGetters)
{
    coretest::SimRoot sim(12000);
    const std::string r = sim.root;
    struct Case {
        XString (*fn)();
        std::string expected;
    } table[] = {
        {global_get_plugin_path, r + "Resources/plugins/Zoltair/"},
        {global_get_sounds_path, r + "Resources/plugins/Zoltair/sounds/"},
        {global_get_textures_path, r + "Resources/plugins/Zoltair/textures/"},
        {global_get_music_path, r + "Resources/plugins/Zoltair/music/"},
        {global_get_64_path, r + "Resources/plugins/Zoltair/64/"},
        {global_get_xpl_path, r + "Resources/plugins/Zoltair/64/lin.xpl"},
        {global_get_aircraft_path, r + "Aircraft/"},
        {global_get_custom_scenery_path, r + "Custom Scenery/"},
        {global_get_default_scenery_path, r + "Resources/default scenery/"},
        {global_get_rep_preferences_path, r + "Output/preferences/REP/"},
        {global_get_fms_plans_path, r + "Output/FMS plans/"},
        {global_get_global_airports_path, r + "Global Scenery/Global Airports/Earth nav data/"},
    };
    for (const Case& c : table)
        EXPECT_EQ(c.fn(), c.expected);
    EXPECT_FALSE(fs::exists(r + "Aircraft"));  // nothing created

    EXPECT_EQ(global_get_64_data_path(), r + "Resources/plugins/Zoltair/64/data/");
    EXPECT_TRUE(fs::is_directory(r + "Resources/plugins/Zoltair/64/data"));
    EXPECT_EQ(global_get_tmp_images_path(), r + "Resources/plugins/Zoltair/64/data/tmp/Images/");
    EXPECT_TRUE(fs::is_directory(r + "Resources/plugins/Zoltair/64/data/tmp/Images"));
    EXPECT_EQ(global_get_missiondata_path(), r + "Resources/plugins/Zoltair/missiondata/");
    EXPECT_TRUE(fs::is_directory(r + "Resources/plugins/Zoltair/missiondata"));
}

TEST(Paths, VersionElevenLayout)
{
    coretest::SimRoot sim(11999);
    EXPECT_EQ(global_get_global_airports_path(),
              sim.root + "Custom Scenery/Global Airports/Earth nav data/");
    XString utf8;
    EXPECT_EQ(global_get_db_file_path(1, utf8), sim.tmp.str() + "/xdg/Zoltair/database/world.zlt");
}

TEST(Paths, DefaultDataFolderAndDatabaseFiles)
{
    coretest::SimRoot sim(12000);
    const std::string data = sim.tmp.str() + "/xdg/Zoltair";
    EXPECT_EQ(global_get_documents_path(), sim.tmp.str() + "/xdg");
    EXPECT_EQ(global_get_data_path(), data);
    EXPECT_EQ(global_get_data_path_copy(), data);
    EXPECT_FALSE(fs::exists(data));  // the default is not created by itself

    EXPECT_EQ(global_get_export_path(), data + "/Export/");
    EXPECT_TRUE(fs::is_directory(data + "/Export"));
    EXPECT_EQ(global_get_import_path(), data + "/Import/");
    EXPECT_EQ(global_get_music_data_path(), data + "/music/");
    EXPECT_EQ(global_get_objects_path(), data + "/objects/");
    EXPECT_EQ(global_get_database_path(), data + "/database/");

    struct Case {
        int kind;
        std::string file;
    } table[] = {
        {7, data + "/database/user.zlt"},
        {9, data + "/database/sync.zlt"},
        {2, data + "/database/zoltair.zlt"},
        {1, data + "/database/world_12.zlt"},
        {8, data + "/database/world.zlt"},
        {6, sim.plugin() + "64/data/init_data"},
    };
    for (const Case& c : table) {
        XString utf8;
        EXPECT_EQ(global_get_db_file_path(c.kind, utf8), c.file);
        EXPECT_EQ(utf8, c.file);
    }
    for (int kind : {0, 3, 4, 5, 42}) {
        XString utf8 = "kept";
        EXPECT_EQ(global_get_db_file_path(kind, utf8), "");
        EXPECT_EQ(utf8, "kept");
    }
}

TEST(Paths, DataFolderFromSetting)
{
    coretest::SimRoot sim;
    std::string wanted = sim.tmp.str() + "/Game Data";
    ASSERT_TRUE(global_set_ini_value("SETTINGS", "durar_data_path", DataCont(XString("  " + wanted + "/ "))));
    EXPECT_EQ(global_get_data_path(), wanted);
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_EQ(global_get_export_path(), wanted + "/Export/");
}

TEST(Paths, UnusableDataSettingFallsBack)
{
    coretest::SimRoot sim;
    sim.write(sim.tmp.str() + "/afile", "x");
    for (std::string value : {sim.tmp.str() + "/afile/sub", std::string("")}) {
        global_reset_all_path_caches();
        global_clear_ini_cache();
        ASSERT_TRUE(global_set_ini_value("SETTINGS", "durar_data_path", DataCont(XString(value))));
        EXPECT_EQ(global_get_data_path(), sim.tmp.str() + "/xdg/Zoltair") << value;
    }
}

TEST(Paths, DocumentsFallbacks)
{
    coretest::SimRoot sim;
    std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (sim.tmp.str() + "/home").c_str(), 1);
    global_reset_all_path_caches();
    EXPECT_EQ(global_get_documents_path(), sim.tmp.str() + "/home/.local/share");

    unsetenv("HOME");
    global_reset_all_path_caches();
    EXPECT_EQ(global_get_documents_path(), sim.plugin() + "data");
    EXPECT_EQ(global_get_data_path(), sim.plugin() + "data/Zoltair");
    if (!oldHome.empty())
        setenv("HOME", oldHome.c_str(), 1);
}

TEST(Paths, SubFolderFallsBackToPluginDataFolder)
{
    coretest::SimRoot sim;
    // The data folder is a file: its sub-folders cannot be made.
    sim.write(sim.tmp.str() + "/xdg/Zoltair", "x");
    std::string fallback = sim.plugin() + "data/Export/";
    EXPECT_EQ(global_get_export_path(), fallback);
    EXPECT_EQ(global_get_export_path(), fallback);
    global_reset_data_folder_caches();
    fs::remove(sim.tmp.str() + "/xdg/Zoltair");
    EXPECT_EQ(global_get_export_path(), sim.tmp.str() + "/xdg/Zoltair/Export/");
}

TEST(Paths, TrainerFolderIsASetting)
{
    coretest::SimRoot sim;
    EXPECT_EQ(global_get_trainer_fpln_path(), sim.tmp.str() + "/xdg/Trainers/Databases/FPLN/");
    ASSERT_TRUE(global_set_ini_value("SETTINGS", "trainer_fpln_path", DataCont(XString("/opt/fpln"))));
    EXPECT_EQ(global_get_trainer_fpln_path(), "/opt/fpln/");
}

}  // namespace
