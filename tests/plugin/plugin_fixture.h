// A fresh stand-in simulator for the plug-in's simulator bridge: a temporary
// root with the plug-in folder, the game's paths pointing there, and the
// data-reference table looked up for the chosen version.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/ini.h"
#include "core/paths.h"
#include "core/reset_registry.h"
#include "core/units.h"
#include "game/flight_loops.h"
#include "game/nearby_locations.h"
#include "game/settings.h"
#include "plugin/datarefs.h"
#include "simhost/host.h"
#include "support/sim_root.h"
#include "support/temp_dir.h"

namespace plugintest {

class BridgeTest : public testing::Test {
protected:
    void StartSim(int version) {
        simhost::Config cfg;
        cfg.root = dir_.path() / "sim";
        cfg.xp_version = version;
        simhost::init(cfg);
        G_WRAPPER::ForgetFlightLoops();
        root_ = cfg.root.string() + "/";
        std::filesystem::create_directories(root_ + "Resources/plugins/Zoltair");
        global_set_xp_version(simhost::xp_version());
        testsupport::use_sim_root(root_, dir_.str() + "/xdg");
        FindSimDataRefs();
    }
    void SetUp() override { StartSim(12); }
    // Starts again with the sample world as the simulator.
    void StartSampleWorld() {
        std::filesystem::copy(testsupport::source_dir() / "resources/sample-world", dir_.path() / "sim",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        StartSim(12);
    }
    void TearDown() override {
        simhost::shutdown_plugins();
        // Every subsystem as at load: a location run a test started must not
        // outlive the test (at exit it would use statics being destroyed).
        ResetAll();
    }

    std::string PluginFile(const std::string& name) const {
        return root_ + "Resources/plugins/Zoltair/" + name;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    testsupport::TempDir dir_;
    std::string root_;
};

}  // namespace plugintest
