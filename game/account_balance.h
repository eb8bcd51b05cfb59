// The account balance with its display currency and notices, the ratings,
// the flight hours and the billing clock, over the economy's account logic
// (G_WRAPPER::Economy()). Any thread; the balance and flight-hour notices of
// a worker thread reach the windows on the simulator thread.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/errorlist.h"
#include "core/language.h"
#include "core/xstring.h"

namespace G_WRAPPER {

// Euros in the display currency: 2 US dollars (x 1.14), 3 pounds (x 0.87),
// each rounded to 2 decimals; otherwise unchanged.
double ToDisplayCurrency(double euros);

// The active account's balance in euros; with convert x 1.14 rounded to 2
// decimals, whatever the display currency. 0.0 on failure (logged).
double GetAccountAmout(bool convert);
// The active company's balance as read now or, when the read fails, the
// last balance read or booked for it (euros; with convert x 1.14 rounded to
// 2 decimals): never a made-up 0. False when none is known (out unchanged).
bool GetKnownAccountAmount(bool convert, double& out);
// Notes a balance read or booked (euros) for the company: any thread.
void NoteAccountBalance(int account, double euros);
// GetAccountAmout(false).
double GetAccountAmoutRaw(bool ignored);
// The balance; unless raw, in the display currency.
double GetAccountAmountInCurrency(bool raw);
// Books delta (euros, negative for a cost) in one statement and tells the
// windows the new balance after the commit; returns it in the display
// currency. Alone it runs in its own unit of work and returns 0.0 on failure
// (logged); inside a caller's unit its failure is raised as ErrorList.
double UpdateAccountAmount(double delta);
// Tells the windows the current balance in the display currency.
void RefreshBalanceDisplay();
// Tells the windows this balance, unchanged.
void SetBalanceDisplay(double balance);

// The four rating counters of the active account; on failure the values
// already read stay.
void GetRatings(uint32_t* pilotpnts, uint32_t* pilotpntsFrom, uint32_t* contrpts, uint32_t* contrptsFrom);
// Both ratings (0 to 5, 2 decimals). Never throws.
void GetRatings(double* pilot, double* contr);
// Add rating points; throw ErrorList. The pilot form returns this flight's rating.
void UpdateAccountContrRating(uint32_t points, uint32_t pointsFrom);
double UpdateAccountPilotRating(uint32_t points, uint32_t pointsFrom);

// The company's helicopter (heli) or airplane hours, whole hours; cached lets
// it answer from the hours kept from an earlier read (0.0 keeps nothing).
// 0.0 on failure.
double GetFlighthours(bool heli, bool cached);
// Paid FBO time left at the airport, hours; 0.0 on failure.
double GetFBOFlighthours(XString icao);
// Adds the minutes to the current aircraft's kind, empties both caches and
// tells the windows; a new pilot level sets the main view flag and makes the
// next mission offer due at once. Throws ErrorList.
void UpdateFlighthours(double minutes);

// Advances the active company's billing clock by the seconds and those held
// from its flights; returns the seconds not booked (all of them while an
// account operation runs, on failure or when the company changed meanwhile,
// else 0.0). Held seconds not booked stay held for their company; another
// company's wait until it is active again.
double UpdateGameTime(double seconds);
// A completed flight's seconds, after its leg has committed: booked once no
// account operation runs (waited for on a worker, for a bounded time);
// seconds that cannot be booked yet (the booking failed, the wait ended, or
// called on the simulator thread or inside a unit of work) are held, with
// the active company, for the next advance of that company's clock. Never
// throws.
void BookFlightTime(double seconds);
// The seconds still held, by company, lowest company first.
std::vector<std::pair<int, double>> HeldFlightSeconds();
// The open billing period and its minute; 0 / 0.0 on failure.
int GetActPeriode();
double GetActAbrechMinute();
// Stamps the current aircraft's ownership row with the billing point. Throws ErrorList.
void SetPeriode();
// SUM(buying_sum) of the held account's aircraft; 0.0 on failure.
double GetBestandSum();

// True while an account operation runs (a count: each operation raises it
// and releases it on every exit).
bool IsAccountBusy();
class AccountBusyScope {
public:
    AccountBusyScope();
    ~AccountBusyScope();
    AccountBusyScope(const AccountBusyScope&) = delete;
    AccountBusyScope& operator=(const AccountBusyScope&) = delete;
};

// Simulator thread: hands the notices queued by worker threads (the last
// balance, the flight hours) to the shell.
void DeliverAccountNotices();
// Back to the state at plug-in load (caches, busy count, queued notices).
void ResetAccountBalanceState();

}  // namespace G_WRAPPER
