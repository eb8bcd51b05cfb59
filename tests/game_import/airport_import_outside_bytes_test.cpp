// What lies outside the game reaches the airport import as bytes: codes and
// names in any encoding and with stray control bytes, pack folders named in
// any encoding, a file rewritten in place while it is read, a FIFO in a
// file's place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "apt_env.h"
#include "game/airport_flight_data.h"
#include "support/seams.h"

namespace {

using apttest::AptEnv;
using apttest::Rows;
namespace fs = std::filesystem;

// One airport with a country and a position, and the rows given.
std::string Field(const std::string& header, const std::string& rows = "")
{
    return header + "\n1302 country Switzerland\n1302 datum_lat 46.5\n1302 datum_lon 7.5\n" + rows + "\n";
}

// Codes and names as the file holds them: a control byte inside a code skips
// its airport with the reason, and so does a character no player sees in
// it; elsewhere a control byte reads as a blank. Texts that are not UTF-8
// are stored as their Windows-1252 characters in UTF-8.
TEST(AirportImportOutsideBytes, CodesAndNames)
{
    struct Case {
        const char* label;
        std::string body;
        Rows stored;         // icao_nr, icao_name, icao_city
        const char* logged;  // in the error log, or empty
    };
    const std::vector<Case> cases = {
        {"a NUL inside the header's code", Field(std::string("1 1500 0 0 LS\0QD Wrong", 22)), {},
         "Airport \"LS\" was skipped, a row cannot be read: File: \"@\" line 4: the airport code \"LS?QD\" holds a "
         "control character."},
        {"a control byte inside the code of the metadata",
         Field("1 1500 0 0 LSZA Meta", "1302 icao_code LS\x01QE\n"), {},
         "line 8: the airport code \"LS?QE\" holds a control character."},
        {"DEL and an undefined Windows-1252 byte inside codes",
         Field("1 1500 0 0 LS\x7FQF Del") + Field("1 1500 0 0 LS\x81QG Undefined"), {},
         "the airport code \"LS?QG\" holds a control character."},
        {"a clean code from the metadata wins over a header's code with a NUL",
         Field(std::string("1 1500 0 0 LS\0QH Kept", 21), "1302 icao_code LSQH\n"), {{"LSQH", "QH Kept", ""}}, ""},
        {"a tab or a NUL beside the code parts it from the name",
         Field("1 1500 0 0 LSQI\tTabbed") + Field(std::string("1 1500 0 0 LSQJ\0 Nul", 20)),
         {{"LSQI", "Tabbed", ""}, {"LSQJ", "Nul", ""}}, ""},
        // A code the player cannot tell from its plain twin: what draws
        // nothing, another space than the blank or a layout control skips
        // its airport, spelled; a letter beyond ASCII is a code.
        {"a no-break space inside the header's code, beside its plain twin",
         Field("1 1500 0 0 LS\xC2\xA0QK Spaced") + Field("1 1500 0 0 LSQK Plain"), {{"LSQK", "Plain", ""}},
         "Airport \"LS<U+00A0>QK\" was skipped, a row cannot be read: File: \"@\" line 4: the airport code "
         "\"LS<U+00A0>QK\" holds a character that draws nothing, a space other than the blank or a layout "
         "control."},
        {"a Windows-1252 no-break space after the header's code",
         Field("1 1500 0 0 LSQN\xA0 Latin") + Field("1 1500 0 0 LSQN Plain"), {{"LSQN", "Plain", ""}},
         "line 4: the airport code \"LSQN<U+00A0>\" holds a character that draws nothing"},
        {"a zero-width space after the code of the metadata",
         Field("1 1500 0 0 LSZA Meta", "1302 icao_code LSQL\xE2\x80\x8B\n") +
             Field("1 1500 0 0 LSZB Twin", "1302 icao_code LSQL\n"),
         {{"LSQL", "Twin", ""}},
         "Airport \"LSQL<U+200B>\" was skipped, a row cannot be read: File: \"@\" line 8: the airport code "
         "\"LSQL<U+200B>\" holds"},
        {"a right-to-left override inside the local code",
         Field("1 1500 0 0 LSZC Local", "1302 local_code LS\xE2\x80\xAEQM\n") + Field("1 1500 0 0 \xC3\x89LSQ Accented"),
         {{"\xC3\x89LSQ", "Accented", ""}},
         "line 8: the airport code \"LS<U+202E>QM\" holds a character that draws nothing"},
        {"a direction isolate and an ideographic space, which the faces draw as marks",
         Field("1 1500 0 0 LS\xE2\x81\xA6QO Isolate") + Field("1 1500 0 0 LSQP\xE3\x80\x80 Wide"), {},
         "line 4: the airport code \"LS<U+2066>QO\" holds"},
        // Characters Unicode lets be ignored, whatever the faces draw of
        // them: a soft hyphen (also as its Windows-1252 byte) and the
        // Mongolian vowel separator.
        {"a soft hyphen inside the header's code, beside its plain twin",
         Field("1 1500 0 0 LS\xC2\xADQQ Soft") + Field("1 1500 0 0 LSQQ Plain"),
         {{"LSQQ", "Plain", ""}},
         "Airport \"LS<U+00AD>QQ\" was skipped, a row cannot be read: File: \"@\" line 4: the airport code "
         "\"LS<U+00AD>QQ\" holds"},
        {"a Windows-1252 soft hyphen after the header's code",
         Field("1 1500 0 0 LSQS\xAD Latin"), {}, "line 4: the airport code \"LSQS<U+00AD>\" holds"},
        {"a Mongolian vowel separator after the code of the metadata",
         Field("1 1500 0 0 LSZD Mongol", "1302 icao_code LSQR\xE1\xA0\x8E\n") +
             Field("1 1500 0 0 LSZE Twin", "1302 icao_code LSQR\n"),
         {{"LSQR", "Twin", ""}},
         "line 8: the airport code \"LSQR<U+180E>\" holds"},
        {"Windows-1252 name and city; a UTF-8 name stays as it is",
         Field("1 1500 0 0 LSZR Z\xfcrich \x80 Altenrhein", "1302 city St. Gall\xe9n\n") +
             Field("1 1500 0 0 LSZS Z\xc3\xbcrich Nord", "1302 city Z\xc3\xbcrich\n"),
         {{"LSZR", "Z\xc3\xbcrich \xe2\x82\xac Altenrhein", "St. Gall\xc3\xa9n"},
          {"LSZS", "Z\xc3\xbcrich Nord", "Z\xc3\xbcrich"}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AptEnv env;
        REQUIRE_INIT_DATA(env);
        // Two readable airports keep a file of one skipped airport from being refused.
        env.WritePack(env.GlobalPack(), c.body + Field("1 1500 0 0 XZ1 One") + Field("1 1500 0 0 XZ2 Two"));
        env.Import();
        EXPECT_EQ(env.Query("SELECT icao_nr, icao_name, icao_city FROM ts_icao_loc WHERE icao_nr NOT LIKE 'XZ%' "
                            "ORDER BY icao_nr"),
                  c.stored)
            << env.ErrorLog();
        std::string logged = c.logged;
        if (const size_t at = logged.find('@'); at != std::string::npos) {
            logged.replace(at, 1, env.GlobalPack() + "Earth nav data/apt.dat");
        }
        EXPECT_NE(env.ErrorLog().find(logged), std::string::npos) << env.ErrorLog();
        EXPECT_EQ(env.Loaded("Global Airports"), "1");
    }
}

// Two pack folders whose names differ only in their bytes (Latin-1 and
// UTF-8) keep a row each, both store their airports, and neither is taken
// for gone by the start-up's pack check.
TEST(AirportImportOutsideBytes, PackFoldersDifferingInBytesStayApart)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), "");
    env.WritePack(env.CustomPack("Pack Z\xfcrich"), Field("1 1500 0 0 LSZ1 Latin"));
    env.WritePack(env.CustomPack("Pack Z\xc3\xbcrich"), Field("1 1500 0 0 LSZ2 Unicode"));
    env.Import();
    EXPECT_EQ(env.Codes(), "LSZ1 LSZ2") << env.ErrorLog();
    const Rows packs = env.Query(
        "SELECT scenery_bez, fully_loaded, (SELECT GROUP_CONCAT(icao_nr) FROM ts_icao_loc l WHERE l.scene_id = "
        "s.scene_id) FROM ts_icao_scenery s WHERE scenery_bez LIKE 'Pack%' ORDER BY scenery_bez");
    const Rows expected = {{"Pack Z\xc3\xbcrich", "1", "LSZ2"}, {"Pack Z\xc3\xbcrich/Pack Z%FCrich", "1", "LSZ1"}};
    EXPECT_EQ(packs, expected);

    // Another pack to load makes the start-up check which packs are gone.
    env.WritePack(env.CustomPack("Later"), Field("1 1500 0 0 LSZ3 Later"));
    EXPECT_FALSE(G_WRAPPER::CheckIfAllIcaoLoaded());
    EXPECT_EQ(env.Query("SELECT scenery_bez, fully_loaded, (SELECT GROUP_CONCAT(icao_nr) FROM ts_icao_loc l WHERE "
                        "l.scene_id = s.scene_id) FROM ts_icao_scenery s WHERE scenery_bez LIKE 'Pack%' "
                        "ORDER BY scenery_bez"),
              expected);
}

// The first read of the pack "Alps" sees the file change: rewritten in place
// at line 40 with other airports of the same size and its modification time
// set back (as a copy that keeps times does), or going on far past the size
// it had when it was opened (a file still written to, a stream in its
// place). The file is read again and its second form stored.
class ChangingOpen : public apttest::CountingOpen {
public:
    std::unique_ptr<std::istream> OpenRead(const XString& path) override
    {
        if (path.find("Alps") == XString::npos || ++reads > 1) return CountingOpen::OpenRead(path);
        if (longer) {
            std::string more = testsupport::read_file(path);
            for (int i = 0; i < 100000; ++i) more += "120 Line written on\n";
            return std::make_unique<apttest::LineStream>(more, [](size_t) {});
        }
        return std::make_unique<apttest::LineStream>(testsupport::read_file(path), [this, path](size_t line) {
            if (line != 40) return;
            const fs::path file(static_cast<const std::string&>(path));
            const auto time = fs::last_write_time(file);
            std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << next;
            fs::last_write_time(file, time);
        });
    }
    bool longer = false;
    std::string next;
    int reads = 0;
};

TEST(AirportImportOutsideBytes, AFileChangingUnseenBySizeAndTimeIsReadAgain)
{
    const auto file = [](char letter) {
        std::string body = "I\n1000 Version\n\n";
        for (int i = 10; i < 30; ++i) body += Field("1 1500 0 0 LS" + std::string(1, letter) + std::to_string(i) + " Field");
        return body + "99\n";
    };
    for (const bool longer : {false, true}) {
        SCOPED_TRACE(longer ? "a stream past the file's size" : "a rewrite in place keeping size and time");
        AptEnv env;
        REQUIRE_INIT_DATA(env);
        env.WritePack(env.GlobalPack(), "");
        const std::string pack = env.CustomPack("Alps");
        env.WriteFile(pack, longer ? file('B') : file('A'));
        ChangingOpen port;
        port.longer = longer;
        port.next = file('B');
        ASSERT_EQ(port.next.size(), file('A').size());
        {
            ScopedSeam<FileOpenPort> seam(port);
            env.Import();
        }
        EXPECT_EQ(port.reads, 2);
        EXPECT_NE(env.ErrorLog().find("Airport file changed while it was read: File: \"" + pack +
                                      "Earth nav data/apt.dat\". It is read again."),
                  std::string::npos)
            << env.ErrorLog();
        EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_loc WHERE icao_nr LIKE 'LSB%'"), 20) << env.Codes();
        EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_loc"), 20);
        EXPECT_EQ(env.Loaded("Alps"), "1");
    }
}

// Puts a FIFO in place of the custom pack's file once the global pack is
// opened (after the listing), as a swap behind the import's back would.
class FifoSwap : public apttest::CountingOpen {
public:
    std::unique_ptr<std::istream> OpenRead(const XString& path) override
    {
        if (path.find("Global Airports") != XString::npos && !swapped) {
            swapped = true;
            fs::remove(fifo);
            if (::mkfifo(fifo.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << fifo;
        }
        return CountingOpen::OpenRead(path);
    }
    std::string fifo;
    bool swapped = false;
};

// Runs work; when it has not ended within two minutes (it waits on the
// FIFO, which no one writes: it would never end), fails and opens the FIFO
// for writing, which lets a waiting open go on. The import of the two small
// packs ends far sooner, also in a sanitizer build on busy cores.
template <typename Work>
void WithoutWaitingOn(const std::string& fifo, Work work)
{
    auto run = std::async(std::launch::async, work);
    if (run.wait_for(std::chrono::seconds(120)) != std::future_status::ready) {
        ADD_FAILURE() << "waits on the FIFO";
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    run.get();
}

TEST(AirportImportOutsideBytes, AFifoInAFilesPlaceIsRefusedWithoutWaiting)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), Field("1 1500 0 0 LSG1 Global"));
    const std::string pack = env.CustomPack("Swapped");
    env.WritePack(pack, Field("1 1500 0 0 LSS1 Swapped"));
    FifoSwap port;
    port.fifo = pack + "Earth nav data/apt.dat";
    G_WRAPPER::TakeRefusedFiles();
    {
        ScopedSeam<FileOpenPort> seam(port);
        WithoutWaitingOn(port.fifo, [&env] { env.Import(); });
    }
    EXPECT_TRUE(port.swapped);
    EXPECT_EQ(env.Codes(), "LSG1");
    EXPECT_EQ(env.Loaded("Swapped"), "0");
    EXPECT_NE(env.ErrorLog().find("Airport file refused: File: \"" + port.fifo + "\" line 0: it is no regular file."),
              std::string::npos)
        << env.ErrorLog();
    const std::vector<G_WRAPPER::RefusedFile> told = G_WRAPPER::TakeRefusedFiles();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].reason, "it is no regular file");

    // The opener itself never waits on a FIFO and gives no stream for it.
    WithoutWaitingOn(port.fifo, [&port] { EXPECT_EQ(FileOpenPort().OpenRead(port.fifo), nullptr); });
}

}  // namespace
