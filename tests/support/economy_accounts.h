// A base for test economies: the account logic, the erasing of pending
// invoices and the airport fuel prices are the shipped economy's
// (EconomyServices); every other entry keeps the port's neutral body until a
// fake overrides it.
#pragma once

#include "game/economy/economy_services.h"
#include "game/economy_port.h"

class EconomyAccounts : public EconomyPort {
public:
    void GetCompanyName(XString& out) override { shipped_.GetCompanyName(out); }
    int GetAccount() override { return shipped_.GetAccount(); }
    double GetAccountAmout(bool convert) override { return shipped_.GetAccountAmout(convert); }
    double UpdateAccountAmount(double delta) override { return shipped_.UpdateAccountAmount(delta); }
    double CalcRating(int points, int pointsFrom) override { return shipped_.CalcRating(points, pointsFrom); }
    void GetRatings(double* pilot, double* contr) override { shipped_.GetRatings(pilot, contr); }
    void UpdateAccountContrRating(uint32_t points, uint32_t pointsFrom) override
    {
        shipped_.UpdateAccountContrRating(points, pointsFrom);
    }
    double UpdateAccountPilotRating(uint32_t points, uint32_t pointsFrom) override
    {
        return shipped_.UpdateAccountPilotRating(points, pointsFrom);
    }
    double GetFlighthours(bool heli) override { return shipped_.GetFlighthours(heli); }
    void UpdateFlighthours(double minutes, bool heli) override { shipped_.UpdateFlighthours(minutes, heli); }
    int GetActPeriode() override { return shipped_.GetActPeriode(); }
    double GetActAbrechMinute() override { return shipped_.GetActAbrechMinute(); }
    void ErasePendingEKs(const airport_location& airport) override { shipped_.ErasePendingEKs(airport); }
    void ErasePendingVKs() override { shipped_.ErasePendingVKs(); }
    double CalcFuelPrice(int32_t icaoId, double* kg, uint32_t engineType, bool* shortage) override
    {
        return shipped_.CalcFuelPrice(icaoId, kg, engineType, shortage);
    }
    double GetFuelPrice(int32_t icaoId, double* kg, uint32_t engineType, bool* shortage) override
    {
        return shipped_.GetFuelPrice(icaoId, kg, engineType, shortage);
    }

private:
    EconomyServices shipped_;
};
