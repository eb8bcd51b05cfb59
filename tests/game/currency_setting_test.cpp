// The currency setting holds 1-3: the loader keeps 3 and turns 0 and 4 into
// 1 with an error line each.
#include <gtest/gtest.h>

#include <string>

#include "game/settings.h"
#include "game/settings_loader.h"
#include "support/sim_root.h"

namespace {

int ErrorLines(const testsupport::FakeSimRoot& root, const std::string& code)
{
    const std::string log = testsupport::read_file(root.plugin() + "error.log");
    int n = 0;
    for (size_t at = log.find("[" + code + "]"); at != std::string::npos; at = log.find("[" + code + "]", at + 1))
        ++n;
    return n;
}

TEST(CurrencySetting, EdgesOfTheRange)
{
    testsupport::FakeSimRoot root(12000);
    struct Case {
        int32_t given;
        int32_t kept;
        int errors;
    };
    const Case cases[] = {{1, 1, 0}, {3, 3, 0}, {2, 2, 0}, {0, 1, 1}, {4, 1, 1}};
    int errors = 0;
    for (const Case& c : cases) {
        G_WRAPPER::SetCurrency(c.given);
        EXPECT_EQ(G_WRAPPER::GetCurrency(), c.kept) << c.given;
        errors += c.errors;
        EXPECT_EQ(ErrorLines(root, "200302242"), errors) << c.given;
    }
    G_WRAPPER::SetCurrency(1);
}

}  // namespace
