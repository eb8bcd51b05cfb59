// zoltair-sim: the stand-in simulator. Lays out a simulator folder, loads the
// plug-in module like the simulator does, sends the start-up messages, runs
// simulated time (optionally a script) and shuts the plug-in down; with
// --frame-stats it prints the frame time spent in the plug-in's callbacks,
// what ran in the slowest frames and the statements run on the main thread;
// --gl-time adds the share spent inside GL. --no-pixels rasterises only the
// frames a screenshot takes.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "XPLMPlugin.h"
#include "simhost/aircraft_host.h"
#include "simhost/host.h"
#include "simhost/picture_check.h"
#include "simhost/text_check.h"

namespace fs = std::filesystem;

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: zoltair-sim [--root DIR] [--plugin DIR|lin.xpl] [--xp-version N]\n"
                 "                   [--language en|de] [--seconds S] [--script FILE] [--echo]\n"
                 "                   [--frame-stats] [--gl-time] [--no-pixels] [--ui-scale F]\n"
                 "                   [--sim-time HH:MM]\n"
                 "                   [--text-check FILE] [--text-allowed FILE]\n"
                 "                   [--picture-check FILE]\n");
}

fs::path exe_dir() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : p.parent_path();
}

std::string read_file(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every *.log under the simulator root: the plug-in keeps its logs in its
// own folder or its data folder.
void print_logs(const fs::path& root) {
    std::vector<fs::path> logs;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".log") logs.push_back(it->path());
    std::sort(logs.begin(), logs.end());
    for (auto& p : logs) {
        std::printf("---- %s ----\n%s", fs::relative(p, root).c_str(), read_file(p).c_str());
        std::printf("\n");
    }
    std::string sim_log = simhost::debug_log();
    std::printf("---- simulator log ----\n%s\n", sim_log.c_str());
}

// "HH:MM" (00:00 to 23:59) as seconds after midnight; -1 when malformed.
double parse_time_of_day(const std::string& text) {
    int hours = -1, minutes = -1;
    char colon = 0;
    std::istringstream in(text);
    if (text.size() != 5 || !(in >> hours >> colon >> minutes) || colon != ':' || !in.eof()) return -1;
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return -1;
    return hours * 3600.0 + minutes * 60.0;
}

}  // namespace

int main(int argc, char** argv) {
    simhost::Config cfg;
    fs::path plugin_src = exe_dir() / ".." / "Zoltair";
    fs::path script;
    double seconds = -1;
    bool frame_stats = false;
    fs::path text_report, text_allowed, picture_report;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(64);
            }
            return argv[++i];
        };
        try {
            if (a == "--root") cfg.root = value();
            else if (a == "--plugin") plugin_src = value();
            else if (a == "--xp-version") cfg.xp_version = std::stoi(value());
            else if (a == "--seconds") seconds = std::stod(value());
            else if (a == "--script") script = value();
            else if (a == "--echo") cfg.echo_debug = true;
            else if (a == "--frame-stats") frame_stats = true;
            else if (a == "--gl-time") simhost::set_gl_spans(true);
            else if (a == "--no-pixels") cfg.pixels = false;
            else if (a == "--text-check") text_report = value();
            else if (a == "--text-allowed") text_allowed = value();
            else if (a == "--picture-check") picture_report = value();
            else if (a == "--ui-scale") cfg.ui_scale = std::stod(value());
            else if (a == "--sim-time") {
                const double at = parse_time_of_day(value());
                if (at < 0) {
                    std::fprintf(stderr, "--sim-time wants a local time of day as HH:MM\n");
                    return 64;
                }
                cfg.local_time_at_start = at;
            }
            else if (a == "--language") {
                std::string l = value();
                if (l != "en" && l != "de") {
                    usage();
                    return 64;
                }
                cfg.language = l == "de" ? simhost::Language::German : simhost::Language::English;
            } else if (a == "--help" || a == "-h") {
                usage();
                return 0;
            } else if (!a.empty() && a[0] != '-') {
                plugin_src = a;
            } else {
                usage();
                return 64;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "bad value for %s\n", a.c_str());
            return 64;
        }
    }
    if (seconds < 0) seconds = script.empty() ? 60.0 : 0.0;
    if (cfg.xp_version != 11 && cfg.xp_version != 12 && (cfg.xp_version < 11000 || cfg.xp_version >= 13000)) {
        std::fprintf(stderr, "--xp-version must be 11, 12 or a version number such as 11550\n");
        return 64;
    }

    // The plug-in folder: given directly or as the folder of .../64/lin.xpl.
    if (plugin_src.extension() == ".xpl") plugin_src = plugin_src.parent_path().parent_path();
    if (!fs::exists(plugin_src / "64" / "lin.xpl")) {
        std::fprintf(stderr, "no plug-in module at %s\n", (plugin_src / "64" / "lin.xpl").c_str());
        return 1;
    }

    try {
        simhost::init(cfg);
        // The game's statements on the main thread are listed with the frames.
        simhost::set_statement_tracking(frame_stats);
        if (!text_allowed.empty()) simhost::textcheck::set_allowed(simhost::textcheck::read_allowed(text_allowed));
        const fs::path dest = simhost::root() / "Resources" / "plugins" / "Zoltair";
        fs::copy(plugin_src, dest,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::printf("simulator root: %s\n", simhost::root().c_str());
        // As the simulator, it has the user's aircraft up before the plug-ins
        // hear of it: the one the world names.
        if (std::string error; !simhost::aircraft::load_world_aircraft(&error)) {
            std::fprintf(stderr, "zoltair-sim: the world's aircraft: %s\n", error.c_str());
            return 1;
        }

        XPLMPluginID id = simhost::load_plugin_module(dest / "64" / "lin.xpl");
        if (id == XPLM_NO_PLUGIN_ID) {
            std::printf("start=0\n");
            print_logs(simhost::root());
            return 1;
        }
        auto info = simhost::plugin_info(id);
        std::printf("start=1 name=%s signature=%s\n", info.name.c_str(), info.signature.c_str());
        std::printf("description=%s\n", info.description.c_str());
        bool enabled = simhost::enable_plugin(id);
        std::printf("enable=%d\n", enabled ? 1 : 0);
        std::fflush(stdout);

        int rc = 0;
        if (enabled) {
            // What the simulator sends once the user's aircraft and scenery are up.
            simhost::send_message(XPLM_MSG_PLANE_LOADED, nullptr);
            simhost::send_message(XPLM_MSG_AIRPORT_LOADED, nullptr);
            simhost::send_message(XPLM_MSG_SCENERY_LOADED, nullptr);
            try {
                if (!script.empty()) simhost::run_script_file(script);
                simhost::advance_seconds(seconds);
            } catch (const simhost::ScriptError& e) {
                std::fprintf(stderr, "script %s: %s\n", script.c_str(), e.what());
                rc = 2;
            }
        }
        std::printf("simulated %.1f s in %lld frames\n", simhost::sim_time(),
                    static_cast<long long>(simhost::frame_count()));
        if (frame_stats) {
            std::printf("%s\n", simhost::frame_stats_line(simhost::frame_stats()).c_str());
            if (simhost::gl_spans_on())
                std::printf("%s\n", simhost::own_frame_stats_line(simhost::own_frame_stats(), simhost::gl_span_ms(),
                                                              simhost::gl_span_count(),
                                                              simhost::total_frame_ms())
                                     .c_str());
            if (simhost::gl_spans_on())
                std::printf("%s", simhost::gl_functions_report(simhost::gl_function_times(), 12).c_str());
            std::printf("%s", simhost::slow_frames_report(simhost::slowest_frames()).c_str());
            std::printf("%s", simhost::frame_tail_report(simhost::frame_tail(1.0), 12).c_str());
            if (simhost::gl_spans_on())
                std::printf("%s", simhost::frame_tail_report(simhost::frame_tail(1.0, true), 12).c_str());
            std::printf("%s", simhost::sim_thread_statements_report(simhost::sim_thread_statements()).c_str());
        }
        if (!text_report.empty()) {
            // The text check of each screenshot, then the summary.
            std::ofstream report(text_report);
            for (const simhost::textcheck::Shot& shot : simhost::textcheck::shots()) report << shot.line() << '\n';
            report << simhost::textcheck::summary_line() << '\n';
            if (!report) std::fprintf(stderr, "zoltair-sim: cannot write %s\n", text_report.c_str());
        }
        if (!picture_report.empty()) {
            // Each picture never found, then the summary.
            std::ofstream report(picture_report);
            for (const simhost::picturecheck::Request& r : simhost::picturecheck::missing())
                report << simhost::picturecheck::missing_line(r) << '\n';
            report << simhost::picturecheck::summary_line() << '\n';
            if (!report) std::fprintf(stderr, "zoltair-sim: cannot write %s\n", picture_report.c_str());
        }
        simhost::shutdown_plugins();
        std::printf("stopped\n");
        print_logs(simhost::root());
        return enabled ? rc : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zoltair-sim: %s\n", e.what());
        return 1;
    }
}
