#include "core/entry_guard.h"

#include "core/errorlist.h"
#include "core/language.h"

XString GuardFailureText(const GuardSite& site) {
    if (site.fixedText) return XString(site.name);
    return global_get_text(1) + site.name;
}

void LogGuardFailure(const GuardSite& site) noexcept {
    try {
        error_log_write(site.code, GuardFailureText(site));
    } catch (...) {
        // The log writers never throw; the text lookup is the only risk.
        error_log_write(site.code, XString(site.name));
    }
}
