// What the game driver asks of the economy's classes: the account logic,
// the purchase and sale invoices and the cost tables. The default bodies do
// the plain account reads and writes themselves, so the driver works before
// the economy's own classes are installed; tests install a fake ledger with
// ScopedSeam<EconomyPort>.
#pragma once

#include <cstdint>

#include "core/seam.h"
#include "core/xstring.h"

class EconomyPort {
public:
    virtual ~EconomyPort() = default;

    // Account logic.
    // The active account's company name; empty when it has no row.
    virtual void GetCompanyName(XString& out);

    // Invoices, settling and booking.

    // Airport, hangar and fuel costs.
};

namespace G_WRAPPER {

// The installed economy, else the default bodies above.
inline EconomyPort& Economy() { return Seam<EconomyPort>::Get(); }

}  // namespace G_WRAPPER
