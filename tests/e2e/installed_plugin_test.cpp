// The plug-in folder as a player installs it (cmake --install into the
// simulator's plugins folder): the stripped module loads in the stand-in
// and a first start reaches the region question; the libraries it names
// are those of the run-time package list the README quotes.
#include <elf.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <sstream>

#include "e2e/game_world.h"

namespace e2e {
namespace {

using InstalledPlugin = GameWorld;

// The NEEDED entries of an ELF module's dynamic section; empty when the
// file is no 64-bit ELF file or has no such section.
std::set<std::string> NeededLibraries(const fs::path& module) {
    std::ifstream in(module, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> needed;
    Elf64_Ehdr eh;
    if (bytes.size() < sizeof eh) return needed;
    std::memcpy(&eh, bytes.data(), sizeof eh);
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64) return needed;
    auto section = [&](std::size_t i) {
        Elf64_Shdr sh{};
        const std::size_t at = eh.e_shoff + i * sizeof(Elf64_Shdr);
        if (i < eh.e_shnum && at + sizeof sh <= bytes.size()) std::memcpy(&sh, bytes.data() + at, sizeof sh);
        return sh;
    };
    for (std::size_t i = 0; i < eh.e_shnum; ++i) {
        const Elf64_Shdr dyn = section(i);
        if (dyn.sh_type != SHT_DYNAMIC) continue;
        const Elf64_Shdr str = section(dyn.sh_link);
        for (std::size_t at = dyn.sh_offset; at + sizeof(Elf64_Dyn) <= dyn.sh_offset + dyn.sh_size;
             at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn d;
            std::memcpy(&d, bytes.data() + at, sizeof d);
            if (d.d_tag == DT_NULL) break;
            if (d.d_tag == DT_NEEDED && str.sh_offset + d.d_un.d_val < bytes.size())
                needed.insert(bytes.data() + str.sh_offset + d.d_un.d_val);
        }
    }
    return needed;
}

// The run-time package list: the packages of its [install] group in their
// order, and every library of both groups.
struct RuntimePackages {
    std::vector<std::string> install;
    std::set<std::string> libraries;
};

RuntimePackages ReadRuntimePackages(const fs::path& file) {
    RuntimePackages list;
    std::ifstream in(file);
    std::string line, group;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            group = line;
            continue;
        }
        std::istringstream words(line);
        std::string package, library;
        words >> package;
        if (group == "[install]") list.install.push_back(package);
        while (words >> library) list.libraries.insert(library);
    }
    return list;
}

std::string Joined(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += n + " ";
    return out;
}

TEST_F(InstalledPlugin, TheInstalledFolderLoadsAndAsksForTheRegion) {
    // Only what the install lays out: no file of the build folder.
    fs::remove_all(plugin_);
    const fs::path plugins = root_ / "Resources/plugins";
    const std::string install = std::string("\"") + ZOLTAIR_CMAKE_COMMAND + "\" --install \"" +
                                testsupport::build_dir().string() + "\" --prefix \"" + plugins.string() +
                                "\" > \"" + (dir_.path() / "install.log").string() + "\" 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << Read((dir_.path() / "install.log").string());

    // The module without its debug information, which lies beside it.
    const auto built = fs::file_size(testsupport::build_dir() / "Zoltair/64/lin.xpl");
    ASSERT_TRUE(fs::exists(plugin_ / "64/lin.xpl"));
    EXPECT_LT(fs::file_size(plugin_ / "64/lin.xpl") * 4, built);
    EXPECT_GT(fs::file_size(plugin_ / "64/lin.xpl.debug"), fs::file_size(plugin_ / "64/lin.xpl"));
    for (const char* file : {"64/ZOLTENG.dll", "64/ZAZIRUD.dll", "64/data/init_data", "textures/tablet_icon.png",
                             "missiondata/smoke/sr_smoke.obj"})
        EXPECT_TRUE(fs::exists(plugin_ / file)) << file;

    // The libraries the module names are those of the package list, and
    // the README's install line is that list.
    const RuntimePackages packages =
        ReadRuntimePackages(testsupport::source_dir() / "plugin/runtime-packages.txt");
    ASSERT_FALSE(packages.install.empty());
    EXPECT_EQ(Joined(NeededLibraries(plugin_ / "64/lin.xpl")), Joined(packages.libraries));
    std::string line = "    apt-get install";
    for (const std::string& p : packages.install) line += " " + p;
    EXPECT_NE(Read((testsupport::source_dir() / "README.md").string()).find(line + "\n"), std::string::npos)
        << "the README's line: " << line;

    std::ofstream(plugin_ / "zoltair.ini") << "[SETTINGS]\nstart_always_with_xp=0\n";
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(Logged("CheckIfMarkedCountry failed ... ")) << EventLog() << ErrorLog();
    // The region question: any window request opens the initial load screen.
    simhost::click_menu("Plugins/Zoltair/Zoltair/Main Window");
    simhost::advance_frames(3);
    EXPECT_NE(simhost::windows::find_by_title("Load location data"), nullptr);
    EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace e2e
