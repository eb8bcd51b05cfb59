// Airport fee invoices.
#include <string>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/airport_fees.h"
#include "game/economy/invoice_ledger.h"
#include "game/economy/ledger_issue.h"
#include "game/location_queries.h"

namespace {

constexpr uint32_t kGetFees = 2005102259u;
constexpr uint32_t kSetFees = 2004021107u;

}  // namespace

void Einkauf::GetAirportFees(const AircraftData& aircraft, XString icao, uint32_t passengers, double* start,
                             double* emission, double* hourly, double* perPassenger, double* totalDiscount,
                             std::vector<FeeRow>& rows, double hours, double* startDiscount,
                             double* emissionDiscount, double* hourlyDiscount, double* passengerDiscount)
{
    RethrowStyle(kGetFees, "GetAirportFees(...)", [&] {
        *start = *emission = *hourly = *perPassenger = *totalDiscount = 0.0;
        *startDiscount = *emissionDiscount = *hourlyDiscount = *passengerDiscount = 0.0;
        rows.clear();
        G_WRAPPER::GetFeesSum(rows, icao, totalDiscount, aircraft);
        for (const FeeRow& row : rows) {
            switch (row.cost_type) {
            case 1:
            case 2:
                *start += row.fee;
                *startDiscount += row.discount;
                break;
            case 3:
                *emission += row.fee;
                *emissionDiscount += row.discount;
                break;
            case 4:
                *hourly += hours * row.fee;
                *hourlyDiscount += hours * row.discount;
                break;
            case 5:
                *perPassenger += passengers * row.fee;
                *passengerDiscount += row.discount;
                break;
            default:
                break;
            }
        }
    });
}

double Einkauf::SetAirportFeesInvoice(const AircraftData& aircraft, XString icao, uint32_t passengers, uint32_t mode,
                                      std::vector<FeeRow>& rows, bool halfHour, double* discount, double* hourly,
                                      double* perPassenger)
{
    return FeesInvoice(aircraft, nullptr, icao, passengers, mode, rows, halfHour ? 0.5 : 0.0, discount, hourly,
                       perPassenger);
}

double Einkauf::SetAirportFeesInvoice(const AircraftData& aircraft, XString remark, XString icao, uint32_t passengers,
                                      uint32_t mode, std::vector<FeeRow>& rows, bool, double* discount,
                                      double* hourly, double* perPassenger)
{
    return FeesInvoice(aircraft, &remark, icao, passengers, mode, rows, 0.0, discount, hourly, perPassenger);
}

double Einkauf::FeesInvoice(const AircraftData& aircraft, const XString* remark, XString icao, uint32_t passengers,
                            uint32_t mode, std::vector<FeeRow>& rows, double hours, double* discount,
                            double* hourly, double* perPassenger)
{
    return RethrowStyle(kSetFees, "SetAirportFeesInvoice(...)", [&]() -> double {
        *discount = *hourly = *perPassenger = 0.0;
        XString city;
        int size = 0;
        {
            LocalDBData loc(LOC_DATA, true);
            DataContList code = MakeParamList({DataCont(icao)});
            location_queries::AirportCityContinentSize(loc, &code);
            if (loc.HasRow(0)) {
                city = loc.GetValue(0, 0).GetString();
                size = loc.GetValue(2, 0).GetInt();
            }
        }
        double start = 0, emission = 0, startD = 0, emissionD = 0, hourlyD = 0, passengerD = 0;
        GetAirportFees(aircraft, icao, passengers, &start, &emission, hourly, perPassenger, discount, rows, hours,
                       &startD, &emissionD, &hourlyD, &passengerD);
        const double total = global_round(start + emission + *hourly + *perPassenger, 2);
        if (!(total > 0.0)) return 0.0;
        InvoiceHead head;
        CreateInvoiceRecord(head);
        head.name = global_get_text(299);
        head.text = global_get_text(size <= 3 ? 291 : 292) + " - " + icao + " " +
                    (remark ? XString(": ") + *remark : city);
        head.airport = icao;
        ledger::Issue(*this, head, vk_type::kAirportFees, static_cast<int>(mode), vk_type::kAirportFees,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          const auto write = [&](int text, double sum, double rabatt, double quantity,
                                                 const char* unit) {
                              if (!(sum > 0.0)) return;
                              InvoicePos pos;
                              pos.number = ++counter;
                              pos.text = global_get_text(text);
                              pos.sum = sum;
                              pos.discount = rabatt;
                              pos.quantity = quantity;
                              pos.unit = unit;
                              SetInvoicePos(writer, id, pos, invoice_status::kPending);
                          };
                          write(300, start, startD, 1.0, "");
                          write(301, emission, emissionD, 1.0, "");
                          write(302, *hourly, hourlyD, hours, "h");
                          write(303, *perPassenger, passengerD, 1.0, "");
                      });
        *discount = passengerD + hourlyD + emissionD + startD;
        return total;
    });
}
