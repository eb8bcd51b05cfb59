// The monthly collective invoices: the booked invoices of one account, month
// and currency folded into one head (vk_type 100, status 30) with one merged
// position per text. Each month is one unit of work on one connection: its
// sums, the new head and positions, and the deletion of the booked rows, so
// the merged amounts are exactly the deleted ones.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/accounts_db_maintenance.h"
#include "game/economy/invoice_ledger.h"
#include "game/session_state.h"
#include "game/settings.h"

namespace {

using invoice_status::kBooked;
using invoice_status::kMerged;

// Table and column names of one side.
struct LedgerSide {
    const char* head;  // tb_ek_head / tb_re_head
    const char* pos;   // tb_ek_pos / tb_re_pos
    const char* p;     // ek / re
    const char* sum;   // ek_sum / re_sum
    const char* rab;   // ek_rabatt / re_rabatt
};

const LedgerSide kPurchase{"tb_ek_head", "tb_ek_pos", "ek", "ek_sum", "ek_rabatt"};
const LedgerSide kSale{"tb_re_head", "tb_re_pos", "re", "re_sum", "re_rabatt"};

struct Group {
    XString month;  // "01" to "12"
    XString year;
    int currency = 0;
};

// The last day of month m of year y at the current local time of day. Each
// step lets mktime choose daylight saving afresh: a flag kept from the 1st
// would shift the hour across a change and could date March on April 1.
XDateTime LastDayOfMonth(int m, int y)
{
    std::tm t = XDateTime().ToLocal();
    t.tm_mday = 1;
    t.tm_mon = m - 1;
    t.tm_year = y - 1900;
    t.tm_isdst = -1;
    std::mktime(&t);
    t.tm_mon += 1;
    t.tm_isdst = -1;
    std::mktime(&t);
    t.tm_mday -= 1;
    t.tm_isdst = -1;
    return XDateTime::FromSeconds(static_cast<int64_t>(std::mktime(&t)));
}

// Clears the invoice flag on every way out.
class InvoiceFlagRelease {
public:
    InvoiceFlagRelease() = default;
    ~InvoiceFlagRelease() { G_WRAPPER::SetInvoiceUpdateRunning(false); }
    InvoiceFlagRelease(const InvoiceFlagRelease&) = delete;
    InvoiceFlagRelease& operator=(const InvoiceFlagRelease&) = delete;
};

void MergeGroup(const LedgerSide& s, const Group& g, int account, int currencySetting)
{
    const std::string p = s.p;
    const std::string groupWhere = "strftime('%m', " + p + "_date) = ? AND strftime('%Y', " + p +
                                   "_date)  = ? AND " + p + "_status = ? AND waeh_id = ? AND account_id = ? ";
    UnitOfWork unit(GAME_DATA);
    LocalDBData db(GAME_DATA, true);

    DataContList params =
        MakeParamList({DataCont(g.month), DataCont(g.year), DataCont(kBooked), DataCont(g.currency), DataCont(account)});
    db.DoSQL("SELECT " + p + "_brut, " + p + "_tax, " + p + "_rab, " + p + "_net FROM " + s.head + " WHERE " +
                 groupWhere,
             &params, false);
    double brut = 0.0, tax = 0.0, rab = 0.0, net = 0.0;
    for (uint32_t r = 0; db.HasRow(r); ++r) {
        const int32_t ri = static_cast<int32_t>(r);
        brut += db.GetValue(0, ri).AsDouble();
        tax += db.GetValue(1, ri).AsDouble();
        rab += db.GetValue(2, ri).AsDouble();
        net += db.GetValue(3, ri).AsDouble();
    }
    db.DoSQL("SELECT MAX(" + p + "_id) FROM " + s.head + " ", nullptr, false);
    const int id = db.GetValue(0, 0).GetInt() + 1;
    const XDateTime date = LastDayOfMonth(std::atoi(g.month.c_str()), std::atoi(g.year.c_str()));
    const XString text = global_get_text(1225) + " " + g.year + " - " + global_get_text(1226) + " " + g.month;
    DataContList head = MakeParamList(
        {DataCont(id), DataCont(g.currency == 0 ? currencySetting : g.currency), DataCont(date),
         DataCont(vk_type::kCollective), DataCont(global_get_text(1223)), DataCont(text), DataCont(XString()),
         DataCont(brut), DataCont(tax), DataCont(net), DataCont(rab), DataCont(kMerged), DataCont(account)});
    db.DoSQL("INSERT INTO " + std::string(s.head) + " (" + p + "_id, waeh_id, " + p + "_date, vk_type, " + p +
                 "_name, " + p + "_txt, icao_nr, " + p + "_brut, " + p + "_tax, " + p + "_net, " + p + "_rab, " + p +
                 "_status, account_id)VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?) ",
             &head, false);

    DataContList positions = MakeParamList({DataCont(kBooked), DataCont(g.month), DataCont(g.year), DataCont(kBooked),
                                            DataCont(g.currency), DataCont(account)});
    db.DoSQL("SELECT " + p + "_pos_txt, SUM(" + s.sum + "), SUM(" + p + "_pos_tax), SUM(" + s.rab + ") FROM " +
                 s.pos + " WHERE status = ? AND " + p + "_id IN (SELECT " + p + "_id FROM " + s.head + " WHERE " +
                 groupWhere + ") GROUP BY " + p + "_pos_txt ",
             &positions, false);
    struct Merged {
        XString text;
        double sum, tax, rab;
    };
    std::vector<Merged> merged;
    for (uint32_t r = 0; db.HasRow(r); ++r) {
        const int32_t ri = static_cast<int32_t>(r);
        merged.push_back({db.GetValue(0, ri).GetString(), db.GetValue(1, ri).AsDouble(), db.GetValue(2, ri).AsDouble(),
                          db.GetValue(3, ri).AsDouble()});
    }
    int number = 0;
    for (const Merged& m : merged) {
        DataContList pos = MakeParamList({DataCont(id), DataCont(++number), DataCont(date), DataCont(m.text),
                                          DataCont(m.sum), DataCont(m.tax), DataCont(m.rab), DataCont(XString()),
                                          DataCont(XString()), DataCont(kMerged)});
        db.DoSQL("INSERT INTO " + std::string(s.pos) + " (" + p + "_id, " + p + "_pos_id, " + p + "_pos_date, " + p +
                     "_pos_txt, " + s.sum + ", " + p + "_pos_tax, " + s.rab + ", " + p + "_me, " + p +
                     "_me_bez, status)VALUES (?,?,?,?,?,?,?,?,?,?) ",
                 &pos, false);
    }
    db.DoSQL("DELETE FROM " + std::string(s.pos) + " WHERE status = ? AND " + p + "_id IN  (SELECT " + p + "_id FROM " +
                 s.head + " WHERE " + groupWhere + ")",
             &positions, false);
    db.DoSQL("DELETE FROM " + std::string(s.head) + " WHERE " + groupWhere, &params, false);
    unit.Commit();
}

bool MergeMonths(const LedgerSide& s, bool keepRecent)
{
    try {
        const int currencySetting = G_WRAPPER::GetCurrency();
        const int account = G_WRAPPER::GetActAccount();
        const std::tm now = XDateTime().ToLocal();
        const int currentMonth = now.tm_mon + 1;
        const int lastYear = now.tm_year + 1900 - 1;

        if (G_WRAPPER::IsEmployeeUpdateRunning()) return false;
        if (!G_WRAPPER::TrySetInvoiceUpdateRunning()) return false;
        InvoiceFlagRelease release;
        // The employee update may have started between the check and the flag.
        if (G_WRAPPER::IsEmployeeUpdateRunning()) return false;

        std::vector<Group> groups;
        {
            const std::string p = s.p;
            LocalDBData a(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(account), DataCont(kBooked)});
            a.DoSQL("SELECT DISTINCT strftime('%m', " + p + "_date) as Month, strftime('%Y', " + p +
                        "_date) as Year, waeh_id FROM " + s.head + " WHERE account_id = ? AND " + p + "_status = ? ",
                    &params, false);
            for (uint32_t r = 0; a.HasRow(r); ++r) {
                const int32_t ri = static_cast<int32_t>(r);
                groups.push_back({a.GetValue(0, ri).GetString(), a.GetValue(1, ri).GetString(),
                                  a.GetValue(2, ri).ConvertTo(DC_INT).GetInt()});
            }
        }
        for (const Group& g : groups) {
            const int month = std::atoi(g.month.c_str());
            const int year = std::atoi(g.year.c_str());
            if (keepRecent && (year > lastYear || (year == lastYear && month >= currentMonth))) continue;
            MergeGroup(s, g, account, currencySetting);
        }
        return true;
    } catch (const ErrorList&) {
        // Logged when made; the failing month stays as it was.
    } catch (...) {
        ErrorList logged(2105172227u, global_get_text(1) + "CreateSammelRech(...)");
    }
    return false;
}

}  // namespace

bool Einkauf::CreateSammelRech(bool keepRecent) { return MergeMonths(kPurchase, keepRecent); }

bool Verkauf::CreateSammelRech(bool keepRecent) { return MergeMonths(kSale, keepRecent); }
