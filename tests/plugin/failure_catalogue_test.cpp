// The game's failure catalogue against the bridge's failure table and the
// random failure picks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/failure_catalogue.h"
#include "plugin/failures.h"
#include "plugin/random_failures.h"

namespace {

TEST(FailureCatalogueBridge, EveryCodeNamesTheBridgesDataReferenceAndSlot)
{
    for (const FailureCatalogueEntry& e : kFailureCatalogue) {
        const FailureDef* byCode = FindFailureByIndex(static_cast<int>(e.code));
        ASSERT_NE(byCode, nullptr) << e.code;
        EXPECT_STREQ(byCode->name, e.data_ref) << e.code;
        EXPECT_EQ(byCode->slot, e.slot) << e.code;
    }
    // The bridge's failures without an entry are never recorded.
    std::set<std::string> catalogued;
    for (const FailureCatalogueEntry& e : kFailureCatalogue) catalogued.insert(e.data_ref);
    std::set<std::string> uncatalogued;
    for (const FailureDef& f : kFailureTable)
        if (!catalogued.count(f.name)) uncatalogued.insert(f.name);
    EXPECT_EQ(uncatalogued, (std::set<std::string>{"rel_gen0_lo", "rel_gen0_hi", "rel_gen1_lo", "rel_gen1_hi",
                                                   "rel_bat0_hi", "rel_bat1_hi"}));
}

TEST(FailureCatalogueBridge, EveryRandomPickIsCatalogued)
{
    std::set<std::string> catalogued;
    for (const FailureCatalogueEntry& e : kFailureCatalogue) catalogued.insert(e.data_ref);
    std::set<std::string> picked;
    for (int engineType : {1, 11, 12}) {
        for (bool heli : {false, true}) {
            AircraftData aircraft;
            aircraft.engine_type = engineType;
            aircraft.is_heli = heli;
            aircraft.engine_cnt = 8;
            for (int category = WEAR_POWERPLANT; category <= WEAR_ELECTRIC; ++category) {
                const int count = RandomFailurePickCount(category, aircraft);
                for (int pick = 1; pick <= count; ++pick)
                    for (int position = 0; position < aircraft.engine_cnt; ++position)
                        if (const FailureDef* f = RandomFailureFor(category, aircraft, pick, position))
                            picked.insert(f->name);
            }
        }
    }
    for (const std::string& name : picked) EXPECT_TRUE(catalogued.count(name)) << name;
    EXPECT_GT(picked.size(), 300u);
}

}  // namespace
