#include "platform/win/known_folders.h"

#include <cstdlib>

namespace winsvc {

namespace {

std::string absolute_env(const char* name)
{
    const char* v = std::getenv(name);
    if (v == nullptr || v[0] != '/')
        return std::string();
    return std::string(v);
}

}  // namespace

std::string documents_folder() { return absolute_env("XDG_DATA_HOME"); }

std::string local_app_data_folder()
{
    std::string home = absolute_env("HOME");
    if (home.empty())
        return home;
    if (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home + "/.local/share";
}

std::vector<std::string> volume_roots() { return {"/"}; }

}  // namespace winsvc
