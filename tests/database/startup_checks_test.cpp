#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "core/errorlist.h"
#include "core/file_open.h"
#include "core/paths.h"
#include "core/xdatetime.h"
#include "source/threads/readmp3.h"
#include "startup_env.h"
#include "support/seams.h"

namespace {

using starttest::StartupEnv;

class StartupChecksTest : public ::testing::Test {
protected:
    std::vector<std::vector<std::string>> Packs()
    {
        return env.Rows(LOC_DATA, "SELECT scene_id, scenery_bez, fully_loaded FROM ts_icao_scenery ORDER BY scene_id");
    }
    std::vector<std::vector<std::string>> Music()
    {
        return env.Rows(USR_DATA, "SELECT track_id, title, artist, album, file_name FROM tb_music ORDER BY track_id");
    }

    StartupEnv env;
    DatabaseHandler handler;
};

TEST_F(StartupChecksTest, KnownPacksStayAndNewOnesFollowTheLargestId)
{
    env.FreshInstall();
    env.Exec(LOC_DATA, "UPDATE ts_icao_scenery SET scene_id = 9, fully_loaded = 1 WHERE scenery_bez = 'Pack B'");
    env.Write(env.root + "Custom Scenery/Pack C/Earth nav data/apt.dat", "I\n");
    handler.ReadSceneryPaths();
    const auto packs = Packs();
    ASSERT_EQ(packs.size(), 4u);
    EXPECT_EQ(packs[2], (std::vector<std::string>{"9", "Pack B", "1"}));
    EXPECT_EQ(packs[3], (std::vector<std::string>{"10", "Pack C", "0"}));
}

TEST(StartupChecksXp11Test, BelowVersion12OnlyCustomSceneryIsScanned)
{
    StartupEnv env(11000);
    env.MakeSceneryTree();
    // The global airports of version 11 lie inside Custom Scenery.
    env.Write(env.root + "Custom Scenery/Global Airports/Earth nav data/apt.dat", "I\n");
    env.MakeInstallData();
    ASSERT_TRUE(env.Init());
    EXPECT_EQ(env.One(LOC_DATA, "SELECT group_concat(scenery_bez) FROM (SELECT scenery_bez FROM ts_icao_scenery "
                                "ORDER BY scenery_bez)"),
              "Global Airports,Pack A,Pack B");
}

// A custom scenery folder without airport data is a normal install.
TEST_F(StartupChecksTest, CustomSceneryWithoutAirportDataIsNoError)
{
    env.Write(env.root + "Global Scenery/Global Airports/Earth nav data/apt.dat", "I\n");
    std::filesystem::create_directories(env.root + "Custom Scenery/Empty Pack");
    env.MakeInstallData();
    ASSERT_TRUE(env.Init());
    EXPECT_EQ(env.One(LOC_DATA, "SELECT group_concat(scenery_bez) FROM ts_icao_scenery"), "Global Airports");
    EXPECT_EQ(env.ErrorLog().find("[2202071600]"), std::string::npos) << env.ErrorLog();
    EXPECT_EQ(env.ErrorLog().find("Scnenery"), std::string::npos) << env.ErrorLog();
}

TEST_F(StartupChecksTest, PathWithoutSeparatorIsRefused)
{
    env.FreshInstall();
    try {
        handler.SetCheckScenery("apt.dat");
        FAIL() << "no error";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 2006270054u);
    }
}

TEST_F(StartupChecksTest, MusicTableFromTagsAndFileNames)
{
    env.FreshInstall();
    const std::string data = global_get_music_data_path();
    env.Write(env.plugin() + "music/a.mp3", StartupEnv::Mp3Bytes("Two   three  ", "", "Album"));
    env.Write(data + "b.mp3", StartupEnv::Mp3Bytes("", "", ""));
    env.Write(data + "c.wav", "RIFF");
    env.Write(data + "d.ogg", "OggS");
    env.Write(data + "notes.txt", "x");
    handler.SetTracks();
    const auto music = Music();
    ASSERT_EQ(music.size(), 4u);
    EXPECT_EQ(music[0], (std::vector<std::string>{"1", "Two three", "unknown", "Album", "a.mp3"}));
    EXPECT_EQ(music[1], (std::vector<std::string>{"2", "b", "unknown", "unknown", "b.mp3"}));
    EXPECT_EQ(music[2], (std::vector<std::string>{"3", "c", "unknown", "unknown", "c.wav"}));
    EXPECT_EQ(music[3], (std::vector<std::string>{"4", "d", "unknown", "unknown", "d.ogg"}));

    // Empty folders leave the table empty.
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(env.plugin() + "music");
    handler.SetTracks();
    EXPECT_TRUE(Music().empty());
}

// Pipes and other non-files are passed over without waiting on them; the
// extension counts in any case and with blanks after it; Latin-1 tags and
// names are stored as UTF-8, while the path stays the file system's bytes.
TEST_F(StartupChecksTest, MusicScanTakesRegularFilesInAnyCaseAndStoresUtf8)
{
    env.FreshInstall();
    const std::string data = global_get_music_data_path();
    env.Write(data + "LOUD.MP3", StartupEnv::Mp3Bytes("Loud", "Band", "Caps"));
    env.Write(data + "blank.mp3 ", StartupEnv::Mp3Bytes("", "", ""));
    env.Write(data + "Song.Ogg", "OggS");
    env.Write(data + "latin.mp3", StartupEnv::Mp3Bytes("Caf\xe9", "M\xfcller", "\xc9t\xe9"));
    env.Write(data + "utf8.mp3", StartupEnv::Mp3Bytes("Caf\xc3\xa9", "", ""));
    env.Write(data + "\xe9t\xe9.wav", "RIFF");
    // A pipe held open by a writer here, so a reader would not block but
    // would find no end; and one without a writer, whose open would block.
    ASSERT_EQ(mkfifo((data + "held.mp3").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((data + "lone.mp3").c_str(), 0600), 0);
    const int writer = open((data + "held.mp3").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    handler.SetTracks();
    close(writer);

    const auto rows =
        env.Rows(USR_DATA, "SELECT title, artist, album, file_name FROM tb_music ORDER BY title, file_name");
    const std::vector<std::vector<std::string>> want = {
        {"Caf\xc3\xa9", "M\xc3\xbcller", "\xc3\x89t\xc3\xa9", "latin.mp3"},
        {"Caf\xc3\xa9", "unknown", "unknown", "utf8.mp3"},
        {"Loud", "Band", "Caps", "LOUD.MP3"},
        {"Song", "unknown", "unknown", "Song.Ogg"},
        {"blank", "unknown", "unknown", "blank.mp3"},
        {"\xc3\xa9t\xc3\xa9", "unknown", "unknown", "\xc3\xa9t\xc3\xa9.wav"},
    };
    EXPECT_EQ(rows, want);
    EXPECT_EQ(env.One(USR_DATA, "SELECT file_path FROM tb_music WHERE title = 'blank'"), data + "blank.mp3 ");
    EXPECT_EQ(env.One(USR_DATA, "SELECT COUNT(*) FROM tb_music WHERE file_path = '" + data + "\xe9t\xe9.wav'"), "1");
}

TEST_F(StartupChecksTest, MusicListThatFailsOnItsLastTrackKeepsTheOldList)
{
    env.FreshInstall();
    const std::string data = global_get_music_data_path();
    env.Write(data + "c.wav", "RIFF");
    env.Write(data + "d.ogg", "OggS");
    handler.SetTracks();
    const auto before = Music();
    ASSERT_EQ(before.size(), 2u);
    env.Exec(USR_DATA, "CREATE TRIGGER refuse_e BEFORE INSERT ON tb_music WHEN NEW.title = 'e' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    env.Write(data + "e.ogg", "OggS");
    EXPECT_FALSE(handler.SetTracks().written);
    EXPECT_EQ(Music(), before);
}

// Refuses the opens of one file, as a file the player may not read.
class RefuseOneOpen : public FileOpenPort {
public:
    explicit RefuseOneOpen(std::string refused) : refused_(std::move(refused)) {}
    std::unique_ptr<std::istream> OpenRead(const XString& path) override
    {
        if (path == refused_) return nullptr;
        return FileOpenPort::OpenRead(path);
    }

private:
    std::string refused_;
};

TEST_F(StartupChecksTest, MusicScanSkipsAnUnreadableFileAndAsksForUntaggedTexts)
{
    env.FreshInstall();
    const std::string data = global_get_music_data_path();
    env.Write(data + "tagged.mp3", StartupEnv::Mp3Bytes("Own", "", ""));
    env.Write(data + "plain.mp3", "ID3\x04" + std::string(300, 'x'));
    env.Write(data + "locked.wav", "RIFF");
    env.Write(data + "after.ogg", "OggS");
    RefuseOneOpen refuse(data + "locked.wav");
    ScopedSeam<FileOpenPort> seam(refuse);
    std::vector<std::string> asked;
    const auto scan = handler.SetTracks([&asked](const XString& path, XString& artist, XString& title, XString&) {
        asked.push_back(path);
        artist = "Listed";
        title = "From the list";
    });
    EXPECT_TRUE(scan.written);
    EXPECT_EQ(scan.files, 4u);
    // Only the MP3 without a tag is looked up.
    EXPECT_EQ(asked, (std::vector<std::string>{data + "plain.mp3"}));
    const auto music = Music();
    ASSERT_EQ(music.size(), 3u);
    std::vector<std::string> titles;
    for (const auto& row : music) titles.push_back(row[1] + "/" + row[2]);
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"From the list/Listed", "Own/unknown", "after/unknown"}));
    EXPECT_NE(env.ErrorLog().find("[2201161838]"), std::string::npos) << env.ErrorLog();
    EXPECT_NE(env.ErrorLog().find("File not found: " + data + "locked.wav"), std::string::npos) << env.ErrorLog();

    // Nothing to find: the list is emptied and the count says so.
    std::filesystem::remove_all(data);
    const auto none = handler.SetTracks();
    EXPECT_TRUE(none.written);
    EXPECT_EQ(none.files, 0u);
    EXPECT_TRUE(Music().empty());
}

TEST_F(StartupChecksTest, Id3v1TagReader)
{
    const std::string dir = env.tmp.str() + "/mp3/";
    const std::string full(30, 'T');
    struct Case {
        std::string name;
        std::string bytes;
        bool found;
        std::string title;
    };
    const Case cases[] = {
        {"four.mp3", StartupEnv::Mp3Bytes("Four", "A", "B"), true, "Four"},
        {"full.mp3", StartupEnv::Mp3Bytes(full, "A", "B"), true, full},
        {"v2only.mp3", "ID3\x04" + std::string(400, 'x'), false, "old"},
        {"short.mp3", "TAG", false, "old"},
        {"upper.MP3", StartupEnv::Mp3Bytes("Four", "A", "B"), true, "Four"},
        {"blank.mp3 ", StartupEnv::Mp3Bytes("Four", "A", "B"), true, "Four"},
        {"tagged.txt", StartupEnv::Mp3Bytes("Four", "A", "B"), false, "old"},
        {"missing.mp3", "", false, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name != "missing.mp3") {
            env.Write(dir + c.name, c.bytes);
        }
        std::string artist = "old";
        std::string title = "old";
        std::string album = "old";
        ReadMP3 reader;
        EXPECT_EQ(reader.ReadId3v1Tag(dir + c.name, artist, title, album), c.found);
        EXPECT_EQ(title, c.title);
    }
    const std::string log = env.ErrorLog();
    EXPECT_NE(log.find("[2010271107] - ERROR! File Is Not An MP3 and Can Not Be Read: " + dir + "tagged.txt"),
              std::string::npos);
    EXPECT_NE(log.find("[2010271105] - Error Opening File: " + dir + "missing.mp3"), std::string::npos);
    EXPECT_EQ(log.find("v2only"), std::string::npos);

    // A pipe is refused at once, never waited on.
    ASSERT_EQ(mkfifo((dir + "pipe.mp3").c_str(), 0600), 0);
    std::string piped = "old";
    EXPECT_FALSE(ReadMP3().ReadId3v1Tag(dir + "pipe.mp3", piped, piped, piped));
    EXPECT_EQ(piped, "old");

    // A write-protected file is read all the same.
    chmod((dir + "four.mp3").c_str(), 0444);
    std::string artist;
    std::string title;
    std::string album;
    EXPECT_TRUE(ReadMP3().ReadId3v1Tag(dir + "four.mp3", artist, title, album));
    EXPECT_EQ(artist + "/" + album, "A/B");
}

TEST(XDateTimeDaysTest, SubDaysAndDayDiff)
{
    XDateTime plain(2023, 3, 1, 12, 0, 0);
    plain.SubDays(20);
    EXPECT_EQ(plain.GetSeconds(), XDateTime(2023, 2, 9, 12, 0, 0).GetSeconds());
    XDateTime leap(2024, 3, 1, 12, 0, 0);
    leap.SubDays(20);
    EXPECT_EQ(leap.GetSeconds(), XDateTime(2024, 2, 10, 12, 0, 0).GetSeconds());
    XDateTime same(2024, 3, 1, 12, 0, 0);
    same.SubDays(0);
    same.SubDays(-3);
    EXPECT_EQ(same.GetSeconds(), XDateTime(2024, 3, 1, 12, 0, 0).GetSeconds());

    const XDateTime base(2024, 6, 1, 0, 0, 0);
    const struct {
        int64_t delta;
        int days;
    } cases[] = {{86399, 0}, {-86401, -1}, {47 * 3600, 1}, {86400, 1}, {-86399, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(base.GetDayDiff(XDateTime::FromSeconds(base.GetSeconds() + c.delta)), c.days) << c.delta;
    }
}

TEST(XDateTimeDaysTest, SubDaysKeepsTheLocalClockTimeAcrossDaylightSaving)
{
    const char* oldTz = getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    // Central European rules written out, so no zone files are needed.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    // Back over the spring and the autumn change: noon stays noon.
    XDateTime spring(2026, 4, 10, 12, 0, 0);
    spring.SubDays(30);
    const int64_t springSeconds = spring.GetSeconds();
    XDateTime autumn(2026, 11, 10, 12, 0, 0);
    autumn.SubDays(30);
    const int64_t autumnSeconds = autumn.GetSeconds();
    const int64_t springNoon = XDateTime(2026, 3, 11, 12, 0, 0).GetSeconds();
    const int64_t autumnNoon = XDateTime(2026, 10, 11, 12, 0, 0).GetSeconds();
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(springSeconds, springNoon);
    EXPECT_EQ(autumnSeconds, autumnNoon);
}

}  // namespace
