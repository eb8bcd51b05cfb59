// The built plug-in folder laid out in a simulator's plug-in folder.
#pragma once

#include <filesystem>

#include "support/temp_dir.h"

namespace testsupport {

// Copies the build's plug-in folder into `plugin`, all but the module: its
// lin.xpl links to the build's. The loader keeps a loaded lin.xpl mapped
// until the process ends (the destructors of thread-local values the
// simulator's thread made hold it), so a copy per test would stay in memory
// for the whole run; so every test of a process loads the one module, as a
// reload in the simulator does.
inline void LayOutBuiltPlugin(const std::filesystem::path& plugin)
{
    namespace fs = std::filesystem;
    const fs::path built = build_dir() / "Zoltair";
    constexpr auto kOptions = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::create_directories(plugin / "64");
    for (const fs::directory_entry& e : fs::directory_iterator(built))
        if (e.path().filename() != "64") fs::copy(e.path(), plugin / e.path().filename(), kOptions);
    for (const fs::directory_entry& e : fs::directory_iterator(built / "64"))
        if (e.path().filename() != "lin.xpl") fs::copy(e.path(), plugin / "64" / e.path().filename(), kOptions);
    fs::remove(plugin / "64/lin.xpl");
    fs::create_symlink(built / "64/lin.xpl", plugin / "64/lin.xpl");
}

}  // namespace testsupport
