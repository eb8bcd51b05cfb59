// The database start-up: backups, schema creation and upgrade of every
// database in a fixed order, seed and reference data, version steps, the
// version row and the monthly reorganisation, with one self-repair run.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/files.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/xdatetime.h"
#include "database/db_state.h"
#include "database/local_db_data.h"
#include "database/table_defs.h"
#include "database/schema_handler.h"
#include "game/startup/seed_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"

namespace {

const char* const kDbVersion = "V1.413";

void SetIni(const char* section, const char* key, DataCont value)
{
    if (!global_set_ini_value(section, key, value)) {
        throw ErrorList(2412141101u, XString(std::string("Configuration not written: ") + section + " " + key));
    }
}

bool ReadIniBool(const char* section, const char* key)
{
    DataCont value;
    if (!global_get_ini_value(section, key, &value)) {
        return false;
    }
    return value.ConvertTo(DC_BOOL).GetBool();
}

void Exec(LocalDBData& db, const std::string& sql)
{
    db.DoSQL(sql, nullptr, false);
}

// The two connections of each database the start-up keeps open.
struct Connections {
    std::unique_ptr<LocalDBData> game1, game2, loc1, loc2, usr1, usr2, sync1, sync2, install;

    std::pair<LocalDBData*, LocalDBData*> Of(DB_TYPE kind) const
    {
        switch (kind) {
        case LOC_DATA: return {loc1.get(), loc2.get()};
        case USR_DATA: return {usr1.get(), usr2.get()};
        case SYNC_DATA: return {sync1.get(), sync2.get()};
        default: return {game1.get(), game2.get()};
        }
    }
};

bool Added(const std::vector<std::string>& added, const char* column)
{
    for (const std::string& a : added) {
        if (a == column) {
            return true;
        }
    }
    return false;
}

// True when `name` is a table the game keeps in a database of `kind`, or a
// rebuild's copy of one.
bool IsOwnTable(DB_TYPE kind, std::string name)
{
    if (name.rfind("tmp_", 0) == 0) {
        name.erase(0, 4);
    }
    if (kind == SYNC_DATA) {
        for (const char* const* t = ResyncTableNames(); *t != nullptr; ++t) {
            if (name == *t) {
                return true;
            }
        }
    }
    for (const TableDefInfo& info : AllTableDefs()) {
        if (info.db == kind && name == info.table) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> UserTables(LocalDBData& db)
{
    db.DoSQL("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ", nullptr, false);
    std::vector<std::string> names;
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        names.push_back(db.GetValue(0, static_cast<int32_t>(row)).GetString());
    }
    return names;
}

// Refuses a database that holds tables but is not one of the game's: the
// game database without a version table of its shape, another database
// without any table of its kind. Nothing is written to it.
void RefuseForeignDatabase(DB_TYPE kind)
{
    // A database that is not there is not made here: made empty, it would
    // get a backup before anything was stored in it.
    XString utf8;
    if (!global_file_exists(global_get_db_file_path(kind, utf8))) {
        return;
    }
    LocalDBData db(kind, true);
    const std::vector<std::string> tables = UserTables(db);
    if (tables.empty()) {
        return;
    }
    bool own = false;
    if (kind == GAME_DATA) {
        db.DoSQL("SELECT COUNT(*) FROM pragma_table_info('tx_version') WHERE name IN ('vers_id', 'db_vers') ",
                 nullptr, false);
        own = db.GetValue(0, 0).GetInt() == 2;
    } else {
        for (const std::string& table : tables) {
            own = own || IsOwnTable(kind, table);
        }
    }
    if (!own) {
        throw ErrorList(2612141430u, "Not a database of this game, left unchanged: " + db.GetDBPath());
    }
}

// Logs a game database of zero length while copies of it exist: the game
// starts on a new one.
void LogEmptyGameDatabase()
{
    XString utf8;
    const XString path = global_get_db_file_path(GAME_DATA, utf8);
    std::error_code ec;
    const std::filesystem::path file(std::string(global_native_path(path)));
    if (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) != 0 || ec) {
        return;
    }
    const std::string name = file.filename().string() + "_";
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec)) {
        const std::string other = entry.path().filename().string();
        if (other.rfind(name, 0) == 0 && entry.path().extension() == ".bak") {
            error_log_write(2612141450u, "Game database is empty while backups exist, a new one is made: " + path);
            return;
        }
    }
}

}  // namespace

bool DatabaseHandler::InitDatabase(bool* corrupt, bool* failed)
{
    if (corrupt) *corrupt = false;
    if (failed) *failed = false;
    bool installMissing = false;
    bool firstFailure = false;
    bool foreign = false;
    XString caughtText;
    try {
        const bool done = RunInitDatabase(corrupt, failed, installMissing);
        // Without the install data the databases are made ready, but the
        // game cannot start on them.
        return done && !installMissing;
    } catch (const ErrorList& e) {
        caughtText = e.GetErrorText();
        // The report names the file whose statement failed.
        const std::string file = LastFailedDatabase();
        if (!file.empty() && caughtText.find(file) == std::string::npos) {
            caughtText += " : " + file;
        }
        firstFailure = !repairTried;
    } catch (...) {
        if (!LastFailedDatabase().empty()) {
            caughtText = " : " + LastFailedDatabase();
        }
        foreign = true;
        firstFailure = !repairTried;
    }
    // The run's connections are closed here.
    try {
        global_set_ini_value("DATABASE", "correct_done", DataCont(false));
        if (IsDatabaseWorkInterrupted()) {
            // Stopped from outside: the next start redoes the unfinished work.
            event_log_write("Database start-up interrupted.");
            return false;
        }
        if (firstFailure) {
            // A repair run that ends well lets the game start: it has made
            // every table and written the version, so the databases are as
            // ready as after a start without a failure, and reporting them
            // corrupt would stop a game that can run.
            repairTried = true;
            if (foreign) {
                error_log_write(2209302112u, XString("Try self repair ... "));
            } else {
                event_log_write("Try self repair ... ");
            }
            return InitDatabase(corrupt, failed);
        }
        G_WRAPPER::SetDBState(true, false);
        if (foreign) {
            error_log_write(2209302111u, XString("Self repair failed ...; ("));
            error_log_write(191111612u, global_get_text(1) + "InitDatabase(...)" + caughtText);
        } else {
            error_log_write(2209302109u, "Self repair failed ... ;( ");
            error_log_write(2209302110u, caughtText);
        }
    } catch (...) {
        // The failure is already reported.
    }
    if (corrupt) *corrupt = true;
    return false;
}

bool DatabaseHandler::RunInitDatabase(bool* corrupt, bool* failed, bool& installMissing)
{
    (void)corrupt;
    Connections c;
    ClearLastFailedDatabase();
    if (!databasesSeen) {
        databasesSeen = true;
        for (DB_TYPE kind : {GAME_DATA, LOC_DATA, USR_DATA, SYNC_DATA}) {
            XString utf8;
            if (!global_file_exists(global_get_db_file_path(kind, utf8))) {
                newDatabases.push_back(kind);
            }
        }
    }
    LogEmptyGameDatabase();
    for (DB_TYPE kind : {GAME_DATA, LOC_DATA, USR_DATA, SYNC_DATA}) {
        RefuseForeignDatabase(kind);
    }
    c.game1 = std::make_unique<LocalDBData>(GAME_DATA, true);
    SetIni("MISC", "SQLITE_CORRUPT", DataCont(0));
    SetIni("MISC", "CORRUPT_DB", DataCont(XString()));
    if (!ReadIniBool("DATABASE", "correct_done")) {
        Exec(*c.game1, "VACUUM");
        Exec(*c.game1, "REINDEX");
        SetIni("DATABASE", "correct_done", DataCont(true));
    }
    SetBackups();
    event_log_write("Initialize Database ... ");
    G_WRAPPER::SetStatusText("Initialize Database ...");

    c.loc1 = std::make_unique<LocalDBData>(LOC_DATA, true);
    c.usr1 = std::make_unique<LocalDBData>(USR_DATA, true);
    // The install data is only read: a missing file is never created empty.
    XString installUtf8;
    const XString installPath = global_get_db_file_path(INSTALL_DB, installUtf8);
    installMissing = !global_file_exists(installPath);
    if (installMissing) {
        error_log_write(2412141102u, "Install data missing: " + installPath);
        c.install = std::make_unique<LocalDBData>(INSTALL_DB, false);
    } else {
        c.install = std::make_unique<LocalDBData>(INSTALL_DB, true);
        Exec(*c.install, "PRAGMA query_only = 1");
    }
    c.usr2 = std::make_unique<LocalDBData>(USR_DATA, true);
    c.loc2 = std::make_unique<LocalDBData>(LOC_DATA, true);
    c.game2 = std::make_unique<LocalDBData>(GAME_DATA, true);
    c.sync1 = std::make_unique<LocalDBData>(SYNC_DATA, true);
    c.sync2 = std::make_unique<LocalDBData>(SYNC_DATA, true);

    CheckCreateResyncDB(*c.sync1, *c.sync2);

    bool reorg = false;
    std::vector<std::string> added;
    if (!c.game1->TableExists("tx_version")) {
        event_log_write("Create DB-Table: tx_version");
        CreateTable(*c.game1, table_def::tx_version);
    } else {
        if (AreFieldsDifferent(*c.game1, "tx_version", table_def::tx_version)) {
            CheckSetUpdate(*c.game1, *c.game2, "tx_version", table_def::tx_version, added, false);
            reorg = true;
        }
        if (G_WRAPPER::CheckDBVersion(kDbVersion)) {
            error_log_write(2209302059u, "Database needs current Version of DURAR! : " + c.game1->GetDBPath());
            if (failed) *failed = true;
            return false;
        }
    }

    for (const TableDefInfo& info : AllTableDefs()) {
        const std::string table = info.table;
        if (table == "tx_version") {
            continue;
        }
        auto [db, db2] = c.Of(info.db);
        const bool existed = db->TableExists(table);
        TableCheck check;
        const seed::SeedTable* seeded = seed::Find(table);
        if (seeded != nullptr && !existed) {
            event_log_write(XString("Create DB-Table: " + table));
            CreateSeededTable(*db, info.fields, seeded->rows());
            check = TableCheck::Created;
        } else if (existed && ForcesRebuild(table)) {
            check = CheckSetUpdate(*db, *db2, table, info.fields, added, true) ? TableCheck::Rebuilt
                                                                                : TableCheck::Failed;
        } else {
            check = CheckTable(*db, *db2, info, added);
        }
        const bool differed = check == TableCheck::Rebuilt || check == TableCheck::Failed;

        if (table == "tb_abrech_periode" && differed) {
            Exec(*db, "UPDATE tb_abrech_periode SET account_id = 1 WHERE account_id = 0");
        } else if (table == "ts_account" && existed) {
            if (differed) {
                Exec(*db, "UPDATE ts_account SET difficulty = 1 WHERE difficulty = 0");
            }
            Exec(*db, "UPDATE ts_account SET logo_file_path = '' WHERE logo_file_path = 1 ");
        } else if (table == "ts_custom_missions" || table == "tb_flight" || table == "ts_planes_parking" ||
                   table == "tb_re_head" || table == "tb_ek_head") {
            // Only rows that had no account before the column came move to account 1.
            if (Added(added, "account_id")) {
                Exec(*db, "UPDATE " + table + " SET account_id = 1 WHERE account_id = 0");
            }
        } else if (table == "ts_planes" && differed) {
            Exec(*db, "UPDATE ts_planes SET aircr_hash = '' ");
            SetIni("SETTINGS", "sync_aircraft", DataCont(1));
        } else if (table == "ts_fbo" && existed) {
            Exec(*db, "DELETE FROM ts_fbo_type_zuord WHERE fbo_id NOT IN (SELECT fbo_id FROM ts_fbo) ");
        }

        RunTableVersionSteps(info, *db, *db2, check, added);

        if (table == "ts_mission_type_bez" && existed) {
            CheckMissionTypes(*c.game1);
        } else if (table == "ts_fbo") {
            AddFBOTypes(*c.game1);
        } else if (table == "ts_subregion") {
            ReadSceneryPaths();
            if (installMissing) {
                G_WRAPPER::SetStatusText("Install data missing ...");
            } else {
                CheckLoadInitialCitieDataFromDB(c.install.get(), c.loc1.get());
            }
        }
    }

    // A seeded table left short of its rows (a stop during an older start) is
    // completed by key.
    FillSeedTables(*c.game1);
    RunVersionStepsAfterTables(*c.game1, *c.loc1, reorg);
    SetTracks();
    ResetOwnerAircraft();

    c.game1->DoSQL("SELECT vers_id, db_vers, last_cleaning FROM tx_version ", nullptr, false);
    const XDateTime now;
    int versId = 0;
    XString dbVers;
    XDateTime lastCleaning = now;
    if (c.game1->HasRow(0)) {
        versId = c.game1->GetValue(0, 0).GetInt();
        dbVers = c.game1->GetValue(1, 0).GetString();
        lastCleaning = c.game1->GetValue(2, 0).GetDateTimeOrNow();
    }
    const int days = lastCleaning.GetDayDiff(now);
    if (dbVers != kDbVersion) {
        DataContList params;
        if (versId == 0) {
            params.Add(DataCont(1));
            params.Add(DataCont(XString(kDbVersion)));
            params.Add(DataCont(now));
            c.game1->DoSQL("INSERT INTO tx_version (vers_id, db_vers, last_cleaning)VALUES(?,?,?) ", &params, false);
        } else {
            params.Add(DataCont(XString(kDbVersion)));
            params.Add(DataCont(versId));
            c.game1->DoSQL("UPDATE tx_version SET db_vers = ? WHERE vers_id = ? ", &params, false);
        }
    }
    if (days > 30 || reorg) {
        ReorgDatabase(*c.loc1, *c.game1, *c.usr1);
    }
    SetIni("MISC", "zolt_db_version", DataCont(XString(kDbVersion)));
    if (installMissing) {
        G_WRAPPER::SetStatusText("Install data missing ...");
        event_log_write("DB-Init done without install data.");
    } else {
        event_log_write("DB-Init done.");
    }
    return true;
}
