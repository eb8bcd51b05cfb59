#include "views/settings/poi_page.h"

#include <cmath>

#include "core/clock.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "views/settings/exchange_file.h"
#include "views/settings/poi_exchange.h"
#include "views/settings/scene_editor_common.h"
#include "views/settings/settings_view.h"
#include "database/table_defs.h"

namespace {

// Text of the notice that an export had no point to write.
constexpr int kNoPointToExport = static_cast<int>(2612151901u);
// Title of the box that refuses a typed value.
constexpr int kInvalidPointValue = static_cast<int>(2612159860u);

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

void PoiSubView::OnElementsCreated() {
    // The point's name reaches the server copy: no more than its column.
    SetEditMaxLength("poi_bez", kCopyNameChars);
}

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
        // Without a selected point no file is written: an empty file would
        // be reported as an exported point.
        case poi_exchange::ExportResult::NothingSelected:
            Notice(TextId(795), global_get_text(kNoPointToExport));
            break;
        case poi_exchange::ExportResult::NotWritten:
            Notice(TextId(797), global_get_text(798));
            break;
    }
}

void PoiSubView::ImportPois(const XString& path) {
    // Read, checked and written on a job at the simulator thread's priority
    // (the player waits for it behind the button); the page takes the
    // outcome later.
    const bool started = import_.Start([path](const JobStop& stop) {
        ImportOutcome out;
        out.path = path;
        out.result = poi_exchange::ImportFile(path, &out.detail, &stop);
        return out;
    }, JobPriority::Waited);
    if (!started) return;
    importButton_.Started(*this);
}

void PoiSubView::PollImport() {
    std::optional<ImportOutcome> done = importButton_.Poll(*this, import_);
    if (!done) return;
    switch (done->result) {
        case poi_exchange::ImportResult::Unreadable:
            Notice(TextId(783), global_get_text(784) + done->path + "\n" + done->detail);
            break;
        case poi_exchange::ImportResult::Duplicate:
            Notice(TextId(810), global_get_text(811) + "\n" + done->detail);
            break;
        case poi_exchange::ImportResult::Refused:
            Notice(TextId(808), done->detail);
            break;
        case poi_exchange::ImportResult::Imported:
            LoadDBData(false, true);
            Notice(TextId(810), done->detail);
            break;
        case poi_exchange::ImportResult::Failed:
            Notice(TextId(783), done->detail);  // and logged; nothing inserted
            break;
    }
}

bool PoiSubView::OnDraw(Int_RECT) {
    PollImport();
    return true;
}

bool PoiSubView::CheckPoint(DataContList& values) {
    struct Field {
        const char* name;
        int label;
        double limit;
    };
    for (const Field f : {Field{"latitude", 714, 90.0}, Field{"longitude", 715, 180.0}}) {
        const DataCont given = values.Contains(f.name) ? values.GetValue(f.name) : DataCont();
        double v = 0.0;
        const exchange_file::Verdict why =
            exchange_file::RangeCheck(given, global_get_text(f.label), -f.limit, f.limit, false, v);
        if (why.refused) {
            SetItemColor(f.name, Int_COLOR(0, 185, 0, 1.0f));
            Notice(kInvalidPointValue, why.Text());
            return false;
        }
        // Stored as the number, whatever form it was typed in.
        values.SetValue(f.name, DataCont(v));
    }
    // A point is found by its name: one is needed, stored as UTF-8.
    const DataCont given = values.Contains("poi_bez") ? values.GetValue("poi_bez") : DataCont();
    XString name;
    const exchange_file::Verdict why = exchange_file::NameCheck(
        given.GetType() == DC_TEXT ? given.GetString() : XString(), global_get_text(713), true, name);
    if (why.refused) {
        SetItemColor("poi_bez", Int_COLOR(0, 185, 0, 1.0f));
        Notice(kInvalidPointValue, why.Text());
        return false;
    }
    values.SetValue("poi_bez", DataCont(name));
    return true;
}

bool PoiSubView::OnInsertDBData(DataContList& values, uint32_t&) { return CheckPoint(values); }

bool PoiSubView::OnUpdateDBData(DataContList& values) { return CheckPoint(values); }
