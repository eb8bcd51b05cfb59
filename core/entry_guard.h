// The guard of every function the simulator calls directly (flight loops,
// menu, window and message callbacks): it catches the program's ErrorList
// (already logged when it was made) and everything else; for everything
// else it logs one error line with the site's own code and name. Nothing is
// rethrown: no exception reaches the simulator.
#pragma once

#include <cstdint>
#include <utility>

#include "core/errorlist.h"
#include "core/xstring.h"

struct GuardSite {
    uint32_t code;
    // The name logged after UI text 1, e.g. "XPluginStart(...)"; with
    // fixedText the whole text of the log line.
    const char* name;
    bool fixedText;
};

// The text logged for a site: UI text 1 followed by the name, or the fixed text.
XString GuardFailureText(const GuardSite& site);
// Writes the site's error-log line. Never throws.
void LogGuardFailure(const GuardSite& site) noexcept;

// Runs body; true when it returned normally, false after a failure.
template <class F>
bool RunGuarded(const GuardSite& site, F&& body) noexcept {
    try {
        std::forward<F>(body)();
        return true;
    } catch (const ErrorList&) {
        // Logged when it was made.
    } catch (...) {
        LogGuardFailure(site);
    }
    return false;
}

// Runs body and returns its result, or onFailure after a failure.
template <class R, class F>
R RunGuardedOr(const GuardSite& site, R onFailure, F&& body) noexcept {
    try {
        return std::forward<F>(body)();
    } catch (const ErrorList&) {
    } catch (...) {
        LogGuardFailure(site);
    }
    return onFailure;
}
