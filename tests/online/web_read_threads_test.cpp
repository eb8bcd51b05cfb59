// A server-backed window closed while its reply arrives: the read thread
// keeps only its link, so closing never races with the hand-over.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "fixtures/online/server_fixture.h"
#include "online/web_window.h"
#include "online_env.h"
#include "ui/reader.h"
#include "web_read_support.h"

namespace {

class WebReadThreads : public onlinetest::OnlineEnv {
protected:
    void SetUp() override {
        OnlineEnv::SetUp();
        SetServerReadWaitMsForTest(2);
    }
    void TearDown() override {
        JoinRetiredReaders();
        SetServerReadWaitMsForTest(250);
        OnlineEnv::TearDown();
    }
};

TEST_F(WebReadThreads, CloseWhileTheReplyArrives) {
    loopback::ServerFixture fx;
    for (int i = 0; i < 40; ++i)
        webtest::add_company_row(fx.server(), 100 + i, 1000 + i, 1, "Company " + std::to_string(i));
    loopback::Faults pieces;
    pieces.reply_piece = 64;  // the reply arrives in many writes
    fx.server().SetFaults(pieces);
    for (int round = 0; round < 12; ++round) {
        auto* w = new XWebWindow();
        ASSERT_TRUE(w->StartReadThread(webtest::kCompaniesQuery, DataContList()));
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(round * 15);
        while (std::chrono::steady_clock::now() < until) {
            w->TickBinding();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        delete w;
    }
    JoinRetiredReaders();
    EXPECT_EQ(RetiredReaderCount(), 0);
    // A read left alone still delivers every row.
    XWebWindow last;
    ASSERT_TRUE(last.StartReadThread(webtest::kCompaniesQuery, DataContList()));
    ASSERT_TRUE(webtest::pump_until_read(last));
    EXPECT_EQ(last.rows.size(), 40u);
}

}  // namespace
