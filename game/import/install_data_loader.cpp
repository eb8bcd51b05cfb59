#include "game/import/install_data_loader.h"

#include <memory>

#include "core/catch_all.h"
#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/filereadwrite.h"
#include "core/files.h"
#include "core/folder_scan.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "database/local_db_data.h"
#include "game/import/line_splitter.h"
#include "game/import/location_table.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"

namespace {

void Progress(double current, double maximum)
{
    G_WRAPPER::SetLoadProgress(current, maximum);
}

XString Field(const std::vector<XString>& fields, uint32_t index)
{
    return GetLineField(index, fields, false);
}

uint32_t UIntField(const std::vector<XString>& fields, uint32_t index)
{
    return static_cast<uint32_t>(DataCont(Field(fields, index)).ConvertTo(DC_INT).GetInt());
}

double DoubleField(const std::vector<XString>& fields, uint32_t index)
{
    return DataCont(Field(fields, index)).ConvertTo(DC_DOUBLE).GetDouble();
}

// The first value of the first row as an unsigned number; 0 without a row.
uint32_t FirstUInt(LocalDBData& db)
{
    return db.HasRow(0) ? static_cast<uint32_t>(db.GetValue(0, 0).ConvertTo(DC_INT).GetInt()) : 0;
}

const InstallDataLoader::CountryRec* FindCountry(const std::vector<InstallDataLoader::CountryRec>& countries,
                                                 const XString& code)
{
    for (const auto& c : countries) {
        if (c.country_kz == code) {
            return &c;
        }
    }
    return nullptr;
}

// The id of the first record of that name; 0 when none.
uint32_t IdOf(const InstallDataLoader::LocationList& list, const XString& name)
{
    for (const auto& r : list) {
        if (r.name == name) {
            return r.id;
        }
    }
    return 0;
}

// One writing step of a list: the name's id when present, else MAX + 1 and
// the insert. All of a list's inserts form one transaction: one commit in
// place of one per row; a failed run leaves install_init_done unset, so the
// next run empties the tables and writes them again anyway.
template <typename Insert>
void CheckAddList(InstallDataLoader::LocationList& list, const char* status, const std::string& selectId,
                  const std::string& selectMax, Insert insert)
{
    G_WRAPPER::SetStatusText(status);
    LocalDBData db(INSTALL_DB, true);
    db.BeginTrans();
    DataContList params;
    uint32_t k = 0;
    for (auto& record : list) {
        ++k;
        Progress(k, static_cast<double>(list.size()));
        params.Clear();
        params.Add(DataCont(record.name));
        db.DoSQL(selectId, &params);
        record.id = FirstUInt(db);
        if (record.id > 0) {
            continue;
        }
        db.DoSQL(selectMax);
        record.id = FirstUInt(db) + 1;
        insert(db, record);
    }
    db.CommitTrans();
}

}  // namespace

InstallDataLoader::InstallDataLoader(bool joinOnDestroy) : joinOnDestroy(joinOnDestroy) {}

InstallDataLoader::~InstallDataLoader()
{
    // A running thread is always waited for: it still writes the done mark.
    loader.Join();
}

float InstallDataLoader::Poll()
{
    return loader.Poll([this] { ThreadMain(this); }, kPollInterval);
}

void InstallDataLoader::ThreadMain(InstallDataLoader* owner)
{
    try {
        InstallDataLoader worker(false);
        worker.InitInstallData();
    } catch (const ErrorList&) {
        // Logged when it was made.
    } catch (...) {
        error_log_write(1911260843u, global_get_text(1) + "LoadAirports(...)");
    }
    owner->loader.MarkDone();
}

void InstallDataLoader::InitInstallData()
{
    DataCont flag;
    bool initDone = false;
    if (!global_get_ini_value("INSTALL", "install_init_done", &flag)) {
        global_set_ini_value("INSTALL", "install_init_done", DataCont(false));
    } else {
        initDone = flag.ConvertTo(DC_BOOL).GetBool();
    }
    if (!initDone) {
        DeleteData();
    }
    ReadCityFiles();
    LoadInitialLocData();
    MatchCountryIds();
    global_set_ini_value("INSTALL", "install_init_done", DataCont(true));
    G_WRAPPER::SetStatusText("Init fiished: ");
    Progress(0, 1);
}

void InstallDataLoader::DeleteData()
{
    try {
        LocalDBData db(INSTALL_DB, true);
        for (const char* sql : {"DELETE FROM ts_citie_country ", "DELETE FROM ts_citie_states ",
                                "DELETE FROM ts_citie_cities ", "DELETE FROM ts_country ",
                                "DELETE FROM ts_continent ", "DELETE FROM ts_subregion "}) {
            db.DoSQL(sql);
        }
    } catch (const ErrorList&) {
        // Logged when it was made; the run goes on.
    } catch (...) {
        error_log_write(2004092210u, global_get_text(1) + "DeleteData(...)");
    }
}

void InstallDataLoader::ReadCityFiles()
{
    try {
        const XString folder = global_get_64_data_path();
        if (!global_is_directory(folder)) {
            throw ErrorList(1912190813u, XString("Fehler: Beim lesen der Citie-Daten-Dateien"));
        }
        std::vector<XString> files;
        global_get_file_list(files, folder, "data", false, 0, "", true);
        if (files.empty()) {
            return;
        }
        G_WRAPPER::SetStatusText("Init Citiedata: ");
        Progress(0, 1);
        double total = 0;
        for (const XString& path : files) {
            FileReadWrite file;
            if (file.OpenFile(path, true)) {
                G_WRAPPER::SetStatusText("Init Citiedata: ");
                total += file.GetLineCnt();
                file.CloseFile();
            }
        }

        std::vector<CountryRec> countries;
        std::vector<StateRec> states;
        std::vector<CityRec> cities;
        const XString sep = G_WRAPPER::GetDirSeparator();
        std::vector<XString> fields;
        double lineNo = 0;
        for (const XString& path : files) {
            const size_t cut = path.rfind(sep);
            const XString name = cut == std::string::npos ? path : XString(path.substr(cut + sep.size()));
            enum class Kind { Unknown, Countries, States, Cities } kind = Kind::Unknown;
            if (name == "cities.data") {
                kind = Kind::Cities;
            } else if (name == "country.data") {
                kind = Kind::Countries;
            } else if (name == "states.data") {
                kind = Kind::States;
            } else {
                error_log_write(1912190821u, global_get_text(12) + " - " + name);
            }
            G_WRAPPER::SetStatusText("Read location data");
            FileReadWrite file;
            if (!file.OpenFile(path, true)) {
                error_log_write(1911260841u, "Error: File: \"" + path + "\" not found!");
                continue;
            }
            XString line;
            uint32_t n = 0;
            while (file.ReadLine(line, n)) {
                lineNo += 1;
                if (n % 2 == 1) {
                    Progress(lineNo, total);
                }
                if (!SplitLine(line, fields, '\t')) {
                    continue;
                }
                switch (kind) {
                case Kind::Countries: {
                    CountryRec r;
                    r.country_citie_id = static_cast<uint32_t>(countries.size() + 1);
                    r.country_kz = Field(fields, 0);
                    global_str_trim(r.country_kz);
                    r.country_bez = Field(fields, 1);
                    global_str_trim(r.country_bez);
                    countries.push_back(std::move(r));
                    break;
                }
                case Kind::States: {
                    StateRec r;
                    r.state_id = static_cast<uint32_t>(states.size() + 1);
                    r.country_kz = Field(fields, 0);
                    r.state_code_id = UIntField(fields, 1);
                    r.state_bez = Field(fields, 2);
                    states.push_back(std::move(r));
                    break;
                }
                case Kind::Cities: {
                    CityRec r;
                    r.citie_id = static_cast<uint32_t>(cities.size() + 1);
                    r.country_kz = Field(fields, 0);
                    r.state_code_id = UIntField(fields, 1);
                    r.cities_bez = Field(fields, 3);
                    r.latitude = DoubleField(fields, 4);
                    r.longitude = DoubleField(fields, 5);
                    cities.push_back(std::move(r));
                    break;
                }
                case Kind::Unknown:
                    break;
                }
            }
            file.CloseFile();
        }
        SetApToDB(countries, states, cities);
    } catch (const ErrorList&) {
        // Logged when it was made; the run goes on with the table.
    } catch (...) {
        error_log_write(1911260843u, global_get_text(1) + "LoadAirports(...)");
    }
}

void InstallDataLoader::SetApToDB(const std::vector<CountryRec>& countries, const std::vector<StateRec>& states,
                                  const std::vector<CityRec>& cities)
{
    LocalDBData db(INSTALL_DB, true);
    try {
        const double total = static_cast<double>(countries.size() + states.size() + cities.size());
        double k = 0;
        auto step = [&] {
            k += 1;
            if (static_cast<uint64_t>(k) % 2 == 1) {
                Progress(k, total);
            }
        };
        G_WRAPPER::SetStatusText("Write data");
        DataContList params;
        // One transaction per table in place of a commit per row (the city
        // file has many thousands of lines); a failing insert rolls back
        // the rows of its table and skips the rest (logged).
        db.BeginTrans();
        for (const CountryRec& c : countries) {
            step();
            params.Clear();
            params.Add(DataCont(c.country_citie_id));
            params.Add(DataCont(0u));
            params.Add(DataCont(c.country_kz));
            params.Add(DataCont(c.country_bez));
            db.DoSQL("INSERT INTO ts_citie_country (country_citie_id, country_id, country_kz, country_bez)"
                     "VALUES(?,?,?,?)",
                     &params);
        }
        db.CommitTrans();
        db.BeginTrans();
        for (const StateRec& s : states) {
            step();
            const CountryRec* c = FindCountry(countries, s.country_kz);
            params.Clear();
            params.Add(DataCont(s.state_id));
            params.Add(DataCont(s.country_kz));
            params.Add(DataCont(s.state_code_id));
            params.Add(DataCont(s.state_bez));
            params.Add(DataCont(c ? c->country_citie_id : 0u));
            params.Add(DataCont(0u));
            db.DoSQL("INSERT INTO ts_citie_states (state_id, country_kz, state_code_id, state_bez, "
                     "country_citie_id, country_id)VALUES(?,?,?,?,?,?)",
                     &params);
        }
        db.CommitTrans();
        db.BeginTrans();
        const CountryRec* last = nullptr;
        for (const CityRec& city : cities) {
            step();
            // The files are sorted by code: the last match mostly holds.
            const CountryRec* c =
                last && last->country_kz == city.country_kz ? last : FindCountry(countries, city.country_kz);
            last = c;
            params.Clear();
            params.Add(DataCont(city.citie_id));
            params.Add(DataCont(c ? c->country_citie_id : 0u));
            params.Add(DataCont(0u));
            params.Add(DataCont(city.country_kz));
            params.Add(DataCont(city.state_code_id));
            params.Add(DataCont(city.cities_bez));
            params.Add(DataCont(city.latitude));
            params.Add(DataCont(city.longitude));
            db.DoSQL("INSERT INTO ts_citie_cities (citie_id, country_citie_id, country_id, country_kz, "
                     "state_code_id, cities_bez, latitude, longitude)VALUES(?, ?,?,?,?,?,?,?)",
                     &params);
        }
        db.CommitTrans();
    } catch (const ErrorList&) {
        db.Rollback();
    } catch (...) {
        db.Rollback();
        error_log_write(1912190853u, global_get_text(1) + "SetApToDB(...)");
    }
    G_WRAPPER::SetStatusText("Finished");
}

void InstallDataLoader::MatchCountryIds()
{
    LocalDBData reader(INSTALL_DB, true);
    LocalDBData writer(INSTALL_DB, true);
    try {
        reader.DoSQL("SELECT country_citie_id, country_id FROM ts_country");
        writer.BeginTrans();
        DataContList params;
        for (uint32_t r = 0; reader.HasRow(r); ++r) {
            const uint32_t citieId = static_cast<uint32_t>(reader.GetValue(0, r).ConvertTo(DC_INT).GetInt());
            const uint32_t countryId = static_cast<uint32_t>(reader.GetValue(1, r).ConvertTo(DC_INT).GetInt());
            // A country without a line in the country file links nothing: rows
            // without a country keep 0.
            if (citieId == 0) {
                continue;
            }
            params.Clear();
            params.Add(DataCont(countryId));
            params.Add(DataCont(citieId));
            writer.DoSQL("UPDATE ts_citie_country SET country_id = ? WHERE country_citie_id = ? ", &params);
            writer.DoSQL("UPDATE ts_citie_states SET country_id = ? WHERE country_citie_id = ? ", &params);
            writer.DoSQL("UPDATE ts_citie_cities SET country_id = ? WHERE country_citie_id = ? ", &params);
        }
        writer.CommitTrans();
    } catch (const ErrorList&) {
        writer.Rollback();
        throw;
    } catch (...) {
        writer.Rollback();
        throw ErrorList(2004102032u, global_get_text(1) + "MatchCountryIds(...)");
    }
}

void InstallDataLoader::LoadInitialLocData()
{
    RethrowStyle(2002061218u, "LoadInitialLocData(...)", [&] {
        G_WRAPPER::SetStatusText("Load struct data");
        LocationList countries;
        LocationList continents;
        LocationList subregions;
        // Continents and subregions keep the table's fixed order of ids.
        for (const char* name : location_table::kContinents) {
            CollectContinent(continents, name);
        }
        for (const char* name : location_table::kSubregions) {
            CollectSubregion(subregions, name);
        }
        for (const auto& row : location_table::kCountries) {
            CollectCountry(countries, row.name);
            CollectContinent(continents, row.continent);
            CollectSubregion(subregions, row.subregion);
        }
        CheckAddSubregion(subregions);
        CheckAddContinent(continents);
        CheckAddCountry(countries, subregions, continents);
    });
}

static void CollectInto(InstallDataLoader::LocationList& list, const char* name)
{
    if (name == nullptr || *name == '\0') {
        return;
    }
    for (const auto& r : list) {
        if (r.name == name) {
            return;
        }
    }
    list.push_back({XString(name), 0});
}

void InstallDataLoader::CollectCountry(LocationList& list, const char* name) { CollectInto(list, name); }
void InstallDataLoader::CollectContinent(LocationList& list, const char* name) { CollectInto(list, name); }
void InstallDataLoader::CollectSubregion(LocationList& list, const char* name) { CollectInto(list, name); }

void InstallDataLoader::CheckAddSubregion(LocationList& subregions)
{
    RethrowStyle(2002061545u, "CheckAddSubregion(...)", [&] {
        CheckAddList(subregions, "Write ts_subregion", "SELECT subregion_id FROM ts_subregion WHERE subregion_bez = ? ",
                     "SELECT MAX(subregion_id) FROM ts_subregion ", [](LocalDBData& db, const LocationRecord& r) {
                         DataContList p;
                         p.Add(DataCont(r.id));
                         p.Add(DataCont(r.name));
                         db.DoSQL("INSERT INTO ts_subregion (subregion_id, subregion_bez)VALUES(?,?)", &p);
                     });
    });
}

void InstallDataLoader::CheckAddContinent(LocationList& continents)
{
    RethrowStyle(2002061544u, "CheckAddContinent(...)", [&] {
        CheckAddList(continents, "Write ts_continent", "SELECT continent_id FROM ts_continent WHERE continent_bez = ? ",
                     "SELECT MAX(continent_id) FROM ts_continent ", [](LocalDBData& db, const LocationRecord& r) {
                         DataContList p;
                         p.Add(DataCont(r.id));
                         p.Add(DataCont(r.name));
                         p.Add(DataCont(false));
                         db.DoSQL("INSERT INTO ts_continent (continent_id, continent_bez, to_load)VALUES(?,?,?)", &p);
                     });
    });
}

void InstallDataLoader::CheckAddCountry(LocationList& countries, const LocationList& subregions,
                                        const LocationList& continents)
{
    RethrowStyle(2002061543u, "CheckAddCountry(...)", [&] {
        CheckAddList(countries, "Write ts_country", "SELECT country_id FROM ts_country WHERE country_bez = ? ",
                     "SELECT MAX(country_id) FROM ts_country ", [&](LocalDBData& db, const LocationRecord& r) {
                         XString continent;
                         XString subregion;
                         if (!FindCountryRegion(r.name, continent, subregion)) {
                             return;
                         }
                         DataContList p;
                         p.Add(DataCont(r.name));
                         db.DoSQL("SELECT country_citie_id, country_kz FROM ts_citie_country WHERE country_bez = ? ",
                                  &p);
                         const uint32_t citieId = FirstUInt(db);
                         const XString code = db.HasRow(0) ? db.GetValue(1, 0).GetString() : XString();
                         p.Clear();
                         p.Add(DataCont(r.id));
                         p.Add(DataCont(r.name));
                         p.Add(DataCont(code));
                         p.Add(DataCont(citieId));
                         p.Add(DataCont(IdOf(continents, continent)));
                         p.Add(DataCont(IdOf(subregions, subregion)));
                         db.DoSQL("INSERT INTO ts_country (country_id, country_bez, country_kz, country_citie_id, "
                                  "continent_id, subregion_id)VALUES(?,?,?,?,?,?)",
                                  &p);
                     });
    });
}

bool InstallDataLoader::FindCountryRegion(const XString& name, XString& continent, XString& subregion)
{
    for (const auto& row : location_table::kCountries) {
        if (name == row.name) {
            continent = row.continent ? row.continent : "";
            subregion = row.subregion ? row.subregion : "";
            return true;
        }
    }
    return false;
}
