#include "game/economy_port.h"

// The neutral economy: nothing is read, written or booked.

void EconomyPort::GetCompanyName(XString& out) { out.clear(); }
int EconomyPort::GetAccount() { return 0; }
double EconomyPort::GetAccountAmout(bool) { return 0.0; }
double EconomyPort::UpdateAccountAmount(double) { return 0.0; }
double EconomyPort::CalcRating(int, int) { return 0.0; }
void EconomyPort::GetRatings(double* pilot, double* contr)
{
    if (pilot) *pilot = 0.0;
    if (contr) *contr = 0.0;
}
void EconomyPort::UpdateAccountContrRating(uint32_t, uint32_t) {}
double EconomyPort::UpdateAccountPilotRating(uint32_t, uint32_t) { return 0.0; }
double EconomyPort::GetFlighthours(bool) { return 0.0; }
double EconomyPort::GetFBOFlighthours(XString) { return 0.0; }
void EconomyPort::UpdateFlighthours(double, bool) {}
void EconomyPort::UpdateGameTime(double) {}
int EconomyPort::GetActPeriode() { return 0; }
double EconomyPort::GetActAbrechMinute() { return 0.0; }
void EconomyPort::CheckAbrechPeriode() {}
void EconomyPort::AbrechFBO(uint32_t) {}
void EconomyPort::AbrechEmployee(uint32_t) {}
void EconomyPort::AbrechParkingFees(uint32_t, uint32_t) {}

double EconomyPort::SetEKFineAltitude(const airport_location&, XString, int32_t, uint32_t, int) { return 0.0; }
double EconomyPort::BuchEKFineService(const airport_location&, int32_t, uint32_t, int) { return 0.0; }
double EconomyPort::SetEKFineSpeed(const airport_location&, double, int32_t, uint32_t, int) { return 0.0; }
double EconomyPort::BuchEKRepair(const airport_location&, uint32_t, uint32_t, int) { return 0.0; }
double EconomyPort::BuchEKRepair(const airport_location&, const AircraftData&, XString, double, int) { return 0.0; }
void EconomyPort::SetAirplaneInvoiceEK(const airport_location&, double, XString, int) {}
void EconomyPort::SetAirplaneInvoiceVK(double, XString, int) {}
void EconomyPort::SetCharterRetrievalInvoice(const airport_location&, const AircraftData&, XString, XString, int) {}
void EconomyPort::SetFuelOrderInvoice(const airport_location&, int32_t, double, double, int) {}
void EconomyPort::SetFuelInvoice(const airport_location&, int32_t, XString, double, double, uint32_t, double*,
                                 uint8_t, int)
{
}
void EconomyPort::SetInspectionInvoice(const airport_location&, uint32_t, uint32_t, XString, double, double, int) {}
void EconomyPort::SetShoolInvoice(const airport_location&, uint32_t, double, int) {}

void EconomyPort::SetVKInvoice(double, XString, int) {}

double EconomyPort::SetAirportFeesInvoice(const airport_location&, const AircraftData&, uint32_t, XString, uint32_t,
                                          std::vector<FeeRow>&, uint8_t, double*, double*, double*, int)
{
    return 0.0;
}

double EconomyPort::SetAirportFeesInvoice(const airport_location&, const AircraftData&, XString, XString, uint32_t,
                                          std::vector<FeeRow>&, uint8_t, double*, double*, double*, int)
{
    return 0.0;
}

double EconomyPort::SetCharterCost(const airport_location&, XString, XString, const AircraftData&, double, double,
                                   double*, double*, XString, int)
{
    return 0.0;
}

double EconomyPort::SetCharterCost(const airport_location&, XString, const AircraftData&, double, double, double*,
                                   double*, XString, int)
{
    return 0.0;
}

double EconomyPort::SetContractInvoice(const std::vector<uint32_t>&, double*, XString, int, int) { return 0.0; }
double EconomyPort::SetIncomeTaxInvoice(const airport_location&, double, XString, int) { return 0.0; }
void EconomyPort::SetLoanInvoice(double, XString, uint32_t, uint32_t, int, bool) {}
void EconomyPort::AbrechOpenEKs(const airport_location&) {}
void EconomyPort::AbrechOpenVKs() {}
double EconomyPort::BuchOpenEKs(const airport_location&) { return 0.0; }
double EconomyPort::BuchOpenVKs() { return 0.0; }

bool EconomyPort::CreateEKSammelRech(bool) { return true; }
bool EconomyPort::CreateRESammelRech(bool) { return true; }

void EconomyPort::ErasePendingEKs(const airport_location&) {}
void EconomyPort::ErasePendingVKs() {}

double EconomyPort::CalcCharterCost(const airport_location&, const AircraftData&, double) { return 0.0; }

double EconomyPort::CalcFuelPrice(int32_t, double*, uint32_t, bool* shortage)
{
    if (shortage) *shortage = false;
    return 0.0;
}

double EconomyPort::GetFuelPrice(int32_t, double*, uint32_t, bool* shortage)
{
    if (shortage) *shortage = false;
    return 0.0;
}
