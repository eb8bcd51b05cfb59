#include "views/settings/ap_exclusion_view.h"

#include <cctype>

#include "core/catch_all.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/location_queries.h"
#include "views/dialogs/busy_notice.h"
#include "views/settings/settings_sub_view.h"

ApExclusionView::ApExclusionView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(dynamic_cast<SettingsSubView*>(owner)) {
    SetDBBinding(USR_DATA, "ignore_id, icao_nr, gesperrt", "ts_ignore_icao_loc", "", "", "", "");
    SetUpdateTarget("ts_ignore_icao_loc", "ignore_id");
}

void ApExclusionView::OnPreCreateWindow() { LoadDBData(false, true); }

bool ApExclusionView::OnUpdateDBData(DataContList& values) { return CheckIcaoEntry(values); }

bool ApExclusionView::OnInsertDBData(DataContList& values, uint32_t&) { return CheckIcaoEntry(values); }

bool ApExclusionView::CheckIcaoEntry(DataContList& values) {
    const DataCont icao = values.GetValue("icao_nr");
    if (settings_page::IsEmptyValue(icao)) {
        SetItemColor("icao_nr", Int_COLOR(0, 185, 0, 1.0f));
        return false;
    }
    return CheckIcao(icao.GetString());
}

bool ApExclusionView::CheckIcao(XString icao) {
    busy_notice::Begin();
    const bool known = SwallowStyle(2011010227u, "CheckIcao(...)", false, [&] {
        for (char& c : icao) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        LocalDBData db(LOC_DATA, true);
        DataContList params;
        params.Add(DataCont(icao));
        location_queries::AirportPlace(db, &params);
        const bool known = db.HasRow(0) && !global_is_equal(db.GetValue(0u, 0).AsDouble(), 0.0, 0.0001) &&
                           !global_is_equal(db.GetValue(1u, 0).AsDouble(), 0.0, 0.0001);
        if (!known) ShowMessageBox(DataCont(0), global_get_text(140), global_get_text(139), {}, true);
        return known;
    });
    // The airport could not be looked up: nothing is stored, and told.
    if (!known && busy_notice::Failed()) busy_notice::AnswerFailure(this);
    return known;
}
