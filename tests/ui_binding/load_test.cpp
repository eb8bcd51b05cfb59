// Loading a bound window on its reader thread: delivery at a later tick,
// lists and edits filled, the "where" hook's bound values, busy loads,
// closing during a slow read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding_fixture.h"
#include "core/errorlist.h"
#include "support/worker_nice.h"
#include "ui/binding.h"
#include "ui/colors.h"
#include "ui/reader.h"
#include "ui/window_services.h"

namespace {

using namespace bindtest;

class LoadTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        G_WRAPPER::StoreCurrency(2);
        G_WRAPPER::StoreUnitSystems(0, 1);

        table_ = {
            Rec(10, 0, 0, ELEM_LIST, "fleet_list", 10, 10, 470, 200),
            Rec(11, 0, 0, ELEM_EDIT, "name", 100, 230, 150, 24),
            Rec(12, 0, 0, ELEM_EDIT, "price", 100, 260, 150, 24),
            End(),
        };
        table_[2].select = "[waeh]";
        sub_ = {
            Column(10, 0, "name", ""),
            Column(10, 0, "price", "[waeh]"),
            Column(10, 0, "minutes", "[min_to_hour_to_int]"),
            Column(10, 0, "dist", "[dist]"),
            SubEnd(),
        };
        win_ = new FleetWindow(table_.data(), sub_.data());
        ASSERT_NE(testshell::Open(win_), nullptr);
        Frame();
    }

    XList* List() { return dynamic_cast<XList*>(win_->FindElement("fleet_list")); }

    std::vector<ElementDesc> table_;
    std::vector<SubElementDesc> sub_;
    FleetWindow* win_ = nullptr;
};

// Another company active: a window whose rows name the active company reads
// them again (a read still running gives way), one whose rows do not keeps
// them.
TEST_F(LoadTest, RowsOfTheActiveCompanyAreReadAgainAfterAChangeOfCompany) {
    struct Case {
        const char* where;
        int reads;
    };
    for (const Case c : {Case{"WHERE @account@ >= 0 ", 2}, Case{"", 1}}) {
        SCOPED_TRACE(c.where);
        win_->log.clear();
        win_->whereHook = [w = std::string(c.where)](XString&, XString&, XString& where, XString&, XString&,
                                                      DataContList&) {
            if (!w.empty()) where = w;
        };
        ASSERT_EQ(win_->LoadDBData(), 1);
        ASSERT_TRUE(WaitLoaded(win_));
        ASSERT_EQ(win_->GetDBRows()->size(), 4u);
        win_->OnAccountChange();
        ASSERT_TRUE(WaitLoaded(win_));
        EXPECT_EQ(win_->Count("read 4"), c.reads);
    }
}

TEST_F(LoadTest, RowsArriveAtALaterTickAndFillListAndEdits) {
    ASSERT_EQ(win_->LoadDBData(), 1);
    EXPECT_EQ(win_->Count("read"), 0) << "rows must not arrive inside LoadDBData";
    ASSERT_TRUE(WaitLoaded(win_));
    EXPECT_EQ(win_->Count("read 4"), 1);
    EXPECT_EQ(win_->readThread, std::this_thread::get_id());
    ASSERT_EQ(win_->GetDBRows()->size(), 4u);

    XList* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->RowCount(), 4);
    // Currency 2: x 1.14; minutes to whole hours; km shown in miles.
    EXPECT_EQ(list->CellText(0, 1), "114,00");
    EXPECT_EQ(list->CellText(1, 1), "-57,00");
    EXPECT_EQ(list->CellText(0, 2), "2");
    EXPECT_EQ(list->CellText(1, 2), "0");
    EXPECT_EQ(list->CellText(3, 3), "1.000,00");
    EXPECT_EQ(list->CellText(0, 3), "100,00");
    // Money colours: positive green, negative red.
    Int_COLOR c;
    ASSERT_TRUE(list->CellColour(0, 1, c));
    EXPECT_EQ(c.green, GetColorGreen().green);
    ASSERT_TRUE(list->CellColour(1, 1, c));
    EXPECT_EQ(c.red, GetColorRed().red);

    // Row 0 is current: the edits named like columns show it, formatted.
    EXPECT_EQ(win_->current, 0);
    EXPECT_EQ(win_->Count("sel 0"), 1);
    EXPECT_EQ(win_->GetElementValue("name").GetText(2), "Alpha");
    EXPECT_EQ(win_->GetElementValue("price").GetText(2), "114,00 USD");
    EXPECT_EQ(win_->GetDBValue("minutes").GetInt(), 150);
    EXPECT_EQ(win_->GetDBValue("nothing").GetType(), DC_UNDEFINED);
}

TEST_F(LoadTest, TheReaderRunsBelowTheSimulatorThreadsPriority) {
    testsupport::WorkerNice probe;
    ASSERT_EQ(win_->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(win_));
    EXPECT_EQ(win_->GetDBRows()->size(), 4u);
    EXPECT_FALSE(probe.OffTestThread().empty());
    EXPECT_EQ(probe.NotLowered(), std::vector<std::string>{});
}

TEST_F(LoadTest, ReloadDataTakesFilledRowsOnlyWhenTheHookFillsThem) {
    ASSERT_EQ(win_->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(win_));
    XList* list = List();
    ASSERT_EQ(list->RowCount(), 4);

    // The hook declines: the loaded rows stay and the record is selected again.
    win_->log.clear();
    win_->fillHook = [](std::vector<DBRow>&) { return false; };
    win_->ReloadData();
    EXPECT_EQ(list->RowCount(), 4);
    EXPECT_EQ(win_->Count("sel 0"), 1);

    // The hook fills: its rows replace the loaded ones and the lists re-read them.
    win_->fillHook = [](std::vector<DBRow>& rows) {
        for (const char* n : {"File A", "File B"}) {
            DBRow r;
            DBField f;
            f.colName = "name";
            f.value = DataCont(n);
            r.cells.push_back(f);
            rows.push_back(r);
        }
        return true;
    };
    win_->ReloadData();
    ASSERT_EQ(win_->GetDBRows()->size(), 2u);
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->CellText(1, 0), "File B");
    EXPECT_EQ(win_->GetElementValue("name").GetText(2), "File A");
}

TEST_F(LoadTest, RowClickSelectsTheRecord) {
    ASSERT_EQ(win_->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(win_));
    Frame();
    win_->log.clear();
    XList* list = List();
    Int_POINT p = Center(list->RowRect(2));
    simhost::input::click(p.x, p.y);
    EXPECT_EQ(win_->log, (std::vector<std::string>{"sel 2", "clicked fleet_list"}));
    EXPECT_EQ(list->Selected(), 2);
    EXPECT_EQ(win_->GetElementValue("name").GetText(2), "Charlie");
    // A second press at once is a double press.
    simhost::input::click(p.x, p.y);
    EXPECT_EQ(win_->Count("dblclick fleet_list"), 1);

}

TEST_F(LoadTest, WhereHookValueIsBoundNotSpliced) {
    win_->SetDBBinding(GAME_DATA, "id, name, price, minutes, dist, type_id", "fleet", "id > 0",
                       "id");
    win_->whereHook = [](XString&, XString&, XString& where, XString&, XString&,
                         DataContList& params) {
        EXPECT_EQ(where, "WHERE id > 0 ");
        where += "AND name = ? ";
        params.Add(DataCont("Bravo's"));
    };
    ASSERT_EQ(win_->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(win_));
    ASSERT_EQ(win_->Count("read 1"), 1);
    EXPECT_EQ(win_->GetDBValue("id").GetInt(), 2);

    // A value that would break out of a spliced text matches nothing and
    // changes nothing.
    win_->whereHook = [](XString&, XString&, XString& where, XString&, XString&,
                         DataContList& params) {
        where += "AND name = ? ";
        params.Add(DataCont("x' OR '1'='1"));
    };
    ASSERT_EQ(win_->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(win_));
    EXPECT_EQ(win_->Count("read 0"), 1);
    EXPECT_EQ(win_->GetDBRows(), nullptr);
    EXPECT_EQ(win_->current, -1);
}

TEST_F(LoadTest, StatementJoinsTheHookTexts) {
    win_->whereHook = [](XString&, XString&, XString& where, XString& order, XString& group,
                         DataContList& params) {
        where += "WHERE type_id = ? ";
        params.Add(DataCont(2));
        EXPECT_EQ(order, "ORDER BY id ");
        EXPECT_TRUE(group.empty());
    };
    DataContList params;
    EXPECT_EQ(win_->GetDBData(params),
              "SELECT id, name, price, minutes, dist, type_id FROM fleet WHERE type_id = ? "
              "ORDER BY id ");
    EXPECT_EQ(params.GetCount(), 1u);
}

TEST_F(LoadTest, SecondLoadWhileBusyReturnsZero) {
    ASSERT_EQ(win_->LoadDBData(), 1);
    EXPECT_EQ(win_->LoadDBData(), 0);
    ASSERT_TRUE(WaitLoaded(win_));
    EXPECT_EQ(win_->Count("read"), 1);
    EXPECT_EQ(win_->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(win_));
}

TEST_F(LoadTest, FailedReadEndsTheLoadWithoutRows) {
    ASSERT_EQ(win_->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(win_));
    win_->SetDBBinding(GAME_DATA, "id", "no_such_table");
    ASSERT_EQ(win_->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(win_));
    // The earlier rows stay, no read-finished call, and the next load runs.
    EXPECT_EQ(win_->Count("read"), 1);
    EXPECT_EQ(win_->GetDBRows()->size(), 4u);
    EXPECT_EQ(win_->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(win_));
}

// Reads beside a load run on its reader thread with its rows, before the
// rows reach the window; one that fails costs the load nothing.
TEST_F(LoadTest, BesideReadsRunOnTheReaderWithTheRows) {
    struct Seen {
        std::thread::id thread;
        size_t rows = 0;
    };
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        auto seen = std::make_shared<Seen>();
        win_->besideHook = [&, seen] {
            return [fails, seen](const std::vector<DBRow>& rows) {
                seen->thread = std::this_thread::get_id();
                seen->rows = rows.size();
                if (fails) throw ErrorList(1u, "beside");
            };
        };
        win_->log.clear();
        ASSERT_EQ(win_->LoadDBData(), 1);
        ASSERT_TRUE(WaitLoaded(win_));
        EXPECT_EQ(win_->Count("read 4"), 1);
        EXPECT_EQ(seen->rows, 4u);
        EXPECT_NE(seen->thread, std::thread::id());
        EXPECT_NE(seen->thread, std::this_thread::get_id());
    }
}

TEST_F(LoadTest, FlagsZeroStillShowsTheRowsJustRead) {
    ASSERT_EQ(win_->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(win_));
    win_->whereHook = [](XString&, XString&, XString& where, XString&, XString&,
                         DataContList& params) {
        where += "WHERE id = ? ";
        params.Add(DataCont(7));
    };
    ASSERT_EQ(win_->LoadDBData(false, 0), 1);
    ASSERT_TRUE(WaitLoaded(win_));
    EXPECT_EQ(win_->GetDBRows()->size(), 1u);
    EXPECT_EQ(List()->RowCount(), 1);
    EXPECT_EQ(win_->GetElementValue("name").GetText(2), "Delta");
}

TEST_F(LoadTest, SelectListRowWhileLoadingWaitsForTheRows) {
    ASSERT_EQ(win_->LoadDBData(), 1);
    win_->SelectListRow("fleet_list", 3, true);
    ASSERT_TRUE(WaitLoaded(win_));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(win_->current, 3);
    EXPECT_EQ(List()->Selected(), 3);
    EXPECT_EQ(win_->log.back(), "sel 3");
}

TEST_F(LoadTest, ReloadListsAndSelectFindsTheRowByValue) {
    win_->ReloadListsAndSelect("id", DataCont(7u), true);
    ASSERT_TRUE(WaitLoaded(win_));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(win_->current, 3);
    EXPECT_EQ(win_->GetElementValue("name").GetText(2), "Delta");
}

// A row the player clicks while a reload that keeps his record still reads
// becomes the record the read ends on, wherever its row now stands; the
// edits of the record he left are dropped with it.
TEST_F(LoadTest, ARowClickedDuringAKeepingReloadIsTheRecordItEndsOn) {
    ASSERT_EQ(win_->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(win_));
    Frame();
    win_->SetElementValue("name", DataCont("Alpha typed"));
    win_->changed = true;
    // The reload reads Delta first, and waits before it hands its rows over.
    {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("UPDATE fleet SET id = 0 WHERE id = 7");
    }
    auto gate = std::make_shared<std::atomic<bool>>(false);
    win_->besideHook = [gate] {
        return [gate](const std::vector<DBRow>&) {
            for (int i = 0; i < 20000 && !gate->load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
    };
    ASSERT_EQ(win_->ReloadKeepingRecord("id"), 1);
    Frame();
    ASSERT_TRUE(win_->busy);
    // Charlie (3), third of the rows shown.
    const Int_POINT p = Center(List()->RowRect(2));
    simhost::input::click(p.x, p.y);
    EXPECT_EQ(win_->GetElementValue("name").GetText(2), "Charlie");
    gate->store(true);
    ASSERT_TRUE(WaitLoaded(win_));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(win_->GetDBValue("id").GetInt(), 3);
    EXPECT_EQ(List()->Selected(), 3);
    EXPECT_EQ(win_->GetElementValue("name").GetText(2), "Charlie");
    EXPECT_FALSE(win_->changed);
}

// A statement that streams rows without end.
class SlowWindow : public FleetWindow {
public:
    SlowWindow() : FleetWindow(nullptr) {
        SetDBBinding(GAME_DATA, "x",
                     "(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                     "SELECT x FROM c)");
    }
};

// One statement that computes for many seconds before its only row.
class BusyWindow : public FleetWindow {
public:
    BusyWindow() : FleetWindow(nullptr) {
        SetDBBinding(GAME_DATA, "n",
                     "(SELECT COUNT(*) AS n FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                     "FROM c WHERE x < 2000000000) SELECT x FROM c))");
    }
};

// A read that must wait for the database's lock.
class LockedWindow : public FleetWindow {
public:
    LockedWindow() : FleetWindow(nullptr) {
        SetDBBinding(GAME_DATA, "n", "(SELECT COUNT(*) AS n FROM sqlite_master)");
    }
};

// Another connection's exclusive lock on the game database, with the busy
// waits of a real installation, while it lives.
class ExclusiveLock {
public:
    ExclusiveLock() {
        CppSQLite3DB::SetDefaultBusyTimeout(5000);
        CppSQLite3DB::SetRetryWait(std::chrono::milliseconds(500));
        const std::string path = LocalDBData(GAME_DATA, true).GetDBPath();
        sqlite3_open(path.c_str(), &db_);
        held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ExclusiveLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        CppSQLite3DB::SetDefaultBusyTimeout(0);
        CppSQLite3DB::SetRetryWait(std::chrono::milliseconds(1));
    }
    bool held_ = false;

private:
    sqlite3* db_ = nullptr;
};

// The close never waits for the reader: its statement (or its wait for a
// lock) is cut short and the reader joined off the main thread.
TEST_F(LoadTest, ClosingDuringASlowReadStopsAndJoinsTheReader) {
    using Clock = std::chrono::steady_clock;
    enum Kind { kStreaming, kLongStatement, kLockWait };
    for (Kind kind : {kStreaming, kLongStatement, kLockWait}) {
        SCOPED_TRACE(kind == kStreaming ? "rows without end" : kind == kLongStatement ? "one long statement" : "a lock");
        std::optional<ExclusiveLock> lock;
        if (kind == kLockWait) {
            lock.emplace();
            ASSERT_TRUE(lock->held_);
        }
        FleetWindow* slow = kind == kStreaming       ? static_cast<FleetWindow*>(new SlowWindow())
                            : kind == kLongStatement ? static_cast<FleetWindow*>(new BusyWindow())
                                                     : new LockedWindow();
        ASSERT_NE(testshell::Open(slow), nullptr);
        ASSERT_EQ(slow->LoadDBData(), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Frame();
        ASSERT_TRUE(slow->busy);
        ASSERT_TRUE(slow->readLink->running);
        const std::shared_ptr<ReaderLink> link = slow->readLink;
        const int handed = RetiredReadersHandedOver();
        slow->RequestClose(false);
        // Handed to the reaper, not joined by the close.
        EXPECT_EQ(RetiredReadersHandedOver(), handed + 1);
        EXPECT_FALSE(slow->reading);
        EXPECT_FALSE(slow->reader.joinable());
        // The reader gives up and is joined by the reaper (the bound only
        // ends a reader that never would).
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        while (RetiredReaderCount() > 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(RetiredReaderCount(), 0);
        EXPECT_FALSE(link->running);
        lock.reset();
        for (int i = 0; i < 40; ++i) Frame();
        EXPECT_FALSE(testshell::IsListed(slow));
    }
}

TEST(BoundColumns, ResultNamesOfASelectList) {
    EXPECT_EQ(BoundColumnNames("id, t.name, ROUND(price, 2) AS price2 , x.y.z"),
              (std::vector<XString>{"id", "name", "price2", "z"}));
    EXPECT_TRUE(BoundColumnNames("").empty());
}

}  // namespace
