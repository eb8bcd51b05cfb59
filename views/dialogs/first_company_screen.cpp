#include "views/dialogs/first_company_screen.h"

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/units.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/account_change.h"
#include "game/account_queries.h"
#include "game/accounts_db_maintenance.h"
#include "game/airport_lookups.h"
#include "game/location_queries.h"
#include "game/mission_queries.h"
#include "game/shell_link.h"
#include "game/worker_callbacks.h"
#include "ui/colors.h"
#include "views/dialogs/busy_notice.h"
#include "ui/layouts/initial_fbo_screen_layout.h"
#include "database/table_defs.h"

namespace {

constexpr int kConfirmBox = 100;
constexpr int kYes = 6;
constexpr double kPollSeconds = 0.65;

// Length 0 or a single NUL character.
bool IsBlank(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

}  // namespace

XInitialFBOScreen::XInitialFBOScreen(WindowDesc rec)
    : XWindow(rec, true, true, true, false, false, false, true) {
    SetDBBinding(GAME_DATA, "", "", "", "", "", "");
}

void XInitialFBOScreen::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XInitialFBOScreenElements, nullptr, 0, false);
}

void XInitialFBOScreen::OnElementsCreated() {
    accountId = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
    XString icao;
    bool hasFbo = false;
    try {
        hasFbo = GetCheckFBO(icao);
    } catch (ErrorList&) {
        // Logged where it was raised; the player may still found the FBO.
    }
    if (hasFbo) {
        SetElementValue("fbo_icao", DataCont(icao));
        SetElementDisabled("fbo_icao", true);
        SetElementDisabled("set_ct_iao", true);
    } else {
        SetItemColor("fbo_icao", GetColorOkGreen());
    }
    ShowElement("load_bar", false);
    ShowElement("tips", false);
    SetEditMaxLength("company_name", kCompanyNameMaxChars);
    SetEditMaxLength("fbo_icao", kCopyNameChars);
    if (accountId != 0) {
        SetElementDisabled("company_name", true);
        SetElementValue("company_name", DataCont(G_WRAPPER::GetCompanyName()));
        SetElementDisabled("company_name", true);
    } else {
        SetItemColor("company_name", GetColorOkGreen());
    }
    const XString current = G_WRAPPER::GetActIcao();
    if (IsBlank(current)) positionPending = true;
    SetElementText("set_ct_iao", current);
}

void XInitialFBOScreen::OnButtonClicked(XString name) {
    if (name == "set_fbo") {
        if (IsFounding()) return;
        // The box names the airport that is founded: the typed code.
        const XString typed = GetElementValue("fbo_icao").GetText(0);
        XString code = XString::ToUpper(typed);
        global_str_trim(code);
        ShowMessageBoxWithId(kConfirmBox, DataCont(0), global_get_text(138), code + " - " + global_get_text(138),
                             [this](int result, DataCont value, int msgId) { OnMessageBoxResult(result, value, msgId); },
                             true);
    } else if (name == "set_ct_iao") {
        SetElementValue("fbo_icao", DataCont(G_WRAPPER::GetActIcao()));
    }
}

void XInitialFBOScreen::OnMessageBoxResult(int result, DataCont, int msgId) {
    if (msgId != kConfirmBox || result != kYes || IsFounding()) return;
    XString icao = GetElementValue("fbo_icao").GetText(0);
    XString company = GetElementValue("company_name").GetText(0);
    global_str_trim(icao);
    global_str_trim(company);
    if (IsBlank(company)) {
        SetItemColor("company_name", Int_COLOR(255, 0, 0, 1.0));
        return;
    }
    // The account and the FBO are written on a job; the screen takes the
    // outcome in a later frame (PollFounding).
    const uint32_t account = accountId;
    const bool fboKnown = hasMainFbo;
    const XString textures = global_get_textures_path();
    const bool started = founding_.Start([account, fboKnown, icao, company, textures](const JobStop&) {
        Founding out;
        try {
            out.accountId = AddAccount(account, company, textures);
        } catch (ErrorList&) {
            // Logged where it was raised; the screen stays.
            return out;
        }
        out.fbo = fboKnown ? Founding::Fbo::Done : CheckSetMainFBO(icao);
        return out;
    });
    if (started) foundButton_.Started(*this);
}

void XInitialFBOScreen::PollFounding() {
    const std::optional<Founding> done = foundButton_.Poll(*this, founding_);
    if (!done) return;
    accountId = done->accountId;
    if (accountId == 0 || done->fbo == Founding::Fbo::Failed) {
        // Logged where it was raised, nothing of that step written: the
        // entry stays for another confirmation, and the player is told.
        ShowMessageBox(DataCont(0), global_get_text(1145),
                       global_get_text(static_cast<int>(busy_notice::kFailedText)), {}, true);
        return;
    }
    if (done->fbo == Founding::Fbo::UnknownAirport) ShowFailureBox();
    if (done->fbo != Founding::Fbo::Done) return;
    loading = true;
    for (const char* n : {"fbo_icao", "set_fbo", "set_ct_iao", "company_name", "account_info"}) ShowElement(n, false);
    ShowElement("tips", true);
    ShowElement("load_bar", true);
    G_WRAPPER::ReInitAirportData();
}

bool XInitialFBOScreen::OnQueryClose(bool& mayClose) {
    // The founding's outcome would be lost.
    if (!IsFounding()) return false;
    mayClose = false;
    return true;
}

uint32_t XInitialFBOScreen::AddAccount(uint32_t accountId, const XString& companyName, const XString& texturesPath) {
    if (accountId != 0) return accountId;
    try {
        XDateTime lastSync;
        lastSync.SubDays(1);
        {
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            DataContList params;
            params.Add(DataCont(1u));
            account_queries::AccountExists(db, &params);
            if (db.HasRow(0)) {
                account_queries::DeactivateAllAccounts(db);
                account_queries::ActivateAccount(db, &params);
            } else {
                DataContList row;
                row.Add(DataCont(companyName));
                row.Add(DataCont(1u));
                row.Add(DataCont(0));
                row.Add(DataCont(10000.0));
                row.Add(DataCont(0));
                row.Add(DataCont(0));
                row.Add(DataCont(0));
                row.Add(DataCont(0));
                row.Add(DataCont(0.0));
                row.Add(DataCont(0.0));
                row.Add(DataCont(texturesPath + "DURARLogo.jpg"));
                row.Add(DataCont(true));
                row.Add(DataCont(1));
                row.Add(DataCont(texturesPath + "brask.png"));
                row.Add(DataCont("Brask"));
                row.Add(DataCont(lastSync));
                row.Add(DataCont(80.0));
                account_queries::InsertAccount(db, &row);
            }
            // Memory takes the founded company once the unit has committed.
            G_WRAPPER::ActiveAccountChanging(AccountChange::Founded);
        }
        return 1;
    } catch (ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(1912282109, global_get_text(1) + "AddAccount(...)");
    }
}

void XInitialFBOScreen::ShowFailureBox() {
    ShowMessageBox(DataCont(0), global_get_text(140), global_get_text(139),
                   [this](int result, DataCont value, int msgId) { OnMessageBoxResult(result, value, msgId); }, true);
}

XInitialFBOScreen::Founding::Fbo XInitialFBOScreen::CheckSetMainFBO(XString icao) {
    using Fbo = Founding::Fbo;
    try {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        icao = XString::ToUpper(icao);
        LocalDBData loc(LOC_DATA, true);
        DataContList byIcao;
        byIcao.Add(DataCont(icao));
        location_queries::AirportPlace(loc, &byIcao);
        if (!loc.HasRow(0)) return Fbo::UnknownAirport;
        const double lat = loc.GetValue(0u, 0).AsDouble();
        const double lon = loc.GetValue(1u, 0).AsDouble();
        const uint32_t country = loc.GetValue(2u, 0).ConvertTo(DC_UINT).GetUInt();
        XString name = loc.GetValue(3u, 0).GetPlainText();
        const XString city = loc.GetValue(4u, 0).GetPlainText();
        if (IsBlank(name) && !IsBlank(city)) name = city;
        if (global_is_equal(lat, 0.0, 0.0001) || global_is_equal(lon, 0.0, 0.0001)) return Fbo::UnknownAirport;

        LocalDBData game(GAME_DATA, true);
        DataContList byAccount;
        byAccount.Add(DataCont(account));
        location_queries::MainFbo(game, &byAccount);
        if (!game.HasRow(0)) {
            const int period = G_WRAPPER::GetActPeriode();
            const double minute = G_WRAPPER::GetActAbrechMinute();
            // The FBO and its mission types are written together or not at all.
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            location_queries::HighestFboId(db);
            const uint32_t fboId = db.GetValue(0u, 0).ConvertTo(DC_UINT).GetUInt() + 1;
            DataContList row;
            row.Add(DataCont(fboId));
            row.Add(DataCont(account));
            row.Add(DataCont(static_cast<uint32_t>(period + 1)));
            row.Add(DataCont(icao));
            row.Add(DataCont(name));
            row.Add(DataCont(lat));
            row.Add(DataCont(lon));
            row.Add(DataCont(true));
            row.Add(DataCont(country));
            row.Add(DataCont(static_cast<int>(minute)));
            row.Add(DataCont(false));
            row.Add(DataCont(true));
            row.Add(DataCont(true));
            row.Add(DataCont(false));
            row.Add(DataCont(true));
            row.Add(DataCont(10.0));
            row.Add(DataCont(XDateTime()));
            location_queries::InsertFbo(db, &row);
            mission_queries::MissionTypeIds(db);
            std::vector<DataCont> types;
            for (int32_t i = 0; db.HasRow(static_cast<uint32_t>(i)); ++i) types.push_back(db.GetValue(0u, i));
            LocalDBData second(GAME_DATA, true);
            for (const DataCont& type : types) {
                DataContList pair;
                pair.Add(DataCont(fboId));
                pair.Add(type);
                location_queries::InsertFboMissionType(second, &pair);
            }
            unit.Commit();
            G_WRAPPER::ClearFBOCache();
            return Fbo::Done;
        }
        const XString fboIcao = game.GetValue(1u, 0).GetPlainText();
        const uint32_t fboId = game.GetValue(0u, 0).ConvertTo(DC_UINT).GetUInt();
        DataContList byFboIcao;
        byFboIcao.Add(DataCont(fboIcao));
        location_queries::AirportLocation(loc, &byFboIcao);
        if (!loc.HasRow(0)) {
            error_log_write(2311052153u, "Could not find FBO: " + fboIcao + "! Wil change main-FBO to " + icao);
            DataContList move;
            move.Add(DataCont(icao));
            move.Add(DataCont(fboId));
            move.Add(DataCont(account));
            location_queries::SetFboIcao(game, &move);
            // The cached lists still place the main FBO at the old airport.
            G_WRAPPER::ClearFBOCache();
        }
        return Fbo::Done;
    } catch (ErrorList&) {
    } catch (...) {
        const ErrorList logged(2002111804, global_get_text(1) + "CheckSetMainFBO(...)");
    }
    return Fbo::Failed;
}

bool XInitialFBOScreen::GetCheckFBO(XString& icao) {
    try {
        icao.clear();
        hasMainFbo = false;
        LocalDBData db(GAME_DATA, true);
        DataContList params;
        params.Add(DataCont(accountId));
        location_queries::MainFboIcao(db, &params);
        if (db.HasRow(0)) {
            icao = db.GetValue(0u, 0).GetPlainText();
            hasMainFbo = true;
        }
        return hasMainFbo;
    } catch (ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2005262110, global_get_text(1) + "GetCheckFBO(...)");
    }
}

void XInitialFBOScreen::GetStageChecklist(XString& out, const XString& dots) {
    using startup_screens::StageState;
    out += global_get_text(1448) + StageState(G_WRAPPER::IsAirportDataInitDone(), dots) + "\n";
    out += global_get_text(161) + StageState(G_WRAPPER::IsMissionGeneratorDone(), dots) + "\n";
    out += global_get_text(732) + StageState(G_WRAPPER::IsObjectLoaderDone(), dots) + "\n";
}

bool XInitialFBOScreen::OnDraw(Int_RECT) {
    using namespace startup_screens;
    if (closed_) return false;
    PollFounding();
    const int64_t now = NowNs();
    if (!loading) {
        if (positionPending && SecondsBetween(lastStepNs, now) >= kPollSeconds) {
            const XString icao = G_WRAPPER::GetActIcao();
            if (!IsBlank(icao)) {
                SetElementText("set_ct_iao", icao);
                positionPending = false;
            }
            lastStepNs = now;
        }
        return true;
    }
    if (dotsStep < 0) {
        lastStepNs = now;
        dotsStep = 0;
        return true;
    }
    if (SecondsBetween(lastStepNs, now) >= kStepSeconds) {
        const XString dots = NextDots(dotsStep);
        XString info = global_get_text(170) + dots + "\n\n" + global_get_text(134) + "\n\n";
        GetStageChecklist(info, dots);
        SetElementValue("fbo_info", DataCont(info));
        ShowProgress(*this, "load_bar");
        lastStepNs = now;
        ++dotsStep;
        // A notice over the screen (a refused airport file) is read first.
        const bool failed = Seam<ShellStages>::Get().IsChainFailed();
        if (!HoldsMessageBox(*this) && (failed || G_WRAPPER::IsDatabaseReady())) {
            closed_ = true;
            RequestClose(false);
            // A load that failed was told; the game is not ready.
            if (!failed) Seam<ShellWindows>::Get().CreateWindowByName("Zoltair", 0, DataCont(), XString());
            return false;
        }
    }
    tips.Tick(*this, "tips", now);
    return true;
}
