// The name look-up against the machine's hosts file. Not among the thread
// tests: getaddrinfo_a starts its resolver threads inside the C library,
// where ThreadSanitizer cannot follow them.
#include <gtest/gtest.h>
#include <arpa/inet.h>

#include <atomic>
#include <chrono>

#include "online/name_lookup.h"

namespace {

TEST(NameLookup, AddressesAndNamesOfTheHostsFile) {
    const auto far = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    in_addr found{};
    XString error;
    EXPECT_EQ(LookupIpv4("127.0.0.7", nullptr, far, found, error), NameLookup::Found);
    EXPECT_EQ(found.s_addr, htonl(0x7f000007));
    found = {};
    EXPECT_EQ(LookupIpv4("localhost", nullptr, far, found, error), NameLookup::Found) << error;
    EXPECT_EQ(found.s_addr, htonl(0x7f000001));
    EXPECT_EQ(LookupIpv4("", nullptr, far, found, error), NameLookup::NotFound);
    const std::atomic<bool> stopped{true};
    EXPECT_EQ(LookupIpv4("localhost", &stopped, far, found, error), NameLookup::Stopped);
}

}  // namespace
