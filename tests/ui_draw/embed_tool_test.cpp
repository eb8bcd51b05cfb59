// The build's resource embedder, run on small inputs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_dir.h"

namespace {

std::string Tool() { return (testsupport::build_dir() / "tools" / "embed" / "zoltair-embed").string(); }

int RunTool(const std::string& args) { return std::system((Tool() + " " + args + " 2>/dev/null").c_str()); }

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(EmbedTool, WritesTableAndRefusesBadInput) {
    ASSERT_TRUE(std::filesystem::exists(Tool())) << Tool();
    testsupport::TempDir dir;
    const auto data = dir / "a \"quoted\" name.bin";
    std::ofstream(data, std::ios::binary) << "abcdef";
    const auto out = dir / "out.cpp";
    const std::string q = "'" + data.string() + "'";

    ASSERT_EQ(0, RunTool(out.string() + " 100 GUI_RES " + q));
    const std::string src = Read(out);
    EXPECT_NE(std::string::npos, src.find("{100, \"GUI_RES\", zoltair_res_0, 6u}"));
    EXPECT_NE(std::string::npos, src.find(".incbin"));
    EXPECT_NE(std::string::npos, src.find("kEmbeddedResourceCount = 1;"));

    EXPECT_NE(0, RunTool((dir / "x.cpp").string() + " 100 GUI_RES " + (dir / "missing.ttf").string()));
    EXPECT_NE(0, RunTool((dir / "x.cpp").string() + " 100 GUI_RES " + q + " 100 GUI_RES " + q));
    EXPECT_NE(0, RunTool((dir / "x.cpp").string() + " abc GUI_RES " + q));
    EXPECT_NE(0, RunTool((dir / "x.cpp").string() + " 100 'GUI RES' " + q));
    EXPECT_NE(0, RunTool((dir / "x.cpp").string() + " 100 GUI_RES"));
    EXPECT_FALSE(std::filesystem::exists(dir / "x.cpp"));
}

}  // namespace
