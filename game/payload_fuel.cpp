#include "game/payload_fuel.h"

#include <cmath>
#include <exception>
#include <memory>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_queries.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/economy_port.h"
#include "game/flight_state.h"
#include "game/invoice_entry_points.h"
#include "game/kept_events.h"
#include "game/location_queries.h"
#include "game/shell_link.h"

namespace G_WRAPPER {

namespace {

// Fuel bought away from an airport: per litre of the jet conversion.
constexpr double kAwayPricePerLitre = 1.57607999;
// FBO discounts on fuel (single-precision constants).
constexpr double kMainFboDiscount = static_cast<double>(0.15f);
constexpr double kOwnFboDiscount = static_cast<double>(0.10f);
// Stored for empty tanks. A stored 0 means no reading yet, whose first
// refuelling goes unbilled; empty tanks must not read as that, or every
// later fill would be free. 0.01 kg survives the 2-decimal rounding of
// the stored value and of the data sync.
constexpr double kEmptyTanksKg = 0.01;

double ReadActFuel(uint32_t planeId, uint32_t ownerId, int account)
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(planeId), DataCont(account), DataCont(ownerId)});
    db.DoSQL("SELECT act_fuel FROM ts_planes_ownership WHERE plane_id = ? AND account_id = ? AND owner_id = ? ",
             &params, false);
    return db.GetValue(0, 0).AsDouble();
}

// Bills the fuel taken on or given back since the stored value; true when it
// was billed (or nothing was due) and the simulator's fuel is stored.
// The company, the airport and the simulator's fuel (total, tanks) are
// those of the refuelling.
bool BillRefuel(uint32_t planeId, uint32_t ownerId, double fuelNow, int32_t engineType, int account,
                const airport_location& here, float total, const std::vector<float>& simTanks, bool& fuelStored)
{
    const double stored = ReadActFuel(planeId, ownerId, account);
    // 0 or less: no reading stored yet (empty tanks are stored as kEmptyTanksKg).
    if (std::trunc(stored) == std::trunc(fuelNow) || stored <= 0.0) {
        return true;
    }
    double delta = fuelNow - stored;
    const uint32_t engine = static_cast<uint32_t>(engineType);
    bool shortage = false;

    // The airport's stock first, then the game's records inside it.
    UnitOfWork location(LOC_DATA);
    UnitOfWork game(GAME_DATA);
    double price = 0.0;
    // kg the economy leaves unbilled: fuel the company ordered and paid for
    // in advance at this airport. It is in the tanks rightly and stays there.
    double advance = 0.0;
    // Fuel handed back is neither charged nor credited (its price stays 0):
    // a credit at today's price would pay for fuel bought cheaper elsewhere
    // or ordered in advance at a discount, a money loop. The airport still
    // takes it back into its stock.
    const bool handedBack = delta < 0.0 && global_round(-delta, 2) > 0.0;
    if (here.icao_id != 0) {
        if (delta < 0.0) {
            double removed = delta;
            Economy().CalcFuelPrice(static_cast<int32_t>(here.icao_id), &removed, engine, &shortage);
        } else {
            const double requested = delta;
            price = Economy().CalcFuelPrice(static_cast<int32_t>(here.icao_id), &delta, engine, &shortage);
            advance = requested - delta;
        }
    } else if (delta > 0.0) {
        price = global_jet_kg_to_ltr(delta) * kAwayPricePerLitre;
    }
    price = global_round(price, 2);
    const bool paidInAdvance = advance >= 0.01 && delta < 0.01;
    if (price == 0.0 && !paidInAdvance && !handedBack) {
        // Nothing billed: the stock stays as well.
        game.Rollback();
        location.Rollback();
        return false;
    }
    if (price != 0.0 || handedBack) {
        double out = 0.0;
        SetFuelInvoice(static_cast<int32_t>(here.icao_id), here.icao_nr, price, delta, engine, &out,
                       shortage ? 1 : 0);
    }

    SetFuelDeltaOf(total, simTanks, planeId, ownerId, account);
    game.Commit();
    location.Commit();
    fuelStored = true;
    return true;
}

}  // namespace

float GetActFuel()
{
    float total = 0.0f;
    std::vector<float> tanks;
    return Seam<ShellAircraftSystems>::Get().CheckFuelData(total, tanks);
}

float UpdateAirplaneFuel(std::vector<float>& tanks)
{
    return RethrowStyle(2005102302u, "UpdateAirplaneFuel(...)", [&] {
        const AircraftData aircraft = GetActAirplane();
        if (aircraft.owner_id == 0) {
            return 0.0f;
        }
        float total = 0.0f;
        Seam<ShellAircraftSystems>::Get().CheckFuelData(total, tanks);
        SetFuelDelta(total, tanks, static_cast<uint32_t>(aircraft.plane_id), aircraft.owner_id);
        return total;
    });
}

void SetFuelDelta(float total, const std::vector<float>& tanks, uint32_t planeId, uint32_t ownerId)
{
    SetFuelDeltaOf(total, tanks, planeId, ownerId, GetActAccount());
}

void SetFuelDeltaOf(float total, const std::vector<float>& tanks, uint32_t planeId, uint32_t ownerId, int account)
{
    RethrowStyle(2004081034u, "SetFuelDelta(...)", [&] {
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        const double kg = std::fmax(global_round(total, 2), kEmptyTanksKg);
        DataContList params =
            MakeParamList({DataCont(kg), DataCont(planeId), DataCont(account), DataCont(ownerId)});
        db.DoSQL("UPDATE ts_planes_ownership SET act_fuel = ? WHERE plane_id = ? AND account_id = ? AND owner_id = ? ",
                 &params, false);
        for (size_t i = 0; i < tanks.size(); ++i) {
            const int tankIdx = static_cast<int>(i + 1);
            const double weight = global_round(tanks[i], 2);
            DataContList key = MakeParamList({DataCont(planeId), DataCont(account), DataCont(tankIdx), DataCont(ownerId)});
            db.DoSQL("SELECT fuel_weight FROM ts_plane_fuel WHERE plane_id = ? AND account_id = ? AND tank_idx = ? "
                     "AND owner_id = ? ",
                     &key, false);
            if (!db.HasRow(0)) {
                DataContList row = MakeParamList(
                    {DataCont(planeId), DataCont(account), DataCont(tankIdx), DataCont(weight), DataCont(ownerId)});
                db.DoSQL("INSERT INTO ts_plane_fuel (plane_id, account_id, tank_idx, fuel_weight, owner_id) VALUES "
                         "(?,?,?,?,?) ",
                         &row, false);
            } else {
                DataContList row = MakeParamList(
                    {DataCont(weight), DataCont(planeId), DataCont(account), DataCont(tankIdx), DataCont(ownerId)});
                db.DoSQL("UPDATE ts_plane_fuel SET fuel_weight = ? WHERE plane_id = ? AND account_id = ? AND "
                         "tank_idx = ? AND owner_id = ? ",
                         &row, false);
            }
        }
        unit.Commit();
    });
}

void ResetAirplaneFuel(const AircraftData& aircraft, uint32_t ownerId, std::vector<float>& tanks)
{
    tanks.clear();
    SwallowStyle(2005072145u, "ResetAirplaneFuel(...)", 0, [&] {
        const int account = GetActAccount();
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList(
            {DataCont(static_cast<uint32_t>(aircraft.plane_id)), DataCont(account), DataCont(ownerId)});
        db.DoSQL("SELECT fuel_weight FROM ts_plane_fuel WHERE plane_id = ? AND account_id = ? AND owner_id = ? ",
                 &params, false);
        for (uint32_t row = 0; db.HasRow(row); ++row) {
            tanks.push_back(static_cast<float>((db.GetValue(0, static_cast<int32_t>(row))).AsDouble()));
        }
        return 0;
    });
}

bool SetRefuelInvoice(uint32_t planeId, uint32_t ownerId, double fuelNow, int32_t engineType,
                      std::vector<float>& tanks)
{
    // The refuelling as it is now: its company, airport and fuel.
    float total = 0.0f;
    std::vector<float> simTanks;
    const bool read = SwallowStyle(191110021u, "SetApToDB(...)", false, [&] {
        Seam<ShellAircraftSystems>::Get().CheckFuelData(total, simTanks);
        return true;
    });
    if (!read) return false;
    const int account = GetActAccount();
    airport_location here;
    GetActLocation(here);
    // -1: not stored yet; -2: kept for a busy database; 0 / 1: billed.
    auto outcome = std::make_shared<int>(-1);
    auto fuelStored = std::make_shared<bool>(false);
    KeptRecord record;
    record.what = "refuelling of aircraft " + std::to_string(planeId) + " to " + std::to_string(fuelNow) + " kg";
    record.account = account;
    record.activeCompanyOnly = true;
    record.lasting = true;
    record.store = [=] {
        const bool billed = RethrowStyle(191110021u, "SetApToDB(...)", [&] {
            return BillRefuel(planeId, ownerId, fuelNow, engineType, account, here, total, simTanks, *fuelStored);
        });
        // A refused bill found later is shown as it is at once.
        if (!billed && *outcome == -2) Seam<ShellWindows>::Get().ShowTabletTab(tablet_message::kFuelWarning, true);
        *outcome = billed ? 1 : 0;
    };
    if (!StoreOrKeep(std::move(record))) return false;
    if (*outcome == 0) return false;
    // Kept: the tanks are those the bill will store.
    if (*outcome == -1) *outcome = -2;
    if (*outcome == -2 || *fuelStored) tanks = simTanks;
    return true;
}

double SetEmployeeFuelInvoice(XString icao, double kg, uint32_t engineType, double* out, bool* shortage)
{
    double discount = 0.0;
    bool shortFlag = false;
    double* outValue = out ? out : &discount;
    bool* shortValue = shortage ? shortage : &shortFlag;
    *outValue = 0.0;
    bool billed = false;
    auto bill = [&] {
        int32_t icaoId = 0;
        {
            LocalDBData loc(LOC_DATA, true);
            DataContList params = MakeParamList({DataCont(icao)});
            location_queries::AirportLocation(loc, &params);
            if (!loc.HasRow(0)) {
                // No airport of that code: nothing to price or bill.
                error_log_write(error_code::kFuelAirportUnknown, "SetEmployeeFuelInvoice: unknown airport " + icao);
                return 0.0;
            }
            icaoId = loc.GetValue(0, 0).GetInt();
        }
        UnitOfWork location(LOC_DATA);
        UnitOfWork game(GAME_DATA);
        const double charged = Economy().CalcFuelPrice(icaoId, &kg, engineType, shortValue);
        SetFuelInvoice(icaoId, icao, charged, kg, engineType, outValue, *shortValue ? 1 : 0);
        game.Commit();
        location.Commit();
        billed = true;
        return charged;
    };
    // Inside the caller's unit (an employee's leg) a failed bill fails the caller's
    // booking too: the leg is never booked without its fuel.
    const double price = UnitOfWork::IsActive(LOC_DATA)
                             ? RethrowStyle(2105160025u, "CalcFuelPrice(...)", bill)
                             : SwallowStyle(2105160025u, "CalcFuelPrice(...)", 0.0, bill);
    if (!billed) {
        // Rolled back: no discount either.
        *outValue = 0.0;
    }
    return price;
}

double GetFuelCost(const AircraftData& aircraft, bool split, double minutes, double kg, XString icao,
                   uint32_t icaoId, double* discount, double* firstHour)
{
    double discountValue = 0.0;
    double firstHourValue = 0.0;
    double& disc = discount ? *discount : discountValue;
    double& first = firstHour ? *firstHour : firstHourValue;
    disc = 0.0;
    first = 0.0;
    bool isMain = false;
    const bool ownFbo = CheckIfFBO(icao, isMain);
    const double factor = !ownFbo ? 0.0 : isMain ? kMainFboDiscount : kOwnFboDiscount;
    const uint32_t engine = static_cast<uint32_t>(aircraft.engine_type);
    auto price = [&](double quantity) {
        bool shortage = false;
        return Economy().GetFuelPrice(static_cast<int32_t>(icaoId), &quantity, engine, &shortage);
    };
    if (!split) {
        const double cost = price(kg);
        disc = cost * factor;
        return cost;
    }
    if (minutes <= 60.0) {
        const double cost = price(kg);
        first = cost;
        return cost;
    }
    const double firstPart = price(kg / minutes * 60.0);
    const double secondPart = price(kg / minutes * (minutes - 60.0));
    first += firstPart;
    disc += secondPart * factor;
    return firstPart + secondPart;
}

void GetFuelPrice(uint32_t icaoId, double* jeta, double* avga)
{
    SwallowStyle(2105180016u, "GetFuelPrice(...)", 0, [&] {
        LocalDBData db(LOC_DATA, true);
        DataContList params = MakeParamList({DataCont(icaoId)});
        db.DoSQL("SELECT jeta_cost, avga_cost FROM ts_icao_fuel WHERE icao_id = ? ", &params, false);
        if (db.HasRow(0)) {
            if (jeta) *jeta = db.GetValue(0, 0).AsDouble();
            if (avga) *avga = db.GetValue(1, 0).AsDouble();
        }
        return 0;
    });
}

void GetIcaoFuelData(XString icao, double* avgaCost, double* jetaCost, double* avgaAvailable,
                     double* jetaAvailable, double* maxAvga, double* maxJeta)
{
    SwallowStyle(2009202254u, "GetIcaoFuelData(...)", 0, [&] {
        LocalDBData db(LOC_DATA, true);
        DataContList params = MakeParamList({DataCont(icao)});
        db.DoSQL("SELECT avga_cost, avga_vol, jeta_cost, jeta_vol, add_avga_vol, add_jeta_vol, max_avga_vol, "
                 "max_jeta_vol FROM ts_icao_loc INNER JOIN ts_icao_fuel ON ts_icao_loc.icao_id = "
                 "ts_icao_fuel.icao_id WHERE icao_nr = ? ",
                 &params, false);
        if (!db.HasRow(0)) {
            return 0;
        }
        auto v = [&](uint32_t col) { return db.GetValue(col, 0).AsDouble(); };
        if (avgaCost) *avgaCost = v(0);
        if (jetaCost) *jetaCost = v(2);
        if (avgaAvailable) *avgaAvailable = v(1) + v(4);
        if (jetaAvailable) *jetaAvailable = v(3) + v(5);
        if (maxAvga) *maxAvga = v(6);
        if (maxJeta) *maxJeta = v(7);
        return 0;
    });
}

void GetSetAPPayload(bool restore)
{
    RethrowStyle(2005111022u, "GetSetAPPayload(...)", [&] {
        const uint32_t planeId = static_cast<uint32_t>(GetActAirplane().plane_id);
        if (restore) {
            LocalDBData db(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(planeId)});
            db.DoSQL("SELECT weight FROM tt_planes_weights WHERE plane_id = ? ", &params, false);
            if (db.HasRow(0)) {
                double previous = 0.0;
                Seam<ShellAircraftSystems>::Get().ExchangePayloadWeight(db.GetValue(0, 0).AsDouble(),
                                                                        previous);
            }
            return;
        }
        const double weight = Seam<ShellAircraftSystems>::Get().GetPayloadWeight();
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        aircraft_queries::DeleteAllPlaneWeights(db);
        DataContList params = MakeParamList({DataCont(planeId), DataCont(weight)});
        db.DoSQL("INSERT INTO tt_planes_weights (plane_id, weight)VALUES(?,?) ", &params, false);
        unit.Commit();
    });
}

void ClearOrgAPPayload()
{
    RethrowStyle(2005111302u, "ClearOrgAPPayload(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        aircraft_queries::DeleteAllPlaneWeights(db);
    });
}

void SetAPPayloadWeight(double kg, double* old)
{
    double previous = 0.0;
    Seam<ShellAircraftSystems>::Get().ExchangePayloadWeight(kg, previous);
    if (old) *old = previous;
}

double TakeFuelFromTanks(std::vector<float>& tanks, double kg)
{
    double left = kg;
    while (left > 1e-6) {
        int holding = 0;
        for (float t : tanks) holding += t > 0.0f;
        if (holding == 0) break;
        const double share = left / holding;
        for (float& t : tanks) {
            if (t <= 0.0f) continue;
            const double take = std::fmin(share, static_cast<double>(t));
            t = take >= t ? 0.0f : static_cast<float>(t - take);
            left -= take;
        }
    }
    return kg - left;
}

}  // namespace G_WRAPPER
