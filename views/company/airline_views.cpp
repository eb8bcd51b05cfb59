#include "views/company/airline_views.h"

#include <fstream>
#include <string>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "game/location_queries.h"
#include "game/worker_callbacks.h"
#include "online/server_status_texts.h"
#include "ui/layouts/airline_view_layout.h"
#include "views/company/fbo_sub_view.h"

namespace {

constexpr double kDotSeconds = 0.25;
constexpr double kCountSeconds = 1.0;
constexpr double kCoolDownSeconds = 60.0;
constexpr int32_t kCoolDownCount = 60;

double SecondsBetween(int64_t from, int64_t to) { return static_cast<double>(to - from) / 1e9; }

// A logo from the game server: a bare name of a readable file in the
// temporary images folder; anything else shows no picture.
XString LogoFile(const XString& name) {
    const std::string s = name;
    if (s.empty() || s.find('/') != std::string::npos || s.find('\\') != std::string::npos ||
        s.find("..") != std::string::npos || s.find(':') != std::string::npos)
        return XString();
    const XString folder = global_get_tmp_images_path();
    const XString path = folder + name;
    if (global_path_inside(path, folder).empty()) return XString();
    std::ifstream probe(std::string(path), std::ios::binary);
    return probe ? path : XString();
}

uint32_t UIntCell(const DBRow& row, const char* column) {
    for (const DBField& f : row.cells) {
        if (f.colName == column) return FboIdOf(f.value);
    }
    return 0;
}

}  // namespace

// ---- company list ----

template <class Base>
void AirlineCompanyList<Base>::Bind() {
    this->SetDBBinding(SYNC_DATA,
                       "tb_usr_img_data.img_idx, tb_mpl_user.company_name || '|' || tb_mpl_fbos.country_name "
                       "AS company_info, "
                       "tb_mpl_user.heli_flight_hours, tb_mpl_user.plane_flight_hours, "
                       "tb_mpl_user.account_sum, tb_mpl_fbos.icao, "
                       "tb_mpl_user.user_id, tb_mpl_user.plane_flight_hours + tb_mpl_user.heli_flight_hours "
                       "AS flight_hours_sum, "
                       "tb_mpl_fbos.country_name, tb_mpl_fbos.icao ",
                       "tb_mpl_user INNER JOIN tb_mpl_fbos ON tb_mpl_user.user_id = tb_mpl_fbos.user_id AND "
                       "tb_mpl_user.account_id = "
                       "tb_mpl_fbos.account_id LEFT OUTER JOIN tb_usr_img_data ON tb_mpl_user.user_id = "
                       "tb_usr_img_data.user_id AND "
                       "tb_mpl_user.account_id = tb_usr_img_data.account_id ",
                       "tb_mpl_fbos.main_fbo = 1 ", "flight_hours_sum DESC ", "", "");
}

template <class Base>
bool AirlineCompanyList<Base>::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    if (XString(d.name) != "fbo_subview") return false;
    fboView_ = MakeFboView(d, area);
    out = fboView_;
    return true;
}

template <class Base>
void AirlineCompanyList<Base>::OnPreCreateWindow() {
    this->LoadDBData(false, 1);
}

template <class Base>
void AirlineCompanyList<Base>::OnReadFinished(int rows) {
    if (rows != 0 && fboView_) fboView_->LoadDBData(false, 1);
}

template <class Base>
void AirlineCompanyList<Base>::OnSelectionChanged(int32_t) {
    if (fboView_) fboView_->ReloadReplacingRead();
}

template <class Base>
void AirlineCompanyList<Base>::OnButtonClicked(XString name) {
    if (name == "refresh_data") RefreshClick();
}

template <class Base>
void AirlineCompanyList<Base>::RefreshClick() {
    // False: a download already runs.
    if (!G_WRAPPER::StartMplUserDataCom()) return;
    countDown_ = kCoolDownCount;
    this->SetElementDisabled("refresh_data", true);
    loading_ = 1;
    coolingDown_ = 1;
    refreshNs_ = zclock::SteadyNs();
}

template <class Base>
bool AirlineCompanyList<Base>::OnDraw(Int_RECT) {
    if (loading_)
        ProgressStep();
    else if (coolingDown_)
        CountDownStep();
    return true;
}

template <class Base>
void AirlineCompanyList<Base>::ProgressStep() {
    const int64_t now = zclock::SteadyNs();
    if (dotStep_ < 0) {
        ++dotStep_;
        lastTickNs_ = now;
        return;
    }
    if (SecondsBetween(lastTickNs_, now) < kDotSeconds) return;
    if (G_WRAPPER::IsMplUserDataComIdle()) {
        // The company the player chose meanwhile stays chosen.
        this->ReloadKeepingRecord("user_id");
        loading_ = 0;
        SetConnectInfo();
    }
    const uint32_t step = G_WRAPPER::GetServerComStep();
    const XString dots = NextStatusDots(dotStep_);
    if (const int text = ServerStepText(step))
        this->SetElementValue("conect_info", DataCont(global_get_text(text) + dots), "");
    lastTickNs_ = now;
    ++dotStep_;
}

template <class Base>
void AirlineCompanyList<Base>::CountDownStep() {
    const int64_t now = zclock::SteadyNs();
    if (SecondsBetween(lastTickNs_, now) < kCountSeconds) return;
    --countDown_;
    if (SecondsBetween(refreshNs_, now) < kCoolDownSeconds) {
        this->SetElementText("refresh_data", global_get_text(584) + " " + std::to_string(countDown_));
    } else {
        this->SetElementText("refresh_data", global_get_text(584));
        this->SetElementDisabled("refresh_data", false);
        coolingDown_ = 0;
    }
    lastTickNs_ = now;
}

template <class Base>
void AirlineCompanyList<Base>::SetConnectInfo() {
    const int text = ServerResultText(G_WRAPPER::GetServerComStep());
    this->SetElementValue("conect_info", DataCont(text ? global_get_text(text) : XString()), "");
}

template <class Base>
bool AirlineCompanyList<Base>::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    return SwallowStyle(2211031033u, "SaveImageData(...)", true, [&] {
        const std::vector<DBRow>* loaded = this->GetDBRows();
        if (!loaded || loaded->empty()) return true;
        std::vector<std::pair<uint32_t, XString>> logos;
        {
            LocalDBData db(SYNC_DATA, true);
            location_queries::PlayerLogos(db);
            for (uint32_t r = 0; db.HasRow(r); ++r) {
                logos.emplace_back(FboIdOf(db.GetValue(0u, static_cast<int32_t>(r))),
                                   db.GetValue(1u, static_cast<int32_t>(r)).GetString());
            }
        }
        for (const DBRow& row : *loaded) {
            const uint32_t idx = UIntCell(row, "img_idx");
            for (const auto& [key, name] : logos) {
                if (key != idx) continue;
                const XString file = LogoFile(name);
                if (!file.empty()) {
                    texture_info t;
                    t.column = "img_idx";
                    t.key = static_cast<int32_t>(idx);
                    t.file = file;
                    t.flag1 = 0;
                    t.flag2 = 0;
                    out.push_back(t);
                }
                break;
            }
        }
        return true;
    });
}

template class AirlineCompanyList<XSubView>;
template class AirlineCompanyList<XWindow>;

// ---- FBO list ----

XFBOSV::XFBOSV(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(SYNC_DATA, "user_id, fbo_id, icao, main_fbo, icao_name, country_name", "tb_mpl_fbos ", "",
                 "main_fbo DESC, icao ASC ", "", "");
}

void XFBOSV::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&, DataContList& params) {
    const uint32_t user = owner_ ? FboIdOf(owner_->GetDBValue("user_id")) : 0u;
    if (user == 0) return;
    AppendFboFilter(where, params, "tb_mpl_fbos.user_id", user);
}

// ---- the two forms ----

XAirlineViewSubView::XAirlineViewSubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : AirlineCompanyList<XSubView>(desc, owner, area, false, false, false), owner_(owner) {}

void XAirlineViewSubView::OnElementsCreated() {
    SetElementValue("arlines_info", DataCont(global_get_text(1547)), "");
}

XWindow* XAirlineViewSubView::MakeFboView(const ElementDesc& d, Int_RECT area) {
    return new XAirlineFBOSV(d, this, area);
}

XAirlineView::XAirlineView(WindowDesc rec)
    : AirlineCompanyList<XWindow>(rec, true, true, true, false, false, true, false) {}

void XAirlineView::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XAirlineViewElements, layouts::XAirlineViewSubElements, 0, false);
}

XWindow* XAirlineView::MakeFboView(const ElementDesc& d, Int_RECT area) { return new XFBOSV(d, this, area); }
