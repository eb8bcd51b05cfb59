#include "game/economy_port.h"

#include <string>

#include "core/datacontlist.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/session_state.h"
#include "game/settings.h"

namespace {

// The active account has no row: nothing can be read or booked.
[[noreturn]] void NoAccountRow(const char* where)
{
    throw ErrorList(error_code::kAccountRowMissing, global_get_text(1) + where);
}

// Table and column names of one side of the ledger.
struct LedgerSide {
    const char* head;  // tb_ek_head / tb_re_head
    const char* pos;   // tb_ek_pos / tb_re_pos
    const char* p;     // ek / re
};

const LedgerSide kPurchase{"tb_ek_head", "tb_ek_pos", "ek"};
const LedgerSide kSale{"tb_re_head", "tb_re_pos", "re"};

void ErasePending(const LedgerSide& s)
{
    const std::string p = s.p;
    LocalDBData db(GAME_DATA, true);
    DataContList open = MakeParamList({DataCont(5), DataCont(1)});
    db.DoSQL("DELETE FROM " + std::string(s.pos) + " WHERE status = ? OR status = ? ", &open, false);
    DataContList unbooked = MakeParamList({DataCont(20)});
    db.DoSQL("DELETE FROM " + std::string(s.head) + " WHERE " + p + "_status < ? AND NOT EXISTS (SELECT 1 FROM " +
                 s.pos + " WHERE " + s.pos + "." + p + "_id = " + s.head + "." + p + "_id) ",
             &unbooked, false);
}

// The four rating counters of the account.
struct Counters {
    double pilot = 0.0;
    double pilotFrom = 0.0;
    double contr = 0.0;
    double contrFrom = 0.0;
};

Counters ReadCounters(int account)
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(account)});
    if (db.DoSQL("SELECT pilotpnts, pilotpnts_from, contrpts, contrpts_from FROM ts_account WHERE account_id = ? ",
                 &params, false) < 1) {
        NoAccountRow("GetRatings(...)");
    }
    return {db.GetValue(0, 0).AsDouble(), db.GetValue(1, 0).AsDouble(), db.GetValue(2, 0).AsDouble(), db.GetValue(3, 0).AsDouble()};
}

void AddPoints(const char* column, const char* fromColumn, uint32_t points, uint32_t pointsFrom, int account)
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(points), DataCont(pointsFrom), DataCont(account)});
    db.DoSQL(std::string("UPDATE ts_account SET ") + column + " = " + column + " + ?, " + fromColumn + " = " +
                 fromColumn + " + ? WHERE account_id = ? ",
             &params, false);
}

}  // namespace

void EconomyPort::GetCompanyName(XString& out)
{
    out.clear();
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(G_WRAPPER::GetActAccount())});
    db.DoSQL("SELECT company_name FROM ts_account WHERE account_id = ?", &params, false);
    if (db.HasRow(0)) out = db.GetValue(0, 0).GetString();
}

int EconomyPort::GetAccount()
{
    const int cached = G_WRAPPER::GetActAccountCached();
    if (cached != 0) {
        return cached;
    }
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(1)});
    if (db.DoSQL("SELECT account_id FROM ts_account WHERE active = ? ", &params, false) < 1) {
        return 0;
    }
    return db.GetValue(0, 0).GetInt();
}

double EconomyPort::GetAccountAmout(bool convert)
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(GetAccount())});
    if (db.DoSQL("SELECT account_amount FROM ts_account WHERE account_id = ? ", &params, false) < 1) {
        NoAccountRow("GetAccountAmout(...)");
    }
    const double amount = db.GetValue(0, 0).AsDouble();
    return convert ? global_round(global_eur_to_usd(amount), 2) : amount;
}

double EconomyPort::UpdateAccountAmount(double delta)
{
    const int account = GetAccount();
    UnitOfWork unit(GAME_DATA);
    LocalDBData db(GAME_DATA, true);
    DataContList change = MakeParamList({DataCont(delta), DataCont(account)});
    db.DoSQL("UPDATE ts_account SET account_amount = ROUND(account_amount + ?, 2) WHERE account_id = ? ", &change,
             false);
    DataContList read = MakeParamList({DataCont(account)});
    if (db.DoSQL("SELECT account_amount FROM ts_account WHERE account_id = ? ", &read, false) < 1) {
        NoAccountRow("UpdateAccountAmount(...)");
    }
    const double balance = db.GetValue(0, 0).AsDouble();
    unit.Commit();
    return G_WRAPPER::ToDisplayCurrency(balance);
}

double EconomyPort::CalcRating(int points, int pointsFrom)
{
    if (pointsFrom <= 0) {
        return 0.0;
    }
    return global_round(static_cast<double>(points) / (static_cast<double>(pointsFrom) / 5.0), 2);
}

void EconomyPort::GetRatings(double* pilot, double* contr)
{
    const Counters c = ReadCounters(GetAccount());
    if (pilot) *pilot = CalcRating(static_cast<int>(c.pilot), static_cast<int>(c.pilotFrom));
    if (contr) *contr = CalcRating(static_cast<int>(c.contr), static_cast<int>(c.contrFrom));
}

void EconomyPort::UpdateAccountContrRating(uint32_t points, uint32_t pointsFrom)
{
    AddPoints("contrpts", "contrpts_from", points, pointsFrom, GetAccount());
}

double EconomyPort::UpdateAccountPilotRating(uint32_t points, uint32_t pointsFrom)
{
    AddPoints("pilotpnts", "pilotpnts_from", points, pointsFrom, GetAccount());
    return CalcRating(static_cast<int>(points), static_cast<int>(pointsFrom));
}

double EconomyPort::GetFlighthours(bool heli)
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(GetAccount())});
    const std::string column = heli ? "heli_flighthours" : "plane_flighthours";
    if (db.DoSQL("SELECT " + column + " FROM ts_account WHERE account_id = ? ", &params, false) < 1) {
        NoAccountRow("GetFlighthours(...)");
    }
    const double stored = db.GetValue(0, 0).AsDouble();
    // Hours and minutes stored as hours.minutes.
    const int64_t whole = static_cast<int64_t>(stored);
    return static_cast<double>(whole + global_get_two_decimals(stored) / 60);
}

double EconomyPort::GetFBOFlighthours(XString) { return 0.0; }

void EconomyPort::UpdateFlighthours(double minutes, bool heli)
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(minutes / 60.0), DataCont(GetAccount())});
    const std::string column = heli ? "heli_flighthours" : "plane_flighthours";
    db.DoSQL("UPDATE ts_account SET " + column + " = " + column + " + ? WHERE account_id = ? ", &params, false);
}

void EconomyPort::UpdateGameTime(double) {}

int EconomyPort::GetActPeriode()
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(GetAccount()), DataCont(0)});
    if (db.DoSQL("SELECT per_id FROM tb_abrech_periode WHERE account_id = ? AND per_status = ? ", &params, false) <
        1) {
        return 0;
    }
    return db.GetValue(0, 0).GetInt();
}

double EconomyPort::GetActAbrechMinute()
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(GetAccount()), DataCont(0)});
    if (db.DoSQL("SELECT per_act_minutes FROM tb_abrech_periode WHERE account_id = ? AND per_status = ? ", &params,
                 false) < 1) {
        return 0.0;
    }
    const double minute = db.GetValue(0, 0).AsDouble();
    return minute > 1200.0 ? 1200.0 : minute;
}

void EconomyPort::CheckAbrechPeriode() {}
void EconomyPort::AbrechFBO(uint32_t) {}
void EconomyPort::AbrechEmployee(uint32_t) {}
void EconomyPort::AbrechParkingFees(uint32_t, uint32_t) {}

double EconomyPort::SetEKFineAltitude(const airport_location&, XString, int32_t, uint32_t, int) { return 0.0; }
double EconomyPort::BuchEKFineService(const airport_location&, int32_t, uint32_t, int) { return 0.0; }
double EconomyPort::SetEKFineSpeed(const airport_location&, double, int32_t, uint32_t, int) { return 0.0; }
double EconomyPort::BuchEKRepair(const airport_location&, uint32_t, uint32_t, int) { return 0.0; }
double EconomyPort::BuchEKRepair(const airport_location&, const AircraftData&, XString, double, int) { return 0.0; }
void EconomyPort::SetAirplaneInvoiceEK(const airport_location&, double, XString, int) {}
void EconomyPort::SetAirplaneInvoiceVK(double, XString, int) {}
void EconomyPort::SetCharterRetrievalInvoice(const airport_location&, const AircraftData&, XString, XString, int) {}
void EconomyPort::SetFuelOrderInvoice(const airport_location&, int32_t, double, double, int) {}
void EconomyPort::SetFuelInvoice(const airport_location&, int32_t, XString, double, double, uint32_t, double*,
                                 uint8_t, int)
{
}
void EconomyPort::SetInspectionInvoice(const airport_location&, uint32_t, uint32_t, XString, double, double, int) {}
void EconomyPort::SetShoolInvoice(const airport_location&, uint32_t, double, int) {}

void EconomyPort::SetVKInvoice(double, XString, int) {}

double EconomyPort::SetAirportFeesInvoice(const airport_location&, const AircraftData&, uint32_t, XString, uint32_t,
                                          std::vector<FeeRow>&, uint8_t, double*, double*, double*, int)
{
    return 0.0;
}

double EconomyPort::SetAirportFeesInvoice(const airport_location&, const AircraftData&, XString, XString, uint32_t,
                                          std::vector<FeeRow>&, uint8_t, double*, double*, double*, int)
{
    return 0.0;
}

double EconomyPort::SetCharterCost(const airport_location&, XString, XString, const AircraftData&, double, double,
                                   double*, double*, XString, int)
{
    return 0.0;
}

double EconomyPort::SetCharterCost(const airport_location&, XString, const AircraftData&, double, double, double*,
                                   double*, XString, int)
{
    return 0.0;
}

double EconomyPort::SetContractInvoice(const std::vector<uint32_t>&, double*, XString, int, int) { return 0.0; }
double EconomyPort::SetIncomeTaxInvoice(const airport_location&, double, XString, int) { return 0.0; }
void EconomyPort::SetLoanInvoice(double, XString, uint32_t, uint32_t, int, bool) {}
void EconomyPort::AbrechOpenEKs(const airport_location&) {}
void EconomyPort::AbrechOpenVKs() {}
double EconomyPort::BuchOpenEKs(const airport_location&) { return 0.0; }
double EconomyPort::BuchOpenVKs() { return 0.0; }

void EconomyPort::CreateEKSammelRech(bool) {}
void EconomyPort::CreateRESammelRech(bool) {}

void EconomyPort::ErasePendingEKs(const airport_location&) { ErasePending(kPurchase); }
void EconomyPort::ErasePendingVKs() { ErasePending(kSale); }

double EconomyPort::CalcCharterCost(const airport_location&, const AircraftData&, double) { return 0.0; }

namespace {

// The airport's fuel row for the engine type: price per litre, stock and
// ordered stock (0 each without a row), with the columns they come from.
struct FuelStock {
    const char* volColumn;
    const char* addColumn;
    double price = 0.0;
    double vol = 0.0;
    double add = 0.0;
};

FuelStock ReadFuelStock(LocalDBData& db, int32_t icaoId, uint32_t engineType)
{
    const bool jet = engineType == 12;
    FuelStock s{jet ? "jeta_vol" : "avga_vol", jet ? "add_jeta_vol" : "add_avga_vol"};
    DataContList params = MakeParamList({DataCont(icaoId)});
    db.DoSQL(jet ? "SELECT jeta_cost, jeta_vol, add_jeta_vol FROM ts_icao_fuel WHERE icao_id = ? "
                 : "SELECT avga_cost, avga_vol, add_avga_vol FROM ts_icao_fuel WHERE icao_id = ? ",
             &params, false);
    if (db.HasRow(0)) {
        s.price = db.GetValue(0, 0).AsDouble();
        s.vol = db.GetValue(1, 0).AsDouble();
        s.add = db.GetValue(2, 0).AsDouble();
    }
    return s;
}

double PriceOf(double kg, uint32_t engineType, double pricePerLitre)
{
    if (pricePerLitre <= 0.0) {
        return 0.0;
    }
    const double litres = engineType == 12 ? global_jet_kg_to_ltr(kg) : global_avgas_kg_to_ltr(kg);
    return litres * pricePerLitre;
}

}  // namespace

double EconomyPort::CalcFuelPrice(int32_t icaoId, double* kg, uint32_t engineType, bool* shortage)
{
    if (shortage) *shortage = false;
    LocalDBData db(LOC_DATA, true);
    FuelStock s = ReadFuelStock(db, icaoId, engineType);
    double quantity = *kg;
    if (quantity < 0.0) {
        s.vol -= quantity;
    } else if (s.add > quantity) {
        s.add -= quantity;
    } else {
        if (s.add > 0.0) {
            quantity -= s.add;
            s.add = 0.0;
        }
        s.vol = s.vol > quantity ? s.vol - quantity : 0.0;
    }
    DataContList params = MakeParamList({DataCont(s.vol), DataCont(s.add), DataCont(icaoId)});
    db.DoSQL(std::string("UPDATE ts_icao_fuel SET ") + s.volColumn + " = ?, " + s.addColumn +
                 " = ? WHERE icao_id = ? ",
             &params, false);
    *kg = quantity;
    return PriceOf(quantity, engineType, s.price);
}

double EconomyPort::GetFuelPrice(int32_t icaoId, double* kg, uint32_t engineType, bool* shortage)
{
    if (shortage) *shortage = false;
    LocalDBData db(LOC_DATA, true);
    return PriceOf(*kg, engineType, ReadFuelStock(db, icaoId, engineType).price);
}
