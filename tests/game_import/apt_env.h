// A simulator folder for the airport import: the built install database, a
// location database with the world tables of the built install database
// (Europe marked for loading, its cities copied), and scenery packs written
// from apt.dat snippets in the layout of the simulator version.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <istream>
#include <streambuf>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/file_open.h"
#include "database/db_test_env.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/schema_support.h"
#include "database/table_defs.h"
#include "game/import/airport_loader.h"
#include "game/accounts_db_maintenance.h"
#include "game/import/country_resolver.h"
#include "game/worker_callbacks.h"
#include "support/install_data.h"
#include "support/temp_dir.h"

namespace apttest {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

inline fs::path BuiltInitData() { return testsupport::build_dir() / "Zoltair/64/data/init_data"; }

// Counts the opens of the files the importers read; opens of paths that
// contain failPart fail.
class CountingOpen : public FileOpenPort {
public:
    std::unique_ptr<std::istream> OpenRead(const XString& path) override
    {
        ++opens;
        if (!failPart.empty() && path.find(failPart) != XString::npos) {
            return nullptr;
        }
        return FileOpenPort::OpenRead(path);
    }
    int opens = 0;
    std::string failPart;
};

// Hands a file to the reader line by line and calls onLine(index) before
// each line leaves it.
class LineBuf : public std::streambuf {
public:
    LineBuf(const std::string& text, std::function<void(size_t)> onLine) : onLine_(std::move(onLine))
    {
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            const size_t cut = end == std::string::npos ? text.size() : end + 1;
            lines_.push_back(text.substr(start, cut - start));
            start = cut;
        }
    }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        if (next_ >= lines_.size()) {
            return traits_type::eof();
        }
        onLine_(next_);
        current_ = lines_[next_++];
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::vector<std::string> lines_;
    size_t next_ = 0;
    std::string current_;
    std::function<void(size_t)> onLine_;
};

class LineStream : public std::istream {
public:
    LineStream(const std::string& text, std::function<void(size_t)> onLine) : std::istream(nullptr), buf_(text, std::move(onLine))
    {
        rdbuf(&buf_);
    }

private:
    LineBuf buf_;
};

// The (one) read of the files whose path contains part goes through a
// LineStream with onLine; every other open is a plain one.
class WatchedOpen : public CountingOpen {
public:
    std::unique_ptr<std::istream> OpenRead(const XString& path) override
    {
        if (path.find(part) != XString::npos && ++watchedOpens == 1) {
            ++opens;
            return std::make_unique<LineStream>(testsupport::read_file(path), onLine);
        }
        return CountingOpen::OpenRead(path);
    }
    std::string part;
    std::function<void(size_t)> onLine;
    int watchedOpens = 0;
};

// The tables the import reads and writes, in the location database.
inline const std::vector<const TableFieldDef*>& LocationTables()
{
    static const std::vector<const TableFieldDef*> kTables = {
        table_def::ts_continent,       table_def::ts_subregion,       table_def::ts_country,
        table_def::ts_citie_country,   table_def::ts_citie_states,    table_def::ts_citie_cities,
        table_def::ts_borders,         table_def::ts_icao_loc,        table_def::ts_icao_scenery,
        table_def::ts_icao_runways,    table_def::ts_icao_rampstarts, table_def::ts_icao_taxiway,
        table_def::ts_icao_taxi_nodes, table_def::ts_icao_taxi_nodes_zuord, table_def::ts_icao_fuel};
    return kTables;
}

class AptEnv : private testsupport::MemoryTempFolder, public dbtest::DbEnv {
public:
    explicit AptEnv(int version = 12000) : DbEnv(version), version_(version)
    {
        fs::create_directories(root + "Custom Scenery");
        if (!fs::exists(BuiltInitData())) {
            return;
        }
        fs::copy_file(BuiltInitData(), DbFile(INSTALL_DB), fs::copy_options::overwrite_existing);
        const fs::path& tmpl = Template();
        if (fs::exists(tmpl)) {
            fs::copy_file(tmpl, DbFile(LOC_DATA), fs::copy_options::overwrite_existing);
        } else {
            MakeLocation();
            fs::copy_file(DbFile(LOC_DATA), tmpl);
        }
        {
            DatabaseHandler handler;
            LocalDBData game(GAME_DATA, true);
            handler.CreateTable(game, table_def::tx_version);
            handler.CreateTable(game, table_def::ts_fbo);
        }
        G_WRAPPER::ResetDBVersionCache();
        ResetReportedCountries();
    }
    ~AptEnv() { G_WRAPPER::ResetDBVersionCache(); }

    bool HasInitData() const { return fs::exists(BuiltInitData()); }

    // The global airports pack in the place the version gives it.
    std::string GlobalPack() const
    {
        return root + (version_ >= 12000 ? "Global Scenery/Global Airports/" : "Custom Scenery/Global Airports/");
    }
    std::string CustomPack(const std::string& name) const { return root + "Custom Scenery/" + name + "/"; }

    // Writes the pack's apt.dat (with the file's two header lines and its
    // end marker) and registers the pack as the start-up does.
    void WritePack(const std::string& pack, const std::string& body, bool header = true) const
    {
        WriteFile(pack, header ? "I\n1200 Version - test data\n\n" + body + "99\n" : body);
    }
    // Writes the pack's apt.dat as it stands and registers the pack.
    void WriteFile(const std::string& pack, const std::string& bytes) const
    {
        fs::create_directories(pack + "Earth nav data");
        std::ofstream(pack + "Earth nav data/apt.dat", std::ios::binary | std::ios::trunc) << bytes;
        Register();
    }
    void Register() const
    {
        DatabaseHandler handler;
        try {
            handler.ReadSceneryPaths();
        } catch (const ErrorList&) {
            // No global airports folder: logged.
        }
    }

    // One import run on this thread.
    void Import() const
    {
        AirportLoader loader;
        loader.LoadAirports();
    }

    void Exec(const std::string& sql) const { testsupport::ExecSqlFile(DbFile(LOC_DATA), sql); }
    std::string One(const std::string& sql) const { return schematest::Inspector(DbFile(LOC_DATA)).One(sql); }
    Rows Query(const std::string& sql) const { return schematest::Inspector(DbFile(LOC_DATA)).Rows(sql); }
    int Count(const std::string& sql) const { return std::stoi(One(sql)); }
    // icao_nr of every stored airport, ordered.
    std::string Codes() const
    {
        std::string codes;
        for (const auto& row : Query("SELECT icao_nr FROM ts_icao_loc ORDER BY icao_nr")) {
            codes += (codes.empty() ? "" : " ") + row[0];
        }
        return codes;
    }
    std::string Loaded(const std::string& pack) const
    {
        return One("SELECT fully_loaded FROM ts_icao_scenery WHERE scenery_bez = '" + pack + "'");
    }
    std::string ErrorLog() const { return Read(plugin() + "error.log"); }
    std::string EventLog() const { return Read(plugin() + "event.log"); }

private:
    static const fs::path& Template()
    {
        static testsupport::TempDir dir;
        static const fs::path path = dir.path() / "world_template.zlt";
        return path;
    }

    void MakeLocation() const
    {
        DatabaseHandler handler;
        {
            LocalDBData loc(LOC_DATA, true);
            for (const TableFieldDef* defs : LocationTables()) {
                handler.CreateTable(loc, defs);
            }
        }
        Exec("ATTACH DATABASE '" + BuiltInitData().string() +
             "' AS i;"
             "INSERT INTO ts_continent SELECT * FROM i.ts_continent;"
             "INSERT INTO ts_subregion SELECT * FROM i.ts_subregion;"
             "INSERT INTO ts_country SELECT * FROM i.ts_country;"
             "INSERT INTO ts_citie_country SELECT * FROM i.ts_citie_country;"
             "UPDATE ts_continent SET to_load = CASE WHEN continent_bez = 'Europe' THEN 1 ELSE 0 END;"
             "INSERT INTO ts_citie_cities SELECT c.* FROM i.ts_citie_cities c INNER JOIN ts_country k ON "
             "c.country_id = k.country_id INNER JOIN ts_continent t ON k.continent_id = t.continent_id "
             "WHERE t.to_load = 1;"
             "DETACH DATABASE i;");
    }

    int version_;
};

#define REQUIRE_INIT_DATA(env) \
    ASSERT_TRUE((env).HasInitData()) << "the built install database is missing: " << apttest::BuiltInitData()

// One airport header and its body as an apt.dat snippet.
inline std::string Airport(const std::string& code, const std::string& body, const std::string& name = "Field")
{
    return "1 1500 0 0 " + code + " " + name + "\n" + body;
}

// A land runway from (lat1, lon1) to (lat2, lon2).
inline std::string Runway(double width, int surface, const std::string& lat1, const std::string& lon1,
                          const std::string& lat2, const std::string& lon2, int lights = 0)
{
    return "100 " + std::to_string(width) + " " + std::to_string(surface) + " 0 0.25 0 " + std::to_string(lights) +
           " 0 09 " + lat1 + " " + lon1 + " 0 0 2 0 0 0 27 " + lat2 + " " + lon2 + " 0 0 2 0 0 0\n";
}

}  // namespace apttest
