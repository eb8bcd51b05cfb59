#include "support/temp_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace testsupport {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zoltair-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path build_dir() {
#ifdef ZOLTAIR_BINARY_DIR
    return ZOLTAIR_BINARY_DIR;
#else
    return std::filesystem::current_path();
#endif
}

std::filesystem::path source_dir() {
#ifdef ZOLTAIR_SOURCE_DIR
    return ZOLTAIR_SOURCE_DIR;
#else
    return std::filesystem::current_path();
#endif
}

}  // namespace testsupport
