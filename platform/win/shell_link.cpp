#include "platform/win/shell_link.h"

#include <filesystem>
#include <system_error>

namespace winsvc {

std::string resolve_link(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(path);
    if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec)
        return std::string();
    fs::path target = fs::read_symlink(p, ec);
    if (ec)
        return std::string();
    if (target.is_relative())
        target = p.parent_path() / target;
    return target.lexically_normal().string();
}

}  // namespace winsvc
