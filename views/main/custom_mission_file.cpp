// Custom mission templates as ".xmission" exchange files: the export of the
// selected template and the import of a chosen file.
#include <ctime>
#include <map>

#include "core/clock.h"
#include "core/csv.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/filereadwrite.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/accounts_db_maintenance.h"
#include "ui/binding.h"
#include "views/main/custom_contract_view.h"

namespace {

const char* const kHeader =
    "[ts_custom_missions; loc_name; custom_bez; icao_from; icao_to; pax_cnt; payload_weight;req_max_timelimit; "
    "max_timelimit;req_min_timelimit; min_timelimit;req_altitude; altitude;req_overflight; overflight_dest; "
    "poi_bez; ovrfl_loc_name;miss_type_id]";

// A stored value as the file holds it: texts as they are, numbers as plain
// digits when whole, nothing for a missing joined name.
XString FieldText(const DataCont& v) {
    if (v.GetType() == DC_TEXT) return v.GetString();
    if (v.IsNull() || v.GetType() == DC_UNDEFINED) return XString();
    const double d = ValueToDouble(v);
    if (d == static_cast<double>(static_cast<long long>(d))) return std::to_string(static_cast<long long>(d));
    return v.GetText(8);
}

XString Trimmed(const XString& s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
    return s.substr(a, b - a);
}

int32_t IntText(const XString& s) { return static_cast<int32_t>(ValueToDouble(DataCont(s))); }

}  // namespace

namespace customcontract {

XString ExportFileName(const XString& name, int64_t wallSeconds) {
    const std::time_t t = static_cast<std::time_t>(wallSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%F_%T", &local);
    XString raw = "cmiss_" + name.substr(0, 10) + "_" + stamp;
    XString out;
    for (char c : raw) {
        if (c == '\\' || c == '-' || c == ':' || c == '.') continue;
        if (c == ' ') c = '_';
        // Only letters, digits and "_": the name stays inside the folder.
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (keep) out += c;
    }
    return out + ".xmission";
}

}  // namespace customcontract

bool CustomContractSubView::ExportScenes(XString& path) {
    try {
        const uint32_t id = static_cast<uint32_t>(ValueToDouble(GetDBValue("custom_id")));
        if (id == 0) return false;  // nothing selected: no empty file
        const XString name =
            customcontract::ExportFileName(GetDBValue("custom_bez").GetString(), zclock::WallSeconds());
        LocalDBData db(USR_DATA, true);
        DataContList p = MakeParamList({DataCont(id)});
        db.DoSQL(
            "SELECT ts_scene_locations.loc_name, custom_bez, icao_from, icao_to, pax_cnt, payload_weight, "
            "req_max_timelimit, max_timelimit, req_min_timelimit, min_timelimit, req_altitude, altitude, "
            "req_overflight, overflight_dest, poi_bez, waypnt_loc.loc_name AS ovrfl_loc_name, miss_type_id FROM "
            "ts_custom_missions LEFT OUTER JOIN ts_scene_locations ON ts_scene_locations.loc_id = "
            "ts_custom_missions.loc_id LEFT OUTER JOIN ts_scene_locations AS waypnt_loc ON waypnt_loc.loc_id = "
            "ts_custom_missions.overflight_loc_id LEFT OUTER JOIN ts_pois ON ts_pois.poi_id = "
            "ts_custom_missions.overflight_poi_id WHERE custom_id = ? ",
            &p);
        if (!db.HasRow(0)) return false;
        XString content = XString(kHeader) + "\n";
        for (uint32_t c = 0; c < 17; ++c) content += (c ? ";" : "") + FieldText(db.GetValue(c, 0));
        content += "\n";
        path = global_get_export_path() + name;
        FileReadWrite file;
        if (!file.OpenFile(path, false)) return false;
        file.Write(content);
        const bool written = file.Flush();
        file.CloseFile();
        return written;
    } catch (ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(200151160, global_get_text(1) + "ExportScenes(...)");
    }
}

void CustomContractSubView::OnImportFileChosen(DataCont value) {
    const XString path = value.GetType() == DC_TEXT ? value.GetString() : XString();
    if (path.empty()) return;
    std::vector<CsvRow> rows;
    CSVImportExport reader;
    if (!reader.ReadCsvFile(path, rows)) {
        ShowMessageBox(DataCont(0), global_get_text(783), global_get_text(784) + path);
        return;
    }
    try {
        InsertCustomMission(rows);
    } catch (ErrorList&) {
        return;  // logged and told; nothing inserted
    }
    LoadDBData(false, true);
}

void CustomContractSubView::InsertCustomMission(const std::vector<CsvRow>& rows) {
    bool found = false;
    try {
        UnitOfWork unit(USR_DATA);
        LocalDBData db(USR_DATA, true);
        db.DoSQL("SELECT MAX(custom_id) FROM ts_custom_missions ");
        uint32_t next = (db.HasRow(0) ? static_cast<uint32_t>(ValueToDouble(db.GetValue(0u, 0))) : 0u) + 1u;

        // A name to its id; 0 refuses the file with the box and the code.
        auto lookup = [&](const char* sql, const XString& name, int text, uint32_t code) -> uint32_t {
            if (name.empty()) return 0;
            DataContList p = MakeParamList({DataCont(name)});
            db.DoSQL(sql, &p);
            const uint32_t id = db.HasRow(0) ? static_cast<uint32_t>(ValueToDouble(db.GetValue(0u, 0))) : 0u;
            if (id == 0) {
                ShowMessageBox(DataCont(0), global_get_text(808), global_get_text(text) + name);
                throw ErrorList(code, global_get_text(text) + name);
            }
            return id;
        };
        auto refuse = [](const XString& why) {
            throw ErrorList(error_code::kCustomImportRefused, "Custom mission import refused: " + why);
        };
        // An ICAO of the file: normalised and known, else the file is refused.
        auto airport = [&](const XString& icao, bool required) {
            const XString n = customcontract::NormaliseIcao(icao);
            double lat = 0.0, lon = 0.0;
            if ((required || !n.empty()) && !CheckIcao(n, lat, lon)) refuse("airport " + n);
            return n;
        };
        const char* const kLocation = "SELECT loc_id FROM ts_scene_locations WHERE loc_name = ? ";
        for (const CsvRow& row : rows) {
            if (Trimmed(row.table) != "ts_custom_missions") continue;
            found = true;
            std::map<XString, XString> v;
            for (const CsvColumn& c : row.columns) v[Trimmed(c.name)] = Trimmed(c.value);
            const int32_t type = IntText(v["miss_type_id"]);
            if (!customcontract::IsKnownType(type)) {
                ShowMessageBox(DataCont(0), global_get_text(808), global_get_text(48) + ": " + v["miss_type_id"]);
                refuse("mission type " + v["miss_type_id"]);
            }
            const uint32_t loc = lookup(kLocation, v["loc_name"], 809, 2006210141);
            const uint32_t poi = lookup("SELECT poi_id FROM ts_pois WHERE poi_bez = ? ", v["poi_bez"], 866, 2006301828);
            const uint32_t overLoc = lookup(kLocation, v["ovrfl_loc_name"], 809, 2006301827);
            const XString from = airport(v["icao_from"], true);
            const XString to = airport(v["icao_to"], false);
            const XString over = airport(v["overflight_dest"], false);
            DataContList p = MakeParamList(
                {DataCont(next), DataCont(loc), DataCont(v["custom_bez"]), DataCont(from), DataCont(to),
                 DataCont(IntText(v["pax_cnt"])), DataCont(IntText(v["payload_weight"])),
                 DataCont(IntText(v["req_max_timelimit"]) != 0), DataCont(IntText(v["max_timelimit"])),
                 DataCont(IntText(v["req_min_timelimit"]) != 0), DataCont(IntText(v["min_timelimit"])),
                 DataCont(IntText(v["req_altitude"]) != 0), DataCont(IntText(v["altitude"])),
                 DataCont(IntText(v["req_overflight"]) != 0), DataCont(over), DataCont(poi), DataCont(overLoc),
                 DataCont(type), DataCont(static_cast<uint32_t>(G_WRAPPER::GetActAccount()))});
            db.DoSQL(
                "INSERT INTO ts_custom_missions (custom_id, loc_id, custom_bez, icao_from, icao_to, pax_cnt, "
                "payload_weight, req_max_timelimit, max_timelimit, req_min_timelimit, min_timelimit,req_altitude, "
                "altitude,req_overflight, overflight_dest, overflight_poi_id, overflight_loc_id, miss_type_id, "
                "account_id)VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                &p);
            ++next;
        }
    } catch (ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2006210137, global_get_text(1) + "InsertCustomMission(...)");
    }
    if (!found) throw ErrorList(2006210135, "Tabelle ts_custom_missions in Scenenimportdatei nicht gefunden!");
}
