// The object library sync: brings ts_objects of the user database in line
// with the ".obj" files of the library folders below the data folder's
// objects folder. Rows whose file has gone are deleted with their scene and
// emergency assignments; files without a row get one.
#pragma once

#include <cstdint>
#include <vector>

#include "core/xstring.h"
#include "game/loader_thread.h"
#include "game/worker_types.h"

// One object, as stored (id and columns) or as found (id 0, folder = the
// library folder, file name = the full path, library folder empty).
struct ObjectEntry {
    uint32_t obj_id = 0;
    XString folder;
    XString file_name;
    XString zolt_folder;
};

// A row to insert.
struct NewObjectEntry {
    XString file_name;
    XString zolt_folder;
    XString folder;
};

class ObjectLoader : public PolledWorker {
public:
    // check: started by the object check or the load; the sync is the same.
    explicit ObjectLoader(bool check) : check(check) {}
    // Waits for a running sync.
    ~ObjectLoader() override = default;
    ObjectLoader(const ObjectLoader&) = delete;
    ObjectLoader& operator=(const ObjectLoader&) = delete;

    // The first call starts the thread; 2.0 while it runs, 0.0 once joined.
    float Poll() override;
    static void ThreadMain(ObjectLoader* self, bool check);
    // The sync; always true.
    bool SetCountrysToImport();
    static void ScanObjectFolders(std::vector<ObjectEntry>& found);
    // Consumes stored; removes the matched files from found and deletes the
    // rows left without a file, in one transaction.
    static void DeleteUnusedObjects(std::vector<ObjectEntry>& stored, std::vector<ObjectEntry>& found);
    // Inserts a row for each file left in found (those without a row, after
    // DeleteUnusedObjects), in one transaction.
    static void WriteObjectFiles(const std::vector<ObjectEntry>& found);
    // A stored row and a found file hold the same object.
    static bool SameObject(const ObjectEntry& row, const ObjectEntry& file);

    static constexpr float kPollInterval = 2.0f;

private:
    bool check;
    LoaderThread loader;
};
