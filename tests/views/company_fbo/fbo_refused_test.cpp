// Presses of the FBO page whose database work is refused: each is told in a
// box, changes nothing (a refund included) and works when pressed again
// once the fault is gone.
#include <thread>

#include "database/cppsqlite3.h"
#include "fbo_fixture.h"
#include "support/held_read.h"
#include "views/dialogs/busy_notice.h"

namespace fbotest {
namespace {

enum class Act { Open, OpenAsked, Reactivate, Change, Move, GiveUpQuestion, GiveUp };

struct RefusedCase {
    const char* name;
    Act act;
    // A trigger that refuses the press's statement; null: another connection
    // holds the database while the press runs.
    const char* fault;
    uint32_t text;
    // After the same press without the fault: a query and its answer.
    const char* done;
    const char* doneValue;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class FboRefused : public FboPageTest, public testing::WithParamInterface<RefusedCase> {
protected:
    void SetUp() override {
        FboPageTest::SetUp();
        // The purchase ledger a refund of prepaid rent is booked in, and the
        // airports' country and continent its invoice names.
        DatabaseHandler handler;
        {
            LocalDBData game(GAME_DATA, true);
            for (const TableFieldDef* defs : {table_def::tb_ek_head, table_def::tb_ek_pos})
                handler.CreateTable(game, defs);
        }
        {
            LocalDBData loc(LOC_DATA, true);
            handler.CreateTable(loc, table_def::ts_continent);
        }
        Db().Insert(LOC_DATA, "ts_country", {{"country_id", "7"}, {"continent_id", "1"}});
        Db().Insert(LOC_DATA, "ts_continent", {{"continent_id", "1"}, {"continent_bez", "'Europe'"}});
        // The player made another FBO main: the one listed first may be
        // given up too.
        Db().Exec(GAME_DATA, "UPDATE ts_fbo SET main_fbo = 0 WHERE fbo_id = 1");
        Db().Insert(GAME_DATA, "ts_fbo",
                    {{"fbo_id", "5"}, {"account_id", "1"}, {"icao", "'EDDS'"}, {"main_fbo", "1"},
                     {"anl_dat", "'2020-01-01 00:00:00'"}});
    }

    // What the player chooses and types before the press: the row of the
    // FBO 2, or a cleared form with the airport of a new FBO; typing marks
    // the form changed.
    void Prepare(FBOSubView* page, Act act) {
        switch (act) {
            case Act::Open:
            case Act::OpenAsked:
            case Act::Reactivate:
                page->OnStandardButton(200);
                page->SetElementValue("icao", DataCont(act == Act::Reactivate ? "LSZB" : "LSZH"), "");
                break;
            case Act::Change:
                Select(page, 2);
                page->SetElementValue("sar_radius", DataCont(25.0), "");
                break;
            case Act::Move:
                Select(page, 2);
                page->SetElementValue("icao", DataCont("LSGS"), "");
                break;
            case Act::GiveUpQuestion:
            case Act::GiveUp:
                Select(page, 2);
                break;
        }
        page->changed = true;
    }

    // The press as the player makes it; a question on the way is answered
    // yes.
    void Make(FBOSubView* page, Act act) {
        switch (act) {
            case Act::Open:
            case Act::OpenAsked:
            case Act::Reactivate:
                page->OnStandardButton(203);
                if (act == Act::OpenAsked) {
                    ASSERT_EQ(Asked().id, 160u);
                    Answer(true);
                }
                break;
            case Act::Change:
            case Act::Move:
                FboPageTest::Press(page, "change");
                break;
            case Act::GiveUpQuestion:
            case Act::GiveUp:
                page->OnStandardButton(204);
                if (act == Act::GiveUp) {
                    ASSERT_EQ(Asked().id, 20u);
                    Answer(true);
                }
                break;
        }
    }
};

TEST_P(FboRefused, IsToldChangesNothingAndWorksWhenPressedAgain) {
    const RefusedCase& c = GetParam();
    Db().Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 100");
    if (c.act == Act::Open) {
        // The account's FBO alone in the game: opened without a question.
        Db().Exec(GAME_DATA, "DELETE FROM ts_fbo WHERE fbo_id <> 1");
        Db().Exec(GAME_DATA, "DELETE FROM ts_fbo_type_zuord WHERE fbo_id <> 1");
    }
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    const std::vector<int> listed = Ids(page, "fbo_id");
    Prepare(page, c.act);
    if (c.fault) Db().Exec(GAME_DATA, c.fault);
    const std::string before = Db().Dump(GAME_DATA);
    if (c.fault) {
        Make(page, c.act);
    } else {
        // The test's thread is the simulator's: a busy database is waited
        // for only briefly there.
        CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
        {
            testsupport::HeldWrite other(GAME_DATA);
            ASSERT_TRUE(other.Held());
            Make(page, c.act);
        }
        CppSQLite3DB::SetSimulatorThread(std::thread::id());
    }
    EXPECT_EQ(Asked().title, T(1145));
    EXPECT_EQ(Asked().text, T(static_cast<int>(c.text)));
    EXPECT_EQ(Db().Dump(GAME_DATA), before);
    Answer(true);
    ASSERT_TRUE(Settled(page));
    EXPECT_EQ(Asked().title, "");
    // The FBO chosen stays chosen, the form as typed; a list read again is
    // as it was.
    const std::vector<int> shown = Ids(page, "fbo_id");
    if (!shown.empty()) EXPECT_EQ(shown, listed);
    switch (c.act) {
        case Act::Open:
        case Act::OpenAsked:
        case Act::Reactivate:
            EXPECT_EQ(page->GetElementValue("icao").GetString(), c.act == Act::Reactivate ? "LSZB" : "LSZH");
            break;
        default:
            EXPECT_EQ(page->GetDBValue("fbo_id").GetInt(), 2);
            break;
    }

    // Pressed again as the player does, without choosing or typing again.
    if (c.fault) Db().Exec(GAME_DATA, "DROP TRIGGER refuse");
    Make(page, c.act);
    ASSERT_TRUE(Settled(page));
    EXPECT_EQ(Sql(c.done), c.doneValue);
    EXPECT_NE(Asked().title, T(1145));
}

// The FBO 2 has paid its rent for the period after the open one, at its
// start (a refund of a whole period's 850 is due when it moves or is given
// up); the refund's position is refused.
constexpr const char* kRentAheadRefused =
    "UPDATE ts_fbo SET per_id = (SELECT MAX(per_id) + 1 FROM tb_abrech_periode WHERE per_status = 0), "
    "abrech_minutes = 0 WHERE fbo_id = 2; "
    "CREATE TRIGGER refuse BEFORE INSERT ON tb_ek_pos BEGIN SELECT RAISE(ABORT, 'no'); END";

constexpr uint32_t kFailed = busy_notice::kFailedText;
constexpr uint32_t kNotStored = busy_notice::kNotStoredText;

INSTANTIATE_TEST_SUITE_P(
    Table, FboRefused,
    testing::Values(
        // The mission types go in after the FBO: the FBO row goes back too.
        RefusedCase{"OpenWithoutAQuestion", Act::Open,
                    "CREATE TRIGGER refuse BEFORE INSERT ON ts_fbo_type_zuord BEGIN SELECT RAISE(ABORT, 'no'); END",
                    kFailed, "SELECT COUNT(*) FROM ts_fbo_type_zuord WHERE fbo_id = 2", "14"},
        RefusedCase{"OpenAfterTheQuestion", Act::OpenAsked,
                    "CREATE TRIGGER refuse BEFORE INSERT ON ts_fbo BEGIN SELECT RAISE(ABORT, 'no'); END", kFailed,
                    "SELECT COUNT(*) FROM ts_fbo WHERE icao = 'LSZH' AND account_id = 1", "1"},
        RefusedCase{"OpenAtTheLockedFbo", Act::Reactivate,
                    "CREATE TRIGGER refuse BEFORE UPDATE ON ts_fbo BEGIN SELECT RAISE(ABORT, 'no'); END", kFailed,
                    "SELECT gesperrt FROM ts_fbo WHERE fbo_id = 3", "0"},
        // The routes follow after the FBO's own row.
        RefusedCase{"Change", Act::Change,
                    "CREATE TRIGGER refuse BEFORE UPDATE ON ts_routes BEGIN SELECT RAISE(ABORT, 'no'); END",
                    kNotStored, "SELECT sar_radius FROM ts_fbo WHERE fbo_id = 2", "25.0"},
        // The refund, the move and the stale offers' deletion are one.
        RefusedCase{"MoveToAnotherAirport", Act::Move,
                    "CREATE TRIGGER refuse BEFORE DELETE ON tb_missions BEGIN SELECT RAISE(ABORT, 'no'); END",
                    kNotStored,
                    "SELECT (SELECT icao FROM ts_fbo WHERE fbo_id = 2) || ':' || "
                    "(SELECT group_concat(mission_id) FROM tb_missions)",
                    "LSGS:2,3"},
        // The refund of the rent paid ahead (one period) fails: the move
        // does not go through without it.
        RefusedCase{"MoveWhenTheRefundFails", Act::Move, kRentAheadRefused, kNotStored,
                    "SELECT (SELECT icao FROM ts_fbo WHERE fbo_id = 2) || ':' || (SELECT SUM(ek_sum) FROM tb_ek_pos)",
                    "LSGS:-850.0"},
        RefusedCase{"GiveUpQuestion", Act::GiveUpQuestion, nullptr, busy_notice::kBusyText,
                    "SELECT COUNT(*) FROM ts_fbo WHERE fbo_id = 2", "1"},
        // The refund and the FBO's rows go first, its staff last.
        RefusedCase{"GiveUp", Act::GiveUp,
                    "CREATE TRIGGER refuse BEFORE UPDATE ON ts_employee BEGIN SELECT RAISE(ABORT, 'no'); END",
                    kFailed, "SELECT COUNT(*) FROM ts_fbo WHERE fbo_id = 2", "0"},
        // Nor is the FBO given up without its refund.
        RefusedCase{"GiveUpWhenTheRefundFails", Act::GiveUp, kRentAheadRefused, kFailed,
                    "SELECT (SELECT COUNT(*) FROM ts_fbo WHERE fbo_id = 2) || ':' || (SELECT SUM(ek_sum) FROM tb_ek_pos)",
                    "0:-850.0"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fbotest
