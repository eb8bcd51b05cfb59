// The airport import: reads the apt.dat of the global airports and of every
// custom scenery pack, keeps the airports whose country lies on a continent
// marked for loading and writes them with their runways, ramp starts and taxi
// network into the location database, pack by pack, resuming where a former
// run stopped.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/xstring.h"
#include "game/import/apt_record.h"
#include "game/import/country_resolver.h"
#include "game/loader_thread.h"
#include "game/worker_callbacks.h"
#include "game/worker_types.h"

class LocalDBData;

class AirportLoader : public PolledWorker {
public:
    // owner: the polled loader on whose behalf a worker copy runs; none for
    // the polled object itself. Sets the imported-airfield counter to 0.
    explicit AirportLoader(AirportLoader* owner = nullptr);
    // Stops and waits for a running thread.
    ~AirportLoader() override;
    AirportLoader(const AirportLoader&) = delete;
    AirportLoader& operator=(const AirportLoader&) = delete;

    // The first call starts the thread; 2.0 while it runs, 0.0 once joined.
    float Poll() override;
    // The thread: runs LoadAirports on a worker copy, then marks the owner done.
    static void ThreadMain(AirportLoader* owner);
    // Failures reach only the logs; the files refused and those with
    // skipped airports are queued for the player together at its end.
    void LoadAirports();
    void LoadAptFiles();
    // Keeps the paths whose file name is exactly "apt.dat".
    void KeepAptDatFiles(std::vector<XString>& paths);
    // Clears the rows of every pack not fully loaded whose apt.dat is not in
    // paths (its pack is gone). A pack that is read again keeps its rows
    // until its new rows are committed in their place.
    void DeleteUnfinishedSceneries(const std::vector<XString>& paths);
    // The rows of one pack, deleted on db (inside the pack's transaction).
    static void DeleteSceneryRows(LocalDBData& db, uint32_t sceneId);
    // Drops the paths of fully loaded packs; the first "Global Airports"
    // path moves to the front.
    void CheckSceneryPathToInclude(std::vector<XString>& paths);
    // The part of path behind the last separator; empty without one.
    static XString GetPathFileName(const XString& path, const XString& separator);

    // Country resolution (CountryResolver).
    bool GetAllowedCountrys();
    void PreloadLocData();
    bool IsCountryAllowed(XString& country);
    bool CheckCountryName(XString& country);
    bool GetSetGeoData(const XString& text, uint32_t& countryId, uint32_t& continentId, uint32_t& subregionId);
    // Gives the airports of list a country from the cities around them
    // (first pass) or the continents' reference points (second pass), writes
    // those that got one and empties list. First-pass airports without a
    // city move to the second pass's list.
    void SetCountryByCities(std::vector<AptAirport>& list, uint32_t sceneId, const XString& packName,
                            bool secondPass);

    // Location database records. A failed batch is rolled back with the
    // pack's uncommitted batches and leaves its pack unfinished.
    void SetApToDB(std::vector<AptAirport>& list, uint32_t sceneId, const XString& packName);
    void SetApToDBCountry(std::vector<AptAirport>& list, uint32_t sceneId, const XString& packName);
    // Size class 1 to 9, also stored in the record.
    static int32_t CalcAirportSize(AptAirport& airport);
    // A paved runway surface: below 3, 13, 15, and the 1200 format's asphalt
    // and concrete kinds.
    static bool IsPavedSurface(int32_t surface);
    uint32_t SetCheckScenery(const XString& path, XString& packName, bool insert);
    void SceneryDone(uint32_t sceneId);
    void SetIndexes();
    void SetFBONames();

    // Airports written since the last loader was made.
    static uint32_t ImportedAirfields();
    // The owner's stop flag (the own one for the polled object).
    bool StopRequested() const;
    // Asks the import to stop before its next line (the destructor does too).
    void Stop() { stop = true; }
    void AskStop() override { Stop(); }
    // Set when a batch of the pack being read failed.
    bool PackFailed() const { return packFailed; }

    // What a run stored and what it did not, by kind.
    struct Counts {
        uint32_t airports = 0, runways = 0, rampStarts = 0, taxiNodes = 0, taxiLinks = 0;
        // Airports not stored: outside the marked continents, without a code,
        // without a position, without a country; a stored airport kept in
        // place of the pack's.
        uint32_t outside = 0, noCode = 0, noPosition = 0, noCountry = 0, keptStored = 0;
        // Airports skipped for a row that cannot be read (rows outside any
        // airport count as one), and the first of them; files refused.
        uint32_t skipped = 0, filesRefused = 0;
        XString firstSkipFile, firstSkipReason;
        uint32_t firstSkipLine = 0;
        // Bytes below 0x20 in the text of rows (tabs and CRs not counted), read as blanks.
        uint32_t controlBytes = 0;
        Counts& operator+=(const Counts& o);
    };
    // The counts of the last run (committed packs only, and the refusals).
    const Counts& RunCounts() const { return runCounts; }
    // The event log's summary line of a run.
    static XString Summary(const Counts& c);

    static constexpr float kPollInterval = 2.0f;
    // Flush sizes of the pending lists and of the write list.
    static constexpr size_t kPendingFlush = 200;
    static constexpr size_t kWriteFlush = 500;
    // Skipped airports of one file logged one by one; the rest are counted.
    static constexpr uint32_t kSkippedLogLines = 100;

private:
    struct FileState;
    enum class ReadResult { Stored, Changed, NotStored };
    // Reads one file and, when it is sound to its end and did not change
    // while read, replaces its pack's rows with what it holds in one
    // transaction and marks the pack loaded. size: the file's bytes (0 when
    // unknown); current and total count bytes (the load progress).
    ReadResult ReadAptFile(const XString& path, uint64_t size, const XString& globalFolder, uint64_t& current,
                           uint64_t total);
    // Logs a refused file with its path and line, and keeps it for the player.
    void Refused(const XString& path, const class AptFileCheck& check);
    void Refused(const XString& path, uint32_t line, const XString& reason);
    // Logs an airport not stored and counts it.
    void LogDropped(const AptAirport& ap, const char* reason, uint32_t& counter);
    // An airport for which no country was found: out of play near a continent
    // not marked, otherwise logged as lost.
    void NoCountry(const AptAirport& ap);
    void HandleRow(FileState& file, int32_t code, std::vector<XString>& fields);
    // The row of the line being read cannot be read: its airport (or the
    // rows outside any airport up to the next header) is skipped.
    static void MarkBad(FileState& file, const XString& reason);
    // Counts and logs the skipped unit of rows being closed.
    void Skipped(FileState& file);
    // codeFault: why the value of a code row cannot be a code (empty when it can).
    void HandleMetadata(FileState& file, const std::vector<XString>& fields, const XString& codeFault);
    // Places the working airport (pending list, write list or dropped) and
    // resets it; flushes full lists when flush is set.
    void Finalise(FileState& file, bool flush);
    // One batch: the airports and their rows, in the transaction of the
    // pack's batches written since the last commit.
    void WriteBatch(std::vector<AptAirport>& list, uint32_t sceneId, const XString& packName, bool byCountryText);
    // The values of the inserts of a batch, kept from row to row.
    struct Inserts;
    // false when the airport is not written (a stored one stays).
    bool WriteAirport(LocalDBData& db, Inserts& inserts, AptAirport& airport, uint32_t sceneId, bool standardPack,
                      uint32_t countryId);
    LocalDBData& Writer();
    // The pack's open transaction: committed at the pack's end once its file
    // was read whole; rolled back by a refusal, a failure or a stop.
    void CommitWrites();
    void RollbackWrites();

    // Airports written since the last loader was made (process-wide; every
    // new loader sets it to 0).
    static std::atomic<uint32_t> importedAirfields;
    AirportLoader* owner;
    bool joinOnDelete = true;
    XString packName;
    CountryResolver resolver;
    std::vector<AptAirport> pendingA;
    std::vector<AptAirport> pendingB;
    uint32_t icaoIdCounter = 0;
    uint32_t rstIdCounter = 0;
    uint32_t twIdCounter = 0;
    uint32_t trIdCounter = 0;
    uint32_t rwyIdCounter = 0;
    uint32_t trZuordIdCounter = 0;
    std::atomic<bool> stop{false};
    LoaderThread loader;
    bool packFailed = false;
    XString filePath;  // of the file being read
    Counts packCounts;
    Counts runCounts;
    // The run's files refused or read with skipped airports, for the player.
    std::vector<G_WRAPPER::RefusedFile> runRefused;
    // Every code stored when the run began or written since (a code whose
    // row went since may stay): a code not in it needs no look-up.
    std::unordered_set<XString> storedCodes;
    std::unique_ptr<LocalDBData> writer;
};
