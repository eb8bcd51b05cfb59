// A copy of the sample world as the simulator root of one test.
#pragma once

#include <filesystem>

#include "simhost/host.h"
#include "support/temp_dir.h"

namespace testsupport {

inline void init_sample_world(const testsupport::TempDir& dir) {
    std::filesystem::copy(testsupport::source_dir() / "resources/sample-world", dir.path(),
                          std::filesystem::copy_options::recursive);
    simhost::Config cfg;
    cfg.root = dir.path();
    simhost::init(cfg);
}

}  // namespace testsupport
