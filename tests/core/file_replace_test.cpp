// A file replaced whole: links, read-only marks, modes, hard links and the
// player's own files beside it stay as the player keeps them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file_replace.h"
#include "sim_root.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public ::testing::Test {
protected:
    std::string dir() const { return sim.tmp.str() + "/files/"; }
    mode_t mode(const std::string& path) const {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }
    // Names in the folder other than the given ones.
    std::vector<std::string> others(const std::string& folder, const std::vector<std::string>& known) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (std::find(known.begin(), known.end(), name) == known.end()) out.push_back(name);
        }
        return out;
    }

    coretest::SimRoot sim;
};

TEST_F(FileReplaceTest, ALinkStaysAndItsTargetTakesTheContent) {
    // An absolute link, a relative one and a link to a link.
    struct Case {
        const char* name;
        const char* linkTo;  // relative to the folder of the link
        bool absolute;
    } cases[] = {{"absolute", "real/a.txt", true}, {"relative", "real/a.txt", false}, {"chain", "hop", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir());
        sim.write(dir() + "real/a.txt", "old");
        fs::create_symlink("real/a.txt", dir() + "hop");
        const std::string link = dir() + "note.txt";
        fs::create_symlink(c.absolute ? dir() + c.linkTo : std::string(c.linkTo), link);
        ASSERT_TRUE(ReplaceFileWhole(link, "new content"));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(sim.read(dir() + "real/a.txt"), "new content");
        EXPECT_TRUE(others(dir() + "real", {"a.txt"}).empty()) << "nothing left beside the target";
        EXPECT_TRUE(others(dir(), {"real", "hop", "note.txt"}).empty()) << "nothing left beside the link";
    }
}

TEST_F(FileReplaceTest, AReadOnlyFileIsRefusedAndTold) {
    // Tests run as root, whom the system lets write: the mode bits decide.
    for (mode_t m : {mode_t{0444}, mode_t{0400}, mode_t{0555}}) {
        SCOPED_TRACE(m);
        const std::string path = dir() + "ro.txt";
        sim.write(path, "kept");
        fs::permissions(path, fs::perms(m));
        int error = 0;
        EXPECT_FALSE(ReplaceFileWhole(path, "lost", &error));
        EXPECT_EQ(error, EROFS);
        EXPECT_EQ(sim.read(path), "kept");
        EXPECT_EQ(mode(path), m);
        FileReplacement file(path);
        EXPECT_FALSE(file.Write("lost"));
        EXPECT_TRUE(file.ReadOnly());
        EXPECT_NE(file.Why().find("read-only"), std::string::npos) << file.Why();
        EXPECT_TRUE(others(dir(), {"ro.txt"}).empty());
        fs::permissions(path, fs::perms(0644));
        fs::remove(path);
    }
    // Through a link, the target's mark counts.
    sim.write(dir() + "target.txt", "kept");
    fs::permissions(dir() + "target.txt", fs::perms(0444));
    fs::create_symlink(dir() + "target.txt", dir() + "link.txt");
    EXPECT_FALSE(ReplaceFileWhole(dir() + "link.txt", "lost"));
    EXPECT_EQ(sim.read(dir() + "target.txt"), "kept");
}

TEST_F(FileReplaceTest, TheModeIsKeptAndANewFileTakesTheUmask) {
    for (mode_t m : {mode_t{0600}, mode_t{0640}, mode_t{0664}, mode_t{0755}}) {
        SCOPED_TRACE(m);
        const std::string path = dir() + "m.txt";
        sim.write(path, "old");
        fs::permissions(path, fs::perms(m));
        ASSERT_TRUE(ReplaceFileWhole(path, "new"));
        EXPECT_EQ(mode(path), m);
        EXPECT_EQ(sim.read(path), "new");
    }
    const mode_t saved = ::umask(027);
    EXPECT_EQ(NewFileMode(), mode_t{0640});
    ASSERT_TRUE(ReplaceFileWhole(dir() + "fresh.txt", "x"));
    EXPECT_EQ(mode(dir() + "fresh.txt"), mode_t{0640});
    ::umask(saved);
    EXPECT_EQ(NewFileMode(), 0666 & ~saved);
}

TEST_F(FileReplaceTest, AFullDiskKeepsTheOldContentWhole) {
    const std::string old(100, 'o');
    const std::string bigger(4096, 'n');
    // A plain file, a hard-linked one (written in place) and a linked one.
    for (const char* kind : {"plain", "hard link", "link"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(dir());
        const std::string real = dir() + "f.txt";
        sim.write(real, old);
        std::string path = real;
        if (std::string(kind) == "hard link") fs::create_hard_link(real, dir() + "second.txt");
        if (std::string(kind) == "link") {
            path = dir() + "l.txt";
            fs::create_symlink(real, path);
        }
        {
            testsupport::FileSizeLimit full(1024);
            ASSERT_TRUE(full.Set());
            EXPECT_FALSE(ReplaceFileWhole(path, bigger));
        }
        EXPECT_EQ(sim.read(real), old);
        EXPECT_TRUE(others(dir(), {"f.txt", "second.txt", "l.txt"}).empty());
        ASSERT_TRUE(ReplaceFileWhole(path, bigger));
        EXPECT_EQ(sim.read(real), bigger);
    }
}

TEST_F(FileReplaceTest, AHardLinkedFileIsWrittenInPlace) {
    const std::string a = dir() + "a.txt", b = dir() + "b.txt";
    sim.write(a, "a rather long old content");
    fs::create_hard_link(a, b);
    fs::permissions(a, fs::perms(0640));
    ASSERT_TRUE(ReplaceFileWhole(a, "short"));
    EXPECT_EQ(sim.read(a), "short");
    EXPECT_EQ(sim.read(b), "short") << "both names still one file";
    EXPECT_EQ(fs::hard_link_count(a), 2u);
    EXPECT_EQ(mode(a), mode_t{0640});
    EXPECT_TRUE(others(dir(), {"a.txt", "b.txt"}).empty());
}

// A link to a device is written through (a full one fails); a pipe nobody
// reads fails at once instead of holding the writer.
TEST_F(FileReplaceTest, ALinkToADeviceOrAPipeIsWrittenThroughOrRefused) {
    fs::create_directories(dir());
    if (fs::exists("/dev/full")) {
        fs::create_symlink("/dev/full", dir() + "full.fms");
        int error = 0;
        EXPECT_FALSE(ReplaceFileWhole(dir() + "full.fms", "plan", &error));
        EXPECT_EQ(error, ENOSPC);
        EXPECT_TRUE(fs::is_symlink(dir() + "full.fms"));
    }
    ASSERT_EQ(::mkfifo((dir() + "pipe").c_str(), 0644), 0);
    fs::create_symlink(dir() + "pipe", dir() + "note.txt");
    EXPECT_FALSE(ReplaceFileWhole(dir() + "note.txt", "text"));
    EXPECT_TRUE(fs::is_fifo(dir() + "pipe"));
    EXPECT_TRUE(fs::is_symlink(dir() + "note.txt"));
}

TEST_F(FileReplaceTest, NoFileOfThePlayerIsTakenForTheTemporaryFile) {
    const std::string path = dir() + "plan.txt";
    sim.write(path, "old");
    const std::vector<std::string> players = {"plan.txt.tmp", "plan.txt.part", "plan.txt.new", ".plan.txt.tmp"};
    for (const std::string& name : players) sim.write(dir() + name, "the player's " + name);
    ASSERT_TRUE(ReplaceFileWhole(path, "new"));
    EXPECT_EQ(sim.read(path), "new");
    for (const std::string& name : players) EXPECT_EQ(sim.read(dir() + name), "the player's " + name);
    std::vector<std::string> known = players;
    known.push_back("plan.txt");
    EXPECT_TRUE(others(dir(), known).empty());
}

TEST_F(FileReplaceTest, AStagedFileChangesNothingUntilCommitted) {
    const std::string path = dir() + "s.txt";
    sim.write(path, "old");
    {
        FileReplacement file(path);
        ASSERT_TRUE(file.Write("new"));
        EXPECT_EQ(sim.read(path), "old");
        EXPECT_EQ(others(dir(), {"s.txt"}).size(), 1u) << "the temporary file";
    }
    EXPECT_EQ(sim.read(path), "old");
    EXPECT_TRUE(others(dir(), {"s.txt"}).empty()) << "dropped with its owner";
    // A commit that fails (a folder put in the file's place meanwhile)
    // leaves nothing beside it.
    fs::remove(path);
    FileReplacement file(path);
    ASSERT_TRUE(file.Write("new"));
    fs::create_directories(path + "/in the way");
    EXPECT_FALSE(file.Commit());
    EXPECT_NE(file.Error(), 0);
    EXPECT_TRUE(others(dir(), {"s.txt"}).empty());
}

}  // namespace
