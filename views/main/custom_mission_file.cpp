// Custom mission templates as ".xmission" exchange files: the export of the
// selected template and the import of a chosen file.
#include <cmath>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/clock.h"
#include "core/csv.h"
#include "core/encoding.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/filereadwrite.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/accounts_db_maintenance.h"
#include "game/location_queries.h"
#include "game/mission_queries.h"
#include "ui/binding.h"
#include "ui/text_look.h"
#include "views/main/custom_contract_view.h"
#include "views/settings/exchange_file.h"
#include "views/settings/import_guard.h"

namespace {

const char* const kHeader =
    "[ts_custom_missions; loc_name; custom_bez; icao_from; icao_to; pax_cnt; payload_weight;req_max_timelimit; "
    "max_timelimit;req_min_timelimit; min_timelimit;req_altitude; altitude;req_overflight; overflight_dest; "
    "poi_bez; ovrfl_loc_name;miss_type_id]";

// A stored value as the file holds it: texts as fields the reader gives
// back whole, numbers as plain digits when whole, nothing for a missing
// joined name.
XString FieldText(const DataCont& v) {
    if (v.GetType() == DC_TEXT) return exchange_file::FieldText(v.GetString());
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

// The checked values are whole numbers in their ranges.
int32_t CheckedInt(const DataCont& v) { return v.IsNull() ? 0 : static_cast<int32_t>(ValueToDouble(v)); }

XString FileText(uint32_t id) { return exchange_file::RuleText(id); }

XString FileTextWith(uint32_t id, const XString& name) {
    XString text = FileText(id);
    global_str_replace_all(text, "#?1", name);
    return text;
}

// The columns a file's header must name; "the line has fewer fields than
// its header names"; "the column #?1 is missing".
const char* const kColumns[] = {"loc_name", "custom_bez", "icao_from", "icao_to", "pax_cnt", "payload_weight",
                                "req_max_timelimit", "max_timelimit", "req_min_timelimit", "min_timelimit",
                                "req_altitude", "altitude", "req_overflight", "overflight_dest", "poi_bez",
                                "ovrfl_loc_name", "miss_type_id"};
constexpr uint32_t kShortLineText = 2612159864u;
constexpr uint32_t kMissingColumnText = 2612159863u;
constexpr uint32_t kNoTemplateText = 2612118464u;
constexpr uint32_t kImportedText = 2612118463u;
// "The ids of #?1 are running out: #?3 are left, the file needs #?2. ..."
constexpr uint32_t kIdSpaceText = 2612181851u;
constexpr uint32_t kIdSpaceCode = 2612181853u;
// "#?1 holds a character that draws nothing, a space other than the blank
// or a layout control: "#?2". ..."
constexpr uint32_t kUnseenCodeText = 2612280201u;

}  // namespace

namespace customcontract {

XString ExportFileName(const XString& name, int64_t wallSeconds) {
    const std::time_t t = static_cast<std::time_t>(wallSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    // The first 10 characters of the name, written as UTF-8 (older
    // Windows-1252 names converted). Of ASCII only letters, digits and "_"
    // stay (a blank becomes "_"), so the name stays inside the folder; of the
    // rest, controls and invisible format marks go, every other character stays.
    XString out = "cmiss_";
    const XString head = name.substr(0, global_cluster_cut(name, 10));
    for (size_t pos = 0; pos < head.size();) {
        const uint32_t c = global_next_char(head, pos);
        if (c < 0x80) {
            const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
            if (c == ' ')
                out += '_';
            else if (keep)
                out += static_cast<char>(c);
            continue;
        }
        const bool invisible = c <= 0x9F || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
                               (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
                               c == kReplacementChar;
        if (!invisible) global_append_utf8(out, c);
    }
    return out + "_" + stamp + ".xmission";
}

}  // namespace customcontract

bool CustomContractSubView::ExportScenes(XString& path) {
    try {
        const uint32_t id = import_guard::IdOf(GetDBValue("custom_id"));
        if (id == 0) return false;  // nothing selected: no empty file
        const XString name =
            customcontract::ExportFileName(GetDBValue("custom_bez").GetString(), zclock::WallSeconds());
        LocalDBData db(USR_DATA, true);
        DataContList p = MakeParamList({DataCont(id)});
        mission_queries::CustomMissionForExport(db, &p);
        if (!db.HasRow(0)) return false;
        XString content = XString(kHeader) + "\n";
        for (uint32_t c = 0; c < 17; ++c) content += (c ? ";" : "") + FieldText(db.GetValue(c, 0));
        content += "\n";
        // A new file, written whole under a temporary name and then named;
        // a second export in the same second gets "_2".
        return exchange_file::WriteWholeFile(global_get_export_path(), name, content, path);
    } catch (ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(200151160, global_get_text(1) + "ExportScenes(...)");
    }
}

void CustomContractSubView::OnImportFileChosen(DataCont value) {
    const XString path = value.GetType() == DC_TEXT ? value.GetString() : XString();
    if (path.empty()) return;
    // The account is taken here; reading, checking and writing run on the
    // job, and the page takes the outcome in a later frame.
    const int32_t account = static_cast<int32_t>(G_WRAPPER::GetActAccount());
    // The player waits for it behind the button: the job keeps the simulator
    // thread's priority.
    if (!import_.Start([path, account](const JobStop& stop) { return customcontract::ImportFile(path, account, &stop); },
                       JobPriority::Waited))
        return;
    // The button waits, disabled, with its progress running.
    importButton_.Started(*this);
}

void CustomContractSubView::PollImport() {
    std::optional<customcontract::ImportOutcome> done = importButton_.Poll(*this, import_);
    if (!done) return;
    switch (done->result) {
        case customcontract::ImportOutcome::Unreadable:
            ShowMessageBox(DataCont(0), global_get_text(783), global_get_text(784) + done->path + "\n" + done->reason);
            break;
        case customcontract::ImportOutcome::Refused:
            ShowMessageBox(DataCont(0), global_get_text(808), done->reason);
            break;
        case customcontract::ImportOutcome::Imported:
            LoadDBData(false, true);
            ShowMessageBox(DataCont(0), global_get_text(810), done->reason);
            break;
        case customcontract::ImportOutcome::Failed:
            ShowMessageBox(DataCont(0), global_get_text(783), done->reason);  // and logged; nothing inserted
            break;
    }
}

customcontract::ImportOutcome customcontract::ImportFile(const XString& path, int32_t account, const JobStop* stop) {
    ImportOutcome out;
    out.path = path;
    std::vector<CsvRow> rows;
    CSVImportExport reader;
    CsvRefusal limit;
    const bool read = reader.ReadCsvFile(path, rows, &limit, stop);
    if (import_guard::Stopped(stop)) {
        out.reason = exchange_file::StoppedText();
        return out;  // Failed
    }
    if (!read) {
        const exchange_file::Verdict why = exchange_file::ReadVerdict(limit);
        if (!why.refused) {
            out.result = ImportOutcome::Unreadable;
            out.reason = exchange_file::UnreadableText(limit);
            return out;
        }
        out.result = ImportOutcome::Refused;
        out.reason = why.Text();
        error_log_write(2612159812u, "Custom mission import refused: " + out.reason);
        return out;
    }
    bool refused = false;
    ClearLastSqliteFailure();
    try {
        const uint32_t count =
            CustomContractSubView::InsertCustomMission(rows, account, &out.reason, &refused, stop);
        out.result = ImportOutcome::Imported;
        out.reason = exchange_file::FilledText(kImportedText, {std::to_string(count)});
    } catch (ErrorList&) {
        // Logged; a refusal carries its reason.
        out.result = refused ? ImportOutcome::Refused : ImportOutcome::Failed;
        if (!refused)
            out.reason = import_guard::Stopped(stop) ? exchange_file::StoppedText()
                                                     : exchange_file::WriteFailureText(LastSqliteFailure());
    }
    return out;
}

uint32_t CustomContractSubView::InsertCustomMission(const std::vector<CsvRow>& rows, int32_t account,
                                                    XString* refusal, bool* refused, const JobStop* stop) {
    uint32_t count = 0;
    try {
        UnitOfWork unit(USR_DATA);
        LocalDBData db(USR_DATA, true);
        const import_guard::StopScope stopping(db, stop);
        mission_queries::HighestCustomMissionId(db);
        const uint64_t highest = db.HasRow(0) ? import_guard::HighestId(db.GetValue(0u, 0)) : 0u;
        // Ids are unsigned 32-bit: a file with more templates than ids are
        // left is refused before anything is written.
        const uint64_t left = import_guard::IdsLeft(highest);
        uint64_t templates = 0;
        for (const CsvRow& row : rows) templates += Trimmed(row.Table()) == "ts_custom_missions" ? 1 : 0;
        if (templates > left) {
            const XString why = exchange_file::Verdict::Refuse(
                                    kIdSpaceText, {"ts_custom_missions", std::to_string(templates), std::to_string(left)})
                                    .Text();
            if (refusal) *refusal = why;
            if (refused) *refused = true;
            throw ErrorList(kIdSpaceCode, "Custom mission import refused: " + why);
        }
        uint32_t next = static_cast<uint32_t>(highest + 1);

        // The file is refused whole, with the row's line and the reason.
        int32_t line = 0;
        auto refuse = [&line, refusal, refused](const XString& why, uint32_t code = error_code::kCustomImportRefused) {
            const XString text = line != 0 ? XString(exchange_file::LinePrefix(line) + why) : why;
            if (refusal) *refusal = text;
            if (refused) *refused = true;
            throw ErrorList(code, "Custom mission import refused: " + text);
        };
        // A name to its id; an unknown name refuses the file.
        using NameQuery = int32_t (*)(LocalDBData&, DataContList*, bool);
        // Every id and name of a table, for the names a player cannot tell
        // apart (exchange_file::NameKey): read once, when first needed. A key
        // that several stored names share binds to none of them (id 0).
        struct Names {
            NameQuery all;
            bool read = false;
            std::unordered_map<std::string, uint32_t> byKey;
        };
        Names locations{location_queries::SceneLocationNames, false, {}};
        Names points{location_queries::PoiNames, false, {}};
        // Names stored before they were kept as UTF-8 are found by the
        // file's own bytes.
        auto lookup = [&](NameQuery query, Names& names, const XString& name, const XString& raw, int text,
                          uint32_t code) -> uint32_t {
            if (name.empty()) return 0;
            // The id stored under exactly this name; 0 when several share
            // it (the player cannot tell which is meant), none when absent.
            const auto find = [&](const XString& key) -> std::optional<uint32_t> {
                DataContList p = MakeParamList({DataCont(key)});
                query(db, &p, false);
                if (!db.HasRow(0)) return std::nullopt;
                const uint32_t first = import_guard::IdOf(db.GetValue(0u, 0));
                for (uint32_t r = 1; db.HasRow(r); ++r)
                    if (import_guard::IdOf(db.GetValue(0u, static_cast<int32_t>(r))) != first) return 0u;
                return first;
            };
            std::optional<uint32_t> exact = find(name);
            if (!exact && raw != name) exact = find(raw);
            uint32_t id = exact.value_or(0u);
            if (!exact) {
                if (!names.read) {
                    names.read = true;
                    names.all(db, nullptr, false);
                    for (uint32_t r = 0; db.HasRow(r); ++r) {
                        const uint32_t stored = import_guard::IdOf(db.GetValue(0u, static_cast<int32_t>(r)));
                        if (stored == 0) continue;
                        const auto [at, first] = names.byKey.emplace(
                            exchange_file::NameKey(db.GetValue(1u, static_cast<int32_t>(r)).GetText(0)),
                            stored);
                        if (!first && at->second != stored) at->second = 0;
                    }
                }
                // Only a name the player cannot tell from exactly one stored
                // name binds to it.
                const auto at = names.byKey.find(exchange_file::NameKey(name));
                if (at != names.byKey.end()) id = at->second;
            }
            if (id == 0) refuse(global_get_text(text) + name, code);
            return id;
        };
        const NameQuery kLocation = location_queries::SceneLocationIdByName;
        for (const CsvRow& row : rows) {
            if (Trimmed(row.Table()) != "ts_custom_missions") continue;
            import_guard::CheckStop(stop);
            line = row.line;
            if (row.fields < static_cast<int32_t>(row.ColumnCount())) refuse(FileText(kShortLineText));
            // A value read from quotes is kept as written, blanks at its ends too.
            std::map<XString, XString> v;
            std::map<XString, bool> quoted;
            for (size_t c = 0; c < row.ColumnCount(); ++c) {
                const XString column = Trimmed(row.Name(c));
                if (v.count(column)) continue;  // the first column of a name
                quoted[column] = row.Quoted(row.Name(c).c_str());
                v[column] = quoted[column] ? row.Value(c) : Trimmed(row.Value(c));
            }
            for (const char* column : kColumns) {
                if (!v.count(column)) refuse(FileTextWith(kMissingColumnText, column));
            }
            // Names as they are stored: UTF-8, of a bounded length.
            const std::map<XString, XString> raw = v;
            for (const char* column : {"custom_bez", "loc_name", "poi_bez", "ovrfl_loc_name"}) {
                XString name;
                const exchange_file::Verdict why =
                    exchange_file::NameCheck(v[column], column, false, name, quoted[column]);
                if (why.refused) refuse(why.Text());
                v[column] = name;
            }
            // Airport codes as they are looked up: one that holds what no
            // player sees apart from a code without it binds to no airport.
            for (const char* column : {"icao_from", "icao_to", "overflight_dest"}) {
                if (textlook::CodeHoldsUnseen(customcontract::NormaliseIcao(v[column])))
                    refuse(exchange_file::FilledText(kUnseenCodeText, {column, textlook::SpelledCode(v[column])}));
            }
            double type = 0.0;
            if (!exchange_file::NumberOf(DataCont(v["miss_type_id"]), type) || type != std::floor(type) ||
                type < 1.0 || type > 99.0 || !customcontract::IsKnownType(static_cast<int32_t>(type)))
                refuse(global_get_text(48) + ": " + v["miss_type_id"]);
            const uint32_t loc = lookup(kLocation, locations, v["loc_name"], raw.at("loc_name"), 809, 2006210141);
            const uint32_t poi =
                lookup(location_queries::PoiIdByName, points, v["poi_bez"], raw.at("poi_bez"), 866, 2006301828);
            const uint32_t overLoc =
                lookup(kLocation, locations, v["ovrfl_loc_name"], raw.at("ovrfl_loc_name"), 809, 2006301827);

            // The row as the form's values, numbers as numbers where they
            // are ones (the check refuses what is not).
            DataContList values;
            auto add = [&values](const DataCont& value, const char* name) { values.Add(value, name, "ts_custom_missions"); };
            auto number = [&v](const char* column) {
                const XString& text = v[column];
                double d = 0.0;
                if (text.empty()) return DataCont();
                // Out of all reason: kept as written, for the refusal.
                const bool plain = exchange_file::NumberOf(DataCont(text), d) && std::fabs(d) <= 1e9;
                return plain ? DataCont(d) : DataCont(text);
            };
            auto text = [&v](const char* column) { return v[column].empty() ? DataCont() : DataCont(v[column]); };
            add(text("custom_bez"), "custom_bez");
            add(DataCont(type), "miss_type_id");
            add(text("icao_from"), "icao_from");
            add(text("icao_to"), "icao_to");
            add(loc ? DataCont(loc) : DataCont(), "loc_id");
            for (const char* n : {"pax_cnt", "payload_weight", "req_max_timelimit", "max_timelimit",
                                  "req_min_timelimit", "min_timelimit", "req_altitude", "altitude",
                                  "req_overflight"})
                add(number(n), n);
            add(text("overflight_dest"), "overflight_dest");
            add(DataCont(overLoc), "overflight_loc_id");
            add(DataCont(poi), "overflight_poi_id");
            add(DataCont(account), "account_id");
            const customcontract::TimeLimits limits{values.GetValue("req_max_timelimit"), values.GetValue("max_timelimit"),
                                                    values.GetValue("req_min_timelimit"), values.GetValue("min_timelimit")};
            customcontract::Refusal why;
            if (!CheckMissionValues(values, limits, why)) refuse(why.text);

            auto whole = [&values](const char* n) { return DataCont(CheckedInt(values.GetValue(n))); };
            auto flag = [&values](const char* n) { return DataCont(CheckedInt(values.GetValue(n)) != 0); };
            // The name as the file gave it: blanks at its ends stay when it
            // was written in quotes (the check trims what is typed).
            DataContList p = MakeParamList(
                {DataCont(next), DataCont(loc), DataCont(v["custom_bez"]), values.GetValue("icao_from"),
                 DataCont(values.GetValue("icao_to").IsNull() ? XString() : values.GetValue("icao_to").GetString()),
                 whole("pax_cnt"), whole("payload_weight"), flag("req_max_timelimit"), whole("max_timelimit"),
                 flag("req_min_timelimit"), whole("min_timelimit"), flag("req_altitude"), whole("altitude"),
                 flag("req_overflight"), values.GetValue("overflight_dest"), DataCont(poi), DataCont(overLoc),
                 whole("miss_type_id"), DataCont(static_cast<uint32_t>(account))});
            mission_queries::InsertCustomMission(db, &p);
            ++next;
            ++count;
        }
        if (count == 0) refuse(FileText(kNoTemplateText), 2006210135);
        import_guard::CheckStop(stop);
    } catch (ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2006210137, global_get_text(1) + "InsertCustomMission(...)");
    }
    return count;
}
