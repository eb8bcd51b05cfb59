// The name look-up against the machine's hosts file and a local name server.
#include <gtest/gtest.h>
#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "fixtures/online/local_name_server.h"
#include "online/name_lookup.h"
#include "support/worker_nice.h"

namespace {

TEST(NameLookup, AddressesAndNamesOfTheHostsFile) {
    const auto far = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::vector<in_addr> found;
    XString error;
    EXPECT_EQ(LookupIpv4("127.0.0.7", nullptr, far, found, error), NameLookup::Found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].s_addr, htonl(0x7f000007));
    EXPECT_EQ(LookupIpv4("localhost", nullptr, far, found, error), NameLookup::Found) << error;
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].s_addr, htonl(0x7f000001));
    EXPECT_EQ(RunningLookups("localhost"), 0) << "an ended look-up is not kept";
    EXPECT_EQ(LookupIpv4("", nullptr, far, found, error), NameLookup::NotFound);
    EXPECT_TRUE(found.empty());
    const std::atomic<bool> stopped{true};
    EXPECT_EQ(LookupIpv4("localhost", &stopped, far, found, error), NameLookup::Stopped);
}

// A name service that never answers: every try ends at its deadline on the
// caller's thread and leaves no thread behind; a stop ends one at once; and
// however many tries went unanswered, the next one after the service
// recovers gets its answer.
TEST(NameLookup, AHungNameServiceHoldsNoThreadAndIsAskedAgainOnceItRecovers) {
    loopback::LocalNameServer names;
    ASSERT_TRUE(names.Bound());
    const char* host = "game.zoltair.invalid";
    std::vector<in_addr> found;
    XString error;
    const auto threads = [] { return testsupport::LiveThreadNices().size(); };
    const size_t before = threads();
    constexpr int kTries = 12;
    for (int i = 1; i <= kTries; ++i) {
        EXPECT_EQ(LookupIpv4(host, nullptr, std::chrono::steady_clock::now() + std::chrono::milliseconds(30), found,
                             error),
                  NameLookup::TimedOut)
            << i;
        EXPECT_NE(error.find("took too long"), XString::npos) << error;
        EXPECT_EQ(RunningLookups(), 0) << "a try's look-up ends with it";
    }
    EXPECT_TRUE(names.UntilQueries(kTries));
    EXPECT_EQ(threads(), before);

    // A stop while the look-up waits for the silent service.
    const int asked = names.Queries();
    std::atomic<bool> stop{false};
    std::thread stopper([&] {
        if (names.UntilQueries(asked + 1)) stop = true;
    });
    EXPECT_EQ(LookupIpv4(host, &stop, std::chrono::steady_clock::now() + std::chrono::minutes(10), found, error),
              NameLookup::Stopped);
    stopper.join();
    EXPECT_TRUE(stop.load());
    EXPECT_TRUE(found.empty());

    names.Answer("127.0.0.9");
    EXPECT_EQ(LookupIpv4(host, nullptr, std::chrono::steady_clock::now() + std::chrono::minutes(1), found, error),
              NameLookup::Found)
        << error;
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].s_addr, htonl(0x7f000009));
    EXPECT_EQ(RunningLookups(), 0);
    EXPECT_EQ(threads(), before);
}

}  // namespace
