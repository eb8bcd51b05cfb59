// The process-wide list of reported country texts, written by resolvers on
// two threads at once.
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>

#include "game/import/country_resolver.h"
#include "world_env.h"

namespace {

TEST(CountryResolverThreads, AnUnknownTextIsLoggedOnceAcrossThreads) {
    ResetReportedCountries();
    worldtest::WorldEnv env{{LOC_DATA}};
    env.Exec(LOC_DATA,
             "INSERT INTO ts_continent VALUES (2,'Europe',1);"
             "INSERT INTO ts_country (country_id, continent_id, country_citie_id, subregion_id, country_kz, "
             "country_bez) VALUES (87,2,87,14,'DE','Germany');");

    std::latch loaded(2);
    bool known[2] = {true, true};  // cleared by an unknown answer
    auto run = [&](int i) {
        CountryResolver resolver;
        resolver.GetAllowedCountrys();
        resolver.PreloadLocData();
        loaded.arrive_and_wait();
        for (int n = 0; n < 50; ++n) {
            XString text = n % 2 == 0 ? "atlantis" : "lemuria";
            if (!resolver.CheckCountryName(text)) known[i] = false;
        }
    };
    std::thread a(run, 0);
    std::thread b(run, 1);
    a.join();
    b.join();

    EXPECT_FALSE(known[0]);
    EXPECT_FALSE(known[1]);
    const std::string log = env.ErrorLog();
    for (const char* text : {"\"atlantis\"", "\"lemuria\""}) {
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        EXPECT_EQ(count, 1u) << text << "\n" << log;
    }
}

}  // namespace
