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
    // Advances the clock by seconds / 60 minutes.
    void UpdateGameTime(double seconds);
    // Advances the clock; above 1200 minutes (strictly) the period is set to
    // 1200, everything due is billed, and the next period opens with the
    // rest (truncated). Failures are logged, never passed on.
    void UpdateAbrechPeriode(double minutes);
    // Minutes from the clock to the billing point (period, minute): 0 when
    // the point's period has passed.
    double GetRemainingMinutes(uint32_t period, double minute);
    // Bills every FBO, leaving and active employee, parked aircraft and loan
    // whose billing point has come, in that order.
    void CheckAbrechPeriode();

    // Periodic billing, one period ahead (posting mode 20). Each billed
    // period commits on its own: its invoice, the balance change and the
    // item's new billing point together.
    // The rent of every unlocked rented FBO up to the active period.
    void AbrechFBO();
    // Refunds the prepaid, unused rent of an FBO that is given up.
    void AbrechFBO(uint32_t fboId);
    // Pays the hours flown since the last payment; a locked (leaving)
    // employee is paid and removed, the assigned aircraft returned to its FBO.
    void AbrechEmployee(uint32_t employeeId);
    // The rates of every elapsed period of a running loan.
    void AbrechLoan(uint32_t loanId);
    // Pays (or, below the -10000 limit, holds back) one rate; outstanding and
    // openAmount become the loan's amounts afterwards. False when the loan
    // is repaid and deleted.
    bool AbrechLoanRate(uint32_t loanId, XString loanName, uint32_t rates, uint32_t rate, uint32_t newPeriod,
                        double amount, double& outstanding, double& openAmount, bool openRate);
    // The aircraft's parking up to the active period. Failures are logged.
    void AbrechParkingFees(uint32_t planeId, uint32_t ownerId);

private:
    int32_t account_id = 0;
};
