// A fake simulator root in a temporary folder, with the plug-in folder laid
// out and every path cache forgotten.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/ini.h"
#include "core/paths.h"
#include "core/units.h"
#include "game/settings.h"
#include "support/temp_dir.h"

namespace coretest {

class SimRoot {
public:
    explicit SimRoot(int version = 12000)
    {
        root = tmp.str() + "/sim/";
        std::filesystem::create_directories(root + "Resources/plugins/Zoltair");
        G_WRAPPER::SetSystemPath(root);
        G_WRAPPER::SetDirSeparator("/");
        global_set_xp_version(version);
        setenv("XDG_DATA_HOME", (tmp.str() + "/xdg").c_str(), 1);
        global_reset_all_path_caches();
        global_clear_ini_cache();
    }
    ~SimRoot()
    {
        global_reset_all_path_caches();
        global_clear_ini_cache();
    }

    std::string plugin() const { return root + "Resources/plugins/Zoltair/"; }
    std::string ini() const { return plugin() + "zoltair.ini"; }
    std::string read(const std::string& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void write(const std::string& path, const std::string& text) const
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    testsupport::TempDir tmp;
    std::string root;
};

}  // namespace coretest
