#include "game/invoice_entry_points.h"

#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/session_state.h"
#include "game/settings.h"

namespace {

// Table and column names of one side of the ledger.
struct LedgerSide {
    const char* head;    // tb_ek_head / tb_re_head
    const char* pos;     // tb_ek_pos / tb_re_pos
    const char* p;       // ek / re
    const char* posSum;  // ek_sum / re_sum
    const char* posRab;  // ek_rabatt / re_rabatt
};

const LedgerSide kPurchase{"tb_ek_head", "tb_ek_pos", "ek", "ek_sum", "ek_rabatt"};
const LedgerSide kSale{"tb_re_head", "tb_re_pos", "re", "re_sum", "re_rabatt"};

double Num(const DataCont& v)
{
    if (v.GetType() == DC_DOUBLE) {
        return v.GetDouble();
    }
    return v.ConvertTo(DC_DOUBLE).GetDouble();
}

// The last day of month m of year y at the current local time of day.
XDateTime LastDayOfMonth(int m, int y)
{
    std::tm t = XDateTime().ToLocal();
    t.tm_mday = 1;
    t.tm_mon = m - 1;
    t.tm_year = y - 1900;
    t.tm_isdst = -1;
    std::mktime(&t);
    t.tm_mon += 1;
    std::mktime(&t);
    t.tm_mday -= 1;
    const int64_t seconds = static_cast<int64_t>(std::mktime(&t));
    return XDateTime::FromSeconds(seconds);
}

void MergeGroups(const LedgerSide& s, bool keepRecent)
{
    LocalDBData a(GAME_DATA, true);
    LocalDBData b(GAME_DATA, true);
    LocalDBData c(GAME_DATA, true);
    const int currency = G_WRAPPER::GetCurrency();
    const int account = G_WRAPPER::GetActAccount();
    const std::tm now = XDateTime().ToLocal();
    const int currentMonth = now.tm_mon + 1;
    const int lastYear = now.tm_year + 1900 - 1;
    const std::string p = s.p;
    const std::string groupWhere = "strftime('%m', " + p + "_date) = ? AND strftime('%Y', " + p +
                                   "_date)  = ? AND " + p + "_status = ? AND waeh_id = ? AND account_id = ? ";

    DataContList params = MakeParamList({DataCont(account), DataCont(20)});
    a.DoSQL("SELECT DISTINCT strftime('%m', " + p + "_date) as Month, strftime('%Y', " + p +
                "_date) as Year, waeh_id FROM " + s.head + " WHERE account_id = ? AND " + p + "_status = ? ",
            &params, false);
    for (uint32_t row = 0; a.HasRow(row); ++row) {
        const XString m = a.GetValue(0, static_cast<int32_t>(row)).GetString();
        const XString y = a.GetValue(1, static_cast<int32_t>(row)).GetString();
        const int w = a.GetValue(2, static_cast<int32_t>(row)).GetInt();
        const int month = std::atoi(m.c_str());
        const int year = std::atoi(y.c_str());
        if (keepRecent && (year > lastYear || (year == lastYear && month >= currentMonth))) {
            continue;
        }
        c.BeginTrans();
        try {
            params = MakeParamList({DataCont(m), DataCont(y), DataCont(20), DataCont(w), DataCont(account)});
            b.DoSQL("SELECT " + p + "_brut, " + p + "_tax, " + p + "_rab, " + p + "_net FROM " + s.head +
                        " WHERE " + groupWhere,
                    &params, false);
            double brut = 0.0;
            double tax = 0.0;
            double rab = 0.0;
            double net = 0.0;
            for (uint32_t r = 0; b.HasRow(r); ++r) {
                brut += Num(b.GetValue(0, static_cast<int32_t>(r)));
                tax += Num(b.GetValue(1, static_cast<int32_t>(r)));
                rab += Num(b.GetValue(2, static_cast<int32_t>(r)));
                net += Num(b.GetValue(3, static_cast<int32_t>(r)));
            }
            const int currencyId = w == 0 ? currency : w;
            b.DoSQL("SELECT MAX(" + p + "_id) FROM " + s.head + " ", nullptr, false);
            const int id = b.GetValue(0, 0).GetInt() + 1;
            const XDateTime date = LastDayOfMonth(month, year);
            const XString text = global_get_text(1225) + " " + y + " - " + global_get_text(1226) + " " + m;
            DataContList head = MakeParamList(
                {DataCont(id), DataCont(currencyId), DataCont(date), DataCont(100),
                 DataCont(global_get_text(1223)), DataCont(text), DataCont(XString()), DataCont(brut),
                 DataCont(tax), DataCont(net), DataCont(rab), DataCont(30), DataCont(account)});
            c.DoSQL("INSERT INTO " + std::string(s.head) + " (" + p + "_id, waeh_id, " + p + "_date, vk_type, " + p +
                        "_name, " + p + "_txt, icao_nr, " + p + "_brut, " + p + "_tax, " + p + "_net, " + p +
                        "_rab, " + p + "_status, account_id)VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?) ",
                    &head, false);
            params = MakeParamList(
                {DataCont(20), DataCont(m), DataCont(y), DataCont(20), DataCont(w), DataCont(account)});
            b.DoSQL("SELECT " + p + "_pos_txt, SUM(" + s.posSum + "), SUM(" + p + "_pos_tax), SUM(" + s.posRab +
                        ") FROM " + s.pos + " WHERE status = ? AND " + p + "_id IN (SELECT " + p + "_id FROM " +
                        s.head + " WHERE " + groupWhere + ") GROUP BY " + p + "_pos_txt ",
                    &params, false);
            for (uint32_t r = 0; b.HasRow(r); ++r) {
                const int32_t ri = static_cast<int32_t>(r);
                DataContList pos =
                    MakeParamList({DataCont(id), DataCont(static_cast<int>(r + 1)), DataCont(date),
                                   DataCont(b.GetValue(0, ri).GetString()), DataCont(Num(b.GetValue(1, ri))),
                                   DataCont(Num(b.GetValue(2, ri))), DataCont(Num(b.GetValue(3, ri))),
                                   DataCont(XString()), DataCont(XString()), DataCont(30)});
                c.DoSQL("INSERT INTO " + std::string(s.pos) + " (" + p + "_id, " + p + "_pos_id, " + p +
                            "_pos_date, " + p + "_pos_txt, " + s.posSum + ", " + p + "_pos_tax, " + s.posRab +
                            ", " + p + "_me, " + p + "_me_bez, status)VALUES (?,?,?,?,?,?,?,?,?,?) ",
                        &pos, false);
            }
            c.DoSQL("DELETE FROM " + std::string(s.pos) + " WHERE status = ? AND " + p + "_id IN  (SELECT " + p +
                        "_id FROM " + s.head + " WHERE " + groupWhere + ")",
                    &params, false);
            params = MakeParamList({DataCont(m), DataCont(y), DataCont(20), DataCont(w), DataCont(account)});
            c.DoSQL("DELETE FROM " + std::string(s.head) + " WHERE " + groupWhere, &params, false);
            c.CommitTrans();
        } catch (...) {
            c.Rollback();
            throw;
        }
    }
}

void CreateSammelRech(const LedgerSide& side, bool keepRecent)
{
    if (G_WRAPPER::IsInvoiceUpdateRunning() || G_WRAPPER::IsEmployeeUpdateRunning()) {
        return;
    }
    G_WRAPPER::SetInvoiceUpdateRunning(true);
    try {
        MergeGroups(side, keepRecent);
    } catch (const ErrorList&) {
        // Logged where raised; the failing month stays as it was.
    } catch (...) {
        error_log_write(2105172227u, global_get_text(1) + "CreateSammelRech(...)");
    }
    G_WRAPPER::SetInvoiceUpdateRunning(false);
}

}  // namespace

namespace G_WRAPPER {

void CreateEKSammelRech(bool keepRecent)
{
    CreateSammelRech(kPurchase, keepRecent);
}

void CreateRESammelRech(bool keepRecent)
{
    CreateSammelRech(kSale, keepRecent);
}

void CreateAllSammelRech()
{
    CreateEKSammelRech(true);
    CreateRESammelRech(true);
}

void SetVKInvoice(double amount, XString text)
{
    try {
        const int account = GetActAccount();
        LocalDBData db(GAME_DATA, true);
        db.BeginTrans();
        db.DoSQL("SELECT MAX(re_id) FROM tb_re_head ", nullptr, false);
        const int id = db.GetValue(0, 0).GetInt() + 1;
        const XDateTime now;
        DataContList head =
            MakeParamList({DataCont(id), DataCont(account), DataCont(now), DataCont(text), DataCont(text),
                           DataCont(XString()), DataCont(GetCurrency()), DataCont(amount), DataCont(0.0),
                           DataCont(0.0), DataCont(amount), DataCont(80), DataCont(20)});
        db.DoSQL("INSERT INTO tb_re_head (re_id, account_id, re_date, re_name, re_txt, icao_nr, waeh_id, re_brut, "
                 "re_tax, re_rab, re_net, vk_type, re_status)VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?) ",
                 &head, false);
        DataContList pos =
            MakeParamList({DataCont(id), DataCont(1), DataCont(now), DataCont(text), DataCont(amount),
                           DataCont(0.0), DataCont(0.0), DataCont(1.0), DataCont(XString()), DataCont(20)});
        db.DoSQL("INSERT INTO tb_re_pos (re_id, re_pos_id, re_pos_date, re_pos_txt, re_sum, re_pos_tax, re_rabatt, "
                 "re_me, re_me_bez, status)VALUES (?,?,?,?,?,?,?,?,?,?) ",
                 &pos, false);
        DataContList credit = MakeParamList({DataCont(amount), DataCont(account)});
        db.DoSQL("UPDATE ts_account SET account_amount = ROUND(account_amount + ?, 2) WHERE account_id = ? ", &credit,
                 false);
        db.CommitTrans();
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2006022311u, global_get_text(1) + "SetVKInvoice(...)");
    }
}

void SetCheckAbrechPeriode() {}

bool ErasePendingInvoices() { return false; }

bool CheckSetAccount() { return false; }

}  // namespace G_WRAPPER
