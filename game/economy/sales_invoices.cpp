// Sale invoices: contract income, aircraft sold and generic income.
#include <string>
#include <vector>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/units.h"
#include "game/accounts_db_maintenance.h"
#include "game/economy/invoice_ledger.h"
#include "game/economy/ledger_issue.h"
#include "game/mission_queries.h"
#include "game/mission_type.h"
#include "game/settings.h"

namespace {

constexpr uint32_t kSaleCode = 2006022311u;

// Empty, or a lone NUL character.
bool IsBlank(const XString& text) { return text.empty() || (text.size() == 1 && text[0] == '\0'); }

InvoiceHead SaleHead(const XString& text)
{
    InvoiceHead head;
    CreateInvoiceRecord(head);
    head.name = global_get_text(294);
    head.text = text;
    head.currencyId = static_cast<uint32_t>(G_WRAPPER::GetCurrency());
    return head;
}

// One sale position of vk_type 80, posted by the mode.
void SingleSale(Verkauf& l, const XString& headText, const XString& posText, double sum, int32_t mode)
{
    InvoiceHead head = SaleHead(headText);
    ledger::Issue(l, head, vk_type::kAircraft, mode, vk_type::kAircraft,
                  [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                      l.SetInvoicePos(writer, id, ledger::Position(counter, posText, sum), invoice_status::kPending);
                  });
}

}  // namespace

double Verkauf::MetRequirements(uint32_t missionId)
{
    return RethrowStyle(2005170405u, "MetRequirements(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(missionId)});
        mission_queries::MissionRequirementsDone(db, &params);
        int rows = 0;
        int done = 0;
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            ++rows;
            if (db.GetValue(0, static_cast<int32_t>(r)).ConvertTo(DC_BOOL).GetBool()) ++done;
        }
        const double q = rows / 100.0;
        return q > 0.0 ? done / q : 0.0;
    });
}

double Verkauf::SetContractInvoice(const std::vector<uint32_t>& missions, uint32_t mode, double* bonus, XString text,
                                   int32_t missionType)
{
    if (bonus) *bonus = 0.0;
    if (missions.empty()) return 0.0;
    return RethrowStyle(2004051559u, "SetContractInvoice(...)", [&] {
        const int account = G_WRAPPER::GetActAccount();
        const XString company = G_WRAPPER::GetCompanyName();
        XString headText;
        if (missionType == mission_type::MISS_SEARCH_RESCUE_MAX)
            headText = global_get_text(1579);
        else
            headText = IsBlank(text) ? company : XString(company + ": " + text);
        InvoiceHead head = SaleHead(headText);
        // Only settling is known here; pending otherwise.
        const int posting = mode == posting::kSettle ? posting::kSettle : posting::kPending;
        double total = 0.0;
        double bonusTotal = 0.0;
        ledger::Issue(*this, head, vk_type::kContract, posting, vk_type::kContract,
                      [&](LocalDBData& writer, uint32_t id, uint32_t& counter) {
                          LocalDBData reader(GAME_DATA, true);
                          DataContList routeParams = MakeParamList({DataCont(account)});
                          for (const uint32_t mission : missions) {
                              const double p = MetRequirements(mission);
                              if (p > 0.0) {
                                  DataContList params = MakeParamList({DataCont(account), DataCont(mission)});
                                  mission_queries::MissionAmount(reader, &params);
                                  const double a = reader.GetValue(0, 0).AsDouble();
                                  double missionBonus = p / 1000.0 * a;
                                  if (p > 90.0) missionBonus += a * 0.05000000074505806;
                                  bonusTotal += missionBonus;
                              }
                              routeParams.Add(DataCont(mission));
                          }
                          if (bonusTotal > 0.0) {
                              SetInvoicePos(writer, id, ledger::Position(counter, global_get_text(626), bonusTotal),
                                            invoice_status::kPending);
                              total = bonusTotal;
                          }
                          mission_queries::SalesByRoute(reader, missions.size(), &routeParams);
                          for (uint32_t r = 0; reader.HasRow(r); ++r) {
                              const int32_t row = static_cast<int32_t>(r);
                              const double sum = reader.GetValue(0, row).AsDouble();
                              const XString posText = reader.GetValue(3, row).GetString() + " - " +
                                                      global_get_text(30) + " " + global_get_text(318) + " " +
                                                      reader.GetValue(1, row).GetString() + " " +
                                                      global_get_text(319) + " " + reader.GetValue(2, row).GetString();
                              int32_t weight = reader.GetValue(5, row).ConvertTo(DC_INT).GetInt();
                              const int32_t passengers = reader.GetValue(4, row).ConvertTo(DC_INT).GetInt();
                              XString weightUnit;
                              if (weight > 0) {
                                  if (G_WRAPPER::GetWeightUnitSystem() == 1) {
                                      weight = static_cast<int32_t>(global_kg_to_lbs(weight));
                                      weightUnit = "LBS";
                                  } else {
                                      weightUnit = "KG";
                                  }
                              }
                              InvoicePos pos = passengers >= 1
                                                   ? ledger::Position(counter, posText, sum, passengers, "PAX")
                                                   : ledger::Position(counter, posText, sum, weight, weightUnit);
                              SetInvoicePos(writer, id, pos, invoice_status::kPending);
                              total += sum;
                          }
                      });
        if (bonus) *bonus = bonusTotal;
        return total;
    });
}

void Verkauf::SetAirplaneInvoice(double price, XString planeName, int32_t mode)
{
    RethrowStyle(kSaleCode, "SetAirplaneInvoice(...)", [&] {
        SingleSale(*this, planeName, global_get_text(720) + " - " + planeName, price, mode);
    });
}

void Verkauf::SetVKInvoice(double amount, XString text, int32_t mode)
{
    RethrowStyle(kSaleCode, "SetVKInvoice(...)", [&] { SingleSale(*this, text, text, amount, mode); });
}
