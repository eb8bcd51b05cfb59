// A pack's file that is short, empty, garbled or without its header: the
// pack's stored airports stay, the file is refused with its path and line,
// the pack stays unfinished and is read again at the next start.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apt_env.h"
#include "support/temp_dir.h"

namespace {

using apttest::AptEnv;
namespace fs = std::filesystem;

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
         "no end marker \"99\""},
        {"cut at the end of a line before the end marker",
         [](const std::string& good, size_t& line) {
             std::string bad = good.substr(0, good.find('\n', good.size() / 2) + 1);
             line = LineAt(bad, bad.size()) - 1;
             return bad;
         },
         "no end marker \"99\""},
        {"empty",
         [](const std::string&, size_t& line) {
             line = 0;
             return std::string();
         },
         "the file is empty"},
        {"a block of binary garbage",
         [](const std::string& good, size_t& line) {
             const size_t at = good.find('\n', good.size() / 3) + 1;
             std::string garbage;
             for (int i = 0; i < 512; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
             line = LineAt(good, at);
             return good.substr(0, at) + garbage + "\n" + good.substr(at);
         },
         "binary bytes"},
        {"a row code the format does not have",
         [](const std::string& good, size_t& line) {
             const size_t at = good.find('\n', good.size() / 3) + 1;
             line = LineAt(good, at);
             return good.substr(0, at) + "1O0 30 1 0 0.25\n" + good.substr(at);
         },
         "\"1O0\" is no row code"},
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
    };
}

TEST(AirportImportBadFile, TheStoredAirportsStayAndThePackIsReadAgain)
{
    const std::string good = GoodFile();
    for (const BadFile& c : BadFiles()) {
        SCOPED_TRACE(c.label);
        AptEnv env;
        REQUIRE_INIT_DATA(env);
        env.WritePack(env.GlobalPack(), "");
        const std::string pack = env.CustomPack("Alps");
        env.WriteFile(pack, good);
        env.Import();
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
