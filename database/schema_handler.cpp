// Creating tables from their definitions and rebuilding them to new ones.
#include "database/schema_handler.h"

#include <cstring>
#include <exception>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"

namespace {

constexpr uint32_t kCreateTableError = 1912282046;
constexpr uint32_t kUpdateError = 2007122216;
constexpr uint32_t kNotDroppedError = 2007122302;
constexpr uint32_t kRowCountError = 2007122303;
constexpr uint32_t kBadNameError = 2007122304;
constexpr uint32_t kResyncError = 2210050946;

// Table and column names come only from the fixed lists; this refuses
// anything else before it reaches a statement.
bool IsPlainName(const char* name)
{
    if (name == nullptr || *name == '\0') {
        return false;
    }
    for (const char* p = name; *p != '\0'; ++p) {
        const char c = *p;
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

void RequirePlainName(const std::string& name)
{
    if (!IsPlainName(name.c_str())) {
        throw ErrorList(kBadNameError, XString("Invalid table or column name: " + name));
    }
}

void CheckDefs(const std::string& table, const TableFieldDef* defs)
{
    RequirePlainName(table);
    if (defs == nullptr || defs[0].column == nullptr) {
        throw ErrorList(kBadNameError, XString("Empty table definition: " + table));
    }
    for (const TableFieldDef* f = defs; f->column != nullptr; ++f) {
        if (f->table == nullptr || table != f->table) {
            throw ErrorList(kBadNameError, XString("Definition does not belong to table " + table));
        }
        RequirePlainName(f->column);
    }
}

XString CatchText(const char* site)
{
    return XString(global_get_text(1) + site);
}

// The empty value of a new column of the given SQL type.
DataCont EmptyValueOf(const char* type)
{
    if (std::strcmp(type, "INTEGER") == 0) {
        return DataCont(0);
    }
    if (std::strcmp(type, "REAL") == 0) {
        return DataCont(0.0);
    }
    if (std::strcmp(type, "NUMERIC") == 0) {
        return DataCont(XDateTime());
    }
    return DataCont(XString());
}

int64_t CountRows(LocalDBData& db, const std::string& table)
{
    db.DoSQL("SELECT COUNT(*) FROM " + table, nullptr, false);
    return db.GetValue(0, 0).GetInt();
}

// Builds CREATE TABLE and the CREATE INDEX statements of a list under `name`.
void BuildCreateStatements(const TableFieldDef* defs, const std::string& name, std::string& create,
                           std::vector<std::string>& indexes)
{
    std::string lines;
    std::string keys;
    std::string uniques;
    for (const TableFieldDef* f = defs; f->column != nullptr; ++f) {
        if (!lines.empty()) {
            lines += ",\n";
        }
        lines += std::string(f->column) + " " + f->type + " " + f->nullClause;
        if (f->primaryKey) {
            keys += (keys.empty() ? "" : ",") + std::string(f->column);
        }
        if (f->unique) {
            uniques += (uniques.empty() ? "" : ",") + std::string(f->column);
        }
        if (f->index) {
            indexes.push_back(std::string(f->unique ? "CREATE UNIQUE INDEX" : "CREATE INDEX") +
                              " IF NOT EXISTS idx_" + name + "_" + f->column + " ON " + name + "(" +
                              f->column + ");");
        }
    }
    create = "CREATE TABLE " + name + "(" + lines;
    if (!keys.empty()) {
        create += " , PRIMARY KEY (" + keys + ")";
    }
    if (!uniques.empty()) {
        create += " , UNIQUE (" + uniques + ")";
    }
    create += ");";
}

void CreateTableAs(LocalDBData& db, const TableFieldDef* defs, const std::string& name)
{
    std::string create;
    std::vector<std::string> indexes;
    BuildCreateStatements(defs, name, create, indexes);
    db.DoSQL(create, nullptr, false);
    for (const std::string& index : indexes) {
        db.DoSQL(index, nullptr, false);
    }
}

// Names of the columns of `table` as stored, in their order; empty when the
// table does not exist. Read from the catalogue, so an empty table and a
// statement compiled before a schema change give the right answer too.
std::vector<std::string> StoredColumns(LocalDBData& db, const std::string& table)
{
    DataContList params;
    params.Add(DataCont(XString(table)));
    db.DoSQL("SELECT name FROM pragma_table_info(?) ORDER BY cid", &params, false);
    std::vector<std::string> names;
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        names.push_back(db.GetValue(0, static_cast<int32_t>(row)).GetString());
    }
    return names;
}

// Copies every row of `from` into `to` (created from `defs`) by column
// name: columns of `defs` that `from` lacks get their empty value and are
// appended to `added`. Returns nothing; throws when a statement fails.
void CopyRows(LocalDBData& db, const std::string& from, const std::string& to, const TableFieldDef* defs,
              const std::vector<std::string>& stored, std::vector<std::string>* added)
{
    std::string keptNames;
    std::string newNames;
    std::string newValues;
    DataContList params;
    // A new INTEGER column that is the whole key numbers the old rows (SQLite
    // gives each its row id); an empty value would repeat one key.
    const TableFieldDef* rowKey = nullptr;
    int keys = 0;
    for (const TableFieldDef* f = defs; f->column != nullptr; ++f) {
        if (f->primaryKey) {
            ++keys;
            rowKey = f;
        }
    }
    if (keys != 1 || std::strcmp(rowKey->type, "INTEGER") != 0) {
        rowKey = nullptr;
    }
    for (const TableFieldDef* f = defs; f->column != nullptr; ++f) {
        bool kept = false;
        for (const std::string& s : stored) {
            if (s == f->column) {
                kept = true;
                break;
            }
        }
        if (kept) {
            keptNames += (keptNames.empty() ? "" : ", ") + std::string(f->column);
        } else {
            newNames += (newNames.empty() ? "" : ", ") + std::string(f->column);
            if (f == rowKey) {
                newValues += newValues.empty() ? "NULL" : ", NULL";
            } else {
                newValues += newValues.empty() ? "?" : ", ?";
                params.Add(EmptyValueOf(f->type));
            }
            if (added != nullptr) {
                added->push_back(f->column);
            }
        }
    }
    std::string names = keptNames;
    std::string values = keptNames;
    if (!newNames.empty()) {
        names += (names.empty() ? "" : ", ") + newNames;
        values += (values.empty() ? "" : ", ") + newValues;
    }
    db.DoSQL("INSERT INTO " + to + "(" + names + ")" + "SELECT " + values + " FROM " + from,
             params.IsEmpty() ? nullptr : &params, false);
}

}  // namespace

namespace {

void RollbackQuietly(LocalDBData& db)
{
    try {
        db.Rollback();
    } catch (...) {
        // The failure that led here is the one reported.
    }
}

void DropTable(LocalDBData& db, const std::string& table)
{
    db.DoSQL("DROP TABLE " + table, nullptr, false);
}

// Brings back the rows that an interrupted rebuild left in tmp_<table> when
// the table itself is missing or empty. True when rows were restored; one
// transaction, rolled back (and the failure thrown) when it fails.
bool RestoreLeftover(LocalDBData& db, const std::string& table, const TableFieldDef* defs,
                     std::vector<std::string>& added)
{
    const std::string tmp = "tmp_" + table;
    if (!db.TableExists(tmp) || CountRows(db, tmp) == 0) {
        return false;
    }
    const bool exists = db.TableExists(table);
    if (exists && CountRows(db, table) > 0) {
        return false;
    }
    event_log_write(XString("Restore rows of " + table + " from " + tmp));
    const std::vector<std::string> stored = StoredColumns(db, tmp);
    db.BeginTrans();
    try {
        if (exists) {
            DropTable(db, table);
        }
        CreateTableAs(db, defs, table);
        added.clear();
        CopyRows(db, tmp, table, defs, stored, &added);
        if (CountRows(db, table) != CountRows(db, tmp)) {
            throw ErrorList(kRowCountError, XString("Rows lost while restoring " + table + " from " + tmp));
        }
        DropTable(db, tmp);
        db.CommitTrans();
    } catch (...) {
        RollbackQuietly(db);
        added.clear();
        throw;
    }
    event_log_write(XString("Update fields done " + table));
    return true;
}

// Drops a table and creates it empty from its list, in one transaction.
void RecreateTable(LocalDBData& db, const TableFieldDef* defs)
{
    const std::string table = defs[0].table;
    db.BeginTrans();
    try {
        DropTable(db, table);
        CreateTableAs(db, defs, table);
        db.CommitTrans();
    } catch (...) {
        RollbackQuietly(db);
        throw;
    }
}

}  // namespace

void DatabaseHandler::CreateTable(LocalDBData& db, const TableFieldDef* defs)
{
    try {
        const std::string table = (defs != nullptr && defs[0].table != nullptr) ? defs[0].table : "";
        CheckDefs(table, defs);
        CreateTableAs(db, defs, table);
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(kCreateTableError, CatchText("CreateTable(...)"));
    }
}

bool DatabaseHandler::AreFieldsDifferent(LocalDBData& db, const std::string& table, const TableFieldDef* defs)
{
    try {
        CheckDefs(table, defs);
        const std::vector<std::string> stored = StoredColumns(db, table);
        return !stored.empty() && stored.size() != FieldCount(defs);
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        error_log_write(kUpdateError, CatchText("AreFieldsDifferent(...)"));
        return false;
    }
}

bool DatabaseHandler::CheckSetUpdate(LocalDBData& db, LocalDBData& db2, const std::string& table,
                                     const TableFieldDef* defs, std::vector<std::string>& added, bool force)
{
    // Every statement runs on `db` so that the whole rebuild is one
    // transaction; `db2` is not needed for it.
    (void)db2;
    added.clear();
    const std::string tmp = "tmp_" + table;
    try {
        CheckDefs(table, defs);
        if (RestoreLeftover(db, table, defs, added)) {
            return true;
        }
        db.DoSQL("SELECT * FROM " + table + " LIMIT 1", nullptr, false);
        if (!db.HasRow(0)) {
            event_log_write(XString("Update fields ... " + table));
            db.BeginTrans();
            if (db.TableExists(tmp)) {
                DropTable(db, tmp);
            }
            DropTable(db, table);
            CreateTableAs(db, defs, table);
            db.CommitTrans();
            event_log_write(XString("Update fields done " + table));
            return true;
        }
        const std::vector<std::string> stored = StoredColumns(db, table);
        if (stored.size() == FieldCount(defs) && !force) {
            return false;
        }
        event_log_write(XString("Update fields ... " + table));
        db.BeginTrans();
        if (db.TableExists(tmp)) {
            DropTable(db, tmp);
        }
        CreateTableAs(db, defs, tmp);
        CopyRows(db, table, tmp, defs, stored, &added);
        const int64_t rows = CountRows(db, table);
        if (CountRows(db, tmp) != rows) {
            throw ErrorList(kRowCountError, XString("Rows lost while copying " + table + " to " + tmp));
        }
        DropTable(db, table);
        if (db.TableExists(table)) {
            throw ErrorList(kNotDroppedError, XString("Tabelle wurde nicht gel\xF6scht!"));
        }
        CreateTableAs(db, defs, table);
        db.DoSQL("INSERT INTO " + table + " SELECT * FROM " + tmp, nullptr, false);
        if (CountRows(db, table) != rows) {
            throw ErrorList(kRowCountError, XString("Rows lost while copying " + tmp + " to " + table));
        }
        DropTable(db, tmp);
        db.CommitTrans();
        event_log_write(XString("Update fields done " + table));
        return true;
    } catch (const ErrorList&) {
        RollbackQuietly(db);
        added.clear();
        return false;
    } catch (...) {
        RollbackQuietly(db);
        added.clear();
        error_log_write(kUpdateError, CatchText("CheckSetUpdate(...)"));
        return false;
    }
}

TableCheck DatabaseHandler::CheckTable(LocalDBData& db, LocalDBData& db2, const TableDefInfo& info,
                                       std::vector<std::string>& added)
{
    added.clear();
    const std::string table = info.table;
    CheckDefs(table, info.fields);
    try {
        if (RestoreLeftover(db, table, info.fields, added)) {
            return TableCheck::Rebuilt;
        }
    } catch (const ErrorList&) {
        // Logged; the leftover copy stays for a later start.
        added.clear();
    }
    if (!db.TableExists(table)) {
        event_log_write(XString("Create DB-Table: " + table));
        CreateTable(db, info.fields);
        return TableCheck::Created;
    }
    switch (info.upgrade) {
    case TableUpgrade::CreateOnly:
        return TableCheck::Unchanged;
    case TableUpgrade::Rebuild:
        if (!AreFieldsDifferent(db, table, info.fields)) {
            return TableCheck::Unchanged;
        }
        return CheckSetUpdate(db, db2, table, info.fields, added, false) ? TableCheck::Rebuilt : TableCheck::Failed;
    case TableUpgrade::Recreate:
        if (!AreFieldsDifferent(db, table, info.fields)) {
            return TableCheck::Unchanged;
        }
        RecreateTable(db, info.fields);
        return TableCheck::Recreated;
    case TableUpgrade::RecreateWithMissions:
        if (!AreFieldsDifferent(db, table, info.fields)) {
            return TableCheck::Unchanged;
        }
        RecreateTable(db, table_def::tb_missions);
        RecreateTable(db, info.fields);
        return TableCheck::Recreated;
    }
    return TableCheck::Unchanged;
}

std::vector<TableFieldDef> ResyncTableDefs(const std::string& table, const ResyncFieldDef* defs)
{
    std::vector<TableFieldDef> out;
    if (defs != nullptr) {
        const ResyncFieldDef* f = defs;
        while (f->table != nullptr && table != f->table) {
            ++f;
        }
        for (; f->table != nullptr && table == f->table; ++f) {
            out.push_back(TableFieldDef{f->table, f->column, f->type, f->nullClause, f->primaryKey, f->index,
                                        f->unique});
        }
    }
    out.push_back(TableFieldDef{nullptr, nullptr, nullptr, nullptr, false, false, false});
    return out;
}

void DatabaseHandler::CreateTable(const std::string& table, LocalDBData& db, const ResyncFieldDef* defs)
{
    const std::vector<TableFieldDef> list = ResyncTableDefs(table, defs);
    CreateTable(db, list.data());
}

bool DatabaseHandler::AreFieldsDifferent(const std::string& table, LocalDBData& db, const ResyncFieldDef* defs)
{
    const std::vector<TableFieldDef> list = ResyncTableDefs(table, defs);
    return AreFieldsDifferent(db, table, list.data());
}

bool DatabaseHandler::CheckSetUpdate(const std::string& table, LocalDBData& db, LocalDBData& db2,
                                     const ResyncFieldDef* defs)
{
    const std::vector<TableFieldDef> list = ResyncTableDefs(table, defs);
    std::vector<std::string> added;
    return CheckSetUpdate(db, db2, table, list.data(), added, false);
}

void DatabaseHandler::CheckCreateResyncDB(LocalDBData& db, LocalDBData& db2)
{
    try {
        // The tables in the order of their first record.
        std::vector<std::string> tables;
        for (const ResyncFieldDef* f = ResyncFields(); f->table != nullptr; ++f) {
            bool seen = false;
            for (const std::string& t : tables) {
                seen = seen || t == f->table;
            }
            if (!seen) {
                tables.push_back(f->table);
            }
        }
        std::vector<std::string> added;
        for (const std::string& table : tables) {
            const std::vector<TableFieldDef> list = ResyncTableDefs(table, ResyncFields());
            const TableDefInfo info{list[0].table, SYNC_DATA, list.data(), TableUpgrade::Rebuild};
            CheckTable(db, db2, info, added);
        }
    } catch (const ErrorList&) {
        // Logged where it was raised; the start-up goes on with the other tables.
    } catch (...) {
        error_log_write(kResyncError, CatchText("CheckCreateResyncDB(...)"));
    }
}

void DatabaseHandler::CheckCreateResyncDB()
{
    LocalDBData db(SYNC_DATA, true);
    LocalDBData db2(SYNC_DATA, true);
    CheckCreateResyncDB(db, db2);
}
