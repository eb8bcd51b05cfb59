#include "views/settings/poi_exchange.h"

#include <string>
#include <unordered_set>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/encoding.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/location_queries.h"
#include "ui/binding.h"
#include "views/settings/exchange_file.h"
#include "views/settings/import_guard.h"

namespace poi_exchange {

namespace {

constexpr const char* kPoiTable = "ts_pois";
constexpr size_t kNameChars = 10;
constexpr uint32_t kShortLineText = 2612159864u;
constexpr uint32_t kMissingColumnText = 2612159863u;
constexpr uint32_t kNoPoiText = 2612159880u;
constexpr uint32_t kImportedText = 2612118461u;
// "The ids of #?1 are running out: #?3 are left, the file needs #?2. ..."
constexpr uint32_t kIdSpaceText = 2612181851u;
constexpr uint32_t kIdSpaceCode = 2612181854u;

// A point of the file as it is stored, or the rule its row breaks.
struct CheckedPoi {
    double lat = 0.0, lon = 0.0;
    XString name;
};
exchange_file::Verdict CheckRow(const CsvRow& row, CheckedPoi& out) {
    using exchange_file::Verdict;
    if (row.fields < static_cast<int32_t>(row.ColumnCount())) return Verdict::Refuse(kShortLineText, {}, row.line);
    if (const char* missing = exchange_file::MissingColumn(row, {"latitude", "longitude", "poi_bez"}))
        return Verdict::Refuse(kMissingColumnText, {missing}, row.line);
    Verdict v = exchange_file::RangeCheck(DataCont(row.Value("latitude")), "latitude", -90.0, 90.0, false, out.lat);
    if (!v.refused) v = exchange_file::RangeCheck(DataCont(row.Value("longitude")), "longitude", -180.0, 180.0, false, out.lon);
    if (!v.refused)
        v = exchange_file::NameCheck(row.Value("poi_bez"), "poi_bez", true, out.name, row.Quoted("poi_bez"));
    return v.At(row.line);
}

// The first n characters of a UTF-8 text, never cutting one the player
// sees in two.
XString FirstChars(const XString& text, size_t n) { return XString(text.substr(0, global_cluster_cut(text, n))); }

}  // namespace

XString FileName(const XString& name, int64_t wallSeconds) {
    return exchange_file::FileName("poi_", FirstChars(name, kNameChars), wallSeconds, ".xpoi");
}

XString ExportContent(uint32_t poiId) {
    if (poiId == 0) return XString();
    LocalDBData db(USR_DATA, true);
    DataContList p = MakeParamList({DataCont(poiId)});
    location_queries::PoiForExport(db, &p);
    if (!db.HasRow(0)) return XString();
    return exchange_file::HeaderLine(kPoiTable, {"latitude", "longitude", "poi_bez"}) + "\n" +
           exchange_file::DataLines(db);
}

ExportResult ExportPoi(uint32_t poiId, const XString& name, XString& path) {
    return RethrowStyle(2006211219, "ExportPois(...)", [&] {
        const XString content = ExportContent(poiId);
        if (content.empty()) return ExportResult::NothingSelected;
        return exchange_file::WriteNewFile(global_get_export_path(), FileName(name, zclock::WallSeconds()), content,
                                           path)
                   ? ExportResult::Written
                   : ExportResult::NotWritten;
    });
}

uint32_t InsertPois(const std::vector<CsvRow>& rows, bool* duplicate, XString* duplicateAt, const JobStop* stop,
                    XString* refusal) {
    if (duplicate) *duplicate = false;
    try {
        UnitOfWork unit(USR_DATA);
        LocalDBData db(USR_DATA, true);
        const import_guard::StopScope stopping(db, stop);
        location_queries::HighestPoiId(db);
        const uint64_t highest = db.HasRow(0) ? import_guard::HighestId(db.GetValue(0u, 0)) : 0u;
        // Ids are unsigned 32-bit: a file with more points than ids are left
        // is refused before anything is written.
        uint64_t points = 0;
        for (const CsvRow& row : rows) points += row.Table() == kPoiTable;
        if (const uint64_t left = import_guard::IdsLeft(highest); points > left) {
            const XString why = exchange_file::Verdict::Refuse(
                                    kIdSpaceText, {kPoiTable, std::to_string(points), std::to_string(left)})
                                    .Text();
            if (refusal) *refusal = why;
            throw ErrorList(kIdSpaceCode, "Point import refused: " + why);
        }
        // Each point its own id, from the highest stored one on.
        uint32_t nextId = static_cast<uint32_t>(highest + 1);
        // The names stored, as the player tells them apart; the file's own
        // join them as they are inserted.
        std::unordered_set<std::string> taken;
        location_queries::PoiNames(db);
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            import_guard::CheckStop(stop);
            taken.insert(exchange_file::NameKey(db.GetValue(1u, static_cast<int32_t>(r)).GetText(0)));
        }
        uint32_t count = 0;
        for (const CsvRow& row : rows) {
            if (row.Table() != kPoiTable) continue;
            import_guard::CheckStop(stop);
            CheckedPoi poi;
            const exchange_file::Verdict why = CheckRow(row, poi);
            if (why.refused) throw ErrorList(kPoiRefused, "Point import refused: " + why.Text());
            const XString& name = poi.name;
            if (!taken.insert(exchange_file::NameKey(name)).second) {
                if (duplicate) *duplicate = true;
                if (duplicateAt) *duplicateAt = exchange_file::LinePrefix(row.line) + exchange_file::Spelled(name);
                throw ErrorList(2006211205, "Poi gibt es bereits.");
            }
            DataContList p = MakeParamList({DataCont(nextId), DataCont(poi.lat), DataCont(poi.lon), DataCont(name)});
            location_queries::InsertPoi(db, &p);
            ++nextId;
            ++count;
        }
        if (count == 0) throw ErrorList(2006211222, "Tabelle ts_pois in Scenenimportdatei nicht gefunden!");
        import_guard::CheckStop(stop);
        unit.Commit();
        return count;
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2006211220, global_get_text(1) + "InsertPois(...)");
    }
}

exchange_file::Verdict CheckRows(const std::vector<CsvRow>& rows) {
    bool any = false;
    for (const CsvRow& row : rows) {
        if (row.Table() != kPoiTable) continue;
        any = true;
        CheckedPoi poi;
        exchange_file::Verdict why = CheckRow(row, poi);
        if (why.refused) return why;
    }
    return any ? exchange_file::Verdict::Accept() : exchange_file::Verdict::Refuse(kNoPoiText);
}

ImportResult ImportFile(const XString& path, XString* detail, const JobStop* stop) {
    std::vector<CsvRow> rows;
    CSVImportExport reader;
    CsvRefusal limit;
    // The file is refused whole, with its line and the reason.
    auto refuse = [&](const exchange_file::Verdict& why) {
        const XString text = why.Text();
        error_log_write(kPoiRefused, "Point import refused: " + path + ": " + text);
        if (detail) *detail = text;
        return ImportResult::Refused;
    };
    auto stopped = [&]() {
        if (detail) *detail = exchange_file::StoppedText();
        return ImportResult::Failed;
    };
    const bool read = reader.ReadCsvFile(path, rows, &limit, stop);
    if (import_guard::Stopped(stop)) return stopped();
    if (!read) {
        const exchange_file::Verdict why = exchange_file::ReadVerdict(limit);
        if (why.refused) return refuse(why);
        if (detail) *detail = exchange_file::UnreadableText(limit);
        return ImportResult::Unreadable;
    }
    const exchange_file::Verdict why = CheckRows(rows);
    if (why.refused) return refuse(why);
    bool duplicate = false;
    XString refusal;
    ClearLastSqliteFailure();
    try {
        const uint32_t count = InsertPois(rows, &duplicate, detail, stop, &refusal);
        if (detail) *detail = exchange_file::FilledText(kImportedText, {std::to_string(count)});
        return ImportResult::Imported;
    } catch (const ErrorList&) {
        // Logged when made.
    }
    if (import_guard::Stopped(stop)) return stopped();
    if (duplicate) return ImportResult::Duplicate;
    if (!refusal.empty()) {
        if (detail) *detail = refusal;
        return ImportResult::Refused;
    }
    if (detail) *detail = exchange_file::WriteFailureText(LastSqliteFailure());
    return ImportResult::Failed;
}

}  // namespace poi_exchange
