// One point of interest as a ".xpoi" exchange file: the export of a point
// and the import of a file under a new id.
#pragma once

#include <cstdint>
#include <vector>

#include "core/csv.h"
#include "core/job.h"
#include "core/xstring.h"
#include "views/settings/exchange_file.h"

namespace poi_exchange {

// "poi_" + the first 10 characters of the name + "_YYYYMMDD_HHMMSS.xpoi".
XString FileName(const XString& name, int64_t wallSeconds);
// The file's content for the point (empty for id 0).
XString ExportContent(uint32_t poiId);

enum class ExportResult { Written, NothingSelected, NotWritten };
// Writes the point into a new file of the export folder; path receives the
// file's path when written.
ExportResult ExportPoi(uint32_t poiId, const XString& name, XString& path);

// Inserts the point of every "ts_pois" block, each under the next free id,
// in one transaction, and hands back how many; raises ErrorList (nothing
// inserted) on failure. duplicate is set when a point of a name the player
// cannot tell from this one (exchange_file::NameKey) exists already or came
// earlier in the file; duplicateAt then receives its line and name. A file
// with more points than ids are left is refused up front, refusal receiving
// the reason. A stop of the job between rows rolls back (ErrorList,
// import_guard).
uint32_t InsertPois(const std::vector<CsvRow>& rows, bool* duplicate = nullptr, XString* duplicateAt = nullptr,
                    const JobStop* stop = nullptr, XString* refusal = nullptr);

// The file's rules, checked before anything is written: at least one
// "ts_pois" row, each with its columns (by name, in any order), as many
// fields as its header names, latitude -90 to 90, longitude -180 to 180 and
// a name.
constexpr uint32_t kPoiRefused = 2612159811u;
exchange_file::Verdict CheckRows(const std::vector<CsvRow>& rows);

enum class ImportResult { Imported, Unreadable, Duplicate, Refused, Failed };
// Reads, checks and inserts one file; detail receives the message for the
// player: how many points were imported, the reason of a refusal (also
// logged), the line and name of a duplicate, why the file could not be read
// or why writing failed. Any thread: the page runs it on a job, whose stop
// ends it with nothing written (Failed, logged, detail saying so).
ImportResult ImportFile(const XString& path, XString* detail = nullptr, const JobStop* stop = nullptr);

}  // namespace poi_exchange
