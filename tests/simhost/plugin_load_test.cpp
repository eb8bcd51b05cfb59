// Loads the built plug-in through zoltair-sim, as the simulator would.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "support/temp_dir.h"

namespace {
std::string run(const std::string& cmd, int* status) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    *status = pclose(p);
    return out;
}
}  // namespace

TEST(PluginLoad, EntryPointsAnswerNameAndSignature) {
    auto bin = testsupport::build_dir();
    int status = -1;
    std::string out = run((bin / "simhost/zoltair-sim").string() + " " +
                              (bin / "Zoltair/64/lin.xpl").string() + " 2>&1",
                          &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("name=Zoltair"), std::string::npos) << out;
    EXPECT_NE(out.find("signature=Harlowmede.Zoltair"), std::string::npos) << out;
}
