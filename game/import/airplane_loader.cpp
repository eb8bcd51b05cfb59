#include "game/import/airplane_loader.h"

#include <cmath>
#include <openssl/evp.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/encoding.h"
#include "core/errorlist.h"
#include "core/file_open.h"
#include "core/files.h"
#include "core/folder_scan.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/units.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"
#include "database/table_defs.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_queries.h"
#include "game/import/line_splitter.h"
#include "game/pilot_levels.h"
#include "game/worker_callbacks.h"

namespace {

constexpr uint32_t kLockAll = 2003101536u;
constexpr uint32_t kListFolder = 2002032108u;
constexpr uint32_t kScan = 2002032104u;
constexpr uint32_t kFileNotFound = 1911260841u;
constexpr uint32_t kWarnings = 2205171820u;
constexpr uint32_t kCheckIfExisting = 2002041819u;
constexpr uint32_t kUpdateFlightData = 2001082355u;
constexpr uint32_t kRepList = 2009142112u;
constexpr uint32_t kRepOther = 2009142110u;
constexpr uint32_t kHashOpen = 2007030749u;
constexpr uint32_t kRefusedValues = 2612150831u;
constexpr uint32_t kHashContext = 2007030751u;
constexpr uint32_t kHashObject = 2007030752u;
constexpr uint32_t kHashBlock = 2007030753u;
constexpr uint32_t kHashFetch = 2007030754u;
constexpr uint32_t kHashOther = 2007030755u;
constexpr uint32_t kHashRead = 2007030758u;

const char kListError[] = "Fehler: Beim lesen des Aircraft-Paths";

bool Contains(const XString& text, const char* part) { return text.find(part) != XString::npos; }
bool StartsWith(const XString& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool IsStandard(const XString& path)
{
    return Contains(path, "Laminar Research/") || Contains(path, "Extra Aircraft/");
}

// Files of the simulator's own showcase models that are no aircraft to offer.
bool IsSkippedModel(const XString& path)
{
    static const char* const kSkipped[] = {"McDonnell Douglas F-4/F-4.acf", "X-15/X-15.acf",
                                           "Lockheed SR-71/SR-71.acf", "Space Shuttle/Orbiter.acf"};
    for (const char* s : kSkipped)
        if (Contains(path, s)) return true;
    return false;
}

// A text of the file as stored: UTF-8, other bytes read as Windows-1252.
XString Text(const XString& value) { return global_text_to_utf8(value); }

double Number(const XString& text) { return DataCont(text).ConvertTo(DC_DOUBLE).GetDouble(); }
int32_t Whole(const XString& text) { return DataCont(text).ConvertTo(DC_INT).GetInt(); }

// Weights (lbs) above the heaviest aircraft flying, and other amounts no
// aircraft file can mean.
constexpr double kMaxWeightLbs = 2.5e6;
constexpr double kMaxAmount = 1.0e9;

// The value when an aircraft can have it (finite, 0 to max); else 0, noted
// in the record's refused list.
double Checked(AcfRecord& rec, const XString& key, const XString& text, double max)
{
    const double v = Number(text);
    if (std::isfinite(v) && v >= 0.0 && v <= max) return v;
    rec.refused.push_back(key + " " + text);
    return 0.0;
}
float CheckedKg(AcfRecord& rec, const XString& key, const XString& text)
{
    return static_cast<float>(global_lbs_to_kg(Checked(rec, key, text, kMaxWeightLbs)));
}
float CheckedSingle(AcfRecord& rec, const XString& key, const XString& text)
{
    return static_cast<float>(Checked(rec, key, text, kMaxAmount));
}

// Logs the values of the file that were refused.
void LogRefused(const AcfRecord& rec, const XString& path)
{
    if (rec.refused.empty()) return;
    XString values;
    for (const XString& r : rec.refused) values += (values.empty() ? "" : ", ") + r;
    error_log_write(kRefusedValues,
                    "Aircraft file \"" + path + "\": values no aircraft can have were read as 0: " + values);
}

XString Decimals2(double v) { return DataCont(v).GetText(2); }

void TypeOverride(AircraftData& d)
{
    if (d.aircr_icao != "CL60" || d.plane_name != "Challenger 650") return;
    d.cruise_speed = 461.0f;
    d.max_speed = 480.0f;
    d.vskts = 110.0f;
    d.min_rwy_lenght = 2402;
    d.max_fuel = 9071.84f;
}

void StallRule(AircraftData& d)
{
    if (!(d.vskts > 0.0f)) d.vskts = d.acf_Vso;
    if (d.acf_Vso > 0.0f && d.acf_Vso / (d.vskts / 100.0f) <= 50.0f) d.vskts = d.vskts * 0.75f;
    d.dmms_speed = d.acf_Vso * 1.404f;
}

void HeliSpeedRule(AircraftData& d)
{
    if (d.is_heli && d.cruise_speed > 900.0f) d.max_speed = 120.0f;
}

// The speed repairs; each applied repair adds its message to warnings.
void SpeedRepairs(AircraftData& d, std::vector<XString>* warnings)
{
    const auto warn = [&](XString text) {
        if (warnings) warnings->push_back(std::move(text));
    };
    if (!(d.cruise_speed > 0.0f) && !(d.max_speed > 0.0f)) {
        d.cruise_speed = 110.0f;
        d.max_speed = 130.0f;
        warn(" - No speeds in *.acf defined! -> Will set to 130 knots (acf/_Vno_kts and acf/_Vne_kts)");
        return;
    }
    if (d.max_speed > 800.0f) {
        d.cruise_speed = 110.0f;
        d.max_speed = 250.0f;
        warn(" - Has max-speed over 800 knots in *.acf defined! -> Will set to 250 knots (acf/_Vno_kts and "
             "acf/_Vne_kts)");
        return;
    }
    if (!(d.cruise_speed > 0.0f)) {
        d.cruise_speed = d.max_speed - d.max_speed * 0.2f;
        warn(" - No cruise speed in *.acf defined! -> Will set to " + Decimals2(d.cruise_speed) +
             " knots (acf/_Vno_kts)");
    }
    if (!(d.max_speed > 0.0f)) {
        d.max_speed = d.cruise_speed + d.cruise_speed * 0.2f;
        warn(" - No max speed in *.acf defined! -> Will set to " + Decimals2(d.max_speed) + " knots (acf/_Vno_kts)");
    }
    if (d.cruise_speed > d.max_speed) {
        std::swap(d.cruise_speed, d.max_speed);
        warn(" - has swapped speeds in *.acf defined: Cruisespeed is higher then max-speed! -> Will set to " +
             Decimals2(d.max_speed) + " knots (acf/_Vno_kts)");
    }
}

bool Unusable(const AircraftData& d)
{
    return d.engine_type == 0 || d.engine_cnt < 1 || !(d.empty_weight > 0.0f) || !(d.max_weight > 0.0f);
}

// Name from the description, file name, passenger and cargo flags.
void NamesAndFlags(AcfRecord& rec, const XString& path)
{
    AircraftData& d = rec.data;
    if (d.plane_name.empty()) d.plane_name = global_name_text(d.plane_description, 40);
    XString file;
    global_get_last_path_part(path, file);
    d.file_name = file;
    d.pax = true;
    d.cargo = true;
    if (Contains(file, "cargo") || Contains(file, "freight")) d.pax = false;
}

bool MentionsRep(const AircraftData& d)
{
    return Contains(d.plane_description, " REP") || Contains(d.plane_name, " REP");
}

void SetOwnedStatus(int32_t planeId)
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(2), DataCont(planeId)});
    db.DoSQL("UPDATE ts_planes_ownership SET owner_status = ? WHERE plane_id = ? ", &params, false);
}

// The picture the import gives a model: its file's name with
// "_icon11_thumb.png" for the extension.
XString PictureOf(const XString& relPath)
{
    XString picture = relPath;
    global_remove_extension(picture);
    return picture + "_icon11_thumb.png";
}

}  // namespace

AirplaneLoader::~AirplaneLoader()
{
    stop = true;
    loader.Join();
}

void AirplaneLoader::ReadStoredModels()
{
    if (storedModelsRead_) return;
    storedModelsRead_ = true;
    LocalDBData db(GAME_DATA, true);
    aircraft_queries::PlaneFiles(db);
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        const int32_t r = static_cast<int32_t>(row);
        storedModels_.push_back({db.GetValue(0, r).GetInt(), db.GetValue(1, r).GetString(),
                                 db.GetValue(2, r).GetString(), db.GetValue(3, r).GetString(), std::string()});
    }
}

// A model is found again by its file's identity, not only by its path: a
// row stored by a link's absolute target (earlier imports) or under another
// name of the same folder (a link added or renamed) takes the path the model
// is seen by inside the Aircraft folder now; so does a row whose path leads
// nowhere any more (a link removed) holding the same file name and
// fingerprint.
bool AirplaneLoader::AdoptStoredRow(const XString& fullPath, const XString& relPath, const XString& hash)
{
    namespace fs = std::filesystem;
    if (relPath.empty() || relPath.front() == '/') return false;
    std::error_code ec;
    const fs::path real = fs::canonical(fs::path(std::string(global_native_path(fullPath))), ec);
    if (ec) return false;
    ReadStoredModels();
    if (!storedModelsResolved_) {
        storedModelsResolved_ = true;
        const XString aircraft = global_get_aircraft_path();
        for (StoredModel& m : storedModels_) {
            if (m.folder_name.empty()) continue;
            const XString stored = m.folder_name.front() == '/' ? m.folder_name : aircraft + m.folder_name;
            std::error_code missing;
            const fs::path resolved = fs::canonical(fs::path(std::string(global_native_path(stored))), missing);
            if (!missing) m.resolved = resolved.string();
        }
    }
    const auto fileName = [](const XString& path) {
        const size_t slash = path.rfind('/');
        return slash == XString::npos ? path : XString(path.substr(slash + 1));
    };
    for (StoredModel& m : storedModels_) {
        if (m.folder_name == relPath) continue;
        const bool same = m.resolved.empty()
                              ? !hash.empty() && m.hash == hash && fileName(m.folder_name) == fileName(relPath)
                              : m.resolved == real.string();
        if (!same) continue;
        XString picture = m.pic_file;
        if (picture.empty() || picture.front() == '/' || picture == PictureOf(m.folder_name))
            picture = PictureOf(relPath);
        LocalDBData write(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(relPath), DataCont(picture), DataCont(m.plane_id)});
        aircraft_queries::SetPlaneFiles(write, &params);
        m.folder_name = relPath;
        m.pic_file = picture;
        return true;
    }
    return false;
}

float AirplaneLoader::Poll()
{
    return loader.Poll([this] { ThreadStart(this); }, kPollInterval);
}

void AirplaneLoader::ThreadStart(AirplaneLoader* self)
{
    // Its reads and writes give up once told to stop: the owner joins it.
    const ThreadDbStop dbStop(&self->stop);
    try {
        self->Import();
    } catch (const ErrorList&) {
        // Logged when made.
    } catch (...) {
        ErrorList logged(kScan, global_get_text(1) + "ThreadStart(...)");
    }
    self->loader.MarkDone();
}

void AirplaneLoader::Import()
{
    try {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("UPDATE ts_planes SET gesperrt = 1 ", nullptr, false);
    } catch (const ErrorList&) {
    } catch (...) {
        ErrorList logged(kLockAll, global_get_text(1) + "ThreadStart(...)");
    }

    G_WRAPPER::SetStatusText("Search aircraft's / *.acf Files ");
    const XString aircraftFolder = global_get_aircraft_path();
    std::vector<XString> paths;
    static const std::vector<XString> kSkipFolders = {"AI", "CSL"};
    // An empty folder lists nothing; only a folder that cannot be read fails.
    // A folder reached by several names keeps the one its models are stored by.
    std::vector<XString> storedFolders;
    try {
        ReadStoredModels();
    } catch (const ErrorList&) {
    }
    for (const StoredModel& m : storedModels_) {
        const size_t slash = m.folder_name.rfind('/');
        if (!m.folder_name.empty() && m.folder_name.front() != '/' && slash != XString::npos)
            storedFolders.push_back(aircraftFolder + m.folder_name.substr(0, slash));
    }
    if (!global_get_folder_files(paths, aircraftFolder, ".acf", true, 10, "", true, false, kSkipFolders, false,
                                 false, &storedFolders) &&
        !global_folder_exists(aircraftFolder))
        throw ErrorList(kListFolder, kListError);

    G_WRAPPER::SetStatusText("Check aircraft's");
    const double total = static_cast<double>(paths.size());
    double count = 0.0;
    for (XString path : paths) {
        if (stop) break;
        global_str_trim(path);
        if (path.size() < 3 || path.compare(path.size() - 3, 3, "acf") != 0) continue;
        G_WRAPPER::SetLoadProgress(++count, total);
        if (Contains(path, "Traffic Global/")) continue;
        AcfRecord rec;
        rec.standard = IsStandard(path);
        if (IsSkippedModel(path)) continue;
        rec.hash = GetFileHash(path);
        XString relPath;
        if (CheckIfExisting(path, relPath, rec.hash)) continue;
        if (stop) break;

        std::unique_ptr<std::istream> in = global_open_read(path);
        if (!in) {
            error_log_write(kFileNotFound, "Error: File: \"" + path + "\" not found!");
            continue;
        }
        XString last;
        XString folder;
        global_get_path_parts(path, last, folder, 1);
        G_WRAPPER::SetStatusText(" Load Airplane: " + folder);
        if (!ReadProperties(*in, rec, false, &stop)) return;
        in.reset();
        LogRefused(rec, path);

        const XString warnings = RepairNewRecord(rec, relPath);
        if (!warnings.empty()) {
            ErrorList logged(kWarnings, warnings);
            event_log_write(warnings);
        }
        UpdateFlightData(rec, relPath);
    }
}

bool AirplaneLoader::ReadProperties(std::istream& in, AcfRecord& rec, bool refresh, const std::atomic<bool>* stop)
{
    AircraftData& d = rec.data;
    XString line;
    std::vector<XString> fields;
    while (global_read_line(in, line)) {
        if (stop && *stop) return false;
        if (!SplitLine(line, fields, ' ')) continue;
        if (fields[0] == "PROPERTIES_END") break;
        const XString key = GetLineField(1, fields, false);
        const XString value = GetLineField(2, fields, true);
        // Keys read for new and changed files alike.
        if (key == "acf/_m_fuel_max_tot") d.max_fuel = CheckedKg(rec, key, value);
        else if (key == "acf/_m_max") d.max_weight = CheckedKg(rec, key, value);
        else if (key == "acf/_author") d.aircr_author = Text(value);
        // The name reaches the server copy: bounded as every name the game takes in.
        else if (key == "acf/_name") d.plane_name = global_name_text(Text(value), kCopyNameChars);
        else if (key == "acf/_descrip") d.plane_description = Text(value);
        else if (key == "acf/_notes") d.notes = Text(value);
        else if (key == "acf/_Vs_kts") d.vskts = CheckedSingle(rec, key, value);
        else if (key == "acf/_Vso_kts") d.acf_Vso = CheckedSingle(rec, key, value);
        else if (key == "acf/_ICAO") d.aircr_icao = Text(value);
        else if (key == "acf/_min_rwy_len") d.min_rwy_lenght = Whole(value);
        else if (key == "acf/_thrust_max_limit") d.max_thrust = Checked(rec, key, value, kMaxAmount);
        else if (key == "acf/_SFC_full_lo_JET" || key == "acf/_jet_SFC_locrz") d.sfc_jet = Checked(rec, key, value, kMaxAmount);
        else if (key == "acf/_power_max_limit") d.prop_hp = Checked(rec, key, value, kMaxAmount);
        else if (key == "_prop/0/_prop_type") d.prop_constant = Whole(value) != 0;
        else if (key == "_gear/0/_gear_can_retract") d.gear_retractable = Whole(value) != 0;
        else if (refresh) {
            if (key == "acf/_SFC_full_lo_PRP") d.sfc_prop = Checked(rec, key, value, kMaxAmount);
        }
        // Keys read for new files only.
        else if (key == "acf/_m_empty") d.empty_weight = CheckedKg(rec, key, value);
        else if (key == "acf/_manufacturer") rec.manufacturer = Text(value);
        else if (key == "acf/_num_engn") d.engine_cnt = Whole(value);
        else if (key == "_engn/0/_type" || key == "_engn/1/_type") SetEngineType(rec, value);
        else if (key == "_engn/0/_engn_clutch_EQ" || key == "acf/_tailrotor_EQ") d.is_heli = Whole(value) != 0;
        else if (key == "acf/_Vno_kts") d.cruise_speed = CheckedSingle(rec, key, value);
        else if (key == "acf/_Vne_kts") d.max_speed = CheckedSingle(rec, key, value);
        else if (key == "acf/_asi_is_kts") d.acf_asi_kts = Whole(value);
        else if (key == "acf/_SFC_full_hi_PRP") d.sfc_prop = Checked(rec, key, value, kMaxAmount);
    }
    return true;
}

void AirplaneLoader::SetEngineType(AcfRecord& rec, XString value)
{
    global_str_trim(value);
    int32_t& type = rec.data.engine_type;
    if (Contains(value, "RCP_CRB") || StartsWith(value, "RCP_INJ")) type = 10;
    else if (StartsWith(value, "TRB_FIX") || StartsWith(value, "TRB_FRE")) type = 11;
    else if (StartsWith(value, "JET")) type = 12;
    else if (StartsWith(value, "ROC")) type = 0;
    else if (!value.empty() && value.find_first_not_of("0123456789") == XString::npos) {
        // Files that write the type as the simulator's number: 0 and 1
        // piston, 2 and 8 turbine with propeller, 4 and 5 jet, 6 and 7 rocket.
        switch (Whole(value)) {
            case 0: case 1: type = 10; break;
            case 2: case 8: type = 11; break;
            case 4: case 5: type = 12; break;
            case 6: case 7: type = 0; break;
            default: break;
        }
    }
}

XString AirplaneLoader::RepairNewRecord(AcfRecord& rec, const XString& relPath)
{
    AircraftData& d = rec.data;
    std::vector<XString> messages;
    TypeOverride(d);
    StallRule(d);
    if (d.engine_type == 0) {
        d.engine_type = 10;
        messages.push_back(" - No engine typein *.acf defined! Will use prop. (acf/_engn/0/_type)");
    }
    HeliSpeedRule(d);
    SpeedRepairs(d, &messages);
    XString warnings;
    for (const XString& m : messages) warnings += "WARNING: Aircraft - /" + relPath + m + "\n";
    if (d.acf_asi_kts != 1) {
        d.cruise_speed = static_cast<float>(global_round(global_mph_to_kt(d.cruise_speed), 2));
        d.max_speed = static_cast<float>(global_round(global_mph_to_kt(d.max_speed), 2));
    }
    return warnings;
}

bool AirplaneLoader::CheckIfExisting(const XString& fullPath, XString& relPath, const XString& hash)
{
    relPath = fullPath;
    global_str_replace_all(relPath, global_get_aircraft_path(), "");
    try {
        AcfRecord rec;
        AircraftData& d = rec.data;
        rec.hash = hash;
        {
            LocalDBData db(GAME_DATA, true);
            const auto readRow = [&] {
                DataContList params = MakeParamList({DataCont(relPath)});
                db.DoSQL("SELECT plane_id, max_weight, engine_cnt, engine_type, plane_notes, empty_weight, max_fuel, "
                         "max_payload, plane_description, aircr_hash, max_seats, min_rwy_lenght, is_heli, "
                         "cruise_speed, max_speed, max_thrust, sfc_jet, prop_hp, sfc_prop, vskts, gear_retractable, "
                         "prop_constant, ap_type FROM ts_planes WHERE folder_name = ? ",
                         &params, false);
                return db.HasRow(0);
            };
            if (!readRow() && !(AdoptStoredRow(fullPath, relPath, hash) && readRow())) return false;
            d.plane_id = db.GetValue(0, 0).GetInt();
            d.max_weight = static_cast<float>(db.GetValue(1, 0).AsDouble());
            d.engine_cnt = db.GetValue(2, 0).GetInt();
            d.engine_type = db.GetValue(3, 0).GetInt();
            d.empty_weight = static_cast<float>(db.GetValue(5, 0).AsDouble());
            d.max_fuel = static_cast<float>(db.GetValue(6, 0).AsDouble());
            const XString stored = db.GetValue(9, 0).GetString();
            d.is_heli = db.GetValue(12, 0).GetInt() != 0;
            d.cruise_speed = static_cast<float>(db.GetValue(13, 0).AsDouble());
            d.max_speed = static_cast<float>(db.GetValue(14, 0).AsDouble());
            rec.standard = IsStandard(fullPath);

            // An empty fingerprint (the file could not be hashed) never
            // counts as unchanged.
            if (!hash.empty() && hash == stored) {
                DataContList update =
                    MakeParamList({DataCont(Unusable(d)), DataCont(hash), DataCont(d.plane_id)});
                db.DoSQL("UPDATE ts_planes SET gesperrt = ?, aircr_hash = ? WHERE plane_id = ? ", &update, false);
                SetOwnedStatus(d.plane_id);
                return true;
            }
        }

        std::unique_ptr<std::istream> in = global_open_read(fullPath);
        if (!in) return false;
        ReadProperties(*in, rec, true, nullptr);
        in.reset();
        LogRefused(rec, fullPath);

        if (MentionsRep(d)) FindREPFolder(rec);
        TypeOverride(d);
        d.max_payload = d.max_weight - d.empty_weight - 0.65f * d.max_fuel;
        bool locked = Unusable(d);
        d.max_seats = G_WRAPPER::GetAircraftCategory(d);
        if (d.max_seats < 1) locked = true;
        HeliSpeedRule(d);
        SpeedRepairs(d, nullptr);
        StallRule(d);
        NamesAndFlags(rec, fullPath);
        d.ap_type = G_WRAPPER::GetRequiredPilotLevel(d);

        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList(
            {DataCont(locked), DataCont(d.plane_name), DataCont(d.plane_description), DataCont(d.aircr_icao),
             DataCont(d.notes), DataCont(static_cast<double>(d.max_payload)), DataCont(hash),
             DataCont(d.aircr_author), DataCont(d.file_name), DataCont(static_cast<double>(d.dmms_speed)),
             DataCont(static_cast<double>(d.vskts)), DataCont(d.pax), DataCont(d.cargo), DataCont(d.max_seats),
             DataCont(rec.standard), DataCont(d.min_rwy_lenght), DataCont(d.rep_path), DataCont(d.ap_type),
             DataCont(static_cast<double>(d.cruise_speed)), DataCont(static_cast<double>(d.max_speed)),
             DataCont(d.max_thrust), DataCont(d.sfc_jet), DataCont(d.prop_hp), DataCont(d.sfc_prop),
             DataCont(static_cast<double>(d.vskts)), DataCont(static_cast<double>(d.max_fuel)),
             DataCont(d.gear_retractable), DataCont(d.prop_constant), DataCont(d.plane_id)});
        db.DoSQL("UPDATE ts_planes SET gesperrt = ?, plane_name = ?, plane_description = ?, aircr_icao = ?, "
                 "plane_notes = ?, max_payload = ?, aircr_hash = ?, aircr_author = ?, file_name = ?, dmms_speed = ?, "
                 "vskts = ?, pax = ?, cargo = ?, max_seats = ?, standard = ?, min_rwy_lenght = ?, rep_path = ?, "
                 "ap_type = ?, cruise_speed = ?, max_speed = ?, max_thrust = ?, sfc_jet = ?, prop_hp = ? , "
                 "sfc_prop = ?, vskts = ?, max_fuel = ?, gear_retractable = ?, prop_constant = ? WHERE plane_id = ? ",
                 &params, false);
        SetOwnedStatus(d.plane_id);
        return true;
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        ErrorList logged(kCheckIfExisting, global_get_text(1) + "CheckIfExisting(...)");
        return false;
    }
}

XString AirplaneLoader::GetFileHash(const XString& fullPath)
{
    try {
        std::unique_ptr<std::istream> in = global_open_read(fullPath);
        if (!in) {
            error_log_write(kHashOpen, "Fehler");
            return XString();
        }
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        if (!ctx) {
            error_log_write(kHashContext, "Fehler");
            return XString();
        }
        if (EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) {
            error_log_write(kHashObject, "Fehler");
            return XString();
        }
        std::array<char, 1024> block;
        while (*in) {
            in->read(block.data(), static_cast<std::streamsize>(block.size()));
            const std::streamsize got = in->gcount();
            if (got <= 0) break;
            if (EVP_DigestUpdate(ctx.get(), block.data(), static_cast<size_t>(got)) != 1) {
                error_log_write(kHashBlock, "Fehler");
                return XString();
            }
        }
        if (in->bad()) {
            error_log_write(kHashRead, "Fehler");
            return XString();
        }
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (EVP_DigestFinal_ex(ctx.get(), digest, &size) != 1 || size != 16) {
            error_log_write(kHashFetch, "Fehler");
            return XString();
        }
        static const char kHex[] = "0123456789abcdef";
        XString out;
        for (unsigned int i = 0; i < size; ++i) {
            out += kHex[digest[i] >> 4];
            out += kHex[digest[i] & 0x0F];
        }
        return out;
    } catch (...) {
        error_log_write(kHashOther, "Fehler");
        return XString();
    }
}

void AirplaneLoader::UpdateFlightData(AcfRecord& rec, const XString& relPath)
{
    try {
        AircraftData& d = rec.data;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(relPath)});
            db.DoSQL("SELECT plane_id FROM ts_planes WHERE folder_name = ? ", &params, false);
            if (db.HasRow(0) && db.GetValue(0, 0).GetInt() > 0) return;
        }
        bool locked = false;
        d.max_payload = d.max_weight - d.empty_weight - 0.65f * d.max_fuel;
        if (Unusable(d)) {
            locked = true;
        } else {
            d.max_seats = G_WRAPPER::GetAircraftCategory(d);
            if (d.max_seats < 1) locked = true;
        }
        if (!locked) d.ap_type = G_WRAPPER::GetRequiredPilotLevel(d);

        int32_t id = 1;
        {
            LocalDBData db(GAME_DATA, true);
            db.DoSQL("SELECT MAX(plane_id) FROM ts_planes", nullptr, false);
            if (db.HasRow(0)) id = db.GetValue(0, 0).GetInt() + 1;
        }
        d.plane_id = id;
        const XString picture = PictureOf(relPath);
        NamesAndFlags(rec, relPath);
        if (MentionsRep(d)) FindREPFolder(rec);
        const bool challenger = d.aircr_icao == "CL60" && d.plane_name == "Challenger 650";

        const auto f = [](float v) { return DataCont(static_cast<double>(v)); };
        DataContList params = MakeParamList(
            {DataCont(d.plane_id), DataCont(d.plane_name), DataCont(d.plane_description), DataCont(d.notes),
             DataCont(rec.manufacturer), f(d.empty_weight), DataCont(0), DataCont(0), DataCont(0), f(d.cruise_speed),
             f(d.max_speed), DataCont(d.aircr_icao), DataCont(d.max_seats), DataCont(d.ap_type),
             DataCont(d.engine_type), DataCont(d.engine_cnt), DataCont(relPath), DataCont(picture), f(d.max_weight),
             f(d.max_fuel), f(d.max_payload), DataCont(d.is_heli), f(d.dmms_speed), f(d.vskts), DataCont(locked),
             DataCont(true), DataCont(true), DataCont(true), DataCont(0.0), DataCont(0.0), DataCont(rec.hash),
             DataCont(d.aircr_author), DataCont(d.file_name), DataCont(d.pax), DataCont(d.cargo),
             DataCont(rec.standard), DataCont(d.min_rwy_lenght), DataCont(d.rep_path), DataCont(false),
             DataCont(challenger), DataCont(false), DataCont(false), DataCont(false), DataCont(false),
             DataCont(false), DataCont(false), DataCont(d.is_rep), DataCont(d.max_thrust), DataCont(d.sfc_jet),
             DataCont(d.prop_hp), DataCont(d.sfc_prop), DataCont(d.gear_retractable), DataCont(d.prop_constant),
             DataCont(-1)});
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("INSERT INTO ts_planes (plane_id, plane_name, plane_description, plane_notes, manufacturer, "
                 "empty_weight, stall_over_speed, minimum_flaps_speed, maximum_flap_extended, cruise_speed, "
                 "max_speed, aircr_icao, max_seats, ap_type, engine_type, engine_cnt, folder_name, pic_file, "
                 "max_weight, max_fuel, max_payload, is_heli, dmms_speed, vskts, gesperrt, weight_working, "
                 "doors_working, fuel_working, max_groundspeed, fuel_per_second, aircr_hash, aircr_author, "
                 "file_name, pax, cargo, standard, min_rwy_lenght, rep_path, ignore, lights_set, has_beacon, "
                 "has_landing, has_nav, has_strobes, has_taxi, linked_stobe_beacon, is_rep, max_thrust, sfc_jet, "
                 " prop_hp, sfc_prop, gear_retractable, prop_constant, livery_idx ) VALUES( "
                 "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                 "?,?,?,?)",
                 &params, false);
    } catch (const ErrorList&) {
    } catch (...) {
        ErrorList logged(kUpdateFlightData, global_get_text(1) + "UpdateFlightData(...)");
    }
}

void AirplaneLoader::FindREPFolder(AcfRecord& rec)
{
    try {
        G_WRAPPER::SetStatusText("Search REP / *.prf Files ");
        std::vector<XString> paths;
        if (!global_get_file_list(paths, global_get_rep_preferences_path(), ".prf", true, 10, "", true))
            throw ErrorList(kRepList, kListError);
        AircraftData& d = rec.data;
        for (const XString& path : paths) {
            if (Contains(path, "/REP/")) d.is_rep = true;
            // A model without a type code matches no profile.
            if (!d.aircr_icao.empty() && Contains(path, d.aircr_icao.c_str()) && Contains(path, "status.prf")) {
                d.rep_path = path;
                break;
            }
        }
    } catch (const ErrorList&) {
    } catch (...) {
        ErrorList logged(kRepOther, global_get_text(1) + "FindREPFolder(...)");
    }
}
