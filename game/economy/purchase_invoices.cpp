// Purchase invoices of fines, repairs and aircraft bought.
#include <string>
#include <utility>
#include <vector>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/units.h"
#include "game/accounts_db_maintenance.h"
#include "game/economy/invoice_ledger.h"
#include "game/economy/ledger_issue.h"
#include "game/settings.h"

namespace {

constexpr int kRepaired = 2;  // repaired, waiting for its invoice
constexpr int kInvoiced = 3;

InvoiceHead FineHead()
{
    InvoiceHead head;
    CreateInvoiceRecord(head);
    head.name = global_get_text(818);
    head.text = global_get_text(290);
    head.currencyId = static_cast<uint32_t>(G_WRAPPER::GetCurrency());
    return head;
}

// One fine position of vk_type 90, posted by the mode.
void Fine(Einkauf& l, const XString& text, double sum, int32_t mode)
{
    InvoiceHead head = FineHead();
    ledger::Issue(l, head, vk_type::kFine, mode, vk_type::kFine,
                  [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                      l.SetInvoicePos(writer, id, ledger::Position(counter, text, sum), invoice_status::kPending);
                  });
}

// act_icao of the aircraft in the active account; empty: at no airport.
XString RepairAirport(uint32_t planeId, uint32_t ownerId)
{
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(ownerId), DataCont(planeId), DataCont(G_WRAPPER::GetActAccount())});
    db.DoSQL("SELECT act_icao FROM ts_planes_ownership WHERE owner_id = ? AND plane_id = ? AND account_id = ? ",
             &params, false);
    return db.HasRow(0) ? XString(db.GetValue(0, 0).GetString()) : XString();
}

InvoiceHead RepairHead(const XString& icao)
{
    InvoiceHead head;
    CreateInvoiceRecord(head);
    head.name = global_get_text(1104);
    head.airport = icao;
    head.text = icao.empty() ? global_get_text(1106) : XString(global_get_text(1272) + " " + icao);
    return head;
}

// The aircraft's repaired failures become invoiced. Run on the invoice's
// writer, inside its transaction: the failures change state exactly when
// their invoice is kept, and a failed invoice leaves them waiting (2).
void MarkInvoiced(LocalDBData& db, uint32_t planeId, uint32_t ownerId)
{
    DataContList params = MakeParamList({DataCont(kInvoiced), DataCont(ownerId), DataCont(planeId),
                                         DataCont(G_WRAPPER::GetActAccount()), DataCont(kRepaired)});
    db.DoSQL("UPDATE tb_planes_failures SET status = ? WHERE owner_id = ? AND plane_id = ? AND account_id = ? AND "
             "status = ? ",
             &params, false);
}

constexpr uint32_t kRepairCode = 2010251315u;

}  // namespace

double Einkauf::SetEKFineAltitude(XString icao, const AircraftData& aircraft, int32_t mode)
{
    return RethrowStyle(2006230058u, "SetEKFineAltitude(...)", [&] {
        const double fine = GetFineAmount(aircraft);
        if (!(fine > 0.0)) return fine;
        Fine(*this, global_get_text(817) + " " + icao, fine, mode);
        return fine;
    });
}

double Einkauf::SetEKFineSpeed(double amount, const AircraftData&, int32_t mode)
{
    return RethrowStyle(20081538u, "SetEKFineSpeed(...)", [&] {
        Fine(*this, global_get_text(974), amount, mode);
        return amount;
    });
}

double Einkauf::BuchEKFineService(const AircraftData& aircraft, int32_t mode)
{
    return RethrowStyle(2010261359u, "BuchEKFineService(...)", [&] {
        XString name;
        XString tail;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(aircraft.plane_id), DataCont(aircraft.owner_id)});
            db.DoSQL("SELECT plane_name, tail_number FROM ts_planes_ownership INNER JOIN ts_planes ON "
                     "ts_planes_ownership.plane_id = ts_planes.plane_id WHERE ts_planes_ownership.plane_id = ? AND "
                     "ts_planes_ownership.owner_id = ? ",
                     &params, false);
            if (db.HasRow(0)) {
                name = db.GetValue(0, 0).GetString();
                tail = db.GetValue(1, 0).GetString();
            }
        }
        const double fine = GetFineAmount(aircraft);
        if (!(fine > 0.0)) return fine;
        Fine(*this, global_get_text(1116) + " - " + name + " (" + tail + ")", fine, mode);
        return fine;
    });
}

double Einkauf::BuchEKRepair(uint32_t planeId, uint32_t ownerId, int32_t mode)
{
    return RethrowStyle(kRepairCode, "BuchEKRepair(...)", [&] {
        const XString icao = RepairAirport(planeId, ownerId);
        std::vector<std::pair<XString, double>> failures;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList params = MakeParamList(
                {DataCont(ownerId), DataCont(planeId), DataCont(G_WRAPPER::GetActAccount()), DataCont(kRepaired)});
            db.DoSQL("SELECT DISTINCT failure, repair_price FROM tb_planes_failures WHERE owner_id = ? AND "
                     "plane_id = ? AND account_id = ? AND status = ? ",
                     &params, false);
            for (uint32_t r = 0; db.HasRow(r); ++r)
                failures.emplace_back(db.GetValue(0, static_cast<int32_t>(r)).GetString(),
                                      (db.GetValue(1, static_cast<int32_t>(r))).AsDouble());
        }
        if (failures.empty()) return 0.0;
        InvoiceHead head = RepairHead(icao);
        double total = 0.0;
        ledger::Issue(*this, head, vk_type::kService, mode, vk_type::kService,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          for (const auto& [text, price] : failures) {
                              double sum = global_round(price, 2);
                              // Away from an airport: a surcharge of 0.1f of the price.
                              if (icao.empty()) sum = sum + sum * 0.10000000149011612;
                              SetInvoicePos(writer, id, ledger::Position(counter, text, sum),
                                            invoice_status::kPending);
                              total += sum;
                          }
                          if (icao.empty()) {
                              const double charge = global_round(280.0, 2);
                              SetInvoicePos(writer, id, ledger::Position(counter, global_get_text(1107), charge),
                                            invoice_status::kPending);
                              total += charge;
                          }
                          MarkInvoiced(writer, planeId, ownerId);
                      });
        return total;
    });
}

double Einkauf::BuchEKRepair(const AircraftData& aircraft, XString failure, double amount, int32_t mode)
{
    return RethrowStyle(kRepairCode, "BuchEKRepair(...)", [&] {
        const uint32_t planeId = static_cast<uint32_t>(aircraft.plane_id);
        const XString icao = RepairAirport(planeId, aircraft.owner_id);
        InvoiceHead head = RepairHead(icao);
        const double sum = global_round(amount * -1.0, 2);
        ledger::Issue(*this, head, vk_type::kService, mode, vk_type::kService,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          SetInvoicePos(writer, id, ledger::Position(counter, failure, sum), invoice_status::kPending);
                          MarkInvoiced(writer, planeId, aircraft.owner_id);
                      });
        return sum;
    });
}

void Einkauf::SetAirplaneInvoice(double price, XString planeName, int32_t mode)
{
    RethrowStyle(2005072340u, "SetAirplaneInvoice(...)", [&] {
        InvoiceHead head;
        CreateInvoiceRecord(head);
        head.name = global_get_text(596);
        head.text = planeName;
        ledger::Issue(*this, head, vk_type::kAircraft, mode, vk_type::kAircraft,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          SetInvoicePos(writer, id, ledger::Position(counter, global_get_text(721) + " - " + planeName,
                                                                     price),
                                        invoice_status::kPending);
                      });
    });
}
