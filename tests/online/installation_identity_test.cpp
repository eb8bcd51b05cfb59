// The identity file, new keys and the position report's derived key.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <set>

#include "online/installation_identity.h"
#include "online_env.h"

namespace {

class Identity : public onlinetest::OnlineEnv {
protected:
    XString Write(const std::string& text) {
        const XString path = IdentityFilePath();
        std::ofstream(std::string(path), std::ios::binary | std::ios::trunc) << text;
        ::chmod(path.c_str(), 0600);
        return path;
    }
};

TEST_F(Identity, FilesOldAndNewAreRead) {
    struct Case {
        const char* text;
        bool read;
        int32_t user;
        int64_t key;
    };
    const Case cases[] = {
        {"user_id=4711\nkey=815\n", true, 4711, 815},                    // a file of the 31-bit keys
        {"user_id=4711\r\nkey=2147483647\r\n", true, 4711, INT32_MAX},
        {"key=9223372036854775807\nuser_id=1\n", true, 1, INT64_MAX},    // the widest key
        {"user_id=1\nkey=0004611686018427387904\n", false, 0, 0},        // more than 19 digits
        {"user_id=1\nkey=9223372036854775808\n", false, 0, 0},           // past 63 bits
        {"user_id=1\nkey=18446744073709551616\n", false, 0, 0},
        {"user_id=1\nkey=-5\n", false, 0, 0},
        {"user_id=1\nkey=\n", false, 0, 0},
        {"user_id=2147483648\nkey=5\n", false, 0, 0},
        {"user_id=0\nkey=5\n", false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<InstallationIdentity> id = ReadInstallationIdentity(Write(c.text));
        ASSERT_EQ(id.has_value(), c.read) << c.text;
        if (!id) continue;
        EXPECT_EQ(id->user_id, c.user) << c.text;
        EXPECT_EQ(id->key, c.key) << c.text;
    }
}

TEST_F(Identity, NewKeysAreWideAndRoundTrip) {
    std::set<int64_t> keys;
    uint64_t high = 0;
    for (int i = 0; i < 16; ++i) {
        const std::optional<int64_t> key = NewInstallationKey();
        ASSERT_TRUE(key.has_value());
        EXPECT_GT(*key, 0);
        keys.insert(*key);
        high |= static_cast<uint64_t>(*key) >> 31;
    }
    EXPECT_EQ(keys.size(), 16u);
    // Bits above the old 31 are drawn (a miss in 16 draws is a 2^-496 chance).
    EXPECT_NE(high, 0u);

    const InstallationIdentity written{4711, *keys.rbegin()};
    ASSERT_TRUE(WriteInstallationIdentity(IdentityFilePath(), written));
    struct stat st {};
    ASSERT_EQ(::stat(IdentityFilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::optional<InstallationIdentity> read = ReadInstallationIdentity();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->user_id, written.user_id);
    EXPECT_EQ(read->key, written.key);
}

TEST_F(Identity, PositionKeyIsDerivedPerUserAndShowsNoKey) {
    const std::string k = DerivePositionReportKey(4711, 815);
    EXPECT_EQ(k.size(), 32u);
    EXPECT_EQ(k, DerivePositionReportKey(4711, 815));
    EXPECT_NE(k, DerivePositionReportKey(4712, 815));
    EXPECT_NE(k, DerivePositionReportKey(4711, 816));
    EXPECT_EQ(k.find("815"), std::string::npos);
}

}  // namespace
