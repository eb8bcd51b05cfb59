// The definition lists hold the schema that the rest of the program relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/table_defs.h"

namespace {

// Facts of the listed schema that other code relies on, checked against the
// lists themselves.
TEST(SchemaDefinitions, TablesColumnsNullsAndStagingTwinsAreThoseOtherCodeUses)
{
    const auto& all = AllTableDefs();
    ASSERT_EQ(all.size(), 89u);
    EXPECT_STREQ(all.front().table, "tx_version");
    EXPECT_STREQ(all.back().table, "tb_mpl_fbos");

    std::set<std::string> names;
    std::map<DB_TYPE, int> perDb;
    std::set<std::string> nullable;
    for (const TableDefInfo& info : all) {
        names.insert(info.table);
        ++perDb[info.db];
        EXPECT_EQ(FindTableDef(info.table), &info);
        for (const TableFieldDef* f = info.fields; f->column != nullptr; ++f) {
            EXPECT_STREQ(f->table, info.table);
            if (std::string(f->nullClause) == "NULL") {
                nullable.insert(std::string(info.table) + "." + f->column);
            }
            if (f->unique) {
                EXPECT_TRUE(f->primaryKey) << info.table << "." << f->column;
            }
        }
    }
    EXPECT_EQ(names.size(), 89u);
    EXPECT_EQ(perDb[GAME_DATA], 58);
    EXPECT_EQ(perDb[USR_DATA], 11);
    EXPECT_EQ(perDb[LOC_DATA], 17);
    EXPECT_EQ(perDb[SYNC_DATA], 3);
    EXPECT_EQ(FindTableDef("tmp_ts_fbo"), nullptr);

    const std::set<std::string> expectedNullable = {
        "tb_abrech_periode.extra_id1", "ts_object_scenes.scene_sound_wav", "ts_custom_missions.loc_id",
        "ts_custom_missions.icao_to", "tt_plane_prices.price_update", "tt_time_test.today_date",
        "tt_time_test.start_date", "tt_time_test.add_minute", "tt_time_test.subtract_minute",
        "tt_time_test.add_hour", "tt_time_test.subtract_hour", "tt_time_test.time_from_seconds",
        "tt_time_test.only_time", "tt_missions.departure_time", "tt_missions.arrival_time",
        "tb_missions.departure_time", "tb_missions.arrival_time", "tt_missions_req.arrival_time",
        "tb_missions_req.arrival_time", "ts_routes.offer_amount", "tb_loans.loan_update"};
    EXPECT_EQ(nullable, expectedNullable);

    // Column counts, and misspelt names that other code's SQL uses.
    const std::map<std::string, std::size_t> counts = {
        {"ts_planes", 54}, {"ts_employee", 40}, {"tb_missions", 39}, {"tt_missions", 39},
        {"tt_missions_result_cost", 25}, {"tb_flight", 21}, {"ts_planes_ownership", 19},
        {"ts_custom_missions", 19}, {"ts_account", 17}, {"ts_fbo", 17}, {"tt_missions_legs", 17},
        {"tb_planes_failures", 14}, {"ts_icao_loc", 13}, {"tt_icao_ref_loc", 1}, {"ts_icao_fuel", 11}};
    for (const auto& [table, n] : counts) {
        EXPECT_EQ(FieldCount(FindTableDef(table)->fields), n) << table;
    }
    const auto hasColumn = [](const char* table, const char* column) {
        for (const TableFieldDef* f = FindTableDef(table)->fields; f->column != nullptr; ++f) {
            if (std::string(f->column) == column) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasColumn("ts_planes", "min_rwy_lenght"));
    EXPECT_TRUE(hasColumn("ts_fbo", "multilegs_acive"));
    EXPECT_TRUE(hasColumn("ts_icao_loc", "max_rwy_lenght"));
    EXPECT_TRUE(hasColumn("tb_missions", "passangers"));
    EXPECT_TRUE(hasColumn("tb_employee_log", "playload"));
    EXPECT_TRUE(hasColumn("ts_planes", "linked_stobe_beacon"));

    // The staging tables mirror the live ones column for column.
    const std::vector<std::pair<const char*, const char*>> twins = {
        {"tt_missions", "tb_missions"}, {"tt_missions_req", "tb_missions_req"},
        {"tt_airline", "ts_airline"}, {"tt_airline_route", "ts_airline_route"}};
    for (const auto& [a, b] : twins) {
        const TableFieldDef* x = FindTableDef(a)->fields;
        const TableFieldDef* y = FindTableDef(b)->fields;
        ASSERT_EQ(FieldCount(x), FieldCount(y)) << a;
        for (std::size_t i = 0; i < FieldCount(x); ++i) {
            EXPECT_STREQ(x[i].column, y[i].column);
            EXPECT_STREQ(x[i].type, y[i].type);
            EXPECT_STREQ(x[i].nullClause, y[i].nullClause);
            EXPECT_EQ(x[i].primaryKey, y[i].primaryKey);
            EXPECT_EQ(x[i].index, y[i].index);
            EXPECT_EQ(x[i].unique, y[i].unique);
        }
    }

    const std::map<std::string, TableUpgrade> rules = {
        {"ts_planes_insurance", TableUpgrade::CreateOnly}, {"ts_planes", TableUpgrade::Rebuild},
        {"tb_planes_failures", TableUpgrade::Rebuild}, {"tt_planes_to_buy", TableUpgrade::Recreate},
        {"tb_missions_req", TableUpgrade::RecreateWithMissions}, {"tb_usr_img_data", TableUpgrade::Recreate},
        {"tb_mpl_user", TableUpgrade::Rebuild}, {"tt_missions_req", TableUpgrade::CreateOnly}};
    for (const auto& [table, rule] : rules) {
        EXPECT_EQ(FindTableDef(table)->upgrade, rule) << table;
    }
}

// Every server-copy column states what the game writes there, in a kind that
// fits the type it is stored as: the key alone is never read, a reference
// names a number column of a copy table.
TEST(SchemaDefinitions, EveryCopyColumnHasAValueRuleOfItsType)
{
    for (const ResyncFieldDef* f = ResyncFields(); f->table != nullptr; ++f) {
        SCOPED_TRACE(std::string(f->table) + "." + f->column);
        const CopyValueRule* rule = FindCopyValueRule(f->table, f->column);
        ASSERT_NE(rule, nullptr);
        const std::string type = f->serverType;
        using Kind = CopyValueRule::Kind;
        if (std::string(f->column) == "key_id") {
            EXPECT_EQ(rule->kind, Kind::Unread);
        } else if (std::string(f->type) == "TEXT") {
            EXPECT_EQ(rule->kind, Kind::Text);
            EXPECT_GT(rule->maxChars, 0u);
        } else if (type == "datetime") {
            EXPECT_EQ(rule->kind, Kind::DateTime);
        } else {
            EXPECT_EQ(rule->kind, Kind::Number);
            EXPECT_LE(rule->min, rule->max);
            if (type == "bit") {
                EXPECT_GE(rule->min, 0.0);
                EXPECT_LE(rule->max, 1.0);
            }
        }
        if (rule->refTable != nullptr) {
            const CopyValueRule* target = FindCopyValueRule(rule->refTable, rule->refColumn);
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->kind, CopyValueRule::Kind::Number);
        }
    }
    EXPECT_EQ(FindCopyValueRule("ts_account", "company_name"), nullptr);
    EXPECT_EQ(FindCopyValueRule("ts_zolt_accounts", "nothing"), nullptr);
}

TEST(SchemaDefinitions, ResyncAccessorsHandOutTheRecords)
{
    ASSERT_EQ(ResyncFieldCount(), 161u);
    std::vector<ResyncFieldDef> room(220, ResyncFieldDef{"x", "x", "x", "x", "x", true, true, true});
    GetResyncFields(room.data(), 220);
    EXPECT_STREQ(room[0].table, "ts_zolt_accounts");
    EXPECT_STREQ(room[159].column, "icao_name");
    EXPECT_STREQ(room[160].column, "country_name");
    EXPECT_STREQ(room[160].table, "ts_zolt_fbos");
    EXPECT_EQ(room[161].table, nullptr);
    EXPECT_EQ(room[219].column, nullptr);

    std::vector<ResyncFieldDef> few(5);
    GetResyncFields(few.data(), 5);
    EXPECT_STREQ(few[4].column, "logo_file_path");

    std::vector<ResyncFieldDef> one(50, ResyncFieldDef{"x", "x", "x", "x", "x", true, true, true});
    GetResyncTableFields("ts_zolt_fbos", one.data(), 50);
    int n = 0;
    while (n < 50 && one[n].table != nullptr) {
        EXPECT_STREQ(one[n].table, "ts_zolt_fbos");
        ++n;
    }
    EXPECT_EQ(n, 14);
    EXPECT_STREQ(one[13].column, "upd_dat");

    GetResyncTableFields("ts_zolt_nothing", one.data(), 50);
    EXPECT_TRUE(std::all_of(one.begin(), one.end(), [](const ResyncFieldDef& r) {
        return r.table == nullptr && r.column == nullptr && r.serverType == nullptr;
    }));

    const char* tables[12] = {"x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x"};
    GetResyncTables(tables, 12);
    EXPECT_STREQ(tables[0], "ts_zolt_accounts");
    EXPECT_STREQ(tables[9], "ts_zolt_routes");
    EXPECT_EQ(tables[10], nullptr);
    EXPECT_EQ(tables[11], nullptr);

    std::map<std::string, int> perTable;
    std::set<std::string> serverTypes;
    for (const ResyncFieldDef* f = ResyncFields(); f->table != nullptr; ++f) {
        ++perTable[f->table];
        serverTypes.insert(f->serverType);
        EXPECT_FALSE(f->unique);
        const std::string key = std::string(f->table) + "." + f->column;
        if (key == "ts_zolt_routes.icao_from" || key == "ts_zolt_employees.female") {
            EXPECT_STREQ(f->serverType, "float") << key;
        }
        EXPECT_EQ(std::string(f->nullClause) == "NULL", key == "ts_zolt_custom_missions.icao_to") << key;
    }
    EXPECT_EQ(serverTypes, (std::set<std::string>{"bit", "datetime", "float", "int", "varchar"}));
    const std::map<std::string, int> expected = {
        {"ts_zolt_accounts", 17}, {"ts_zolt_fbos", 16},          {"ts_zolt_fbo_miss_types", 8},
        {"ts_zolt_fbo_connections", 9}, {"ts_zolt_owner_aircraft", 19}, {"ts_zolt_employees", 30},
        {"ts_zolt_custom_missions", 22}, {"ts_zolt_loans", 17},   {"ts_zolt_pois", 8},
        {"ts_zolt_routes", 15}};
    EXPECT_EQ(perTable, expected);
}

}  // namespace
