// The active account as the economy sees it: balance, company name, flight
// hours, the two ratings, and the billing clock's active period. Built for
// one use; each operation opens its own database object. Reads log a failure
// and return a neutral value; writes pass it up as ErrorList.
#pragma once

#include <cstdint>

#include "core/xstring.h"

class AccountApp {
public:
    // Takes the account id by GetAccount.
    AccountApp();
    virtual ~AccountApp() = default;

    // The cached active account, else the row with active = 1, else 0.
    int32_t GetAccount();
    // The stored balance; convert: x 1.14 rounded to 2 decimals. 0.0 without a row.
    double GetAccountAmout(bool convert);
    // Adds amount in one statement and reads the new balance in the same unit
    // of work; returns it in the display currency. Without the account's row
    // nothing is booked and ErrorList is raised.
    double UpdateAccountAmount(double amount);
    XString GetCompanyName();
    // Whole hours: integer part plus the first two decimals / 60 (integer division).
    double GetFlighthours(bool heli);
    // Adds minutes / 60 in one statement.
    void UpdateFlighthours(double minutes, bool heli);
    // points / (pointsFrom / 5) rounded to 2 decimals; 0 when pointsFrom <= 0.
    double CalcRating(int32_t points, int32_t pointsFrom);
    void GetRatings(double* pilot, double* contr);
    void UpdateAccountContrRating(uint32_t points, uint32_t pointsFrom);
    // Adds the points; returns the rating of these points alone.
    double UpdateAccountPilotRating(int32_t points, int32_t pointsFrom);
    // Hours until the rent of the unlocked FBO at the airport falls due; 0 when overdue.
    double GetFBOFlighthours(XString icao);

    // Billing clock of the cached active account.
    // Closes the active period and opens the next at the starting minute; returns its id.
    int32_t SetNewPeriode(double startMinute);
    // The active period's id; opens one when there is none.
    int32_t GetActPeriode();
    // The active period's minute, at most 1200; 0.0 without an active period.
    double GetActAbrechMinute();

private:
    int32_t account_id = 0;
};
