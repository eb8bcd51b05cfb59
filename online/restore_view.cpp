#include "online/restore_view.h"

#include <sqlite3.h>

#include <cmath>
#include <system_error>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/strings.h"
#include "core/worker_thread.h"
#include "database/local_db_data.h"
#include "game/account_balance.h"
#include "game/account_queries.h"
#include "game/accounts_db_maintenance.h"
#include "game/game_control.h"
#include "game/settings.h"
#include "game/sim_services.h"
#include "game/worker_callbacks.h"
#include "online/account_restore.h"
#include "online/server_endpoint.h"
#include "online/server_status_texts.h"
#include "online/set_user_data_com.h"
#include "online/tcp_server_com.h"
#include "ui/colors.h"
#include "ui/layouts/restore_view_layout.h"

namespace {

constexpr int kYes = 6;
constexpr double kStartGuardSeconds = 10.0;
constexpr double kSearchLockSeconds = 30.0;
constexpr double kStatusSeconds = 0.25;
constexpr double kJobCheckSeconds = 0.5;
constexpr double kCountdownSeconds = 1.0;
// A last upload time not read by then waits for a held database: the bar
// says so while the read goes on.
constexpr double kLastSyncWaitSeconds = 0.5;
constexpr int32_t kCountdownStart = 10;
constexpr uint32_t kStatusDone = 3;
constexpr uint32_t kStatusNoConnection = 13;
// A logo upload that failed after the company data was stored, and one
// whose answer did not end (the logo may not have been stored).
constexpr int kLogoNotStoredText = static_cast<int>(2612201103u);
constexpr int kLogoInDoubtText = static_cast<int>(2612171847u);
// Why a Save does not start now: a restore runs, the last Save's question
// is on its way, another transfer runs.
constexpr int kSaveDuringRestoreText = static_cast<int>(2612171848u);
constexpr int kSaveAskedText = static_cast<int>(2612171849u);
constexpr int kSaveDuringTransferText = static_cast<int>(2612171850u);
constexpr int kNotPossibleTitle = 1145;
// Why the game server cannot be used, each with what the player can do.
constexpr int kNoServerText = static_cast<int>(2612230201u);
constexpr int kWaitingForServerText = static_cast<int>(2612230202u);
constexpr int kNoConnectionText = static_cast<int>(2612230203u);
// A save that did not start: the last upload time was not read.
constexpr int kDatabaseBusyText = static_cast<int>(2612230204u);
constexpr int kLastSyncUnreadText = static_cast<int>(2612230205u);
constexpr int kDatabaseWaitText = static_cast<int>(2612211207u);
// An upload that sent nothing: the company data was not read.
constexpr int kNothingSentText = static_cast<int>(2612230207u);
constexpr uint32_t kStatusNothingToSend = 15;
// A Save not sent, and a copy taken with values mended.
constexpr int kSaveRefusedTitle = static_cast<int>(2612270101u);
constexpr int kMendedTitle = static_cast<int>(2612270110u);
constexpr int kMendedText = static_cast<int>(2612270111u);

const char* const kBar = "load_bar";
const char* const kRestoreButton = "restore_data";

double SecondsSince(int64_t fromNs) { return static_cast<double>(zclock::SteadyNs() - fromNs) / 1e9; }

// Length 0 or a single NUL character.
bool IsBlank(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

double LocalFlightHours() {
    return G_WRAPPER::GetFlighthours(true, false) + G_WRAPPER::GetFlighthours(false, false);
}

// A server copy's rows as they may be shown: every text printable.
void MakePrintable(std::vector<DBRow>& rows) {
    for (DBRow& row : rows)
        for (DBField& cell : row.cells)
            if (cell.value.GetType() == DC_TEXT) cell.value = DataCont(global_printable_text(cell.value.GetString()));
}

// Joins the thread unless it is the caller (which would deadlock).
void JoinUnlessSelf(std::thread& t) {
    if (!t.joinable()) return;
    if (t.get_id() == std::this_thread::get_id())
        throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
    t.join();
}

}  // namespace

// ---- construction ----

XRestoreView::XRestoreView(WindowDesc rec, XString name, bool startup)
    : XWindow(rec, true, true, true, false, false, true, true), at_startup(startup) {
    windowName = name;
    has_server = LoadServerEndpoint().HasServer();
    SetDBBinding(
        SYNC_DATA,
        "ts_zolt_accounts.company_name, ts_zolt_accounts.account_sum, ts_zolt_accounts.heli_flight_hours, "
        "ts_zolt_accounts.plane_flight_hours, ts_zolt_accounts.anl_dat, ts_zolt_accounts.upd_dat ",
        "ts_zolt_accounts ", "", "", "", "");
    search_stop = false;
    search_done = true;
}

XRestoreView::~XRestoreView() {
    search_stop = true;
    try {
        JoinUnlessSelf(search_thread);
    } catch (const std::system_error&) {
        search_thread.detach();
    }
}

RestoreCopyList::RestoreCopyList(ElementDesc desc, XRestoreView* owner, Int_RECT area, const char* select,
                                 const char* from)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(SYNC_DATA, select, from, "", "", "", "");
}

void RestoreCopyList::OnGetDBWhere(XString&, XString&, XString&, XString&, XString&, DataContList&) {}

void RestoreCopyList::OnRowsRead(std::vector<DBRow>& rows) { MakePrintable(rows); }

void XRestoreView::OnRowsRead(std::vector<DBRow>& rows) { MakePrintable(rows); }

AircraftSV::AircraftSV(ElementDesc desc, XRestoreView* owner, Int_RECT area)
    : RestoreCopyList(desc, owner, area,
                      "ts_zolt_owner_aircraft.plane_name, ts_zolt_owner_aircraft.flighthours, "
                      "ts_zolt_owner_aircraft.tail_number, ts_zolt_owner_aircraft.act_icao",
                      "ts_zolt_owner_aircraft ") {}

FBOSV::FBOSV(ElementDesc desc, XRestoreView* owner, Int_RECT area)
    : RestoreCopyList(desc, owner, area, "icao, main_fbo, rand_missions, lat, lon, domestic, multilegs_acive",
                      "ts_zolt_fbos ") {}

// ---- window hooks ----

void XRestoreView::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XRestoreViewElements, layouts::XRestoreViewSubElements, 0, false);
}

bool XRestoreView::OnQueryClose(bool& mayClose) {
    if (!restore_run.Running()) return false;
    mayClose = false;
    return true;
}

void XRestoreView::OnClose() {
    if (at_startup && !restore_ended) G_WRAPPER::OpenForceSetFBOWindow();
}

bool XRestoreView::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    const XString name = d.name;
    if (name == "aircraft_subview") {
        aircraft_view = new AircraftSV(d, this, area);
        out = aircraft_view;
        return true;
    }
    if (name == "fbo_subview") {
        fbo_view = new FBOSV(d, this, area);
        out = fbo_view;
        return true;
    }
    return false;
}

void XRestoreView::OnElementsCreated() {
    ShowElement("restore_data", false);
    // Opened while the last check went unanswered: the server is asked again.
    if (!at_startup && Access() == ServerAccess::NoConnection) G_WRAPPER::StartServerCheck();
}

XRestoreView::ServerAccess XRestoreView::Access() const {
    if (G_WRAPPER::GetSrvConnection()) return ServerAccess::Ready;
    if (!has_server) return ServerAccess::NoServer;
    return G_WRAPPER::IsServerCheckPending() ? ServerAccess::Waiting : ServerAccess::NoConnection;
}

void XRestoreView::ShowServerAccess() {
    const ServerAccess access = Access();
    if (access != ServerAccess::Ready) {
        SetElementDisabled("search_data", true);
        SetElementDisabled("save_data", true);
    }
    if (access == access_shown) return;
    access_shown = access;
    SetProgress("", 0, 0);
    if (access == ServerAccess::Ready) {
        SetElementBackColor(kBar, GetColorProgress());
        SetElementText(kBar, "");
        SetElementDisabled("search_data", search_locked);
        SetElementDisabled("save_data", false);
        return;
    }
    SetElementBackColor(kBar, access == ServerAccess::Waiting ? GetColorProgress() : Red());
    SetElementText(kBar, global_get_text(access == ServerAccess::NoServer  ? kNoServerText
                                         : access == ServerAccess::Waiting ? kWaitingForServerText
                                                                           : kNoConnectionText));
}

void XRestoreView::OnPreCreateWindow() {
    if (!G_WRAPPER::GetUpdInfoDone()) {
        OpenModalWindow(
            "RestoreInfo", this, [this](DataCont v, bool ok) { OnModalWinRet(v, ok); }, DataCont(""),
            DataCont(""), DataCont(), DataCont(), DataCont());
    }
    if (at_startup) OnButtonClicked("search_data");
}

void XRestoreView::OnValueChanged(XString, DataCont) {}

void XRestoreView::OnReadFinished(int rows) {
    if (rows == 0) {
        SetElementDisabled("search_data", false);
        ShowElement("restore_data", false);
        return;
    }
    ShowElement("restore_data", true);
    SetElementDisabled("search_data", true);
    rows_found_time = zclock::SteadyNs();
    search_locked = true;
    if (ServerHours() != LocalFlightHours()) server_differs = true;
    if (fbo_view) fbo_view->LoadDBData(false, 1);
    if (aircraft_view) aircraft_view->LoadDBData(false, 1);
    if (at_startup) {
        // The logo download that follows the search ends first: a restore
        // then finds the logo and interrupts no transfer.
        if (busy)
            startup_question_pending = true;
        else
            AskStartupRestore();
    }
}

void XRestoreView::AskStartupRestore() {
    startup_question_pending = false;
    ShowMessageBoxWithId(kBoxStartupRestore, DataCont(0), global_get_text(1455), global_get_text(1456), Answers(),
                         true);
}

// ---- buttons and boxes ----

void XRestoreView::OnButtonClicked(XString name) {
    // A Save that cannot start now is answered; the bar keeps what it shows.
    if (name == "save_data" && RefuseSave()) return;
    // Without the server the bar keeps saying why.
    if ((name == "search_data" || name == "save_data") && Access() != ServerAccess::Ready) {
        access_shown = ServerAccess::Ready;
        ShowServerAccess();
        return;
    }
    SetProgress("", 0, 0);
    SetElementBackColor(kBar, GetColorProgress());
    SetElementText(kBar, "");
    // No start yet: nothing to wait for.
    const bool tooSoon = op_start != 0 && SecondsSince(op_start) <= kStartGuardSeconds;
    if (name == "search_data") {
        if (busy) return;
        if (tooSoon) {
            ShowMessageBox(DataCont(0), global_get_text(785), global_get_text(786), {}, true);
            return;
        }
        BeginJob(true, false);
        SetElementDisabled("search_data", true);
        SetElementDisabled("save_data", true);
        StartSearchThread();
    } else if (name == "save_data") {
        if (tooSoon) {
            ShowMessageBox(DataCont(0), global_get_text(785), global_get_text(786), {}, true);
        } else if (server_differs) {
            ShowMessageBoxWithId(kBoxForcedUpload, DataCont(0), global_get_text(1452), global_get_text(1453),
                                 Answers(), true);
        } else {
            AskUpload();
        }
    } else if (name == "restore_data") {
        // A restore never runs beside a search, an upload or a logo transfer.
        if (busy) return;
        if (G_WRAPPER::IsFlightRecorderRunning()) {
            ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(260), {}, true);
        } else {
            AskRestore();
        }
    }
}

bool XRestoreView::RefuseSave() {
    const int why = restore_run.Running()     ? kSaveDuringRestoreText
                    : !last_sync_read.Idle() ? kSaveAskedText
                    : busy                   ? kSaveDuringTransferText
                                             : 0;
    if (why == 0) return false;
    ShowMessageBox(DataCont(0), global_get_text(kNotPossibleTitle), global_get_text(why), {}, true);
    return true;
}

void XRestoreView::AskUpload() {
    // One read at a time; a locked database is waited for on the read's
    // thread, never on the simulator's.
    if (!last_sync_read.Idle()) return;
    const int32_t account = G_WRAPPER::GetActAccount();
    last_sync_start = zclock::SteadyNs();
    last_sync_waiting = false;
    last_sync_read.Start([account](const JobStop&) {
        LastSyncRead out;
        try {
            LocalDBData db(GAME_DATA, true);
            DataContList params;
            params.Add(DataCont(account));
            account_queries::LastSync(db, &params);
            out.value = db.GetValue(0u, 0);
            out.read = true;
        } catch (const ErrorList& e) {
            // Logged when made.
            out.busy = e.GetErrorCode() == SQLITE_BUSY || e.GetErrorCode() == SQLITE_LOCKED;
        } catch (...) {
            error_log_write(2209151626u, global_get_text(1) + "SetLastSync(...)");
        }
        return out;
    });
}

void XRestoreView::TakeLastSync() {
    if (!last_sync_waiting && last_sync_read.Running() && SecondsSince(last_sync_start) >= kLastSyncWaitSeconds) {
        SetElementText(kBar, global_get_text(kDatabaseWaitText));
        last_sync_waiting = true;
    }
    std::optional<LastSyncRead> last = last_sync_read.Take();
    if (!last) return;
    if (last_sync_waiting) SetElementText(kBar, "");
    last_sync_waiting = false;
    if (!last->read) {
        // The save did not start: the player is told so, never left waiting.
        SetElementBackColor(kBar, Red());
        SetElementText(kBar, global_get_text(last->busy ? kDatabaseBusyText : kLastSyncUnreadText));
        return;
    }
    // A restore started while the time was read: the save is not asked.
    if (RefuseSave()) return;
    XString text = global_get_text(1414);
    global_str_replace_all(text, "#?", DataCont(last->value.ConvertTo(DC_DATETIME)).GetText(2));
    ShowMessageBoxWithId(kBoxUpload, DataCont(0), global_get_text(1415), text, Answers(), true);
}

void XRestoreView::AskRestore() {
    const bool localAhead = LocalFlightHours() > ServerHours();
    ShowMessageBoxWithId(kBoxRestore, DataCont(0), global_get_text(localAhead ? 1462 : 1457),
                         global_get_text(localAhead ? 1463 : 1458), Answers(), true);
}

void XRestoreView::OnMessageBoxResult(int result, DataCont, int msgId) {
    if (result != kYes) return;
    if (msgId == kBoxStartupRestore || msgId == kBoxRestore) {
        // "save_data" stays pressable: a Save during the restore is answered.
        SetElementDisabled("search_data", true);
        RestoreNow();
        return;
    }
    if (msgId != kBoxUpload && msgId != kBoxForcedUpload) return;
    // Asked before a restore or another transfer started.
    if (RefuseSave()) return;
    BeginJob(false, true);
    SetElementDisabled("search_data", true);
    ShowElement("restore_data", false);
    SetElementDisabled("save_data", true);
    SetElementText(kBar, global_get_text(770));
    // The bar reads this upload's end, never an earlier job's.
    ResetUploadState();
    sync_ticket = msgId == kBoxForcedUpload ? G_WRAPPER::StartFullDataSync(false, -1.0f)
                                            : G_WRAPPER::StartDataSync(false, -1.0f);
}

void XRestoreView::ResetUploadState() {
    // Without a connection no job starts: the bar says so.
    G_WRAPPER::SetServerComState(G_WRAPPER::GetSrvConnection() ? 0 : 666,
                                 G_WRAPPER::GetSrvConnection() ? 1 : kStatusNoConnection, 100);
}

void XRestoreView::BeginJob(bool search, bool upload) {
    op_start = zclock::SteadyNs();
    upload_running = upload;
    logo_upload_started = false;
    search_running = search;
    logo_download_started = false;
    sync_ticket = {};
    busy = true;
}

bool XRestoreView::SyncJobEnded() const {
    return !sync_ticket || G_WRAPPER::GetSyncJobState(sync_ticket, nullptr) == G_WRAPPER::SyncJobState::Ended;
}

MsgBoxCallback XRestoreView::Answers() {
    return [this](int r, DataCont v, int id) { OnMessageBoxResult(r, v, id); };
}

// ---- the restore ----

void XRestoreView::RestoreNow() {
    if (!restore_run.Start(at_startup)) return;
    BeginJob(false, false);
    // The bar is the restore's from now on: its steps follow.
    SetProgress("", 0, 0);
    SetElementBackColor(kBar, GetColorProgress());
    SetElementText(kBar, "");
    restore_start = zclock::SteadyNs();
    SetElementDisabled(kRestoreButton, true);
    SetButtonProgressMode(kRestoreButton, true);
}

bool XRestoreView::PollRestore() {
    if (!restore_run.Running()) return false;
    RestoreHost host;
    host.progress = [this](const XString& text, int32_t step, int32_t total) { SetProgress(text, step, total); };
    host.close_other_windows = [this] { CloseOtherWindows(); };
    const std::optional<RestoreResult> result = restore_run.Poll(host);
    if (!result) {
        SetButtonProgress(kRestoreButton, std::fmod(SecondsSince(restore_start) * 50.0, 100.0));
        return true;
    }
    SetButtonProgressMode(kRestoreButton, false);
    SetElementDisabled(kRestoreButton, false);
    FinishRestore(*result);
    return true;
}

void XRestoreView::FinishRestore(const RestoreResult& result) {
    using Outcome = RestoreResult::Outcome;
    if (!IsBlank(result.title) || !IsBlank(result.text)) {
        SetElementBackColor(kBar, Red());
        ShowMessageBox(DataCont(0), result.title, result.text, Answers(), true);
    }
    switch (result.outcome) {
        case Outcome::Restored:
            SetElementBackColor(kBar, GetColorProgress());
            countdown = kCountdownStart;
            last_tick = zclock::SteadyNs();
            restored = true;
            SetElementDisabled("search_data", true);
            SetElementDisabled("save_data", true);
            ShowElement("restore_data", false);
            break;
        case Outcome::Failed:
            SetElementBackColor(kBar, Red());
            SetProgress(result.bar_text, 0, 1);
            [[fallthrough]];
        case Outcome::Refused:
            // No job runs: the window is usable again with its message kept.
            busy = false;
            SetElementDisabled("save_data", false);
            SetElementDisabled("search_data", search_locked);
            break;
    }
    if (result.outcome != Outcome::Refused) restore_ended = true;
}

// ---- per frame ----

bool XRestoreView::OnDraw(Int_RECT) {
    const int64_t now = zclock::SteadyNs();
    ApplySearchProgress();
    TakeLastSync();
    if (PollRestore()) return true;
    if (restored) {
        if (SecondsSince(last_tick) >= kCountdownSeconds) {
            XString text = global_get_text(1478);
            global_str_replace_all(text, "#?1", std::to_string(countdown));
            SetElementText(kBar, text);
            --countdown;
            last_tick = now;
            if (countdown <= 0) {
                restored = false;
                RequestClose(false);
                return false;
            }
        }
        return true;
    }
    if (!busy) {
        if (search_locked && SecondsSince(rows_found_time) >= kSearchLockSeconds) {
            SetElementDisabled("search_data", false);
            search_locked = false;
        }
        ShowServerAccess();
        return true;
    }
    if (dots_step < 0) {
        last_tick = now;
        ++dots_step;
        return true;
    }
    if (SecondsSince(last_tick) >= kStatusSeconds) {
        uint32_t current = 0;
        uint32_t maximum = 0;
        G_WRAPPER::GetServerComProgress(&current, &maximum);
        SetProgress("", static_cast<int32_t>(current), static_cast<int32_t>(maximum));
        const uint32_t status = JobStatus();
        const XString dots = NextStatusDots(dots_step);
        if (const int text = ServerStepText(status)) SetElementText(kBar, global_get_text(text) + dots);
        last_tick = now;
        ++dots_step;
    }
    if (SecondsSince(op_start) >= kJobCheckSeconds) {
        const bool searching = search_running && !logo_download_started && !logo_upload_started;
        const bool ended = searching ? CheckSearchThread() : SyncJobEnded();
        if (ended) {
            busy = false;
            ShowComResult(true);
            if (!busy && startup_question_pending) AskStartupRestore();
        }
    }
    return true;
}

double XRestoreView::ServerHours() {
    if (rows.empty()) return 0.0;
    // Rows just read are selected after their hook: until then row 0 is the
    // one that becomes current.
    const bool valid = current >= 0 && current < static_cast<int32_t>(rows.size());
    const DBRow& row = rows[valid ? static_cast<size_t>(current) : 0];
    double hours = 0.0;
    for (const DBField& cell : row.cells) {
        if (cell.colName == "heli_flight_hours" || cell.colName == "plane_flight_hours")
            hours += cell.value.AsDouble();
    }
    return hours;
}

uint32_t XRestoreView::JobStatus() const {
    uint32_t own = 0;
    if (sync_ticket && G_WRAPPER::GetSyncJobState(sync_ticket, &own) == G_WRAPPER::SyncJobState::Ended) return own;
    return upload_running || logo_upload_started ? G_WRAPPER::GetUploadComStep()
                                                 : G_WRAPPER::GetServerComStep();
}

void XRestoreView::ShowComResult(bool finished) {
    const uint32_t status = JobStatus();
    if (status == kStatusDone) {
        SetElementText(kBar, global_get_text(1405));
        SetElementBackColor(kBar, Green());
        if (!upload_running && search_running) {
            SetElementDisabled("search_data", false);
            SetElementDisabled("save_data", false);
        }
        if (finished) {
            if (upload_running) {
                if (!logo_upload_started && G_WRAPPER::GetAllowImageStoring()) {
                    ResetUploadState();
                    sync_ticket = G_WRAPPER::StartImageSync(-1.0f);
                    upload_running = false;
                    logo_upload_started = true;
                    busy = true;
                    return;
                }
            } else if (search_running) {
                LoadDBData(false, 1);
                ShowMended();
                if (!logo_download_started && G_WRAPPER::GetAllowImageStoring()) {
                    sync_ticket = G_WRAPPER::StartImageDownload(-1.0f);
                    search_running = false;
                    logo_download_started = true;
                    busy = true;
                    return;
                }
            } else {
                SetElementText(kBar, global_get_text(1411));
            }
        }
    } else {
        // The company data is stored by then: only its logo failed, or may
        // have. An upload with nothing to send read no company data.
        const int text = logo_upload_started ? (status == TCPServerCom::kStatusStoreUnknown ? kLogoInDoubtText
                                                                                            : kLogoNotStoredText)
                         : upload_running && status == kStatusNothingToSend ? kNothingSentText
                                                                              : ServerResultText(status);
        SetElementText(kBar, global_get_text(text));
        if (upload_running && status == SetUserDataCom::kStatusRefusedHere)
            ShowMessageBox(DataCont(0), global_get_text(kSaveRefusedTitle), SetUserDataCom::LastRefusal(), {}, true);
        if (status == 11) server_differs = true;
        if (status == 15) SetElementDisabled("save_data", false);
        if (upload_running)
            SetElementDisabled("save_data", false);
        else if (search_running)
            SetElementDisabled("search_data", false);
        SetElementBackColor(kBar, Red());
    }
    SetProgress("", 1, 1);
}

void XRestoreView::ShowMended() {
    std::vector<XString> notes;
    {
        // The search thread has ended: nothing else holds the lock.
        std::unique_lock<std::mutex> lock(search_text_mutex, std::try_to_lock);
        if (!lock.owns_lock()) return;
        notes.swap(search_mended);
    }
    if (notes.empty()) return;
    XString list;
    for (const XString& n : notes) list += "\n" + n;
    XString text = global_get_text(kMendedText);
    global_str_replace_all(text, "#?1", list);
    ShowMessageBox(DataCont(0), global_get_text(kMendedTitle), text, {}, true);
}

// ---- load bar ----

void XRestoreView::SetProgress(XString text, int32_t step, int32_t total) {
    const double hundredth = total / 100.0;
    const double value = hundredth > 0.0 ? step / hundredth : 0.0;
    SetElementValue(kBar, DataCont(value), "");
    if (!IsBlank(text)) SetElementText(kBar, text);
}

void XRestoreView::SetSearchProgress(const XString& text, uint32_t step, uint32_t steps) {
    {
        std::lock_guard<std::mutex> lock(search_text_mutex);
        search_text = text;
    }
    search_step = step;
    search_steps = steps;
    search_progress_new = true;
}

void XRestoreView::SetSearchMended(const std::vector<XString>& notes) {
    std::lock_guard<std::mutex> lock(search_text_mutex);
    search_mended = notes;
}

void XRestoreView::ApplySearchProgress() {
    if (!search_progress_new) return;
    std::unique_lock<std::mutex> lock(search_text_mutex, std::try_to_lock);
    if (!lock.owns_lock()) return;
    search_progress_new = false;
    SetProgress(search_text, static_cast<int32_t>(search_step), static_cast<int32_t>(search_steps));
}

// ---- the search thread ----

bool XRestoreView::StartSearchThread() {
    search_stop = true;
    if (search_thread.joinable()) {
        JoinUnlessSelf(search_thread);
        search_thread = std::thread();
    }
    if (reading) return false;
    search_stop = false;
    search_done = false;
    thread_started = true;
    search_thread = StartWorkerThread([this] { SearchDataThread(this); });
    return true;
}

bool XRestoreView::CheckSearchThread() {
    if (!thread_started) return true;
    if ((search_done || search_stop) && search_thread.joinable()) {
        search_stop = true;
        JoinUnlessSelf(search_thread);
        search_thread = std::thread();
        thread_started = false;
        return true;
    }
    return false;
}
