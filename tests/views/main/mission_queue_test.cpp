// Queueing and erasing missions through the main window on the game
// database: the checks of a new mission and their boxes, and the two erase
// operations.
#include <optional>

#include "main_window_fixture.h"
#include "views/dialogs/busy_notice.h"

namespace mainwin {
namespace {

struct QueueCase {
    const char* name;
    // Missions already in the database: id -> columns.
    std::map<int, std::map<std::string, std::string>> rows;
    int mission;       // the mission to queue
    uint32_t plane;    // current aircraft
    bool queued;       // expected result
    int title;         // box title, 0 for none
    int text;          // text id the box starts with (or shows), 0 for none
};

class AddToQueueCases : public MainWindowTest, public testing::WithParamInterface<QueueCase> {};

TEST_P(AddToQueueCases, ChecksAndBoxes) {
    const QueueCase& c = GetParam();
    for (const auto& [id, values] : c.rows) Offer(id, values);
    ASSERT_TRUE(G_WRAPPER::ChangeAirplane(c.plane));
    XZoltairView* w = Open();
    ASSERT_TRUE(WaitAllLoaded(w));
    // A notice the opening showed (an empty queue) is closed first.
    if (auto* shown = dynamic_cast<XMessageBox*>(w->MessageBox())) {
        shown->OnButtonClicked("ok");
        Frame();
    }
    ASSERT_EQ(w->MessageBox(), nullptr);
    const std::string before = Db().Dump(GAME_DATA);

    EXPECT_EQ(w->AddToQueue(static_cast<uint32_t>(c.mission)), c.queued);
    const auto [title, text] = Box(w);
    if (c.title == 0) {
        EXPECT_EQ(title, "<none>");
    } else {
        EXPECT_EQ(title, T(c.title));
        // The fixed part of the text before any placeholder.
        const std::string fixed = T(c.text).substr(0, T(c.text).find('#'));
        ASSERT_FALSE(fixed.empty());
        EXPECT_EQ(text.rfind(fixed, 0), 0u) << text;
    }
    if (c.queued) {
        EXPECT_EQ(Status(c.mission), "2");
    } else {
        EXPECT_EQ(Db().Dump(GAME_DATA), before);
    }
}

const std::map<std::string, std::string> kQueued = {{"status", "2"}};

INSTANTIATE_TEST_SUITE_P(
    Table, AddToQueueCases,
    testing::Values(
        QueueCase{"SpecialAlone", {{1, kQueued}, {2, {{"miss_type_id", "14"}}}}, 2, 1, false, 284, 1029},
        QueueCase{"SpecialIntoEmptyQueue", {{2, {{"miss_type_id", "15"}, {"passangers", "9"}}}}, 2, 2, true, 0, 0},
        QueueCase{"AirlineOfferAlone", {{1, kQueued}, {2, {{"miss_gen_type", "4"}}}}, 2, 1, false, 284, 1029},
        QueueCase{"LevelTooLow", {{2, {}}}, 2, 2, false, 160, 158},
        QueueCase{"SeatsFull", {{1, {{"status", "2"}, {"passangers", "3"}}}, {2, {{"passangers", "1"}}}}, 2, 1, false,
                  172, 171},
        QueueCase{"SeatsOtherAirportDoNotCount",
                  {{1, {{"status", "2"}, {"passangers", "3"}, {"icao_from", "'EDDM'"}, {"fbo_id", "2"}}},
                   {2, {{"passangers", "1"}}}},
                  2, 1, true, 0, 0},
        QueueCase{"CargoSkipsSeats", {{1, {{"status", "2"}, {"passangers", "3"}}}, {2, {{"miss_type_id", "2"}}}}, 2, 1,
                  true, 0, 0},
        QueueCase{"Type1JoinsType9", {{1, {{"status", "2"}, {"miss_type_id", "9"}}}, {2, {}}}, 2, 1, true, 0, 0},
        QueueCase{"Type3NextToType9", {{1, {{"status", "2"}, {"miss_type_id", "9"}}}, {2, {{"miss_type_id", "3"}}}},
                  2, 1, false, 284, 285},
        QueueCase{"Type9JoinsType3", {{1, {{"status", "2"}, {"miss_type_id", "3"}}}, {2, {{"miss_type_id", "9"}}}},
                  2, 1, true, 0, 0},
        QueueCase{"OtherFbo", {{1, {{"status", "2"}, {"fbo_id", "2"}}}, {2, {}}}, 2, 1, false, 284, 906},
        QueueCase{"TypeBoxWinsOverFbo",
                  {{1, {{"status", "2"}, {"miss_type_id", "9"}}}, {3, {{"status", "2"}, {"fbo_id", "2"}}},
                   {2, {{"miss_type_id", "3"}}}},
                  2, 1, false, 284, 285},
        QueueCase{"UnknownId", {{1, {}}}, 99, 1, false, 0, 0}),
    [](const testing::TestParamInfo<QueueCase>& i) { return std::string(i.param.name); });

TEST_F(MainWindowTest, RefusalTextsCarryTheirValues) {
    Offer(1, {{"status", "2"}, {"passangers", "3"}});
    Offer(2, {{"passangers", "1"}});
    XZoltairView* w = Open();
    EXPECT_FALSE(w->AddToQueue(2));
    EXPECT_NE(Box(w).second.find("3"), std::string::npos);

    // The type box names both types.
    testshell::Uninstall();
    testshell::Install();
    Db().Exec(GAME_DATA, "UPDATE tb_missions SET miss_type_id = 9, passangers = 0 WHERE mission_id = 1");
    Db().Exec(GAME_DATA, "UPDATE tb_missions SET miss_type_id = 3 WHERE mission_id = 2");
    w = Open();
    EXPECT_FALSE(w->AddToQueue(2));
    const std::string text = Box(w).second;
    EXPECT_NE(text.find("TYPE_3"), std::string::npos) << text;
    EXPECT_NE(text.find("TYPE_9"), std::string::npos) << text;
    EXPECT_EQ(text.find("#?"), std::string::npos) << text;

    XString bez;
    EXPECT_EQ(w->GetMissionTypeBez(bez, 6), "");
}

TEST_F(MainWindowTest, EraseOneFreesTheFerryPlaneAndEraseAllLeavesFlights) {
    Offer(1, {{"status", "2"}, {"miss_type_id", "15"}, {"plane_id", "7"}, {"leg_id", "4"}});
    Offer(2, {{"status", "2"}, {"leg_id", "4"}});
    Offer(3, {{"status", "5"}, {"miss_type_id", "15"}, {"plane_id", "9"}});
    Offer(4, {{"status", "2"}, {"miss_type_id", "15"}, {"plane_id", "8"}});
    Db().Insert(GAME_DATA, "tt_ferry", {{"plane_id", "7"}, {"account_id", "1"}, {"mission_id", "1"}});
    Db().Insert(GAME_DATA, "tt_ferry", {{"plane_id", "8"}, {"account_id", "1"}, {"mission_id", "4"}});
    Db().Insert(GAME_DATA, "tt_ferry", {{"plane_id", "9"}, {"account_id", "1"}, {"mission_id", "3"}});
    XZoltairView* w = Open();
    ASSERT_TRUE(WaitAllLoaded(w));

    w->EraseFromQueue(1u);
    EXPECT_EQ(Db().One(GAME_DATA, "SELECT status || '/' || leg_id FROM tb_missions WHERE mission_id = 1"), "1/0");
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT mission_id FROM tt_ferry ORDER BY mission_id"), "3,4");

    // A ferry job in flight is never erased, also not singly, and keeps its plane.
    ASSERT_TRUE(WaitAllLoaded(w));
    w->EraseFromQueue(3u);
    EXPECT_EQ(Status(3), "5");
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT mission_id FROM tt_ferry ORDER BY mission_id"), "3,4");

    ASSERT_TRUE(WaitAllLoaded(w));
    w->EraseFromQueue();
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT status || '/' || leg_id FROM tb_missions ORDER BY mission_id"),
              "1/0,1/0,5/0,1/0");
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT mission_id FROM tt_ferry ORDER BY mission_id"), "3,4");
}

// An erase the database refuses changes nothing and is told: a held
// database with the busy box, a refused statement with the failure box.
// The same erase afterwards is done.
TEST_F(MainWindowTest, ARefusedEraseChangesNothingAndIsTold) {
    Offer(1, {{"status", "2"}, {"miss_type_id", "15"}, {"plane_id", "7"}});
    Offer(2, {{"status", "2"}});
    Db().Insert(GAME_DATA, "tt_ferry", {{"plane_id", "7"}, {"account_id", "1"}, {"mission_id", "1"}});
    XZoltairView* w = Open();
    const auto closeBox = [&] {
        ASSERT_TRUE(WaitAllLoaded(w));
        for (int i = 0; i < 5 && w->MessageBox(); ++i) {
            w->MessageBox()->OnButtonClicked("ok");
            Frame();
        }
    };
    const std::string before = Db().Dump(GAME_DATA);
    struct Case {
        const char* what;
        bool one;   // erase one mission, else all
        bool held;  // a reader holds the database, else a statement is refused
        uint32_t text;
    };
    for (const Case& c : {Case{"one, held", true, true, busy_notice::kBusyText},
                          Case{"all, held", false, true, busy_notice::kBusyText},
                          Case{"one, refused", true, false, busy_notice::kFailedText},
                          Case{"all, refused", false, false, busy_notice::kFailedText}}) {
        SCOPED_TRACE(c.what);
        closeBox();
        {
            std::optional<HeldRead> reader;
            if (c.held) {
                reader.emplace(GAME_DATA);
                ASSERT_TRUE(reader->Held());
            } else {
                Db().Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE UPDATE ON tb_missions BEGIN SELECT "
                                     "RAISE(ABORT, 'injected'); END");
            }
            if (c.one)
                w->EraseFromQueue(1u);
            else
                w->EraseFromQueue();
            EXPECT_EQ(Box(w), std::make_pair(T(1145), T(static_cast<int>(c.text))));
        }
        if (!c.held) Db().Exec(GAME_DATA, "DROP TRIGGER refuse");
        EXPECT_EQ(Db().Dump(GAME_DATA), before);
    }

    closeBox();
    w->EraseFromQueue(1u);
    EXPECT_EQ(Status(1), "1");
    EXPECT_EQ(Db().One(GAME_DATA, "SELECT COUNT(*) FROM tt_ferry"), "0");
    closeBox();
    w->EraseFromQueue();
    EXPECT_EQ(Status(2), "1");
}

}  // namespace
}  // namespace mainwin
