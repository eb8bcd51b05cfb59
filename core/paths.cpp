#include "core/paths.h"

#include <cerrno>
#include <initializer_list>
#include <map>
#include <mutex>

#include "core/core_state.h"
#include "core/datacont.h"
#include "core/errorlist.h"
#include "core/files.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/strings.h"
#include "core/units.h"
#include "platform/win/known_folders.h"
#include "core/reset_registry.h"

namespace {

// The folders found so far; empty until first asked.
struct PathCaches {
    XString documents;
    XString data;
    XString missiondata;
    XString data_64;
    XString tmp_images;
    XString export_;
    XString import_;
    XString music_data;
    XString objects;
    XString database;
    std::map<int, std::pair<XString, XString>> db_files;
    bool operator==(const PathCaches&) const = default;
};

// Guards the first fill of each cache; getters run on several threads.
std::mutex g_cache_mutex;
PathCaches g_paths;

XString sep()
{
    XString s = global_get_dir_separator();
    return s.empty() ? XString("/") : s;
}

// Root followed by each component and the separator.
XString under_root(std::initializer_list<const char*> parts)
{
    XString path = global_get_system_path();
    XString s = sep();
    for (const char* p : parts) {
        path += p;
        path += s;
    }
    return path;
}

XString plugin_sub(std::initializer_list<const char*> parts)
{
    XString path = under_root({"Resources", "plugins", "Zoltair"});
    XString s = sep();
    for (const char* p : parts) {
        path += p;
        path += s;
    }
    return path;
}

XString cached_created(XString& cache, std::initializer_list<const char*> parts)
{
    std::lock_guard<std::mutex> lock(g_cache_mutex);
    if (cache.empty()) {
        cache = plugin_sub(parts);
        global_create_directory(cache);
    }
    return cache;
}

XString documents_locked()
{
    if (!g_paths.documents.empty())
        return g_paths.documents;
    XString path = winsvc::documents_folder();
    if (path.empty())
        path = winsvc::local_app_data_folder();
    if (path.empty()) {
        path = plugin_sub({}) + "data";
    }
    g_paths.documents = global_remove_trailing_separator(path);
    return g_paths.documents;
}

XString data_locked()
{
    if (!g_paths.data.empty())
        return g_paths.data;
    DataCont value;
    XString folder;
    if (global_get_ini_value("SETTINGS", "durar_data_path", &value)) {
        XString text = value.GetString();
        global_str_trim(text);
        text = global_remove_trailing_separator(text);
        if (!text.empty()) {
            if (!global_folder_exists(text))
                global_create_directory(text);
            if (global_folder_exists(text))
                folder = text;
        }
    }
    if (folder.empty())
        folder = documents_locked() + sep() + "Zoltair";
    g_paths.data = folder;
    return g_paths.data;
}

XString data_sub(XString& cache, const char* name, uint32_t code)
{
    std::lock_guard<std::mutex> lock(g_cache_mutex);
    if (!cache.empty())
        return cache;
    XString formed;
    try {
        formed = data_locked();
        formed += sep();
        formed += name;
        formed += sep();
        cache = formed;
        if (!global_create_directory(cache))
            cache = plugin_sub({"data", name});
        return cache;
    } catch (const ErrorList& e) {
        throw ErrorList(e);
    } catch (...) {
        throw ErrorList(code, global_get_text(1) + global_get_com_error_text(static_cast<uint32_t>(errno)) +
                                  " - " + formed);
    }
}

}  // namespace

XString global_get_plugin_path() { return under_root({"Resources", "plugins", "Zoltair"}); }
XString global_get_sounds_path() { return plugin_sub({"sounds"}); }
XString global_get_textures_path() { return plugin_sub({"textures"}); }
XString global_get_music_path() { return plugin_sub({"music"}); }
XString global_get_64_path() { return plugin_sub({"64"}); }

XString global_get_xpl_path()
{
    XString formed;
    try {
        formed = plugin_sub({"64"});
        formed += "lin.xpl";  // the module's name on this platform
        return formed;
    } catch (const ErrorList& e) {
        throw ErrorList(e);
    } catch (...) {
        throw ErrorList(2007030805, global_get_text(1) + global_get_com_error_text(static_cast<uint32_t>(errno)) +
                                        " - " + formed);
    }
}

XString global_get_missiondata_path() { return cached_created(g_paths.missiondata, {"missiondata"}); }
XString global_get_64_data_path() { return cached_created(g_paths.data_64, {"64", "data"}); }
XString global_get_tmp_images_path() { return cached_created(g_paths.tmp_images, {"64", "data", "tmp", "Images"}); }
XString global_get_aircraft_path() { return under_root({"Aircraft"}); }

bool global_name_stays_inside(const XString& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != XString::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == XString::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

XString global_path_inside(const XString& path, const XString& folder) {
    if (path.empty() || folder.empty()) return {};
    const XString base = global_add_trailing_separator(folder);
    if (path.size() <= base.size() || path.compare(0, base.size(), base) != 0) return {};
    if (!global_name_stays_inside(path.substr(base.size()))) return {};
    return path;
}
XString global_get_custom_scenery_path() { return under_root({"Custom Scenery"}); }

XString global_get_global_airports_path()
{
    if (global_get_xp_version() < 12000)
        return under_root({"Custom Scenery", "Global Airports", "Earth nav data"});
    return under_root({"Global Scenery", "Global Airports", "Earth nav data"});
}

XString global_get_default_scenery_path() { return under_root({"Resources", "default scenery"}); }
XString global_get_rep_preferences_path() { return under_root({"Output", "preferences", "REP"}); }
XString global_get_fms_plans_path() { return under_root({"Output", "FMS plans"}); }

XString global_get_trainer_fpln_path()
{
    DataCont value;
    if (global_get_ini_value("SETTINGS", "trainer_fpln_path", &value)) {
        XString text = value.GetString();
        global_str_trim(text);
        if (!text.empty())
            return global_add_trailing_separator(text);
    }
    XString s = sep();
    return global_get_documents_path() + s + "Trainers" + s + "Databases" + s + "FPLN" + s;
}

XString global_get_documents_path()
{
    std::lock_guard<std::mutex> lock(g_cache_mutex);
    return documents_locked();
}

XString global_get_data_path()
{
    std::lock_guard<std::mutex> lock(g_cache_mutex);
    return data_locked();
}

XString global_get_data_path_copy() { return global_get_data_path(); }

XString global_get_export_path() { return data_sub(g_paths.export_, "Export", 2202041403); }
XString global_get_import_path() { return data_sub(g_paths.import_, "Import", 2006162335); }
XString global_get_music_data_path() { return data_sub(g_paths.music_data, "music", 2202041356); }
XString global_get_objects_path() { return data_sub(g_paths.objects, "objects", 2202041358); }
XString global_get_database_path() { return data_sub(g_paths.database, "database", 2005241350); }

XString global_get_db_file_path(int kind, XString& utf8)
{
    {
        std::lock_guard<std::mutex> lock(g_cache_mutex);
        auto it = g_paths.db_files.find(kind);
        if (it != g_paths.db_files.end()) {
            utf8 = it->second.second;
            return it->second.first;
        }
    }
    XString path;
    switch (kind) {
    case USR_DATA: path = global_get_database_path() + "user.zlt"; break;
    case SYNC_DATA: path = global_get_database_path() + "sync.zlt"; break;
    case GAME_DATA: path = global_get_database_path() + "zoltair.zlt"; break;
    case LOC_DATA:
        path = global_get_database_path() +
               (global_get_xp_version() < 12000 ? "world.zlt" : "world_12.zlt");
        break;
    case XP11_LOC_DATA: path = global_get_database_path() + "world.zlt"; break;
    case INSTALL_DB: path = global_get_64_data_path() + "init_data"; break;
    default: return XString();
    }
    // The form the database opens: the bytes the file system knows the file
    // by (UTF-8 as it stands; other names as the folder holds them).
    XString native = global_native_path(path);
    std::lock_guard<std::mutex> lock(g_cache_mutex);
    auto inserted = g_paths.db_files.emplace(kind, std::make_pair(path, native)).first;
    utf8 = inserted->second.second;
    return inserted->second.first;
}

void global_reset_data_folder_caches()
{
    std::lock_guard<std::mutex> lock(g_cache_mutex);
    g_paths.export_.clear();
    g_paths.import_.clear();
    g_paths.music_data.clear();
    g_paths.objects.clear();
    g_paths.database.clear();
}

void global_reset_all_path_caches()
{
    std::lock_guard<std::mutex> lock(g_cache_mutex);
    g_paths = PathCaches{};
}

namespace {
void paths_dirty(std::vector<std::string>& dirty) {
    std::lock_guard<std::mutex> lock(g_cache_mutex);
    CheckPristine(dirty, "path caches", g_paths);
}
}  // namespace
ZL_REGISTER_RESET("core paths", ResetLayer::Core, global_reset_all_path_caches, paths_dirty)
