#include "game/economy/account_app.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/table_defs.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/account_queries.h"
#include "game/economy/ledger_issue.h"
#include "game/settings.h"

namespace {


constexpr uint32_t kUpdateAccountAmount = 2002201056u;
constexpr double kPeriodMinutes = 1200.0;

}  // namespace

AccountApp::AccountApp() : account_id(GetAccount()) {}

int32_t AccountApp::GetAccount()
{
    const int cached = G_WRAPPER::GetActAccountCached();
    if (cached != 0) return cached;
    int32_t id = 0;
    SwallowStyle(2004052159u, "GetAccount(...)", 0, [&] {
        LocalDBData db(GAME_DATA, true);
        account_queries::ActiveAccountId(db);
        if (db.HasRow(0)) id = db.GetValue(0, 0).GetInt();
        return 0;
    });
    return id;
}

double AccountApp::GetAccountAmout(bool convert)
{
    return SwallowStyle(kUpdateAccountAmount, "GetAccountAmout(...)", 0.0, [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(static_cast<uint32_t>(account_id))});
        account_queries::AccountAmount(db, &params);
        const double amount = db.GetValue(0, 0).AsDouble();
        if (db.HasRow(0)) G_WRAPPER::NoteAccountBalance(account_id, amount);
        return convert ? global_round(amount * 1.14, 2) : amount;
    });
}

double AccountApp::UpdateAccountAmount(double amount)
{
    return RethrowStyle(kUpdateAccountAmount, "UpdateAccountAmount(...)", [&] {
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        DataContList change = MakeParamList(
            {DataCont(amount), DataCont(kCopyMinBalance), DataCont(static_cast<uint32_t>(account_id))});
        // Added in the one statement, not read and written back: bookings of
        // the simulator thread and the workers never overwrite each other.
        // The balance stops at its floor, so every copy the game saves of it
        // comes back.
        account_queries::AddToAccountAmount(db, &change);
        DataContList read = MakeParamList({DataCont(static_cast<uint32_t>(account_id))});
        if (account_queries::AccountAmount(db, &read) < 1) {
            // No account: nothing may be booked against it.
            throw ErrorList(kUpdateAccountAmount, global_get_text(1) + "UpdateAccountAmount(...)");
        }
        const double balance = db.GetValue(0, 0).AsDouble();
        const int32_t account = account_id;
        unit.AfterCommit([account, balance] { G_WRAPPER::NoteAccountBalance(account, balance); });
        unit.Commit();
        return G_WRAPPER::ToDisplayCurrency(balance);
    });
}

XString AccountApp::GetCompanyName()
{
    return SwallowStyle(2004052119u, "GetCompanyName(...)", XString(), [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(static_cast<uint32_t>(account_id))});
        account_queries::CompanyName(db, &params);
        return db.HasRow(0) ? XString(db.GetValue(0, 0).GetString()) : XString();
    });
}

double AccountApp::GetFlighthours(bool heli)
{
    return RethrowStyle(2002201438u, "GetFlighthours(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(static_cast<uint32_t>(account_id))});
        db.DoSQL(heli ? "SELECT heli_flighthours FROM ts_account WHERE account_id = ? "
                      : "SELECT plane_flighthours FROM ts_account WHERE account_id = ? ",
                 &params, false);
        const double h = db.GetValue(0, 0).AsDouble();
        const int64_t whole = static_cast<int64_t>(h);
        return static_cast<double>(whole + global_get_two_decimals(h) / 60);
    });
}

void AccountApp::UpdateFlighthours(double minutes, bool heli)
{
    RethrowStyle(2002201057u, "UpdateAccountContractCnt(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        // The hours stop below their bound, so every copy the game saves of
        // them comes back: the upload reads their two decimals as minutes
        // (GetFlighthours), which adds up to 1.65 hours.
        DataContList params = MakeParamList(
            {DataCont(minutes / 60.0), DataCont(kCopyMaxHours - 2.0), DataCont(static_cast<uint32_t>(account_id))});
        db.DoSQL(heli ? "UPDATE ts_account SET heli_flighthours = MIN(heli_flighthours + ?, MAX(heli_flighthours, ?)) "
                        "WHERE account_id = ? "
                      : "UPDATE ts_account SET plane_flighthours = MIN(plane_flighthours + ?, MAX(plane_flighthours, "
                        "?)) WHERE account_id = ? ",
                 &params, false);
    });
}

double AccountApp::CalcRating(int32_t points, int32_t pointsFrom)
{
    if (pointsFrom <= 0) return 0.0;
    return global_round(static_cast<double>(points) / (static_cast<double>(pointsFrom) / 5.0), 2);
}

void AccountApp::GetRatings(double* pilot, double* contr)
{
    if (pilot) *pilot = 0.0;
    if (contr) *contr = 0.0;
    SwallowStyle(2003041251u, "GetRatings(...)", 0, [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(static_cast<uint32_t>(account_id))});
        account_queries::AccountPoints(db, &params);
        const auto value = [&](uint32_t col) { return db.GetValue(col, 0).ConvertTo(DC_INT).GetInt(); };
        if (pilot) *pilot = CalcRating(value(0), value(1));
        if (contr) *contr = CalcRating(value(2), value(3));
        return 0;
    });
}

void AccountApp::UpdateAccountContrRating(uint32_t points, uint32_t pointsFrom)
{
    RethrowStyle(2002201059u, "UpdateAccountContrRating(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(static_cast<int>(points)), DataCont(static_cast<int>(pointsFrom)),
                                             DataCont(static_cast<uint32_t>(account_id))});
        account_queries::AddContractorPoints(db, &params);
    });
}

double AccountApp::UpdateAccountPilotRating(int32_t points, int32_t pointsFrom)
{
    return RethrowStyle(2002201058u, "UpdateAccountPilotRating(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList(
            {DataCont(points), DataCont(pointsFrom), DataCont(static_cast<uint32_t>(account_id))});
        account_queries::AddPilotPoints(db, &params);
        return CalcRating(points, pointsFrom);
    });
}

double AccountApp::GetFBOFlighthours(XString icao)
{
    return SwallowStyle(2003101801u, "GetFBOFlighthours(...)", 0.0, [&] {
        const double period = GetActPeriode();
        const double minute = GetActAbrechMinute();
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(icao), DataCont(static_cast<uint32_t>(account_id))});
        db.DoSQL("SELECT abrech_minutes, per_id FROM ts_fbo WHERE icao = ? AND gesperrt = 0 AND account_id = ?",
                 &params, false);
        if (!db.HasRow(0)) return 0.0;
        const double due = std::min(db.GetValue(0, 0).AsDouble(), kPeriodMinutes);
        const double fboPeriod = db.GetValue(1, 0).ConvertTo(DC_INT).GetInt();
        if (fboPeriod < period) return 0.0;
        if (fboPeriod > period) return (kPeriodMinutes - minute + due) / 60.0;
        return minute > due ? 0.0 : (due - minute) / 60.0;
    });
}

int32_t AccountApp::SetNewPeriode(double startMinute)
{
    return RethrowStyle(2005062200u, "SetNewPeriode(...)", [&] {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccountCached());
        // The id is taken with the write lock held.
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        try {
            DataContList byAccount = MakeParamList({DataCont(account)});
            db.DoSQL("SELECT MAX(per_id) FROM tb_abrech_periode WHERE account_id = ? ", &byAccount, false);
            const uint32_t next = db.GetValue(0, 0).ConvertTo(DC_UINT).GetUInt() + 1;
            db.BeginTrans();
            DataContList close = MakeParamList({DataCont(10), DataCont(0), DataCont(account)});
            db.DoSQL("UPDATE tb_abrech_periode SET per_status = ? WHERE per_status = ? AND account_id = ? ", &close,
                     false);
            DataContList open = MakeParamList({DataCont(next), DataCont(0), DataCont(1200),
                                               DataCont(static_cast<int>(startMinute)), DataCont(0),
                                               DataCont(account)});
            db.DoSQL("INSERT INTO tb_abrech_periode (per_id, per_minutes_from, per_minutes_to, per_act_minutes, "
                     "per_status, account_id) VALUES(?,?,?,?,?,?)",
                     &open, false);
            db.CommitTrans();
            unit.Commit();
            return static_cast<int32_t>(next);
        } catch (...) {
            db.Rollback();
            throw;
        }
    });
}

int32_t AccountApp::GetActPeriode()
{
    return RethrowStyle(2005062132u, "GetActPeriode(...)", [&] {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccountCached());
        {
            LocalDBData db(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(0), DataCont(account)});
            db.DoSQL("SELECT per_id FROM tb_abrech_periode WHERE per_status = ? AND account_id = ? ", &params,
                     false);
            if (db.HasRow(0)) return db.GetValue(0, 0).ConvertTo(DC_INT).GetInt();
        }
        return SetNewPeriode(0.0);
    });
}

double AccountApp::GetActAbrechMinute()
{
    return RethrowStyle(2005062157u, "GetActAbrechMinute(...)", [&] {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccountCached());
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(0), DataCont(account)});
        db.DoSQL("SELECT per_act_minutes FROM tb_abrech_periode WHERE per_status = ? AND account_id = ? ", &params,
                 false);
        if (!db.HasRow(0)) return 0.0;
        return std::min(db.GetValue(0, 0).AsDouble(), kPeriodMinutes);
    });
}
