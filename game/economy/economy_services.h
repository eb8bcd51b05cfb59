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
    // The billing clock and periodic billing.
    void UpdateGameTime(double seconds) override;
    void CheckAbrechPeriode() override;
    // The refund of an FBO given up.
    void AbrechFBO(uint32_t fboId) override;
    void AbrechEmployee(uint32_t employeeId) override;
    void AbrechParkingFees(uint32_t planeId, uint32_t ownerId) override;

    // Fines, repairs and aircraft bought.
    double SetEKFineAltitude(const airport_location& airport, XString icao, int32_t planeId, uint32_t ownerId,
                             int target) override;
    double BuchEKFineService(const airport_location& airport, int32_t planeId, uint32_t ownerId, int target) override;
    double SetEKFineSpeed(const airport_location& airport, double amount, int32_t planeId, uint32_t ownerId,
                          int target) override;
    double BuchEKRepair(const airport_location& airport, uint32_t planeId, uint32_t ownerId, int target) override;
    double BuchEKRepair(const airport_location& airport, const AircraftData& aircraft, XString description,
                        double amount, int target) override;
    void SetAirplaneInvoiceEK(const airport_location& airport, double price, XString name, int target) override;

    // Running costs: inspection, training, charter retrieval, income tax.
    void SetCharterRetrievalInvoice(const airport_location& airport, const AircraftData& aircraft, XString actIcao,
                                    XString homeIcao, int target) override;
    void SetInspectionInvoice(const airport_location& airport, uint32_t idA, uint32_t idB, XString text,
                              double amount, double further, int target) override;
    void SetShoolInvoice(const airport_location& airport, uint32_t employeeId, double amount, int target) override;
    double SetIncomeTaxInvoice(const airport_location& airport, double amount, XString text, int target) override;
    void SetLoanInvoice(double amount, XString loanName, uint32_t rate, uint32_t rates, int target,
                        bool openRate) override;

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
    // Monthly collective invoices.
    bool CreateEKSammelRech(bool keepRecent) override;
    bool CreateRESammelRech(bool keepRecent) override;

    void SetFuelOrderInvoice(const airport_location& airport, int32_t icaoId, double avgas, double jeta,
                             int target) override;
    void SetFuelInvoice(const airport_location& airport, int32_t icaoId, XString icao, double price, double kg,
                        uint32_t engineType, double* out, uint8_t shortage, int target) override;
    // Airport fuel through CostLogic.
    double CalcFuelPrice(int32_t icaoId, double* kg, uint32_t engineType, bool* shortage) override;
    double GetFuelPrice(int32_t icaoId, double* kg, uint32_t engineType, bool* shortage) override;

    // Charter.
    double CalcCharterCost(const airport_location& airport, const AircraftData& aircraft, double minutes) override;
    double SetCharterCost(const airport_location& airport, XString icaoFrom, XString icaoTo,
                          const AircraftData& aircraft, double minutes, double second, double* outA, double* outB,
                          XString text, int target) override;
    double SetCharterCost(const airport_location& airport, XString text, const AircraftData& aircraft, double minutes,
                          double second, double* outA, double* outB, XString text2, int target) override;

    // Airport fees.
    double SetAirportFeesInvoice(const airport_location& airport, const AircraftData& aircraft, uint32_t id,
                                 XString icao, uint32_t passengers, std::vector<FeeRow>& fees, uint8_t departure,
                                 double* discount, double* kind4, double* perPassenger, int target) override;
    double SetAirportFeesInvoice(const airport_location& airport, const AircraftData& aircraft, XString id,
                                 XString icao, uint32_t passengers, std::vector<FeeRow>& fees, uint8_t departure,
                                 double* discount, double* kind4, double* perPassenger, int target) override;
};
