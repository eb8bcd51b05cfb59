#include "plugin/refused_files_notice.h"

#include <vector>

#include "XPLMProcessing.h"
#include "core/entry_guard.h"
#include "core/datacont.h"
#include "core/reset_registry.h"
#include "game/worker_callbacks.h"
#include "plugin/window_registry.h"
#include "ui/window.h"
#include "views/dialogs/startup_progress.h"

namespace {

constexpr float kRetrySeconds = 0.5f;
constexpr GuardSite kSite{2612169704u, "RefusedFilesNotice(...)", false};

// The loop's state; one object.
struct NoticeState {
    bool registered = false;
    bool mainOpened = false;  // the main window was opened for the notice
};
NoticeState g_notice;

float RefusedFilesLoop(float, float, int, void*) {
    return RunGuardedOr(kSite, 0.0f, [] {
        if (!G_WRAPPER::RefusedFilesWaiting()) {
            g_notice.mainOpened = false;
            return 0.0f;
        }
        if (XWindow* holder = FrontListedWindow()) {
            if (!startup_screens::ShowRefusedFiles(*holder)) return kRetrySeconds;
            g_notice.mainOpened = false;
            return 0.0f;
        }
        if (!g_notice.mainOpened) {
            g_notice.mainOpened = true;
            g_create_window("Zoltair", 0, DataCont(), std::string());
        }
        return kRetrySeconds;
    });
}

void ResetNotice() {
    StopRefusedFilesNotice();
    g_notice = NoticeState();
}

void NoticeDirty(std::vector<std::string>& dirty) {
    if (g_notice.registered || g_notice.mainOpened) dirty.emplace_back("refused files notice");
}

}  // namespace

void ShowRefusedFilesSoon() {
    if (!g_notice.registered) {
        XPLMRegisterFlightLoopCallback(RefusedFilesLoop, -1.0f, nullptr);
        g_notice.registered = true;
    } else {
        XPLMSetFlightLoopCallbackInterval(RefusedFilesLoop, -1.0f, 1, nullptr);
    }
}

void StopRefusedFilesNotice() {
    if (!g_notice.registered) return;
    XPLMUnregisterFlightLoopCallback(RefusedFilesLoop, nullptr);
    g_notice.registered = false;
}

ZL_REGISTER_RESET("refused files notice", ResetLayer::Plugin, ResetNotice, NoticeDirty)
