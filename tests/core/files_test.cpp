#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files.h"
#include "sim_root.h"

namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
protected:
    coretest::SimRoot sim;
    std::string dir() const { return sim.tmp.str() + "/"; }
    std::string log(const char* name) const { return sim.read(sim.plugin() + name); }
};

TEST_F(Files, ExistenceTests)
{
    sim.write(dir() + "a.txt", "x");
    EXPECT_TRUE(global_file_exists(dir() + "a.txt"));
    EXPECT_FALSE(global_file_exists(dir() + "missing.txt"));
    EXPECT_FALSE(global_file_exists(sim.tmp.str()));  // a folder
    EXPECT_FALSE(global_file_exists(dir()));         // ends with the separator
    EXPECT_FALSE(global_file_exists(""));
    EXPECT_TRUE(global_folder_exists(sim.tmp.str()));
    EXPECT_TRUE(global_is_directory(dir()));
    EXPECT_FALSE(global_folder_exists(dir() + "a.txt"));
    EXPECT_FALSE(global_folder_exists(""));
    // Names are case-sensitive.
    EXPECT_FALSE(global_file_exists(dir() + "A.TXT"));
}

TEST_F(Files, NonUtf8PathsAreWindows1252)
{
    sim.write(dir() + "M\xC3\xBC" "nchen.txt", "x");  // UTF-8 name on disk
    EXPECT_TRUE(global_file_exists(dir() + "M\xFCnchen.txt"));
    EXPECT_TRUE(global_file_exists(dir() + "M\xC3\xBCnchen.txt"));
}

TEST_F(Files, CreateDirectoryMakesEveryLevel)
{
    std::string target = dir() + "A/B/C/";
    ASSERT_TRUE(global_create_directory(target));
    EXPECT_TRUE(fs::is_directory(dir() + "A/B/C"));
    EXPECT_TRUE(global_create_directory(target));  // again: already there
    EXPECT_TRUE(global_create_directory("plainname"));
    EXPECT_FALSE(fs::exists("plainname"));
}

TEST_F(Files, CreateDirectoryReportsFailure)
{
    sim.write(dir() + "file", "x");
    EXPECT_FALSE(global_create_directory(dir() + "file/sub"));
    EXPECT_NE(log("error.log").find("[2003011308]"), std::string::npos);

    if (geteuid() != 0) {  // root may write anywhere
        fs::create_directories(dir() + "locked");
        chmod((dir() + "locked").c_str(), 0500);
        EXPECT_FALSE(global_create_directory(dir() + "locked/new"));
        chmod((dir() + "locked").c_str(), 0700);
    }
}

TEST_F(Files, CopyOverwritesAndReportsFailure)
{
    sim.write(dir() + "src", "new");
    sim.write(dir() + "dst", "old content");
    EXPECT_TRUE(global_copy_file(dir() + "src", dir() + "dst"));
    EXPECT_EQ(sim.read(dir() + "dst"), "new");
    EXPECT_FALSE(global_copy_file(dir() + "nope", dir() + "dst2"));
    EXPECT_NE(log("event.log").find("Copy File: "), std::string::npos);
    EXPECT_FALSE(fs::exists(dir() + "dst2"));
}

TEST_F(Files, DeleteWritesItsLogLines)
{
    sim.write(dir() + "gone", "x");
    EXPECT_TRUE(global_del_file(dir() + "gone"));
    EXPECT_FALSE(fs::exists(dir() + "gone"));
    std::string events = log("event.log");
    EXPECT_NE(events.find("Delete File: " + dir() + "gone"), std::string::npos);

    EXPECT_FALSE(global_del_file(dir() + "never"));
    events = log("event.log");
    size_t first = events.find("Delete File: " + dir() + "never");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(events.find("Delete File: ", first + 1), std::string::npos);  // reason line
    EXPECT_FALSE(global_del_file(sim.tmp.str()));  // folders are not deleted
    EXPECT_TRUE(fs::is_directory(sim.tmp.str()));
}

TEST_F(Files, PathTexts)
{
    EXPECT_EQ(global_get_extension("archive.tar.gz"), "gz");
    EXPECT_EQ(global_get_extension("README"), "README");
    EXPECT_EQ(global_get_extension("name."), "");
    EXPECT_EQ(global_get_extension("/x/release1.2/file"), "2/file");

    XString n = "README";
    global_remove_extension(n);
    EXPECT_EQ(n, "");
    n = "plane.acf";
    global_remove_extension(n);
    EXPECT_EQ(n, "plane");

    EXPECT_EQ(global_remove_trailing_separator("  /a/b/ "), "/a/b");
    EXPECT_EQ(global_remove_trailing_separator("/a/b//"), "/a/b/");  // one only
    EXPECT_EQ(global_add_trailing_separator(" /a/b "), "/a/b/");
    EXPECT_EQ(global_add_trailing_separator("/a/b/"), "/a/b/");
    EXPECT_EQ(global_add_trailing_separator(""), "");

    EXPECT_EQ(global_get_parent_folder(" /a/b/c.txt"), "/a/b/");
    EXPECT_EQ(global_get_parent_folder("c.txt "), "c.txt");

    EXPECT_EQ(global_get_upper_folder("/A/B/"), "/A");
    EXPECT_EQ(global_get_upper_folder("/A/B"), "/A");
    EXPECT_EQ(global_get_upper_folder("/A"), "");
    EXPECT_EQ(global_get_upper_folder("/"), "");

    XString part = "unchanged";
    EXPECT_FALSE(global_get_last_path_part("bare.txt", part));
    EXPECT_EQ(part, "unchanged");
    EXPECT_TRUE(global_get_last_path_part("/A/B", part));
    EXPECT_EQ(part, "B");
    EXPECT_TRUE(global_get_last_path_part("/A/B/", part));
    EXPECT_EQ(part, "");

    EXPECT_EQ(global_shorten_path("/x/y/Output/FMS plans/plan.fms", 2), ".../FMS plans/plan.fms");
    EXPECT_EQ(global_shorten_path("dir/plan.fms", 2), "dir/plan.fms");
    EXPECT_EQ(global_shorten_path("/plan.fms", 1), ".../plan.fms");
}

TEST_F(Files, PathParts)
{
    XString last, folder;
    ASSERT_TRUE(global_get_path_parts("/X/Aircraft/Maker/Model/model.acf", last, folder, 2));
    EXPECT_EQ(folder, "Maker/Model");
    EXPECT_EQ(last, "model.acf");

    ASSERT_TRUE(global_get_path_parts("a/b", last, folder, 3));  // reaches before the start
    EXPECT_EQ(folder, "a");
    EXPECT_EQ(last, "b");

    sim.write(dir() + "p/file.dat", "x");
    ASSERT_TRUE(global_get_path_parts(dir() + "p/file.dat", last, folder, 0));
    EXPECT_EQ(folder, dir() + "p/");
    EXPECT_EQ(last, "file.dat");
    ASSERT_TRUE(global_get_path_parts(dir() + "p/none", last, folder, 0));
    EXPECT_EQ(folder, dir() + "p/none/");

    EXPECT_FALSE(global_get_path_parts("bare", last, folder, 1));
}

TEST_F(Files, VolumesAndLinks)
{
    std::vector<XString> vols{"stale"};
    global_get_volumes(vols);
    ASSERT_EQ(vols.size(), 1u);
    EXPECT_EQ(vols[0], "/");

    sim.write(dir() + "real/target.txt", "x");
    fs::create_symlink("real/target.txt", dir() + "link");
    EXPECT_EQ(global_get_ink_file_data(dir() + "link"), dir() + "real/target.txt");
    EXPECT_EQ(log("error.log").find("[2003011601]"), std::string::npos);
    // What is no link gives no target and one error line each.
    EXPECT_EQ(global_get_ink_file_data(dir() + "real/target.txt"), "");
    sim.write(dir() + "shortcut.lnk", "not a link here");
    EXPECT_EQ(global_get_ink_file_data(dir() + "shortcut.lnk"), "");
    const std::string errors = log("error.log");
    const size_t first = errors.find("[2003011601]");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(errors.find("[2003011601]", first + 1), std::string::npos);
}

}  // namespace
