// Aircraft files and the user aircraft's loading and placement.
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "XPLMDataAccess.h"
#include "XPLMPlanes.h"
#include "XPLMPlugin.h"
#include "XPLMUtilities.h"
#include "simhost/aircraft_host.h"
#include "simhost/flight_host.h"
#include "simhost/host.h"
#include "simhost/world_host.h"
#include "simhost/host_internal.h"
#include "simhost/nav_host.h"
#include "simhost/xp12_datarefs.h"

namespace simhost::aircraft {
namespace {

constexpr double kLbsPerKg = 2.205;

struct State {
    Profile profile;
    bool loaded = false;
    std::vector<int> queued;  // messages for the next frame
};

State& st() {
    static State s;
    return s;
}

void ensure(const char* name, int type, int size = 0) {
    if (!has_dataref(name)) define_sim_dataref(name, type, size, false);
}

void publish(const Profile& s) {
    set_bytes("sim/aircraft/view/acf_ICAO", s.icao);
    set_bytes("sim/aircraft/view/acf_descrip", s.description);
    set_bytes("sim/aircraft/view/acf_notes", s.notes);
    set_bytes("sim/aircraft/view/acf_author", s.author);
    set_bytes("sim/aircraft/view/acf_tailnum", s.tail_number);
    set_int("sim/aircraft/view/acf_livery_index", 0);
    set_float("sim/aircraft/view/acf_Vso", static_cast<float>(s.vso_kts));
    set_float("sim/aircraft/view/acf_Vs", static_cast<float>(s.vs_kts));
    set_float("sim/aircraft/view/acf_Vfe", static_cast<float>(s.vfe_kts));
    set_float("sim/aircraft/view/acf_Vno", static_cast<float>(s.vno_kts));
    set_float("sim/aircraft/view/acf_Vne", static_cast<float>(s.vne_kts));
    set_int("sim/aircraft/view/acf_asi_kts", 1);
    set_float("sim/aircraft/view/acf_peX", static_cast<float>(s.pilot_eye[0]));
    set_float("sim/aircraft/view/acf_peY", static_cast<float>(s.pilot_eye[1]));
    set_float("sim/aircraft/view/acf_peZ", static_cast<float>(s.pilot_eye[2]));
    set_float("sim/aircraft/weight/acf_m_empty", static_cast<float>(s.empty_kg));
    set_float("sim/aircraft/weight/acf_m_max", static_cast<float>(s.max_kg));
    set_float("sim/aircraft/weight/acf_m_fuel_tot", static_cast<float>(s.fuel_max_kg));
    set_int("sim/aircraft/engine/acf_num_engines", s.engines);
    ensure("sim/aircraft/overflow/acf_num_tanks", xplmType_Int);
    ensure("sim/aircraft/overflow/acf_tank_rat", xplmType_FloatArray, 9);
    ensure("sim/aircraft/gear/acf_gear_retract", xplmType_Int);
    ensure("sim/aircraft2/metadata/is_helicopter", xplmType_Int);
    set_int("sim/aircraft/overflow/acf_num_tanks", static_cast<int>(s.tank_ratio.size()));
    std::vector<float> rat(9, 0.f);
    for (size_t i = 0; i < s.tank_ratio.size() && i < 9; ++i) rat[i] = static_cast<float>(s.tank_ratio[i]);
    set_floats("sim/aircraft/overflow/acf_tank_rat", rat);
    set_int("sim/aircraft/gear/acf_gear_retract", s.retractable_gear ? 1 : 0);
    set_int("sim/aircraft2/metadata/is_helicopter", s.helicopter ? 1 : 0);
    // Half full, spread over the tanks by their shares.
    std::vector<float> fuel(9, 0.f);
    for (size_t i = 0; i < s.tank_ratio.size() && i < 9; ++i)
        fuel[i] = static_cast<float>(s.fuel_max_kg * 0.5 * s.tank_ratio[i]);
    set_floats("sim/flightmodel/weight/m_fuel", fuel);
}

// A whole-number property within [lo, hi]; a value outside is refused with a
// log line and the default is used.
int whole(const AcfFile& a, const std::filesystem::path& file, const std::string& key, int dflt,
          int lo, int hi) {
    double v = a.number(key, dflt);
    if (v >= lo && v <= hi) return static_cast<int>(v);
    detail::log_line("simhost: " + file.string() + ": " + key + " out of range: " + a.text(key) +
                     "\n");
    return dflt;
}

}  // namespace

std::string AcfFile::text(const std::string& key, const std::string& dflt) const {
    auto it = props.find(key);
    return it == props.end() ? dflt : it->second;
}

double AcfFile::number(const std::string& key, double dflt) const {
    auto it = props.find(key);
    if (it == props.end()) return dflt;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    return end != it->second.c_str() && std::isfinite(v) ? v : dflt;
}

bool parse_acf(const std::filesystem::path& file, AcfFile& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = file.string() + ": " + why;
        return false;
    };
    std::ifstream in(file);
    if (!in) return fail("cannot open");
    out = AcfFile{};
    std::string line;
    int n = 0;
    bool header = false;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream ls(line);
        std::string f0, key;
        if (!(ls >> f0)) continue;
        if (n <= 3 && f0 == "ACF") header = true;
        if (f0 == "PROPERTIES_END") break;
        if (!(ls >> key)) continue;
        std::string value, w;
        while (ls >> w) value += (value.empty() ? "" : " ") + w;
        if (f0 == "P") out.props[key] = value;
    }
    if (!header) return fail("not an aircraft file");
    if (out.props.empty()) return fail("no properties");
    return true;
}

Profile profile_from(const AcfFile& a, const std::filesystem::path& file) {
    Profile s;
    s.path = file.string();
    s.file_name = file.filename().string();
    s.name = a.text("acf/_name", file.stem().string());
    s.description = a.text("acf/_descrip", s.name);
    s.notes = a.text("acf/_notes");
    s.author = a.text("acf/_author");
    s.icao = a.text("acf/_ICAO");
    s.tail_number = a.text("acf/_tailnum");
    s.manufacturer = a.text("acf/_manufacturer");
    s.empty_kg = a.number("acf/_m_empty", s.empty_kg * kLbsPerKg) / kLbsPerKg;
    s.max_kg = a.number("acf/_m_max", s.max_kg * kLbsPerKg) / kLbsPerKg;
    s.fuel_max_kg = a.number("acf/_m_fuel_max_tot", s.fuel_max_kg * kLbsPerKg) / kLbsPerKg;
    // The simulator's limits: 8 engines, 9 tanks, engine types 0-8.
    s.engines = std::max(1, whole(a, file, "acf/_num_engn", 1, 0, 8));
    // The simulator's engine types: 0/1 piston, 2/8 turbine driving a
    // propeller, 4/5 jets.
    int type = whole(a, file, "_engn/0/_type", 1, 0, 8);
    s.engine = type == 4 || type == 5 ? EngineKind::Jet
               : type == 2 || type == 8 ? EngineKind::Turboprop
                                        : EngineKind::Piston;
    s.helicopter = a.number("acf/_tailrotor_EQ", 0) != 0 || a.number("_engn/0/_engn_clutch_EQ", 0) != 0;
    s.retractable_gear = a.number("_gear/0/_gear_can_retract", 0) != 0;
    s.vso_kts = a.number("acf/_Vso_kts", s.vso_kts);
    s.vs_kts = a.number("acf/_Vs_kts", s.vs_kts);
    s.vfe_kts = a.number("acf/_Vfe_kts", s.vfe_kts);
    s.vno_kts = a.number("acf/_Vno_kts", s.vno_kts);
    s.vne_kts = a.number("acf/_Vne_kts", s.vne_kts);
    for (int i = 0; i < 3; ++i)
        s.pilot_eye[i] = a.number("acf/_pe_xyz/" + std::to_string(i), s.pilot_eye[i]);
    int tanks = whole(a, file, "acf/_num_tank", 0, 0, 9);
    if (tanks > 0) {
        s.tank_ratio.clear();
        double sum = 0;
        for (int i = 0; i < tanks && i < 9; ++i) {
            double r = std::max(0.0, a.number("_tank/" + std::to_string(i) + "/_tank_rat", 1.0 / tanks));
            s.tank_ratio.push_back(r);
            sum += r;
        }
        for (auto& r : s.tank_ratio) r = sum > 0 ? r / sum : 1.0 / tanks;
    }
    // Fuel flow of one engine at full throttle, kg/s.
    if (s.engine == EngineKind::Jet) {
        double lbf = a.number("acf/_thrust_max_limit", 7000);
        double sfc = a.number("acf/_SFC_full_lo_JET", 0.6);
        s.full_flow_kg_s = lbf * sfc / kLbsPerKg / 3600.0;
        s.climb_mps = 12.0, s.descent_mps = 9.0;
    } else {
        double hp = a.number("acf/_power_max_limit", s.engine == EngineKind::Turboprop ? 850 : 180);
        double sfc = a.number("acf/_SFC_full_hi_PRP", s.engine == EngineKind::Turboprop ? 0.55 : 0.45);
        s.full_flow_kg_s = hp * sfc / kLbsPerKg / 3600.0;
        s.climb_mps = s.engine == EngineKind::Turboprop ? 7.5 : 3.5;
        s.descent_mps = s.engine == EngineKind::Turboprop ? 6.0 : 3.5;
    }
    if (s.helicopter) s.climb_mps = 5.0, s.descent_mps = 4.0;
    return s;
}

const Profile& current() { return st().profile; }
bool loaded() { return st().loaded; }

namespace {

// Reads and publishes the aircraft and parks it; false (nothing changes) when
// the file cannot be read.
bool load_profile(const std::string& path, std::string* error, bool& had) {
    std::filesystem::path p(path);
    if (p.is_relative()) p = root() / p;
    AcfFile acf;
    if (!parse_acf(p, acf, error)) return false;
    had = st().loaded;
    st().profile = profile_from(acf, p.lexically_normal());
    st().loaded = true;
    publish(st().profile);
    flight::park();
    return true;
}

// Sends the queued messages, as the simulator does after the call that
// caused them has returned.
void deliver_queued() {
    std::vector<int> messages;
    messages.swap(st().queued);
    for (int message : messages) send_message(message, nullptr);
}

}  // namespace

bool load(const std::string& path, std::string* error) {
    bool had = false;
    if (!load_profile(path, error, had)) return false;
    if (had) send_message(XPLM_MSG_PLANE_UNLOADED, nullptr);
    send_message(XPLM_MSG_PLANE_LOADED, nullptr);
    send_message(XPLM_MSG_LIVERY_LOADED, nullptr);
    return true;
}

bool load_world_aircraft(std::string* error) {
    const std::string& path = world::start_aircraft();
    return path.empty() || load(path, error);
}

bool load_as_user_aircraft(const std::string& path, std::string* error) {
    bool had = false;
    if (!load_profile(path, error, had)) return false;
    flight::place_at_nearest_runway();
    if (had) queue_message(XPLM_MSG_PLANE_UNLOADED);
    queue_message(XPLM_MSG_PLANE_LOADED);
    queue_message(XPLM_MSG_LIVERY_LOADED);
    queue_message(XPLM_MSG_AIRPORT_LOADED);
    return true;
}

void queue_message(int message) { st().queued.push_back(message); }

namespace {
const bool registered = [] {
    add_reset_hook([] { st() = State{}; });
    add_frame_hook(FramePhase::Physics, deliver_queued, true);
    return true;
}();
}  // namespace

}  // namespace simhost::aircraft

namespace {
void copy_text(char* dst, const std::string& src, size_t cap) {
    if (!dst) return;
    size_t n = std::min(src.size(), cap - 1);
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}
}  // namespace

XPLM_API void XPLMSetUsersAircraft(const char* inAircraftPath) {
    if (!simhost::check_main_thread("XPLMSetUsersAircraft")) return;
    std::string error;
    if (!inAircraftPath || !simhost::aircraft::load_as_user_aircraft(inAircraftPath, &error)) {
        std::string msg = "Cannot load aircraft " + std::string(inAircraftPath ? inAircraftPath : "") +
                          (error.empty() ? "" : ": " + error) + "\n";
        XPLMDebugString(msg.c_str());
    }
}

XPLM_API void XPLMPlaceUserAtAirport(const char* inAirportCode) {
    if (!simhost::check_main_thread("XPLMPlaceUserAtAirport")) return;
    if (!inAirportCode || !simhost::flight::place_at_airport(inAirportCode)) return;
    simhost::aircraft::queue_message(XPLM_MSG_AIRPORT_LOADED);
}

XPLM_API void XPLMPlaceUserAtLocation(double latitudeDegrees, double longitudeDegrees,
                                      float elevationMetersMSL, float headingDegreesTrue,
                                      float speedMetersPerSecond) {
    if (!simhost::check_main_thread("XPLMPlaceUserAtLocation")) return;
    simhost::flight::place(latitudeDegrees, longitudeDegrees, elevationMetersMSL, headingDegreesTrue,
                           speedMetersPerSecond, true);
    simhost::aircraft::queue_message(XPLM_MSG_AIRPORT_LOADED);
}

XPLM_API void XPLMCountAircraft(int* outTotalAircraft, int* outActiveAircraft,
                                XPLMPluginID* outController) {
    if (!simhost::check_main_thread("XPLMCountAircraft")) return;
    if (outTotalAircraft) *outTotalAircraft = 1;
    if (outActiveAircraft) *outActiveAircraft = 1;
    if (outController) *outController = XPLM_NO_PLUGIN_ID;
}

XPLM_API void XPLMGetNthAircraftModel(int inIndex, char* outFileName, char* outPath) {
    if (!simhost::check_main_thread("XPLMGetNthAircraftModel")) return;
    const auto& s = simhost::aircraft::current();
    bool user = inIndex == XPLM_USER_AIRCRAFT && simhost::aircraft::loaded();
    copy_text(outFileName, user ? s.file_name : "", 256);
    copy_text(outPath, user ? s.path : "", 512);
}
