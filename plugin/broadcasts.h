// News that many windows show (flight hours, account balance, the active
// account), handed to every open window. Main thread.
#pragma once

// True while no start-up or partial re-initialisation of the game runs.
bool IsNoReInitRunning();

// Each walks the window list from the first window on (a window opened on
// the way is told too). A window that throws ends the walk; nothing leaves.
void g_flight_hour_change_msg();
// Only while the game runs.
void g_balance_change_msg(double balance);
void g_account_change_msg();
