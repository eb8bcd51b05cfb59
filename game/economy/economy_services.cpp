#include "game/economy/economy_services.h"

#include "game/economy/invoice_ledger.h"

void EconomyServices::AbrechOpenEKs(const airport_location& airport) { Einkauf(airport).AbrechOpenEKs(); }
void EconomyServices::AbrechOpenVKs() { Verkauf().AbrechOpenVKs(); }
double EconomyServices::BuchOpenEKs(const airport_location& airport) { return Einkauf(airport).BuchOpenEKs(); }
double EconomyServices::BuchOpenVKs() { return Verkauf().BuchOpenVKs(); }
void EconomyServices::ErasePendingEKs(const airport_location& airport) { Einkauf(airport).ErasePendingInvoices(); }
void EconomyServices::ErasePendingVKs() { Verkauf().ErasePendingInvoices(); }
