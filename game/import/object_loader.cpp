#include "game/import/object_loader.h"

#include <algorithm>
#include <utility>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/files.h"
#include "core/folder_scan.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "game/location_queries.h"
#include "game/object_library.h"
#include "game/worker_callbacks.h"

namespace {

constexpr uint32_t kNoName = 2004162107u;
constexpr uint32_t kDelete = 2303061323u;
constexpr uint32_t kWrite = 2004292130u;
constexpr uint32_t kSync = 2004162059u;

XString FileNameOf(const XString& path)
{
    XString name;
    global_get_last_path_part(path, name);
    return name;
}

}  // namespace

float ObjectLoader::Poll()
{
    return loader.Poll([this] { ThreadMain(this, check); }, kPollInterval);
}

void ObjectLoader::ThreadMain(ObjectLoader* self, bool)
{
    self->SetCountrysToImport();
    G_WRAPPER::SetLoadProgress(6.0, 6.0);
    self->loader.MarkDone();
}

bool ObjectLoader::SameObject(const ObjectEntry& row, const ObjectEntry& file)
{
    return row.file_name == FileNameOf(file.file_name) && row.zolt_folder == file.folder;
}

bool ObjectLoader::SetCountrysToImport()
{
    try {
        G_WRAPPER::SetStatusText("Sync objects ...");
        G_WRAPPER::SetLoadProgress(0.0, 4.0);
        std::vector<ObjectEntry> stored;
        {
            LocalDBData db(USR_DATA, true);
            db.DoSQL("SELECT obj_id, file_name, folder, zolt_folder FROM ts_objects ", nullptr, false);
            for (uint32_t r = 0; db.HasRow(r); ++r) {
                const int32_t row = static_cast<int32_t>(r);
                ObjectEntry e;
                e.obj_id = db.GetValue(0, row).GetUInt();
                e.file_name = db.GetValue(1, row).GetString();
                e.folder = db.GetValue(2, row).GetString();
                e.zolt_folder = db.GetValue(3, row).GetString();
                stored.push_back(std::move(e));
            }
        }
        G_WRAPPER::SetLoadProgress(1.0, 4.0);
        std::vector<ObjectEntry> found;
        ScanObjectFolders(found);
        G_WRAPPER::SetLoadProgress(2.0, 4.0);
        G_WRAPPER::SetStatusText("Check/delete unused objects ...");
        DeleteUnusedObjects(stored, found);
        G_WRAPPER::SetLoadProgress(3.0, 4.0);
        G_WRAPPER::SetStatusText("Check/insert objects ...");
        if (!found.empty()) WriteObjectFiles(found);
        G_WRAPPER::SetLoadProgress(4.0, 4.0);
    } catch (const ErrorList&) {
    } catch (...) {
        ErrorList logged(kSync, global_get_text(1) + "SetCountrysToImport(...)");
    }
    return true;
}

void ObjectLoader::ScanObjectFolders(std::vector<ObjectEntry>& found)
{
    const XString objects = global_get_objects_path();
    for (const ObjectLibraryFolder& library : kObjectLibraryFolders) {
        std::vector<XString> paths;
        global_get_file_list(paths, objects + library.folder, ".obj", true, 0, "", true);
        for (const XString& path : paths) {
            ObjectEntry e;
            e.folder = library.folder;
            e.file_name = path;
            found.push_back(std::move(e));
        }
    }
}

void ObjectLoader::DeleteUnusedObjects(std::vector<ObjectEntry>& stored, std::vector<ObjectEntry>& found)
{
    // Every row is compared, also when the counts agree: a renamed file
    // leaves as many files as rows.
    // A row whose file is found in another folder (a link removed, the data
    // folder moved, the file moved within its library) takes that folder:
    // the objects are loaded from it.
    const size_t n = stored.size();
    std::vector<uint32_t> gone;
    std::vector<std::pair<uint32_t, XString>> moved;
    for (size_t k = 1; k <= n; ++k) {
        if (k % 2 == 1) G_WRAPPER::SetSubProgress(static_cast<double>(k), static_cast<double>(n));
        const ObjectEntry& row = stored[k - 1];
        // The file in the stored folder first, else the same name elsewhere in its library.
        auto match = std::find_if(found.begin(), found.end(), [&](const ObjectEntry& file) {
            return SameObject(row, file) && global_get_parent_folder(file.file_name) == row.folder;
        });
        if (match == found.end())
            match = std::find_if(found.begin(), found.end(),
                                 [&](const ObjectEntry& file) { return SameObject(row, file); });
        if (match != found.end()) {
            const XString folder = global_get_parent_folder(match->file_name);
            if (folder != row.folder) moved.emplace_back(row.obj_id, folder);
            found.erase(match);
        } else {
            gone.push_back(row.obj_id);
        }
    }
    stored.clear();
    if (gone.empty() && moved.empty()) return;
    LocalDBData db(USR_DATA, true);
    try {
        db.BeginTrans();
        for (const auto& [id, folder] : moved) {
            DataContList params = MakeParamList({DataCont(folder), DataCont(id)});
            location_queries::SetObjectFolder(db, &params);
        }
        for (uint32_t id : gone) {
            for (const char* sql : {"DELETE FROM ts_objects WHERE obj_id = ? ",
                                    "DELETE FROM ts_object_scenes_zuord WHERE obj_id = ? ",
                                    "DELETE FROM ts_emergency_zuord WHERE obj_id = ? "}) {
                DataContList params = MakeParamList({DataCont(id)});
                db.DoSQL(sql, &params, false);
            }
        }
        db.CommitTrans();
    } catch (const ErrorList&) {
        db.Rollback();
    } catch (...) {
        db.Rollback();
        ErrorList logged(kDelete, global_get_text(1) + "DeleteUnusedObjects(...)");
    }
}

void ObjectLoader::WriteObjectFiles(const std::vector<ObjectEntry>& found)
{
    LocalDBData db(USR_DATA, true);
    try {
        std::vector<NewObjectEntry> fresh;
        for (const ObjectEntry& file : found) {
            XString name;
            if (!global_get_last_path_part(file.file_name, name))
                throw ErrorList(kNoName, global_get_text(1) + "LoadObjectsFromFile(...)");
            fresh.push_back({name, file.folder, global_get_parent_folder(file.file_name)});
        }
        if (fresh.empty()) return;
        db.DoSQL("SELECT MAX(obj_id) FROM ts_objects ", nullptr, false);
        uint32_t id = db.HasRow(0) ? db.GetValue(0, 0).GetUInt() : 0;
        db.BeginTrans();
        for (const NewObjectEntry& e : fresh) {
            DataContList params = MakeParamList({DataCont(++id), DataCont(e.file_name), DataCont(e.folder),
                                                 DataCont(0.0), DataCont(false), DataCont(e.zolt_folder)});
            db.DoSQL("INSERT INTO ts_objects (obj_id, file_name, folder, rotate_by, favorite, zolt_folder) VALUES "
                     "(?,?,?,?,?,?) ",
                     &params, false);
        }
        db.CommitTrans();
    } catch (const ErrorList&) {
        db.Rollback();
    } catch (...) {
        db.Rollback();
        ErrorList logged(kWrite, global_get_text(1) + "WriteObjectFiles(...)");
    }
}
