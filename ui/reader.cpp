#include "ui/reader.h"

#include <chrono>
#include <thread>

#include "core/errorlist.h"
#include "core/job.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "core/reset_registry.h"

bool PostRows(ReadSlot& slot, std::vector<DBRow>& rows, bool failed) {
    std::unique_lock<std::mutex> lock(slot.m, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    slot.rows.swap(rows);
    slot.failed = failed;
    slot.posted = true;
    return true;
}

namespace {

// The rows of the query; empty when stopped.
std::vector<DBRow> ReadRows(ReaderJob& job, std::atomic<bool>& stop) {
    std::vector<DBRow> out;
    LocalDBData db(job.db, true);
    if (stop) return out;
    db.StopWhen(&stop);
    db.DoSQL(job.sql, &job.params, true);
    for (uint32_t r = 0; !stop && db.HasRow(r); ++r) {
        DBRow row;
        row.rowIndex = static_cast<int32_t>(r);
        int n = db.GetColCount();
        row.cells.reserve(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c) {
            DBField f;
            f.value = db.GetValue(static_cast<uint32_t>(c), static_cast<int32_t>(r));
            std::string name = db.GetColName(static_cast<uint32_t>(c));
            size_t dot = name.find('.');
            if (dot != std::string::npos && dot >= 1) {
                f.colName = name.substr(dot + 1);
                f.tableName = name.substr(0, dot);
            } else {
                f.colName = name;
            }
            f.colIndex = static_cast<int16_t>(c);
            row.cells.push_back(std::move(f));
        }
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace

void RunReader(ReaderJob job, std::shared_ptr<ReaderLink> link) {
    std::atomic<bool>& stop = link->stop;
    std::vector<DBRow> rows;
    bool failed = false;
    try {
        rows = ReadRows(job, stop);
    } catch (ErrorList&) {
        failed = true;
    } catch (...) {
        error_log_write(2002102126, global_get_text(1) + "GetDBData(...)");
        failed = true;
    }
    // A beside read that fails leaves its results unset; the rows still go.
    if (job.beside && !failed && !stop) {
        try {
            job.beside(rows);
        } catch (ErrorList&) {
        } catch (...) {
            error_log_write(2002102129, global_get_text(1) + "ReadBeside(...)");
        }
    }
    if (stop) rows.clear();
    while (!stop && !PostRows(link->slot, rows, failed)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    link->running = false;
}

void DropRows(std::vector<DBRow> rows) {
    constexpr size_t kFreedHere = 2000;
    if (rows.size() < kFreedHere) return;
    RetireThread(std::thread([held = std::move(rows)]() mutable { std::vector<DBRow> gone = std::move(held); }));
}

void RetireReader(std::thread reader) { RetireThread(std::move(reader)); }

void JoinRetiredReaders() { JoinRetiredThreads(); }

int RetiredReaderCount() { return RetiredThreadCount(); }

int RetiredReadersHandedOver() { return RetiredThreadsHandedOver(); }

namespace {
void readers_dirty(std::vector<std::string>& dirty) {
    if (ThreadReaperRunning() || RetiredThreadCount() != 0) dirty.emplace_back("retired readers");
}
}  // namespace
ZL_REGISTER_RESET_FIRST("toolkit readers", ResetLayer::Ui, JoinRetiredReaders, readers_dirty)
