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
// The real-shaped world: airports built from the sample's rows in the row
// mix of the real world file (34,074 airports, about 2.47 million lines, mostly
// pavement, linear feature, sign, light and legacy rows that the import does
// not store; blank lines between airports; no metadata rows; a few lines with
// control bytes), each airport some kilometres off one of the install
// database's cities. It is measured against the project's shared floor
// (apt_floor.cpp in the shared bench folder, compiled into this program),
// which reads the world gzip'd, splits every line and inserts airports,
// runways, ramp starts, taxi nodes and taxi links into five plain tables in
// one transaction: import and floor alternate, three runs each, and the best
// of each is compared (the floor on the plain file is shown beside it).
//
// Memory: each input is imported once more in a child process; the peak of
// the world-sized run must stay within 200 MB of the small run's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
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
#include "ui/layouts/airport_import_tables.h"
#include "game/import/airport_loader.h"
#include "game/settings.h"

#ifdef ZOLTAIR_APT_FLOOR
// The shared floor's own main.
int apt_floor_main(int argc, char** argv);
#endif

namespace {

namespace fs = std::filesystem;

const fs::path kSample = fs::path(ZOLTAIR_SHARED_DIR) / "data/xplane-alps/apt.dat";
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

// Every city of the install database, by id.
std::vector<std::pair<double, double>> AllCities()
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
    return all;
}

// kWorldCopies cities of the install database, spread as its cities are.
std::vector<std::pair<double, double>> SpreadCities()
{
    const std::vector<std::pair<double, double>> all = AllCities();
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

// ---- the real-shaped world

// Rows of the real world file by code: count and mean bytes per line (0:
// as the sample's rows are).
struct RowMix {
    const char* code;
    long count;
    int meanBytes;
};
constexpr RowMix kRealMix[] = {
    {"111", 1149272, 35}, {"112", 485010, 63}, {"120", 152303, 22}, {"115", 113658, 33}, {"113", 82804, 33},
    {"110", 66618, 33},   {"19", 63749, 38},   {"10", 60383, 84},   {"20", 42995, 63},   {"116", 34933, 60},
    {"100", 33721, 144},  {"15", 21285, 52},   {"21", 15198, 60},   {"114", 11407, 62},  {"18", 9947, 39},
    {"102", 7490, 76},    {"14", 7005, 56},    {"130", 5909, 23},   {"54", 8614, 16},    {"55", 4373, 18},
    {"50", 3446, 16},     {"53", 2253, 17},    {"51", 2120, 16},    {"52", 663, 19},     {"56", 530, 20},
    {"1202", 3601, 0},    {"1201", 3140, 0},   {"1204", 2400, 0},   {"101", 769, 0},     {"1300", 725, 0},
    {"1100", 150, 0},     {"1000", 150, 0},    {"1001", 150, 0},    {"1002", 150, 0},    {"1003", 150, 0},
    {"1101", 150, 0},
};
constexpr long kLandAirports = 27486, kSeaBases = 584, kHeliports = 6004;
constexpr long kRealAirports = kLandAirports + kSeaBases + kHeliports;
constexpr long kRealBlankLines = 34129;
constexpr int kRealControlLines = 17;
constexpr long kTaxiNetworks = 157;  // airports with a taxi network
// Header mean bytes: land airports, heliports (seaplane bases as land ones).
constexpr int kLandHeaderBytes = 35, kHeliHeaderBytes = 43;

// Share j of total spread over n slots.
long Share(long total, long n, long j) { return (j + 1) * total / n - j * total / n; }

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    size_t pos = 0;
    while ((pos = line.find_first_not_of(' ', pos)) != std::string::npos) {
        const size_t end = std::min(line.find(' ', pos), line.size());
        words.emplace_back(line, pos, end - pos);
        pos = end;
    }
    return words;
}

std::string Joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
    return out;
}

std::string Coordinate(double value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.8f", value);
    return buf;
}

// Writes the real-shaped world and returns its lines by code (the row mix
// written, for the report).
std::map<std::string, std::pair<long, long>> WriteRealShapedWorld(const fs::path& out)
{
    std::ifstream src(kSample, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(src, line);) lines.push_back(line);
    std::map<std::string, std::vector<std::string>> rows;
    for (size_t i = 2; i < lines.size(); ++i) {
        const std::vector<std::string> w = Words(lines[i]);
        if (!w.empty()) rows[w[0]].push_back(lines[i]);
    }
    // Rows the sample lacks.
    rows["16"] = {"16 0 0 0 XXXX Lake Seaplane Base"};
    rows["1300"] = {"1300 46.00000000 7.00000000 90.00 gate jets|turboprops|props Gate A 1"};
    rows["1100"] = {"1100 LSZH 100LL jet_a"};
    rows["1101"] = {"1101 N 0 0"};
    rows["1000"] = {"1000 West flow"};
    rows["1001"] = {"1001 LSZH 270 10 10"};
    rows["1002"] = {"1002 LSZH 0"};
    rows["1003"] = {"1003 LSZH 0"};
    const std::vector<std::pair<double, double>> cities = AllCities();

    std::map<std::string, size_t> nextTemplate;
    std::map<std::string, std::pair<long, long>> written;  // code: lines, bytes
    std::ofstream file(out, std::ios::binary);
    // Pads a row towards its code's mean length: the last decimal word gets
    // more digits, or the last word more letters.
    const auto emit = [&](const std::string& code, std::string line, int meanBytes) {
        auto& [count, bytes] = written[code];
        if (meanBytes > 0) {
            const long want = static_cast<long>(meanBytes) * (count + 1) - bytes;
            const long pad = std::min<long>(want - static_cast<long>(line.size()), 40);
            if (pad > 0) {
                std::vector<std::string> w = Words(line);
                size_t at = w.size() - 1;
                for (size_t k = w.size(); k-- > 1;) {
                    if (w[k].find('.') != std::string::npos) {
                        at = k;
                        break;
                    }
                }
                const bool decimal = w[at].find('.') != std::string::npos;
                w[at] += std::string(static_cast<size_t>(pad), decimal ? '0' : 'x');
                line = Joined(w);
            }
        }
        ++count;
        bytes += static_cast<long>(line.size());
        file << line << '\n';
    };
    const auto templ = [&](const std::string& code) -> const std::string& {
        const std::vector<std::string>& list = rows[code];
        return list[nextTemplate[code]++ % list.size()];
    };
    // A row of code with its coordinate pairs (first field of each) put at
    // (lat, lon), the later pairs kept at their offset from the first.
    const auto placed = [&](const std::string& code, const std::vector<size_t>& pairs, double lat, double lon) {
        std::vector<std::string> w = Words(templ(code));
        if (pairs.empty() || pairs.back() + 1 >= w.size()) return Joined(w);
        const double lat0 = std::strtod(w[pairs[0]].c_str(), nullptr);
        const double lon0 = std::strtod(w[pairs[0] + 1].c_str(), nullptr);
        for (size_t p : pairs) {
            const double dLat = std::strtod(w[p].c_str(), nullptr) - lat0;
            const double dLon = std::strtod(w[p + 1].c_str(), nullptr) - lon0;
            w[p] = Coordinate(std::clamp(lat + dLat, -89.9, 89.9));
            w[p + 1] = Coordinate(std::clamp(lon + dLon, -179.9, 179.9));
        }
        return Joined(w);
    };

    file << lines[0] << "\n" << lines[1] << "\n\n";
    // The kinds of airport interleaved evenly.
    std::vector<std::pair<double, int>> order;
    for (const auto& [kind, n] : {std::pair<int, long>{1, kLandAirports}, {16, kSeaBases}, {17, kHeliports}}) {
        for (long k = 0; k < n; ++k) order.emplace_back((k + 0.5) / static_cast<double>(n), kind);
    }
    std::sort(order.begin(), order.end());
    long land = 0, sea = 0, heli = 0, network = 0;
    const long networkEvery = kLandAirports / kTaxiNetworks;
    const std::vector<const RowMix*> spread = [] {
        std::vector<const RowMix*> out;
        for (const RowMix& m : kRealMix) {
            const std::string c = m.code;
            if (c != "100" && c != "101" && c != "102" && c != "15" && c != "1300" && c != "1201" && c != "1202" &&
                c != "1204")
                out.push_back(&m);
        }
        return out;
    }();
    const long extraBlanks = kRealBlankLines - kRealAirports;
    for (long i = 0; i < kRealAirports; ++i) {
        const int kind = order[static_cast<size_t>(i)].second;
        // Some kilometres off one of the cities, spread as they are.
        const auto& city = cities[static_cast<size_t>(i) * cities.size() / kRealAirports];
        const double cityLat = city.first + 0.1 * std::sin(static_cast<double>(i));
        const double cityLon = city.second + 0.1 * std::cos(static_cast<double>(i));
        // A few lines hold control bytes: a header's name or a sign's text.
        const long controlLine = (i + 1) * kRealControlLines / kRealAirports;
        const bool withControl = controlLine != i * kRealControlLines / kRealAirports;
        const bool control = withControl && controlLine % 2 == 0;
        const bool signControl = withControl && controlLine % 2 == 1;
        char code[16];
        std::snprintf(code, sizeof code, "W%05ld", i);
        // The header, a control byte in the name of a few.
        std::vector<std::string> header = Words(templ(kind == 17 ? "17" : "1"));
        header[0] = std::to_string(kind);
        if (header.size() < 5) header.resize(5, "0");
        header[4] = code;
        std::string head = Joined(header);
        if (control) head += "\tHangar\x01Side";
        emit(kind == 17 ? "17" : kind == 16 ? "16" : "1", head, kind == 17 ? kHeliHeaderBytes : kLandHeaderBytes);
        // Runways, helipads, water runways.
        if (kind == 1) {
            const long runways = Share(33721, kLandAirports, land);
            for (long r = 0; r < runways; ++r) {
                emit("100", placed("100", {9, 18}, cityLat + 0.01 * r, cityLon), 144);
            }
            for (long h = 0; h < Share(7490 - kHeliports, kLandAirports, land); ++h) {
                emit("102", placed("102", {2}, cityLat - 0.002, cityLon + 0.002), 76);
            }
        } else if (kind == 16) {
            for (long r = 0; r < Share(769, kSeaBases, sea); ++r) {
                emit("101", placed("101", {4, 7}, cityLat + 0.01 * r, cityLon), 0);
            }
            ++sea;
        } else {
            emit("102", placed("102", {2}, cityLat, cityLon), 76);
            ++heli;
        }
        // What the import does not store, spread over every airport.
        for (const RowMix* m : spread) {
            for (long k = 0; k < Share(m->count, kRealAirports, i); ++k) emit(m->code, templ(m->code), m->meanBytes);
        }
        if (signControl) {
            emit("20", templ("20") + "\x1a", 63);
        }
        if (kind == 1) {
            for (long k = 0; k < Share(21285, kLandAirports, land); ++k) {
                emit("15", placed("15", {1}, cityLat + 0.001 * k, cityLon), 52);
            }
            for (long k = 0; k < Share(725, kLandAirports, land); ++k) {
                emit("1300", placed("1300", {1}, cityLat - 0.001 * k, cityLon), 0);
            }
            if (land % networkEvery == 0 && network < kTaxiNetworks) {
                file << "1200\n";
                const long nodes = Share(3140, kTaxiNetworks, network);
                for (long k = 0; k < nodes; ++k) {
                    std::vector<std::string> w = Words(placed("1201", {1}, cityLat + 0.0005 * k, cityLon));
                    if (w.size() > 4) w[4] = std::to_string(k);
                    emit("1201", Joined(w), 0);
                }
                const long links = Share(3601, kTaxiNetworks, network);
                for (long k = 0; k < links; ++k) {
                    std::vector<std::string> w = Words(templ("1202"));
                    if (w.size() > 2) {
                        w[1] = std::to_string(k % std::max(nodes, 1L));
                        w[2] = std::to_string((k + 1) % std::max(nodes, 1L));
                    }
                    emit("1202", Joined(w), 0);
                }
                for (long k = 0; k < Share(2400, kTaxiNetworks, network); ++k) emit("1204", templ("1204"), 0);
                ++network;
            }
            ++land;
        }
        file << '\n';
        if (Share(extraBlanks, kRealAirports, i) > 0) file << '\n';
    }
    file << "99\n";
    written["blank"] = {kRealBlankLines, 0};
    return written;
}

// A gzip'd copy of the file, as the floor reads the world.
void Gzip(const fs::path& from, const fs::path& to)
{
    std::ifstream in(from, std::ios::binary);
    gzFile out = gzopen(to.c_str(), "wb");
    std::vector<char> buf(1 << 20);
    while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
        gzwrite(out, buf.data(), static_cast<unsigned>(in.gcount()));
    }
    gzclose(out);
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

// The shared floor on file (plain or gzip'd): its seconds.
double RunSharedFloor(const fs::path& file)
{
#ifdef ZOLTAIR_APT_FLOOR
    std::string args[] = {"apt_floor", file.string(), (fs::path(g_base) / "shared_floor.db").string()};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), nullptr};
    std::fflush(stdout);
    const auto t0 = std::chrono::steady_clock::now();
    apt_floor_main(3, argv);
    return Seconds(t0);
#else
    (void)file;
    return 0.0;
#endif
}

// The real-shaped world against the shared floor: import, floor on the
// gzip'd world, floor on the plain world, three times in turn; the best of
// each.
void BM_Import_RealShapedWorld(benchmark::State& state)
{
#ifndef ZOLTAIR_APT_FLOOR
    state.SkipWithError("no shared floor apt_floor.cpp in the shared bench folder: set ZOLTAIR_SHARED_DIR");
    return;
#else
    if (!Ready(state)) return;
    const Input in{"real_shaped", fs::path(g_base) / "real_shaped"};
    fs::create_directories(AptOf(in).parent_path());
    fs::create_directories(in.root / "Custom Scenery");
    const auto mix = WriteRealShapedWorld(AptOf(in));
    const fs::path gz = fs::path(g_base) / "real_shaped_apt.dat.gz";
    Gzip(AptOf(in), gz);
    long lines = 0;
    for (const auto& [code, written] : mix) {
        lines += written.first;
        std::fprintf(stderr, "%s: %ld lines%s", code.c_str(), written.first, code == "blank" ? "\n" : "");
        if (code != "blank") {
            std::fprintf(stderr, ", %.1f bytes\n", static_cast<double>(written.second) / std::max(written.first, 1L));
        }
    }
    std::fprintf(stderr, "real-shaped world: %ld lines, %.1f MB\n", lines,
                 static_cast<double>(fs::file_size(AptOf(in))) / 1e6);
    for (auto _ : state) {
        double import = 1e9, floor = 1e9, floorPlain = 1e9;
        Counts counts;
        for (int run = 0; run < 3; ++run) {
            import = std::min(import, RunImport(in, kWorldCopies, counts));
            floor = std::min(floor, RunSharedFloor(gz));
            floorPlain = std::min(floorPlain, RunSharedFloor(AptOf(in)));
        }
        state.SetIterationTime(import);
        state.counters["import_s"] = import;
        state.counters["floor_s"] = floor;
        state.counters["floor_plain_s"] = floorPlain;
        state.counters["ratio"] = import / floor;
        state.counters["ratio_plain"] = import / floorPlain;
        state.counters["bar_2x_met"] = import <= 2.0 * floor ? 1 : 0;
        state.counters["airports"] = static_cast<double>(counts["ts_icao_loc"]);
        state.counters["runways"] = static_cast<double>(counts["ts_icao_runways"]);
        state.counters["ramp_starts"] = static_cast<double>(counts["ts_icao_rampstarts"]);
        state.counters["taxi_nodes"] = static_cast<double>(counts["ts_icao_taxi_nodes"]);
        state.counters["taxi_links"] = static_cast<double>(counts["ts_icao_taxi_nodes_zuord"]);
    }
    fs::remove(AptOf(in));
    fs::remove(gz);
#endif
}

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

// The accent table applied to a "country" value of n accented letters, each
// shortened by its replacement: the time grows with n, not with its square.
void BM_CountryAccents(benchmark::State& state)
{
    std::string country;
    for (int64_t i = 0; i < state.range(0); ++i) country += "\xC3\xA1";
    for (auto _ : state) {
        benchmark::DoNotOptimize(layouts::TransliterateAccents(country));
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_CountryAccents)->RangeMultiplier(4)->Range(1 << 12, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Import_Sample)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_Import_World)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_Import_WorldSpread)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_ImportMemory)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Import_RealShapedWorld)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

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
