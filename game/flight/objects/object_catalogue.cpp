// The random choice of objects from the player's object catalogue.
#include <algorithm>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/random.h"
#include "database/local_db_data.h"
#include "game/flight/objects/object_handler.h"
#include "game/location_queries.h"

bool ObjectHandler::get_random_object(int32_t category, int32_t count, std::vector<PlacedObject>& target,
                                      const XString& folder, std::optional<std::vector<PlacedObject>>* rows) {
    try {
        std::vector<PlacedObject> candidates;
        if (rows && *rows) {
            candidates = **rows;
        } else {
            LocalDBData db(USR_DATA, true);
            DataContList params;
            params.Add(DataCont(folder));
            db.DoSQL("SELECT file_name, folder FROM ts_objects WHERE zolt_folder = ? ", &params, false);
            for (uint32_t row = 0; db.HasRow(row); ++row) {
                const int32_t r = static_cast<int32_t>(row);
                PlacedObject o;
                o.file_name = db.GetValue(0u, r).GetString();
                o.path = db.GetValue(1u, r).GetString() + o.file_name;
                o.category = category;
                candidates.push_back(std::move(o));
            }
            if (rows) *rows = candidates;
        }
        // The test follows the pick: count 0 still takes one, a negative count takes all.
        const uint64_t wanted = static_cast<uint64_t>(static_cast<int64_t>(count));
        std::vector<PlacedObject> chosen;
        while (!candidates.empty()) {
            const int r = global_get_random(1, static_cast<int>(candidates.size()));
            PlacedObject pick = std::move(candidates[static_cast<size_t>(r - 1)]);
            candidates.erase(candidates.begin() + (r - 1));
            pick.number = static_cast<int32_t>(chosen.size());
            chosen.push_back(std::move(pick));
            if (static_cast<uint64_t>(chosen.size()) >= wanted) break;
        }
        target.insert(target.end(), chosen.begin(), chosen.end());
        return !target.empty();
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        ErrorList logged(2105291720u, global_get_text(1) + "get_random_object(...)");
        return false;
    }
}

std::vector<XString> ObjectHandler::CatalogueFolderPaths(const XString& folder) {
    std::vector<XString> out;
    LocalDBData db(USR_DATA, true);
    DataContList params;
    params.Add(DataCont(folder));
    db.DoSQL("SELECT file_name, folder FROM ts_objects WHERE zolt_folder LIKE ?", &params, false);
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        const int32_t r = static_cast<int32_t>(row);
        out.push_back(db.GetValue(1u, r).GetString() + db.GetValue(0u, r).GetString());
    }
    return out;
}

void ObjectHandler::SetObjectData(std::vector<PlacedObject>& objects) {
    try {
        LocalDBData db(USR_DATA, true);
        for (PlacedObject& o : objects) {
            DataContList params;
            params.Add(DataCont(o.file_name));
            params.Add(DataCont(location_queries::kRampStartFolderPattern));
            db.DoSQL("SELECT obj_id, rotate_by FROM ts_objects WHERE file_name = ? AND zolt_folder LIKE ?", &params,
                     false);
            for (uint32_t row = 0; db.HasRow(row); ++row) {
                const int32_t r = static_cast<int32_t>(row);
                o.obj_id = static_cast<int32_t>(db.GetValue(0u, r).GetUInt());
                o.rotation = db.GetValue(1u, r).AsDouble();
                o.offset_x = o.offset_y = o.offset_z = 0.0;
            }
        }
    } catch (const ErrorList&) {
    } catch (...) {
        ErrorList logged(2005011229u, global_get_text(1) + "SetObjectData(...)");
    }
}

void ObjectHandler::PickRandomEntries(std::vector<XString>& list, int32_t n) {
    if (list.empty()) return;
    const size_t s = list.size();
    const size_t m = n < 0 ? s : std::min(s, static_cast<size_t>(n));
    std::vector<XString> result;
    // n 0 still keeps one entry.
    for (size_t i = 0; i <= s && result.size() < std::max<size_t>(m, 1); ++i) {
        if (list.empty()) break;
        const int r = global_get_random(0, static_cast<int>(list.size()) - 1);
        result.push_back(list[static_cast<size_t>(r)]);
        if (result.size() != m) list.erase(list.begin() + r);
    }
    list = std::move(result);
}
