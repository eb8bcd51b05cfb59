// One scene location with its scenes and their objects as a ".xscenes"
// exchange file: the export of a location and the import of a file under
// new ids (objects matched by their file name).
#pragma once

#include <cstdint>
#include <vector>

#include "core/csv.h"
#include "core/job.h"
#include "core/xstring.h"

namespace scene_exchange {

enum class ExportResult { Written, NothingSelected, NotWritten };

// The file's content for the location (empty for id 0).
XString ExportContent(uint32_t locId);
// Writes the location into a new file of the export folder; path receives
// the file's path when written.
ExportResult ExportLocation(uint32_t locId, const XString& locName, XString& path);

// obj_id of an object file; 0 when ts_objects does not hold it.
uint32_t GetObjectId(const XString& fileName);
// Fills objectIds (one per row, 0 for rows that are no object line) and
// appends every missing file name and "\n" to missing; true when none is.
// Raises the import's stop between lines (import_guard).
bool CheckObjects(const std::vector<CsvRow>& rows, std::vector<uint32_t>& objectIds, XString& missing,
                  const JobStop* stop = nullptr);
// The file's rules, checked before anything is written: one location row;
// every row with all its table's columns (by name, in any order), as many
// fields as its header names, every number in its range, names of a bounded
// length and a sound that is a bare name of the game's sounds; scene ids
// once each; every object line of a scene of the file. code 0 when kept,
// else the code to log and the reason to show (with the line). Raises the
// import's stop between lines (import_guard).
constexpr uint32_t kRowRefused = 2612159810u;
struct CheckResult {
    uint32_t code = 0;
    XString reason;
};
CheckResult CheckRows(const std::vector<CsvRow>& rows, const JobStop* stop = nullptr);
// Inserts the location, its scenes and their objects with new ids in one
// transaction; raises ErrorList (nothing inserted) on failure. The rows
// are ones CheckRows kept. Each table's new ids follow its highest one,
// one per row stored; a file that needs more ids than the unsigned 32-bit
// space has left is refused before anything is written (refusal receives
// the reason). A stop of the job between rows rolls everything back.
void InsertNewScenes(const std::vector<CsvRow>& rows, const std::vector<uint32_t>& objectIds,
                     const JobStop* stop = nullptr, XString* refusal = nullptr);

enum class ImportResult { Imported, Unreadable, MissingObjects, Refused, Failed };
// Reads, checks and inserts one file; detail receives the missing names
// (MissingObjects), the reason (Refused, also logged; a file beyond the
// reader's limits too), why the file could not be read (Unreadable), why
// writing failed (Failed: a failure of the database, logged) or how many
// scenes and objects came in (Imported). Any thread: the page runs it on a
// job, whose stop ends it early with nothing written (Failed, logged,
// detail saying so).
ImportResult ImportFile(const XString& path, XString& detail, const JobStop* stop = nullptr);

}  // namespace scene_exchange
