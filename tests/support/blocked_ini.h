// The settings file refuses every write while the object lives: it is
// made read-only (a missing file is made empty first). The game refuses a
// file without a write bit also as root, whom the system would let write.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/paths.h"

namespace testsupport {

class BlockedIni {
public:
    BlockedIni() : file_(std::string(global_get_plugin_path()) + "zoltair.ini") {
        namespace fs = std::filesystem;
        if (!fs::exists(file_)) std::ofstream(file_, std::ios::binary);
        before_ = fs::status(file_).permissions();
        fs::permissions(file_, fs::perms(0444));
    }
    ~BlockedIni() { Release(); }
    BlockedIni(const BlockedIni&) = delete;
    BlockedIni& operator=(const BlockedIni&) = delete;

    // Writes reach the file again.
    void Release() {
        std::error_code ec;
        std::filesystem::permissions(file_, before_, ec);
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
    std::filesystem::perms before_ = std::filesystem::perms(0644);
};

}  // namespace testsupport
