// Server-backed windows: rows from the loopback server through the reader
// hand-over, the row numbering, and closing during a read.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fixtures/online/server_fixture.h"
#include "online/web_window.h"
#include "online_env.h"
#include "ui/reader.h"
#include "web_read_support.h"

namespace {

using webtest::kCompaniesQuery;
using webtest::pump_until_read;

TEST(WebRows, NumberedOverAllReplyRowsAndOnlyRowsWithCells) {
    // Three rows, the second with no cells; the texts are shown printable.
    ReplyRows reply(std::string("Mine|Other\nAir"), {{{"company_name", "ts_zolt_accounts", DC_TEXT}}});
    reply.AddRow(0, 0);
    reply.AddCell(0, 4);
    reply.AddRow(0, 0);
    reply.AddRow(0, 0);
    reply.AddCell(5, 9);
    std::atomic<bool> stop{false};
    bool stopped = true;
    const std::vector<DBRow> rows = ServerReplyToReadRows(reply, stop, stopped);
    EXPECT_FALSE(stopped);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].rowIndex, 0);
    EXPECT_EQ(rows[1].rowIndex, 2);
    EXPECT_EQ(rows[1].cells[0].value.GetString(), "Other?Air");
    EXPECT_EQ(rows[1].cells[0].colName, "company_name");
    EXPECT_EQ(rows[1].cells[0].tableName, "ts_zolt_accounts");
    stop = true;
    EXPECT_TRUE(ServerReplyToReadRows(reply, stop, stopped).empty());
    EXPECT_TRUE(stopped);
}

// Inside a floating view a server sub-view draws its own frame into the main
// batch; a plain sub-view and the elements of both draw into the overlay.
TEST(WebSubViews, DrawTheirFrameIntoTheMainBatchEvenInsideAFloatingView) {
    RegisterWebSubViewType();
    auto rec = [](int id, int parent, int type, const char* name) {
        ElementDesc d;
        d.id = id;
        d.parent = parent;
        d.type = type;
        d.name = name;
        d.x = 5;
        d.y = 5;
        d.w = 100;
        d.h = 60;
        return d;
    };
    std::vector<ElementDesc> table = {rec(10, 0, ELEM_WEB_SUBVIEW, "web"), rec(11, 0, ELEM_SUBVIEW, "plain"),
                                      rec(12, 10, ELEM_TEXT, "in_web"), ElementDesc{}};
    table.back().end = nullptr;
    ElementDesc frame = rec(950, 65, ELEM_SUBVIEW, "messagebox");
    frame.w = 400;
    frame.h = 300;
    XSubView floating(frame, nullptr, Int_RECT(0, 300, 400, 0), true, true, true);
    floating.CreateElements(Int_RECT(0, 300, 400, 0), table, nullptr, 0, false);
    auto* web = dynamic_cast<XWebSubView*>(floating.FindElement("web"));
    ASSERT_NE(web, nullptr);
    EXPECT_FALSE(web->overlay);
    EXPECT_TRUE(floating.FindElement("plain")->overlay);
    ASSERT_NE(web->FindElement("in_web"), nullptr);
    EXPECT_TRUE(web->FindElement("in_web")->overlay);

    XWebSubView own(rec(20, 0, ELEM_WEB_SUBVIEW, "own"), nullptr, Int_RECT(0, 300, 400, 0), true, true, true);
    EXPECT_FALSE(own.overlay);
}

class WebWindows : public onlinetest::OnlineEnv {
protected:
    void SetUp() override {
        OnlineEnv::SetUp();
        SetServerReadWaitMsForTest(20);
    }
    void TearDown() override {
        JoinRetiredReaders();
        SetServerReadWaitMsForTest(250);
        OnlineEnv::TearDown();
    }
};

TEST_F(WebWindows, FillsItsRowsFromTheServer) {
    loopback::ServerFixture fx;
    webtest::add_company_row(fx.server(), 12, 3344, 2, "Other Air");
    webtest::add_company_row(fx.server(), fx.user_id(), fx.key(), 1, "Mine");
    XWebWindow w;
    EXPECT_EQ(w.kind, 20);
    ASSERT_TRUE(w.StartReadThread(kCompaniesQuery, DataContList()));
    EXPECT_TRUE(w.IsReading());
    ASSERT_TRUE(pump_until_read(w));
    ASSERT_EQ(w.rows.size(), 2u);
    EXPECT_EQ(w.rows[0].cells[2].value.GetString(), "Other Air");
    EXPECT_EQ(w.rows[1].cells[2].value.GetString(), "Mine");
    EXPECT_EQ(w.rows[1].rowIndex, 1);
    EXPECT_FALSE(w.IsReading());
}

TEST_F(WebWindows, FailedOrRefusedReadsDeliverNothing) {
    loopback::ServerFixture fx;
    webtest::add_company_row(fx.server(), 12, 3344, 2, "Other Air");
    struct Case {
        XString sql;
        bool withValue;
    };
    const Case cases[] = {{XString(), false}, {kCompaniesQuery, true}, {"SELECT x FROM ts_nowhere ", false}};
    for (const Case& c : cases) {
        XWebWindow w;
        DataContList params;
        if (c.withValue) params.Add(DataCont(1));
        ASSERT_TRUE(w.StartReadThread(c.sql, params));
        ASSERT_TRUE(pump_until_read(w)) << c.sql;
        EXPECT_TRUE(w.rows.empty()) << c.sql;
    }
}

TEST_F(WebWindows, ClosingDuringASlowReplyLeavesTheThreadToTheReaper) {
    loopback::ServerFixture fx;
    loopback::Faults silent;
    silent.silence = true;
    fx.server().SetFaults(silent);
    auto* w = new XWebWindow();
    ASSERT_TRUE(w->StartReadThread(kCompaniesQuery, DataContList()));
    // Wait until the request reached the server, then close.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (fx.server().Requests().empty() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const int before = RetiredReadersHandedOver();
    delete w;
    EXPECT_EQ(RetiredReadersHandedOver(), before + 1);
    JoinRetiredReaders();
    EXPECT_EQ(RetiredReaderCount(), 0);

    // A second read replaces the first without waiting for it: the first
    // goes to the reaper (which may have joined it already).
    XWebWindow again;
    ASSERT_TRUE(again.StartReadThread(kCompaniesQuery, DataContList()));
    const int handed = RetiredReadersHandedOver();
    ASSERT_TRUE(again.StartReadThread(kCompaniesQuery, DataContList()));
    EXPECT_EQ(RetiredReadersHandedOver(), handed + 1);
}

}  // namespace
