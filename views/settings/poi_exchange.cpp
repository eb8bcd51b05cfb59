#include "views/settings/poi_exchange.h"

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/location_queries.h"
#include "ui/binding.h"
#include "views/settings/exchange_file.h"

namespace poi_exchange {

namespace {

constexpr const char* kPoiTable = "ts_pois";
constexpr size_t kNameChars = 10;

// The first n characters of a UTF-8 text, never cutting one in two.
XString FirstChars(const XString& text, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;
        if (count++ == n) return XString(text.substr(0, i));
    }
    return text;
}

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

void InsertPois(const std::vector<CsvRow>& rows, bool* duplicate) {
    if (duplicate) *duplicate = false;
    try {
        UnitOfWork unit(USR_DATA);
        LocalDBData db(USR_DATA, true);
        location_queries::HighestPoiId(db);
        const uint32_t newId =
            (db.HasRow(0) ? static_cast<uint32_t>(ValueToDouble(db.GetValue(0u, 0))) : 0u) + 1;
        bool any = false;
        for (const CsvRow& row : rows) {
            if (row.table != kPoiTable) continue;
            any = true;
            const XString name = exchange_file::ColumnValue(row, "poi_bez");
            LocalDBData check(USR_DATA, true);
            DataContList byName = MakeParamList({DataCont(name)});
            location_queries::PoiIdByName(check, &byName);
            if (check.HasRow(0)) {
                if (duplicate) *duplicate = true;
                throw ErrorList(2006211205, "Poi gibt es bereits.");
            }
            DataContList p = MakeParamList(
                {DataCont(newId), DataCont(exchange_file::ReadReal(exchange_file::ColumnValue(row, "latitude"))),
                 DataCont(exchange_file::ReadReal(exchange_file::ColumnValue(row, "longitude"))), DataCont(name)});
            location_queries::InsertPoi(db, &p);
        }
        if (!any) throw ErrorList(2006211222, "Tabelle ts_pois in Scenenimportdatei nicht gefunden!");
        unit.Commit();
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2006211220, global_get_text(1) + "InsertPois(...)");
    }
}

ImportResult ImportFile(const XString& path) {
    std::vector<CsvRow> rows;
    CSVImportExport reader;
    if (!reader.ReadCsvFile(path, rows)) return ImportResult::Unreadable;
    bool duplicate = false;
    try {
        InsertPois(rows, &duplicate);
        return ImportResult::Imported;
    } catch (const ErrorList&) {
        // Logged when made.
    }
    return duplicate ? ImportResult::Duplicate : ImportResult::Failed;
}

}  // namespace poi_exchange
