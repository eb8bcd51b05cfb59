// Periodic billing of FBO rent, salaries, loan rates and parking, one period
// ahead. Each billed period is one unit of work: its invoice (issued, booked
// and debited) and the move of the item's billing point commit together, so
// a failure leaves that period unbilled and the item still due.
#include <algorithm>
#include <string>
#include <vector>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/account_queries.h"
#include "game/accounts_db_maintenance.h"
#include "game/airport_fees.h"
#include "game/airport_flight_data.h"
#include "game/economy/account_app.h"
#include "game/economy/invoice_ledger.h"
#include "game/mission_queries.h"

namespace {

constexpr uint32_t kBilling = 2003101655u;
constexpr uint32_t kLoans = 2202181633u;
constexpr double kLoanLimit = -10000.0;

void Exec(const char* sql, DataContList params)
{
    LocalDBData db(GAME_DATA, true);
    db.DoSQL(sql, &params, false);
}

uint32_t UInt(LocalDBData& db, uint32_t col, uint32_t row = 0)
{
    return db.GetValue(col, static_cast<int32_t>(row)).ConvertTo(DC_UINT).GetUInt();
}

// Returns the leaving employee's aircraft to a ramp start of the FBO where it
// is parked. Without a parking or FBO row it stays where it is, unlocked.
void ReleaseAircraft(uint32_t employeeId, uint32_t account)
{
    LocalDBData db(GAME_DATA, true);
    DataContList byEmployee = MakeParamList({DataCont(employeeId)});
    db.DoSQL("SELECT ts_planes.plane_id, owner_id, engine_type, ts_planes.ap_type FROM ts_employee_plane_zuord INNER "
             "JOIN ts_planes ON ts_employee_plane_zuord.plane_id = ts_planes.plane_id WHERE empl_id = ? ",
             &byEmployee, false);
    if (!db.HasRow(0)) return;
    const uint32_t plane = UInt(db, 0);
    const uint32_t owner = UInt(db, 1);
    const uint32_t engine = UInt(db, 2);
    const uint32_t apType = UInt(db, 3);

    XString icao;
    double lat = 0.0, lon = 0.0, heading = 0.0;
    bool atFbo = false;
    DataContList parked = MakeParamList({DataCont(plane), DataCont(owner), DataCont(account)});
    db.DoSQL("SELECT fbo_id FROM ts_planes_parking WHERE plane_id = ? AND owner_id = ? AND account_id = ? ", &parked,
             false);
    if (db.HasRow(0)) {
        DataContList fbo = MakeParamList({DataCont(UInt(db, 0)), DataCont(account)});
        db.DoSQL("SELECT icao, lat, lon FROM ts_fbo WHERE fbo_id = ? AND account_id = ? ", &fbo, false);
        if (db.HasRow(0)) {
            icao = db.GetValue(0, 0).GetString();
            lat = db.GetValue(1, 0).AsDouble();
            lon = db.GetValue(2, 0).AsDouble();
            atFbo = !icao.empty();
        }
    }
    if (!atFbo) {
        Exec("UPDATE ts_planes_ownership SET gesperrt = 0 WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
             MakeParamList({DataCont(plane), DataCont(owner), DataCont(account)}));
        event_log_write("Aircraft " + std::to_string(plane) + " (owner " + std::to_string(owner) +
                        ") of a leaving employee has no FBO to return to; it stays where it is.");
        return;
    }
    G_WRAPPER::GetMatchingRampstart(icao, engine, &lat, &lon, &heading, apType);
    Exec("UPDATE ts_planes_ownership SET owner_status = ?, act_icao = ?, act_lat = ?, act_lon = ?, act_bearing = ?, "
         "gesperrt = 0 WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
         MakeParamList({DataCont(2), DataCont(icao), DataCont(lat), DataCont(lon), DataCont(heading),
                        DataCont(plane), DataCont(owner), DataCont(account)}));
}

void DeleteEmployee(uint32_t employeeId)
{
    {
        LocalDBData db(GAME_DATA, true);
        mission_queries::DeleteEmployeeMissions(db, MakeParamList({DataCont(employeeId)}));
    }
    static const char* const kDeletes[] = {
        "DELETE FROM tb_employee_miss_zuord WHERE empl_id = ? ",
        "DELETE FROM tb_employee_log WHERE empl_id = ? ",
        "DELETE FROM ts_employee_plane_zuord WHERE empl_id = ? ",
        "DELETE FROM ts_employee_route_zuord WHERE empl_id = ? ",
        "DELETE FROM ts_employee WHERE empl_id = ? ",
    };
    for (const char* sql : kDeletes) Exec(sql, MakeParamList({DataCont(employeeId)}));
}

// Without the account's row no rate is worked out from a balance of 0.0
// that was never read: the loan stays due.
double StoredBalance(uint32_t account)
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(account)});
    if (account_queries::AccountAmount(db, &params) < 1) {
        throw ErrorList(kLoans, global_get_text(1) + "AbrechFBO(...)");
    }
    return db.GetValue(0, 0).AsDouble();
}

}  // namespace

void AccountApp::AbrechFBO()
{
    RethrowStyle(kBilling, "AbrechFBO(...)", [&] {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        const int64_t active = G_WRAPPER::GetActPeriode();
        struct Fbo {
            uint32_t id;
            int64_t period;
            XString icao;
        };
        std::vector<Fbo> fbos;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(account)});
            db.DoSQL("SELECT fbo_id, per_id, icao FROM ts_fbo WHERE main_fbo = 0 AND account_id = ? AND gesperrt = 0 ",
                     &params, false);
            for (uint32_t r = 0; db.HasRow(r); ++r)
                fbos.push_back({UInt(db, 0, r), db.GetValue(1, static_cast<int32_t>(r)).ConvertTo(DC_INT).GetInt(),
                                db.GetValue(2, static_cast<int32_t>(r)).GetString()});
        }
        for (const Fbo& fbo : fbos) {
            for (int64_t p = fbo.period; p <= active;) {
                UnitOfWork unit(GAME_DATA);
                Einkauf().SetFBOInvoice(G_WRAPPER::GetFBOCost(fbo.icao), fbo.icao, true, posting::kBook);
                ++p;
                Exec("UPDATE ts_fbo SET per_id = ? WHERE fbo_id = ? ",
                     MakeParamList({DataCont(static_cast<int>(p)), DataCont(fbo.id)}));
                unit.Commit();
            }
        }
    });
}

void AccountApp::AbrechFBO(uint32_t fboId)
{
    RethrowStyle(kBilling, "AbrechFBO(...)", [&] {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        double due = 0.0;
        int64_t period = 0;
        XString icao;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(fboId), DataCont(account)});
            db.DoSQL("SELECT fbo_id, abrech_minutes, per_id, icao FROM ts_fbo WHERE fbo_id = ? AND account_id = ? ",
                     &params, false);
            if (!db.HasRow(0)) return;
            due = db.GetValue(1, 0).ConvertTo(DC_INT).GetInt();
            period = db.GetValue(2, 0).ConvertTo(DC_INT).GetInt();
            icao = db.GetValue(3, 0).GetString();
        }
        const double rate = G_WRAPPER::GetFBOCost(icao);
        const int64_t active = GetActPeriode();
        const double minute = GetActAbrechMinute();
        double unused = 0.0;
        if (period > active)
            unused = 1200.0 - minute + due;
        else if (period == active)
            unused = due - minute;
        if (unused > 0.0) Einkauf().SetFBOInvoice(-(rate / 1200.0) * unused, icao, true, posting::kBook);
    });
}

void AccountApp::AbrechEmployee(uint32_t employeeId)
{
    RethrowStyle(kBilling, "AbrechFBO(...)", [&] {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        const int64_t active = G_WRAPPER::GetActPeriode();
        int64_t period = 0;
        double rate = 0.0, flown = 0.0, paid = 0.0;
        XString name;
        bool leaving = false;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(account), DataCont(employeeId)});
            db.DoSQL("SELECT per_id, salary_per_h, flighthours, abrech_flighthours, nachname, vorname, gesperrt FROM "
                     "ts_employee WHERE account_id = ? AND empl_id = ? ",
                     &params, false);
            if (!db.HasRow(0)) return;
            period = db.GetValue(0, 0).ConvertTo(DC_INT).GetInt();
            rate = db.GetValue(1, 0).AsDouble();
            flown = db.GetValue(2, 0).AsDouble();
            paid = db.GetValue(3, 0).AsDouble();
            name = db.GetValue(4, 0).GetString() + ", " + db.GetValue(5, 0).GetString();
            leaving = db.GetValue(6, 0).ConvertTo(DC_INT).GetInt() != 0;
        }
        for (int64_t p = period; p <= active; ++p) {
            UnitOfWork unit(GAME_DATA);
            const double hours = (flown - paid) / 60.0;
            const double salary = hours * rate;
            const bool issued = salary > 0.0;
            if (issued) Einkauf().SetEmployeeInvoice(salary, hours, name, posting::kBook);
            if (leaving) {
                // Paid once more, then removed with the aircraft released.
                ReleaseAircraft(employeeId, account);
                DeleteEmployee(employeeId);
                unit.Commit();
                return;
            }
            if (issued) {
                Exec("UPDATE ts_employee SET per_id = ?, abrech_flighthours = ? WHERE empl_id = ? ",
                     MakeParamList({DataCont(static_cast<int>(p + 1)), DataCont(flown), DataCont(employeeId)}));
            } else {
                Exec("UPDATE ts_employee SET per_id = ? WHERE empl_id = ? ",
                     MakeParamList({DataCont(static_cast<int>(p + 1)), DataCont(employeeId)}));
            }
            unit.Commit();
            if (issued) paid = flown;  // the hours are paid once
        }
    });
}

void AccountApp::AbrechLoan(uint32_t loanId)
{
    RethrowStyle(kLoans, "AbrechFBO(...)", [&] {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        const int64_t active = G_WRAPPER::GetActPeriode();
        int64_t period = 0;
        XString name;
        double amount = 0.0, outstanding = 0.0, openAmount = 0.0;
        uint32_t rate = 0, rates = 0;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(account), DataCont(loanId)});
            db.DoSQL("SELECT per_id, loan_name, amount, outstanding, curr_rate, rates, open_rate FROM tb_loans WHERE "
                     "account_id = ? AND loan_id = ? AND status = 10 ",
                     &params, false);
            if (!db.HasRow(0)) return;
            period = db.GetValue(0, 0).ConvertTo(DC_INT).GetInt();
            name = db.GetValue(1, 0).GetString();
            amount = db.GetValue(2, 0).AsDouble();
            outstanding = db.GetValue(3, 0).AsDouble();
            rate = UInt(db, 4);
            rates = UInt(db, 5);
            openAmount = db.GetValue(6, 0).AsDouble();
        }
        for (int64_t p = period; p <= active;) {
            ++rate;
            --rates;
            const double free = outstanding - openAmount;
            const bool payOpen = !(global_round(free, 2) > 0.0 || global_round(openAmount, 2) <= 0.0);
            const double thisRate = payOpen ? std::min(openAmount, amount) : std::min(free, amount);
            amount = thisRate;
            ++p;
            // A repaid loan is gone: no further (empty) rates.
            if (!AbrechLoanRate(loanId, name, rates, rate, static_cast<uint32_t>(p), thisRate, outstanding,
                                openAmount, payOpen))
                return;
        }
    });
}

bool AccountApp::AbrechLoanRate(uint32_t loanId, XString loanName, uint32_t rates, uint32_t rate, uint32_t newPeriod,
                                double amount, double& outstanding, double& openAmount, bool openRate)
{
    return RethrowStyle(kLoans, "AbrechFBO(...)", [&] {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        // The balance is checked in the unit that books the rate.
        UnitOfWork unit(GAME_DATA);
        const double after = global_round(StoredBalance(account) - amount, 2);
        if (after < kLoanLimit) {
            if (!openRate) {
                Exec("UPDATE tb_loans SET per_id = ?, open_rate = open_rate + ? WHERE loan_id = ? ",
                     MakeParamList({DataCont(newPeriod), DataCont(amount), DataCont(loanId)}));
                openAmount += amount;
            }
            unit.Commit();
            return true;
        }
        double o = outstanding;
        double h = openAmount;
        if (!openRate) {
            Einkauf().SetLoanInvoice(amount, loanName, rate, rates, posting::kBook, false);
            o = outstanding - amount;
            Exec("UPDATE tb_loans SET per_id = ?, outstanding = ?, curr_rate = ? WHERE loan_id = ? ",
                 MakeParamList({DataCont(newPeriod), DataCont(global_round(o, 2)), DataCont(rate), DataCont(loanId)}));
        } else {
            const double pay = std::min(amount, outstanding);
            Einkauf().SetLoanInvoice(pay, loanName, rate, rates, posting::kBook, true);
            o = outstanding - pay;
            h = openAmount - pay;
            if (amount <= outstanding) {
                Exec("UPDATE tb_loans SET per_id = ?, outstanding = ?, open_rate = open_rate - ?, curr_rate = ? WHERE "
                     "loan_id = ? ",
                     MakeParamList({DataCont(newPeriod), DataCont(global_round(o, 2)), DataCont(pay), DataCont(rate),
                                    DataCont(loanId)}));
            } else {
                h = 0.0;
                Exec("UPDATE tb_loans SET per_id = ?, outstanding = ?, open_rate = ?, curr_rate = ? WHERE loan_id = ? ",
                     MakeParamList({DataCont(newPeriod), DataCont(global_round(o, 2)), DataCont(0.0), DataCont(rate),
                                    DataCont(loanId)}));
            }
        }
        const bool repaid = global_round(o, 2) <= 0.0 && global_round(h, 2) <= 0.0;
        if (repaid) Exec("DELETE FROM tb_loans WHERE loan_id = ? ", MakeParamList({DataCont(loanId)}));
        unit.Commit();
        outstanding = o;
        openAmount = h;
        return !repaid;
    });
}

void AccountApp::AbrechParkingFees(uint32_t planeId, uint32_t ownerId)
{
    SwallowStyle(2005131213u, "AbrechParkingFees(...)", 0, [&] {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        const int64_t active = G_WRAPPER::GetActPeriode();
        struct Parked {
            int64_t period;
            XString icao;
            uint32_t type;
            double weight;
            XString text;
        };
        std::vector<Parked> rows;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(planeId), DataCont(ownerId), DataCont(account),
                                                 DataCont(account), DataCont(account)});
            db.DoSQL("SELECT ts_planes_parking.per_id, ts_fbo.icao, parking_type, max_weight, plane_name, tail_number "
                     "FROM ts_planes_parking INNER JOIN ts_planes_ownership ON ts_planes_parking.owner_id = "
                     "ts_planes_ownership.owner_id AND ts_planes_parking.plane_id = ts_planes_ownership.plane_id AND "
                     "ts_planes_parking.account_id = ts_planes_ownership.account_id INNER JOIN ts_planes ON "
                     "ts_planes_parking.plane_id = ts_planes.plane_id INNER JOIN ts_fbo ON ts_planes_parking.fbo_id = "
                     "ts_fbo.fbo_id  WHERE ts_planes_parking.plane_id = ? AND ts_planes_parking.owner_id = ? AND "
                     "ts_planes_ownership.account_id = ? AND ts_planes_parking.account_id = ? AND ts_fbo.account_id = "
                     "? AND ts_planes.gesperrt = 0 ",
                     &params, false);
            for (uint32_t r = 0; db.HasRow(r); ++r) {
                const int32_t ri = static_cast<int32_t>(r);
                Parked row{db.GetValue(0, ri).ConvertTo(DC_INT).GetInt(), db.GetValue(1, ri).GetString(),
                           UInt(db, 2, r), db.GetValue(3, ri).AsDouble(), XString()};
                const XString plane = db.GetValue(4, ri).GetString() + " \\ " + db.GetValue(5, ri).GetString();
                if (row.type == 2)
                    row.text = "Hangar for " + plane;
                else if (row.type == 1)
                    row.text = "Tie down for " + plane;
                rows.push_back(row);
            }
        }
        for (const Parked& row : rows) {
            const double price = G_WRAPPER::GetHangarCost(row.icao, row.weight, row.type);
            for (int64_t p = row.period; p <= active;) {
                UnitOfWork unit(GAME_DATA);
                Einkauf().SetParkingInvoice(row.icao, price, true, posting::kBook, row.text);
                ++p;
                Exec("UPDATE ts_planes_parking SET per_id = ? WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
                     MakeParamList({DataCont(static_cast<int>(p)), DataCont(planeId), DataCont(ownerId),
                                    DataCont(account)}));
                unit.Commit();
            }
        }
        return 0;
    });
}
