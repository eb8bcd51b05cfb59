// The airport import on real scenery data, and the progress and status text
// it reports while it reads.
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "apt_env.h"
#include "support/seams.h"

namespace {

using apttest::AptEnv;
using apttest::WatchedOpen;
namespace fs = std::filesystem;

fs::path SampleApt() { return testsupport::source_dir() / "../shared/data/xplane-alps/apt.dat"; }

// What the file says of one airport: its code, its position (the first
// runway end, helipad or taxi node) and its runway and helipad rows.
struct FileAirport {
    std::string code;
    double lon = 0.0;
    bool placed = false;
    int runways = 0;
    int helipads = 0;
};

// The blank-separated words of a line.
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> f;
    for (std::string w; in >> w;) f.push_back(w);
    return f;
}

std::vector<FileAirport> ReadSample(const fs::path& path)
{
    std::vector<FileAirport> airports;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = Words(line);
        if (f.empty()) continue;
        if (f[0] == "1" || f[0] == "16" || f[0] == "17") {
            airports.push_back({f.size() > 4 ? f[4] : ""});
            continue;
        }
        if (airports.empty()) continue;
        FileAirport& ap = airports.back();
        const auto place = [&ap](const std::string& lon) {
            if (!ap.placed) ap.lon = std::stod(lon);
            ap.placed = true;
        };
        if (f[0] == "100") {
            ++ap.runways;
            place(f[10]);
        } else if (f[0] == "101") {
            ++ap.runways;
            place(f[5]);
        } else if (f[0] == "102") {
            ++ap.helipads;
            place(f[3]);
        } else if (f[0] == "1201") {
            place(f[2]);
        }
    }
    return airports;
}

TEST(AirportImportData, SampleRegionWithEuropeMarked)
{
    if (!fs::exists(SampleApt())) GTEST_SKIP() << "no " << SampleApt() << ": the real data check needs it";
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.WritePack(env.GlobalPack(), "");
    fs::create_directories(env.CustomPack("Alps") + "Earth nav data");
    fs::copy_file(SampleApt(), env.CustomPack("Alps") + "Earth nav data/apt.dat");
    env.Register();
    env.Import();

    const std::vector<FileAirport> file = ReadSample(SampleApt());
    ASSERT_EQ(file.size(), 230u);
    std::map<std::string, std::pair<std::string, std::string>> stored;  // code -> country, runway counts
    for (const auto& r : env.Query(
             "SELECT icao_nr, IFNULL(country_bez, ''), (SELECT COUNT(*) FROM ts_icao_runways r WHERE r.icao_id = "
             "l.icao_id AND rwy_type < 3) || '/' || (SELECT COUNT(*) FROM ts_icao_runways r WHERE r.icao_id = "
             "l.icao_id AND rwy_type = 3) FROM ts_icao_loc l LEFT JOIN ts_country c ON l.country_id = "
             "c.country_id")) {
        stored[r[0]] = {r[1], r[2]};
    }
    // The file's "LS" codes west of the Atlantic are airfields in Louisiana
    // and Alaska: only Europe's reference points may still claim one (the
    // far east of Russia lies near Alaska), so they are not counted here.
    const std::map<std::string, std::vector<std::string>> prefixes = {
        {"LS", {"Switzerland", "Liechtenstein"}}, {"LO", {"Austria"}}, {"ED", {"Germany"}}};
    int europe = 0;
    int matched = 0;
    std::string rest;
    for (const FileAirport& ap : file) {
        ASSERT_TRUE(!ap.code.empty() && ap.placed) << ap.code;
        const auto it = stored.find(ap.code);
        if (ap.lon < -30.0) {
            continue;
        }
        ++europe;
        ASSERT_NE(it, stored.end()) << ap.code << " was not stored";
        EXPECT_EQ(it->second.second, std::to_string(ap.runways) + "/" + std::to_string(ap.helipads)) << ap.code;
        const auto& names = prefixes.at(ap.code.substr(0, 2));
        if (std::find(names.begin(), names.end(), it->second.first) != names.end()) {
            ++matched;
        } else {
            rest += " " + ap.code + ":" + it->second.first;
        }
    }
    EXPECT_GT(europe, 100);
    EXPECT_GE(matched * 100, europe * 95) << "not the country of their prefix:" << rest;
    if (!rest.empty()) {
        std::cout << "Airports not in the country of their prefix:" << rest << "\n";
    }
    EXPECT_EQ(env.Loaded("Alps"), "1");
}

// The rows of the file by kind as the format defines them: airports (1, 16,
// 17), runways and helipads (100, 101, 102), ramp starts (15, 1300), taxi
// nodes (1201) and taxi links (1202 but a runway link with a name, 1206).
std::map<std::string, long> CountRows(const fs::path& path)
{
    std::map<std::string, long> n{{"ts_icao_loc", 0}, {"ts_icao_runways", 0}, {"ts_icao_rampstarts", 0},
                                  {"ts_icao_taxi_nodes", 0}, {"ts_icao_taxi_nodes_zuord", 0}};
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = Words(line);
        if (f.empty()) continue;
        const std::string& c = f[0];
        if (c == "1" || c == "16" || c == "17") ++n["ts_icao_loc"];
        if (c == "100" || c == "101" || c == "102") ++n["ts_icao_runways"];
        if (c == "15" || c == "1300") ++n["ts_icao_rampstarts"];
        if (c == "1201") ++n["ts_icao_taxi_nodes"];
        const bool namedRunway = f.size() > 5 && f[4].find("runway") != std::string::npos && f[5].size() > 1;
        if (c == "1206" || (c == "1202" && !namedRunway)) ++n["ts_icao_taxi_nodes_zuord"];
    }
    return n;
}

TEST(AirportImportData, EveryRowOfTheSampleIsStoredWithEveryContinentMarked)
{
    if (!fs::exists(SampleApt())) GTEST_SKIP() << "no " << SampleApt() << ": the real data check needs it";
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    env.Exec("UPDATE ts_continent SET to_load = 1");
    env.WritePack(env.GlobalPack(), "");
    fs::create_directories(env.CustomPack("Alps") + "Earth nav data");
    fs::copy_file(SampleApt(), env.CustomPack("Alps") + "Earth nav data/apt.dat");
    env.Register();
    env.Import();

    const std::map<std::string, long> file = CountRows(SampleApt());
    ASSERT_GT(file.at("ts_icao_rampstarts"), 0);
    ASSERT_GT(file.at("ts_icao_taxi_nodes"), 0);
    for (const auto& [table, count] : file) {
        EXPECT_EQ(env.Count("SELECT COUNT(*) FROM " + table), count) << table;
    }
    EXPECT_EQ(env.Loaded("Alps"), "1");
    // Every taxi node and link is its airport's, and ramp starts lift the size class above 3.
    EXPECT_EQ(env.Count("SELECT COUNT(*) FROM ts_icao_taxi_nodes WHERE icao_id NOT IN (SELECT icao_id FROM "
                        "ts_icao_loc WHERE icao_nr != '')"),
              0);
    EXPECT_GT(env.Count("SELECT MAX(apsz_size) FROM ts_icao_loc WHERE apsz_size < 8"), 3);
    const std::string summary = "Airport import: stored " + std::to_string(file.at("ts_icao_loc")) + " airports, " +
                                std::to_string(file.at("ts_icao_runways")) + " runways and helipads, " +
                                std::to_string(file.at("ts_icao_rampstarts")) + " ramp starts, " +
                                std::to_string(file.at("ts_icao_taxi_nodes")) + " taxi nodes, " +
                                std::to_string(file.at("ts_icao_taxi_nodes_zuord")) + " taxi links; not stored: 0 ";
    EXPECT_NE(env.EventLog().find(summary), std::string::npos) << summary << "\n" << env.EventLog();
}

TEST(AirportImportData, ProgressRisesToTheTotalAndTheStatusCountsAirfields)
{
    AptEnv env;
    REQUIRE_INIT_DATA(env);
    std::string body;
    for (int i = 0; i < 600; ++i) {
        body += "1 1500 0 0 X" + std::to_string(1000 + i) + " Field\n1302 country Switzerland\n1302 datum_lat 46." +
                std::to_string(100 + i) + "\n1302 datum_lon 7.5\n\n";
    }
    env.WritePack(env.GlobalPack(), body);
    const int lines = 3 + 600 * 5 + 1;  // the header, the airports and the end marker
    // The progress counts bytes: the file's, and those of its first lines.
    const std::string text = testsupport::read_file(env.GlobalPack() + "Earth nav data/apt.dat");
    const auto bytes = static_cast<double>(text.size());
    const auto bytesOfLines = [&text](int n) {
        size_t at = 0;
        for (int i = 0; i < n; ++i) at = text.find('\n', at) + 1;
        return static_cast<double>(at);
    };

    struct Sample {
        double current;
        double total;
        std::string status;
    };
    std::vector<Sample> samples;
    WatchedOpen watched;
    watched.part = "Global Airports";
    watched.onLine = [&samples](size_t) {
        Sample s{};
        G_WRAPPER::GetLoadProgress(&s.current, &s.total);
        s.status = G_WRAPPER::GetStatusText();
        samples.push_back(s);
    };
    {
        ScopedSeam<FileOpenPort> seam(watched);
        env.Import();
    }
    ASSERT_EQ(samples.size(), static_cast<size_t>(lines));
    double current = 0.0;
    double total = 0.0;
    G_WRAPPER::GetLoadProgress(&current, &total);
    EXPECT_EQ(total, bytes);
    EXPECT_EQ(current, total);
    std::vector<double> seen;
    std::vector<std::string> statuses;
    for (const Sample& s : samples) {
        EXPECT_EQ(s.total, bytes);
        if (seen.empty() || s.current != seen.back()) {
            ASSERT_TRUE(seen.empty() || s.current > seen.back());
            seen.push_back(s.current);
        }
        if (statuses.empty() || s.status != statuses.back()) statuses.push_back(s.status);
    }
    // Every 500 lines.
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(std::vector<double>(seen.begin(), seen.begin() + 6),
              (std::vector<double>{0, bytesOfLines(501), bytesOfLines(1001), bytesOfLines(1501), bytesOfLines(2001),
                                   bytesOfLines(2501)}));
    EXPECT_EQ(statuses.front(), "Init Scenerys");
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Global Airports - 0 Imported airfields."), statuses.end());
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "Global Airports - 501 Imported airfields."),
              statuses.end());
    EXPECT_EQ(AirportLoader::ImportedAirfields(), 600u);
}

}  // namespace
