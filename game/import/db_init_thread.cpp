#include "game/import/db_init_thread.h"

#include "core/errorlist.h"
#include "core/files.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/worker_thread.h"
#include "database/schema_handler.h"

namespace {

// The database start-up stops without a flag when the install data that
// comes with the plug-in is missing.
bool InstallDataMissing()
{
    XString utf8;
    return !global_file_exists(global_get_db_file_path(INSTALL_DB, utf8));
}

}  // namespace

DBInitThread::DBInitThread(SchemaWork work) : work(std::move(work)) {}

DBInitThread::~DBInitThread()
{
    if (thread.joinable()) {
        thread.join();
    }
}

float DBInitThread::Poll(bool& outCorrupt, bool& outFailed)
{
    if (done) {
        if (thread.joinable()) {
            thread.join();
        }
        started = false;
        outCorrupt = corrupt;
        outFailed = failed;
        return 0.0f;
    }
    if (!started) {
        thread = StartWorkerThread(&DBInitThread::ThreadMain, this);
        started = true;
    }
    return kPollInterval;
}

float DBInitThread::Poll(uint8_t* outCorrupt, uint8_t* outFailed)
{
    bool c = false;
    bool f = false;
    const float result = Poll(c, f);
    if (result <= 0.0f) {
        if (outCorrupt) *outCorrupt = c ? 1 : 0;
        if (outFailed) *outFailed = f ? 1 : 0;
    }
    return result;
}

void DBInitThread::ThreadMain(DBInitThread* self)
{
    bool c = false;
    bool f = false;
    try {
        bool ok = false;
        if (self->work) {
            ok = self->work(&c, &f);
        } else {
            DatabaseHandler handler;
            ok = handler.InitDatabase(&c, &f);
        }
        if (!ok) {
            // Missing install data is a broken installation, not a damaged
            // database: the start stops as failed, not as corrupt.
            if (!c && !f && InstallDataMissing()) {
                f = true;
            } else {
                c = true;
            }
        }
    } catch (const ErrorList&) {
        // Logged when it was made. Unfinished work never counts as done.
        c = true;
    } catch (...) {
        error_log_write(2004110140u, global_get_text(1) + "LoadCities(...)");
        c = true;
    }
    self->corrupt = c;
    self->failed = f;
    self->done = true;
}
