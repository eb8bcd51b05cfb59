// The name look-up against the machine's hosts file. Not among the thread
// tests: getaddrinfo_a starts its resolver threads inside the C library,
// where ThreadSanitizer cannot follow them.
#include <gtest/gtest.h>
#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "fixtures/online/slow_resolver.h"
#include "online/name_lookup.h"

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

// Look-ups that never end, each left behind by its caller's deadline: the
// next caller starts a fresh one until the bound; then a caller of that name
// waits on its newest one and a caller of another name gets none. Once they
// end, a look-up is started again.
TEST(NameLookup, LookUpsLeftBehindAreBounded) {
    loopback::SlowResolver hung(std::chrono::hours(1));
    std::vector<in_addr> found;
    XString error;
    const auto ask = [&](const char* host) {
        return LookupIpv4(host, nullptr, std::chrono::steady_clock::now() + std::chrono::milliseconds(10), found,
                          error);
    };
    for (int i = 1; i <= kMaxLookupsLeftBehind; ++i) {
        EXPECT_EQ(ask("a.zoltair.invalid"), NameLookup::TimedOut);
        EXPECT_EQ(hung.Started(), i);
    }
    EXPECT_EQ(ask("a.zoltair.invalid"), NameLookup::TimedOut);
    EXPECT_EQ(ask("b.zoltair.invalid"), NameLookup::TimedOut);
    EXPECT_NE(error.find("not started"), XString::npos) << error;
    EXPECT_EQ(hung.Started(), kMaxLookupsLeftBehind);
    EXPECT_EQ(RunningLookups(std::string(), true), kMaxLookupsLeftBehind);

    hung.Recover();
    EXPECT_EQ(ask("b.zoltair.invalid"), NameLookup::Found) << error;
    EXPECT_EQ(hung.Started(), kMaxLookupsLeftBehind + 1);
    EXPECT_EQ(RunningLookups(), 0);
}

}  // namespace
