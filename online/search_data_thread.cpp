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
#include "online/copy_check.h"
#include "online/installation_identity.h"

namespace {

std::atomic<int> g_search_wait_ms{250};

}  // namespace

void SetSearchPollWaitMs(int ms) { g_search_wait_ms = ms > 0 ? ms : 250; }

std::vector<XString> SearchDataStatements(int32_t account) {
    std::vector<XString> out;
    for (const CopyTable& t : CopyTables()) {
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
        const std::vector<CopyTable>& tables = CopyTables();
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
        CopyVerdict verdict;
        if (go) {
            view->SetSearchProgress(XString(), 3, 5);
            const std::optional<InstallationIdentity> identity = ReadInstallationIdentity();
            const int32_t user = identity ? identity->user_id : 0;
            verdict = CheckCopyRows(rows, user, account, job->DroppedRows(), CopyWay::Download, &view->search_stop);
            if (verdict.stopped) go = false;
            if (go && !verdict.refusal.empty()) {
                event_log_write("SearchDataThread: " + verdict.refusal + "; nothing of the copy was kept.");
                G_WRAPPER::SetServerComState(0, verdict.step, 101);
                go = false;
            }
        }
        if (go) {
            view->SetSearchProgress(XString(), 4, 5);
            try {
                sync.BeginTrans();
                // A value an earlier version of the game wrote is stored mended.
                std::map<std::pair<uint32_t, uint32_t>, const XString*> mended;
                for (const CopyVerdict::Mend& m : verdict.mended) mended[{m.row, m.cell}] = &m.text;
                for (const auto& [row, table] : verdict.taken) {
                    params.Clear();
                    XString columns, marks;
                    for (size_t i = 0; i < rows.CellCount(row); ++i) {
                        const std::string& name = rows.Name(row, i);
                        columns += (i ? "," : "") + name;
                        marks += i ? ",?" : "?";
                        const auto m = mended.find({row, static_cast<uint32_t>(i)});
                        params.Add(name == kCopyKeyColumn ? DataCont(0)
                                   : m != mended.end()    ? DataCont(*m->second)
                                                          : rows.Value(row, i));
                    }
                    sync.DoSQL("INSERT INTO " + table->name + "(" + columns + ") " + "VALUES (" + marks + ")",
                               &params);
                }
                sync.CommitTrans();
                std::vector<XString> notes;
                for (const CopyVerdict::Mend& m : verdict.mended) {
                    const std::string why = rows.Name(m.row, m.cell) + " is " + rows.Fault(m.row, m.cell);
                    event_log_write("SearchDataThread: row " + std::to_string(m.row + 1) + " of the reply (" +
                                    rows.Table(m.row, m.cell) + ") taken mended: " + why + ".");
                    notes.push_back(rows.Table(m.row, m.cell) + "." + why);
                }
                if (!notes.empty()) view->SetSearchMended(notes);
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
