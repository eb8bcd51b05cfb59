#include "views/settings/scene_exchange.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/location_queries.h"
#include "ui/binding.h"
#include "views/settings/exchange_file.h"
#include "views/settings/import_guard.h"

namespace scene_exchange {

namespace {

constexpr const char* kLocationTable = "ts_scene_locations";
constexpr const char* kSceneTable = "ts_object_scenes";
constexpr const char* kObjectTable = "ts_object_scenes_zuord";

uint32_t FirstUInt(LocalDBData& db) { return db.HasRow(0) ? import_guard::IdOf(db.GetValue(0u, 0)) : 0u; }

// The highest id of a table's MAX(...) read.
uint64_t FirstId(LocalDBData& db) { return db.HasRow(0) ? import_guard::HighestId(db.GetValue(0u, 0)) : 0u; }

// Texts of the refusals.
constexpr uint32_t kMissingColumnText = 2612159863u;  // "the column #?1 is missing."
constexpr uint32_t kShortLineText = 2612159864u;      // "the line has fewer fields than ..."
constexpr uint32_t kNoLocationText = 2612159865u;
constexpr uint32_t kTwoLocationsText = 2612159866u;
constexpr uint32_t kNoSceneText = 2612159867u;        // object line of no scene of the file
constexpr uint32_t kSceneTwiceText = 2612159868u;
constexpr uint32_t kImportedText = 2612118462u;
// "The ids of #?1 are running out: #?3 are left, the file needs #?2. ..."
constexpr uint32_t kIdSpaceText = 2612181851u;
constexpr uint32_t kIdSpaceCode = 2612181852u;

// The columns each table of the file must carry, with the rule of each:
// a number's range, a name, a sound file or a text as it is.
enum class Kind { Number, Name, Sound, Text };
struct ColumnRule {
    const char* name;
    Kind kind;
    bool whole;
    double min, max;
};
constexpr double kMaxId = 4294967295.0;
constexpr double kMaxOffset = 100000.0;  // metres from the location
const ColumnRule kLocationColumns[] = {
    {"loc_lat", Kind::Number, false, -90.0, 90.0},   {"loc_lon", Kind::Number, false, -180.0, 180.0},
    {"loc_name", Kind::Name, false, 0, 0},           {"auto_load_in_range", Kind::Number, true, 0.0, 1.0},
    {"spawn_random_scene", Kind::Number, true, 0.0, 1.0},
};
const ColumnRule kSceneColumns[] = {
    {"scene_id", Kind::Number, true, 1.0, kMaxId},
    {"scene_name", Kind::Name, false, 0, 0},
    {"scene_sound_wav", Kind::Sound, false, 0, 0},
};
const ColumnRule kObjectColumns[] = {
    {"scene_id", Kind::Number, true, 1.0, kMaxId},
    {"file_name", Kind::Text, false, 0, 0},
    {"x_offset", Kind::Number, false, -kMaxOffset, kMaxOffset},
    {"z_offset", Kind::Number, false, -kMaxOffset, kMaxOffset},
    {"y_offset", Kind::Number, false, -kMaxOffset, kMaxOffset},
    {"rotate_by", Kind::Number, false, -360.0, 360.0},
};

// The rule a row breaks first, with its line; accepted when it keeps all.
template <size_t N>
exchange_file::Verdict RowVerdict(const CsvRow& row, const ColumnRule (&rules)[N]) {
    using exchange_file::Verdict;
    if (row.fields < static_cast<int32_t>(row.ColumnCount())) return Verdict::Refuse(kShortLineText, {}, row.line);
    for (const ColumnRule& r : rules) {
        bool found = false;
        const XString value = row.Value(r.name, &found);
        if (!found) return Verdict::Refuse(kMissingColumnText, {r.name}, row.line);
        Verdict v;
        double number = 0.0;
        XString name;
        switch (r.kind) {
            case Kind::Number: v = exchange_file::RangeCheck(DataCont(value), r.name, r.min, r.max, r.whole, number); break;
            case Kind::Name: v = exchange_file::NameCheck(value, r.name, false, name, row.Quoted(r.name)); break;
            case Kind::Sound: v = exchange_file::SoundCheck(value, r.name); break;
            case Kind::Text: break;
        }
        if (v.refused) return v.At(row.line);
    }
    return Verdict::Accept();
}

// A name column as it is stored (the rows were checked).
XString StoredName(const CsvRow& row, const char* column) {
    XString name;
    exchange_file::NameCheck(row.Value(column), column, false, name, row.Quoted(column));
    return name;
}

double FieldNumber(const CsvRow& row, const char* column) {
    double v = 0.0;
    exchange_file::NumberOf(DataCont(exchange_file::ColumnValue(row, column)), v);
    return v;
}

// An id column; 0 for a value that is no id (CheckRows refuses it).
uint32_t FieldId(const CsvRow& row, const char* column) {
    const double v = FieldNumber(row, column);
    return v >= 1.0 && v <= kMaxId ? static_cast<uint32_t>(v) : 0u;
}

}  // namespace

XString ExportContent(uint32_t locId) {
    if (locId == 0) return XString();
    LocalDBData db(USR_DATA, true);
    DataContList p = MakeParamList({DataCont(locId)});
    XString content = exchange_file::HeaderLine(kLocationTable, {"loc_lat", "loc_lon", "loc_name",
                                                                 "auto_load_in_range", "spawn_random_scene"}) +
                      "\n";
    location_queries::SceneLocationForExport(db, &p);
    content += exchange_file::DataLines(db);

    LocalDBData scenes(USR_DATA, true);
    DataContList sp = MakeParamList({DataCont(locId)});
    location_queries::SceneIdsOfLocation(scenes, &sp);
    for (uint32_t r = 0; scenes.HasRow(r); ++r) {
        const uint32_t s = import_guard::IdOf(scenes.GetValue(0u, static_cast<int32_t>(r)));
        DataContList q = MakeParamList({DataCont(s)});
        content += exchange_file::HeaderLine(kSceneTable, {"scene_id", "scene_name", "scene_sound_wav"}) + "\n";
        location_queries::ObjectSceneForExport(db, &q);
        content += exchange_file::DataLines(db);
        content += exchange_file::HeaderLine(kObjectTable, {"scene_id", "file_name", "x_offset", "z_offset",
                                                            "y_offset", "rotate_by"}) +
                   "\n";
        DataContList o = MakeParamList({DataCont(s)});
        location_queries::SceneAssignmentsForExport(db, &o);
        content += exchange_file::DataLines(db);
    }
    return content;
}

ExportResult ExportLocation(uint32_t locId, const XString& locName, XString& path) {
    return RethrowStyle(200151160, "ExportScenes(...)", [&] {
        // With no location there is nothing to write: no empty file is made.
        if (locId == 0) return ExportResult::NothingSelected;
        const XString content = ExportContent(locId);
        const XString name = exchange_file::FileName("scene_loc_", locName, zclock::WallSeconds(), ".xscenes");
        return exchange_file::WriteNewFile(global_get_export_path(), name, content, path)
                   ? ExportResult::Written
                   : ExportResult::NotWritten;
    });
}

uint32_t GetObjectId(const XString& fileName) {
    return RethrowStyle(2006202221, "GetObjectId(...)", [&] {
        LocalDBData db(USR_DATA, true);
        DataContList p = MakeParamList({DataCont(fileName)});
        location_queries::ObjectIdByFileName(db, &p);
        return FirstUInt(db);
    });
}

CheckResult CheckRows(const std::vector<CsvRow>& rows, const JobStop* stop) {
    using exchange_file::Verdict;
    int locations = 0;
    std::unordered_set<uint32_t> scenes;
    auto refused = [](const Verdict& v) { return CheckResult{kRowRefused, v.Text()}; };
    for (const CsvRow& row : rows) {
        import_guard::CheckStop(stop);
        Verdict why;
        if (row.Table() == kLocationTable) {
            why = RowVerdict(row, kLocationColumns);
            if (!why.refused && ++locations > 1) why = Verdict::Refuse(kTwoLocationsText, {}, row.line);
        } else if (row.Table() == kSceneTable) {
            why = RowVerdict(row, kSceneColumns);
            const uint32_t id = why.refused ? 0u : FieldId(row, "scene_id");
            if (!why.refused && !scenes.insert(id).second)
                why = Verdict::Refuse(kSceneTwiceText, {std::to_string(id)}, row.line);
        }
        if (why.refused) return refused(why);
    }
    if (locations == 0) return {2006202209u, Verdict::Refuse(kNoLocationText).Text()};
    // A location without scenes and scenes without objects are kept: the
    // editor holds them and exports them so, and its own file must come back.
    // Object lines belong to a scene of the file.
    for (const CsvRow& row : rows) {
        if (row.Table() != kObjectTable) continue;
        import_guard::CheckStop(stop);
        Verdict why = RowVerdict(row, kObjectColumns);
        if (!why.refused && !scenes.count(FieldId(row, "scene_id")))
            why = Verdict::Refuse(kNoSceneText, {}, row.line);
        if (why.refused) return refused(why);
    }
    return {};
}

bool CheckObjects(const std::vector<CsvRow>& rows, std::vector<uint32_t>& objectIds, XString& missing,
                  const JobStop* stop) {
    return RethrowStyle(2006202217, "CheckObjects(...)", [&] {
        bool complete = true;
        objectIds.assign(rows.size(), 0u);
        // Each name is looked up once, however many lines place it.
        std::unordered_map<std::string, uint32_t> known;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Table() != kObjectTable) continue;
            import_guard::CheckStop(stop);
            bool found = false;
            const XString file = exchange_file::ColumnValue(rows[i], "file_name", &found);
            if (!found) continue;
            const auto at = known.find(file);
            const bool first = at == known.end();
            objectIds[i] = first ? known.emplace(file, GetObjectId(file)).first->second : at->second;
            if (objectIds[i] == 0) {
                // Each missing name once, however many lines place it.
                if (first) missing += file + "\n";
                complete = false;
            }
        }
        return complete;
    });
}

void InsertNewScenes(const std::vector<CsvRow>& rows, const std::vector<uint32_t>& objectIds, const JobStop* stop,
                     XString* refusal) {
    try {
        UnitOfWork unit(USR_DATA);
        LocalDBData db(USR_DATA, true);
        const import_guard::StopScope stopping(db, stop);
        location_queries::HighestSceneLocationId(db);
        const uint64_t ml = FirstId(db);
        location_queries::HighestObjectSceneId(db);
        uint64_t ms = FirstId(db);
        location_queries::HighestSceneAssignmentId(db);
        uint64_t mz = FirstId(db);

        // Each scene and each object line stored takes the next number of
        // its table; ids are unsigned 32-bit, so a file that would need more
        // than are left is refused before anything is written.
        uint64_t scenes = 0, objects = 0;
        for (const CsvRow& row : rows) {
            if (row.Table() == kSceneTable) ++scenes;
            if (row.Table() == kObjectTable) ++objects;
        }
        const struct {
            const char* table;
            uint64_t highest, needed;
        } spaces[] = {{kLocationTable, ml, 1}, {kSceneTable, ms, scenes}, {kObjectTable, mz, objects}};
        for (const auto& s : spaces) {
            const uint64_t left = import_guard::IdsLeft(s.highest);
            if (s.needed <= left) continue;
            const XString why = exchange_file::Verdict::Refuse(
                                    kIdSpaceText, {s.table, std::to_string(s.needed), std::to_string(left)})
                                    .Text();
            if (refusal) *refusal = why;
            throw ErrorList(kIdSpaceCode, "Scene import refused: " + why);
        }
        const uint32_t newLoc = static_cast<uint32_t>(ml + 1);

        // The rows were checked (CheckRows): one location, every column
        // present and in range. Values are taken by column name.
        for (const CsvRow& row : rows) {
            if (row.Table() != kLocationTable) continue;
            DataContList p = MakeParamList(
                {DataCont(newLoc), DataCont(FieldNumber(row, "loc_lat")), DataCont(FieldNumber(row, "loc_lon")),
                 DataCont(StoredName(row, "loc_name")),
                 DataCont(FieldNumber(row, "auto_load_in_range") != 0.0),
                 DataCont(FieldNumber(row, "spawn_random_scene") != 0.0)});
            location_queries::InsertSceneLocation(db, &p);
        }
        // The object lines of each scene id, in file order.
        std::unordered_map<uint32_t, std::vector<size_t>> objectsOf;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Table() != kObjectTable) continue;
            objectsOf[FieldId(rows[i], "scene_id")].push_back(i);
        }
        for (const CsvRow& scene : rows) {
            if (scene.Table() != kSceneTable) continue;
            import_guard::CheckStop(stop);
            const uint32_t newScene = static_cast<uint32_t>(++ms);
            const uint32_t oldScene = FieldId(scene, "scene_id");
            DataContList p = MakeParamList({DataCont(newScene), DataCont(StoredName(scene, "scene_name")),
                                            DataCont(exchange_file::ColumnValue(scene, "scene_sound_wav"))});
            location_queries::InsertObjectScene(db, &p);
            DataContList link = MakeParamList({DataCont(newScene), DataCont(newLoc)});
            location_queries::LinkImportedScene(db, &link);

            const auto own = objectsOf.find(oldScene);
            if (own == objectsOf.end()) continue;
            for (const size_t i : own->second) {
                import_guard::CheckStop(stop);
                const uint32_t zuord = static_cast<uint32_t>(++mz);
                DataContList o = MakeParamList(
                    {DataCont(newScene), DataCont(zuord), DataCont(i < objectIds.size() ? objectIds[i] : 0u),
                     DataCont(FieldNumber(rows[i], "x_offset")), DataCont(FieldNumber(rows[i], "z_offset")),
                     DataCont(FieldNumber(rows[i], "y_offset")), DataCont(FieldNumber(rows[i], "rotate_by"))});
                location_queries::ImportSceneAssignment(db, &o);
            }
        }
        import_guard::CheckStop(stop);
        unit.Commit();
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2006202153, global_get_text(1) + "InsertNewScenes(...)");
    }
}

ImportResult ImportFile(const XString& path, XString& detail, const JobStop* stop) {
    std::vector<CsvRow> rows;
    CSVImportExport reader;
    CsvRefusal limit;
    const bool read = reader.ReadCsvFile(path, rows, &limit, stop);
    if (import_guard::Stopped(stop)) {
        detail = exchange_file::StoppedText();
        return ImportResult::Failed;
    }
    if (!read) {
        const exchange_file::Verdict why = exchange_file::ReadVerdict(limit);
        if (!why.refused) {
            detail = exchange_file::UnreadableText(limit);
            return ImportResult::Unreadable;
        }
        detail = why.Text();
        error_log_write(kRowRefused, "Scene import refused: " + path + ": " + detail);
        return ImportResult::Refused;
    }
    ClearLastSqliteFailure();
    const ImportResult result = SwallowStyle(200151159, "ImportScenes(...)", ImportResult::Failed, [&] {
        const CheckResult check = CheckRows(rows, stop);
        if (check.code != 0) {
            error_log_write(check.code, "Scene import refused: " + path + ": " + check.reason);
            detail = check.reason;
            return ImportResult::Refused;
        }
        std::vector<uint32_t> ids;
        if (!CheckObjects(rows, ids, detail, stop)) {
            // The first names are shown; a box of thousands helps nobody.
            constexpr int kShownNames = 20;
            size_t end = 0;
            for (int n = 0; n < kShownNames && end != XString::npos; ++n) {
                end = detail.find('\n', end);
                if (end != XString::npos) ++end;
            }
            if (end != XString::npos && end < detail.size()) detail = detail.substr(0, end) + "...\n";
            return ImportResult::MissingObjects;
        }
        XString refusal;
        try {
            InsertNewScenes(rows, ids, stop, &refusal);
        } catch (const ErrorList&) {
            // Logged when made; nothing was written.
            if (refusal.empty()) throw;
            detail = refusal;
            return ImportResult::Refused;
        }
        size_t scenes = 0, objects = 0;
        for (const CsvRow& row : rows) {
            scenes += row.Table() == kSceneTable;
            objects += row.Table() == kObjectTable;
        }
        detail = exchange_file::FilledText(kImportedText, {std::to_string(scenes), std::to_string(objects)});
        return ImportResult::Imported;
    });
    if (result == ImportResult::Failed)
        detail = import_guard::Stopped(stop) ? exchange_file::StoppedText()
                                             : exchange_file::WriteFailureText(LastSqliteFailure());
    return result;
}

}  // namespace scene_exchange
