// Lays the tests' small install database into a simulator root for the demo.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "core/errorlist.h"
#include "core/paths.h"
#include "game/settings.h"
#include "support/install_data.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SIMULATOR-ROOT\n", argv[0]);
        return 2;
    }
    std::error_code ec;
    std::filesystem::path root = std::filesystem::absolute(argv[1], ec);
    if (ec || !std::filesystem::is_directory(root)) {
        std::fprintf(stderr, "not a folder: %s\n", argv[1]);
        return 2;
    }
    G_WRAPPER::SetSystemPath(root.string() + "/");
    G_WRAPPER::SetDirSeparator("/");
    error_log_set_folder(global_get_plugin_path());
    try {
        std::filesystem::create_directories(root / "Resources/plugins/Zoltair/64/data");
        const std::string path = testsupport::MakeInstallData();
        std::printf("install data: %s\n", path.c_str());
        return 0;
    } catch (const ErrorList& e) {
        std::fprintf(stderr, "failed: %s\n", e.GetErrorText().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
    }
    return 1;
}
