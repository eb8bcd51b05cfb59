#include "views/main/contract_pages.h"

#include "core/clock.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/xdatetime.h"
#include "game/aircraft_classes.h"
#include "game/airport_lookups.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "views/main/contract_rules.h"

namespace contracts {

bool ConfirmedReloadClearFlag() {
    const XDateTime now;
    const uint32_t difficulty = G_WRAPPER::GetDifficulty();
    DataCont stored;
    const bool has = difficulty == 3 && global_get_ini_value("MISC", "load_data", &stored) && !stored.IsNull();
    XDateTime storedTime = now;
    if (has) storedTime = stored.ConvertTo(DC_DATETIME).GetXDateTime();
    bool store = false;
    const bool flag = ReloadClearFlag(difficulty, has, storedTime, now, store);
    if (store) global_set_ini_value("MISC", "load_data", DataCont(now));
    return flag;
}

void KeepOwnRoutesMarkOff() {
    DataCont stored;
    if (global_get_ini_value("MISC-HANDLING", "show_only_own_routes", &stored) && !stored.IsNull() &&
        !stored.ConvertTo(DC_BOOL).GetBool())
        return;
    global_set_ini_value("MISC-HANDLING", "show_only_own_routes", DataCont(false));
}

void PollReloadButton(XWindow& page, int64_t& lastNs) {
    const int64_t now = zclock::SteadyNs();
    if (static_cast<double>(now - lastNs) / 1e9 < 2.5) return;
    if (G_WRAPPER::IsMissionGeneratorRunning()) {
        double cur = 0.0, max = 0.0;
        G_WRAPPER::GetLoadProgress(&cur, &max);
        double percent = 0.0;
        if (ReloadProgress(cur, max, percent)) page.SetButtonProgress("reload_miss", percent);
        page.SetElementDisabled("reload_miss", true);
    } else {
        page.SetButtonProgress("reload_miss", 0.0);
        page.SetElementDisabled("reload_miss", false);
    }
    lastNs = now;
}

ComboRow& AddComboRow(std::vector<ComboRow>& items, uint32_t elementId, int32_t value, const XString& text) {
    ComboRow r;
    r.elementId = elementId;
    r.value = value;
    r.kind = 20;
    r.text = text;
    items.push_back(r);
    return items.back();
}

bool AppendFilterComboRows(uint32_t elementId, uint32_t genTypeCombo, std::vector<ComboRow>& items) {
    if (elementId == 78) {
        std::vector<int32_t> legit;
        G_WRAPPER::GetLegitRanges(legit);
        for (int32_t b : legit) {
            if (b >= 1 && b <= 3) AddComboRow(items, elementId, b, global_get_text(1029 + b));
        }
    } else if (elementId == 79) {
        std::vector<int32_t> weights;
        G_WRAPPER::GetLegitWeights(weights);
        for (int32_t b : weights) AddComboRow(items, elementId, b, XString());
    } else if (elementId == 68) {
        std::vector<FBOListEntry> fbos;
        G_WRAPPER::GetFBOList(fbos, false, false);
        for (const FBOListEntry& f : fbos)
            AddComboRow(items, elementId, static_cast<int32_t>(f.fbo_id), f.icao + " - " + f.icao_name);
    } else if (elementId == genTypeCombo) {
        for (int32_t g = 1; g <= 3; ++g) AddComboRow(items, elementId, g, global_get_text(752 + g));
    } else {
        return false;
    }
    return true;
}

}  // namespace contracts
