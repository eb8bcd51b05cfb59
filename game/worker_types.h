// The shapes of the background workers that the worker callbacks own, and
// the factories through which the worker classes are plugged in.
//
// A worker starts its thread on the first poll, returns the interval to the
// next poll while the thread runs, and joins it and returns 0 once the
// thread has set its done flag. Destroying a worker sets its stop flag and
// joins its thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/xstring.h"

// Loaders, object files, airport data, mission generator, server jobs.
class PolledWorker {
public:
    virtual ~PolledWorker() = default;
    virtual float Poll() = 0;
};

// The database creation and upgrade job.
class DBInitWorker {
public:
    virtual ~DBInitWorker() = default;
    // On the last poll: unusable is set when the schema check failed, newer
    // when the database needs a newer plug-in.
    virtual float Poll(uint8_t* unusable, uint8_t* newerVersion) = 0;
};

// The employee worker: runs on after its first pass.
class EmployeeWorker {
public:
    virtual ~EmployeeWorker() = default;
    // Starts the thread; returns the first interval.
    virtual float Poll() = 0;
    // 0 once done (thread stopped); status 10 once after the first pass.
    virtual float PollStatus(uint32_t* status) = 0;
    virtual void StopThread() = 0;
};

// The position report sender.
class PositionWorker {
public:
    virtual ~PositionWorker() = default;
    virtual float Poll(const XString& report, int* interval) = 0;
};

// The music player thread.
class MusicWorker {
public:
    virtual ~MusicWorker() = default;
    virtual void StopThread() = 0;
};

// Factories; an empty one means the kind is not available in this build,
// and its callback ends at once as if the job had finished.
struct WorkerFactories {
    std::function<std::unique_ptr<DBInitWorker>(bool flightRecordOpen)> db_init;
    std::function<std::unique_ptr<PolledWorker>()> install_data;
    std::function<std::unique_ptr<PolledWorker>()> cities;
    std::function<std::unique_ptr<PolledWorker>()> airports;
    std::function<std::unique_ptr<PolledWorker>()> airplanes;
    std::function<std::unique_ptr<PolledWorker>()> airport_data;
    std::function<std::unique_ptr<PolledWorker>(bool check)> object_files;
    std::function<std::unique_ptr<PolledWorker>(bool staging)> mission_generator;
    std::function<std::unique_ptr<EmployeeWorker>(bool flightRecordOpen)> employee;
    std::function<std::unique_ptr<PolledWorker>(uint32_t requestCode)> data_sync;
    std::function<std::unique_ptr<PolledWorker>(std::vector<XString> statements)> user_data_download;
    std::function<std::unique_ptr<PolledWorker>()> mpl_user_data;
    std::function<std::unique_ptr<PositionWorker>(bool flag)> position_update;
    std::function<std::unique_ptr<PolledWorker>()> version_check;
};

// The music player object is created by the music view and handed over
// here; the driver stops and destroys it.
namespace G_WRAPPER {

void SetWorkerFactories(WorkerFactories factories);
const WorkerFactories& GetWorkerFactories();
void SetMusicWorker(std::unique_ptr<MusicWorker> worker);
bool HasMusicWorker();

}  // namespace G_WRAPPER
