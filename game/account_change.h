// The one step every change of the active company goes through: a switch
// in the settings' accounts page, a restore from the server, the first
// company founded and the company set at the start. The company is read
// inside the unit of work that makes it active; memory takes it only after
// that unit has committed, and then every registered reset runs
// (core/account_scope.h). A unit that rolls back leaves memory as it was.
#pragma once

#include <cstdint>

#include "core/account_scope.h"
#include "core/xstring.h"

class LocalDBData;

namespace G_WRAPPER {

// The active company's record as the game database holds it.
struct ActiveAccountRecord {
    uint32_t id = 0;
    XString logo;
    XString managerImage;
    XString managerName;
    uint32_t difficulty = 0;
    uint32_t pilotWeight = 0;
};

// Reads the company marked active on the caller's connection (a manager
// named "1" is renamed "Brask" there, an empty one only in the record; an
// empty picture path becomes the textures folder's "brask.png"). False
// without an active company; raises ErrorList when the read fails.
bool ReadActiveAccount(LocalDBData& db, ActiveAccountRecord& out);

// Inside the caller's unit of work on the game database, after the writes
// that make a company active: reads that company on the unit's connection
// (ErrorList when the read fails, which rolls the unit back) and, once the
// unit has committed, memory takes it (TakeActiveAccount). Without a unit
// the read is taken at once.
void ActiveAccountChanging(AccountChange why);

// Memory takes the record: the account cache and the id, then every
// registered reset, then the windows are told and the new company's balance
// is sent. A switch to the company already held (an edit of its record) and
// the start's first load while none is held only refresh the cache and tell
// the windows. Any thread.
void TakeActiveAccount(const ActiveAccountRecord& rec, AccountChange why);

// Reads the company marked active and takes it (TakeActiveAccount) when it is
// another than memory holds, else refreshes its cache. False when the read
// failed: memory stays, the player is told the database is busy and the
// read is tried again on each tick of the simulator thread
// (DeliverAccountChange) until memory follows. Without an active company
// nothing changes (true).
bool FollowActiveAccount(AccountChange why);

// Simulator thread, each tick: the follow-ups a change left for it (a read
// that met a busy database, the loaded aircraft's owner in the simulator).
void DeliverAccountChange();

// Forgets a pending retry (the plug-in's stop and tests).
void ResetAccountChangeState();

}  // namespace G_WRAPPER
