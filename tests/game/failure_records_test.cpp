// The failure catalogue and the failure records of the owned aircraft.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "aircraft_state_fixture.h"
#include "game/failure_catalogue.h"
#include "game/failure_records.h"
#include "database/cppsqlite3.h"
#include "game/kept_events.h"
#include "support/held_read.h"

namespace {

using statetest::AircraftStateTest;

const FailureCatalogueEntry* Entry(const std::string& ref)
{
    for (const FailureCatalogueEntry& e : kFailureCatalogue)
        if (ref == e.data_ref) return &e;
    return nullptr;
}

TEST(FailureCatalogue, CountsOrderAndTexts)
{
    std::map<uint32_t, int> byType;
    std::set<std::string> refs, texts;
    uint32_t previous = 0;
    for (const FailureCatalogueEntry& e : kFailureCatalogue) {
        EXPECT_GT(e.code, previous) << e.code;
        previous = e.code;
        ++byType[e.failure_type];
        refs.insert(e.data_ref);
        texts.insert(e.text);
        EXPECT_EQ(e.failure_type == 666, e.repair_price == 0.0) << e.code;
    }
    EXPECT_EQ(kFailureCatalogueSize, 614);
    EXPECT_EQ(kFailureCatalogue[0].code, 2u);
    EXPECT_EQ(previous, 742u);
    EXPECT_EQ(byType, (std::map<uint32_t, int>{{1, 107}, {2, 466}, {666, 41}}));
    EXPECT_EQ(refs.size(), 602u);
    EXPECT_EQ(texts.size(), 311u);

    // Ranges advance the number wherever it stands; the dash is byte 0x96.
    struct Spot {
        uint32_t code;
        const char* ref;
        const char* text;
        double price;
    };
    for (const Spot& s : {Spot{23, "rel_fuel_block8", "Fuel tank filter tank 9 - replacement", 115},
                          Spot{74, "rel_servo_thro", "AutoPilot servos failed \x96 throttles", 1450},
                          Spot{105, "rel_lagear_6", "Gear 6 retract \x96 repair", 2450},
                          Spot{110, "rel_lagear_10", "Gear 10 retract \x96 repair", 2450},
                          Spot{120, "rel_collapse10", "Landing gear 10 gear \x96 replacement", 2320},
                          Spot{189, "rel_static2_err", "Static system 2 \x96 replacement", 280},
                          Spot{434, "rel_hunsta7", "Hung Start engine 7 \x96 repair", 1950},
                          Spot{649, "rel_pyl8a", "Engine Pylon separation", 0},
                          Spot{742, "rel_ITTind7", "ITT Indicator - repair", 240}}) {
        const FailureCatalogueEntry* e = nullptr;
        for (const FailureCatalogueEntry& c : kFailureCatalogue)
            if (c.code == s.code) e = &c;
        ASSERT_NE(e, nullptr) << s.code;
        EXPECT_STREQ(e->data_ref, s.ref) << s.code;
        EXPECT_STREQ(e->text, s.text) << s.code;
        EXPECT_EQ(e->repair_price, s.price) << s.code;
    }
    EXPECT_EQ(Entry("rel_gen0_lo"), nullptr);
}

class FailureRecordsTest : public AircraftStateTest {
protected:
    void Fail(const std::string& ref)
    {
        FailureFlags flags;
        if (const FailureCatalogueEntry* e = Entry(ref)) flags.flags[e->slot] = 1;
        AircraftData aircraft = global_game_aircraft();
        G_WRAPPER::UpdateFailures(flags, aircraft);
    }
    std::string Rows() const
    {
        return GameOne("SELECT COALESCE(group_concat(r, ' | '), '') FROM (SELECT failure_id || ',' || failure || "
                       "',' || repair_price || ',' || failure_type || ',' || status || ',' || owner_id || ',' || "
                       "plane_id || ',' || account_id AS r FROM tb_planes_failures ORDER BY fail_row_id)");
    }
};

TEST_F(FailureRecordsTest, AFlaggedFailureIsRecordedOncePerAircraftAndAccount)
{
    Fail("rel_door_open");
    Fail("rel_door_open");
    EXPECT_EQ(Rows(), "2,Door locks,120.0,2,0,7,42,1");

    // Found or repaired, it is still the same failure.
    for (const char* status : {"1", "2"}) {
        env.Exec(GAME_DATA, std::string("UPDATE tb_planes_failures SET status = ") + status);
        Fail("rel_door_open");
        EXPECT_EQ(GameOne("SELECT COUNT(*) FROM tb_planes_failures"), "1") << status;
    }
    // Once the invoiced row is gone, it is recorded anew.
    env.Exec(GAME_DATA, "DELETE FROM tb_planes_failures");
    Fail("rel_door_open");
    EXPECT_EQ(Rows(), "2,Door locks,120.0,2,0,7,42,1");

    // Another aircraft of the company records its own.
    global_game_aircraft().owner_id = 8;
    Fail("rel_door_open");
    EXPECT_EQ(GameOne("SELECT COUNT(*) FROM tb_planes_failures"), "2");
}

TEST_F(FailureRecordsTest, ADoubledDataReferenceRecordsBothCodesAndUncataloguedOnesNothing)
{
    Fail("rel_servo_thro");
    EXPECT_EQ(Rows(), "73,AutoPilot servos failed \x96 throttles,1450.0,2,0,7,42,1 | "
                      "74,AutoPilot servos failed \x96 throttles,1450.0,2,0,7,42,1");
    env.Exec(GAME_DATA, "DELETE FROM tb_planes_failures");
    FailureFlags flags;
    flags.flags.fill(0);
    flags.flags[32] = 1;  // rel_gen0_lo in the bridge's list
    AircraftData aircraft = global_game_aircraft();
    G_WRAPPER::UpdateFailures(flags, aircraft);
    EXPECT_EQ(Rows(), "");
}

TEST_F(FailureRecordsTest, AnAircraftWithoutOwnerIsNeverRecorded)
{
    global_game_aircraft().owner_id = 0;
    Fail("rel_door_open");
    EXPECT_EQ(Rows(), "");
}

TEST_F(FailureRecordsTest, InspectionFindingsTakeTheNextIdAboveTwoThousand)
{
    auto insert = [this] {
        G_WRAPPER::InsertFailure(0, 7, 42, 1, "Corrosion", 300.0, 3, 5, 1, 4, 12.5);
        return GameOne("SELECT MAX(failure_id) FROM tb_planes_failures");
    };
    Fail("rel_door_open");
    EXPECT_EQ(insert(), "2001");
    EXPECT_EQ(GameOne("SELECT failure_type || ',' || condition_type || ',' || status || ',' || failure_idx || ',' "
                      "|| condition_value FROM tb_planes_failures WHERE failure_id = 2001"),
              "3,5,1,4,12.5");
    G_WRAPPER::InsertFailure(2007, 9, 43, 2, "Other account", 1.0, 3, 1, 1, 1, 1.0);
    EXPECT_EQ(insert(), "2008") << "over every account";
    // Compared unsigned: an id past 2^31 is still the highest.
    G_WRAPPER::InsertFailure(3000000000u, 7, 42, 1, "Far", 1.0, 3, 1, 1, 1, 1.0);
    EXPECT_EQ(insert(), "3000000001");
}

TEST_F(FailureRecordsTest, StoredFailuresAreAppliedAgainWithoutRecording)
{
    G_WRAPPER::InsertFailure(2, 7, 42, 1, "Door locks", 120.0, 2, 0, 0, 0, 0.0);
    G_WRAPPER::InsertFailure(73, 7, 42, 1, "Servo", 1450.0, 2, 0, 2, 0, 0.0);
    G_WRAPPER::InsertFailure(73, 7, 42, 2, "Servo", 1450.0, 2, 0, 1, 0, 0.0);  // another account
    G_WRAPPER::InsertFailure(2001, 7, 42, 1, "Corrosion", 300.0, 3, 5, 1, 4, 12.5);
    G_WRAPPER::InsertFailure(4, 8, 42, 1, "Other aircraft", 280.0, 2, 0, 0, 0, 0.0);
    AircraftData aircraft = global_game_aircraft();
    G_WRAPPER::ResetAirplaneFailures(aircraft);
    std::multiset<std::pair<int, int>> set(shell.failuresSet.begin(), shell.failuresSet.end());
    EXPECT_EQ(set, (std::multiset<std::pair<int, int>>{{2, 6}, {73, 6}, {2001, 6}}));
    EXPECT_EQ(GameOne("SELECT COUNT(*) FROM tb_planes_failures"), "5");

    shell.failuresSet.clear();
    aircraft.owner_id = 0;
    G_WRAPPER::ResetAirplaneFailures(aircraft);
    EXPECT_TRUE(shell.failuresSet.empty());
}

TEST_F(FailureRecordsTest, AFailureSetWhileTheDatabaseIsHeldIsRecordedOnceAndSetAgainAtAReloadMeanwhile)
{
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    G_WRAPPER::ResetKeptRecords();
    const int door = static_cast<int>(Entry("rel_door_open")->code);
    {
        testsupport::HeldWrite hold(GAME_DATA);
        ASSERT_TRUE(hold.Held());
        Fail("rel_door_open");
        for (int frame = 0; frame < 4; ++frame) G_WRAPPER::OfferKeptRecords();
        // The aircraft reloads before the record is stored: the failure is
        // set again all the same.
        AircraftData aircraft = global_game_aircraft();
        G_WRAPPER::ResetAirplaneFailures(aircraft);
        EXPECT_EQ(shell.failuresSet, (std::vector<std::pair<int, int>>{{door, 6}}));
        // The company changes meanwhile: the record keeps its own.
        G_WRAPPER::SetActiveAccountId(2);
    }
    for (int frame = 0; frame < 3; ++frame) G_WRAPPER::OfferKeptRecords();
    EXPECT_EQ(Rows(), "2,Door locks,120.0,2,0,7,42,1");
    EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 0u);
    // The stored rows were read once the hold ended: set again, no more.
    EXPECT_EQ(shell.failuresSet, (std::vector<std::pair<int, int>>{{door, 6}, {door, 6}}));
    G_WRAPPER::SetActiveAccountId(1);
    CppSQLite3DB::SetSimulatorThread(std::thread::id());
    G_WRAPPER::ResetKeptRecords();
}

}  // namespace
