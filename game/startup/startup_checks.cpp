// Checks of every start that follow what lies on disk: the scenery packs
// with airport data, and the music table.
#include <cstdint>
#include <string>
#include <vector>

#include "core/datacontlist.h"
#include "core/encoding.h"
#include "core/errorlist.h"
#include "core/file_open.h"
#include "core/files.h"
#include "core/folder_scan.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "game/location_queries.h"
#include "game/scenery_pack.h"
#include "game/settings.h"
#include "source/threads/readmp3.h"

namespace {

const char* const kSceneryError = "Fehler: Beim lesen des Scnenery Paths";

// Removes every pair of adjacent blanks, searching on at the place of the removal.
void RemoveBlankPairs(std::string& text)
{
    size_t pos = text.find("  ");
    while (pos != std::string::npos) {
        text.erase(pos, 2);
        pos = text.find("  ", pos);
    }
}

// Replaces each pair of blanks by one, searching on after the blank put in.
void HalveBlankRuns(std::string& text)
{
    size_t pos = text.find("  ");
    while (pos != std::string::npos) {
        text.erase(pos, 1);
        pos = text.find("  ", pos + 1);
    }
}

// Empty, or a lone NUL (which is removed).
bool IsEmptyText(std::string& text)
{
    if (text.size() == 1 && text[0] == '\0') {
        text.clear();
    }
    return text.empty();
}

// The name's music extension (".mp3", ".wav" or ".ogg", in lower case) when
// it ends with one in any case, blanks after it allowed; else empty.
std::string MusicExtension(const std::string& name)
{
    std::string bare = global_str_to_lower(name);
    while (!bare.empty() && bare.back() == ' ') {
        bare.pop_back();
    }
    for (const char* ext : {".mp3", ".wav", ".ogg"}) {
        const size_t n = std::char_traits<char>::length(ext);
        if (bare.size() > n && bare.compare(bare.size() - n, n, ext) == 0) {
            return ext;
        }
    }
    return std::string();
}

}  // namespace

void DatabaseHandler::ReadSceneryPaths()
{
    const XString custom = global_get_custom_scenery_path();
    const XString global = global_get_global_airports_path();
    std::vector<XString> paths;
    if (global_get_xp_version() >= 12000) {
        if (!ListSceneryFiles(paths, global)) {
            throw ErrorList(2202071559u, XString(kSceneryError));
        }
    }
    std::vector<XString> customPaths;
    if (ListSceneryFiles(customPaths, custom)) {
        paths.insert(paths.end(), customPaths.begin(), customPaths.end());
    } else if (!global_is_directory(custom)) {
        // An empty folder is a normal install; one that cannot be read is logged only.
        error_log_write(2202071600u, XString(kSceneryError));
    }
    for (const XString& path : paths) {
        XString trimmed = path;
        global_str_trim(trimmed);
        if (trimmed.size() >= 3 && trimmed.compare(trimmed.size() - 3, 3, "dat") == 0) {
            SetCheckScenery(path);
        }
    }
}

void DatabaseHandler::SetCheckScenery(std::string path)
{
    try {
        LocalDBData loc(LOC_DATA, true);
        StringCutter cutter;
        const int n = static_cast<int>(cutter.Cut(XString(path), G_WRAPPER::GetDirSeparator()));
        if (n <= 0) {
            throw ErrorList(2006270054u, global_get_text(1) + "SetCheckScenery(...)");
        }
        const XString name = ScenePackNameOfPath(path, G_WRAPPER::GetDirSeparator());
        DataContList params;
        params.Add(DataCont(name));
        location_queries::SceneryId(loc, &params);
        if (loc.GetValue(0, 0).GetUInt() != 0) {
            return;
        }
        location_queries::HighestSceneryId(loc);
        const uint32_t next = loc.GetValue(0, 0).GetUInt() + 1;
        params.Clear();
        params.Add(DataCont(next));
        params.Add(DataCont(name));
        params.Add(DataCont(0));
        loc.DoSQL("INSERT INTO ts_icao_scenery (scene_id, scenery_bez, fully_loaded) VALUES (?,?,?)", &params, false);
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2006270053u, global_get_text(1) + "SetCheckScenery(...)");
    }
}

DatabaseHandler::MusicScan DatabaseHandler::SetTracks(const MusicTagLookup& lookup, uint32_t missingFileCode)
{
    MusicScan scan;
    try {
        LocalDBData usr(USR_DATA, true);
        // Every regular file, matched by its extension in any case.
        std::vector<XString> files;
        const auto collect = [&files](const XString& folder, std::initializer_list<const char*> extensions) {
            std::vector<XString> found;
            if (!global_get_file_list(found, folder, ".*", true, 3, "", false)) {
                return;
            }
            for (const char* wanted : extensions) {
                for (const XString& path : found) {
                    XString name;
                    global_get_last_path_part(path, name);
                    if (MusicExtension(name) == wanted) {
                        files.push_back(path);
                    }
                }
            }
        };
        collect(global_get_music_path(), {".mp3"});
        collect(global_get_music_data_path(), {".mp3", ".wav", ".ogg"});
        scan.files = files.size();

        // The list is replaced as a whole or not at all.
        usr.BeginTrans();
        usr.DoSQL("DELETE FROM tb_music", nullptr, false);
        DataContList params;
        uint32_t k = 0;
        for (const XString& path : files) {
            ++k;
            XString fileName;
            global_get_last_path_part(path, fileName);
            const std::string extension = MusicExtension(fileName);
            XString title;
            XString artist;
            XString album;
            if (extension == ".mp3") {
                ReadMP3 reader;
                if (!reader.ReadId3v1Tag(path, artist, title, album) && lookup) {
                    lookup(path, artist, title, album);
                }
                RemoveBlankPairs(title);
                RemoveBlankPairs(artist);
                RemoveBlankPairs(album);
            }
            IsEmptyText(artist);
            IsEmptyText(album);
            if (IsEmptyText(title)) {
                // The name without its extension and the blanks after it.
                title = fileName.substr(0, global_str_to_lower(fileName).rfind(extension));
            }
            // Tags and names of older files are Latin-1: stored as UTF-8 (a
            // text that is UTF-8 already stays as it is). The path stays the
            // file system's own bytes.
            for (XString* text : {&title, &artist, &album, &fileName}) {
                *text = global_text_to_utf8(*text);
            }
            for (XString* text : {&title, &artist, &album}) {
                HalveBlankRuns(*text);
                HalveBlankRuns(*text);
                global_str_trim(*text);
            }
            if (artist.empty()) {
                artist = "unknown";
            }
            if (album.empty()) {
                album = "unknown";
            }
            if (!Seam<FileOpenPort>::Get().OpenRead(path)) {
                error_log_write(missingFileCode, global_get_text(1) + "File not found: " + path);
                continue;
            }
            params.Clear();
            params.Add(DataCont(k));
            params.Add(DataCont(title));
            params.Add(DataCont(artist));
            params.Add(DataCont(album));
            params.Add(DataCont(fileName));
            params.Add(DataCont(path));
            usr.DoSQL("INSERT INTO tb_music (track_id, title, artist, album, file_name, file_path) VALUES "
                      "(?,?,?,?,?,?) ",
                      &params, false);
        }
        usr.CommitTrans();
        scan.written = true;
    } catch (const ErrorList&) {
        // The connection rolled back while unwinding; logged where raised.
    } catch (...) {
        error_log_write(2010271425u, global_get_text(1) + "SetTracks(...)");
    }
    return scan;
}
