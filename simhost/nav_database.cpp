// Reads the simulator's airport and navaid files and answers the
// navigation API.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "XPLMNavigation.h"
#include "simhost/host.h"
#include "simhost/host_internal.h"
#include "simhost/nav_host.h"

namespace simhost::nav {
namespace {

namespace fs = std::filesystem;

struct State {
    bool loaded = false;
    std::vector<Airport> airports;
    std::map<std::string, size_t> by_icao;
    std::vector<Navaid> navaids;
    std::vector<std::string> errors;
};

State& st() {
    static State s;
    return s;
}

std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

bool num(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && !s.empty() && std::isfinite(v);
}

std::string join_from(const std::vector<std::string>& t, size_t from) {
    std::string out;
    for (size_t i = from; i < t.size(); ++i) out += (out.empty() ? "" : " ") + t[i];
    return out;
}

// The airport's reference point: its datum when given, else the middle of
// its first runway, else its first helipad or ramp.
void finish(Airport& a, bool has_datum) {
    if (has_datum) return;
    if (!a.runways.empty()) {
        a.lat = (a.runways[0].ends[0].lat + a.runways[0].ends[1].lat) / 2;
        a.lon = (a.runways[0].ends[0].lon + a.runways[0].ends[1].lon) / 2;
    } else if (!a.helipads.empty()) {
        a.lat = a.helipads[0].lat;
        a.lon = a.helipads[0].lon;
    } else if (!a.ramps.empty()) {
        a.lat = a.ramps[0].lat;
        a.lon = a.ramps[0].lon;
    }
}

void read_apt(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return;
    auto& s = st();
    std::string line;
    int n = 0;
    Airport cur;
    bool open = false, datum = false;
    auto err = [&](const std::string& why) {
        s.errors.push_back(file.string() + ":" + std::to_string(n) + ": " + why);
    };
    auto close = [&] {
        if (!open) return;
        finish(cur, datum);
        bool placed = cur.lat != 0 || cur.lon != 0;
        if (!placed)
            s.errors.push_back(file.string() + ": airport " + cur.icao + " has no position");
        else if (!s.by_icao.count(cur.icao)) {
            s.by_icao[cur.icao] = s.airports.size();
            s.airports.push_back(cur);
        }
        open = false;
    };
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto t = split(line);
        if (t.empty()) continue;
        const std::string& code = t[0];
        double v[8];
        if (code == "1" || code == "16" || code == "17") {
            close();
            if (t.size() < 5 || !num(t[1], v[0])) {
                err("bad airport line");
                continue;
            }
            cur = Airport{};
            cur.kind = std::stoi(code);
            cur.elevation_m = v[0] * 0.3048;
            cur.icao = t[4];
            cur.name = join_from(t, 5);
            cur.source = file.string();
            open = true;
            datum = false;
        } else if (!open) {
            continue;
        } else if (code == "100") {
            if (t.size() < 20 || !num(t[1], v[0]) || !num(t[9], v[1]) || !num(t[10], v[2]) ||
                !num(t[18], v[3]) || !num(t[19], v[4])) {
                err("bad runway line");
                continue;
            }
            Runway r;
            r.width_m = v[0];
            r.ends[0] = {t[8], v[1], v[2]};
            r.ends[1] = {t[17], v[3], v[4]};
            cur.runways.push_back(r);
        } else if (code == "101") {
            if (t.size() < 9 || !num(t[1], v[0]) || !num(t[4], v[1]) || !num(t[5], v[2]) ||
                !num(t[7], v[3]) || !num(t[8], v[4])) {
                err("bad water runway line");
                continue;
            }
            Runway r;
            r.width_m = v[0];
            r.water = true;
            r.ends[0] = {t[3], v[1], v[2]};
            r.ends[1] = {t[6], v[3], v[4]};
            cur.runways.push_back(r);
        } else if (code == "102") {
            if (t.size() < 5 || !num(t[2], v[0]) || !num(t[3], v[1]) || !num(t[4], v[2])) {
                err("bad helipad line");
                continue;
            }
            cur.helipads.push_back({t[1], v[0], v[1], v[2]});
        } else if (code == "15") {
            // The ramp start of format 1000: position, heading and name.
            if (t.size() < 4 || !num(t[1], v[0]) || !num(t[2], v[1]) || !num(t[3], v[2])) {
                err("bad ramp line");
                continue;
            }
            cur.ramps.push_back({join_from(t, 4), v[0], v[1], v[2]});
        } else if (code == "1300") {
            if (t.size() < 4 || !num(t[1], v[0]) || !num(t[2], v[1]) || !num(t[3], v[2])) {
                err("bad ramp line");
                continue;
            }
            cur.ramps.push_back({join_from(t, 6), v[0], v[1], v[2]});
        } else if (code == "1302" && t.size() >= 3) {
            if ((t[1] == "datum_lat" || t[1] == "datum_lon") && num(t[2], v[0])) {
                (t[1] == "datum_lat" ? cur.lat : cur.lon) = v[0];
                datum = cur.lat != 0 && cur.lon != 0;
            }
        } else if (code == "99") {
            break;
        }
    }
    close();
}

XPLMNavType nav_type(int code) {
    switch (code) {
    case 2: return xplm_Nav_NDB;
    case 3: return xplm_Nav_VOR;
    case 4: return xplm_Nav_ILS;
    case 5: return xplm_Nav_Localizer;
    case 6: return xplm_Nav_GlideSlope;
    case 7: return xplm_Nav_OuterMarker;
    case 8: return xplm_Nav_MiddleMarker;
    case 9: return xplm_Nav_InnerMarker;
    case 12: case 13: return xplm_Nav_DME;
    default: return xplm_Nav_Unknown;
    }
}

void read_nav(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return;
    auto& s = st();
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto t = split(line);
        if (t.empty() || n <= 2 || t[0] == "99") continue;  // header lines
        auto refuse = [&](const std::string& why) {
            s.errors.push_back(file.string() + ":" + std::to_string(n) + ": " + why);
            detail::log_line("simhost: " + s.errors.back() + "\n");
        };
        double v[7];
        if (t.size() < 9 || !num(t[0], v[0]) || v[0] < 0 || v[0] > 99) {
            refuse("bad navaid line");
            continue;
        }
        XPLMNavType type = nav_type(static_cast<int>(v[0]));
        bool ok = type != xplm_Nav_Unknown;
        for (int i = 1; ok && i <= 6; ++i) ok = num(t[static_cast<size_t>(i)], v[i]);
        if (!ok) {
            refuse("bad navaid line");
            continue;
        }
        // Frequencies are whole kHz or tens of kHz: six digits at most.
        if (v[4] < 0 || v[4] > 999999) {
            refuse("frequency out of range");
            continue;
        }
        Navaid a;
        a.type = type;
        a.lat = v[1];
        a.lon = v[2];
        a.height_m = static_cast<float>(v[3] * 0.3048);
        a.frequency = static_cast<int>(v[4]);
        a.heading = static_cast<float>(type == xplm_Nav_GlideSlope ? std::fmod(v[6], 1000.0) : v[6]);
        a.id = t[7];
        a.name = join_from(t, 8);
        s.navaids.push_back(a);
    }
}

void read_fix(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        auto t = split(line);
        double lat, lon;
        if (n <= 2 || t.size() < 3 || !num(t[0], lat) || !num(t[1], lon)) continue;
        Navaid a;
        a.type = xplm_Nav_Fix;
        a.lat = lat;
        a.lon = lon;
        a.id = t[2];
        if (t.size() > 4) a.region = t[4];
        st().navaids.push_back(a);
    }
}

void ensure_loaded() {
    if (!st().loaded) reload();
}

const bool registered = [] {
    add_reset_hook([] { st() = State{}; });
    return true;
}();

}  // namespace

void reload() {
    auto& s = st();
    s = State{};
    s.loaded = true;
    const fs::path& r = root();
    if (r.empty()) return;
    std::error_code ec;
    std::vector<fs::path> packs;
    for (fs::directory_iterator it(r / "Custom Scenery", ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) packs.push_back(it->path());
    std::sort(packs.begin(), packs.end());
    for (const auto& p : packs) read_apt(p / "Earth nav data" / "apt.dat");
    read_apt(r / "Global Scenery" / "Global Airports" / "Earth nav data" / "apt.dat");
    read_apt(r / "Resources" / "default scenery" / "default apt dat" / "Earth nav data" / "apt.dat");
    std::vector<Navaid> navaids;
    for (const auto& a : s.airports) {
        Navaid n;
        n.type = xplm_Nav_Airport;
        n.id = a.icao;
        n.name = a.name;
        n.lat = a.lat;
        n.lon = a.lon;
        n.height_m = static_cast<float>(a.elevation_m);
        navaids.push_back(n);
    }
    s.navaids = std::move(navaids);
    for (const char* name : {"earth_nav.dat", "earth_fix.dat"}) {
        fs::path custom = r / "Custom Data" / name, def = r / "Resources" / "default data" / name;
        fs::path use = fs::exists(custom, ec) ? custom : def;
        std::strcmp(name, "earth_nav.dat") == 0 ? read_nav(use) : read_fix(use);
    }
}

const Airport* airport(const std::string& icao) {
    ensure_loaded();
    auto it = st().by_icao.find(icao);
    return it == st().by_icao.end() ? nullptr : &st().airports[it->second];
}

std::vector<Airport> airports() {
    ensure_loaded();
    return st().airports;
}

const std::vector<Navaid>& all() {
    ensure_loaded();
    return st().navaids;
}

const std::vector<std::string>& load_errors() {
    ensure_loaded();
    return st().errors;
}

}  // namespace simhost::nav

namespace {
const std::vector<simhost::nav::Navaid>& navs() { return simhost::nav::all(); }
bool valid(XPLMNavRef r) { return r >= 0 && r < static_cast<int>(navs().size()); }
void copy_text(char* dst, const std::string& src, size_t cap) {
    if (!dst) return;
    size_t n = std::min(src.size(), cap - 1);
    std::memcpy(dst, src.data(), n);
    dst[n] = '\0';
}
bool contains(const std::string& hay, const char* needle) {
    return !needle || hay.find(needle) != std::string::npos;
}
}  // namespace

XPLM_API XPLMNavRef XPLMGetFirstNavAid(void) {
    if (!simhost::check_main_thread("XPLMGetFirstNavAid")) return XPLM_NAV_NOT_FOUND;
    return navs().empty() ? XPLM_NAV_NOT_FOUND : 0;
}

XPLM_API XPLMNavRef XPLMGetNextNavAid(XPLMNavRef inNavAidRef) {
    if (!simhost::check_main_thread("XPLMGetNextNavAid")) return XPLM_NAV_NOT_FOUND;
    return valid(inNavAidRef) && valid(inNavAidRef + 1) ? inNavAidRef + 1 : XPLM_NAV_NOT_FOUND;
}

XPLM_API XPLMNavRef XPLMFindFirstNavAidOfType(XPLMNavType inType) {
    if (!simhost::check_main_thread("XPLMFindFirstNavAidOfType")) return XPLM_NAV_NOT_FOUND;
    const auto& v = navs();
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].type == inType) return static_cast<XPLMNavRef>(i);
    return XPLM_NAV_NOT_FOUND;
}

XPLM_API XPLMNavRef XPLMFindLastNavAidOfType(XPLMNavType inType) {
    if (!simhost::check_main_thread("XPLMFindLastNavAidOfType")) return XPLM_NAV_NOT_FOUND;
    const auto& v = navs();
    for (size_t i = v.size(); i-- > 0;)
        if (v[i].type == inType) return static_cast<XPLMNavRef>(i);
    return XPLM_NAV_NOT_FOUND;
}

// With a position, the nearest match; else the first.
XPLM_API XPLMNavRef XPLMFindNavAid(const char* inNameFragment, const char* inIDFragment,
                                   float* inLat, float* inLon, int* inFrequency,
                                   XPLMNavType inType) {
    if (!simhost::check_main_thread("XPLMFindNavAid")) return XPLM_NAV_NOT_FOUND;
    const auto& v = navs();
    XPLMNavRef best = XPLM_NAV_NOT_FOUND;
    double best_d = 1e300;
    for (size_t i = 0; i < v.size(); ++i) {
        const auto& n = v[i];
        if (!(n.type & inType) || !contains(n.name, inNameFragment) || !contains(n.id, inIDFragment))
            continue;
        if (inFrequency && n.frequency != *inFrequency) continue;
        if (!inLat || !inLon) return static_cast<XPLMNavRef>(i);
        double d = std::hypot(n.lat - *inLat, (n.lon - *inLon) * std::cos(*inLat * M_PI / 180));
        if (d < best_d) {
            best_d = d;
            best = static_cast<XPLMNavRef>(i);
        }
    }
    return best;
}

XPLM_API void XPLMGetNavAidInfo(XPLMNavRef inRef, XPLMNavType* outType, float* outLatitude,
                                float* outLongitude, float* outHeight, int* outFrequency,
                                float* outHeading, char* outID, char* outName, char* outReg) {
    if (!simhost::check_main_thread("XPLMGetNavAidInfo")) return;
    if (!valid(inRef)) {
        if (outType) *outType = xplm_Nav_Unknown;
        return;
    }
    const auto& n = navs()[static_cast<size_t>(inRef)];
    if (outType) *outType = n.type;
    if (outLatitude) *outLatitude = static_cast<float>(n.lat);
    if (outLongitude) *outLongitude = static_cast<float>(n.lon);
    if (outHeight) *outHeight = n.height_m;
    if (outFrequency) *outFrequency = n.frequency;
    if (outHeading) *outHeading = n.heading;
    copy_text(outID, n.id, 32);
    copy_text(outName, n.name, 256);
    // The region is a single byte: set when the navaid has one.
    if (outReg) *outReg = n.region.empty() ? 0 : 1;
}
