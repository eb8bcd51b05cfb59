// The failure table, failure flags, and failures written to the simulator.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "game/driver_links.h"
#include "plugin/failures.h"
#include "plugin/random_failures.h"
#include "simhost/host.h"
#include "support/seams.h"
#include "support/temp_dir.h"

namespace {

int sim_failure(const std::string& name) { return simhost::get_int("sim/operation/failures/" + name); }

bool in_reserved(int slot)
{
    const int ranges[][2] = {{2, 5},   {17, 19},  {21, 23},  {153, 153}, {170, 170}, {203, 203},
                             {244, 245}, {248, 248}, {258, 281}, {306, 313}, {530, 537}};
    for (auto& r : ranges)
        if (slot >= r[0] && slot <= r[1]) {
            return true;
        }
    return false;
}

TEST(FailureTableTest, CountsIndexesAndSlots)
{
    std::set<int> indexes, slots;
    int doubles = 0;
    for (const FailureDef& f : kFailureTable) {
        EXPECT_TRUE(indexes.insert(f.index).second) << f.name;
        if (f.index2 != 0) {
            ++doubles;
            EXPECT_TRUE(indexes.insert(f.index2).second) << f.name;
        }
        EXPECT_TRUE(slots.insert(f.slot).second) << f.name;
        EXPECT_FALSE(in_reserved(f.slot)) << f.name;
    }
    EXPECT_EQ(kFailureCount, 608);
    EXPECT_EQ(indexes.size(), 620u);
    EXPECT_EQ(doubles, 12);
    EXPECT_EQ(*indexes.begin(), 2);
    EXPECT_EQ(*indexes.rbegin(), 742);
    EXPECT_EQ(slots.size() + 56, static_cast<size_t>(kFailureSlots));
    // Slots follow the table's order.
    for (int i = 1; i < kFailureCount; ++i) EXPECT_LT(kFailureTable[i - 1].slot, kFailureTable[i].slot);

    struct Spot {
        const char* name;
        int slot;
    };
    for (Spot s : {Spot{"rel_conlock", 0}, Spot{"rel_door_open", 1}, Spot{"rel_fuel_water", 6},
                   Spot{"rel_bird_strike", 20}, Spot{"rel_esys", 24}, Spot{"rel_ITTind7", 663}}) {
        const FailureDef* f = FindFailureByName(s.name);
        ASSERT_NE(f, nullptr) << s.name;
        EXPECT_EQ(f->slot, s.slot) << s.name;
    }
}

TEST(FailureTableTest, IndexLookup)
{
    for (int none : {-1, 0, 1, 3, 56, 743, 750, 2000}) EXPECT_EQ(FindFailureByIndex(none), nullptr) << none;
    EXPECT_STREQ(FindFailureByIndex(73)->name, "rel_servo_thro");
    EXPECT_EQ(FindFailureByIndex(73), FindFailureByIndex(74));
    EXPECT_STREQ(FindFailureByIndex(632)->name, "rel_wing4R");
    EXPECT_STREQ(FindFailureByIndex(15)->name, "rel_fuel_block0");
    EXPECT_STREQ(FindFailureByIndex(23)->name, "rel_fuel_block8");
    EXPECT_STREQ(FindFailureByIndex(649)->name, "rel_pyl8a");
    EXPECT_STREQ(FindFailureByIndex(650)->name, "rel_pyl1b");
    EXPECT_STREQ(FindFailureByIndex(595)->name, "rel_ice_inlet_heat8");
    EXPECT_EQ(FindFailureByName("rel_nothing"), nullptr);
}

// Under X-Plane 11, which has every failure of the table.
class SimFailureTest : public testing::Test {
protected:
    void SetUp() override
    {
        simhost::Config cfg;
        cfg.root = dir_.path();
        cfg.xp_version = xp_version_;
        simhost::init(cfg);
        ForgetFailureDataRefs();
        FindFailureDataRefs();
        catalogue_seam_.emplace(catalogue_);
        global_random_unseed();
    }
    void TearDown() override
    {
        catalogue_seam_.reset();
        ForgetFailureDataRefs();
        global_random_unseed();
    }

    // Names of the failures flagged in one catalogue call.
    static std::vector<std::string> flagged(const FailureFlags& flags)
    {
        std::vector<std::string> out;
        for (const FailureDef& f : kFailureTable)
            if (flags.flags[f.slot] != 0) out.push_back(f.name);
        for (int slot = 0; slot < kFailureSlots; ++slot) {
            if (in_reserved(slot)) {
                EXPECT_EQ(flags.flags[slot], 0);
            }
        }
        return out;
    }

    // The game's failure catalogue: keeps what it is asked to record.
    class Catalogue : public DriverOps {
    public:
        explicit Catalogue(SimFailureTest& test) : test_(test) {}
        void UpdateFailures(FailureFlags& flags, AircraftData& aircraft) override
        {
            test_.recorded_.push_back(flags);
            test_.recorded_planes_.push_back(aircraft.plane_id);
        }

    private:
        SimFailureTest& test_;
    };

    int xp_version_ = 11;
    testsupport::TempDir dir_;
    std::vector<FailureFlags> recorded_;
    std::vector<int32_t> recorded_planes_;
    Catalogue catalogue_{*this};
    std::optional<ScopedSeam<DriverOps>> catalogue_seam_;
};

TEST_F(SimFailureTest, SetWritesTheModeAndRecordsOnlyGameAircraft)
{
    AircraftData loose;
    SetSimFailure(loose, *FindFailureByName("rel_bird_strike"), 6, true);
    EXPECT_EQ(sim_failure("rel_bird_strike"), 6);
    EXPECT_TRUE(recorded_.empty());

    AircraftData owned;
    owned.plane_id = 17;
    for (const char* name : {"rel_conlock", "rel_bird_strike", "rel_ITTind7"}) {
        recorded_.clear();
        SetSimFailure(owned, *FindFailureByName(name), 6, true);
        ASSERT_EQ(recorded_.size(), 1u);
        EXPECT_EQ(flagged(recorded_[0]), std::vector<std::string>{name});
        EXPECT_EQ(recorded_[0].flags[FindFailureByName(name)->slot], 1);
        EXPECT_EQ(recorded_planes_.back(), 17);
    }

    recorded_.clear();
    SetSimFailure(owned, *FindFailureByName("rel_conlock"), 0, false);
    EXPECT_EQ(sim_failure("rel_conlock"), 0);
    EXPECT_TRUE(recorded_.empty());
}

TEST_F(SimFailureTest, ResetByIndexAndClear)
{
    AircraftData owned;
    owned.plane_id = 3;
    ResetSimFailures(owned, 74, 6, false);
    EXPECT_EQ(sim_failure("rel_servo_thro"), 6);
    ResetSimFailures(owned, 109, 6, false);
    EXPECT_EQ(sim_failure("rel_lagear_10"), 6);
    for (int none : {0, 1, 3, 56, 743}) ResetSimFailures(owned, none, 6, true);
    EXPECT_TRUE(recorded_.empty());
    EXPECT_EQ(simhost::dataref_write_count("sim/operation/failures/rel_conlock"), 0);

    ClearSimFailure(73);
    EXPECT_EQ(sim_failure("rel_servo_thro"), 0);
    EXPECT_EQ(sim_failure("rel_lagear_10"), 6);
    ResetSimFailures(owned, 742, 6, false);
    ClearAllSimFailures();
    for (const FailureDef& f : kFailureTable) EXPECT_EQ(sim_failure(f.name), 0) << f.name;
}

TEST_F(SimFailureTest, NothingIsWrittenBeforeTheLookup)
{
    ForgetFailureDataRefs();
    AircraftData owned;
    owned.plane_id = 3;
    SetSimFailure(owned, *FindFailureByName("rel_esys"), 6, true);
    EXPECT_EQ(sim_failure("rel_esys"), 0);
    // Recording still flags that one failure.
    ASSERT_EQ(recorded_.size(), 1u);
    EXPECT_EQ(flagged(recorded_[0]), std::vector<std::string>{"rel_esys"});
}

// ---- random selection ----

AircraftData aircraft_of(int engineType, int engines, bool heli = false)
{
    AircraftData a;
    a.plane_id = 5;
    a.engine_type = engineType;
    a.engine_cnt = engines;
    a.is_heli = heli;
    return a;
}

TEST(RandomFailureTest, PickCountsByCategoryAndEngineType)
{
    struct Row {
        int category, piston, turboprop, jet;
    };
    for (Row r : {Row{0, 0, 0, 0}, Row{1, 15, 18, 23}, Row{2, 25, 25, 25}, Row{3, 23, 26, 26},
                  Row{4, 7, 10, 10}, Row{5, 20, 20, 20}, Row{6, 164, 167, 167}, Row{7, 0, 0, 0}}) {
        EXPECT_EQ(RandomFailurePickCount(r.category, aircraft_of(10, 1)), r.piston) << r.category;
        EXPECT_EQ(RandomFailurePickCount(r.category, aircraft_of(11, 2)), r.turboprop) << r.category;
        EXPECT_EQ(RandomFailurePickCount(r.category, aircraft_of(12, 2)), r.jet) << r.category;
    }
    EXPECT_EQ(RandomFailurePickCount(6, aircraft_of(10, 1, true)), 165);
    EXPECT_EQ(RandomFailurePickCount(6, aircraft_of(12, 2, true)), 168);
    EXPECT_EQ(RandomFailureFor(6, aircraft_of(12, 2, true), 168, 0), nullptr);
}

TEST(RandomFailureTest, PicksNameTheListedFailures)
{
    struct Row {
        int category, engineType, pick, position;
        const char* name;  // null: nothing
    };
    const Row rows[] = {
        {1, 10, 1, 0, "rel_lobatt0"},       {1, 10, 4, 8, "rel_fuel_block8"},
        {1, 10, 14, 2, "rel_engfai2"},      {1, 10, 14, 8, nullptr},
        {1, 10, 16, 0, nullptr},            {1, 11, 16, 0, "rel_feather"},
        {1, 11, 18, 3, "rel_comsta3"},      {1, 12, 16, 0, "rel_bleed_air_lft"},
        {1, 12, 22, 0, "rel_ice_inlet_heat"}, {1, 12, 22, 1, "rel_ice_inlet_heat2"},
        {1, 12, 22, 7, "rel_ice_inlet_heat8"}, {1, 12, 23, 5, "rel_ignitr5"},
        {2, 10, 8, 0, "rel_servo_thro"},    {2, 10, 9, 0, "rel_servo_thro"},
        {2, 10, 25, 0, "rel_fc_thr"},       {3, 10, 13, 0, "rel_collapse10"},
        {3, 10, 24, 0, nullptr},            {3, 12, 26, 0, "rel_ice_brake_heat"},
        {4, 10, 7, 0, "rel_depres_fast"},   {4, 11, 10, 0, "rel_g_pfd2"},
        {5, 10, 19, 0, nullptr},            {5, 10, 20, 0, "rel_ice_pitot_heat2"},
        {5, 10, 11, 4, "rel_clonoz4"},      {6, 10, 1, 0, "rel_bad_cht"},
        {6, 10, 99, 0, "rel_gps2"},         {6, 10, 143, 0, "rel_FF_ind7"},
        {6, 10, 144, 0, "rel_magLFT0"},     {6, 10, 164, 6, "rel_PRPind6"},
        {6, 11, 144, 0, "rel_antice"},      {6, 11, 162, 0, "rel_EPRind4"},
        {6, 11, 163, 0, "rel_EPRind6"},     {6, 11, 165, 0, "rel_ice_prop_heat"},
        {6, 11, 165, 2, "rel_ice_prop_heat3"}, {6, 11, 167, 1, "rel_ITTind1"},
        {6, 12, 165, 0, "rel_adc_comp"},    {6, 12, 167, 7, "rel_startr7"},
        {6, 12, 168, 0, nullptr},           {0, 10, 1, 0, nullptr},
        {7, 10, 1, 0, nullptr},             {2, 10, 0, 0, nullptr},
    };
    for (const Row& r : rows) {
        const FailureDef* f = RandomFailureFor(r.category, aircraft_of(r.engineType, 8), r.pick, r.position);
        if (r.name == nullptr) {
            EXPECT_EQ(f, nullptr) << r.category << "/" << r.pick << "/" << r.position;
        } else {
            ASSERT_NE(f, nullptr) << r.category << "/" << r.pick << "/" << r.position;
            EXPECT_STREQ(f->name, r.name) << r.category << "/" << r.pick << "/" << r.position;
        }
    }
    // Every pick of every list names a failure of the table (or the one gap).
    for (int type : {10, 11, 12})
        for (int c = 1; c <= 6; ++c)
            for (int p = 1; p <= RandomFailurePickCount(c, aircraft_of(type, 1)); ++p) {
                if (!(c == 5 && p == 19)) {
                    EXPECT_NE(RandomFailureFor(c, aircraft_of(type, 1), p, 0), nullptr) << c << "/" << p;
                }
            }
}

TEST_F(SimFailureTest, RandomFailureBreaksAndRecordsOneFailureOfAnExistingEngine)
{
    global_random_seed(1234);
    AircraftData twin = aircraft_of(10, 2);
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        recorded_.clear();
        SetRandomFailure(WEAR_POWERPLANT, twin);
        ASSERT_EQ(recorded_.size(), 1u);
        const std::vector<std::string> names = flagged(recorded_[0]);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(sim_failure(names[0]), 6);
        seen.insert(names[0]);
    }
    // Positions 0 and 1 both occur; no failure of a third engine.
    EXPECT_TRUE(seen.count("rel_engfai0") || seen.count("rel_engfir0") || seen.count("rel_lobatt0"));
    EXPECT_TRUE(seen.count("rel_engfai1") || seen.count("rel_engfir1") || seen.count("rel_lobatt1"));
    for (const std::string& n : seen) EXPECT_EQ(n.find_first_of("234567"), std::string::npos) << n;

    // Same seed, same draws.
    std::vector<std::string> first, second;
    for (auto* out : {&first, &second}) {
        global_random_seed(99);
        for (int i = 0; i < 20; ++i) {
            recorded_.clear();
            SetRandomFailure(WEAR_ELECTRIC, twin);
            out->push_back(recorded_.empty() ? "" : flagged(recorded_[0])[0]);
        }
    }
    EXPECT_EQ(first, second);

    recorded_.clear();
    for (int category : {0, 7}) SetRandomFailure(category, twin);
    EXPECT_TRUE(recorded_.empty());
}

// X-Plane 12 lacks some failures of the table: a random pick never breaks
// or records one of those.
class Xp12FailureTest : public SimFailureTest {
protected:
    Xp12FailureTest() { xp_version_ = 12; }
};

TEST_F(Xp12FailureTest, RandomFailureIsNeverOneTheSimulatorLacks)
{
    EXPECT_FALSE(HasFailureDataRef(*FindFailureByName("rel_ENGind0")));
    global_random_seed(77);
    int broken = 0, lacking = 0;
    for (int type : {10, 11, 12}) {
        AircraftData plane = aircraft_of(type, 8);
        for (int category = 1; category <= 6; ++category) {
            for (int i = 0; i < 300; ++i) {
                recorded_.clear();
                SetRandomFailure(category, plane);
                if (recorded_.empty()) continue;
                for (const std::string& name : flagged(recorded_[0])) {
                    ++broken;
                    if (!simhost::has_dataref("sim/operation/failures/" + name)) ++lacking;
                    else EXPECT_EQ(sim_failure(name), 6) << name;
                }
            }
        }
    }
    EXPECT_GT(broken, 1000);
    EXPECT_EQ(lacking, 0);
}

}  // namespace
