// Creation and upgrade of tables from their static column definitions.
#pragma once

#include <functional>

#include <cstdint>
#include <string>
#include <vector>

#include "core/xstring.h"
#include "database/table_defs.h"

class LocalDBData;
struct SeedRow;
namespace seed {
struct SeedTable;
}

// What CheckTable did with one table.
enum class TableCheck {
    Unchanged,  // the table matched its definitions (or is never compared)
    Created,    // the table was missing and was created empty
    Rebuilt,    // the table was rebuilt to its definitions with its rows
    Recreated,  // the table was dropped and created empty
    Failed,     // a rebuild failed and was rolled back; the table is as it was
};

class DatabaseHandler {
public:
    DatabaseHandler() = default;
    virtual ~DatabaseHandler() = default;

    // Creates the table of `defs` on `db`, then its indexes. CREATE TABLE has
    // no IF NOT EXISTS: the caller makes sure the table is missing. Throws
    // ErrorList.
    void CreateTable(LocalDBData& db, const TableFieldDef* defs);

    // True when the stored table has another number of columns than `defs`
    // has records. Never throws; an unreadable table counts as matching.
    bool AreFieldsDifferent(LocalDBData& db, const std::string& table, const TableFieldDef* defs);

    // Rebuilds `table` to `defs` when its column count differs or `force` is
    // set, keeping every row; columns new in `defs` get the empty value of
    // their type and are listed in `added`. The whole rebuild is one
    // transaction on `db` and the rows are counted before the old table is
    // dropped; any failure rolls back and leaves the table as it was. True
    // when the table was rebuilt. Never throws. `db2` is a second connection
    // to the same file; it must have no transaction open.
    bool CheckSetUpdate(LocalDBData& db, LocalDBData& db2, const std::string& table,
                        const TableFieldDef* defs, std::vector<std::string>& added, bool force);

    // The start-up's handling of one table: creates it when missing, applies
    // its upgrade rule when it exists, and first brings back the rows of a
    // leftover tmp_ copy when the table is missing or empty. Throws ErrorList
    // when creating a table fails.
    TableCheck CheckTable(LocalDBData& db, LocalDBData& db2, const TableDefInfo& info,
                          std::vector<std::string>& added);

    // The same three operations for the server-copy records. The table's
    // records are its run in the array (see ResyncFields()).
    void CreateTable(const std::string& table, LocalDBData& db, const ResyncFieldDef* defs);
    bool AreFieldsDifferent(const std::string& table, LocalDBData& db, const ResyncFieldDef* defs);
    bool CheckSetUpdate(const std::string& table, LocalDBData& db, LocalDBData& db2,
                        const ResyncFieldDef* defs);

    // Creates or upgrades the ten server-copy tables of the sync database.
    // Never throws.
    void CheckCreateResyncDB();
    void CheckCreateResyncDB(LocalDBData& db, LocalDBData& db2);

    // ---- start-up (startup/db_startup.cpp) ----
    // Backs up, creates, upgrades, seeds and versions every database. False
    // when it stopped: `failed` is set for a database of a newer program,
    // `corrupt` when a failure survived the one self-repair run. Never throws.
    bool InitDatabase(bool* corrupt, bool* failed);

    // ---- seed rows (startup/seed_data.cpp) ----
    // Creates a table of built-in rows together with `rows`, in one
    // transaction on `db`. Throws ErrorList; nothing stays after a failure.
    void CreateSeededTable(LocalDBData& db, const TableFieldDef* defs, const SeedRow* rows);
    // Inserts every row of `rows` whose key the table lacks; returns how many.
    int FillSeedRows(LocalDBData& db, const seed::SeedTable& spec, const SeedRow* rows);
    // Fills each seeded table's missing rows, one transaction per table.
    void FillSeedTables(LocalDBData& db);
    // Gives every FBO without a mission type all built-in mission types.
    void AddFBOTypes(LocalDBData& db);
    // Replaces both mission-type tables with the built-in rows when the row
    // count of ts_mission_type differs from them; one transaction on `db`.
    void CheckMissionTypes(LocalDBData& db);

    // ---- reference data from the install database (startup/geo_reference.cpp) ----
    void CheckLoadInitialCitieDataFromDB(LocalDBData* install, LocalDBData* loc);
    void LoadInitialLocData(LocalDBData* install, LocalDBData* loc);
    void CheckAddSubregion(LocalDBData* install, LocalDBData* loc);
    void CheckAddContinent(LocalDBData* install, LocalDBData* loc);
    void CheckAddCountry(LocalDBData* install, LocalDBData* loc);

    // ---- scenery packs and music (startup/startup_checks.cpp) ----
    virtual void ReadSceneryPaths();
    void SetCheckScenery(std::string path);
    // Rebuilds tb_music from the music folders in one transaction (a failed
    // scan keeps the old list). An MP3 without a tag asks `lookup`, when
    // given, for its texts. A file that cannot be opened is logged with
    // `missingFileCode` and gets no row. Returns the number of files found;
    // false in `written` when the list was not replaced.
    struct MusicScan {
        size_t files = 0;
        bool written = false;
    };
    using MusicTagLookup =
        std::function<void(const XString& path, XString& artist, XString& title, XString& album)>;
    MusicScan SetTracks(const MusicTagLookup& lookup = {}, uint32_t missingFileCode = 2201161838u);

    // ---- backups (startup/db_backup.cpp) ----
    void SetBackups();
    void BackupDatabase(uint32_t kind);
    void CheckJournalFile();

    // ---- corrections and reorganisation (startup/db_corrections.cpp) ----
    void ReorgDatabase(LocalDBData& loc, LocalDBData& game, LocalDBData& usr);
    void ReorgMissionData();
    void ResetOwnerAircraft();
    void OneTimeCorrectAirportsizes();
    void CorrectParkingFees();

    // ---- version steps (startup/db_version_steps.cpp) ----
    // The steps bound to one table, right after its upgrade rule; `check` is
    // what the rule did (nothing runs for a table created in this run).
    void RunTableVersionSteps(const TableDefInfo& info, LocalDBData& db, LocalDBData& db2, TableCheck check,
                              const std::vector<std::string>& added);
    // True when the step replaces the table's ordinary upgrade rule (a forced rebuild).
    bool ForcesRebuild(const std::string& table);
    // The steps after the table pass; sets `reorg` when one asks for the reorganisation.
    void RunVersionStepsAfterTables(LocalDBData& game, LocalDBData& loc, bool& reorg);
    void CheckData();

protected:
    // Set by the start-up when its self-repair has begun.
    bool repairTried = false;
    // The database kinds whose files did not exist when the start-up began:
    // the backups copy none of them (taken once, kept for the self-repair).
    std::vector<uint32_t> newDatabases;
    bool databasesSeen = false;

private:
    bool RunInitDatabase(bool* corrupt, bool* failed, bool& installMissing);
};

// The records of one server-copy table's run as a TableFieldDef list closed
// by a null record (empty list when the name is unknown).
std::vector<TableFieldDef> ResyncTableDefs(const std::string& table, const ResyncFieldDef* defs);
