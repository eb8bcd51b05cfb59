// A fake simulator root in a temporary folder, with the plug-in folder laid
// out and every path cache forgotten.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/sim_root.h"

namespace coretest {

class SimRoot : public testsupport::FakeSimRoot {
public:
    explicit SimRoot(int version = 12000) : FakeSimRoot(version) {}

    std::string ini() const { return plugin() + "zoltair.ini"; }
    std::string read(const std::string& path) const { return testsupport::read_file(path); }
    void write(const std::string& path, const std::string& text) const
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};

}  // namespace coretest
