// The mission type tables, and types 1..count named "Type <n>" in the
// game's language, for tests and benchmarks that open the game's windows.
#pragma once

#include <string>

#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"

namespace testsupport {

// Creates the mission type tables (empty); returns the game's language id.
inline int CreateMissionTypeTables()
{
    DatabaseHandler handler;
    LocalDBData game(GAME_DATA, true);
    for (const TableFieldDef* defs :
         {table_def::ts_mission_type, table_def::ts_mission_type_bez, table_def::ts_req_type_bez}) {
        handler.CreateTable(game, defs);
    }
    game.DoSQL("SELECT @sprache@ ");
    return game.GetValue(0u, 0).GetInt();
}

inline void AddMissionTypes(int count)
{
    const int lang = CreateMissionTypeTables();
    LocalDBData game(GAME_DATA, true);
    game.BeginTrans();
    for (int t = 1; t <= count; ++t) {
        game.DoSQL("INSERT INTO ts_mission_type (miss_type_id, miss_type, miss_type_kz, special) VALUES (" +
                   std::to_string(t) + ", " + std::to_string(t) + ", '', 0)");
        game.DoSQL("INSERT INTO ts_mission_type_bez (miss_type_id, sprach_id, miss_type_bez) VALUES (" +
                   std::to_string(t) + ", " + std::to_string(lang) + ", 'Type " + std::to_string(t) + "')");
    }
    game.CommitTrans();
}

}  // namespace testsupport
