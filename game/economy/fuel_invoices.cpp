// Fuel invoices: the advance fuel order and the refuelling.
#include <cmath>
#include <string>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/airport_lookups.h"
#include "game/economy/invoice_ledger.h"
#include "game/economy/ledger_issue.h"
#include "game/location_queries.h"
#include "game/payload_fuel.h"
#include "game/settings.h"

namespace {

constexpr uint32_t kFuelOrder = 2105182148u;
constexpr uint32_t kRefuel = 2004021107u;

XString SizeLabel(int size) { return global_get_text(size <= 3 ? 291 : 292); }

// The shown quantity and its unit: pounds for weight unit system 1.
void ShownQuantity(InvoicePos& pos, double kg)
{
    const bool lbs = G_WRAPPER::GetWeightUnitSystem() == 1;
    pos.quantity = lbs ? global_kg_to_lbs(kg) : kg;
    pos.unit = lbs ? " LBS" : " KG";
}

}  // namespace

namespace fuel_order {

Position Price(double kg, double unitPrice)
{
    Position p;
    p.kg = global_round(kg, 2);
    // Whole units first; a half rounds away from zero like every rounding.
    p.sum = global_round(global_round(p.kg * unitPrice, 0), 2);
    p.discount = global_round(static_cast<double>(0.15f) * p.sum, 2);
    return p;
}

double Charge(double avgasKg, double avgasPrice, double jetKg, double jetPrice)
{
    double total = 0.0;
    for (const Position& p : {Price(avgasKg, avgasPrice), Price(jetKg, jetPrice)})
        if (p.kg > 0.0) total += p.sum - p.discount;
    return global_round(total, 2);
}

}  // namespace fuel_order

void Einkauf::SetFuelInvoice(uint32_t icaoId, double avgasKg, double jetKg, uint32_t mode)
{
    RethrowStyle(kFuelOrder, "SetFuelInvoice(...)", [&] {
        // The location unit first, the invoice's game unit inside it: the
        // paid stock and the charge commit together.
        UnitOfWork locUnit(LOC_DATA);
        XString icao, city;
        int size = 0;
        {
            LocalDBData loc(LOC_DATA, true);
            DataContList id = MakeParamList({DataCont(icaoId)});
            loc.DoSQL("SELECT icao_nr, icao_city, apsz_size FROM ts_icao_loc WHERE icao_id = ? ", &id, false);
            if (loc.HasRow(0)) {
                icao = loc.GetValue(0, 0).GetString();
                city = loc.GetValue(1, 0).GetString();
                size = loc.GetValue(2, 0).GetInt();
            }
        }
        const double avgas = global_round(avgasKg, 2);
        const double jet = global_round(jetKg, 2);
        InvoiceHead head;
        CreateInvoiceRecord(head);
        head.name = global_get_text(294);
        head.text = global_get_text(1228) + ": " + SizeLabel(size) + " - " + icao + " " + city;
        head.airport = icao;
        double jetPrice = 0.0, avgasPrice = 0.0;
        G_WRAPPER::GetFuelPrice(icaoId, &jetPrice, &avgasPrice);
        ledger::Issue(*this, head, vk_type::kFuel, static_cast<int>(mode), vk_type::kFuel,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          const auto write = [&](double kg, double price, const char* kind) {
                              const fuel_order::Position priced = fuel_order::Price(kg, price);
                              InvoicePos pos;
                              pos.number = ++counter;
                              pos.text = global_get_text(293) + kind;
                              pos.sum = priced.sum;
                              pos.discount = priced.discount;
                              ShownQuantity(pos, kg);
                              SetInvoicePos(writer, id, pos, invoice_status::kPending);
                          };
                          if (avgas > 0.0) write(avgas, avgasPrice, " / AVGAS");
                          if (jet > 0.0) write(jet, jetPrice, " / JETA");
                          LocalDBData loc(LOC_DATA, true);
                          DataContList params = MakeParamList({DataCont(avgas), DataCont(jet), DataCont(icaoId)});
                          loc.DoSQL("UPDATE ts_icao_fuel SET add_avga_vol = add_avga_vol + ?, add_jeta_vol = "
                                    "add_jeta_vol + ? WHERE icao_id = ? ",
                                    &params, false);
                      });
        locUnit.Commit();
    });
}

void Einkauf::SetFuelInvoice(uint32_t icaoId, XString icao, double price, double kg, uint32_t engineType,
                             uint32_t mode, double* discount, bool shortage)
{
    if (discount) *discount = 0.0;
    RethrowStyle(kRefuel, "SetFuelInvoice(...)", [&] {
        XString city;
        int size = 0;
        {
            LocalDBData loc(LOC_DATA, true);
            DataContList id = MakeParamList({DataCont(icaoId)});
            location_queries::AirportCityContinentSizeById(loc, &id);
            if (loc.HasRow(0)) {
                city = loc.GetValue(0, 0).GetString();
                size = loc.GetValue(2, 0).GetInt();
            }
        }
        const bool handedBack = kg <= 0.0;
        const double quantity = global_round(std::fabs(kg), 2);
        double amount = global_round(shortage ? price * 2.0 : price, 2);
        if (icao.size() == 1 && icao.c_str()[0] == '\0') icao = XString();
        InvoiceHead head;
        CreateInvoiceRecord(head);
        head.name = global_get_text(handedBack ? 295 : 294);
        head.text = icao.empty() ? global_get_text(1118) : SizeLabel(size) + " - " + icao + " " + city;
        head.airport = icao;
        XString text = global_get_text(293) + (engineType == 12 ? " / JETA" : " / AVGAS");
        if (shortage) text = text + " - " + global_get_text(1213);
        double granted = 0.0;
        bool isMain = false;
        if (!handedBack && !icao.empty() && G_WRAPPER::CheckIfFBO(icao, isMain))
            granted = amount * static_cast<double>(isMain ? 0.10f : 0.05f);
        ledger::Issue(*this, head, vk_type::kFuel, static_cast<int>(mode), vk_type::kFuel,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          InvoicePos pos;
                          pos.number = ++counter;
                          pos.text = text;
                          if (handedBack) {
                              // Fuel handed back is recorded at 0: a charge
                              // would bill fuel given away, a credit at today's
                              // price would pay for fuel bought cheaper or in
                              // advance at a discount (a money loop).
                              pos.sum = 0.0;
                              pos.discount = 0.0;
                          } else {
                              pos.sum = amount;
                              pos.discount = granted;
                          }
                          ShownQuantity(pos, quantity);
                          SetInvoicePos(writer, id, pos, invoice_status::kPending);
                      });
        if (discount) *discount = granted;
    });
}
