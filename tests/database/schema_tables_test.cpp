// Every table of every database is created exactly as its definition says.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "schema_support.h"

using schematest::Inspector;

namespace {

class SchemaTablesTest : public schematest::DbTest {};

// Compares one stored table with its list: columns, types, null clauses,
// primary key order, the UNIQUE constraint and the idx_ indexes.
void ExpectTableMatches(const Inspector& in, const TableFieldDef* defs)
{
    const std::string table = defs[0].table;
    SCOPED_TRACE(table);
    ASSERT_TRUE(in.HasTable(table));

    const auto cols = in.Rows("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid", table);
    ASSERT_EQ(cols.size(), FieldCount(defs));
    int keyPos = 0;
    std::vector<std::string> uniques;
    std::map<std::string, bool> indexes;  // name -> unique
    for (std::size_t i = 0; i < cols.size(); ++i) {
        const TableFieldDef& f = defs[i];
        EXPECT_EQ(cols[i][0], f.column);
        EXPECT_EQ(cols[i][1], f.type) << f.column;
        EXPECT_EQ(cols[i][2], std::string(f.nullClause) == "NOT NULL" ? "1" : "0") << f.column;
        EXPECT_EQ(cols[i][3], f.primaryKey ? std::to_string(++keyPos) : "0") << f.column;
        if (f.unique) {
            uniques.push_back(f.column);
        }
        if (f.index) {
            indexes["idx_" + table + "_" + f.column] = f.unique;
        }
    }

    std::map<std::string, bool> storedIdx;
    std::vector<std::string> uniqueIdx;
    std::vector<std::string> keyIdx;
    for (const auto& row : in.Rows("SELECT name, \"unique\", origin FROM pragma_index_list(?)", table)) {
        const auto on = in.Rows("SELECT name FROM pragma_index_info(?) ORDER BY seqno", row[0]);
        if (row[2] == "u" || row[2] == "pk") {
            for (const auto& c : on) {
                (row[2] == "u" ? uniqueIdx : keyIdx).push_back(c[0]);
            }
        } else {
            storedIdx[row[0]] = row[1] == "1";
            ASSERT_EQ(on.size(), 1u) << row[0];
            EXPECT_EQ("idx_" + table + "_" + on[0][0], row[0]);
        }
    }
    EXPECT_EQ(storedIdx, indexes);
    // SQLite folds a UNIQUE constraint on the key columns into the key's index.
    if (uniqueIdx.empty() && !uniques.empty()) {
        EXPECT_EQ(keyIdx, uniques);
    } else {
        EXPECT_EQ(uniqueIdx, uniques);
    }
    const std::string sql = in.One("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", table);
    EXPECT_EQ(sql.find("UNIQUE (") != std::string::npos, !uniques.empty());
}

TEST_F(SchemaTablesTest, EveryTableIsCreatedAsDefined)
{
    DatabaseHandler handler;
    std::map<DB_TYPE, std::unique_ptr<LocalDBData>> conns;
    std::vector<std::string> added;
    for (const TableDefInfo& info : AllTableDefs()) {
        auto& db = conns[info.db];
        if (!db) {
            db = Open(info.db);
        }
        EXPECT_EQ(handler.CheckTable(*db, *db, info, added), TableCheck::Created) << info.table;
    }
    handler.CheckCreateResyncDB(*conns[SYNC_DATA], *conns[SYNC_DATA]);
    // The next start finds every table as defined and changes nothing.
    for (const TableDefInfo& info : AllTableDefs()) {
        EXPECT_EQ(handler.CheckTable(*conns[info.db], *conns[info.db], info, added), TableCheck::Unchanged)
            << info.table;
    }
    conns.clear();

    for (const TableDefInfo& info : AllTableDefs()) {
        ExpectTableMatches(Inspector(PathOf(info.db)), info.fields);
    }
    const Inspector sync(PathOf(SYNC_DATA));
    for (const char* const* t = ResyncTableNames(); *t != nullptr; ++t) {
        const std::vector<TableFieldDef> list = ResyncTableDefs(*t, ResyncFields());
        ExpectTableMatches(sync, list.data());
    }

    const std::map<DB_TYPE, std::string> expectedCount = {
        {GAME_DATA, "58"}, {USR_DATA, "11"}, {LOC_DATA, "17"}, {SYNC_DATA, "13"}};
    for (const auto& [kind, count] : expectedCount) {
        EXPECT_EQ(Inspector(PathOf(kind)).One("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), count)
            << kind;
    }
}

TEST_F(SchemaTablesTest, StatementsReadAsWritten)
{
    DatabaseHandler handler;
    {
        auto game = Open(GAME_DATA);
        auto loc = Open(LOC_DATA);
        handler.CreateTable(*game, table_def::tx_version);
        handler.CreateTable(*loc, table_def::tt_icao_ref_loc);
        for (const TableFieldDef* defs : {table_def::tb_abrech_periode, table_def::ts_plane_fuel}) {
            handler.CreateTable(*game, defs);
        }
        auto usr = Open(USR_DATA);
        handler.CreateTable(*usr, table_def::ts_ignore_icao_loc);
        handler.CreateTable(*usr, table_def::ts_custom_missions);
        handler.CreateTable(*loc, table_def::ts_icao_fuel);
    }
    const Inspector game(PathOf(GAME_DATA));
    const std::string sqlOf = "SELECT sql FROM sqlite_master WHERE name = ?";
    EXPECT_EQ(game.One(sqlOf, "tx_version"),
              "CREATE TABLE tx_version(vers_id INTEGER NOT NULL,\ndb_vers TEXT NOT NULL,\n"
              "last_cleaning NUMERIC NOT NULL , PRIMARY KEY (vers_id) , UNIQUE (vers_id))");
    EXPECT_EQ(game.One(sqlOf, "idx_tx_version_vers_id"),
              "CREATE UNIQUE INDEX idx_tx_version_vers_id ON tx_version(vers_id)");
    EXPECT_NE(game.One(sqlOf, "tb_abrech_periode").find(" , PRIMARY KEY (per_id,account_id))"), std::string::npos);
    const std::string fuel = game.One(sqlOf, "ts_plane_fuel");
    EXPECT_NE(fuel.find("PRIMARY KEY (plane_id,tank_idx,owner_id,account_id))"), std::string::npos);
    EXPECT_EQ(fuel.find("UNIQUE"), std::string::npos);

    const Inspector loc(PathOf(LOC_DATA));
    EXPECT_EQ(loc.One(sqlOf, "tt_icao_ref_loc"), "CREATE TABLE tt_icao_ref_loc(icao_id INTEGER NOT NULL)");
    EXPECT_EQ(loc.One(sqlOf, "idx_tt_icao_ref_loc_icao_id"),
              "CREATE INDEX idx_tt_icao_ref_loc_icao_id ON tt_icao_ref_loc(icao_id)");
    const std::string icaoFuel = loc.One(sqlOf, "ts_icao_fuel");
    EXPECT_EQ(icaoFuel.find("PRIMARY KEY"), std::string::npos);
    EXPECT_EQ(icaoFuel.find("UNIQUE"), std::string::npos);

    const Inspector usr(PathOf(USR_DATA));
    const std::string ignore = usr.One(sqlOf, "ts_ignore_icao_loc");
    EXPECT_NE(ignore.find(" , PRIMARY KEY (ignore_id,icao_nr) , UNIQUE (ignore_id,icao_nr))"), std::string::npos);
    EXPECT_NE(usr.One(sqlOf, "ts_custom_missions").find("PRIMARY KEY (custom_id,custom_bez))"), std::string::npos);
    EXPECT_EQ(usr.One(sqlOf, "idx_ts_custom_missions_custom_bez"), "<none>");
}

// The mended declarations keep what is written into them.
TEST_F(SchemaTablesTest, StoredValuesKeepTheirKind)
{
    DatabaseHandler handler;
    {
        auto game = Open(GAME_DATA);
        auto usr = Open(USR_DATA);
        handler.CreateTable(*game, table_def::tb_planes_failures);
        handler.CreateTable(*game, table_def::ts_currency);
        handler.CreateTable(*game, table_def::tt_route_info);
        handler.CreateTable(*game, table_def::tb_re_head);
        handler.CreateTable(*usr, table_def::tb_music);
        handler.CreateTable(*usr, table_def::ts_ignore_icao_loc);
    }
    const std::string game = PathOf(GAME_DATA);
    // The same simulator failure recorded for two aircraft.
    schematest::Exec(game,
                     "INSERT INTO tb_planes_failures (failure_id, owner_id, plane_id, account_id, failure, "
                     "failure_date, repair_price, repair_date, failure_type, condition_type, status, failure_idx, "
                     "condition_value) VALUES (2, 1, 10, 1, 'Door locks', '2026-01-01 10:00:00', 120, "
                     "'2026-01-01 10:00:00', 2, 0, 0, 0, 0);"
                     "INSERT INTO tb_planes_failures (failure_id, owner_id, plane_id, account_id, failure, "
                     "failure_date, repair_price, repair_date, failure_type, condition_type, status, failure_idx, "
                     "condition_value) VALUES (2, 2, 11, 1, 'Door locks', '2026-01-01 10:00:00', 120, "
                     "'2026-01-01 10:00:00', 2, 0, 0, 0, 0);"
                     "INSERT INTO ts_currency (currency_id, currency_kz) VALUES (1, 'EUR');"
                     "INSERT INTO tt_route_info VALUES (1, 0.0, 0.0, 0, '0123', '1E5', 0, '', '');"
                     "INSERT INTO tb_re_head VALUES (1, 1, '', 'n', 't', '0042', 1, 0, 0, 0, 0, 1, 1);");
    schematest::Exec(PathOf(USR_DATA),
                     "INSERT INTO tb_music VALUES (1, '1999', '0042', 'Album', '1.50', '/music/1.50');"
                     "INSERT INTO ts_ignore_icao_loc VALUES (1, '0042', 0);");
    const Inspector g(game);
    EXPECT_EQ(g.One("SELECT COUNT(DISTINCT fail_row_id) FROM tb_planes_failures WHERE failure_id = 2"), "2");
    EXPECT_EQ(g.One("SELECT typeof(currency_kz) || currency_kz FROM ts_currency"), "textEUR");
    EXPECT_EQ(g.One("SELECT act_icao_from || '|' || act_icao_to FROM tt_route_info"), "0123|1E5");
    EXPECT_EQ(g.One("SELECT icao_nr FROM tb_re_head"), "0042");
    const Inspector u(PathOf(USR_DATA));
    EXPECT_EQ(u.One("SELECT typeof(title) || title || artist || file_name || file_path FROM tb_music"),
              "text199900421.50/music/1.50");
    EXPECT_EQ(u.One("SELECT icao_nr FROM ts_ignore_icao_loc"), "0042");
}

TEST_F(SchemaTablesTest, ResyncTablesAreCreatedOnceAndThenLeftAlone)
{
    DatabaseHandler handler;
    {
        auto db = Open(SYNC_DATA);
        auto db2 = Open(SYNC_DATA);
        handler.CheckCreateResyncDB(*db, *db2);
    }
    schematest::Exec(PathOf(SYNC_DATA), "INSERT INTO ts_zolt_pois VALUES (1, 2, 3, 1.5, 2.5, 'Tower', '', '')");
    {
        auto db = Open(SYNC_DATA);
        auto db2 = Open(SYNC_DATA);
        handler.CheckCreateResyncDB(*db, *db2);
    }
    // Each table announced once, in the order of the records.
    const std::string log = dbtest::DbEnv::Read(env_.plugin() + "event.log");
    std::size_t at = 0;
    for (const char* const* t = ResyncTableNames(); *t != nullptr; ++t) {
        const std::string line = std::string("Create DB-Table: ") + *t + "\n";
        const std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << *t;
        EXPECT_EQ(log.find(line, found + 1), std::string::npos) << *t;
        at = found + line.size();
    }
    const Inspector in(PathOf(SYNC_DATA));
    EXPECT_EQ(in.One("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name LIKE 'ts_zolt_%'"), "10");
    EXPECT_EQ(in.One("SELECT COUNT(*) FROM pragma_table_info('ts_zolt_fbos')"), "14");
    EXPECT_EQ(in.One("SELECT poi_bez FROM ts_zolt_pois"), "Tower");
}

}  // namespace
