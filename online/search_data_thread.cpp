#include "online/search_data_thread.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"
#include "database/table_defs.h"
#include "game/accounts_db_maintenance.h"
#include "game/worker_callbacks.h"
#include "online/get_user_data_com.h"
#include "online/installation_identity.h"

namespace {

std::atomic<int> g_search_wait_ms{250};

// The copy tables' key column and what it holds.
constexpr const char* kKeyColumn = "key_id";
constexpr int32_t kKeyPlaceholder = 0;

struct CopyTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::string> required;  // the NOT NULL columns
    // The columns of the row's key but the key column: ids, never 0.
    std::vector<std::string> key;
    bool has_account = false;
    // The columns that name a row of the copy, with their rule.
    std::vector<std::pair<std::string, const CopyValueRule*>> references;
};

std::vector<CopyTable> copy_tables() {
    const char* names[12] = {};
    GetResyncTables(names, 12);
    std::vector<CopyTable> out;
    for (const char* t : names) {
        if (!t || !*t) break;
        CopyTable table{t, {}, {}, {}, false};
        std::vector<ResyncFieldDef> fields(50);
        GetResyncTableFields(t, fields.data(), static_cast<int>(fields.size()));
        for (const ResyncFieldDef& f : fields) {
            if (!f.table) break;
            table.columns.push_back(f.column);
            if (f.nullClause && std::string(f.nullClause) == "NOT NULL") table.required.push_back(f.column);
            if (f.primaryKey && std::string(f.column) != kKeyColumn) table.key.push_back(f.column);
            table.has_account = table.has_account || std::string(f.column) == "account_id";
            if (const CopyValueRule* rule = FindCopyValueRule(t, f.column); rule && rule->refTable)
                table.references.emplace_back(f.column, rule);
        }
        out.push_back(std::move(table));
    }
    return out;
}

// The row's own value of a column as the copy keeps it, or none.
std::optional<DataCont> value_of(const ReplyRows& rows, size_t row, const std::string& column) {
    const int c = rows.FindCell(row, column);
    if (c < 0) return std::nullopt;
    // The copies keep no key, whatever the server sent: 0 holds its place.
    if (column == kKeyColumn) return DataCont(kKeyPlaceholder);
    return rows.Value(row, static_cast<size_t>(c));
}

// Whether the column must not hold 0: an id of the row's key, or the one
// mission type of an FBO's mission type row (mission types count from 1).
bool never_zero(const CopyTable& t, const std::string& column) {
    return std::find(t.key.begin(), t.key.end(), column) != t.key.end() ||
           (t.name == "ts_zolt_fbo_miss_types" && column == "miss_type_id");
}

// A value; 0 is none where the column is never 0.
bool has_value(const std::optional<DataCont>& v, bool nonZero = false) {
    if (!v || v->GetType() == DC_UNDEFINED || (v->GetType() != DC_TEXT && v->IsNull())) return false;
    return !nonZero || v->GetType() == DC_TEXT || v->AsDouble() != 0.0;
}

// The first required column of the row's table that the row leaves without
// a value; empty when the row is whole.
std::string missing_column(const ReplyRows& rows, size_t row, const CopyTable& t) {
    for (const std::string& c : t.required)
        if (!has_value(value_of(rows, row, c), never_zero(t, c))) return c;
    return std::string();
}

// Why a cell is no value of its column's type, naming the column; empty
// when it is one (c < 0: the row has no such cell). The key column's cell
// is never read.
std::string cell_fault(const ReplyRows& rows, size_t row, int c) {
    if (c < 0 || rows.Name(row, static_cast<size_t>(c)) == kKeyColumn) return std::string();
    const std::string why = rows.Fault(row, static_cast<size_t>(c));
    return why.empty() ? why : rows.Name(row, static_cast<size_t>(c)) + " is " + why;
}

// The row's key (whole numbers, read and checked) as one short text after
// its table's number, to find a row sent twice.
std::string key_text(const ReplyRows& rows, size_t row, const CopyTable& t, size_t tableNumber) {
    std::string out = std::to_string(tableNumber);
    for (const std::string& c : t.key) {
        const std::optional<DataCont> v = value_of(rows, row, c);
        out += '|' + (v ? std::to_string(static_cast<long long>(v->AsDouble())) : std::string());
    }
    return out;
}

// Why a row cannot be part of the copy, with the step that tells it; an
// empty text when it can. account: the copy's account, when known.
std::pair<std::string, uint32_t> row_fault(const ReplyRows& rows, size_t row, const std::vector<CopyTable>& tables,
                                           int32_t user, std::optional<double> account, const CopyTable*& table) {
    table = nullptr;
    const size_t cells = rows.CellCount(row);
    const std::string& name = rows.Table(row, 0);
    const auto t = std::find_if(tables.begin(), tables.end(), [&](const CopyTable& c) { return c.name == name; });
    if (t == tables.end()) return {"not a table of the copy", kSearchRowDamaged};
    table = &*t;
    for (size_t c = 0; c < cells; ++c)
        if (std::find(t->columns.begin(), t->columns.end(), rows.Name(row, c)) == t->columns.end())
            return {"a column the table does not have", kSearchRowDamaged};
    // The owner's columns first: a row of another player or company is
    // refused as such, whatever else it holds.
    if (const std::string why = cell_fault(rows, row, rows.FindCell(row, "user_id")); !why.empty())
        return {why, kSearchRowDamaged};
    const std::optional<DataCont> rowUser = value_of(rows, row, "user_id");
    if (!has_value(rowUser, true)) return {"no value for user_id", kSearchRowDamaged};
    if (rowUser->AsDouble() != user) return {"user_id of another player", kSearchRowForeign};
    if (t->has_account) {
        if (const std::string why = cell_fault(rows, row, rows.FindCell(row, "account_id")); !why.empty())
            return {why, kSearchRowDamaged};
        const std::optional<DataCont> rowAccount = value_of(rows, row, "account_id");
        if (!has_value(rowAccount, true)) return {"no value for account_id", kSearchRowDamaged};
        if (account && rowAccount->AsDouble() != *account) return {"account_id of another company", kSearchRowForeign};
    }
    // Every cell is read as its column's type: a number that is not one
    // would be stored as 0 or infinity.
    for (size_t c = 0; c < cells; ++c)
        if (const std::string why = cell_fault(rows, row, static_cast<int>(c)); !why.empty())
            return {why, kSearchRowDamaged};
    if (const std::string missing = missing_column(rows, row, *t); !missing.empty())
        return {"no value for " + missing, kSearchRowDamaged};
    if (cells != t->columns.size())
        return {std::to_string(cells) + " cells for " + std::to_string(t->columns.size()) + " columns",
                kSearchRowDamaged};
    return {};
}

using TakenRows = std::vector<std::pair<uint32_t, const CopyTable*>>;

// The first taken row with a reference that names no row of the copy (nor
// is the game's 0 for none): why, and the row's number in at; empty when
// every reference holds.
std::string reference_fault(const ReplyRows& rows, const TakenRows& taken, const std::vector<CopyTable>& tables,
                            uint32_t& at) {
    // The values each referenced column holds, by table and column.
    std::map<std::pair<std::string, std::string>, std::set<double>> held;
    for (const CopyTable& t : tables)
        for (const auto& [column, rule] : t.references) held[{rule->refTable, rule->refColumn}];
    for (const auto& [row, table] : taken)
        for (auto& [target, values] : held)
            if (table->name == target.first)
                if (const std::optional<DataCont> v = value_of(rows, row, target.second)) values.insert(v->AsDouble());
    for (const auto& [row, table] : taken) {
        for (const auto& [column, rule] : table->references) {
            const std::optional<DataCont> v = value_of(rows, row, column);
            if (!v) continue;
            const double id = v->AsDouble();
            if ((rule->noneIsZero && id == 0.0) || held[{rule->refTable, rule->refColumn}].count(id)) continue;
            at = row;
            return column + " names no row of " + rule->refTable + " (\"" +
                   std::to_string(static_cast<long long>(id)) + "\")";
        }
    }
    return std::string();
}

}  // namespace

void SetSearchPollWaitMs(int ms) { g_search_wait_ms = ms > 0 ? ms : 250; }

std::vector<XString> SearchDataStatements(int32_t account) {
    std::vector<XString> out;
    for (const CopyTable& t : copy_tables()) {
        XString columns;
        for (const std::string& c : t.columns) columns += (columns.empty() ? "" : ", ") + t.name + "." + c;
        XString conditions = t.name + ".user_id = (USR) AND " + t.name + ".key_id = (KEY)";
        if (t.has_account) conditions += " AND " + t.name + ".account_id = (ACC)";
        if (account != 0) global_str_replace_all(conditions, "(ACC)", std::to_string(account));
        out.push_back(" SELECT " + columns + " FROM " + t.name + " WHERE " + conditions);
    }
    return out;
}

void SearchDataThread(SearchDataTarget* view) {
    // Its reads and writes give up once told to stop: the window joins it.
    const ThreadDbStop dbStop(&view->search_stop);
    std::unique_ptr<GetUserDataCom> job;
    try {
        LocalDBData sync(SYNC_DATA, true);
        DataContList params;
        const int32_t account = G_WRAPPER::GetActAccount();
        view->SetSearchProgress(XString(), 1, 5);
        const std::vector<CopyTable> tables = copy_tables();
        for (const CopyTable& t : tables) sync.DoSQL("DELETE FROM " + t.name);
        job = std::make_unique<GetUserDataCom>(0, SearchDataStatements(account));
        bool go = !view->search_stop;
        if (go) {
            view->SetSearchProgress(XString(), 2, 5);
            // The job bounds itself as every job does: silence counted in
            // bytes, its deadline for the whole.
            while (go && job->Poll() > 0.0f) {
                // The stop is looked at at least every 50 ms.
                for (int left = g_search_wait_ms.load(); left > 0 && !view->search_stop; left -= 50)
                    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, 50)));
                if (view->search_stop) go = false;
            }
        }
        ReplyRows rows;
        if (go && !job->TakeResult(rows)) {
            // An answer without rows is no copy; anything else gave up.
            if (job->GetStatus() != 3)
                event_log_write("SearchDataThread: the copy did not come: the server job ended with status " +
                                std::to_string(job->GetStatus()) + ".");
            go = false;
        }
        // The reply's rows are read where they lie: the rows to store are
        // kept as their numbers with their copy table.
        TakenRows taken;
        if (go) {
            view->SetSearchProgress(XString(), 3, 5);
            const std::optional<InstallationIdentity> identity = ReadInstallationIdentity();
            const int32_t user = identity ? identity->user_id : 0;
            // The copy's account: the active one, else the one its company
            // row names.
            std::optional<double> copyAccount;
            if (account != 0) copyAccount = account;
            for (size_t row = 0; !copyAccount && row < rows.size(); ++row) {
                if (rows.CellCount(row) == 0 || rows.Table(row, 0) != "ts_zolt_accounts") continue;
                const std::optional<DataCont> a = value_of(rows, row, "account_id");
                if (has_value(a)) copyAccount = a->AsDouble();
            }
            // The restore rebuilds the company from the whole copy and
            // replaces the local one with it, so a copy short of a row would
            // lose that row's data: one row that cannot be taken refuses the
            // copy, by name, and nothing of it is kept.
            std::string refusal;
            uint32_t refusedWith = 0;
            // A row sent twice (the same key) is no copy of one company.
            std::unordered_map<std::string, size_t> keys;
            if (job->DroppedRows() > 0) {
                refusal = std::to_string(job->DroppedRows()) + " rows of the reply could not be read";
                refusedWith = kSearchRowDamaged;
            }
            for (size_t row = 0; refusal.empty() && row < rows.size(); ++row) {
                if (view->search_stop) {
                    go = false;
                    break;
                }
                if (rows.CellCount(row) == 0) continue;
                const CopyTable* table = nullptr;
                const auto [why, step] = row_fault(rows, row, tables, user, copyAccount, table);
                if (!why.empty()) {
                    refusal = "row " + std::to_string(row + 1) + " of the reply (" + rows.Table(row, 0) +
                              ") refused: " + why;
                    refusedWith = step;
                    break;
                }
                const auto [first, isNew] = keys.emplace(key_text(rows, row, *table, static_cast<size_t>(table - tables.data())), row);
                if (!isNew) {
                    refusal = "row " + std::to_string(row + 1) + " of the reply (" + table->name +
                              ") refused: the same key as row " + std::to_string(first->second + 1);
                    refusedWith = kSearchRowDamaged;
                    break;
                }
                taken.emplace_back(static_cast<uint32_t>(row), table);
            }
            // A row naming another of the copy: that row must have come too.
            if (go && refusal.empty()) {
                uint32_t at = 0;
                if (const std::string why = reference_fault(rows, taken, tables, at); !why.empty()) {
                    refusal = "row " + std::to_string(at + 1) + " of the reply (" + rows.Table(at, 0) +
                              ") refused: " + why;
                    refusedWith = kSearchRowDamaged;
                }
            }
            if (go && !refusal.empty()) {
                event_log_write("SearchDataThread: " + refusal + "; nothing of the copy was kept.");
                G_WRAPPER::SetServerComState(0, refusedWith, 101);
                go = false;
            }
        }
        if (go) {
            view->SetSearchProgress(XString(), 4, 5);
            try {
                sync.BeginTrans();
                for (const auto& [row, table] : taken) {
                    params.Clear();
                    XString columns, marks;
                    for (size_t i = 0; i < rows.CellCount(row); ++i) {
                        const std::string& name = rows.Name(row, i);
                        columns += (i ? "," : "") + name;
                        marks += i ? ",?" : "?";
                        params.Add(name == kKeyColumn ? DataCont(kKeyPlaceholder) : rows.Value(row, i));
                    }
                    sync.DoSQL("INSERT INTO " + table->name + "(" + columns + ") " + "VALUES (" + marks + ")",
                               &params);
                }
                sync.CommitTrans();
            } catch (const ErrorList&) {
                sync.Rollback();
                // A copy stopped with its window was not refused.
                if (!view->search_stop) G_WRAPPER::SetServerComState(0, 17, 101);
            } catch (...) {
                sync.Rollback();
                G_WRAPPER::SetServerComState(0, 17, 101);
                error_log_write(2210051205u, global_get_text(1) + "SearchDataThread(...)");
            }
        }
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2210051122u, global_get_text(1) + "SearchDataThread(...)");
    }
    view->SetSearchProgress(XString(), 5, 5);
    job.reset();
    view->search_done = true;
}
