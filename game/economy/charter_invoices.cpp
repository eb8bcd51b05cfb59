// Charter price and charter invoices.
#include <algorithm>
#include <string>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/economy/cost_logic.h"
#include "game/economy/invoice_ledger.h"
#include "game/economy/ledger_issue.h"
#include "game/settings.h"

namespace {

constexpr uint32_t kCalcCharter = 2001082025u;
constexpr uint32_t kSetCharter = 2005101645u;

struct CharterAirport {
    uint32_t id = 0;
    int size = 0;
};

// id (when withId) and size class of the airport by its code; zeros when unknown.
CharterAirport ReadAirport(const XString& icao, bool withId)
{
    LocalDBData loc(LOC_DATA, true);
    DataContList code = MakeParamList({DataCont(icao)});
    const std::string from = " FROM ts_icao_loc INNER JOIN ts_country ON ts_icao_loc.country_id = ts_country.country_id "
                             "INNER JOIN ts_continent ON ts_country.continent_id = ts_continent.continent_id WHERE icao_nr = ? ";
    CharterAirport a;
    if (withId) {
        loc.DoSQL(("SELECT icao_id, icao_city, continent_bez, apsz_size" + from).c_str(), &code, false);
        if (loc.HasRow(0)) {
            a.id = static_cast<uint32_t>(loc.GetValue(0, 0).GetInt());
            a.size = loc.GetValue(3, 0).GetInt();
        }
    } else {
        loc.DoSQL(("SELECT icao_city, continent_bez, apsz_size" + from).c_str(), &code, false);
        if (loc.HasRow(0)) a.size = loc.GetValue(2, 0).GetInt();
    }
    return a;
}

void ShownQuantity(InvoicePos& pos, double kg)
{
    const bool lbs = G_WRAPPER::GetWeightUnitSystem() == 1;
    pos.quantity = lbs ? global_kg_to_lbs(kg) : kg;
    pos.unit = lbs ? " LBS" : " KG";
}

}  // namespace

double Einkauf::CalcCharterCost(AircraftData& aircraft, double minutes)
{
    return RethrowStyle(kCalcCharter, "CalcCharterCost(...)", [&] {
        if (minutes <= 0.0) minutes = 30.0;
        if (aircraft.engine_type == 0 || !(aircraft.max_weight > 0.0) || aircraft.max_seats <= 0)
            G_WRAPPER::GetAirplaneData(static_cast<uint32_t>(aircraft.plane_id), aircraft, true);
        aircraft.fast_small_cabin =
            G_WRAPPER::GetWeightClass(aircraft.max_weight, aircraft.max_seats, aircraft.cruise_speed);
        const double seats = (aircraft.max_seats - 1) * G_WRAPPER::GetRandomCruiseSpeed(aircraft, false) * 0.75;
        const double payload = std::max(0.0, (aircraft.max_payload - 70.0 * aircraft.max_seats) * 0.75) *
                               G_WRAPPER::GetClassCostFactor(aircraft, false);
        const double time = (payload + seats) * std::max(1.0, minutes / 60.0);
        const bool jet = aircraft.engine_type == 12;
        const float litres = static_cast<float>(G_WRAPPER::CalcEngineValue(aircraft)) * (jet ? 1.25f : 1.39082f);
        const float fuel = litres * (jet ? 0.5f : 1.4f);
        return time * static_cast<double>(0.6f) + static_cast<double>(fuel);
    });
}

double Einkauf::SetCharterCost(XString icao, double minutes, double fuelKg, double* fuelPrice, double* discount,
                               AircraftData& aircraft, uint32_t mode, XString remark)
{
    return Charter(icao, icao, true, minutes, fuelKg, fuelPrice, discount, aircraft, mode, remark);
}

double Einkauf::SetCharterCost(XString icao, XString fuelIcao, double minutes, double fuelKg, double* fuelPrice,
                               double* discount, AircraftData& aircraft, uint32_t mode, XString remark)
{
    return Charter(icao, fuelIcao, false, minutes, fuelKg, fuelPrice, discount, aircraft, mode, remark);
}

double Einkauf::Charter(XString icao, XString fuelIcao, bool oneAirport, double minutes, double fuelKg,
                        double* fuelPrice, double* discount, AircraftData& aircraft, uint32_t mode, XString remark)
{
    if (aircraft.owner_id != 0) return 0.0;
    return RethrowStyle(kSetCharter, "SetCharterCost(...)", [&]() -> double {
        // The location unit first, the invoice's game unit inside it: the
        // withdrawals and the invoice commit together.
        UnitOfWork locUnit(LOC_DATA);
        if (discount) *discount = 0.0;
        const double price = CalcCharterCost(aircraft, minutes);
        if (price <= 0.0) return 0.0;
        const CharterAirport fuelAirport = ReadAirport(fuelIcao, true);
        const int size = oneAirport ? fuelAirport.size : ReadAirport(icao, false).size;
        if (remark.size() == 1 && remark.c_str()[0] == '\0') remark = XString();
        InvoiceHead head;
        CreateInvoiceRecord(head);
        head.name = global_get_text(564);
        head.text = global_get_text(size <= 3 ? 291 : 292) + " - " + icao;
        if (!remark.empty()) head.text = head.text + ": " + remark;
        head.airport = icao;
        ledger::Issue(*this, head, vk_type::kCharter, static_cast<int>(mode), vk_type::kCharter,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          InvoicePos charter;
                          charter.number = ++counter;
                          charter.text = global_get_text(564) + ": " + aircraft.plane_name;
                          charter.sum = price;
                          charter.quantity = minutes / 60.0;
                          charter.unit = "min";
                          SetInvoicePos(writer, id, charter, invoice_status::kPending);
                          const uint32_t difficulty = G_WRAPPER::GetDifficulty();
                          if (difficulty != 1 && difficulty != 3) return;
                          CostLogic cost;
                          const uint32_t engine = static_cast<uint32_t>(aircraft.engine_type);
                          XString text = global_get_text(293) + (engine == 12 ? " / JETA" : " / AVGAS");
                          bool isMain = false;
                          const bool fbo = G_WRAPPER::CheckIfFBO(fuelIcao, isMain);
                          bool shortage = false;
                          const auto line = [&](const XString& t, double sum, double rabatt, double kg) {
                              InvoicePos pos;
                              pos.number = ++counter;
                              pos.text = t;
                              pos.sum = sum;
                              pos.discount = rabatt;
                              ShownQuantity(pos, kg);
                              SetInvoicePos(writer, id, pos, invoice_status::kPending);
                          };
                          const auto surcharge = [&](double base, double kg) -> double {
                              text = text + " - " + global_get_text(1213);
                              const double extra = base * static_cast<double>(0.15f);
                              line(text, extra, 0.0, kg);
                              return extra;
                          };
                          const bool split = minutes > 60.0;
                          double kg1 = split ? fuelKg * 60.0 / minutes : fuelKg;
                          const double p1 = cost.CalcFuelPrice(fuelAirport.id, &kg1, engine, &shortage);
                          line(global_get_text(1247), p1, p1, kg1);
                          if (discount) *discount += p1;
                          if (!split) {
                              double out = p1;
                              if (shortage) out += surcharge(p1, kg1);
                              if (fuelPrice) *fuelPrice = out;
                              return;
                          }
                          double kg2 = fuelKg * (minutes - 60.0) / minutes;
                          const double p2 = cost.CalcFuelPrice(fuelAirport.id, &kg2, engine, &shortage);
                          const double granted =
                              fbo ? p2 * static_cast<double>(isMain ? 0.15f : 0.10f) : 0.0;
                          line(text, p2, granted, kg2);
                          if (discount) *discount += granted;
                          double out = p2;
                          if (shortage) out += surcharge(p2, kg2);
                          if (fuelPrice) *fuelPrice = p1 + out;
                      });
        locUnit.Commit();
        return price;
    });
}
