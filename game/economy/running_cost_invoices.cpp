// Purchase invoices of the running costs: salaries, FBO rent, loan rates,
// inspections, parking, charter retrieval, income tax and training.
#include <string>

#include "core/catch_all.h"
#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/language.h"
#include "core/strings.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_classes.h"
#include "game/economy/invoice_ledger.h"
#include "game/economy/ledger_issue.h"
#include "game/location_queries.h"
#include "game/settings.h"

namespace {

using invoice_status::kPending;

struct AirportInfo {
    bool found = false;
    XString city;
    int size = 0;
};

// City and size class of the airport (with its country and continent rows).
AirportInfo ReadAirport(const XString& icao)
{
    LocalDBData loc(LOC_DATA, true);
    DataContList code = MakeParamList({DataCont(icao)});
    location_queries::AirportCityContinentSize(loc, &code);
    AirportInfo a;
    if (loc.HasRow(0)) {
        a.found = true;
        a.city = loc.GetValue(0, 0).GetString();
        a.size = loc.GetValue(2, 0).ConvertTo(DC_INT).GetInt();
    }
    return a;
}

// "Small airport - EDDF Frankfurt" up to the size limit, "Large airport ..." above.
XString Description(int size, int smallUpTo, const XString& icao, const XString& city)
{
    return global_get_text(size <= smallUpTo ? 291 : 292) + " - " + icao + " " + city;
}

// A text made of one NUL character counts as empty.
bool IsEmptyText(const XString& text) { return text.empty() || (text.size() == 1 && text[0] == '\0'); }

InvoiceHead NewHead(int name, const XString& text, const XString& airport = XString())
{
    InvoiceHead head;
    CreateInvoiceRecord(head);
    head.name = global_get_text(name);
    head.text = text;
    head.airport = airport;
    return head;
}

// The income tax rate of the difficulty, in per cent for the position text.
struct TaxRate {
    double rate;
    const char* percent;
};

TaxRate TaxRateOf(uint32_t difficulty)
{
    switch (difficulty) {
        case 1: return {static_cast<double>(0.19f), "19"};
        case 2: return {static_cast<double>(0.1f), "10"};
        case 3: return {static_cast<double>(0.22f), "22"};
        default: return {0.0, "0"};
    }
}

}  // namespace

void Einkauf::SetEmployeeInvoice(double amount, double hours, XString text, int32_t mode)
{
    RethrowStyle(2004021107u, "SetEmployeeInvoice(...)", [&] {
        const double sum = global_round(amount, 2);
        InvoiceHead head = NewHead(1195, text);
        const XString line = global_get_text(47) + " - " + DataCont(hours).GetText(2);
        ledger::Issue(*this, head, vk_type::kService, mode, vk_type::kService,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          SetInvoicePos(writer, id, ledger::Position(counter, line, sum), kPending);
                      });
    });
}

void Einkauf::SetFBOInvoice(double amount, XString icao, bool, int32_t mode)
{
    RethrowStyle(2004021107u, "SetFBOInvoice(...)", [&] {
        const AirportInfo airport = ReadAirport(icao);
        if (!airport.found) return;
        const double sum = global_round(amount, 2);
        InvoiceHead head = NewHead(297, Description(airport.size, 7, icao, airport.city), icao);
        ledger::Issue(*this, head, vk_type::kService, mode, vk_type::kService,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          SetInvoicePos(writer, id, ledger::Position(counter, global_get_text(298), sum), kPending);
                      });
    });
}

void Einkauf::SetLoanInvoice(double amount, XString loanName, uint32_t rate, uint32_t rates, int32_t mode,
                             bool openRate)
{
    RethrowStyle(2202151132u, "SetLoanInvoice(...)", [&] {
        const double r = global_round(amount, 2);
        InvoiceHead head = openRate ? NewHead(1387, loanName) : NewHead(1380, XString());
        const XString line = "Rate: " + std::to_string(rate) + " \\ " + std::to_string(rates);
        ledger::Issue(*this, head, vk_type::kService, mode, vk_type::kService,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          SetInvoicePos(writer, id, ledger::Position(counter, line, r), kPending);
                          if (openRate) {
                              // The surcharge: single-precision 0.085, not rounded.
                              SetInvoicePos(writer, id,
                                            ledger::Position(counter, global_get_text(1386),
                                                             r * static_cast<double>(0.085f)),
                                            kPending);
                          }
                      });
    });
}

void Einkauf::SetInspectionInvoice(uint32_t, uint32_t, XString icao, double amount, double hours, int32_t mode)
{
    RethrowStyle(2109021817u, "SetInspectionInvoice(...)", [&] {
        const bool atAirport = !IsEmptyText(icao);
        if (!atAirport) icao.clear();
        XString city;
        if (atAirport) {
            LocalDBData loc(LOC_DATA, true);
            DataContList code = MakeParamList({DataCont(icao)});
            loc.DoSQL("SELECT icao_city, continent_bez, apsz_size, icao_nr FROM ts_icao_loc INNER JOIN ts_country ON "
                      "ts_icao_loc.country_id = ts_country.country_id INNER JOIN ts_continent ON "
                      "ts_country.continent_id = ts_continent.continent_id WHERE icao_nr = ? ",
                      &code, false);
            if (loc.HasRow(0)) city = loc.GetValue(0, 0).GetString();
        }
        const double sum = global_round(amount, 2);
        InvoiceHead head =
            NewHead(1274, atAirport ? XString(global_get_text(1272) + " - " + icao + " " + city) : global_get_text(1106),
                    icao);
        ledger::Issue(*this, head, vk_type::kService, mode, vk_type::kService,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          SetInvoicePos(writer, id, ledger::Position(counter, global_get_text(1274), sum, hours, "h"),
                                        kPending);
                          if (!atAirport) {
                              SetInvoicePos(writer, id,
                                            ledger::Position(counter, global_get_text(1107), global_round(280.0, 2)),
                                            kPending);
                          }
                      });
    });
}

void Einkauf::SetParkingInvoice(XString icao, double amount, bool, int32_t mode, XString text)
{
    RethrowStyle(2005072340u, "SetParkingInvoice(...)", [&] {
        const AirportInfo airport = ReadAirport(icao);
        const double sum = global_round(amount, 2);
        InvoiceHead head = NewHead(879, Description(airport.size, 3, icao, airport.city), icao);
        head.currencyId = static_cast<uint32_t>(G_WRAPPER::GetCurrency());
        ledger::Issue(*this, head, vk_type::kParking, mode, vk_type::kParking,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          if (sum > 0.0) SetInvoicePos(writer, id, ledger::Position(counter, text, sum), kPending);
                      });
    });
}

void Einkauf::SetCharterRetrievalInvoice(const AircraftData& aircraft, XString actIcao, XString homeIcao,
                                         int32_t mode)
{
    RethrowStyle(2005270047u, "SetCharterRetrievalInvoice(...)", [&] {
        XString planeName;
        double actLat = 0.0, actLon = 0.0, homeLat = 0.0, homeLon = 0.0;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(aircraft.plane_id), DataCont(actIcao), DataCont(homeIcao),
                                                 DataCont(G_WRAPPER::GetActAccount())});
            db.DoSQL("SELECT plane_name, act_lat, act_lon, home_lat, home_lon FROM tt_charter INNER JOIN ts_planes ON "
                     "ts_planes.plane_id = tt_charter.plane_id WHERE ts_planes.plane_id = ? AND act_icao = ? AND "
                     "home_icao = ? AND account_id = ? ",
                     &params, false);
            if (!db.HasRow(0)) return;
            planeName = db.GetValue(0, 0).GetString();
            actLat = db.GetValue(1, 0).AsDouble();
            actLon = db.GetValue(2, 0).AsDouble();
            homeLat = db.GetValue(3, 0).AsDouble();
            homeLon = db.GetValue(4, 0).AsDouble();
        }
        int size = 0;
        XString city;
        {
            LocalDBData loc(LOC_DATA, true);
            DataContList code = MakeParamList({DataCont(homeIcao)});
            location_queries::AirportSizeIdAndCity(loc, &code);
            if (loc.HasRow(0)) {
                size = loc.GetValue(0, 0).ConvertTo(DC_INT).GetInt();
                city = loc.GetValue(2, 0).GetString();
            }
        }
        AircraftData plane = aircraft;
        double minutes = G_WRAPPER::CalcFlightTimeBetween(plane, actLat, actLon, homeLat, homeLon) *
                         static_cast<double>(0.6f);
        if (minutes <= 0.0) minutes = 30.0;
        const double cost = CalcCharterCost(plane, minutes);
        if (!(cost > 0.0)) return;
        XString line = global_get_text(679);
        global_str_replace_all(line, "#?1", planeName);
        global_str_replace_all(line, "#?2", actIcao);
        global_str_replace_all(line, "#?3", homeIcao);
        InvoiceHead head = NewHead(678, Description(size, 3, homeIcao, city));
        ledger::Issue(*this, head, vk_type::kCharterRetrieval, mode, vk_type::kCharterRetrieval,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          SetInvoicePos(writer, id, ledger::Position(counter, line, cost), kPending);
                      });
    });
}

double Einkauf::SetIncomeTaxInvoice(double result, XString text, int32_t mode)
{
    return RethrowStyle(2212301449u, "SetIncomeTaxInvoice(...)", [&] {
        if (result <= 0.0) return 0.0;
        InvoiceHead head = NewHead(294, IsEmptyText(text) ? global_get_text(1535)
                                                           : XString(global_get_text(1535) + ": " + text));
        head.currencyId = static_cast<uint32_t>(G_WRAPPER::GetCurrency());
        const TaxRate rate = TaxRateOf(G_WRAPPER::GetDifficulty());
        const double tax = result * rate.rate;
        // The text names the rate charged.
        const XString line = global_get_text(1534) + " - (Flat) " + rate.percent + " Percent";
        ledger::Issue(*this, head, vk_type::kAircraft, mode, vk_type::kAircraft,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          SetInvoicePos(writer, id, ledger::Position(counter, line, tax), kPending);
                      });
        return tax;
    });
}

void Einkauf::SetShoolInvoice(uint32_t employeeId, double amount, int32_t mode)
{
    RethrowStyle(2105182142u, "SetShoolInvoice(...)", [&] {
        XString first, last;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(employeeId)});
            db.DoSQL("SELECT vorname, nachname FROM ts_employee WHERE empl_id = ? ", &params, false);
            if (db.HasRow(0)) {
                first = db.GetValue(0, 0).GetString();
                last = db.GetValue(1, 0).GetString();
            }
        }
        InvoiceHead head = NewHead(294, global_get_text(1232));
        const double sum = global_round(amount, 2);
        ledger::Issue(*this, head, vk_type::kTraining, mode, vk_type::kTraining,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          SetInvoicePos(writer, id, ledger::Position(counter, first + ", " + last, sum), kPending);
                      });
    });
}
