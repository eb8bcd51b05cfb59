// The posting mode an invoice writer takes last: what happens to the
// positions it wrote. A plain enum: the mode passes through int parameters.
#pragma once

namespace posting {
enum Mode : int {
    kPending = 5,  // the positions stay open
    kSettle = 10,  // the positions are settled
    kBook = 20,    // settled, the invoice booked and the balance moved
};
}  // namespace posting
