#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/folder_scan.h"
#include "sim_root.h"

namespace fs = std::filesystem;

namespace {

class FolderScan : public ::testing::Test {
protected:
    coretest::SimRoot sim;
    std::string base() const { return sim.tmp.str() + "/tree/"; }
    void touch(const std::string& rel) { sim.write(base() + rel, "x"); }
    // Results relative to the tree, as a set.
    std::set<std::string> rel(const std::vector<XString>& out) const
    {
        std::set<std::string> s;
        for (const XString& p : out)
            s.insert(p.rfind(base(), 0) == 0 ? p.substr(base().size()) : std::string(p));
        return s;
    }
    std::vector<XString> scan(const std::string& filter, bool recurse = true, int depth = 0,
                              const std::string& level = "", bool exact = true)
    {
        std::vector<XString> out{"stale"};
        global_get_file_list(out, base(), filter, recurse, depth, level, exact);
        return out;
    }
};

TEST_F(FolderScan, EmptyFolderGivesDriveRoots)
{
    std::vector<XString> out;
    EXPECT_TRUE(global_get_file_list(out, "", ".acf", true, 0, "", true));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], "/");
}

TEST_F(FolderScan, ExactExtensionAndPatterns)
{
    touch("b.acf");
    touch("b.acf.bak");
    touch("dir.acf/readme.txt");
    touch("img/a.png");
    touch("img/a.PNG");
    touch("img/c.tiff");
    using S = std::set<std::string>;
    EXPECT_EQ(rel(scan(".acf")), (S{"b.acf"}));
    EXPECT_EQ(rel(scan(".acf", true, 0, "", false)), (S{"b.acf", "b.acf.bak", "dir.acf/readme.txt"}));
    EXPECT_EQ(rel(scan(".jpg|.tiff| .png |.bmp")), (S{"img/a.png", "img/c.tiff"}));
    EXPECT_EQ(rel(scan(".*", false)), (S{"b.acf", "b.acf.bak"}));
    std::vector<XString> out = scan(".xyz");
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(global_get_file_list(out, base(), ".xyz", true, 0, "", true));
}

TEST_F(FolderScan, DepthAndLevelName)
{
    touch("pack/Earth nav data/apt.dat");
    touch("pack/other/apt.dat");
    touch("pack/Earth nav data/deeper/apt.dat");
    touch("top.dat");
    using S = std::set<std::string>;
    EXPECT_EQ(rel(scan(".dat", true, 2, "Earth nav data")), (S{"top.dat", "pack/Earth nav data/apt.dat"}));
    EXPECT_EQ(rel(scan(".dat", true, 1)), (S{"top.dat"}));
    EXPECT_EQ(rel(scan(".dat", true, 0)).size(), 4u);
}

TEST_F(FolderScan, StopWhenFoundFilesFirstAndExclusions)
{
    touch("Plane/plane.acf");
    touch("Plane/liveries/x/alt.acf");
    touch("Other/sub/deep.acf");
    touch("Other/liveries/skip.acf");
    touch("start.acf");
    std::vector<XString> out;
    std::vector<XString> none;
    ASSERT_TRUE(global_get_folder_files(out, base(), ".acf", true, 10, "", true, true, none, false, true));
    using S = std::set<std::string>;
    // Sub-folders of the start folder are entered even though it has a match.
    EXPECT_EQ(rel(out), (S{"start.acf", "Plane/plane.acf", "Other/sub/deep.acf", "Other/liveries/skip.acf"}));

    std::vector<XString> excluded{"liveries"};
    ASSERT_TRUE(global_get_folder_files(out, base(), ".acf", true, 10, "", true, false, excluded, false, false));
    EXPECT_EQ(rel(out), (S{"start.acf", "Plane/plane.acf", "Other/sub/deep.acf"}));
}

TEST_F(FolderScan, FilesFirstOrderAndFolderListing)
{
    touch("a/inner.txt");
    touch("z.txt");
    std::vector<XString> out;
    std::vector<XString> none;
    ASSERT_TRUE(global_get_folder_files(out, base(), ".txt", false, 0, "", true, false, none, true, true));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], base() + "z.txt");
    EXPECT_EQ(out[1], base() + "a/");

    ASSERT_TRUE(global_get_folder_files(out, base(), ".txt", true, 0, "", true, false, none, true, true));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], base() + "z.txt");
    EXPECT_EQ(out[1], base() + "a/inner.txt");  // a folder's results before the folder itself
    EXPECT_EQ(out[2], base() + "a/");
}

TEST_F(FolderScan, LinksAreFollowedWithoutLooping)
{
    touch("music/a.ogg");
    touch("store/b.ogg");
    touch("real.ogg.target");
    fs::create_directories(base() + "lib");
    fs::create_directory_symlink(base() + "store", base() + "lib/linked");
    fs::create_directory_symlink(base(), base() + "lib/loop");        // back to the top
    fs::create_directory_symlink(base() + "music", base() + "again");  // scanned already
    fs::create_symlink(base() + "missing.ogg", base() + "dangling.ogg");
    std::vector<XString> out = scan(".ogg");
    std::multiset<std::string> seen;
    for (const XString& p : out)
        seen.insert(fs::path(std::string(p)).filename().string());
    EXPECT_EQ(seen.count("a.ogg"), 1u);
    EXPECT_EQ(seen.count("b.ogg"), 1u);
    EXPECT_EQ(seen.count("dangling.ogg"), 0u);
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(FolderScan, WhatALinkLeadsToKeepsTheLinksOwnPath)
{
    const std::string outside = sim.tmp.str() + "/outside/";
    sim.write(outside + "planes/Kestrel/k.acf", "x");
    sim.write(outside + "loose/solo.data", "x");
    fs::create_directories(base() + "Aircraft");
    fs::create_directory_symlink(outside + "planes", base() + "Aircraft/Linked");
    fs::create_symlink(outside + "loose/solo.data", base() + "Aircraft/mine.acf");
    std::vector<XString> out;
    ASSERT_TRUE(global_get_file_list(out, base() + "Aircraft", ".acf", true, 10, "", true));
    EXPECT_EQ(rel(out), (std::set<std::string>{"Aircraft/Linked/Kestrel/k.acf", "Aircraft/mine.acf"}));
}

// Every folder's listing in reverse order while the object lives.
class ReversedListing {
public:
    explicit ReversedListing(bool on) {
        if (on) global_folder_scan_set_listing_hook([](std::vector<std::string>& names) {
            std::reverse(names.begin(), names.end());
        });
    }
    ~ReversedListing() { global_folder_scan_set_listing_hook(nullptr); }
    ReversedListing(const ReversedListing&) = delete;
    ReversedListing& operator=(const ReversedListing&) = delete;
};

// A folder reached by several paths gets one name, the same in either order
// the folders are listed in: the preferred one, else its own path, else the
// smallest path.
TEST_F(FolderScan, AFolderReachedTwiceHasOneNameWhateverTheListingOrder)
{
    const std::string outside = sim.tmp.str() + "/outside/";
    sim.write(outside + "Swift/s.acf", "x");
    touch("Aircraft/Fleet/Heron/h.acf");
    fs::create_directory_symlink(base() + "Aircraft/Fleet/Heron", base() + "Aircraft/A Heron");
    fs::create_directory_symlink(base() + "Aircraft/Fleet/Heron", base() + "Aircraft/Z Heron");
    fs::create_directory_symlink(outside + "Swift", base() + "Aircraft/Swift 2");
    fs::create_directory_symlink(outside + "Swift", base() + "Aircraft/Swift 1");
    using S = std::set<std::string>;
    struct Case {
        const char* name;
        std::vector<XString> preferred;
        S expected;
    } cases[] = {
        {"own path, else the smallest", {}, S{"Aircraft/Fleet/Heron/h.acf", "Aircraft/Swift 1/s.acf"}},
        {"the stored names", {base() + "Aircraft/Z Heron", base() + "Aircraft/Swift 2/"},
         S{"Aircraft/Z Heron/h.acf", "Aircraft/Swift 2/s.acf"}},
    };
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reversed ? ", reversed" : ", as read"));
            ReversedListing order(reversed);
            std::vector<XString> out;
            std::vector<XString> none;
            ASSERT_TRUE(global_get_folder_files(out, base() + "Aircraft", ".acf", true, 10, "", true, false, none,
                                                false, false, &c.preferred));
            EXPECT_EQ(rel(out), c.expected);
            EXPECT_EQ(out.size(), 2u);
        }
    }
}

// A folder first met through a link at the last level (where the level's
// name refuses it) is still scanned where it is met higher up.
TEST_F(FolderScan, AFolderMetDeepFirstIsScannedWhereItIsMetHigherUp)
{
    touch("Custom/Pack/Earth nav data/apt.dat");
    fs::create_directories(base() + "Custom/Group");
    fs::create_directory_symlink(base() + "Custom/Pack", base() + "Custom/Group/Alias");
    fs::create_directory_symlink(base() + "Custom/Pack", base() + "Custom/0 First");
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "as read");
        ReversedListing order(reversed);
        std::vector<XString> out;
        ASSERT_TRUE(global_get_file_list(out, base() + "Custom", ".dat", true, 2, "Earth nav data", true));
        EXPECT_EQ(rel(out), (std::set<std::string>{"Custom/Pack/Earth nav data/apt.dat"}));
    }
}

TEST_F(FolderScan, UnreadableFolderAddsNothing)
{
    std::vector<XString> out;
    EXPECT_FALSE(global_get_file_list(out, base() + "nowhere", ".*", true, 0, "", true));
    EXPECT_TRUE(out.empty());
}

}  // namespace
