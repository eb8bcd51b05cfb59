#include "online/search_data_thread.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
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
// The download's end when the copy held a row its table cannot take.
constexpr uint32_t kRowRefused = 27;
// The download's end when none of the reply's rows belonged to the copy.
constexpr uint32_t kRowsUnusable = 8;

struct CopyTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::string> required;  // the NOT NULL columns
    bool has_account = false;
};

std::vector<CopyTable> copy_tables() {
    const char* names[12] = {};
    GetResyncTables(names, 12);
    std::vector<CopyTable> out;
    for (const char* t : names) {
        if (!t || !*t) break;
        CopyTable table{t, {}, {}, false};
        std::vector<ResyncFieldDef> fields(50);
        GetResyncTableFields(t, fields.data(), static_cast<int>(fields.size()));
        for (const ResyncFieldDef& f : fields) {
            if (!f.table) break;
            table.columns.push_back(f.column);
            if (f.nullClause && std::string(f.nullClause) == "NOT NULL") table.required.push_back(f.column);
            table.has_account = table.has_account || std::string(f.column) == "account_id";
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

// The first required column of the row's table that the row leaves without
// a value; empty when the row is whole.
std::string missing_column(const ReplyRows& rows, size_t row, const CopyTable& t) {
    for (const std::string& c : t.required) {
        const std::optional<DataCont> v = value_of(rows, row, c);
        if (!v || v->GetType() == DC_UNDEFINED || (v->GetType() != DC_TEXT && v->IsNull())) return c;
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
            double waited = 0.0;
            while (go && job->Poll() > 0.0f) {
                // The stop is looked at at least every 50 ms.
                for (int left = g_search_wait_ms.load(); left > 0 && !view->search_stop; left -= 50)
                    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, 50)));
                waited += 0.25;
                if (waited > 15.0 || view->search_stop) go = false;
            }
        }
        ReplyRows rows;
        go = go && job->TakeResult(rows);
        // The reply's rows are read where they lie: the rows to store are
        // kept as their numbers with their copy table.
        std::vector<std::pair<uint32_t, const CopyTable*>> taken;
        if (go) {
            view->SetSearchProgress(XString(), 3, 5);
            const std::optional<InstallationIdentity> identity = ReadInstallationIdentity();
            const int32_t user = identity ? identity->user_id : 0;
            size_t dropped = 0;
            for (size_t row = 0; row < rows.size(); ++row) {
                if (view->search_stop) {
                    go = false;
                    break;
                }
                const size_t cells = rows.CellCount(row);
                if (cells == 0) continue;
                // Only copy tables of the list, and only the caller's own rows.
                const std::string& table = rows.Table(row, 0);
                const auto t = std::find_if(tables.begin(), tables.end(),
                                            [&](const CopyTable& c) { return c.name == table; });
                bool knownColumns = t != tables.end();
                for (size_t c = 0; knownColumns && c < cells; ++c)
                    knownColumns = std::find(t->columns.begin(), t->columns.end(), rows.Name(row, c)) !=
                                   t->columns.end();
                const std::optional<DataCont> rowUser = value_of(rows, row, "user_id");
                const std::optional<DataCont> rowAccount = value_of(rows, row, "account_id");
                if (!knownColumns || !rowUser || rowUser->AsDouble() != user ||
                    (t->has_account && account != 0 && (!rowAccount || rowAccount->AsDouble() != account))) {
                    ++dropped;
                    continue;
                }
                // The restore rebuilds the company from the whole copy and
                // replaces the local one with it, so a copy short of a row
                // would lose that row's data: a row its table cannot take is
                // refused by name and nothing of the copy is kept.
                const std::string missing = missing_column(rows, row, *t);
                if (!missing.empty()) {
                    event_log_write("SearchDataThread: row " + std::to_string(row + 1) + " of the reply (" + table +
                                    ") refused: no value for " + missing + "; nothing of the copy was kept.");
                    G_WRAPPER::SetServerComState(0, kRowRefused, 101);
                    go = false;
                    break;
                }
                taken.emplace_back(static_cast<uint32_t>(row), &*t);
            }
            if (dropped > 0)
                event_log_write("SearchDataThread: " + std::to_string(dropped) +
                                " rows of another user or account dropped.");
            // A copy none of whose rows could be taken is no copy: the
            // search failed, and no logo download follows it.
            if (go && taken.empty() && !rows.empty()) {
                G_WRAPPER::SetServerComState(0, kRowsUnusable, 101);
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
                G_WRAPPER::SetServerComState(0, 17, 101);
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
