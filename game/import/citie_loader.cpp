#include "game/import/citie_loader.h"

#include <string>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "game/location_queries.h"
#include "game/worker_callbacks.h"

namespace {

// One table's copy: the count over the marked continents, the row select
// per continent and the insert, with the select's columns in insert order.
struct CopyTexts {
    const char* table;
    const char* status;
    const char* count;
    const char* select;
    const char* insert;
    int columns;
};

const CopyTexts kStates{
    "ts_citie_states", "Load states",
    "SELECT COUNT(*) FROM ts_citie_states INNER JOIN ts_country ON ts_citie_states.country_id = "
    "ts_country.country_id WHERE continent_id IN (",
    "SELECT state_id, ts_citie_states.country_kz, state_code_id, state_bez, ts_citie_states.country_citie_id, "
    "ts_citie_states.country_id FROM ts_citie_states INNER JOIN ts_country ON ts_citie_states.country_id = "
    "ts_country.country_id WHERE ts_country.continent_id = ? ",
    "INSERT INTO ts_citie_states (state_id, country_kz, state_code_id, state_bez, country_citie_id, "
    "country_id)VALUES(?,?,?,?,?,?)",
    6};

const CopyTexts kCities{
    "ts_citie_cities", "Load citie locations",
    "SELECT COUNT(*) FROM ts_citie_cities INNER JOIN ts_country ON ts_citie_cities.country_id = "
    "ts_country.country_id WHERE continent_id IN (",
    "SELECT citie_id, ts_citie_cities.country_id, ts_citie_cities.country_citie_id, ts_citie_cities.country_kz, "
    "state_code_id, cities_bez, latitude, longitude FROM ts_citie_cities INNER JOIN ts_country ON "
    "ts_citie_cities.country_id = ts_country.country_id WHERE ts_country.continent_id = ? ",
    "INSERT INTO ts_citie_cities (citie_id, country_id, country_citie_id, country_kz, state_code_id, cities_bez, "
    "latitude, longitude)VALUES(?,?,?,?,?,?,?,?)",
    8};

// The rows of the marked continents; one bound "?" per continent id.
int32_t CountFor(LocalDBData& db, const CopyTexts& t, const std::vector<uint32_t>& continents)
{
    if (continents.empty()) {
        return 0;
    }
    std::string sql = t.count;
    DataContList params;
    for (size_t i = 0; i < continents.size(); ++i) {
        sql += i == 0 ? "?" : ",?";
        params.Add(DataCont(continents[i]));
    }
    sql += ")";
    db.DoSQL(sql, &params);
    return db.HasRow(0) ? db.GetValue(0, 0).ConvertTo(DC_INT).GetInt() : 0;
}

void CopyTable(LocalDBData& install, LocalDBData& loc, const CopyTexts& t, const std::vector<uint32_t>& continents)
{
    const int32_t nInstall = CountFor(install, t, continents);
    const int32_t nLocation = CountFor(loc, t, continents);
    if (nInstall == nLocation) {
        return;
    }
    loc.DoSQL(std::string("DELETE FROM ") + t.table + " ");
    DataContList select;
    DataContList row;
    for (uint32_t continent : continents) {
        loc.BeginTrans();
        select.Clear();
        select.Add(DataCont(continent));
        install.DoSQL(t.select, &select, true);
        for (uint32_t i = 0; install.HasRow(i); ++i) {
            G_WRAPPER::SetStatusText(t.status);
            if (i % 2 == 1) {
                G_WRAPPER::SetLoadProgress(i, nInstall);
            }
            row.Clear();
            for (int c = 0; c < t.columns; ++c) {
                row.Add(install.GetValue(static_cast<uint32_t>(c), static_cast<int32_t>(i)));
            }
            loc.DoSQL(t.insert, &row);
        }
        loc.CommitTrans();
    }
}

}  // namespace

CitieLoader::~CitieLoader()
{
    // A running thread is always waited for: it still writes the done mark.
    loader.Join();
}

float CitieLoader::Poll()
{
    return loader.Poll([this] { LoadCities(this); }, kPollInterval);
}

void CitieLoader::LoadCities(CitieLoader* owner)
{
    try {
        CitieLoader worker;
        worker.LoadCitiesFromFile();
    } catch (const ErrorList&) {
        // Logged when it was made.
    } catch (...) {
        error_log_write(1911260843u, global_get_text(1) + "LoadCities(...)");
    }
    owner->loader.MarkDone();
}

void CitieLoader::GetAllowedCountrys()
{
    try {
        LocalDBData loc(LOC_DATA, true);
        allowedContinents.clear();
        location_queries::ContinentsToLoad(loc);
        for (uint32_t r = 0; loc.HasRow(r); ++r) {
            allowedContinents.push_back(static_cast<uint32_t>(loc.GetValue(0, r).ConvertTo(DC_INT).GetInt()));
        }
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2002061200u, global_get_text(1) + "GetAllowedCountrys(...)");
    }
}

void CitieLoader::LoadCitiesFromFile()
{
    LocalDBData install(INSTALL_DB, true);
    LocalDBData loc(LOC_DATA, true);
    try {
        GetAllowedCountrys();
        G_WRAPPER::SetStatusText("Load locations");
        CopyTable(install, loc, kStates, allowedContinents);
        CopyTable(install, loc, kCities, allowedContinents);
    } catch (const ErrorList&) {
        // Logged when it was made; the committed continents stay.
        loc.Rollback();
    } catch (...) {
        loc.Rollback();
        error_log_write(1911260843u, global_get_text(1) + "LoadCitiesFromFile(...)");
    }
}
