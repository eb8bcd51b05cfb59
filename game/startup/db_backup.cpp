// One dated copy a day of the game and user databases, rotated by
// [DATABASE] max_bk_files, and the check for leftover rollback journals.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/datacont.h"
#include "core/errorlist.h"
#include "core/files.h"
#include "core/folder_scan.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/units.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "game/worker_callbacks.h"

namespace {

XString BackupFileName(uint32_t kind)
{
    switch (kind) {
    case LOC_DATA: return global_get_xp_version() < 12000 ? "world.zlt" : "world_12.zlt";
    case GAME_DATA: return "zoltair.zlt";
    case USR_DATA: return "user.zlt";
    default: return "";
    }
}

XString LastPart(const XString& path)
{
    XString part;
    global_get_last_path_part(path, part);
    return part;
}

int32_t ReadIniInt(const char* key, int32_t fallback)
{
    DataCont value;
    if (!global_get_ini_value("DATABASE", key, &value)) {
        return fallback;
    }
    return value.ConvertTo(DC_INT).GetInt();
}

// The number of a copy named <file>_<n>.bak; -1 when the name is not one.
int64_t BackupNumber(const XString& name, const XString& file)
{
    const std::string prefix = file + "_";
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".bak") != 0) {
        return -1;
    }
    const size_t underscore = name.rfind('_');
    const std::string digits = name.substr(underscore + 1, name.size() - 4 - underscore - 1);
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stoll(digits);
}

// A database file of 0 bytes or without a table (left so by a first start
// that was stopped before it made its tables) holds nothing to keep. A file
// that cannot be read is kept as it is.
bool HoldsNothing(uint32_t kind, const XString& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(std::string(global_native_path(path)), ec);
    if (ec) {
        return false;
    }
    if (size == 0) {
        return true;
    }
    // Only a file that is an SQLite database is asked for its tables.
    char head[16] = {};
    std::ifstream in(std::string(global_native_path(path)), std::ios::binary);
    if (!in.read(head, sizeof head) || std::memcmp(head, "SQLite format 3", sizeof head) != 0) {
        return false;
    }
    try {
        LocalDBData db(kind, true);
        db.DoSQL("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' ", nullptr, false);
        return db.GetValue(0, 0).GetInt() == 0;
    } catch (...) {
        return false;
    }
}

// Today as the last-backup text: day, month and year without leading zeros.
XString TodayText()
{
    const std::tm now = XDateTime().ToLocal();
    return std::to_string(now.tm_mday) + "_" + std::to_string(now.tm_mon + 1) + "_" +
           std::to_string(now.tm_year + 1900);
}

}  // namespace

void DatabaseHandler::SetBackups()
{
    event_log_write("Set Backups ... ");
    CheckJournalFile();
    BackupDatabase(GAME_DATA);
    BackupDatabase(USR_DATA);
    event_log_write("Set Backups done ");
}

void DatabaseHandler::BackupDatabase(uint32_t kind)
{
    try {
        G_WRAPPER::SetStatusText("Backup Database ...");
        const XString file = BackupFileName(kind);
        // A database this start-up made has nothing to keep.
        if (file.empty() || std::find(newDatabases.begin(), newDatabases.end(), kind) != newDatabases.end()) {
            return;
        }
        const XString folder = global_get_database_path();
        std::vector<XString> databases;
        global_get_file_list(databases, folder, "zlt", false, 0, "", true);
        // The database file by its exact name, not a file whose name holds it.
        const bool exists = std::any_of(databases.begin(), databases.end(),
                                        [&](const XString& path) { return LastPart(path) == file; });
        if (!exists || HoldsNothing(kind, folder + file)) {
            return;
        }
        std::vector<XString> copies;
        global_get_file_list(copies, folder, "bak", false, 0, "", true);
        std::vector<std::pair<int64_t, XString>> backups;
        for (const XString& path : copies) {
            const int64_t number = BackupNumber(LastPart(path), file);
            if (number >= 0) {
                backups.emplace_back(number, path);
            }
        }
        std::sort(backups.begin(), backups.end());

        int32_t maxFiles = ReadIniInt("max_bk_files", 3);
        if (maxFiles < 1) {
            maxFiles = 3;
        }
        const std::string counterKey = file + "_backup_cnt";
        const std::string lastKey = "last_" + file + "_backup";
        int64_t counter = ReadIniInt(counterKey.c_str(), 0);

        // The whole date is compared, so a start a year later makes its copy.
        const XString today = TodayText();
        DataCont last;
        const bool copiedToday =
            global_get_ini_value("DATABASE", lastKey, &last) && last.ConvertTo(DC_TEXT).GetString() == today;
        if (!copiedToday) {
            const int64_t n = backups.empty() ? 1 : backups.back().first + 1;
            event_log_write("Create " + file + " backup ... ");
            const XString target = folder + file + "_" + std::to_string(n) + ".bak";
            if (!global_copy_file(folder + file, target)) {
                // The counter keeps naming the latest copy that exists.
                error_log_write(2006061338u, "Backup " + file + "failed ... ");
            } else {
                counter = n;
                global_set_ini_value("DATABASE", lastKey, DataCont(today));
                if (static_cast<int64_t>(backups.size()) >= maxFiles) {
                    const size_t remove = backups.size() - static_cast<size_t>(maxFiles) + 1;
                    for (size_t i = 0; i < remove; ++i) {
                        global_del_file(backups[i].second);
                    }
                }
            }
        }
        global_set_ini_value("DATABASE", counterKey, DataCont(static_cast<int>(counter)));
        global_set_ini_value("DATABASE", "max_bk_files", DataCont(static_cast<int>(maxFiles)));
    } catch (...) {
        // A backup never stops the start-up.
    }
}

void DatabaseHandler::CheckJournalFile()
{
    try {
        const XString folder = global_get_database_path();
        std::vector<XString> files;
        global_get_file_list(files, folder, ".zlt", false, 0, "", false);
        for (const XString& path : files) {
            const XString name = LastPart(path);
            const size_t at = name.find("-journal");
            if (at == std::string::npos || at == 0) {
                continue;
            }
            // A journal of an interrupted transaction stays: SQLite rolls its
            // database back with it when the database is next opened. One
            // without its database, or an empty one, is removed.
            const XString database = folder + name.substr(0, at);
            std::error_code ec;
            const auto size = std::filesystem::file_size(global_native_path(path).c_str(), ec);
            if (!global_file_exists(database) || (!ec && size == 0)) {
                event_log_write("Remove stale journal " + name);
                global_del_file(path);
            } else {
                event_log_write("Journal found, kept for recovery: " + name);
            }
        }
    } catch (...) {
        // Nothing of this check stops the start-up.
    }
}
