// Builds the install database "init_data" from the world data files:
// country.data, states.data and cities.data through the install data loader,
// then the border points of borders.data. Each file may be gzip-compressed
// (name.data.gz).
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/import/install_data_loader.h"
#include "game/import/line_splitter.h"
#include "game/settings.h"

namespace fs = std::filesystem;

namespace {

// Unpacks (or copies) in/name.data or in/name.data.gz to out; false when
// neither exists.
bool Unpack(const fs::path& in, const std::string& name, const fs::path& out)
{
    fs::path src = in / name;
    if (!fs::exists(src)) {
        src = in / (name + ".gz");
        if (!fs::exists(src)) {
            return false;
        }
    }
    gzFile gz = gzopen(src.c_str(), "rb");
    if (!gz) {
        throw std::runtime_error("cannot open " + src.string());
    }
    std::ofstream dst(out, std::ios::binary);
    char buf[1 << 16];
    int n = 0;
    while ((n = gzread(gz, buf, sizeof buf)) > 0) {
        dst.write(buf, n);
    }
    const bool ok = n == 0;
    gzclose(gz);
    if (!ok || !dst) {
        throw std::runtime_error("cannot read " + src.string());
    }
    return true;
}

struct Country {
    uint32_t id = 0;
    std::string name;
};

// ts_borders from CC, ring, point, lat, lon lines: border_id is the point's
// place in its ring, border_pos_id a number of its own per ring and
// border_lat_lon_id a running number over the table.
size_t WriteBorders(const fs::path& file)
{
    LocalDBData db(INSTALL_DB, true);
    std::map<std::string, Country> countries;
    db.DoSQL("SELECT country_kz, country_id, country_bez FROM ts_country WHERE country_kz <> ''");
    for (uint32_t r = 0; db.HasRow(r); ++r) {
        countries[db.GetValue(0, r).GetString()] = {
            static_cast<uint32_t>(db.GetValue(1, r).ConvertTo(DC_INT).GetInt()), db.GetValue(2, r).GetString()};
    }
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::vector<XString> fields;
    DataContList params;
    uint32_t ringId = 0;
    uint32_t pointId = 0;
    std::string lastRing;
    size_t skipped = 0;
    db.BeginTrans();
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!SplitLine(line, fields, '\t')) continue;
        const auto found = countries.find(GetLineField(0, fields, false));
        if (found == countries.end()) {
            ++skipped;
            continue;
        }
        const std::string ring = fields[0] + "\t" + GetLineField(1, fields, false);
        if (ring != lastRing) {
            ++ringId;
            lastRing = ring;
        }
        params.Clear();
        params.Add(DataCont(static_cast<uint32_t>(DataCont(GetLineField(2, fields, false)).ConvertTo(DC_INT).GetInt())));
        params.Add(DataCont(found->second.id));
        params.Add(DataCont(ringId));
        params.Add(DataCont(++pointId));
        params.Add(DataCont(DataCont(GetLineField(3, fields, false)).ConvertTo(DC_DOUBLE).GetDouble()));
        params.Add(DataCont(DataCont(GetLineField(4, fields, false)).ConvertTo(DC_DOUBLE).GetDouble()));
        params.Add(DataCont(XString(found->first)));
        params.Add(DataCont(XString(found->second.name)));
        db.DoSQL("INSERT INTO ts_borders (border_id, country_id, border_pos_id, border_lat_lon_id, border_lat, "
                 "border_lon, border_country_kz, border_country_bez)VALUES(?,?,?,?,?,?,?,?)",
                 &params);
    }
    db.CommitTrans();
    if (skipped > 0) {
        std::fprintf(stderr, "borders: %zu points of unknown countries left out\n", skipped);
    }
    return pointId;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WORLDDATA-FOLDER OUTPUT-FILE\n", argv[0]);
        return 2;
    }
    const fs::path input = fs::absolute(argv[1]);
    const fs::path output = fs::absolute(argv[2]);
    const char* shm = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : nullptr;
    const fs::path tmpBase = shm ? fs::path(shm) : fs::temp_directory_path();
    std::string pattern = (tmpBase / "zoltair-initdata-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path root = pattern;
    int rc = 1;
    try {
        setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
        G_WRAPPER::SetSystemPath(root.string() + "/");
        G_WRAPPER::SetDirSeparator("/");
        const fs::path data = root / "Resources/plugins/Zoltair/64/data";
        fs::create_directories(data);
        error_log_set_folder(global_get_plugin_path());
        for (const char* name : {"country.data", "states.data", "cities.data"}) {
            if (!Unpack(input, name, data / name)) {
                std::fprintf(stderr, "note: no %s in %s\n", name, input.c_str());
            }
        }
        const fs::path borders = root / "borders.data";
        const bool hasBorders = Unpack(input, "borders.data", borders);

        DatabaseHandler handler;
        {
            LocalDBData install(INSTALL_DB, true);
            for (const TableFieldDef* defs :
                 {table_def::ts_citie_country, table_def::ts_citie_states, table_def::ts_citie_cities,
                  table_def::ts_subregion, table_def::ts_continent, table_def::ts_country, table_def::ts_borders}) {
                handler.CreateTable(install, defs);
            }
        }
        InstallDataLoader loader(true);
        loader.InitInstallData();
        const size_t points = hasBorders ? WriteBorders(borders) : 0;

        XString utf8;
        const fs::path built = std::string(global_get_db_file_path(INSTALL_DB, utf8));
        {
            LocalDBData install(INSTALL_DB, true);
            install.DoSQL("SELECT (SELECT COUNT(*) FROM ts_country), (SELECT COUNT(*) FROM ts_citie_cities)");
            std::printf("init_data: %d countries, %d cities, %zu border points\n", install.GetValue(0, 0).GetInt(),
                        install.GetValue(1, 0).GetInt(), points);
        }
        const std::string errors = [&] {
            std::ifstream log(fs::path(std::string(global_get_plugin_path())) / "error.log");
            return std::string(std::istreambuf_iterator<char>(log), {});
        }();
        if (!errors.empty()) {
            // A rolled-back table must not ship as an install database.
            std::fprintf(stderr, "errors while building:\n%s", errors.c_str());
            throw std::runtime_error("the install database was not built whole");
        }
        fs::create_directories(output.parent_path());
        const fs::path temp = output.string() + ".part";
        fs::copy_file(built, temp, fs::copy_options::overwrite_existing);
        fs::rename(temp, output);
        rc = 0;
    } catch (const ErrorList& e) {
        std::fprintf(stderr, "failed: %s\n", e.GetErrorText().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return rc;
}
