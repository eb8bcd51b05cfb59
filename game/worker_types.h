// The shapes of the background workers that the worker callbacks own, and
// the factory through which the worker classes are plugged in.
//
// A worker starts its thread on the first poll, returns the interval to the
// next poll while the thread runs, and joins it and returns 0 once the
// thread has set its done flag. Destroying a worker sets its stop flag and
// joins its thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/seam.h"
#include "core/xstring.h"

// Loaders, object files, airport data, mission generator, server jobs.
class PolledWorker {
public:
    virtual ~PolledWorker() = default;
    virtual float Poll() = 0;
    // Tells the thread to stop without waiting for it: a stop of many
    // workers tells them all first, then joins them.
    virtual void AskStop() {}
    // The status the worker ended with, once Poll returned 0; 0 when it
    // keeps none of its own.
    virtual uint32_t EndStatus() const { return 0; }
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
    // Tells the thread to stop without waiting for it.
    virtual void AskStop() {}
    virtual void StopThread() = 0;
};

// The user aircraft's position as the reports send it: the current
// aircraft's name and 20 values: latitude, longitude, magnetic heading,
// pitch, roll, elevation, true airspeed, the deployment of gears 1 to 5 and
// the throttle of engines 1 to 8 (the last 13 are never sent).
struct PositionRecord {
    static constexpr int kValues = 20;
    XString plane_name;
    float values[kValues] = {};
};

// The position report sender.
class PositionWorker {
public:
    virtual ~PositionWorker() = default;
    virtual float Poll(const PositionRecord& record, int* interval) = 0;
    virtual void AskStop() {}
};

// The music player thread.
class MusicWorker {
public:
    virtual ~MusicWorker() = default;
    virtual void StopThread() = 0;
    // Plays a track or folder from the position (seconds) at the volume.
    virtual void Play(const XString& /*track*/, uint32_t /*position*/, float /*volume*/) {}
};

// The worker classes of the game's sub-folders, which the plug-in start
// installs (Seam<WorkerFactory>). Every factory here returns null: that kind
// is not in this build, and its callback ends at once as if the job had
// finished.
class WorkerFactory {
public:
    virtual ~WorkerFactory() = default;
    // The database creation and upgrade job.
    virtual std::unique_ptr<DBInitWorker> MakeDBInit(bool /*flightRecordOpen*/) { return nullptr; }
    // The install data loader.
    virtual std::unique_ptr<PolledWorker> MakeInstallData() { return nullptr; }
    // The city loader.
    virtual std::unique_ptr<PolledWorker> MakeCities() { return nullptr; }
    // The airport import.
    virtual std::unique_ptr<PolledWorker> MakeAirports() { return nullptr; }
    // The aircraft import.
    virtual std::unique_ptr<PolledWorker> MakeAirplanes() { return nullptr; }
    // The airport data initialisation.
    virtual std::unique_ptr<PolledWorker> MakeAirportData() { return nullptr; }
    // The object-file check (check) or load.
    virtual std::unique_ptr<PolledWorker> MakeObjectFiles(bool /*check*/) { return nullptr; }
    // The mission generator, normal or staging run.
    virtual std::unique_ptr<PolledWorker> MakeMissionGenerator(bool /*staging*/) { return nullptr; }
    // The employee worker.
    virtual std::unique_ptr<EmployeeWorker> MakeEmployee(bool /*flightRecordOpen*/) { return nullptr; }
    // The data synchronisation job of one request code.
    virtual std::unique_ptr<PolledWorker> MakeDataSync(uint32_t /*requestCode*/) { return nullptr; }
    // The user data download of the pending statements.
    virtual std::unique_ptr<PolledWorker> MakeUserDataDownload(std::vector<XString> /*statements*/) {
        return nullptr;
    }
    // The multiplayer user data job.
    virtual std::unique_ptr<PolledWorker> MakeMplUserData() { return nullptr; }
    // The position report sender.
    virtual std::unique_ptr<PositionWorker> MakePositionUpdate(bool /*flag*/) { return nullptr; }
    // The version check.
    virtual std::unique_ptr<PolledWorker> MakeVersionCheck() { return nullptr; }
};

// The one music player, made by G_WRAPPER::PlayMusicTrack and handed over
// here; the driver stops and destroys it.
namespace G_WRAPPER {

// The installed worker factory (Seam<WorkerFactory>).
WorkerFactory& Workers();
void SetMusicWorker(std::unique_ptr<MusicWorker> worker);
bool HasMusicWorker();
// The held music player; null when none.
MusicWorker* GetMusicWorker();

}  // namespace G_WRAPPER
