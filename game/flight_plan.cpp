#include "game/flight_plan.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <mutex>

#include "core/errorlist.h"
#include "core/file_replace.h"
#include "core/filereadwrite.h"
#include "core/files.h"
#include "core/folder_scan.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/reset_registry.h"
#include "core/strings.h"
#include "game/settings.h"

namespace {

constexpr const char* kDefaultAiracCycle = "1802";
std::mutex g_cycle_mutex;
XString g_airac_cycle = kDefaultAiracCycle;

// A code as it enters a file name: unchanged (blanks too) but for path
// separators and control bytes, so the name cannot leave its folder.
XString file_name_part(const XString& code) {
    XString out;
    for (char c : code) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) continue;
        out.push_back(c);
    }
    return out;
}

XString blanks_to_underscores(XString text) {
    for (char& c : text)
        if (c == ' ') c = '_';
    return text;
}

// Six decimals, halves away from zero, fixed notation.
XString coordinate(double value) {
    double rounded = std::round(value * 1e6) / 1e6;
    if (rounded == 0.0) rounded = 0.0;  // no "-0.000000"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", rounded);
    return buffer;
}

double narrowed(double value) { return static_cast<double>(static_cast<float>(value)); }

XString fms_block(const TabletLeg& leg, const XString& cycle) {
    const XString from = blanks_to_underscores(leg.icao_from);
    const XString to = blanks_to_underscores(leg.icao_to);
    XString text;
    text += "I\n";
    text += "1100 Version\n";
    text += "CYCLE " + cycle + "\n";
    text += "DEP " + from + "\n";
    text += "DES " + to + "\n";
    text += "NUMENR " + std::to_string(leg.waypoints.size() + 2) + "\n";
    text += "1 " + from + " DEP 0.000000 " + coordinate(narrowed(leg.lat_from)) + " " +
            coordinate(narrowed(leg.lon_from)) + "\n";
    for (const TabletLeg& wp : leg.waypoints)
        text += "28 " + blanks_to_underscores(wp.icao_to) + " DRCT 0.000000 " + coordinate(wp.lat_to) + " " +
                coordinate(wp.lon_to) + "\n";
    text += "1 " + to + " DES 0.000000 " + coordinate(narrowed(leg.lat_to)) + " " +
            coordinate(narrowed(leg.lon_to));
    return text;
}

// Replaces the file whole (created when missing).
bool write_whole(const XString& path, const XString& content) {
    const bool written = ReplaceFileWhole(path, content);
    if (!written) error_log_write(2612141100u, "Flight plan not written: " + path);
    return written;
}

void log_failure(uint32_t code, const char* name) { error_log_write(code, global_get_text(1) + name); }

// "ZOLT-<from>_<to><ext>" after the first leg.
XString plan_file_name(const std::vector<TabletLeg>& legs, const char* ext) {
    return "ZOLT-" + file_name_part(legs.front().icao_from) + "_" + file_name_part(legs.front().icao_to) + ext;
}

// One step of writing a plan; false when it declines or fails (an ErrorList
// is logged where it is made, anything else here).
template <typename Step>
bool plan_step(uint32_t code, Step step) {
    try {
        return step();
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        log_failure(code, "CreateFlightPlan(...)");
        return false;
    }
}

}  // namespace

namespace G_WRAPPER {

XString CreateFlightPlan(const std::vector<TabletLeg>& legs) {
    XString name;
    XString path;
    if (!plan_step(2003181814u, [&] {
            if (legs.empty()) return false;
            name = plan_file_name(legs, ".fms");
            return true;
        }))
        return XString();
    if (!plan_step(2003181815u, [&] {
            const XString folder = global_get_fms_plans_path();
            global_create_directory(folder);
            const XString cycle = GetAiracCycle();
            XString content;
            for (const TabletLeg& leg : legs) content += fms_block(leg, cycle);
            path = folder + name;
            return write_whole(path, content);
        }))
        return XString();
    return path;
}

XString CreateFlightPlan(const std::vector<TabletLeg>& legs, TrainerPlan) {
    XString folder;
    XString name;
    XString path;
    if (!plan_step(2003181814u, [&] {
            folder = global_get_trainer_fpln_path();
            if (!global_folder_exists(folder)) return false;
            if (legs.empty()) return false;
            name = plan_file_name(legs, ".gfp");
            return true;
        }))
        return XString();
    if (!plan_step(2003181815u, [&] {
            XString content;
            for (const TabletLeg& leg : legs)
                content += "FPN/RI:F:" + blanks_to_underscores(leg.icao_from) + ":F:" +
                           blanks_to_underscores(leg.icao_to);
            path = folder + name;
            return write_whole(path, content);
        }))
        return XString();
    return path;
}

XString GetActNacCycle() {
    try {
        const XString folder = GetSystemPath() + "Custom Data" + GetDirSeparator();
        std::vector<XString> files;
        if (!global_folder_exists(folder)) {
            error_log_write(2002032108u, "Fehler: Beim lesen des Aircraft-Paths");
            return XString();
        }
        global_get_file_list(files, folder, ".txt", false, 0, "", true);
        const XString* cycle_file = nullptr;
        for (const XString& f : files)
            if (f.find("cycle_info.txt") != XString::npos) {
                cycle_file = &f;
                break;
            }
        if (!cycle_file) return XString();
        FileReadWrite file;
        if (!file.OpenFile(*cycle_file, true)) return XString();
        XString line;
        uint32_t line_number = 0;
        while (file.ReadLine(line, line_number)) {
            if (line.find("AIRAC") == XString::npos) continue;
            global_str_trim(line);
            const size_t blank = line.rfind(' ');
            file.CloseFile();
            if (blank == XString::npos) {
                log_failure(2007222142u, "GetActNacCycle(...)");
                return XString();
            }
            XString cycle = line.substr(blank + 1);
            global_str_trim(cycle);
            return cycle;
        }
        file.CloseFile();
        return XString();
    } catch (const ErrorList&) {
        return XString();
    } catch (...) {
        log_failure(2007222142u, "GetActNacCycle(...)");
        return XString();
    }
}

XString GetAiracCycle() {
    std::lock_guard<std::mutex> lock(g_cycle_mutex);
    return g_airac_cycle;
}

void SetAiracCycle(XString cycle) {
    std::lock_guard<std::mutex> lock(g_cycle_mutex);
    g_airac_cycle = std::move(cycle);
}

void ResetFlightPlanState() { SetAiracCycle(kDefaultAiracCycle); }

}  // namespace G_WRAPPER

namespace {
void cycle_dirty(std::vector<std::string>& dirty) {
    if (G_WRAPPER::GetAiracCycle() != kDefaultAiracCycle) dirty.emplace_back("navigation cycle");
}
}  // namespace
ZL_REGISTER_RESET("flight plan", ResetLayer::Game, G_WRAPPER::ResetFlightPlanState, cycle_dirty)
