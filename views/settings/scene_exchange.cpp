#include "views/settings/scene_exchange.h"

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

namespace scene_exchange {

namespace {

constexpr const char* kLocationTable = "ts_scene_locations";
constexpr const char* kSceneTable = "ts_object_scenes";
constexpr const char* kObjectTable = "ts_object_scenes_zuord";

uint32_t FirstUInt(LocalDBData& db) {
    return db.HasRow(0) ? static_cast<uint32_t>(ValueToDouble(db.GetValue(0u, 0))) : 0u;
}

uint32_t FieldUInt(const XString& field) {
    const double v = exchange_file::ReadReal(field);
    return v > 0.0 ? static_cast<uint32_t>(v) : 0u;
}

bool FieldBool(const XString& field) { return exchange_file::ReadReal(field) != 0.0; }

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
        const uint32_t s = static_cast<uint32_t>(ValueToDouble(scenes.GetValue(0u, static_cast<int32_t>(r))));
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

bool CheckObjects(const std::vector<CsvRow>& rows, std::vector<uint32_t>& objectIds, XString& missing) {
    return RethrowStyle(2006202217, "CheckObjects(...)", [&] {
        bool complete = true;
        objectIds.assign(rows.size(), 0u);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].table != kObjectTable) continue;
            bool found = false;
            const XString file = exchange_file::ColumnValue(rows[i], "file_name", &found);
            if (!found) continue;
            objectIds[i] = GetObjectId(file);
            if (objectIds[i] == 0) {
                missing += file + "\n";
                complete = false;
            }
        }
        return complete;
    });
}

void InsertNewScenes(const std::vector<CsvRow>& rows, const std::vector<uint32_t>& objectIds) {
    try {
        UnitOfWork unit(USR_DATA);
        LocalDBData db(USR_DATA, true);
        location_queries::HighestSceneLocationId(db);
        const uint32_t newLoc = FirstUInt(db) + 1;
        location_queries::HighestObjectSceneId(db);
        uint32_t ms = FirstUInt(db);
        location_queries::HighestSceneAssignmentId(db);
        uint32_t mz = FirstUInt(db);

        bool anyLocation = false;
        for (const CsvRow& row : rows) {
            if (row.table != kLocationTable) continue;
            anyLocation = true;
            DataContList p;
            p.Add(DataCont(newLoc));
            for (const CsvColumn& c : row.columns) {
                if (c.name == "loc_lat" || c.name == "loc_lon") p.Add(DataCont(exchange_file::ReadReal(c.value)));
                else if (c.name == "loc_name") p.Add(DataCont(c.value));
                else if (c.name == "auto_load_in_range" || c.name == "spawn_random_scene")
                    p.Add(DataCont(FieldBool(c.value)));
            }
            location_queries::InsertSceneLocation(db, &p);
        }
        if (!anyLocation)
            throw ErrorList(2006202209, "Tabelle ts_scene_locations in Scenenimportdatei nicht gefunden!");

        bool anyScene = false;
        for (const CsvRow& scene : rows) {
            if (scene.table != kSceneTable) continue;
            anyScene = true;
            const uint32_t newScene = ++ms;
            uint32_t oldScene = 0;
            DataContList p;
            p.Add(DataCont(newScene));
            for (const CsvColumn& c : scene.columns) {
                if (c.name == "scene_name" || c.name == "scene_sound_wav") p.Add(DataCont(c.value));
                else if (c.name == "scene_id") oldScene = FieldUInt(c.value);
            }
            location_queries::InsertObjectScene(db, &p);
            DataContList link = MakeParamList({DataCont(newScene), DataCont(newLoc)});
            location_queries::LinkImportedScene(db, &link);

            bool anyObject = false;
            for (size_t i = 0; i < rows.size(); ++i) {
                if (rows[i].table != kObjectTable) continue;
                anyObject = true;
                // Every object line draws a number on every scene pass.
                ++mz;
                DataContList o;
                o.Add(DataCont(newScene));
                o.Add(DataCont(mz));
                o.Add(DataCont(i < objectIds.size() ? objectIds[i] : 0u));
                bool ours = true;
                for (const CsvColumn& c : rows[i].columns) {
                    if (c.name == "scene_id") {
                        if (FieldUInt(c.value) != oldScene) {
                            ours = false;
                            break;
                        }
                    } else if (c.name == "x_offset" || c.name == "z_offset" || c.name == "y_offset" ||
                               c.name == "rotate_by") {
                        o.Add(DataCont(exchange_file::ReadReal(c.value)));
                    }
                }
                if (ours) location_queries::ImportSceneAssignment(db, &o);
            }
            if (!anyObject)
                throw ErrorList(2006202211, "Tabelle ts_object_scenes_zuord in Scenenimportdatei nicht gefunden!");
        }
        if (!anyScene) throw ErrorList(2006202210, "Tabelle ts_object_scenes in Scenenimportdatei nicht gefunden!");
        unit.Commit();
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2006202153, global_get_text(1) + "InsertNewScenes(...)");
    }
}

ImportResult ImportFile(const XString& path, XString& missing) {
    std::vector<CsvRow> rows;
    CSVImportExport reader;
    if (!reader.ReadCsvFile(path, rows)) return ImportResult::Unreadable;
    return SwallowStyle(200151159, "ImportScenes(...)", ImportResult::Failed, [&] {
        std::vector<uint32_t> ids;
        if (!CheckObjects(rows, ids, missing)) return ImportResult::MissingObjects;
        InsertNewScenes(rows, ids);
        return ImportResult::Imported;
    });
}

}  // namespace scene_exchange
