#include "online/mpl_user_data_com.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/worker_thread.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/worker_callbacks.h"
#include "online/get_user_data_com.h"
#include "online/server_endpoint.h"

namespace {

std::atomic<int> g_poll_wait_ms{250};

// The cells of a company row (statement 0) and of an FBO row (statement 1),
// and how many of them, from the first, make the row's key.
constexpr size_t kCells[2] = {6, 9};
constexpr size_t kKeyCells[2] = {2, 3};
// Rows left out that are logged one by one; the rest only counted.
constexpr size_t kLoggedRows = 20;

// A cell as it is stored: a number as its column's type, a text printable;
// a text an earlier version of the game wrote (past its limit, DEL, a
// direction or line control) mended as the restore takes it.
DataCont cell(const ReplyRows& rows, size_t row, size_t i) {
    if (std::optional<XString> mended = rows.Mended(row, i)) return DataCont(*mended);
    return rows.ShownValue(row, i);
}

XString cell_text(const ReplyRows& rows, size_t row, size_t i) {
    return i < rows.CellCount(row) ? cell(rows, row, i).GetPlainText() : XString();
}

// Why the row cannot be listed, naming the column and the cell; empty when
// it can. keys: the keys of the rows taken so far, the row's own added.
std::string row_fault(const ReplyRows& rows, size_t row, std::set<std::vector<int64_t>>& keys) {
    const uint32_t statement = rows.Statement(row);
    std::vector<int64_t> key{statement};
    for (size_t c = 0; c < kCells[statement]; ++c) {
        if (const std::string why = rows.Fault(row, c, true); !why.empty())
            return rows.Name(row, c) + " is " + why;
        if (c < kKeyCells[statement]) key.push_back(static_cast<int64_t>(rows.Value(row, c).AsDouble()));
    }
    if (!keys.insert(std::move(key)).second)
        return statement == 0 ? "a company already listed" : "an FBO already listed";
    return std::string();
}

}  // namespace

MplUserDataCom::MplUserDataCom(uint8_t flag) : flag_(flag) {}

MplUserDataCom::~MplUserDataCom() {
    AskStop();
    if (thread_.joinable()) thread_.join();
    started_ = false;
}

void MplUserDataCom::AskStop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        if (query_) query_->AskStop();
    }
    wake_.notify_all();
}

void MplUserDataCom::SetPollWaitMs(int ms) { g_poll_wait_ms = ms > 0 ? ms : 250; }

bool MplUserDataCom::Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(g_poll_wait_ms.load()), [this] { return stop_.load(); });
    return !stop_;
}

float MplUserDataCom::Poll() {
    if (done_) {
        if (thread_.joinable()) thread_.join();
        started_ = false;
        return 0.0f;
    }
    if (!started_) {
        started_ = true;
        thread_ = StartWorkerThread(&MplUserDataCom::ThreadMain, this);
    }
    return 5.0f;
}

std::vector<XString> MplUserDataCom::Statements() {
    return {"SELECT ts_zolt_accounts.user_id, ts_zolt_accounts.account_id, ts_zolt_accounts.company_name, "
            "ts_zolt_accounts.heli_flight_hours, ts_zolt_accounts.plane_flight_hours, ts_zolt_accounts.account_sum "
            "FROM ts_zolt_accounts ",
            "SELECT ts_zolt_fbos.user_id, ts_zolt_fbos.account_id, ts_zolt_fbos.fbo_id, ts_zolt_fbos.icao, "
            "ts_zolt_fbos.main_fbo, ts_zolt_fbos.icao_name, ts_zolt_fbos.country_name, ts_zolt_fbos.lat, "
            "ts_zolt_fbos.lon FROM ts_zolt_fbos "};
}

uint32_t MplUserDataCom::StoreRows(const ReplyRows& rows) {
    if (rows.empty()) return 0;
    // A row short of its statement's columns is no company or FBO: the
    // answer is invalid and the tables stay.
    for (size_t row = 0; row < rows.size(); ++row) {
        const uint32_t statement = rows.Statement(row);
        if ((statement == 0 && rows.CellCount(row) < 6) || (statement == 1 && rows.CellCount(row) < 9)) {
            event_log_write("MplUserDataCom: row " + std::to_string(row + 1) + " of the reply has " +
                            std::to_string(rows.CellCount(row)) + " cells; nothing was stored.");
            return TCPServerCom::kStatusInvalid;
        }
    }
    // A row the list cannot take is left out; the others are kept.
    std::vector<bool> taken(rows.size(), false);
    {
        std::set<std::vector<int64_t>> keys;
        size_t left = 0;
        for (size_t row = 0; row < rows.size(); ++row) {
            if (rows.Statement(row) > 1) continue;
            const std::string why = row_fault(rows, row, keys);
            taken[row] = why.empty();
            if (!taken[row] && ++left <= kLoggedRows)
                event_log_write("MplUserDataCom: row " + std::to_string(row + 1) + " of the reply was left out: " +
                                why + ".");
        }
        if (left > kLoggedRows)
            event_log_write("MplUserDataCom: " + std::to_string(left) + " rows of the reply were left out in all.");
    }
    try {
        UnitOfWork unit(SYNC_DATA);
        LocalDBData sync(SYNC_DATA, true);
        LocalDBData loc(LOC_DATA, true);
        sync.DoSQL("DELETE FROM tb_mpl_user ");
        sync.DoSQL("DELETE FROM tb_mpl_fbos ");
        for (size_t row = 0; row < rows.size(); ++row) {
            if (!taken[row]) continue;
            DataContList p;
            if (rows.Statement(row) == 0) {
                for (size_t i = 0; i < 6; ++i) p.Add(cell(rows, row, i));
                sync.DoSQL(
                    "INSERT INTO tb_mpl_user (user_id, account_id, company_name, heli_flight_hours, "
                    "plane_flight_hours, account_sum)VALUES(?,?,?,?,?,?)",
                    &p);
            } else {
                const XString icao = cell_text(rows, row, 3);
                XString name = cell_text(rows, row, 5);
                XString country = cell_text(rows, row, 6);
                if (country.empty()) {
                    DataContList q;
                    q.Add(DataCont(icao));
                    loc.DoSQL(
                        "SELECT country_bez, icao_name FROM ts_icao_loc INNER JOIN ts_country ON "
                        "ts_icao_loc.country_id = ts_country.country_id WHERE icao_nr = ?",
                        &q);
                    country = loc.HasRow(0) ? loc.GetValue(0, 0).GetString() : XString();
                    name = loc.HasRow(0) ? loc.GetValue(1, 0).GetString() : XString();
                }
                p.Add(cell(rows, row, 0));
                p.Add(cell(rows, row, 1));
                p.Add(cell(rows, row, 2));
                p.Add(DataCont(icao));
                p.Add(cell(rows, row, 4));
                p.Add(DataCont(name));
                p.Add(DataCont(country));
                p.Add(cell(rows, row, 7));
                p.Add(cell(rows, row, 8));
                sync.DoSQL(
                    "INSERT INTO tb_mpl_fbos (user_id, account_id, fbo_id, icao, main_fbo, icao_name, country_name, "
                    "lat, lon )VALUES(?,?,?,?,?,?,?,?,?)",
                    &p);
            }
        }
        unit.Commit();
    } catch (const ErrorList&) {
        error_log_write(2301140018u, global_get_text(1) + "MplUserDataCom(...)");
        return kStatusNotStored;
    }
    return 0;
}

void MplUserDataCom::ThreadMain() {
    try {
        // The image sync was registered on the simulator thread when the
        // job was made; its transfer runs first.
        while (G_WRAPPER::IsDataSyncRunning())
            if (!Wait()) break;
        if (!stop_) {
            GetUserDataCom job(0, Statements());
            // A stop reaches the query job while it is known here.
            struct Known {
                MplUserDataCom& owner;
                Known(MplUserDataCom& o, GetUserDataCom& j) : owner(o) {
                    std::lock_guard<std::mutex> lock(owner.mutex_);
                    owner.query_ = &j;
                    if (owner.stop_) j.AskStop();
                }
                ~Known() {
                    std::lock_guard<std::mutex> lock(owner.mutex_);
                    owner.query_ = nullptr;
                }
            } known(*this, job);
            while (job.Poll() > 0.0f)
                if (!Wait()) break;
            ReplyRows rows;
            if (!stop_ && job.TakeResult(rows))
                if (const uint32_t failed = StoreRows(rows)) G_WRAPPER::SetServerComState(666, failed, 101);
        }
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(22092416u, global_get_text(1) + "MplUserDataCom(...)");
    }
    done_ = true;
}

std::unique_ptr<PolledWorker> MakeMplUserDataJob() {
    if (!LoadServerEndpoint().HasServer()) return nullptr;
    return std::make_unique<MplUserDataCom>(0);
}
