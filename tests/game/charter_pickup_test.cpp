// Returning a chartered aircraft home: one booking and the delete of exactly
// the row read, together or not at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errorlist.h"
#include "fake_ledger.h"
#include "game/aircraft_placement.h"

namespace {

// Keeps what each retrieval booking was given.
struct CharterLedger : ledgertest::FakeLedger {
    struct Booking {
        AircraftData aircraft;
        std::string act;
        std::string home;
    };
    std::vector<Booking> bookings;

    void SetCharterRetrievalInvoice(const airport_location& airport, const AircraftData& aircraft,
                                    XString act, XString home, int target) override {
        bookings.push_back({aircraft, act, home});
        FakeLedger::SetCharterRetrievalInvoice(airport, aircraft, act, home, target);
    }
};

class CharterPickUp : public ledgertest::LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        env.Insert(GAME_DATA, "ts_planes",
                   {{"plane_id", "901"},
                    {"plane_name", "'Zephyr'"},
                    {"max_weight", "1100"},
                    {"cruise_speed", "120"}});
        env.Insert(
            GAME_DATA, "ts_planes",
            {{"plane_id", "902"}, {"plane_name", "'Locked'"}, {"gesperrt", "1"}, {"cruise_speed", "300"}});
    }
    void charter(int charterId, int planeId, const std::string& act, int account = 1) const {
        env.Insert(GAME_DATA, "tt_charter",
                   {{"charter_id", std::to_string(charterId)},
                    {"plane_id", std::to_string(planeId)},
                    {"account_id", std::to_string(account)},
                    {"act_icao", "'" + act + "'"},
                    {"home_icao", "'LSZB'"}});
    }
    // charter_id:plane_id:account_id of every charter row.
    std::string Rows() const {
        return env.One(GAME_DATA,
                       "SELECT COALESCE(group_concat(r), '') FROM (SELECT charter_id || ':' || plane_id || "
                       "':' || account_id AS r FROM tt_charter ORDER BY charter_id, plane_id, account_id)");
    }
    int Heads() const { return std::stoi(env.One(GAME_DATA, "SELECT COUNT(*) FROM tb_ek_head")); }

    CharterLedger charterLedger;
    ScopedSeam<EconomyPort> charterSeam{charterLedger};
};

TEST_F(CharterPickUp, BooksOnceAndDeletesExactlyTheRowRead) {
    charter(5, 901, "LOAR");
    charter(6, 901, "LOWW");
    charter(5, 901, "EDDF", 2);  // another account's
    charter(5, 903, "EDDM");     // another plane's

    G_WRAPPER::PickUpCharterAircraft(6, 901);
    ASSERT_EQ(charterLedger.bookings.size(), 1u);
    EXPECT_EQ(charterLedger.bookings[0].act, "LOWW");
    EXPECT_EQ(charterLedger.bookings[0].home, "LSZB");
    EXPECT_EQ(charterLedger.bookings[0].aircraft.plane_name, "Zephyr");
    EXPECT_EQ(Rows(), "5:901:1,5:901:2,5:903:1");

    // Without a charter id: the plane's first row of the account.
    G_WRAPPER::PickUpCharterAircraft(0, 901);
    ASSERT_EQ(charterLedger.bookings.size(), 2u);
    EXPECT_EQ(charterLedger.bookings[1].act, "LOAR");
    EXPECT_EQ(Rows(), "5:901:2,5:903:1");
    EXPECT_EQ(Heads(), 2);
    EXPECT_EQ(Balance(), "980.0");

    // Nothing left of this account's: nothing happens.
    G_WRAPPER::PickUpCharterAircraft(0, 901);
    EXPECT_EQ(charterLedger.bookings.size(), 2u);
    EXPECT_EQ(Rows(), "5:901:2,5:903:1");
}

TEST_F(CharterPickUp, LockedModelIsBookedWithItsData) {
    charter(5, 902, "LOAR");
    G_WRAPPER::PickUpCharterAircraft(5, 902);
    ASSERT_EQ(charterLedger.bookings.size(), 1u);
    EXPECT_EQ(charterLedger.bookings[0].aircraft.plane_id, 902);
    EXPECT_EQ(charterLedger.bookings[0].aircraft.plane_name, "Locked");
    EXPECT_FLOAT_EQ(charterLedger.bookings[0].aircraft.cruise_speed, 300.0f);
    EXPECT_EQ(Rows(), "");
}

TEST_F(CharterPickUp, FailedBookingKeepsTheRowAndARetryBooksOnce) {
    charter(5, 901, "LOAR");
    charterLedger.failBalance = true;
    EXPECT_THROW(G_WRAPPER::PickUpCharterAircraft(5, 901), ErrorList);
    EXPECT_EQ(Rows(), "5:901:1");
    EXPECT_EQ(Heads(), 0);
    EXPECT_EQ(Balance(), "1000.0");

    // The delete refused after the booking: the booking goes too.
    charterLedger.failBalance = false;
    env.Exec(GAME_DATA,
             "CREATE TRIGGER keep BEFORE DELETE ON tt_charter BEGIN SELECT RAISE(ABORT, 'kept'); END");
    EXPECT_THROW(G_WRAPPER::PickUpCharterAircraft(5, 901), ErrorList);
    EXPECT_EQ(charterLedger.bookings.size(), 2u);
    EXPECT_EQ(Rows(), "5:901:1");
    EXPECT_EQ(Heads(), 0);
    EXPECT_EQ(Balance(), "1000.0");

    env.Exec(GAME_DATA, "DROP TRIGGER keep");
    G_WRAPPER::PickUpCharterAircraft(5, 901);
    G_WRAPPER::PickUpCharterAircraft(5, 901);
    EXPECT_EQ(Rows(), "");
    EXPECT_EQ(Heads(), 1);
    EXPECT_EQ(Balance(), "990.0");
}

TEST_F(CharterPickUp, PlaneWithoutModelIsNotBooked) {
    charter(5, 950, "LOAR");
    EXPECT_THROW(G_WRAPPER::PickUpCharterAircraft(5, 950), ErrorList);
    EXPECT_TRUE(charterLedger.bookings.empty());
    EXPECT_EQ(Rows(), "5:950:1");
    EXPECT_EQ(ErrorLines("2612141641"), 1);
}

}  // namespace
