// The economy behind the game driver's port: each call builds the ledger or
// account object it needs for that call alone.
#pragma once

#include "game/economy_port.h"

class EconomyServices : public EconomyPort {
public:
    // The account.
    void GetCompanyName(XString& out) override;
    int GetAccount() override;
    double GetAccountAmout(bool convert) override;
    double UpdateAccountAmount(double delta) override;
    double CalcRating(int points, int pointsFrom) override;
    void GetRatings(double* pilot, double* contr) override;
    void UpdateAccountContrRating(uint32_t points, uint32_t pointsFrom) override;
    double UpdateAccountPilotRating(uint32_t points, uint32_t pointsFrom) override;
    double GetFlighthours(bool heli) override;
    double GetFBOFlighthours(XString icao) override;
    void UpdateFlighthours(double minutes, bool heli) override;
    int GetActPeriode() override;
    double GetActAbrechMinute() override;

    // Sale invoices.
    void SetAirplaneInvoiceVK(double price, XString name, int target) override;
    void SetVKInvoice(double amount, XString text, int target) override;
    double SetContractInvoice(const std::vector<uint32_t>& missions, double* out, XString text, int missionType,
                              int target) override;

    // Settling, booking and erasing.
    void AbrechOpenEKs(const airport_location& airport) override;
    void AbrechOpenVKs() override;
    double BuchOpenEKs(const airport_location& airport) override;
    double BuchOpenVKs() override;
    void ErasePendingEKs(const airport_location& airport) override;
    void ErasePendingVKs() override;
};
