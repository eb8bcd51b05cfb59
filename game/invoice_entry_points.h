// Invoice entry points the database start-up uses: the monthly collective
// invoices and a booked sale of one position.
#pragma once

#include "core/xstring.h"

namespace G_WRAPPER {

// Merges the active account's booked purchase (sale) invoices into one
// collective invoice per month and currency; with keepRecent only months
// more than a year back. Does nothing while an invoice or employee writer
// runs. Never throws.
void CreateEKSammelRech(bool keepRecent);
void CreateRESammelRech(bool keepRecent);
// Purchase side, then sale side, keeping the recent months.
void CreateAllSammelRech();

// Books a sale of one position with that text and amount for the active
// account and credits the amount, in one transaction. Throws ErrorList.
void SetVKInvoice(double amount, XString text);

// Advances the billing period when its time has come.
void SetCheckAbrechPeriode();
// Deletes the invoice positions left pending by an unfinished flight; false
// while this build has no such step.
bool ErasePendingInvoices();
// Stores the active account's id from its account record; false while this
// build has no such step.
bool CheckSetAccount();

}  // namespace G_WRAPPER
