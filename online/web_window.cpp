#include "online/web_window.h"

#include <chrono>
#include <thread>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/worker_thread.h"
#include "online/get_user_data_com.h"
#include "ui/reader.h"
#include "ui/registry.h"

namespace {

std::atomic<int> g_wait_ms{250};
std::atomic<int> g_hand_over_ms{10000};

// Sleeps the wait in short slices and wakes early on stop.
void pause_unless_stopped(const std::atomic<bool>& stop) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_wait_ms.load());
    while (!stop && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(10, g_wait_ms.load())));
}

}  // namespace

void SetServerReadWaitMsForTest(int ms) { g_wait_ms = ms > 0 ? ms : 250; }
void SetServerReadHandOverMsForTest(int ms) { g_hand_over_ms = ms > 0 ? ms : 10000; }

std::vector<DBRow> ServerReplyToReadRows(const ReplyRows& reply, const std::atomic<bool>& stop, bool& stopped) {
    std::vector<DBRow> out;
    stopped = false;
    for (size_t r = 0; r < reply.size(); ++r) {
        if (stop) {
            stopped = true;
            return {};
        }
        if (reply.CellCount(r) == 0) continue;
        // The server's texts reach the screen printable.
        DBRow row = reply.Row(r);
        for (size_t c = 0; c < row.cells.size(); ++c)
            if (row.cells[c].value.GetType() == DC_TEXT) row.cells[c].value = reply.ShownValue(r, c);
        out.push_back(std::move(row));
    }
    return out;
}

void RunServerRead(XString sql, std::shared_ptr<ReaderLink> link) {
    std::atomic<bool>& stop = link->stop;
    std::vector<DBRow> rows;
    bool failed = true;
    try {
        if (!sql.empty() && !stop) {
            GetUserDataCom job(0, {sql});
            while (!stop && job.Poll() > 0.0f) pause_unless_stopped(stop);
            ReplyRows reply;
            if (!stop && job.TakeResult(reply)) {
                bool stopped = false;
                rows = ServerReplyToReadRows(reply, stop, stopped);
                failed = stopped || rows.empty();
            }
        }
    } catch (const ErrorList&) {
        rows.clear();
    } catch (...) {
        error_log_write(22092416u, global_get_text(1) + "GetDBData(...)");
        rows.clear();
    }
    // A refused hand-over is tried again for 10 s; a failed one brings no rows.
    const int64_t first = zclock::SteadyNs();
    while (!stop && !PostRows(link->slot, rows, failed)) {
        if (zclock::SteadyNs() - first > static_cast<int64_t>(g_hand_over_ms.load()) * 1'000'000) break;
        pause_unless_stopped(stop);
    }
    link->running = false;
}

bool StartServerRead(XWindow& w, const XString& sql, const DataContList& params) {
    w.StopReader();
    w.readLink = std::make_shared<ReaderLink>();
    w.busy = true;
    w.reading = true;
    w.stop = false;
    w.readLink->running = true;
    w.rows.clear();
    // The server runs statement text only: a read with values to bind is
    // refused rather than spliced.
    XString statement = params.GetCount() == 0 ? sql : XString();
    w.reader = StartWorkerThread(RunServerRead, std::move(statement), w.readLink);
    return true;
}

// ---- the window kinds ----

XWebWindow::XWebWindow() : XWindow() { kind = kWebKind; }
XWebWindow::XWebWindow(ElementDesc desc, XWindow* owner, Int_RECT area, bool a, bool b, bool c)
    : XWindow(desc, owner, area, a, b, c) {
    kind = kWebKind;
}
XWebWindow::XWebWindow(WindowDesc rec, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7)
    : XWindow(rec, f1, f2, f3, f4, f5, f6, f7) {
    kind = kWebKind;
}
XWebWindow::XWebWindow(WindowDesc rec, bool f1, bool f2, bool f3, bool f4) : XWindow(rec, f1, f2, f3, f4) {
    kind = kWebKind;
}

bool XWebWindow::StartReadThread(XString sql, DataContList params) { return StartServerRead(*this, sql, params); }

XWebSubView::XWebSubView(ElementDesc desc, XWindow* owner, Int_RECT area, bool frame, bool title, bool floating)
    : XSubView(desc, owner, area, frame, title, floating) {
    kind = XWebWindow::kWebKind;
    // Its frame, background and controls always go into the main batch, even
    // inside a floating view (its elements still follow their owner).
    overlay = false;
}

bool XWebSubView::StartReadThread(XString sql, DataContList params) { return StartServerRead(*this, sql, params); }

void RegisterWebSubViewType() {
    RegisterWebSubView([](ElementDesc desc, XWindow* owner, Int_RECT area) -> XWindow* {
        return new XWebSubView(desc, owner, area, false, false, false);
    });
}
