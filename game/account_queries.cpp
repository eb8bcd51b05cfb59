// The statements of account_queries.h.
#include "game/account_queries.h"

namespace account_queries {

int32_t ActiveAccountId(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT account_id FROM ts_account WHERE active = 1 ", params, rowByRow);
}

int32_t AccountExists(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT account_id FROM ts_account WHERE account_id = ? ", params, rowByRow);
}

int32_t DeactivateAllAccounts(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_account SET active = 0 ", params, rowByRow);
}

int32_t ActivateAccount(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_account SET active = 1 WHERE account_id = ? ", params, rowByRow);
}

int32_t InsertAccount(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO ts_account (company_name, account_id, currency_id, account_amount, pilotpnts, "
        "pilotpnts_from, contrpts, contrpts_from, heli_flighthours, plane_flighthours, "
        "logo_file_path, active, difficulty, manager_file_path, manager_name, last_sync, "
        "pilot_weight) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) ",
        params, rowByRow);
}

int32_t LastSync(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT last_sync FROM ts_account WHERE account_id = ? ", params, rowByRow);
}

int32_t ActiveAccountRecords(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT account_id, logo_file_path, manager_file_path, manager_name, difficulty, pilot_weight "
        "FROM "
        "ts_account WHERE active = 1 ",
        params, rowByRow);
}

int32_t SetManagerName(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_account SET manager_name = ? WHERE account_id = ? ", params, rowByRow);
}

int32_t SetLogoPath(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_account SET logo_file_path = ? WHERE account_id = ? ", params, rowByRow);
}

int32_t CompanyName(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT company_name FROM ts_account WHERE account_id = ? ", params, rowByRow);
}

int32_t AccountAmount(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT account_amount FROM ts_account WHERE account_id = ? ", params, rowByRow);
}

int32_t AddToAccountAmount(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_account SET account_amount = MAX(ROUND(account_amount + ?, 2), MIN(account_amount, ?)) WHERE "
        "account_id = ? ",
        params,
        rowByRow);
}

int32_t SetAccountAmount(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("UPDATE ts_account SET account_amount = ? WHERE account_id = ? ", params, rowByRow);
}

int32_t AccountPoints(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT pilotpnts, pilotpnts_from, contrpts, contrpts_from FROM ts_account WHERE account_id = ? ",
        params, rowByRow);
}

int32_t AddContractorPoints(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_account SET contrpts = contrpts + ?, contrpts_from = contrpts_from + ? "
        "WHERE account_id = ? ",
        params, rowByRow);
}

int32_t AddPilotPoints(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE ts_account SET pilotpnts = pilotpnts + ?, pilotpnts_from = pilotpnts_from + ? "
        "WHERE account_id = ? ",
        params, rowByRow);
}

int32_t RunningLoanAbove(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT loan_id FROM tb_loans WHERE status = 10 AND outstanding > ? AND account_id = ? ",
                    params, rowByRow);
}

int32_t StartLoan(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "UPDATE tb_loans SET per_id = ?, status = 10 WHERE loan_id = ? AND status = 0 AND account_id = ? "
        "AND NOT EXISTS (SELECT 1 FROM tb_loans WHERE account_id = ? AND status = 10 AND outstanding > ?) ",
        params, rowByRow);
}

int32_t LoanStatus(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT status FROM tb_loans WHERE loan_id = ? AND account_id = ? ", params, rowByRow);
}

int32_t LoanAmount(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT amount_sum FROM tb_loans WHERE loan_id = ? AND account_id = ? ", params,
                    rowByRow);
}

int32_t LoanOutstanding(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT outstanding FROM tb_loans WHERE loan_id = ? ", params, rowByRow);
}

int32_t DeleteLoan(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tb_loans WHERE loan_id = ? ", params, rowByRow);
}

int32_t LoansBilledInPeriod(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT loan_name, curr_rate, rates, amount, abrech_minutes, loan_id FROM tb_loans WHERE per_id = ? AND "
        "account_id = ? AND status = 10 ",
        params, rowByRow);
}

int32_t EmployeesBilledInPeriod(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "SELECT nachname, vorname, abrech_minutes, salary_per_h, flighthours, abrech_flighthours, empl_id "
        "FROM ts_employee WHERE per_id = ?  AND account_id = ? AND status > ? ",
        params, rowByRow);
}

int32_t ClearCostOverview(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("DELETE FROM tt_cost_per_overview ", params, rowByRow);
}

int32_t InsertCostOverview(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL(
        "INSERT INTO tt_cost_per_overview (cost_id, per_id, abrech_minutes, abrech_info, amount, fut_amount, "
        "name, description) VALUES (?,?,?,?,?,?,?,?)",
        params, rowByRow);
}

int32_t MusicArtists(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT DISTINCT artist FROM tb_music ORDER BY artist ", params, rowByRow);
}

int32_t MusicAlbums(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT DISTINCT album FROM tb_music ORDER BY album ", params, rowByRow);
}

int32_t MusicAlbumsOfArtist(LocalDBData& db, DataContList* params, bool rowByRow) {
    return db.DoSQL("SELECT DISTINCT album FROM tb_music WHERE artist = ? ORDER BY artist ", params, rowByRow);
}

}  // namespace account_queries
