// Events whose writes meet a database held by another connection: kept,
// offered again frame after frame, stored exactly once when the hold ends;
// what carries money is stored at the plug-in's stop.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "aircraft_state_fixture.h"
#include "database/cppsqlite3.h"
#include "game/account_balance.h"
#include "game/aircraft_condition.h"
#include "game/kept_events.h"
#include "support/held_read.h"

namespace {

using statetest::AircraftStateTest;
using testsupport::HeldWrite;

class KeptEventsTest : public AircraftStateTest {
protected:
    void SetUp() override
    {
        AircraftStateTest::SetUp();
        G_WRAPPER::ResetKeptRecords();
        // The simulator thread's short waits for a busy database.
        CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    }
    void TearDown() override
    {
        CppSQLite3DB::SetSimulatorThread(std::thread::id());
        G_WRAPPER::ResetKeptRecords();
        AircraftStateTest::TearDown();
    }
    // Frames while the database is held: nothing may be stored meanwhile.
    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) G_WRAPPER::OfferKeptRecords();
    }
    // A record that appends its text to the plane's name.
    static G_WRAPPER::KeptRecord Appends(const std::string& text, const std::string& key = "", bool lasting = false)
    {
        G_WRAPPER::KeptRecord r;
        r.what = "append " + text;
        r.key = key;
        r.account = 1;
        r.lasting = lasting;
        r.store = [text] {
            LocalDBData db(GAME_DATA, true);
            DataContList p = MakeParamList({DataCont(XString(text))});
            db.DoSQL("UPDATE ts_planes SET plane_name = plane_name || ? WHERE plane_id = 42 ", &p, false);
        };
        return r;
    }
    std::string Name() const { return GameOne("SELECT plane_name FROM ts_planes WHERE plane_id = 42"); }
};

TEST_F(KeptEventsTest, HeldRecordsAreStoredOnceInTheirOrderAndANewerStateReplacesTheKeptOne)
{
    EXPECT_TRUE(G_WRAPPER::StoreOrKeep(Appends("-a")));
    EXPECT_EQ(Name(), "Zephyr-a");
    EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 0u);
    {
        HeldWrite hold(GAME_DATA);
        ASSERT_TRUE(hold.Held());
        EXPECT_TRUE(G_WRAPPER::StoreOrKeep(Appends("-b")));
        EXPECT_TRUE(G_WRAPPER::StoreOrKeep(Appends("-s1", "state")));
        EXPECT_TRUE(G_WRAPPER::StoreOrKeep(Appends("-c")));
        EXPECT_TRUE(G_WRAPPER::StoreOrKeep(Appends("-s2", "state")));
        EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 3u);
        Frames(4);
        EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 3u);
        EXPECT_TRUE(G_WRAPPER::IsFlightLoopRegistered(G_WRAPPER::KeptRecordsLoop, nullptr));
    }
    EXPECT_EQ(Name(), "Zephyr-a");
    Frames(1);
    EXPECT_EQ(Name(), "Zephyr-a-b-s2-c");
    EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 0u);
    Frames(3);
    EXPECT_EQ(Name(), "Zephyr-a-b-s2-c");

    // A record refused for another reason is logged and not kept.
    G_WRAPPER::KeptRecord bad = Appends("-x");
    bad.store = [] { throw ErrorList(4711, "refused"); };
    EXPECT_FALSE(G_WRAPPER::StoreOrKeep(bad));
    EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 0u);
    EXPECT_EQ(ErrorLines("2612180501"), 1);
}

TEST_F(KeptEventsTest, TheStopStoresWhatCarriesMoneyOnceTheHoldEndsWithinItsBound)
{
    auto hold = std::make_unique<HeldWrite>(GAME_DATA);
    ASSERT_TRUE(hold->Held());
    EXPECT_TRUE(G_WRAPPER::StoreOrKeep(Appends("-paid", "", true)));
    EXPECT_TRUE(G_WRAPPER::StoreOrKeep(Appends("-state", "k")));
    Frames(3);
    // The holder ends its write while the stop waits for it.
    const uint64_t before = G_WRAPPER::KeptStoreAttempts();
    std::atomic<bool> released{false};
    std::thread holder([&] {
        while (G_WRAPPER::KeptStoreAttempts() < before + 3) std::this_thread::yield();
        hold.reset();
        released = true;
    });
    G_WRAPPER::StoreKeptRecordsAtStop(G_WRAPPER::kKeptStopBoundNs);
    holder.join();
    EXPECT_TRUE(released);
    EXPECT_EQ(Name(), "Zephyr-paid-state");
    EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 0u);
    EXPECT_EQ(ErrorLines("2612180502"), 0);

    // A hold that outlasts the bound: the record is named in the log.
    HeldWrite still(GAME_DATA);
    EXPECT_TRUE(G_WRAPPER::StoreOrKeep(Appends("-late", "", true)));
    G_WRAPPER::StoreKeptRecordsAtStop(300'000'000);
    EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 0u);
    EXPECT_EQ(ErrorLines("2612180502"), 1);
}

struct RepairLedger : statetest::FuelLedger {
    std::atomic<int> repairs{0};
    std::vector<uint32_t> owners;
    double BuchEKRepair(const airport_location& a, const AircraftData& aircraft, XString, double, int target) override
    {
        ++repairs;
        owners.push_back(aircraft.owner_id);
        return Write("BuchEKRepairRep", true, 20, a, target);
    }
};

TEST_F(KeptEventsTest, ARepairReportedWhileTheDatabaseIsHeldIsBilledOnceToItsAircraft)
{
    RepairLedger rep;
    ScopedSeam<EconomyPort> seam(rep);
    const std::string invoices = "SELECT COUNT(*) FROM tb_ek_head";
    const std::string before = GameOne(invoices);
    {
        HeldWrite hold(GAME_DATA);
        ASSERT_TRUE(hold.Held());
        EXPECT_TRUE(G_WRAPPER::RepairFailure("Oil change", 114.0));
        // Another aircraft is loaded meanwhile: the repair stays the first one's.
        AircraftData other;
        other.plane_id = 43;
        other.owner_id = 8;
        global_game_aircraft() = other;
        Frames(5);
        EXPECT_EQ(rep.repairs, 0);
    }
    Frames(3);
    EXPECT_EQ(rep.repairs, 1);
    EXPECT_EQ(rep.owners, std::vector<uint32_t>{7u});
    EXPECT_EQ(std::stoi(GameOne(invoices)), std::stoi(before) + 1);
}

TEST_F(KeptEventsTest, ARepairOfACompanyNoLongerActiveWaitsForItsCompany)
{
    RepairLedger rep;
    ScopedSeam<EconomyPort> seam(rep);
    {
        HeldWrite hold(GAME_DATA);
        EXPECT_TRUE(G_WRAPPER::RepairFailure("Oil change", 114.0));
    }
    G_WRAPPER::SetActiveAccountId(2);
    Frames(3);
    EXPECT_EQ(rep.repairs, 0);
    EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 1u);
    G_WRAPPER::SetActiveAccountId(1);
    Frames(1);
    EXPECT_EQ(rep.repairs, 1);
}

TEST_F(KeptEventsTest, TheBalanceToldIsTheLastOneReadNeverAMadeUpZero)
{
    double told = -1.0;
    {
        // Nothing read yet: nothing to tell.
        HeldWrite hold(GAME_DATA);
        EXPECT_FALSE(G_WRAPPER::GetKnownAccountAmount(true, told));
        EXPECT_EQ(told, -1.0);
    }
    ASSERT_TRUE(G_WRAPPER::GetKnownAccountAmount(true, told));
    EXPECT_DOUBLE_EQ(told, 1140.0);
    {
        HeldWrite hold(GAME_DATA);
        told = -1.0;
        ASSERT_TRUE(G_WRAPPER::GetKnownAccountAmount(true, told));
        EXPECT_DOUBLE_EQ(told, 1140.0);
        ASSERT_TRUE(G_WRAPPER::GetKnownAccountAmount(false, told));
        EXPECT_DOUBLE_EQ(told, 1000.0);
    }
    // A booking is a balance known as well.
    G_WRAPPER::UpdateAccountAmount(-250.0);
    {
        HeldWrite hold(GAME_DATA);
        ASSERT_TRUE(G_WRAPPER::GetKnownAccountAmount(false, told));
        EXPECT_DOUBLE_EQ(told, 750.0);
        // Another company's balance is not this one's.
        G_WRAPPER::SetActiveAccountId(2);
        EXPECT_FALSE(G_WRAPPER::GetKnownAccountAmount(false, told));
        G_WRAPPER::SetActiveAccountId(1);
    }
}

}  // namespace
