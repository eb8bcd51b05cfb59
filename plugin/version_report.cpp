#include "plugin/version_report.h"

#include "core/clock.h"
#include "core/datacont.h"
#include "core/errorlist.h"
#include "core/reset_registry.h"
#include "core/units.h"
#include "game/flight_loops.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"

namespace {
int64_t g_report_ns = 0;
}  // namespace

void ReportVersions() {
    G_WRAPPER::SetActVersion(kProgramVersion);
    event_log_write("X-Plane version: " + DataCont(global_get_xp_version()).GetText(0));
    event_log_write(XString("Zoltair version: ") + kProgramVersion);
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::VersionComThread, -1.0f, nullptr);
    g_report_ns = zclock::SteadyNs();
}

int64_t GetVersionReportTime() { return g_report_ns; }

namespace {
void reset_report() { g_report_ns = 0; }
void report_dirty(std::vector<std::string>& dirty) { CheckPristine(dirty, "report time", g_report_ns); }
}  // namespace
ZL_REGISTER_RESET("version report", ResetLayer::Plugin, reset_report, report_dirty)
