// The issue procedure the invoice writers share: one unit of work from
// opening the head to the end of the posting, so a failure anywhere takes
// the head, its positions and the balance change back together.
#pragma once

#include <cstdint>
#include <utility>

#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/economy/invoice_ledger.h"

namespace ledger {

// Settles (10) or settles, books and moves the balance (20); anything else
// leaves the positions pending. settleType: the vk_type the settle takes.
void Post(Einkauf& ledger, uint32_t id, int mode, uint32_t settleType);
void Post(Verkauf& ledger, uint32_t id, int mode, uint32_t settleType);

// A pending position numbered on from counter.
InvoicePos Position(uint32_t& counter, const XString& text, double sum, double quantity = 1.0,
                    const XString& unit = XString());

// Opens the head, lets fill write the positions (writer, id, counter), commits
// and posts. Returns the invoice id.
template <class Ledger, class Fill>
uint32_t Issue(Ledger& l, InvoiceHead& head, uint32_t vkType, int mode, uint32_t settleType, Fill&& fill)
{
    UnitOfWork unit(GAME_DATA);
    LocalDBData writer(GAME_DATA, true);
    uint32_t counter = 0;
    const uint32_t id = static_cast<uint32_t>(l.InitInvoicdeHead(writer, head, counter, vkType));
    std::forward<Fill>(fill)(writer, id, counter);
    writer.CommitTrans();
    Post(l, id, mode, settleType);
    unit.Commit();
    return id;
}

}  // namespace ledger
