#include "views/settings/poi_page.h"

#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "views/settings/poi_exchange.h"
#include "views/settings/scene_editor_common.h"
#include "views/settings/settings_view.h"

namespace {

// Text of the notice that an export had no point to write.
constexpr int kNoPointToExport = static_cast<int>(2612151901u);

}  // namespace

PoiSubView::PoiSubView(ElementDesc desc, XSettingsView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(USR_DATA, "poi_id, latitude, longitude, poi_bez ", "ts_pois ", "", "", "", "");
    SetUpdateTarget("ts_pois", "poi_id");
}

void PoiSubView::Notice(int title, const XString& text) {
    ShowMessageBox(DataCont(0), global_get_text(title), text, [](int, DataCont, int) {}, true);
}

void PoiSubView::OnPreCreateWindow() { LoadDBData(false, true); }

void PoiSubView::OnButtonClicked(XString name) {
    if (name == "export_scene") {
        ExportPois();
    } else if (name == "import_scene") {
        OpenModalWindow("FileDlg", this, [this](DataCont v, bool ok) { OnModalWinRet(v, ok); },
                        DataCont(global_get_import_path()), DataCont(".xpoi"), DataCont(), DataCont(), DataCont());
    }
}

void PoiSubView::OnModalWinRet(DataCont value, bool) {
    const XString path = value.GetType() == DC_TEXT ? value.GetString() : XString();
    if (scene_editor::IsEmptyText(path)) return;
    ImportPois(path);
}

void PoiSubView::ExportPois() {
    XString path;
    switch (poi_exchange::ExportPoi(scene_editor::IdOf(GetDBValue("poi_id")), GetDBValue("poi_bez").GetString(),
                                    path)) {
        case poi_exchange::ExportResult::Written: {
            std::string text = global_get_text(796);
            global_str_replace_all(text, "#?", path);
            Notice(TextId(795), text);
            break;
        }
        case poi_exchange::ExportResult::NothingSelected:
            Notice(TextId(795), global_get_text(kNoPointToExport));
            break;
        case poi_exchange::ExportResult::NotWritten:
            Notice(TextId(797), global_get_text(798));
            break;
    }
}

void PoiSubView::ImportPois(const XString& path) {
    switch (poi_exchange::ImportFile(path)) {
        case poi_exchange::ImportResult::Unreadable:
            Notice(TextId(783), global_get_text(784) + path);
            break;
        case poi_exchange::ImportResult::Duplicate:
            Notice(TextId(810), global_get_text(811));
            break;
        case poi_exchange::ImportResult::Imported:
            LoadDBData(false, true);
            break;
        case poi_exchange::ImportResult::Failed:
            break;  // logged; nothing inserted
    }
}
