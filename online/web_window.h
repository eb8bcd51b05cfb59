// Windows whose bound rows come from the game server: the statement the
// toolkit builds runs through one query job on a read thread, and the rows
// come back through the toolkit's reader hand-over.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "core/datacontlist.h"
#include "database/db_row.h"
#include "online/reply_rows.h"
#include "ui/subview.h"
#include "ui/window.h"

// The rows of a server reply as reader rows: one per reply row with at
// least one cell, numbered over all reply rows. Empty once stop is set
// (stopped then tells so).
std::vector<DBRow> ServerReplyToReadRows(const ReplyRows& reply, const std::atomic<bool>& stop, bool& stopped);

// Starts a server read for the window: the previous read is told to stop
// and handed to the reaper; the new one holds only the window's link.
bool StartServerRead(XWindow& window, const XString& sql, const DataContList& params);

// The read thread: runs the statement through one query job and posts the
// rows to the link. Test hook: the wait between polls and between tries.
void RunServerRead(XString sql, std::shared_ptr<ReaderLink> link);
void SetServerReadWaitMsForTest(int ms);
// How long a refused hand-over is tried again (10 s).
void SetServerReadHandOverMsForTest(int ms);

class XWebWindow : public XWindow {
public:
    static constexpr int32_t kWebKind = 20;

    XWebWindow();
    XWebWindow(ElementDesc desc, XWindow* owner, Int_RECT area, bool a, bool b, bool c);
    XWebWindow(WindowDesc rec, bool f1, bool f2, bool f3, bool f4, bool f5, bool f6, bool f7);
    XWebWindow(WindowDesc rec, bool f1, bool f2, bool f3, bool f4);

    bool StartReadThread(XString sql, DataContList params) override;
    bool IsReading() const { return reading.load(); }
    void ResetKind() { kind = kWebKind; }
};

// The element type 37: a sub-view whose rows come from the game server.
class XWebSubView : public XSubView {
public:
    XWebSubView(ElementDesc desc, XWindow* owner, Int_RECT area, bool frame = false, bool title = false,
                bool floating = false);

    bool StartReadThread(XString sql, DataContList params) override;
    bool IsReading() const { return reading.load(); }
    void ResetKind() { kind = XWebWindow::kWebKind; }
};

// Registers XWebSubView as the toolkit's factory of element type 37.
void RegisterWebSubViewType();
