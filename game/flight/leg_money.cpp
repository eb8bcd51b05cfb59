// The money of a finished leg: costs, gross result, fines and income tax,
// the cost breakdown of the result view, and the loan rates paid out of
// the income.
#include <algorithm>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/accounts_db_maintenance.h"
#include "game/economy_port.h"
#include "game/flight/game_logic.h"
#include "game/invoice_entry_points.h"
#include "game/mission_queries.h"
#include "game/posting_mode.h"
#include "game/settings.h"

namespace {

double f(float factor) { return static_cast<double>(factor); }

}  // namespace

void GameLogic::CalcIncomeAndBonus(double contract, double charter, double minutes, double bonus,
                                   double altitudeFines, double serviceFine,
                                   const std::vector<FeeRow>& feesDeparture,
                                   const std::vector<FeeRow>& feesDestination, double discount, double parking,
                                   double paxFee, double fuelUsed, double fuelCost, double fuelDiscount,
                                   double& income, double& costs, double& gross) {
    RethrowStyle(2005070216u, "CalcIncomeAndBonus(...)", [&] {
        double startD = 0.0, emissionD = 0.0, startA = 0.0, emissionA = 0.0;
        GetAirportFees(feesDeparture, startD, emissionD);
        GetAirportFees(feesDestination, startA, emissionA);
        double start = startA + startD;
        double emission = emissionA + emissionD;
        LocalDBData db(GAME_DATA, true);
        mission_queries::DeleteFlightResultCosts(db);
        double speedFine = 0.0;
        double tax = 0.0;
        if (!G_WRAPPER::GetNoLowFlyingFine()) {
            const double profit =
                contract - (charter + fuelCost + start + emission + parking + paxFee + altitudeFines + serviceFine);
            if (profit > 0.0) {
                if (G_WRAPPER::GetDifficulty() >= 1) {
                    if (low_altitude_speeding) speedFine = profit * f(0.3f);
                    if (miss_gen_type != 4 && speedFine > 0.0) {
                        G_WRAPPER::BuchEKFineSpeed(speedFine, aircraft.plane_id, aircraft.owner_id);
                    }
                }
                if (miss_gen_type == 4) {
                    if (altitudeFines > 0.0) {
                        altitudeFines = profit * f(0.2f);
                    } else if (speedFine > 0.0) {
                        speedFine = profit * f(0.2f);
                    }
                }
            }
        }
        if (miss_gen_type == 4) start = emission = parking = paxFee = 0.0;
        costs = charter + fuelCost + start + emission + parking + paxFee + speedFine + altitudeFines + serviceFine -
                discount - fuelDiscount;
        gross = contract - costs;
        if (gross > 0.0) tax = G_WRAPPER::SetIncomeTaxInvoice(gross, XString());
        income = gross - tax;
        DataContList p = MakeParamList(
            {DataCont(1), DataCont(flight_id), DataCont(leg.icao_from), DataCont(leg.icao_to),
             DataCont(session.distance_flown), DataCont(fuelUsed), DataCont(minutes), DataCont(fuelCost),
             DataCont(charter), DataCont(tax), DataCont(contract - bonus), DataCont(bonus), DataCont(start),
             DataCont(0), DataCont(emission), DataCont(parking), DataCont(paxFee), DataCont(costs), DataCont(gross),
             DataCont(income), DataCont(altitudeFines), DataCont(speedFine), DataCont(serviceFine),
             DataCont(discount), DataCont(fuelDiscount)});
        mission_queries::InsertFlightResultCosts(db, &p);
        return 0;
    });
}

double GameLogic::CalcAltitudeFines() {
    // Every place the update loop recorded is fined, once per leg; a city's
    // record carries its name in icao_nr, which tells the places apart.
    std::vector<XString> kept;
    for (const airport_location& place : low_overflights) {
        if (std::find(kept.begin(), kept.end(), place.icao_nr) == kept.end()) kept.push_back(place.icao_nr);
    }
    double sum = 0.0;
    fined_places.clear();
    fined_flight = flight_id;
    if (miss_gen_type == 4) return sum;
    for (const XString& name : kept) {
        const double fine = G_WRAPPER::BuchEKFineAltitude(name, aircraft.plane_id, aircraft.owner_id);
        if (fine > 0.0) fined_places.push_back(name);
        sum += fine;
    }
    return sum;
}

void GameLogic::RedeemLoan(double income) {
    RethrowStyle(2202181511u, "RedeemLoan(...)", [&] {
        struct Loan {
            uint32_t id;
            XString name;
            double outstanding;
            uint32_t curr_rate;
            uint32_t rates;
            double open_rate;
        };
        std::vector<Loan> loans;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList p = MakeParamList({DataCont(G_WRAPPER::GetActAccount()), DataCont(0.0)});
            db.DoSQL(
                "SELECT loan_id, loan_name, outstanding, curr_rate, rates, open_rate FROM tb_loans WHERE "
                "account_id = ? AND open_rate > ? ",
                &p);
            for (int32_t row = 0; db.HasRow(static_cast<uint32_t>(row)); ++row) {
                loans.push_back({db.GetValue(0u, row).GetUInt(), db.GetValue(1u, row).GetString(),
                                 db.GetValue(2u, row).AsDouble(), db.GetValue(3u, row).GetUInt(),
                                 db.GetValue(4u, row).GetUInt(), db.GetValue(5u, row).AsDouble()});
            }
        }
        // Each payment comes out of what is left of the budget and never
        // exceeds what the loan still owes.
        double budget = income * f(0.4f);
        for (const Loan& loan : loans) {
            // Whole cents: the single-precision share leaves a fraction of a cent.
            const double pay = global_round(std::min({loan.open_rate, loan.outstanding, budget}), 2);
            if (pay <= 0.0) continue;
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            DataContList u = MakeParamList({DataCont(global_round(std::max(0.0, loan.open_rate - pay), 2)),
                                            DataCont(global_round(std::max(0.0, loan.outstanding - pay), 2)),
                                            DataCont(loan.id)});
            db.DoSQL("UPDATE tb_loans SET open_rate = ?, outstanding = ? WHERE loan_id = ? ", &u);
            G_WRAPPER::Economy().SetLoanInvoice(pay, loan.name, loan.curr_rate, loan.rates, posting::kBook,
                                                true);
            unit.Commit();
            budget -= pay;
        }
        return 0;
    });
}
