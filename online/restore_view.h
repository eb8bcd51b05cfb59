// The restore window ("Restore"; at start-up in place of "SetFBO"): the
// server's copy of the company, its upload, and the rebuild of the local
// company from that copy.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/datacont.h"
#include "core/job.h"
#include "core/xstring.h"
#include "game/worker_callbacks.h"
#include "online/account_restore.h"
#include "online/search_data_thread.h"
#include "ui/subview.h"
#include "ui/window.h"

class LocalDBData;
class AircraftSV;
class FBOSV;

// One row of a server copy table: (value, column name) per result column,
// in SELECT order.
using ServerRow = std::vector<std::pair<DataCont, XString>>;
// All rows of one server copy table, in the order the database gave them.
using ServerTable = std::vector<ServerRow>;

class XRestoreView : public XWindow, public SearchDataTarget {
public:
    // Message ids of the window's boxes.
    static constexpr int kBoxUpload = 1000;
    static constexpr int kBoxForcedUpload = 1100;
    static constexpr int kBoxStartupRestore = 1200;
    static constexpr int kBoxRestore = 1300;
    // Whether the game server can be used now, and if not, why.
    enum class ServerAccess { Ready, NoServer, Waiting, NoConnection };
    // The bar's result colours.
    static Int_COLOR Green() { return Int_COLOR(0, 120, 0, 1.0f); }
    static Int_COLOR Red() { return Int_COLOR(150, 10, 10, 1.0f); }

    // at_startup: built in place of the first-company screen ("SetFBO").
    XRestoreView(WindowDesc rec, XString name, bool at_startup);
    ~XRestoreView() override;

    // ---- window hooks ----
    void OnCreateWindow(Int_RECT area) override;
    void OnClose() override;
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void OnReadFinished(int rows) override;
    void OnButtonClicked(XString name) override;
    void OnValueChanged(XString name, DataCont v) override;
    bool OnDraw(Int_RECT client) override;
    // Refused while a restore runs: its outcome would be lost.
    bool OnQueryClose(bool& mayClose) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;

    // The load bar: value = step / (total / 100), and the text unless empty.
    // Main thread only.
    void SetProgress(XString text, int32_t step, int32_t total);
    // The search thread's progress: kept, and put on the bar by the next draw.
    void SetSearchProgress(const XString& text, uint32_t step, uint32_t steps) override;
    void SetSearchMended(const std::vector<XString>& notes) override;
    // The server's texts, printable (global_printable_text).
    void OnRowsRead(std::vector<DBRow>& rows) override;

    void ShowComResult(bool finished);
    void OnMessageBoxResult(int result, DataCont value, int msgId);
    void AskUpload();
    // Tells the player why a Save cannot start now (a restore runs, the last
    // Save's question is on its way, another transfer runs); false when it can.
    bool RefuseSave();
    void AskRestore();
    bool StartSearchThread();
    bool CheckSearchThread();

    // ---- the restore procedure (account_restore.cpp) ----
    // Starts rebuilding the active company from the server copy in the sync
    // database; the frames that follow show its steps and then its outcome.
    void RestoreNow();
    // The window's share of the end of a restore: box, bar, buttons, flags.
    void FinishRestore(const RestoreResult& result);
    // The value of the row's first column named exactly column; raises
    // ErrorList 2210221558 when there is none.
    static DataCont FindRowValue(const ServerRow& row, const XString& column);
    // The country of an ICAO code from the location database (0 without
    // one); continent and ICAO name are written only when found.
    static uint32_t GetCountryID(const XString& icao, XString& continent, XString& icaoName);
    // The local aircraft type whose aircr_hash equals hash (both
    // upper-cased), 0 without one; runs on the given game database.
    static uint32_t GetPlaneID(LocalDBData& game, const XString& hash);

    // ---- state, for the shell and tests ----
    bool AtStartup() const { return at_startup; }
    // Ready with the server connection; else no server is set, the version
    // check has not answered yet, or it ended without an answer.
    ServerAccess Access() const;
    // "save_data" was pressed and the last upload time is still being read.
    bool ReadingLastSync() const { return !last_sync_read.Idle(); }
    bool Busy() const { return busy; }
    bool Restored() const { return restored; }
    // From the restore's start until its outcome is shown.
    bool Restoring() const { return restore_run.Running(); }
    bool RestoreEnded() const { return restore_ended; }
    bool ServerDiffers() const { return server_differs; }
    bool SearchLocked() const { return search_locked; }
    int32_t Countdown() const { return countdown; }
    AircraftSV* AircraftView() const { return aircraft_view; }
    FBOSV* FboView() const { return fbo_view; }

private:
    int64_t last_tick = 0;
    int64_t op_start = 0;
    int64_t rows_found_time = 0;
    AircraftSV* aircraft_view = nullptr;
    FBOSV* fbo_view = nullptr;
    bool busy = false;
    bool upload_running = false;
    bool logo_upload_started = false;
    bool restored = false;
    int32_t countdown = 0;
    bool search_running = false;
    bool logo_download_started = false;
    bool at_startup = false;
    bool restore_ended = false;
    bool search_locked = false;
    bool server_differs = false;
    // At start-up: rows were shown while a transfer ran; ask when it ends.
    bool startup_question_pending = false;
    int32_t dots_step = -1;
    bool thread_started = false;
    std::thread search_thread;
    // search_stop and search_done: SearchDataTarget's atomics.

    // A game server is set ([INSTALL] server_host).
    bool has_server = true;
    // What the bar and the buttons show of the server access.
    ServerAccess access_shown = ServerAccess::Ready;
    // Without the server: search and save disabled, the bar says why and
    // what the player can do; both come back once the server answers.
    void ShowServerAccess();
    // The last upload time for box 1000, read off the simulator thread.
    struct LastSyncRead {
        bool read = false;
        bool busy = false;  // the game database stayed locked
        DataCont value;
    };
    Job<LastSyncRead> last_sync_read;
    // When the read started; whether the bar says it waits for the database.
    int64_t last_sync_start = 0;
    bool last_sync_waiting = false;
    // Box 1000 once the read has ended, or the reason there is none.
    void TakeLastSync();
    // The upload pair as at an upload's start: not started, or no
    // connection when none starts.
    static void ResetUploadState();
    // The status of the current job: the end status of the window's own
    // data-sync job once it ended; else the upload pair during an upload or
    // its logo upload, else the data-request pair.
    uint32_t JobStatus() const;
    // The data-sync job the window started (upload, logo upload or logo
    // download): followed to its own end, whatever job ran before it.
    G_WRAPPER::SyncTicket sync_ticket;
    // That job has ended, or none was started.
    bool SyncJobEnded() const;
    // A search, an upload or a restore starts now; the other job flags clear.
    void BeginJob(bool search, bool upload);
    // The answer handler of the window's boxes.
    MsgBoxCallback Answers();
    // Helicopter plus airplane hours of the server row.
    double ServerHours();
    // Puts the search thread's last progress on the bar.
    void ApplySearchProgress();
    // Tells the player what the copy just taken was mended in.
    void ShowMended();
    // A running restore's frame: its steps, its button, its end; false
    // when none runs.
    bool PollRestore();
    AccountRestore restore_run;
    int64_t restore_start = 0;
    void AskStartupRestore();
    std::atomic<bool> search_progress_new{false};
    std::atomic<uint32_t> search_step{0};
    std::atomic<uint32_t> search_steps{0};
    std::mutex search_text_mutex;
    XString search_text;
    // What the last copy taken was mended in, under search_text_mutex.
    std::vector<XString> search_mended;
};

// A list of one server copy table: every row, no where part.
class RestoreCopyList : public XSubView {
public:
    RestoreCopyList(ElementDesc desc, XRestoreView* owner, Int_RECT area, const char* select, const char* from);
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    // Nothing follows the read (so there is no failure to log).
    void OnReadFinished(int) override {}
    // The server's texts, printable (global_printable_text).
    void OnRowsRead(std::vector<DBRow>& rows) override;
    void OnElementsCreated() override {}

private:
    XRestoreView* owner_;
};

// The server copy's aircraft.
class AircraftSV : public RestoreCopyList {
public:
    AircraftSV(ElementDesc desc, XRestoreView* owner, Int_RECT area);
};

// The server copy's FBOs.
class FBOSV : public RestoreCopyList {
public:
    FBOSV(ElementDesc desc, XRestoreView* owner, Int_RECT area);
};
