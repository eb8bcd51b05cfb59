#include "views/dialogs/initial_load_screen.h"

#include <vector>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/files.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/location_queries.h"
#include "game/session_state.h"
#include "game/shell_link.h"
#include "game/worker_callbacks.h"
#include "ui/colors.h"
#include "ui/layouts/initial_load_screen_layout.h"
#include "views/dialogs/busy_notice.h"

namespace {

constexpr uint32_t kContinentCombo = 100;
constexpr int kConfirmBox = 100;
constexpr int kYes = 6;

}  // namespace

XInitialLoadScreen::XInitialLoadScreen(WindowDesc rec) : XWindow(rec, true, true, true, false, false, false, true) {
    SetDBBinding(LOC_DATA, "continent_id, continent_bez ", "ts_continent ", "to_load = 0", "continent_id", "", "");
}

void XInitialLoadScreen::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XInitialLoadScreenElements, layouts::XInitialLoadScreenSubElements, 0, false);
}

void XInitialLoadScreen::ShowLoading() {
    loading = true;
    for (const char* n : {"continent_id", "continent_info", "start_loading"}) ShowElement(n, false);
    ShowElement("load_bar", true);
    ShowElement("tips", true);
}

void XInitialLoadScreen::OnElementsCreated() {
    SetItemColor("continent_id", GetColorOkGreen());
    if (G_WRAPPER::IsInitRunning()) {
        ShowLoading();
    } else {
        ShowElement("load_bar", false);
        ShowElement("tips", false);
    }
}

bool XInitialLoadScreen::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    if (elementId != kContinentCombo) return false;
    try {
        LocalDBData db(LOC_DATA, true);
        location_queries::AllContinents(db);
        for (int32_t i = 0; db.HasRow(static_cast<uint32_t>(i)); ++i) {
            ComboRow row;
            row.elementId = elementId;
            row.value = db.GetValue(0u, i).ConvertTo(DC_INT).GetInt();
            row.text = db.GetValue(1u, i).GetPlainText();
            items.push_back(row);
        }
        return true;
    } catch (ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2001112020, global_get_text(1) + "OnGetComboData(...)");
    }
}

uint32_t XInitialLoadScreen::ChosenContinent() {
    const DataCont v = GetElementValue("continent_id");
    if (v.GetType() == DC_UNDEFINED) return 0;
    return v.ConvertTo(DC_UINT).GetUInt();
}

void XInitialLoadScreen::OnButtonClicked(XString name) {
    if (name != "start_loading") return;
    auto answer = [this](int result, DataCont value, int msgId) { OnMessageBoxResult(result, value, msgId); };
    if (ChosenContinent() == 0) {
        ShowMessageBox(DataCont(0), global_get_text(132), global_get_text(132), answer, true);
    } else {
        ShowMessageBoxWithId(kConfirmBox, DataCont(0), global_get_text(129), global_get_text(130), answer, true);
    }
}

void XInitialLoadScreen::OnMessageBoxResult(int result, DataCont, int msgId) {
    if (msgId != kConfirmBox || result != kYes) return;
    if (!SetCountrysToImport()) return;
    G_WRAPPER::ReInitCities(true);
    ShowLoading();
}

bool XInitialLoadScreen::SetCountrysToImport() {
    busy_notice::Begin();
    try {
        const uint32_t chosen = ChosenContinent();
        if (chosen == 0) return false;
        std::vector<uint32_t> kept;
        if (global_get_xp_version() >= 12000) {
            // Only an existing X-Plane 11 location database is read; none is made.
            XString xp11;
            global_get_db_file_path(XP11_LOC_DATA, xp11);
            if (global_file_exists(xp11)) {
                LocalDBData old(XP11_LOC_DATA, true);
                if (old.TableExists("ts_continent")) {
                    location_queries::ContinentsToLoad(old);
                    for (int32_t i = 0; old.HasRow(static_cast<uint32_t>(i)); ++i)
                        kept.push_back(old.GetValue(0u, i).ConvertTo(DC_UINT).GetUInt());
                }
            }
        }
        UnitOfWork unit(LOC_DATA);
        LocalDBData db(LOC_DATA, true);
        auto mark = [&db](uint32_t id) {
            DataContList params;
            params.Add(DataCont(id));
            location_queries::MarkContinentToLoad(db, &params);
        };
        for (uint32_t id : kept) {
            if (id != chosen) mark(id);
        }
        mark(chosen);
        unit.Commit();
        return true;
    } catch (ErrorList&) {
        // Logged when made; nothing was marked.
    } catch (...) {
        const ErrorList logged(2002082201, global_get_text(1) + "SetCountrysToImport(...)");
    }
    busy_notice::AnswerFailure(this);
    return false;
}

void XInitialLoadScreen::GetStageChecklist(XString& out, const XString& dots) {
    startup_screens::AppendStageChecklist(out, dots);
}

bool XInitialLoadScreen::OnDraw(Int_RECT) {
    using namespace startup_screens;
    if (closed_) return false;
    if (!loading) return true;
    const int64_t now = NowNs();
    if (dotsStep < 0) {
        lastStepNs = now;
        dotsStep = 0;
    } else if (SecondsBetween(lastStepNs, now) >= kStepSeconds) {
        const XString dots = NextDots(dotsStep);
        XString text = global_get_text(170) + dots + "\n\n" + global_get_text(134) + "\n\n";
        GetStageChecklist(text, dots);
        SetElementValue("welcome", DataCont(text));
        ShowProgress(*this, "load_bar");
        lastStepNs = now;
        ++dotsStep;
        // A notice over the screen (a refused airport file) is read first.
        const bool failed = Seam<ShellStages>::Get().IsChainFailed();
        if (!HoldsMessageBox(*this) && (failed || Seam<ShellStages>::Get().IsLocReloadIdle())) {
            closed_ = true;
            RequestClose(false);
            // A load that failed was told; the location data are not in.
            if (!failed) Seam<ShellWindows>::Get().CreateWindowByName("Zoltair", 0, DataCont(), XString());
            return false;
        }
    }
    tips.Tick(*this, "tips", now);
    return true;
}
