// The accounts (ts_account) and their loans (tb_loans): activity, names, balance, points and the loan a
// player takes; the statements more than one place runs and those of the views. Each function runs its
// statement on db with the values of params bound to its "?" in the order given (LocalDBData::DoSQL); a read
// leaves its rows in db. Failures raise ErrorList.
#pragma once

#include <cstdint>

#include "core/datacontlist.h"
#include "database/local_db_data.h"

namespace account_queries {

// ---- accounts

// account_id of the active account.
int32_t ActiveAccountId(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// account_id when the account exists (account).
int32_t AccountExists(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Marks every account inactive.
int32_t DeactivateAllAccounts(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Marks an account active (account).
int32_t ActivateAccount(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Inserts an account, in the column order of the statement.
int32_t InsertAccount(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// last_sync of an account (account).
int32_t LastSync(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// account_id, logo_file_path, manager_file_path, manager_name, difficulty, pilot_weight of the active
// account.
int32_t ActiveAccountRecords(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets an account's manager_name (name, account).
int32_t SetManagerName(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets an account's logo_file_path (path, account).
int32_t SetLogoPath(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// company_name of an account (account).
int32_t CompanyName(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- balance and points

// account_amount of an account (account).
int32_t AccountAmount(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Adds to an account's amount, rounded to cents; a debit takes it no lower
// than the floor, or than it was when it was lower (amount, floor, account).
int32_t AddToAccountAmount(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Sets an account's amount (amount, account).
int32_t SetAccountAmount(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// pilotpnts, pilotpnts_from, contrpts, contrpts_from of an account (account).
int32_t AccountPoints(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Adds to an account's contrpts and contrpts_from (points, points, account).
int32_t AddContractorPoints(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Adds to an account's pilotpnts and pilotpnts_from (points, points, account).
int32_t AddPilotPoints(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- loans

// loan_id of an account's running loan with more outstanding than a sum (sum, account).
int32_t RunningLoanAbove(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Starts an offered loan unless one above a sum runs (per_id, loan_id, account, account, sum).
int32_t StartLoan(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// status of an account's loan (loan_id, account).
int32_t LoanStatus(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// amount_sum of an account's loan (loan_id, account).
int32_t LoanAmount(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// outstanding of a loan (loan_id).
int32_t LoanOutstanding(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Deletes a loan (loan_id).
int32_t DeleteLoan(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// loan_name, curr_rate, rates, amount, abrech_minutes, loan_id of an account's running loans billed in a
// period (per_id, account).
int32_t LoansBilledInPeriod(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// ---- cost forecast

// nachname, vorname, abrech_minutes, salary_per_h, flighthours, abrech_flighthours, empl_id of an
// account's employees billed in a period above a status (per_id, account, status).
int32_t EmployeesBilledInPeriod(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Empties tt_cost_per_overview.
int32_t ClearCostOverview(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Inserts a forecast row (cost_id, per_id, abrech_minutes, abrech_info, amount, fut_amount, name,
// description).
int32_t InsertCostOverview(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);
// ---- the player's music list (tb_music, user database)

// Every artist, once, in order.
int32_t MusicArtists(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// Every album, once, in order.
int32_t MusicAlbums(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

// The albums of one artist, once each (artist).
int32_t MusicAlbumsOfArtist(LocalDBData& db, DataContList* params = nullptr, bool rowByRow = false);

}  // namespace account_queries
