// The flight-loop callbacks that create, poll and destroy the background
// workers, the flags through which the stage machine and the views follow
// them, the start and stop functions, and the progress, status and server
// values the workers report. Main thread, except where noted.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/xstring.h"

class PolledWorker;
class EmployeeWorker;

class XWindow;

namespace G_WRAPPER {

// ---- callbacks (flight-loop signature) ----
float InitDatabaseThread(float sinceCall, float sinceLoop, int counter, void* ref);
float LocationInitData(float sinceCall, float sinceLoop, int counter, void* ref);
float CitieLoaderThread(float sinceCall, float sinceLoop, int counter, void* ref);
float AirportLoaderThread(float sinceCall, float sinceLoop, int counter, void* ref);
float AirplaneLoaderThread(float sinceCall, float sinceLoop, int counter, void* ref);
float InitAiportDataThread(float sinceCall, float sinceLoop, int counter, void* ref);
float CheckObjFilesThread(float sinceCall, float sinceLoop, int counter, void* ref);
float LoadObjFilesThread(float sinceCall, float sinceLoop, int counter, void* ref);
float MissionGeneratorBKThread(float sinceCall, float sinceLoop, int counter, void* ref);
float MissionGeneratorThread(float sinceCall, float sinceLoop, int counter, void* ref);
float EmployeeThread(float sinceCall, float sinceLoop, int counter, void* ref);
// ref points to the 32-bit request code.
float DataSync(float sinceCall, float sinceLoop, int counter, void* ref);
float GetUserDataThread(float sinceCall, float sinceLoop, int counter, void* ref);
float MplUserDataComThread(float sinceCall, float sinceLoop, int counter, void* ref);
// ref points to a 32-bit flag.
float PositionUpdateThread(float sinceCall, float sinceLoop, int counter, void* ref);
float VersionComThread(float sinceCall, float sinceLoop, int counter, void* ref);

// Account set-up after the database check; false when a step failed.
bool InitAccountState();

// ---- start and stop ----
// One request of a data-sync job, by which its starter follows that job to
// its own end, whatever other job holds the slot before it. Empty when no
// job was asked for (no server connection, or nothing to do).
struct SyncTicket {
    uint32_t code = 0;
    uint64_t number = 0;
    explicit operator bool() const { return number != 0; }
};
enum class SyncJobState { Waiting, Running, Ended };
// Where the request's own job is; once Ended, step is the status that job
// ended with (0 when it was stopped or is no longer known).
SyncJobState GetSyncJobState(const SyncTicket& ticket, uint32_t* step);

SyncTicket StartDataSync(bool checkFirst, float firstDelay);
SyncTicket StartFullDataSync(bool checkFirst, float firstDelay);
SyncTicket StartImageSync(float firstDelay);
SyncTicket StartImageDownload(float firstDelay);
void StartChatSync();
void StartAllImagesSync(float firstDelay);
bool StartMplUserDataCom();
bool IsMplUserDataComIdle();
void StartUserDataRequests();
bool StartMissionGeneration(XWindow* window, bool showSplash, uint8_t a, uint8_t b);
void StartObjectReload(XWindow* window);
void ReInitCities(bool skipMissions);
void ReInitAirportData();
void StartSceneLoader();
void RestartEmployeeInit();
void StopEmployeeThread();
void StopMusicThread();
void StopAllThreads();

// Workers a stop took out of service whose threads may still be ending
// (a statement in a held database, a loader that runs to its end). Wait()
// joins them, on any thread; until they have ended no new loader or
// employee thread starts.
class EndingWorkers {
public:
    EndingWorkers(std::unique_ptr<EmployeeWorker> employee, std::vector<std::unique_ptr<PolledWorker>> workers,
                  std::shared_ptr<EndingWorkers> earlier);
    ~EndingWorkers();
    EndingWorkers(const EndingWorkers&) = delete;
    EndingWorkers& operator=(const EndingWorkers&) = delete;
    void Wait();
    bool Ended() const { return ended_.load(std::memory_order_acquire); }

private:
    std::mutex mutex_;
    std::unique_ptr<EmployeeWorker> employee_;
    std::vector<std::unique_ptr<PolledWorker>> workers_;
    std::shared_ptr<EndingWorkers> earlier_;
    std::atomic<bool> ended_{false};
};

// StopAllThreads without waiting for the employee thread and the loaders
// (mission generator aside): they are told to stop and handed back still
// ending, to be waited for off the simulator thread. Null when none is left.
std::shared_ptr<EndingWorkers> StopAllThreadsLeavingEnds();
// Ends the driver's threads: the location thread, the music thread and
// every worker; stops the game loop.
void ShutdownThreads();
// Frees what the game's threads share: the sound system, the textures and
// the language library. Only once no game thread runs any more: after
// ShutdownThreads, ResetDriverState, the windows' destruction and
// JoinRetiredThreads.
void ReleaseSharedResources();

// ---- state ----
uint8_t IsWorkerBusy();
void SetWorkerBusy(uint8_t busy);
bool IsDatabaseInitDone();
bool GetDatabaseInitDone();
bool IsDatabaseReady();
bool IsDatabaseReadyNoReInit();
bool IsCitieLoaderDone();
void SetCitieLoaderDone();
bool IsAirportLoaderDone();
void SetAirportLoaderDone();
bool IsAirplaneLoaderDone();
void SetAirplaneLoaderDone();
bool IsAirportDataInitDone();
bool IsObjectLoaderDone();
bool IsMissionGeneratorDone();
bool IsMissionGeneratorBKRunning();
bool IsMissionGeneratorRunning();
// Set and cleared by the mission swap.
void SetMissionGeneratorRunning();
void ClearMissionGeneratorRunning();
void SetStagingPassComplete();
bool IsStagingPassComplete();
uint8_t GetStagedMissionsWaiting();
bool IsEmployeeThreadRunning();
bool GetEmployeeThreadDone();
bool IsDataSyncRunning();
bool IsUserDataDownloadRunning();
bool IsVersionCheckDone();
// Clears the nine done flags of a game start.
void ResetThreadFlags();
// Stops every worker and puts the whole driver state (workers, flags,
// progress, status and server state, the game object, the kept database
// version) back to the state at plug-in load.
void ResetDriverState();
// Clears busy and the staging generator's running flag (settings loader).
void ResetWorkerState();

// ---- progress and status (any thread) ----
void SetLoadProgress(double current, double maximum);
void GetLoadProgress(double* current, double* maximum);
void SetSubProgress(double current, double maximum);
void GetSubProgress(double* current, double* maximum);
// Stores the text; the shell gets it from DeliverWorkerNotices.
void SetStatusText(XString text);
// Main thread: hands what the workers queued (the newest status text, an
// account change, refused files) to the shell. Every worker callback calls it first.
void DeliverWorkerNotices();
// Main thread: the last text it could read.
XString GetStatusText();
void SetGameStatusText(XString text);

// ---- refused import files ----
// A file the import refused whole (skipped 0), or one whose other airports
// were loaded while some were skipped: its path, the (first) line and the
// reason, and the airports skipped.
struct RefusedFile {
    XString path;
    uint32_t line = 0;
    XString reason;
    uint32_t skipped = 0;
};
// Any thread: queues every refused file of one ended import run for the
// player at once, so that the run's outcome reaches one notice.
void ReportRefusedFiles(std::vector<RefusedFile> files);
// Main thread: the queued files, taken; none while a worker adds some.
std::vector<RefusedFile> TakeRefusedFiles();
// Main thread: files are queued and not taken yet.
bool RefusedFilesWaiting();

// ---- server state (any thread) ----
uint8_t GetDataSyncState(uint8_t* ok);
void SetServerComState(uint32_t value, uint32_t step, uint32_t requestCode);
uint32_t GetUploadComStep();
uint32_t GetServerComStep();
uint32_t GetServerComValue();
// The server progress pair of the running job (current, maximum).
void SetServerComProgress(uint32_t current, uint32_t maximum);
void GetServerComProgress(uint32_t* current, uint32_t* maximum);
void SetSrvConnection(bool available);
bool GetSrvConnection();
// A version check, which sets the server connection, is under way or
// registered for the next flight loop.
bool IsServerCheckPending();
// Asks the game server again: registers the version check unless one is
// pending.
void StartServerCheck();
void SetNewVersionInfo(bool available, XString version, XString link, XString, XString);
bool IsNewVersionAvailable();
XString GetNewVersion();
XString GetNewVersionLink();
bool CheckSrvDataState(uint32_t* state);

}  // namespace G_WRAPPER
