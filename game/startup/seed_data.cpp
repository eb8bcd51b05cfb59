// Built-in seed rows and the loaders that copy them into the game database.
#include "game/startup/seed_data.h"

#include <initializer_list>
#include <vector>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "game/location_queries.h"

namespace {

using V = DataCont;

SeedRow Row(std::initializer_list<DataCont> values)
{
    SeedRow row;
    int i = 0;
    for (const DataCont& v : values) {
        row.values[i++] = v;
    }
    for (; i < 7; ++i) {
        row.values[i] = DataCont(0);
    }
    return row;
}

SeedRow End()
{
    SeedRow row = Row({});
    row.end = true;
    return row;
}

V T(const char* text)
{
    return DataCont(XString(text));
}

std::vector<SeedRow> MakeCurrencies()
{
    return {Row({V(1), T("EUR")}), Row({V(2), T("USD")}), End()};
}

std::vector<SeedRow> MakeLanguages()
{
    return {Row({V(1), T("GER")}), Row({V(2), T("ENG")}), End()};
}

std::vector<SeedRow> MakeMissionTypes()
{
    return {Row({V(1), V(1), T("CHARTER_AD_HOC"), V(false)}),
            Row({V(2), V(2), T("CHARTER_CARGO"), V(false)}),
            Row({V(3), V(3), T("SKYDIVE"), V(false)}),
            Row({V(4), V(4), T("PARACHUTE_HIGHJUMP"), V(false)}),
            Row({V(5), V(5), T("ROUNDTRIP"), V(false)}),
            Row({V(7), V(7), T("CHARTER_AD_HOC_VIP"), V(true)}),
            Row({V(8), V(8), T("CHARTER_CARGO_PHARMA"), V(true)}),
            Row({V(9), V(9), T("CHARTER_CARGO_PRIME"), V(true)}),
            Row({V(10), V(10), T("AIRLINE_AD_HOC"), V(true)}),
            Row({V(11), V(11), T("CUSTOM"), V(true)}),
            Row({V(12), V(12), T("CROP_DUSTING"), V(true)}),
            Row({V(13), V(13), T("FERRY_FLIGHT"), V(true)}),
            Row({V(14), V(14), T("MISS_SEARCH_RESCUE_MAX"), V(true)}),
            Row({V(15), V(15), T("MISS_FERRY_JOB"), V(true)}),
            End()};
}

std::vector<SeedRow> MakeMissionTypeNames()
{
    struct Names {
        int id;
        const char* ger;
        const char* eng;
    };
    // Windows-1252: 0xDC is "U" with diaeresis, 0xFC its small letter.
    const Names names[] = {{1, "Pax", "Pax"},
                           {2, "Cargo", "Cargo"},
                           {3, "Fallschirm", "Skydive"},
                           {4, "Fallsch.-HS", "Skydive.-HJ"},
                           {5, "Rundflug", "Sightseeing"},
                           {7, "Pax-VIP", "Pax-VIP"},
                           {8, "Cargo-MED", "Cargo-MED"},
                           {9, "Cargo-Sensibel", "Cargo-Sensitive"},
                           {11, "Benutzerdefiniert", "Custom"},
                           {12, "Schaedlingsbekaempfung", "Crop dusting"},
                           {13, "Ueberfuehrungsflug", "Ferry flight"},
                           {14, "Luftrettung", "Search and rescue"},
                           {15, "\xDC" "berf\xFC" "hrung", "Ferry flight"}};
    std::vector<SeedRow> rows;
    for (const Names& n : names) {
        rows.push_back(Row({V(n.id), V(1), T(n.ger)}));
        rows.push_back(Row({V(n.id), V(2), T(n.eng)}));
    }
    rows.push_back(End());
    return rows;
}

std::vector<SeedRow> MakeRequirementTypes()
{
    return {Row({V(2), T("MAX_TIMELIMIT")}), Row({V(3), T("MIN_TIMELIMIT")}), Row({V(4), T("DISTANCE")}),
            Row({V(5), T("ALTITUDE")}),      Row({V(6), T("CITY_OVERFLIGHT")}), End()};
}

std::vector<SeedRow> MakeRequirementTypeNames()
{
    return {Row({V(2), V(1), T("Max-Zeitlimit")}),  Row({V(2), V(2), T("Max-Timelimit")}),
            Row({V(3), V(1), T("Min-Zeitlimit")}),  Row({V(3), V(2), T("Min-Timelimit")}),
            Row({V(4), V(1), T("Min-Entfernung")}), Row({V(4), V(2), T("Min-Distance")}),
            Row({V(5), V(1), T("Flughoehe")}),      Row({V(5), V(2), T("Flightlevel")}),
            Row({V(6), V(1), T("Stadtueberflug")}), Row({V(6), V(2), T("Citie-overflight")}),
            End()};
}

std::vector<SeedRow> MakeRequirementsOfMissionTypes()
{
    return {Row({V(3), V(5), V(12000.0), V(false)}), Row({V(4), V(5), V(18000.0), V(false)}),
            Row({V(12), V(5), V(10.0), V(false)}),   Row({V(12), V(6), V(0.0), V(true)}),
            Row({V(5), V(3), V(0.0), V(false)}),     Row({V(5), V(6), V(0.0), V(true)}),
            Row({V(7), V(2), V(0.0), V(false)}),     Row({V(8), V(2), V(0.0), V(false)}),
            Row({V(9), V(2), V(0.0), V(false)}),     End()};
}

// The parameter copy of a seed value: texts as new text values.
DataCont ParamOf(const DataCont& value)
{
    if (value.GetType() == DC_TEXT) {
        return DataCont(value.GetString());
    }
    return value;
}

// Inserts every row of `table` with its first `columns` values.
void InsertRows(LocalDBData& db, const SeedRow* table, int columns, const char* sql)
{
    DataContList params;
    for (const SeedRow* row = table; !row->end; ++row) {
        params.Clear();
        for (int i = 0; i < columns; ++i) {
            params.Add(ParamOf(row->values[i]));
        }
        db.DoSQL(sql, &params, false);
    }
}

int CountRows(LocalDBData& db, const std::string& table)
{
    db.DoSQL("SELECT COUNT(*) FROM " + table, nullptr, false);
    return db.GetValue(0, 0).GetInt();
}

const char* const kInsertMissionType =
    "INSERT INTO ts_mission_type (miss_type_id, miss_type, miss_type_kz, special) VALUES (?,?,?,?) ";
const char* const kInsertMissionTypeName =
    "INSERT INTO ts_mission_type_bez (miss_type_id, sprach_id, miss_type_bez) VALUES (?,?,?) ";

}  // namespace

namespace seed {

const SeedRow* Currencies()
{
    static const std::vector<SeedRow> rows = MakeCurrencies();
    return rows.data();
}

const SeedRow* Languages()
{
    static const std::vector<SeedRow> rows = MakeLanguages();
    return rows.data();
}

const SeedRow* MissionTypes()
{
    static const std::vector<SeedRow> rows = MakeMissionTypes();
    return rows.data();
}

const SeedRow* MissionTypeNames()
{
    static const std::vector<SeedRow> rows = MakeMissionTypeNames();
    return rows.data();
}

const SeedRow* RequirementTypes()
{
    static const std::vector<SeedRow> rows = MakeRequirementTypes();
    return rows.data();
}

const SeedRow* RequirementTypeNames()
{
    static const std::vector<SeedRow> rows = MakeRequirementTypeNames();
    return rows.data();
}

const SeedRow* RequirementsOfMissionTypes()
{
    static const std::vector<SeedRow> rows = MakeRequirementsOfMissionTypes();
    return rows.data();
}

int RowCount(const SeedRow* table)
{
    int n = 0;
    while (!table[n].end) {
        ++n;
    }
    return n;
}

const SeedTable* Tables()
{
    static const SeedTable tables[] = {
        {"ts_sprache", Languages, {"sprach_id", "sprach_bez"}, 2, 1, 1912282106u, "AddSprache(...)"},
        {"ts_mission_type", MissionTypes, {"miss_type_id", "miss_type", "miss_type_kz", "special"}, 4, 1,
         1912282108u, "AddMissType(...)"},
        {"ts_mission_type_bez", MissionTypeNames, {"miss_type_id", "sprach_id", "miss_type_bez"}, 3, 2, 1912282108u,
         "AddMissType(...)"},
        {"ts_req_type", RequirementTypes, {"req_type_id", "req_kz"}, 2, 1, 1912282109u, "AddReqType(...)"},
        {"ts_req_type_bez", RequirementTypeNames, {"req_type_id", "sprach_id", "req_type_bez"}, 3, 2, 1912282109u,
         "AddReqType(...)"},
        {"ts_req_miss_zuord", RequirementsOfMissionTypes, {"miss_type_id", "req_type_id", "value", "optional"}, 4, 2,
         1912282109u, "AddReqType(...)"},
        {"ts_currency", Currencies, {"currency_id", "currency_kz"}, 2, 1, 1912282109u, "AddCurrency(...)"},
        {nullptr, nullptr, {}, 0, 0, 0u, nullptr},
    };
    return tables;
}

const SeedTable* Find(const std::string& table)
{
    for (const SeedTable* spec = Tables(); spec->table != nullptr; ++spec) {
        if (table == spec->table) {
            return spec;
        }
    }
    return nullptr;
}

}  // namespace seed

void DatabaseHandler::CreateSeededTable(LocalDBData& db, const TableFieldDef* defs, const SeedRow* rows)
{
    const std::string table = defs[0].table;
    const seed::SeedTable* spec = seed::Find(table);
    if (spec == nullptr) {
        throw ErrorList(2612141420u, XString("No built-in rows for " + table));
    }
    // A table never exists without its rows: both are one transaction.
    db.BeginTrans();
    try {
        CreateTable(db, defs);
        FillSeedRows(db, *spec, rows);
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

int DatabaseHandler::FillSeedRows(LocalDBData& db, const seed::SeedTable& spec, const SeedRow* rows)
{
    int added = 0;
    RethrowStyle(spec.failureCode, spec.loader, [&] {
        std::string names;
        std::string marks;
        for (int i = 0; i < spec.columnCount; ++i) {
            names += (i ? ", " : "") + std::string(spec.columns[i]);
            marks += i ? ",?" : "?";
        }
        std::string key;
        for (int i = 0; i < spec.keyCount; ++i) {
            key += (i ? " AND " : "") + std::string(spec.columns[i]) + " = ?";
        }
        const std::string table = spec.table;
        const int before = CountRows(db, table);
        const std::string sql = "INSERT INTO " + table + " (" + names + ") SELECT " + marks +
                                " WHERE NOT EXISTS (SELECT 1 FROM " + table + " WHERE " + key + ") ";
        DataContList params;
        for (const SeedRow* row = rows; !row->end; ++row) {
            params.Clear();
            for (int i = 0; i < spec.columnCount; ++i) {
                params.Add(ParamOf(row->values[i]));
            }
            for (int i = 0; i < spec.keyCount; ++i) {
                params.Add(ParamOf(row->values[i]));
            }
            db.DoSQL(sql, &params, false);
        }
        added = CountRows(db, table) - before;
    });
    return added;
}

void DatabaseHandler::FillSeedTables(LocalDBData& db)
{
    for (const seed::SeedTable* spec = seed::Tables(); spec->table != nullptr; ++spec) {
        db.BeginTrans();
        try {
            const int added = FillSeedRows(db, *spec, spec->rows());
            db.CommitTrans();
            if (added > 0) {
                event_log_write("Seed rows added: " + std::string(spec->table) + " " + std::to_string(added));
            }
        } catch (...) {
            db.Rollback();
            throw;
        }
    }
}

void DatabaseHandler::AddFBOTypes(LocalDBData& db)
{
    try {
        LocalDBData own(GAME_DATA, true);
        db.DoSQL("SELECT fbo_id FROM ts_fbo ", nullptr, false);
        std::vector<uint32_t> fbos;
        for (uint32_t i = 0; db.HasRow(i); ++i) {
            fbos.push_back(db.GetValue(0, static_cast<int32_t>(i)).GetUInt());
        }
        DataContList params;
        for (uint32_t fbo : fbos) {
            params.Clear();
            params.Add(DataCont(fbo));
            own.DoSQL("SELECT COUNT(miss_type_id) FROM ts_fbo_type_zuord WHERE fbo_id = ? ", &params, false);
            if (own.GetValue(0, 0).GetInt() >= 1) {
                continue;
            }
            for (const SeedRow* row = seed::MissionTypes(); !row->end; ++row) {
                params.Clear();
                params.Add(DataCont(fbo));
                params.Add(row->values[0]);
                own.DoSQL("SELECT miss_type_id FROM ts_fbo_type_zuord WHERE fbo_id = ? AND miss_type_id = ? ",
                          &params, false);
                if (!own.HasRow(0)) {
                    location_queries::InsertFboMissionType(own, &params);
                }
            }
        }
    } catch (const ErrorList&) {
        // Logged where it was raised; the assignments made so far stay.
    } catch (...) {
        error_log_write(2007211318u, global_get_text(1) + "AddFBOTypes(...)");
    }
}

void DatabaseHandler::CheckMissionTypes(LocalDBData& db)
{
    db.DoSQL("SELECT COUNT(*) FROM ts_mission_type ", nullptr, false);
    if (db.GetValue(0, 0).GetInt() == seed::RowCount(seed::MissionTypes())) {
        return;
    }
    db.BeginTrans();
    try {
        db.DoSQL("DELETE FROM ts_mission_type ", nullptr, false);
        db.DoSQL("DELETE FROM ts_mission_type_bez ", nullptr, false);
        InsertRows(db, seed::MissionTypes(), 4, kInsertMissionType);
        InsertRows(db, seed::MissionTypeNames(), 3, kInsertMissionTypeName);
        db.CommitTrans();
    } catch (...) {
        db.Rollback();
        throw;
    }
}
