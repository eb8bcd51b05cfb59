// The whole airport import (borders, reading, country resolution, writing)
// into a location database made from the built install database, against a
// floor measured in the same run: the same file read line by line and split
// into fields, and as many rows as the import wrote inserted into the same
// five tables with raw prepared SQLite statements in one transaction.
//
// Inputs: the 230 airports of ../shared/data/xplane-alps/apt.dat with Europe
// marked, and world-sized global airports packs of 150 copies of it with
// unique codes with every continent marked: one with every copy in the Alps,
// and one with each copy moved to one of 150 cities spread over the world as
// the install database's cities are (airports on every continent, some off
// the coast, as in the real world file). The sample has no metadata rows
// (1302), so every airport takes its country from the nearest city, as every
// airport of the real world file does. The location database holds the
// cities and border points of the marked countries as an earlier start left
// them, and the pack is read again (as after the pack changed).
// Bar: the import takes at most 2 times the floor on the world-sized inputs.
//
// Memory: each input is imported once more in a child process; the peak of
// the world-sized run must stay within 200 MB of the small run's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <algorithm>
#include <string>
#include <vector>

#include "core/errorlist.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/units.h"
#include "database/db_state.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/accounts_db_maintenance.h"
#include "game/import/airport_loader.h"
#include "game/settings.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSample = fs::path(ZOLTAIR_SOURCE_DIR) / "../shared/data/xplane-alps/apt.dat";
const fs::path kInitData = fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair/64/data/init_data";
constexpr int kWorldCopies = 150;

// The five tables the import fills, and the rows it wrote into each.
const char* const kTables[] = {"ts_icao_loc", "ts_icao_runways", "ts_icao_rampstarts", "ts_icao_taxi_nodes",
                               "ts_icao_taxi_nodes_zuord"};
using Counts = std::map<std::string, long>;

struct Input {
    const char* name;
    fs::path root;  // the simulator folder
};

std::string g_base;
fs::path g_template;       // Europe marked
fs::path g_worldTemplate;  // every continent marked

void Exec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s in %s\n", err ? err : "?", sql.substr(0, 200).c_str());
        std::abort();
    }
    sqlite3_close(db);
}

long CountRows(const std::string& path, const std::string& table)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    long n = 0;
    if (sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM " + table).c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        n = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

std::string DbFile(int kind)
{
    XString utf8;
    global_get_db_file_path(kind, utf8);
    return utf8;
}

// Points the game's paths at the simulator folder of an input.
void UseRoot(const Input& in)
{
    G_WRAPPER::SetSystemPath(in.root.string() + "/");
    G_WRAPPER::SetDirSeparator("/");
    global_set_xp_version(12000);
    fs::create_directories(in.root / "Resources/plugins/Zoltair/64/data");
    error_log_set_folder(global_get_plugin_path());
    setenv("XDG_DATA_HOME", (in.root.string() + "/xdg").c_str(), 1);
    global_reset_all_path_caches();
    global_clear_ini_cache();
    ResetDatabaseState();
    G_WRAPPER::ResetDBVersionCache();
}

// The location database with the world tables of the install database,
// Europe (or every continent) marked and its cities and border points
// copied; the airport tables empty.
fs::path MakeTemplate(const Input& in, bool everyContinent)
{
    UseRoot(in);
    fs::remove(DbFile(LOC_DATA));
    DatabaseHandler handler;
    {
        LocalDBData loc(LOC_DATA, true);
        for (const TableFieldDef* defs :
             {table_def::ts_continent, table_def::ts_subregion, table_def::ts_country, table_def::ts_citie_country,
              table_def::ts_citie_states, table_def::ts_citie_cities, table_def::ts_borders, table_def::ts_icao_loc,
              table_def::ts_icao_scenery, table_def::ts_icao_runways, table_def::ts_icao_rampstarts,
              table_def::ts_icao_taxiway, table_def::ts_icao_taxi_nodes, table_def::ts_icao_taxi_nodes_zuord,
              table_def::ts_icao_fuel}) {
            handler.CreateTable(loc, defs);
        }
    }
    Exec(DbFile(LOC_DATA),
         "ATTACH DATABASE '" + kInitData.string() +
             "' AS i;"
             "INSERT INTO ts_continent SELECT * FROM i.ts_continent;"
             "INSERT INTO ts_subregion SELECT * FROM i.ts_subregion;"
             "INSERT INTO ts_country SELECT * FROM i.ts_country;"
             "INSERT INTO ts_citie_country SELECT * FROM i.ts_citie_country;"
             "UPDATE ts_continent SET to_load = CASE WHEN continent_bez = 'Europe' OR " +
             std::string(everyContinent ? "1" : "0") +
             " THEN 1 ELSE 0 END;"
             "INSERT INTO ts_citie_cities SELECT c.* FROM i.ts_citie_cities c INNER JOIN ts_country k ON "
             "c.country_id = k.country_id INNER JOIN ts_continent t ON k.continent_id = t.continent_id "
             "WHERE t.to_load = 1;"
             "INSERT INTO ts_citie_states SELECT s.* FROM i.ts_citie_states s INNER JOIN ts_country k ON "
             "s.country_id = k.country_id INNER JOIN ts_continent t ON k.continent_id = t.continent_id "
             "WHERE t.to_load = 1;"
             "INSERT INTO ts_borders (border_id, country_id, border_pos_id, border_lat_lon_id, border_lat, "
             "border_lon, border_country_kz, border_country_bez) SELECT b.border_id, b.country_id, b.border_pos_id, "
             "b.border_lat_lon_id, b.border_lat, b.border_lon, b.border_country_kz, b.border_country_bez FROM "
             "i.ts_borders b INNER JOIN ts_country k ON b.country_id = k.country_id INNER JOIN ts_continent t ON "
             "k.continent_id = t.continent_id WHERE t.to_load = 1 AND b.border_lat != 0 AND b.border_lon != 0;"
             "DETACH DATABASE i;");
    const fs::path out = fs::path(g_base) / (everyContinent ? "world_all_template.zlt" : "world_template.zlt");
    fs::copy_file(DbFile(LOC_DATA), out, fs::copy_options::overwrite_existing);
    return out;
}

const fs::path& TemplateOf(int copies) { return copies == 1 ? g_template : g_worldTemplate; }

// A fresh location database and install database for the input, its pack
// registered as the start-up does.
void FreshDatabases(const Input& in, int copies)
{
    UseRoot(in);
    fs::copy_file(TemplateOf(copies), DbFile(LOC_DATA), fs::copy_options::overwrite_existing);
    fs::copy_file(kInitData, DbFile(INSTALL_DB), fs::copy_options::overwrite_existing);
    DatabaseHandler handler;
    {
        LocalDBData game(GAME_DATA, true);
        if (!game.TableExists("tx_version")) handler.CreateTable(game, table_def::tx_version);
    }
    handler.ReadSceneryPaths();
}

fs::path AptOf(const Input& in) { return in.root / "Global Scenery/Global Airports/Earth nav data/apt.dat"; }

// The fields holding latitude and longitude of the rows the import reads.
std::vector<std::pair<size_t, size_t>> CoordinateFields(const std::string& code)
{
    if (code == "100") return {{9, 10}, {18, 19}};
    if (code == "101") return {{4, 5}, {7, 8}};
    if (code == "102") return {{2, 3}};
    if (code == "1201" || code == "1300" || code == "15") return {{1, 2}};
    return {};
}

// The line with its coordinates moved by (dLat, dLon), longitudes kept on the globe.
std::string Moved(const std::string& line, double dLat, double dLon)
{
    std::vector<std::string> fields;
    size_t pos = 0;
    while ((pos = line.find_first_not_of(' ', pos)) != std::string::npos) {
        const size_t end = std::min(line.find(' ', pos), line.size());
        fields.emplace_back(line, pos, end - pos);
        pos = end;
    }
    if (fields.empty()) return line;
    const auto pairs = CoordinateFields(fields[0]);
    if (pairs.empty()) return line;
    char buf[32];
    for (const auto& [la, lo] : pairs) {
        if (lo >= fields.size()) continue;
        const double lat = std::clamp(std::strtod(fields[la].c_str(), nullptr) + dLat, -89.9, 89.9);
        double lon = std::strtod(fields[lo].c_str(), nullptr) + dLon;
        if (lon > 180.0) lon -= 360.0;
        if (lon < -180.0) lon += 360.0;
        std::snprintf(buf, sizeof buf, "%.8f", lat);
        fields[la] = buf;
        std::snprintf(buf, sizeof buf, "%.8f", lon);
        fields[lo] = buf;
    }
    std::string out;
    for (const std::string& f : fields) out += (out.empty() ? "" : " ") + f;
    return out;
}

// kWorldCopies cities of the install database, spread as its cities are.
std::vector<std::pair<double, double>> SpreadCities()
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(kInitData.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::pair<double, double>> all;
    if (sqlite3_prepare_v2(db, "SELECT latitude, longitude FROM ts_citie_cities ORDER BY citie_id", -1, &stmt,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            all.emplace_back(sqlite3_column_double(stmt, 0), sqlite3_column_double(stmt, 1));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    std::vector<std::pair<double, double>> picked;
    for (int i = 0; i < kWorldCopies && !all.empty(); ++i) {
        picked.push_back(all[all.size() * static_cast<size_t>(i) / kWorldCopies]);
    }
    return picked;
}

// The sample, or kWorldCopies copies of it with the codes made unique; with
// spread, copy k is moved from the sample's middle to the k-th spread city.
void WriteInput(const Input& in, int copies, bool spread = false)
{
    fs::create_directories(AptOf(in).parent_path());
    fs::create_directories(in.root / "Custom Scenery");
    if (copies == 1) {
        fs::copy_file(kSample, AptOf(in), fs::copy_options::overwrite_existing);
        return;
    }
    std::ifstream src(kSample, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(src, line);) lines.push_back(line);
    // The sample's middle: the mean of its runway ends.
    double latSum = 0.0, lonSum = 0.0;
    int ends = 0;
    for (const std::string& line : lines) {
        if (line.rfind("100 ", 0) != 0) continue;
        std::istringstream words(line);
        std::vector<std::string> f;
        for (std::string w; words >> w;) f.push_back(w);
        if (f.size() < 11) continue;
        latSum += std::strtod(f[9].c_str(), nullptr);
        lonSum += std::strtod(f[10].c_str(), nullptr);
        ++ends;
    }
    const double midLat = ends ? latSum / ends : 0.0, midLon = ends ? lonSum / ends : 0.0;
    const std::vector<std::pair<double, double>> cities = spread ? SpreadCities() : decltype(SpreadCities()){};
    std::ofstream out(AptOf(in), std::ios::binary);
    out << lines[0] << "\n" << lines[1] << "\n";
    for (int copy = 0; copy < copies; ++copy) {
        const std::string suffix = "_" + std::to_string(copy);
        const bool move = spread && static_cast<size_t>(copy) < cities.size();
        const double dLat = move ? cities[static_cast<size_t>(copy)].first - midLat : 0.0;
        const double dLon = move ? cities[static_cast<size_t>(copy)].second - midLon : 0.0;
        for (size_t i = 2; i < lines.size(); ++i) {
            const std::string line = move ? Moved(lines[i], dLat, dLon) : lines[i];
            if (line.rfind("1 ", 0) == 0 || line.rfind("16 ", 0) == 0 || line.rfind("17 ", 0) == 0) {
                // The fifth word is the code.
                size_t pos = 0;
                for (int word = 0; word < 4; ++word) {
                    pos = line.find_first_not_of(' ', pos);
                    pos = line.find(' ', pos);
                }
                pos = line.find_first_not_of(' ', pos);
                const size_t end = std::min(line.find(' ', pos), line.size());
                out << line.substr(0, end) << suffix << line.substr(end) << "\n";
            } else {
                out << line << "\n";
            }
        }
    }
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double RunImport(const Input& in, int copies, Counts& counts)
{
    FreshDatabases(in, copies);
    const auto t0 = std::chrono::steady_clock::now();
    {
        AirportLoader loader;
        loader.LoadAirports();
    }
    const double s = Seconds(t0);
    for (const char* table : kTables) counts[table] = CountRows(DbFile(LOC_DATA), table);
    return s;
}

// The floor: read and split every line, and insert as many rows as the
// import wrote, from the rows of the file, in one transaction.
double RunFloor(const Input& in, int copies, const Counts& counts)
{
    const std::string db = (fs::path(g_base) / "floor.zlt").string();
    fs::copy_file(TemplateOf(copies), db, fs::copy_options::overwrite_existing);
    const auto t0 = std::chrono::steady_clock::now();
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* loc = nullptr;
    sqlite3_stmt* rwy = nullptr;
    sqlite3_stmt* rst = nullptr;
    sqlite3_stmt* node = nullptr;
    sqlite3_stmt* link = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO ts_icao_loc (icao_id, scene_id, standard, icao_nr, icao_name, apsz_size, "
                       "country_id, icao_lat, icao_lon, icao_city, icao_state, icao_elevation, max_rwy_lenght)"
                       "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &loc, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO ts_icao_runways (rwy_id, icao_id, rwy_lat_a, rwy_lon_a, rwy_lat_b, rwy_lon_b, "
                       "rwy_bearing_a_b, rwy_bearing_b_a, rwy_type, rwy_bez, rwy_width, has_lights, surface_type)"
                       "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &rwy, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO ts_icao_rampstarts (rst_id, icao_id, scene_id, rst_lat, rst_lon, rst_heading, "
                       "rst_type, rst_ap_type, rst_size_type, rst_bez)VALUES(?,?,?,?,?,?,?,?,?,?)",
                       -1, &rst, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO ts_icao_taxi_nodes (tr_id, icao_id, scene_id, tr_lat, tr_lon, tr_idx, tr_size, "
                       "tr_bez)VALUES(?,?,?,?,?,?,?,?)",
                       -1, &node, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO ts_icao_taxi_nodes_zuord (tr_zuord_id, icao_id, tr_idx1, tr_idx2)VALUES(?,?,?,?)",
                       -1, &link, nullptr);
    long nLoc = 0, nRwy = 0, nRst = 0, nNode = 0, nLink = 0;
    const long maxLoc = counts.at("ts_icao_loc"), maxRwy = counts.at("ts_icao_runways"),
               maxRst = counts.at("ts_icao_rampstarts"), maxNode = counts.at("ts_icao_taxi_nodes"),
               maxLink = counts.at("ts_icao_taxi_nodes_zuord");
    const auto text = [](sqlite3_stmt* s, int i, const std::string& v) {
        sqlite3_bind_text(s, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    };
    const auto num = [](const std::vector<std::string>& f, size_t i) {
        return i < f.size() ? std::strtod(f[i].c_str(), nullptr) : 0.0;
    };
    const auto field = [](const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); };
    const auto step = [](sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    std::ifstream file(AptOf(in), std::ios::binary);
    std::string line;
    std::vector<std::string> f;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        f.clear();
        size_t pos = 0;
        while ((pos = line.find_first_not_of(' ', pos)) != std::string::npos) {
            const size_t end = std::min(line.find(' ', pos), line.size());
            f.emplace_back(line, pos, end - pos);
            pos = end;
        }
        if (f.empty()) continue;
        const int code = std::atoi(f[0].c_str());
        if ((code == 1 || code == 16 || code == 17) && nLoc < maxLoc) {
            ++nLoc;
            sqlite3_bind_int64(loc, 1, nLoc);
            sqlite3_bind_int(loc, 2, 1);
            sqlite3_bind_int(loc, 3, 0);
            text(loc, 4, field(f, 4));
            text(loc, 5, field(f, 5));
            sqlite3_bind_int(loc, 6, 2);
            sqlite3_bind_int(loc, 7, 163);
            sqlite3_bind_double(loc, 8, 46.0);
            sqlite3_bind_double(loc, 9, 7.0);
            text(loc, 10, "");
            text(loc, 11, "");
            sqlite3_bind_double(loc, 12, num(f, 1));
            sqlite3_bind_int(loc, 13, 5);
            step(loc);
        } else if ((code == 100 || code == 101 || code == 102) && nRwy < maxRwy) {
            ++nRwy;
            sqlite3_bind_int64(rwy, 1, nRwy);
            sqlite3_bind_int64(rwy, 2, nLoc);
            for (int i = 0; i < 6; ++i) sqlite3_bind_double(rwy, 3 + i, num(f, 9 + static_cast<size_t>(i)));
            sqlite3_bind_int(rwy, 9, code - 99);
            text(rwy, 10, field(f, 8));
            sqlite3_bind_double(rwy, 11, num(f, 1));
            sqlite3_bind_int(rwy, 12, 0);
            sqlite3_bind_int(rwy, 13, static_cast<int>(num(f, 2)));
            step(rwy);
        } else if ((code == 15 || code == 1300) && nRst < maxRst) {
            ++nRst;
            sqlite3_bind_int64(rst, 1, nRst);
            sqlite3_bind_int64(rst, 2, nLoc);
            sqlite3_bind_int(rst, 3, 1);
            for (int i = 0; i < 3; ++i) sqlite3_bind_double(rst, 4 + i, num(f, 1 + static_cast<size_t>(i)));
            text(rst, 7, field(f, 4));
            text(rst, 8, field(f, 5));
            text(rst, 9, "");
            text(rst, 10, field(f, 6));
            step(rst);
        } else if (code == 1201 && nNode < maxNode) {
            ++nNode;
            sqlite3_bind_int64(node, 1, nNode);
            sqlite3_bind_int64(node, 2, nLoc);
            sqlite3_bind_int(node, 3, 1);
            sqlite3_bind_double(node, 4, num(f, 1));
            sqlite3_bind_double(node, 5, num(f, 2));
            sqlite3_bind_int(node, 6, static_cast<int>(num(f, 4)));
            text(node, 7, "");
            text(node, 8, "");
            step(node);
        } else if ((code == 1202 || code == 1206) && nLink < maxLink) {
            ++nLink;
            sqlite3_bind_int64(link, 1, nLink);
            sqlite3_bind_int64(link, 2, nLoc);
            sqlite3_bind_int(link, 3, static_cast<int>(num(f, 1)));
            sqlite3_bind_int(link, 4, static_cast<int>(num(f, 2)));
            step(link);
        }
    }
    for (sqlite3_stmt* s : {loc, rwy, rst, node, link}) sqlite3_finalize(s);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    return Seconds(t0);
}

Input MakeInput(const char* name, int copies, bool spread = false)
{
    Input in{name, fs::path(g_base) / name};
    WriteInput(in, copies, spread);
    return in;
}

bool Ready(benchmark::State& state)
{
    if (!fs::exists(kSample)) {
        state.SkipWithError(("no " + kSample.string() + ": the airport import benchmark needs it").c_str());
        return false;
    }
    if (!fs::exists(kInitData)) {
        state.SkipWithError(("no " + kInitData.string() + ": build the install database first").c_str());
        return false;
    }
    if (g_base.empty()) {
        char pattern[] = "/tmp/zoltair-apt-bench-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (!dir) std::abort();
        g_base = dir;
        g_template = MakeTemplate(MakeInput("template", 1), false);
        g_worldTemplate = MakeTemplate(MakeInput("template_all", 1), true);
    }
    return true;
}

void ImportAgainstFloor(benchmark::State& state, int copies, bool spread = false)
{
    if (!Ready(state)) return;
    const Input in = MakeInput(copies == 1 ? "small" : spread ? "world_spread" : "world", copies, spread);
    for (auto _ : state) {
        Counts counts;
        const double import = RunImport(in, copies, counts);
        const double floor = RunFloor(in, copies, counts);
        state.SetIterationTime(import);
        state.counters["import_s"] = import;
        state.counters["floor_s"] = floor;
        state.counters["ratio"] = import / floor;
        state.counters["bar_2x_met"] = import <= 2.0 * floor ? 1 : 0;
        state.counters["airports"] = static_cast<double>(counts["ts_icao_loc"]);
    }
    if (copies > 1) fs::remove(AptOf(in));
}

void BM_Import_Sample(benchmark::State& state) { ImportAgainstFloor(state, 1); }
void BM_Import_World(benchmark::State& state) { ImportAgainstFloor(state, kWorldCopies); }
void BM_Import_WorldSpread(benchmark::State& state) { ImportAgainstFloor(state, kWorldCopies, true); }

// The peak resident memory (MB) of one import in a child process; -1 when
// the child failed.
double ChildPeakMb(const Input& in, int copies)
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Counts counts;
        RunImport(in, copies, counts);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // An import that wrote nothing measured nothing.
        const long kb = counts["ts_icao_loc"] > 0 ? usage.ru_maxrss : -1024;
        std::fprintf(stderr, "%s: %ld airports, peak %ld kB\n", in.name, counts["ts_icao_loc"], usage.ru_maxrss);
        (void)!write(fds[1], &kb, sizeof kb);
        _exit(0);
    }
    close(fds[1]);
    long kb = -1024;
    if (read(fds[0], &kb, sizeof kb) != static_cast<ssize_t>(sizeof kb)) kb = -1024;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return static_cast<double>(kb) / 1024.0;
}

void BM_ImportMemory(benchmark::State& state)
{
    if (!Ready(state)) return;
    const Input small = MakeInput("small", 1);
    const Input world = MakeInput("world", kWorldCopies);
    for (auto _ : state) {
        const double smallMb = ChildPeakMb(small, 1);
        const double worldMb = ChildPeakMb(world, kWorldCopies);
        state.counters["peak_small_mb"] = smallMb;
        state.counters["peak_world_mb"] = worldMb;
        state.counters["peak_diff_mb"] = worldMb - smallMb;
        state.counters["bar_200mb_met"] = smallMb > 0 && worldMb > 0 && worldMb - smallMb <= 200.0 ? 1 : 0;
    }
    fs::remove(AptOf(world));
}

}  // namespace

BENCHMARK(BM_Import_Sample)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_Import_World)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_Import_WorldSpread)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_ImportMemory)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The inputs and databases of the run (some hundred megabytes).
    if (!g_base.empty()) fs::remove_all(g_base);
    return 0;
}
