// A pack's file that is short, empty or without its header, or more
// unreadable than readable: the pack's stored airports stay, the file is
// refused with its path and line, the pack stays unfinished and is read
// again at the next start. A file with one unreadable airport stores every
// other one. A file that changes while it is read is not stored as a blend.
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apt_env.h"
#include "support/seams.h"
#include "support/temp_dir.h"

namespace {

using apttest::AptEnv;
namespace fs = std::filesystem;

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

fs::path AlpsCopySource() { return testsupport::source_dir() / "../shared/data/xplane-alps/apt.dat"; }

// The pack's good file: the real sample when it is there, else a small one.
std::string GoodFile()
{
    if (fs::exists(AlpsCopySource())) return testsupport::read_file(AlpsCopySource());
    std::string body = "I\n1000 Version - test data\n\n";
    for (int i = 0; i < 12; ++i) {
        const std::string lat = "46." + std::to_string(10 + i);
        body += "1 1500 0 0 LSX" + std::to_string(10 + i) + " Field\n1302 country Switzerland\n"
                "100 30 1 0 0.25 0 0 0 09 " + lat + " 7.49 0 0 2 0 0 0 27 " + lat + " 7.51 0 0 2 0 0 0\n"
                "15 " + lat + " 7.50 90 Ramp 1\n\n1200\n1201 " + lat + " 7.5 both 1 A\n1202 1 1 twoway taxiway A\n\n";
    }
    return body + "99\n";
}

// Row counts of every table the import writes, and the stored codes.
std::string StoredRows(const AptEnv& env)
{
    std::string all = env.Codes();
    for (const char* table : {"ts_icao_loc", "ts_icao_runways", "ts_icao_rampstarts", "ts_icao_taxi_nodes",
                              "ts_icao_taxi_nodes_zuord"}) {
        all += std::string(" | ") + table + " " + env.One(std::string("SELECT COUNT(*) FROM ") + table);
    }
    return all;
}

// An empty global pack and the custom pack "Alps" with file, imported; the
// custom pack's folder.
std::string ImportAlps(const AptEnv& env, const std::string& file)
{
    env.WritePack(env.GlobalPack(), "");
    const std::string pack = env.CustomPack("Alps");
    env.WriteFile(pack, file);
    env.Import();
    return pack;
}

size_t LineAt(const std::string& text, size_t offset)
{
    size_t line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
    return line;
}

struct BadFile {
    const char* label;
    // The bad file made from the good one, and the line the log names.
    std::function<std::string(const std::string& good, size_t& line)> make;
    const char* reason;
};

std::vector<BadFile> BadFiles()
{
    return {
        {"cut in the middle of a line",
         [](const std::string& good, size_t& line) {
             size_t cut = good.find('\n', good.size() * 3 / 5) - 7;
             std::string bad = good.substr(0, cut);
             line = LineAt(bad, bad.size());
             return bad;
         },
         "the file ends short: no end marker \"99\""},
        {"cut at the end of a line before the end marker",
         [](const std::string& good, size_t& line) {
             std::string bad = good.substr(0, good.find('\n', good.size() / 2) + 1);
             line = LineAt(bad, bad.size()) - 1;
             return bad;
         },
         "the file ends short: no end marker \"99\""},
        {"empty",
         [](const std::string&, size_t& line) {
             line = 0;
             return std::string();
         },
         "the file is empty"},
        {"more unreadable airports than readable ones",
         [](const std::string&, size_t& line) {
             std::string bad = "I\n1000 Version\n\n1 1500 0 0 LSX99 Kept\n1302 datum_lat 46.1\n1302 datum_lon 7.1\n";
             for (int i = 0; i < 2; ++i) bad += "1 1500 0 0 LSX9" + std::to_string(i) + " Bad\n100 30 1\n";
             bad += "99\n";
             line = LineAt(bad, bad.size()) - 1;
             return bad;
         },
         "2 airports cannot be read, 1 can"},
        {"a wrong first line",
         [](const std::string& good, size_t& line) {
             line = 1;
             return "<html>\n" + good.substr(good.find('\n') + 1);
         },
         "no \"I\" or \"A\" line"},
        {"no version line",
         [](const std::string& good, size_t& line) {
             line = 2;
             const size_t second = good.find('\n') + 1;
             return good.substr(0, second) + good.substr(good.find('\n', second) + 1);
         },
         "no version line of format 1000 or later"},
        {"a format older than the simulator reads",
         [](const std::string& good, size_t& line) {
             line = 2;
             const size_t second = good.find('\n') + 1;
             return good.substr(0, second) + "850 Version" + good.substr(good.find('\n', second));
         },
         "its format 850 is older than the simulator reads (1000 or later)"},
    };
}

TEST(AirportImportBadFile, TheStoredAirportsStayAndThePackIsReadAgain)
{
    const std::string good = GoodFile();
    for (const BadFile& c : BadFiles()) {
        SCOPED_TRACE(c.label);
        AptEnv env;
        REQUIRE_INIT_DATA(env);
        const std::string pack = ImportAlps(env, good);
        ASSERT_EQ(env.Loaded("Alps"), "1");
        const std::string before = StoredRows(env);
        ASSERT_GT(env.Count("SELECT COUNT(*) FROM ts_icao_loc"), 10);

        // The pack is to be read again (as after a change of continents), and its file went bad.
        env.Exec("UPDATE ts_icao_scenery SET fully_loaded = 0 WHERE scenery_bez = 'Alps'");
        size_t line = 0;
        env.WriteFile(pack, c.make(good, line));
        for (int start = 0; start < 2; ++start) {
            env.Import();
            EXPECT_EQ(StoredRows(env), before);
            EXPECT_EQ(env.Loaded("Alps"), "0");
        }
        const std::string log = env.ErrorLog();
        const std::string refusal = "Airport file refused: File: \"" + pack + "Earth nav data/apt.dat\" line " +
                                    std::to_string(line) + ": " + c.reason;
        EXPECT_NE(log.find(refusal), std::string::npos) << refusal << "\n" << log;
        EXPECT_NE(env.EventLog().find("1 files refused."), std::string::npos) << env.EventLog();

        // The good file is back: the next start reads it.
        env.WriteFile(pack, good);
        env.Import();
        EXPECT_EQ(env.Loaded("Alps"), "1");
        EXPECT_EQ(StoredRows(env), before);
    }
}

// The code of the airport whose rows stand at offset (its header before it).
std::string AirportAt(const std::string& text, size_t offset)
{
    std::string code;
    size_t start = 0;
    while (start < offset) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::istringstream words(text.substr(start, end - start));
        std::string row, field;
        words >> row;
        if (row == "1" || row == "16" || row == "17") {
            for (int i = 0; i < 4 && words >> field; ++i) code = field;
        }
        start = end + 1;
    }
    return code;
}

// The offset of the start of the first land runway row after a third of the file.
size_t RunwayRow(const std::string& good) { return good.find("\n100 ", good.size() / 3) + 1; }

// The runway row at RunwayRow with one field replaced, or cut after `keep` fields.
std::string EditRunway(const std::string& good, size_t field, const std::string& value, size_t keep = 0)
{
    const size_t at = RunwayRow(good);
    const size_t end = good.find('\n', at);
    std::istringstream words(good.substr(at, end - at));
    std::vector<std::string> fields;
    for (std::string w; words >> w;) fields.push_back(w);
    if (field < fields.size()) fields[field] = value;
    if (keep > 0) fields.resize(keep);
    std::string row;
    for (const std::string& f : fields) row += (row.empty() ? "" : " ") + f;
    return good.substr(0, at) + row + good.substr(end);
}

struct OneBadAirport {
    const char* label;
    // The file with one unreadable airport (or rows outside any), the line
    // of the first bad row, and the airport it costs (none for stray rows).
    std::function<std::string(const std::string& good, size_t& line, std::string& lost)> make;
    std::string reason;
};

std::vector<OneBadAirport> OneBadAirports()
{
    const auto inserted = [](const std::string& rows) {
        return [rows](const std::string& good, size_t& line, std::string& lost) {
            const size_t at = good.find('\n', good.size() / 3) + 1;
            line = LineAt(good, at);
            lost = AirportAt(good, at);
            return good.substr(0, at) + rows + good.substr(at);
        };
    };
    const auto edited = [](size_t field, std::string value, size_t keep) {
        return [field, value, keep](const std::string& good, size_t& line, std::string& lost) {
            line = LineAt(good, RunwayRow(good));
            lost = AirportAt(good, RunwayRow(good));
            return EditRunway(good, field, value, keep);
        };
    };
    std::string garbage;
    for (int i = 0; i < 512; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
    return {
        {"a block of binary garbage", inserted(garbage + "\n"), "\"0Uz"},
        {"a row code the format does not have", inserted("1O0 30 1 0 0.25\n"), "\"1O0\" is no row code"},
        {"a runway row with too few fields", edited(0, "100", 10), "row 100 has 10 fields, it needs 20"},
        {"a latitude that is no number", edited(9, "4x.5", 0), "field 9 of row 100 is no number: \"4x.5\""},
        // Words in a message are cut to whole characters.
        {"a latitude of accented letters", edited(9, "4" + Repeat("\xC3\xA9", 19), 0),
         "field 9 of row 100 is no number: \"4" + Repeat("\xC3\xA9", 9) + "\""},
        {"a row code of accented letters", inserted("1" + Repeat("\xC3\xA9", 12) + " 30 1 0 0.25\n"),
         "\"1" + Repeat("\xC3\xA9", 9) + "\" is no row code"},
        {"a latitude that is no place", edited(9, "95.0", 0), "coordinates that are no place"},
        {"rows outside any airport",
         [](const std::string& good, size_t& line, std::string& lost) {
             const size_t at = good.find('\n', good.find('\n') + 1) + 1;
             line = LineAt(good, at);
             lost.clear();
             return good.substr(0, at) + "1302 city Nowhere\n100 30 1\n" + good.substr(at);
         },
         "row 1302 outside an airport"},
    };
}

TEST(AirportImportBadFile, OneUnreadableAirportCostsOnlyThatAirport)
{
    const std::string good = GoodFile();
    AptEnv reference;
    REQUIRE_INIT_DATA(reference);
    ImportAlps(reference, good);
    const std::string all = " " + reference.Codes() + " ";
    ASSERT_GT(reference.Count("SELECT COUNT(*) FROM ts_icao_loc"), 10);
    for (const OneBadAirport& c : OneBadAirports()) {
        SCOPED_TRACE(c.label);
        AptEnv env;
        env.WritePack(env.GlobalPack(), "");
        const std::string pack = env.CustomPack("Alps");
        size_t line = 0;
        std::string lost;
        env.WriteFile(pack, c.make(good, line, lost));
        G_WRAPPER::TakeRefusedFiles();
        env.Import();
        std::string expected = all;
        if (!lost.empty()) {
            const size_t at = expected.find(" " + lost + " ");
            ASSERT_NE(at, std::string::npos) << lost << " was stored from the good file";
            expected.erase(at, lost.size() + 1);
        }
        EXPECT_EQ(" " + env.Codes() + " ", expected);
        EXPECT_EQ(env.Loaded("Alps"), "1");
        const std::string file = "File: \"" + pack + "Earth nav data/apt.dat\" line " + std::to_string(line) + ": ";
        EXPECT_NE(env.EventLog().find("1 skipped for a row that cannot be read (the first: " + file + c.reason),
                  std::string::npos)
            << env.EventLog();
        EXPECT_NE(env.EventLog().find("0 files refused."), std::string::npos) << env.EventLog();
        const std::vector<G_WRAPPER::RefusedFile> told = G_WRAPPER::TakeRefusedFiles();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].skipped, 1u);
        EXPECT_EQ(told[0].line, line);
    }
}

// Rewrites the pack's file on disk between two lines of a read; the reader
// goes on with what it opened, as a reader of a file changed in place would.
class RewritingOpen : public apttest::CountingOpen {
public:
    std::unique_ptr<std::istream> OpenRead(const XString& path) override
    {
        if (path.find("Alps") == XString::npos) return CountingOpen::OpenRead(path);
        ++reads;
        if (reads > changingReads) return CountingOpen::OpenRead(path);
        const std::string next = reads % 2 == 1 ? second : first;
        return std::make_unique<apttest::LineStream>(testsupport::read_file(path), [path, next](size_t line) {
            if (line == 40) std::ofstream(static_cast<const std::string&>(path), std::ios::binary | std::ios::trunc) << next;
        });
    }
    std::string first, second;
    int changingReads = 1;
    int reads = 0;
};

TEST(AirportImportBadFile, AFileChangedWhileReadIsReadAgainAndNeverBlended)
{
    const std::string good = GoodFile();
    std::string other = "I\n1000 Version\n\n";
    for (int i = 0; i < 30; ++i) {
        other += "1 1500 0 0 LSN" + std::to_string(10 + i) + " New\n1302 datum_lat 46.5\n1302 datum_lon 7.5\n"
                 "1302 country Switzerland\n\n";
    }
    other += "99\n";
    for (const int changingReads : {1, 2}) {
        SCOPED_TRACE(changingReads == 1 ? "changed during the first read" : "changed during both reads");
        AptEnv env;
        REQUIRE_INIT_DATA(env);
        const std::string pack = ImportAlps(env, good);
        const std::string before = StoredRows(env);
        env.Exec("UPDATE ts_icao_scenery SET fully_loaded = 0 WHERE scenery_bez = 'Alps'");

        RewritingOpen port;
        port.first = good;
        port.second = other;
        port.changingReads = changingReads;
        {
            ScopedSeam<FileOpenPort> seam(port);
            env.Import();
        }
        EXPECT_EQ(port.reads, 2);
        const std::string log = env.ErrorLog();
        const std::string changed = "Airport file changed while it was read: File: \"" + pack + "Earth nav data/apt.dat\". ";
        EXPECT_NE(log.find(changed + "It is read again."), std::string::npos) << log;
        if (changingReads == 1) {
            // The second read found the new file whole.
            EXPECT_EQ(env.Loaded("Alps"), "1");
            EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_loc"), 30) << env.Codes();
            EXPECT_EQ(env.Codes().find("LSN10"), 0u) << env.Codes();
        } else {
            EXPECT_NE(log.find(changed + "Its airports stay as they were; it is read at the next start."),
                      std::string::npos)
                << log;
            EXPECT_EQ(env.Loaded("Alps"), "0");
            EXPECT_EQ(StoredRows(env), before);
        }
    }
}

TEST(AirportImportBadFile, AFileThatWasNeverReadStoresNothing)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), "");
    const std::string good = GoodFile();
    env.WriteFile(env.CustomPack("Alps"), good.substr(0, good.size() / 2));
    env.Import();
    EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_loc"), 0);
    EXPECT_EQ(env.Loaded("Alps"), "0");
    EXPECT_EQ(env.Loaded("Global Airports"), "1");
}

}  // namespace
