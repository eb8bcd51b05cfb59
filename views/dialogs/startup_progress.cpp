#include "views/dialogs/startup_progress.h"

#include "core/clock.h"
#include "core/datacont.h"
#include "core/encoding.h"
#include "core/language.h"
#include "core/strings.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "online/server_status_texts.h"
#include "ui/window.h"

namespace startup_screens {

int64_t NowNs() { return zclock::SteadyNs(); }

double SecondsBetween(int64_t fromNs, int64_t toNs) { return static_cast<double>(toNs - fromNs) / 1e9; }

XString NextDots(int32_t& step) { return NextStatusDots(step); }

XString StageState(bool done, const XString& dots) { return done ? global_get_text(165) : dots; }

void AppendStageChecklist(XString& out, const XString& dots) {
    auto line = [&out](const XString& label, const XString& state) {
        out += label;
        out += state;
        out += "\n";
    };
    line(global_get_text(487), StageState(G_WRAPPER::GetDatabaseInitDone(), dots));
    uint8_t ok = 1;
    if (G_WRAPPER::GetDataSyncState(&ok)) {
        line(global_get_text(1421), ok ? global_get_text(165) : global_get_text(1450));
    } else {
        line(global_get_text(1421), dots);
    }
    line(global_get_text(163), StageState(G_WRAPPER::IsAirportLoaderDone(), dots));
    line(global_get_text(162), StageState(G_WRAPPER::IsAirplaneLoaderDone(), dots));
    line(global_get_text(1448), StageState(G_WRAPPER::IsAirportDataInitDone(), dots));
    line(global_get_text(1161), StageState(G_WRAPPER::GetEmployeeThreadDone(), dots));
    line(global_get_text(161), StageState(G_WRAPPER::IsMissionGeneratorDone(), dots));
    line(global_get_text(732), StageState(G_WRAPPER::IsObjectLoaderDone(), dots));
}

void ShowProgress(XWindow& window, const char* bar) {
    double current = 0.0;
    double maximum = 0.0;
    G_WRAPPER::GetLoadProgress(&current, &maximum);
    if (maximum / 100.0 > 0.0) window.SetElementValue(bar, DataCont(current / (maximum / 100.0)));
    G_WRAPPER::GetSubProgress(&current, &maximum);
    double sub = 0.0;
    if (maximum != 0.0 && maximum / 100.0 > 0.0) sub = current / (maximum / 100.0);
    window.SetElementLoadValue(bar, DataCont(sub), "", true);
    window.SetElementText(bar, G_WRAPPER::GetStatusText());
}

bool ShowRefusedFiles(XWindow& window) {
    constexpr int kTitle = static_cast<int>(2612169701u);
    constexpr int kIntro = static_cast<int>(2612169702u);
    constexpr int kFileLine = static_cast<int>(2612169703u);
    constexpr int kSkippedIntro = static_cast<int>(2612161903u);
    constexpr int kSkippedLine = static_cast<int>(2612161904u);
    const std::vector<G_WRAPPER::RefusedFile> files = G_WRAPPER::TakeRefusedFiles();
    if (files.empty()) return false;
    // Files refused whole first, then those of which some airports were skipped.
    XString text;
    for (const bool skipped : {false, true}) {
        XString part;
        for (const G_WRAPPER::RefusedFile& file : files) {
            if ((file.skipped > 0) != skipped) continue;
            XString one = global_get_text(skipped ? kSkippedLine : kFileLine);
            // The path last: its text is not searched again.
            global_str_replace_all(one, "#?4", std::to_string(file.skipped));
            global_str_replace_all(one, "#?3", global_text_to_utf8(file.reason));
            global_str_replace_all(one, "#?2", std::to_string(file.line));
            global_str_replace_all(one, "#?1", global_text_to_utf8(file.path));
            part += "\n\n" + one;
        }
        if (part.empty()) continue;
        if (!text.empty()) text += "\n\n";
        text += global_get_text(skipped ? kSkippedIntro : kIntro) + part;
    }
    window.ShowMessageBox(DataCont(0), global_get_text(kTitle), text);
    return true;
}

bool HoldsMessageBox(const XWindow& window) {
    return window.MessageBox() != nullptr || window.QueuedMessageBoxes() > 0;
}

void TipClock::Tick(XWindow& window, const char* element, int64_t nowNs) {
    if (shown && SecondsBetween(lastNs, nowNs) < kTipSeconds) return;
    window.SetElementValue(element, DataCont("\"" + G_WRAPPER::GetNextTip() + "\""));
    lastNs = nowNs;
    shown = true;
}

}  // namespace startup_screens
