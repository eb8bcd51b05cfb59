// The aircraft import: fills ts_planes from the simulator's ".acf" files.
// A file is known by its path below the "Aircraft" folder and its content by
// the MD5 fingerprint of the whole file; new files are read and inserted,
// changed ones read again, unchanged ones only unlocked. Rows whose file is
// gone stay locked.
#pragma once

#include <atomic>
#include <istream>
#include <string>
#include <vector>

#include "core/records.h"
#include "core/xstring.h"
#include "game/loader_thread.h"
#include "game/worker_types.h"

// One aircraft file as read: the driver's record and what only the import keeps.
struct AcfRecord {
    AircraftData data;
    XString manufacturer;
    XString hash;
    bool standard = false;
    // "key value" of each value no aircraft can have; read as 0.
    std::vector<XString> refused;
};

class AirplaneLoader : public PolledWorker {
public:
    AirplaneLoader() = default;
    // Asks the thread to stop and waits for it.
    ~AirplaneLoader() override;
    AirplaneLoader(const AirplaneLoader&) = delete;
    AirplaneLoader& operator=(const AirplaneLoader&) = delete;

    // The first call starts the thread; 2.0 while it runs, 0.0 once joined.
    float Poll() override;
    // The thread body: the import, then the done mark on every path.
    static void ThreadStart(AirplaneLoader* self);
    // The import itself; failures are logged.
    void Import();

    // True when the model is known and its row has been refreshed; always
    // writes the path relative to the "Aircraft" folder.
    bool CheckIfExisting(const XString& fullPath, XString& relPath, const XString& hash);
    // Lower-case hex MD5 of the whole file; empty on any failure (logged).
    static XString GetFileHash(const XString& fullPath);
    // Inserts a new model; nothing when the relative path has a row.
    void UpdateFlightData(AcfRecord& rec, const XString& relPath);
    // Marks a model managed by the maintenance plug-in and finds its profile.
    static void FindREPFolder(AcfRecord& rec);
    // The engine type rule on one engine's type value.
    static void SetEngineType(AcfRecord& rec, XString value);

    // Reads the properties up to PROPERTIES_END; refresh reads only the
    // keys a changed known file updates. False when stop was seen.
    static bool ReadProperties(std::istream& in, AcfRecord& rec, bool refresh, const std::atomic<bool>* stop);
    // The repairs of a new file, in order, and the mph conversion; the
    // warnings are returned as one text (empty when none).
    static XString RepairNewRecord(AcfRecord& rec, const XString& relPath);

    void Stop() { stop = true; }
    void AskStop() override { Stop(); }

    static constexpr float kPollInterval = 2.0f;

private:
    // A stored model's row and where its path leads now (empty when nowhere).
    struct StoredModel {
        int32_t plane_id = 0;
        XString folder_name;
        XString pic_file;
        XString hash;
        std::string resolved;
    };
    // Reads the stored models once.
    void ReadStoredModels();
    // A row stored under another name of the same file takes the path the
    // model is seen by now, keeping its plane_id. True when a row was moved.
    bool AdoptStoredRow(const XString& fullPath, const XString& relPath, const XString& hash);

    std::atomic<bool> stop{false};
    LoaderThread loader;
    std::vector<StoredModel> storedModels_;
    bool storedModelsRead_ = false;
    bool storedModelsResolved_ = false;
};
