#include "game/economy/invoice_ledger.h"

#include <cmath>
#include <ctime>
#include <string>
#include <utility>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/economy/ledger_issue.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "ui/window_services.h"

namespace {

using namespace invoice_status;

double Round2(double v) { return global_round(v, 2); }

// The statements of one side of the ledger.
struct Side {
    bool purchase;
    const char* maxId;
    const char* findHead;
    const char* maxPos;
    const char* insertHead;
    const char* insertPos;
    const char* settleOneList;
    const char* pendingKeys;
    const char* setPosStatus;
    const char* settleAllList;
    const char* bookList;
    const char* settleSums;
    const char* bookSums;
    const char* settleOneHead;
    const char* settleAllHead;
    const char* bookHead;
    const char* erasePending;
    const char* deletePos;
    const char* deleteEmptyHeads;
    uint32_t codeMaxId;
    uint32_t codeInit;
    uint32_t codeSetPos;
    uint32_t codeSettle;
    uint32_t codeErase;
};

const Side kEK{
    true,
    "SELECT MAX(ek_id) FROM tb_ek_head ",
    "SELECT ek_id FROM tb_ek_head WHERE icao_nr = ? AND vk_type = ?  AND CAST(strftime('%m', ek_date) AS INT) = ? "
    "AND CAST(strftime('%Y', ek_date) AS INT) = ? AND ek_status = ? AND account_id = ? ",
    "SELECT MAX(ek_pos_id) FROM tb_ek_pos WHERE ek_id = ? ",
    "INSERT INTO tb_ek_head (ek_id, waeh_id, ek_date, vk_type, ek_name, ek_txt, icao_nr, ek_brut, ek_tax, ek_net, "
    "ek_rab, ek_status, account_id)VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?) ",
    "INSERT INTO tb_ek_pos (ek_id, ek_pos_id, ek_pos_date, ek_pos_txt, ek_sum, ek_pos_tax, ek_rabatt, ek_me, "
    "ek_me_bez, status)VALUES (?,?,?,?,?,?,?,?,?,?) ",
    "SELECT DISTINCT tb_ek_pos.ek_id FROM tb_ek_pos INNER JOIN tb_ek_head ON tb_ek_pos.ek_id = tb_ek_head.ek_id "
    "WHERE tb_ek_pos.status = ? AND vk_type = ? AND tb_ek_pos.ek_id = ? ",
    "SELECT ek_id, ek_pos_id FROM tb_ek_pos WHERE status = ? AND ek_id = ? ",
    "UPDATE tb_ek_pos SET status = ? WHERE ek_id = ? AND ek_pos_id = ? ",
    "SELECT DISTINCT tb_ek_pos.ek_id FROM tb_ek_pos INNER JOIN tb_ek_head ON tb_ek_pos.ek_id = tb_ek_head.ek_id "
    "WHERE tb_ek_pos.status = ? AND account_id = ? ",
    "SELECT DISTINCT tb_ek_pos.ek_id FROM tb_ek_pos INNER JOIN tb_ek_head ON tb_ek_pos.ek_id = tb_ek_head.ek_id "
    "WHERE tb_ek_pos.status = ? AND tb_ek_pos.ek_id = ? ",
    "SELECT SUM(ek_sum), SUM(ek_rabatt), SUM(ek_pos_tax) FROM tb_ek_pos WHERE ek_id = ? ",
    "SELECT SUM(ek_sum), SUM(ek_rabatt), SUM(ek_pos_tax) FROM tb_ek_pos WHERE ek_id = ? ",
    "UPDATE tb_ek_head SET ek_brut = ?, ek_tax = ?, ek_net = ?, ek_rab = ? WHERE ek_id = ? ",
    "UPDATE tb_ek_head SET ek_brut = ek_brut + ?, ek_tax = ek_tax + ?, ek_net = ek_net + ?, ek_rab = ek_rab + ? "
    "WHERE ek_id = ? ",
    "UPDATE tb_ek_head SET ek_brut = ?, ek_tax = ?, ek_net = ?, ek_rab = ?, ek_status = ? WHERE ek_id = ? ",
    "SELECT ek_id, ek_pos_id FROM tb_ek_pos WHERE status = ? OR status = ? ",
    "DELETE FROM tb_ek_pos WHERE ek_id = ? AND ek_pos_id = ? ",
    "DELETE FROM tb_ek_head WHERE ek_id NOT IN (SELECT DISTINCT ek_id FROM tb_ek_pos)  ",
    2004021649u,
    2004032134u,
    2004021505u,
    2005072215u,
    2005112319u,
};

const Side kRE{
    false,
    "SELECT MAX(re_id) FROM tb_re_head ",
    "SELECT re_id FROM tb_re_head WHERE icao_nr = ? AND vk_type = ? AND CAST(strftime('%m', re_date) AS INT) = ? "
    "AND CAST(strftime('%Y', re_date) AS INT) = ? AND re_status = ? AND account_id = ? ",
    "SELECT MAX(re_pos_id) FROM tb_re_pos WHERE re_id = ? ",
    "INSERT INTO tb_re_head (re_id, waeh_id, re_date, re_name, re_txt, icao_nr, re_brut, re_tax, re_net, re_rab, "
    "vk_type, re_status, account_id)VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?) ",
    "INSERT INTO tb_re_pos (re_id, re_pos_id, re_pos_date, re_pos_txt, re_sum, re_pos_tax, re_rabatt, re_me, "
    "re_me_bez, status)VALUES (?,?,?,?,?,?,?,?,?,?) ",
    "SELECT DISTINCT tb_re_pos.re_id FROM tb_re_pos INNER JOIN tb_re_head ON tb_re_pos.re_id = tb_re_head.re_id "
    "WHERE tb_re_pos.status = ? AND vk_type = ? AND tb_re_pos.re_id = ? ",
    "SELECT re_id, re_pos_id FROM tb_re_pos WHERE status = ? AND re_id = ? ",
    "UPDATE tb_re_pos SET status = ? WHERE re_id = ? AND re_pos_id = ? ",
    "SELECT DISTINCT tb_re_pos.re_id FROM tb_re_pos INNER JOIN tb_re_head ON tb_re_pos.re_id = tb_re_head.re_id "
    "WHERE tb_re_pos.status = ? AND account_id = ? ",
    "SELECT DISTINCT tb_re_pos.re_id FROM tb_re_pos INNER JOIN tb_re_head ON tb_re_pos.re_id = tb_re_head.re_id "
    "WHERE tb_re_pos.status = ? AND tb_re_pos.re_id = ? ",
    "SELECT SUM(re_sum), SUM(re_rabatt) FROM tb_re_pos WHERE re_id = ? ",
    "SELECT SUM(re_sum), SUM(re_rabatt), SUM(re_pos_tax) FROM tb_re_pos WHERE re_id = ? ",
    "UPDATE tb_re_head SET re_brut = re_brut + ?, re_tax = re_tax + ?, re_net = re_net + ? WHERE re_id = ? ",
    "UPDATE tb_re_head SET re_brut = re_brut + ?, re_tax = re_tax + ?, re_net = re_net + ? WHERE re_id = ? ",
    "UPDATE tb_re_head SET re_brut = ?, re_tax = ?, re_net = ?, re_status = ? WHERE re_id = ? ",
    "SELECT re_id, re_pos_id FROM tb_re_pos WHERE status = ? OR status = ? ",
    "DELETE FROM tb_re_pos WHERE re_id = ? AND re_pos_id = ? ",
    "DELETE FROM tb_re_head WHERE re_id NOT IN (SELECT DISTINCT re_id FROM tb_re_pos)  ",
    2004051553u,
    2004051554u,
    2004051556u,
    2005072215u,
    2005112321u,
};

int32_t MaxHeadId(const Side& s)
{
    LocalDBData db(GAME_DATA, true);
    db.DoSQL(s.maxId, nullptr, false);
    return db.GetValue(0, 0).GetInt() + 1;
}

int32_t InitHead(const Side& s, LocalDBData& writer, InvoiceHead& head, uint32_t& counter, uint32_t vkType)
{
    const XDateTime now = XDateTime::FromSeconds(XDateTime().GetSeconds());
    const int account = G_WRAPPER::GetActAccount();
    counter = 0;
    const std::tm local = now.ToLocal();
    DataContList find = MakeParamList({DataCont(head.airport), DataCont(vkType), DataCont(local.tm_mon + 1),
                                       DataCont(local.tm_year + 1900), DataCont(kOpen), DataCont(account)});
    if (writer.DoSQL(s.findHead, &find, false) > 0) {
        const int32_t id = writer.GetValue(0, 0).GetInt();
        DataContList byId = MakeParamList({DataCont(id)});
        writer.DoSQL(s.maxPos, &byId, false);
        counter = writer.GetValue(0, 0).GetUInt();
        writer.BeginTrans();
        return id;
    }
    const int32_t id = MaxHeadId(s);
    if (head.currencyId == 0) head.currencyId = static_cast<uint32_t>(G_WRAPPER::GetCurrency());
    writer.BeginTrans();
    DataContList row =
        s.purchase
            ? MakeParamList({DataCont(id), DataCont(head.currencyId), DataCont(now), DataCont(vkType),
                             DataCont(head.name), DataCont(head.text), DataCont(head.airport), DataCont(0.0),
                             DataCont(0.0), DataCont(0.0), DataCont(0.0), DataCont(kOpen), DataCont(account)})
            : MakeParamList({DataCont(id), DataCont(head.currencyId), DataCont(now), DataCont(head.name),
                             DataCont(head.text), DataCont(head.airport), DataCont(0.0), DataCont(0.0),
                             DataCont(0.0), DataCont(0.0), DataCont(vkType), DataCont(kOpen), DataCont(account)});
    writer.DoSQL(s.insertHead, &row, false);
    return id;
}

void SetPos(const Side& s, LocalDBData& writer, uint32_t invoiceId, const InvoicePos& pos, int32_t status)
{
    // Tax is bound before the discount, in column order.
    DataContList row = MakeParamList({DataCont(invoiceId), DataCont(pos.number), DataCont(XDateTime()),
                                      DataCont(pos.text), DataCont(pos.sum), DataCont(pos.tax),
                                      DataCont(pos.discount), DataCont(pos.quantity), DataCont(pos.unit),
                                      DataCont(status)});
    writer.DoSQL(s.insertPos, &row, false);
}

// The invoice ids of a listing query.
std::vector<uint32_t> Ids(const char* sql, DataContList params)
{
    LocalDBData a(GAME_DATA, true);
    a.DoSQL(sql, &params, false);
    std::vector<uint32_t> ids;
    for (uint32_t r = 0; a.HasRow(r); ++r) ids.push_back(a.GetValue(0, static_cast<int32_t>(r)).GetUInt());
    return ids;
}

struct Sums {
    double s = 0.0;
    double r = 0.0;
    double t = 0.0;
};

Sums ReadSums(LocalDBData& b, const char* sql, uint32_t id)
{
    DataContList byId = MakeParamList({DataCont(id)});
    b.DoSQL(sql, &byId, false);
    Sums out;
    out.s = b.GetValue(0, 0).AsDouble();
    out.r = b.GetValue(1, 0).AsDouble();
    if (b.GetColCount() > 2) out.t = b.GetValue(2, 0).AsDouble();
    return out;
}

// The position numbers of the invoice with that status.
std::vector<uint32_t> Keys(const Side& s, LocalDBData& b, int status, uint32_t id)
{
    DataContList params = MakeParamList({DataCont(status), DataCont(id)});
    b.DoSQL(s.pendingKeys, &params, false);
    std::vector<uint32_t> keys;
    for (uint32_t r = 0; b.HasRow(r); ++r) keys.push_back(b.GetValue(1, static_cast<int32_t>(r)).GetUInt());
    return keys;
}

void MoveKeys(const Side& s, LocalDBData& b, uint32_t id, const std::vector<uint32_t>& keys, int to)
{
    for (const uint32_t key : keys) {
        DataContList params = MakeParamList({DataCont(to), DataCont(id), DataCont(key)});
        b.DoSQL(s.setPosStatus, &params, false);
    }
}

// The paperwork sound (when sound is on) and the notice flag of the side,
// after the caller's unit commits.
void PaperworkDone(const Side& s)
{
    const bool purchase = s.purchase;
    UnitOfWork::AfterCommitOrNow(GAME_DATA, [purchase] {
        if (G_WRAPPER::IsSoundEnabled()) ui::Game().PlaySoundFile("paperwork.wav");
        if (purchase)
            G_WRAPPER::SetNotifyEK(true);
        else
            G_WRAPPER::SetNotifyRE(true);
    });
}

void SettleOne(const Side& s, uint32_t id, uint32_t vkType)
{
    for (const uint32_t found :
         Ids(s.settleOneList, MakeParamList({DataCont(kPending), DataCont(vkType), DataCont(id)}))) {
        LocalDBData b(GAME_DATA, true);
        try {
            const std::vector<uint32_t> keys = Keys(s, b, kPending, found);
            const Sums sums = ReadSums(b, s.settleSums, found);
            DataContList head;
            if (s.purchase) {
                const double tax = Round2(sums.t);
                const double net = Round2(sums.s);
                const double gross = Round2(net - sums.r + tax);
                head = MakeParamList({DataCont(gross), DataCont(tax), DataCont(net), DataCont(sums.r),
                                      DataCont(found)});
            } else {
                const double tax = Round2(sums.s * 0.19);
                const double net = Round2(sums.s);
                const double gross = Round2(tax + sums.s);
                head = MakeParamList({DataCont(gross), DataCont(tax), DataCont(net), DataCont(found)});
            }
            b.BeginTrans();
            MoveKeys(s, b, found, keys, kSettled);
            b.DoSQL(s.settleOneHead, &head, false);
            b.CommitTrans();
        } catch (...) {
            b.Rollback();
            throw;
        }
    }
    PaperworkDone(s);
}

void SettleAll(const Side& s)
{
    const int account = G_WRAPPER::GetActAccount();
    for (const uint32_t id : Ids(s.settleAllList, MakeParamList({DataCont(kPending), DataCont(account)}))) {
        LocalDBData b(GAME_DATA, true);
        try {
            const std::vector<uint32_t> keys = Keys(s, b, kPending, id);
            const Sums sums = ReadSums(b, s.settleSums, id);
            DataContList head;
            if (s.purchase) {
                head = MakeParamList({DataCont(Round2(sums.s - sums.r)), DataCont(0.0), DataCont(Round2(sums.s)),
                                      DataCont(sums.r), DataCont(id)});
            } else {
                const double tax = Round2(sums.s * 0.19);
                head = MakeParamList(
                    {DataCont(Round2(sums.s)), DataCont(tax), DataCont(Round2(sums.s - tax)), DataCont(id)});
            }
            b.BeginTrans();
            MoveKeys(s, b, id, keys, kSettled);
            b.DoSQL(s.settleAllHead, &head, false);
            b.CommitTrans();
        } catch (...) {
            b.Rollback();
            throw;
        }
    }
    PaperworkDone(s);
}

double BookOne(const Side& s, uint32_t id)
{
    double total = 0.0;
    for (const uint32_t found : Ids(s.bookList, MakeParamList({DataCont(kSettled), DataCont(id)}))) {
        LocalDBData b(GAME_DATA, true);
        try {
            const std::vector<uint32_t> keys = Keys(s, b, kSettled, found);
            const Sums sums = ReadSums(b, s.bookSums, found);
            DataContList head;
            if (s.purchase) {
                const double gross = Round2(sums.s - sums.r + sums.t);
                total += gross;
                head = MakeParamList({DataCont(gross), DataCont(Round2(sums.t)), DataCont(Round2(sums.s)),
                                      DataCont(Round2(sums.r)), DataCont(kBooked), DataCont(found)});
            } else {
                const double tax = Round2(sums.t);
                const double net = Round2(sums.s - tax);
                total += net;
                head = MakeParamList({DataCont(Round2(sums.s)), DataCont(tax), DataCont(net), DataCont(kBooked),
                                      DataCont(found)});
            }
            b.BeginTrans();
            MoveKeys(s, b, found, keys, kBooked);
            b.DoSQL(s.bookHead, &head, false);
            b.CommitTrans();
        } catch (...) {
            b.Rollback();
            throw;
        }
    }
    return total;
}

double BookAll(const Side& s)
{
    const int account = G_WRAPPER::GetActAccount();
    double total = 0.0;
    for (const uint32_t id : Ids(s.settleAllList, MakeParamList({DataCont(kSettled), DataCont(account)})))
        total += BookOne(s, id);
    return total;
}

void Erase(const Side& s)
{
    LocalDBData a(GAME_DATA, true);
    DataContList pending = MakeParamList({DataCont(kPending), DataCont(kPendingOld)});
    a.DoSQL(s.erasePending, &pending, false);
    LocalDBData b(GAME_DATA, true);
    for (uint32_t r = 0; a.HasRow(r); ++r) {
        DataContList key = MakeParamList({DataCont(a.GetValue(0, static_cast<int32_t>(r)).GetUInt()),
                                          DataCont(a.GetValue(1, static_cast<int32_t>(r)).GetUInt())});
        b.DoSQL(s.deletePos, &key, false);
    }
    b.DoSQL(s.deleteEmptyHeads, nullptr, false);
}

}  // namespace

void CreateInvoiceRecord(InvoiceHead& head) { head = InvoiceHead(); }

// ---- purchase side ----

Einkauf::Einkauf() { airport_.Clear(); }
Einkauf::Einkauf(airport_location airport) : airport_(std::move(airport)) {}
Einkauf::~Einkauf() = default;

int32_t Einkauf::GetMaxEKHeadId()
{
    return RethrowStyle(kEK.codeMaxId, "GetMaxEKHeadId(...)", [] { return MaxHeadId(kEK); });
}

int32_t Einkauf::InitInvoicdeHead(LocalDBData& writer, InvoiceHead& head, uint32_t& counter, uint32_t vkType)
{
    return RethrowStyle(kEK.codeInit, "InitInvoicdeHead(...)",
                 [&] { return InitHead(kEK, writer, head, counter, vkType); });
}

void Einkauf::SetInvoicePos(LocalDBData& writer, uint32_t invoiceId, const InvoicePos& pos, int32_t status)
{
    RethrowStyle(kEK.codeSetPos, "SetInvoicePos(...)", [&] { SetPos(kEK, writer, invoiceId, pos, status); });
}

void Einkauf::AbrechEKInvoice(uint32_t invoiceId, uint32_t vkType)
{
    RethrowStyle(kEK.codeSettle, "AbrechEKInvoice(...)", [&] { SettleOne(kEK, invoiceId, vkType); });
}

void Einkauf::AbrechOpenEKs()
{
    RethrowStyle(kEK.codeSettle, "AbrechOpenEKs(...)", [] { SettleAll(kEK); });
}

double Einkauf::BuchEKInvoice(uint32_t invoiceId)
{
    return RethrowStyle(kEK.codeSettle, "BuchEKInvoice(...)", [&] { return BookOne(kEK, invoiceId); });
}

double Einkauf::BuchOpenEKs()
{
    return RethrowStyle(kEK.codeSettle, "BuchOpenEKs(...)", [] { return BookAll(kEK); });
}

void Einkauf::ErasePendingInvoices()
{
    RethrowStyle(kEK.codeErase, "ErasePendingInvoices(...)", [] { Erase(kEK); });
}

double Einkauf::GetFineAmount(const AircraftData& aircraft)
{
    const float w = aircraft.max_weight;
    if (std::isnan(w)) return 0.0;
    if (w <= 472.5f) return 350.5f;
    if (w <= 2000.0f) return 420.4f;
    if (w <= 5700.0f) return 580.8f;
    if (w <= 14000.0f) return 1200.2f;
    if (w <= 20000.0f) return 1840.2f;
    if (w <= 25000.0f) return 2150.2f;
    if (w <= 35000.0f) return 2500.2f;
    return 2800.2f;
}

// ---- sale side ----

int32_t Verkauf::GetMaxREHeadId()
{
    return RethrowStyle(kRE.codeMaxId, "GetMaxREHeadId(...)", [] { return MaxHeadId(kRE); });
}

int32_t Verkauf::InitInvoicdeHead(LocalDBData& writer, InvoiceHead& head, uint32_t& counter, uint32_t vkType)
{
    return RethrowStyle(kRE.codeInit, "InitInvoicdeHead(...)",
                 [&] { return InitHead(kRE, writer, head, counter, vkType); });
}

void Verkauf::SetInvoicePos(LocalDBData& writer, uint32_t invoiceId, const InvoicePos& pos, int32_t status)
{
    RethrowStyle(kRE.codeSetPos, "SetInvoicePos(...)", [&] { SetPos(kRE, writer, invoiceId, pos, status); });
}

void Verkauf::AbrechVKInvoice(uint32_t invoiceId, uint32_t vkType)
{
    RethrowStyle(kRE.codeSettle, "AbrechVKInvoice(...)", [&] { SettleOne(kRE, invoiceId, vkType); });
}

void Verkauf::AbrechOpenVKs()
{
    RethrowStyle(kRE.codeSettle, "AbrechOpenVKs(...)", [] { SettleAll(kRE); });
}

double Verkauf::BuchVKInvoice(uint32_t invoiceId)
{
    return RethrowStyle(kRE.codeSettle, "BuchVKInvoice(...)", [&] { return BookOne(kRE, invoiceId); });
}

double Verkauf::BuchOpenVKs()
{
    return RethrowStyle(kRE.codeSettle, "BuchOpenVKs(...)", [] { return BookAll(kRE); });
}

void Verkauf::ErasePendingInvoices()
{
    RethrowStyle(kRE.codeErase, "ErasePendingInvoices(...)", [] { Erase(kRE); });
}

// ---- the issue procedure's posting ----

namespace ledger {

void Post(Einkauf& l, uint32_t id, int mode, uint32_t settleType)
{
    if (mode != posting::kSettle && mode != posting::kBook) return;
    l.AbrechEKInvoice(id, settleType);
    if (mode == posting::kBook) G_WRAPPER::UpdateAccountAmount(l.BuchEKInvoice(id) * -1.0);
}

void Post(Verkauf& l, uint32_t id, int mode, uint32_t settleType)
{
    if (mode != posting::kSettle && mode != posting::kBook) return;
    l.AbrechVKInvoice(id, settleType);
    if (mode == posting::kBook) G_WRAPPER::UpdateAccountAmount(l.BuchVKInvoice(id));
}

InvoicePos Position(uint32_t& counter, const XString& text, double sum, double quantity, const XString& unit)
{
    InvoicePos pos;
    pos.number = ++counter;
    pos.text = text;
    pos.sum = sum;
    pos.quantity = quantity;
    pos.unit = unit;
    return pos;
}

}  // namespace ledger
