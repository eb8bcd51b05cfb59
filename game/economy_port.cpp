#include "game/economy_port.h"

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"

void EconomyPort::GetCompanyName(XString& out) {
    out.clear();
    LocalDBData db(GAME_DATA, true);
    DataContList params;
    params.Add(DataCont(G_WRAPPER::GetActAccount()));
    db.DoSQL("SELECT company_name FROM ts_account WHERE account_id = ?", &params, false);
    if (db.HasRow(0)) out = db.GetValue(0, 0).GetString();
}
