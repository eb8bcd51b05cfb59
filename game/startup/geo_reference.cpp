// Continents, subregions, countries and city countries of the location
// database, brought in line with the install database by row count.
#include <cstdint>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"

namespace {

struct RefreshTexts {
    const char* table;
    const char* select;
    const char* insert;
    bool rowByRow;
    bool addToLoad;  // a false to_load after the copied columns
};

int32_t CountOf(LocalDBData& db, const std::string& table, bool rowByRow)
{
    db.DoSQL("SELECT COUNT(*) FROM " + table + (rowByRow ? " " : ""), nullptr, rowByRow);
    if (!db.HasRow(0)) {
        return 0;
    }
    return db.GetValue(0, 0).GetInt();
}

void RefillTable(LocalDBData* install, LocalDBData* loc, const RefreshTexts& t);

// The one rule of every table: equal counts leave the location table alone,
// otherwise it is emptied and every install row copied.
void Refresh(LocalDBData* install, LocalDBData* loc, const RefreshTexts& t)
{
    if (install == nullptr || loc == nullptr) {
        throw ErrorList(2004101727u, XString("Reference data: no database connection"));
    }
    const int32_t installRows = CountOf(*install, t.table, true);
    const int32_t locRows = CountOf(*loc, t.table, false);
    if (installRows == locRows) {
        return;
    }
    // The table is refilled as a whole or left as it was.
    loc->BeginTrans();
    try {
        RefillTable(install, loc, t);
        loc->CommitTrans();
    } catch (...) {
        loc->Rollback();
        throw;
    }
}

void RefillTable(LocalDBData* install, LocalDBData* loc, const RefreshTexts& t)
{
    loc->DoSQL(std::string("DELETE FROM ") + t.table, nullptr, false);
    DataContList empty;
    install->DoSQL(t.select, t.rowByRow ? nullptr : &empty, t.rowByRow);
    const int32_t columns = LocalDBData::CountSelectColumns(t.select);
    DataContList params;
    for (uint32_t r = 0; install->HasRow(r); ++r) {
        params.Clear();
        for (int32_t c = 0; c < columns; ++c) {
            params.Add(install->GetValue(static_cast<uint32_t>(c), static_cast<int32_t>(r)));
        }
        if (t.addToLoad) {
            params.Add(DataCont(false));
        }
        loc->DoSQL(t.insert, &params, false);
    }
}

// The city-country id is copied with its row: ts_country refers to it.
const RefreshTexts kCitieCountry{
    "ts_citie_country",
    "SELECT country_citie_id, country_id, country_kz, country_bez FROM ts_citie_country ",
    "INSERT INTO ts_citie_country (country_citie_id, country_id, country_kz, country_bez)VALUES(?,?,?,?)", true,
    false};
const RefreshTexts kSubregion{"ts_subregion", "SELECT subregion_id, subregion_bez FROM ts_subregion ",
                              "INSERT INTO ts_subregion (subregion_id, subregion_bez)VALUES(?,?)", false, false};
const RefreshTexts kContinent{"ts_continent", "SELECT continent_id, continent_bez FROM ts_continent ",
                              "INSERT INTO ts_continent (continent_id, continent_bez, to_load)VALUES(?,?,?)", false,
                              true};
const RefreshTexts kCountry{
    "ts_country",
    "SELECT country_id, country_bez, country_kz, country_citie_id, continent_id, subregion_id FROM ts_country ",
    "INSERT INTO ts_country (country_id, country_bez, country_kz, country_citie_id, continent_id, "
    "subregion_id)VALUES(?,?,?,?,?,?)",
    false, false};

}  // namespace

void DatabaseHandler::CheckLoadInitialCitieDataFromDB(LocalDBData* install, LocalDBData* loc)
{
    RethrowStyle(2004101726u, "CheckLoadInitialCitieDataFromDB(...)", [&] {
        Refresh(install, loc, kCitieCountry);
        LoadInitialLocData(install, loc);
    });
}

void DatabaseHandler::LoadInitialLocData(LocalDBData* install, LocalDBData* loc)
{
    RethrowStyle(2002061218u, "LoadInitialLocData(...)", [&] {
        CheckAddSubregion(install, loc);
        CheckAddContinent(install, loc);
        CheckAddCountry(install, loc);
    });
}

void DatabaseHandler::CheckAddSubregion(LocalDBData* install, LocalDBData* loc)
{
    RethrowStyle(2002061545u, "CheckAddSubregion(...)", [&] { Refresh(install, loc, kSubregion); });
}

void DatabaseHandler::CheckAddContinent(LocalDBData* install, LocalDBData* loc)
{
    RethrowStyle(2002061544u, "CheckAddContinent(...)", [&] { Refresh(install, loc, kContinent); });
}

void DatabaseHandler::CheckAddCountry(LocalDBData* install, LocalDBData* loc)
{
    RethrowStyle(2002061543u, "CheckAddCountry(...)", [&] { Refresh(install, loc, kCountry); });
}
