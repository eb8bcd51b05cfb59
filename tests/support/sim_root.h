// Points the plug-in's paths at a simulator folder of the test's own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/core_state.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/units.h"
#include "support/temp_dir.h"

namespace testsupport {

// Forgets every cached path and ini file.
inline void forget_path_caches()
{
    global_reset_all_path_caches();
    global_clear_ini_cache();
}

// The simulator folder `root` (ending in '/'), per-user data below `xdg`;
// the caches are forgotten.
inline void use_sim_root(const std::string& root, const std::string& xdg)
{
    global_set_system_path(root);
    global_set_dir_separator("/");
    error_log_set_folder(global_get_plugin_path());
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    forget_path_caches();
}

inline std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A simulator folder in a temporary folder with the plug-in folder (and
// `plugin_sub` below it) laid out, for a simulator of `version`.
class FakeSimRoot {
public:
    explicit FakeSimRoot(int version, const std::string& plugin_sub = "")
    {
        root = tmp.str() + "/sim/";
        std::filesystem::create_directories(root + "Resources/plugins/Zoltair/" + plugin_sub);
        global_set_xp_version(version);
        use_sim_root(root, tmp.str() + "/xdg");
    }
    ~FakeSimRoot() { forget_path_caches(); }
    FakeSimRoot(const FakeSimRoot&) = delete;
    FakeSimRoot& operator=(const FakeSimRoot&) = delete;

    std::string plugin() const { return root + "Resources/plugins/Zoltair/"; }

    TempDir tmp;
    std::string root;
};

}  // namespace testsupport
