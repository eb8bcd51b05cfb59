// The settings file refuses every write while the object lives. Its rewrite
// goes through a temporary file beside it; a folder in that place (not
// empty, so the failed write cannot remove it) stops it. Tests run as root,
// so a read-only folder would not.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/paths.h"

namespace testsupport {

class BlockedIni {
public:
    BlockedIni() : file_(std::string(global_get_plugin_path()) + "zoltair.ini"), blocker_(file_ + ".tmp") {
        std::filesystem::create_directories(blocker_ + "/keep");
    }
    ~BlockedIni() { Release(); }
    BlockedIni(const BlockedIni&) = delete;
    BlockedIni& operator=(const BlockedIni&) = delete;

    // Writes reach the file again.
    void Release() {
        std::error_code ec;
        std::filesystem::remove_all(blocker_, ec);
    }
    // The file's bytes as they stand.
    std::string Text() const {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::string file_;
    std::string blocker_;
};

}  // namespace testsupport
