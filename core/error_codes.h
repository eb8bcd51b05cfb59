// Error codes this code base chose itself, for failure sites that had no code
// of their own. Each code marks exactly one site; a new one follows the
// date-like shape (yymmddhhmm) and must not be in use anywhere yet.
#pragma once

#include <cstdint>

namespace error_code {

// plugin/menu_bar.cpp: catch-all of MenuBarDraw.
inline constexpr uint32_t kMenuBarDraw = 1912112312u;
// ui/window.cpp: catch-all of XWindow::OnTimer.
inline constexpr uint32_t kWindowOnTimer = 2002062139u;
// ui/reader.cpp: catch-all of the reader thread's GetDBData.
inline constexpr uint32_t kReaderGetDbData = 2002102126u;
// ui/binding.cpp: catch-all of OnReadFinished.
inline constexpr uint32_t kBindingOnReadFinished = 2002102127u;
// ui/binding.cpp: catch-all of SelectRecord.
inline constexpr uint32_t kBindingSelectRecord = 2002102128u;
// game/startup/geo_reference.cpp: reference data asked for without a connection.
inline constexpr uint32_t kGeoReferenceNoConnection = 2004101727u;
// database/schema_handler.cpp: kRowCountError.
inline constexpr uint32_t kSchemaRowCount = 2007122303u;
// database/schema_handler.cpp: kBadNameError.
inline constexpr uint32_t kSchemaBadName = 2007122304u;
// ui/binding.cpp: catch-all of GetComboData.
inline constexpr uint32_t kBindingGetComboData = 2105311534u;
// ui/binding_records.cpp: invalid table or column name.
inline constexpr uint32_t kBindingBadName = 2105311535u;
// ui/window.cpp: catch-all of Render.
inline constexpr uint32_t kWindowRender = 2105311544u;
// ui/widgets/button.cpp: catch-all of OnLButtonUp.
inline constexpr uint32_t kButtonOnLButtonUp = 2105311545u;
// plugin/aircraft_loading.cpp: aircraft path outside the Aircraft folder refused.
inline constexpr uint32_t kAircraftPathRefused = 2412140101u;
// plugin/commands.cpp: catch-all of the command handlers.
inline constexpr uint32_t kCommandHandler = 2412140102u;
// plugin/entry_points.cpp: catch-all of XPluginEnable.
inline constexpr uint32_t kXPluginEnable = 2412140103u;
// database/db_startup.cpp: configuration value not written.
inline constexpr uint32_t kStartupIniNotWritten = 2412141101u;
// database/db_startup.cpp: install data missing.
inline constexpr uint32_t kInstallDataMissing = 2412141102u;
// plugin/startup_chain.cpp: catch-all of StartInitChain.
inline constexpr uint32_t kStartInitChain = 2612140101u;
// plugin/startup_chain.cpp: catch-all of WaitForDatabaseInit.
inline constexpr uint32_t kWaitForDatabaseInit = 2612140102u;
// plugin/startup_chain.cpp: catch-all of InitStageMachine.
inline constexpr uint32_t kInitStageMachine = 2612140103u;
// plugin/startup_chain.cpp: catch-all of RestartInit.
inline constexpr uint32_t kRestartInit = 2612180490u;
// online/account_restore.cpp: the restart at a restore's end.
inline constexpr uint32_t kRestoreRestart = 2612180491u;
// plugin/entry_guards.h: kMapCreated.
inline constexpr uint32_t kMapCreated = 2612140931u;
// plugin/entry_guards.h: kMapDraw.
inline constexpr uint32_t kMapDraw = 2612140932u;
// plugin/entry_guards.h: kMapIcons.
inline constexpr uint32_t kMapIcons = 2612140933u;
// plugin/entry_guards.h: kMapLabels.
inline constexpr uint32_t kMapLabels = 2612140934u;
// plugin/entry_guards.h: kCamControl.
inline constexpr uint32_t kCamControl = 2612140935u;
// plugin/entry_guards.h: kCamDraw.
inline constexpr uint32_t kCamDraw = 2612140936u;
// plugin/entry_guards.h: kPositionHold.
inline constexpr uint32_t kPositionHold = 2612140937u;
// game/startup/db_version_steps.cpp: configuration value not written.
inline constexpr uint32_t kVersionStepIniNotWritten = 2612141101u;
// game/flight_plan.cpp: flight plan not written.
inline constexpr uint32_t kFlightPlanNotWritten = 2612141100u;
// game/startup/seed_data.cpp: a seeded table without built-in rows.
inline constexpr uint32_t kSeedTableUnknown = 2612141420u;
// game/startup/db_startup.cpp: a database file of another program refused.
inline constexpr uint32_t kForeignDatabase = 2612141430u;
// game/startup/db_startup.cpp: empty game database while backups exist.
inline constexpr uint32_t kEmptyGameDatabase = 2612141450u;
// game/accounts_db_maintenance.cpp: DeleteAll asked for a column outside its list.
inline constexpr uint32_t kDeleteAllColumnRefused = 2612141540u;
// game/worker_callbacks.cpp: guard of the flight loop InitDatabaseThread.
inline constexpr uint32_t kLoopInitDatabaseThread = 2612141431u;
// game/worker_callbacks.cpp: guard of the flight loop LocationInitData.
inline constexpr uint32_t kLoopLocationInitData = 2612141432u;
// game/worker_callbacks.cpp: guard of the flight loop CitieLoaderThread.
inline constexpr uint32_t kLoopCitieLoaderThread = 2612141433u;
// game/worker_callbacks.cpp: guard of the flight loop AirportLoaderThread.
inline constexpr uint32_t kLoopAirportLoaderThread = 2612141434u;
// game/worker_callbacks.cpp: guard of the flight loop AirplaneLoaderThread.
inline constexpr uint32_t kLoopAirplaneLoaderThread = 2612141435u;
// game/worker_callbacks.cpp: guard of the flight loop InitAiportDataThread.
inline constexpr uint32_t kLoopInitAiportDataThread = 2612141436u;
// game/worker_callbacks.cpp: guard of the flight loop CheckObjFilesThread.
inline constexpr uint32_t kLoopCheckObjFilesThread = 2612141437u;
// game/worker_callbacks.cpp: guard of the flight loop LoadObjFilesThread.
inline constexpr uint32_t kLoopLoadObjFilesThread = 2612141438u;
// game/worker_callbacks.cpp: guard of the flight loop VersionComThread.
inline constexpr uint32_t kLoopVersionComThread = 2612141439u;
// game/worker_callbacks.cpp: guard of the flight loop MissionGeneratorThread.
inline constexpr uint32_t kLoopMissionGeneratorThread = 2612141440u;
// game/worker_callbacks.cpp: guard of the flight loop MissionGeneratorBKThread.
inline constexpr uint32_t kLoopMissionGeneratorBKThread = 2612141441u;
// game/worker_callbacks.cpp: guard of the flight loop EmployeeThread.
inline constexpr uint32_t kLoopEmployeeThread = 2612141442u;
// game/worker_callbacks.cpp: guard of the flight loop DataSync.
inline constexpr uint32_t kLoopDataSync = 2612141443u;
// game/worker_callbacks.cpp: guard of the flight loop GetUserDataThread.
inline constexpr uint32_t kLoopGetUserDataThread = 2612141444u;
// game/worker_callbacks.cpp: guard of the flight loop MplUserDataComThread.
inline constexpr uint32_t kLoopMplUserDataComThread = 2612141445u;
// game/worker_callbacks.cpp: guard of the flight loop PositionUpdateThread.
inline constexpr uint32_t kLoopPositionUpdateThread = 2612141446u;
// plugin/entry_guards.h: the whole menu handler.
inline constexpr uint32_t kHandleMenu = 2612141447u;
// plugin/entry_guards.h: the shell's per-frame game update loop.
inline constexpr uint32_t kShellGameUpdate = 2612141448u;
// game/game_control.cpp: guard of the game driver's update loop.
inline constexpr uint32_t kDriverGameUpdate = 2612141449u;
// database/unit_of_work.cpp: the outermost unit rolled back after a joined part failed.
inline constexpr uint32_t kUnitPartFailed = 2612141600u;
// database/unit_of_work.cpp: an after-commit action threw.
inline constexpr uint32_t kUnitAfterCommit = 2612141601u;
// game/aircraft_placement.cpp: relocation to an airport the location database does not know.
inline constexpr uint32_t kRelocateUnknownAirport = 2612141640u;
// game/aircraft_placement.cpp: charter pick-up of a plane without a model row.
inline constexpr uint32_t kCharterModelMissing = 2612141641u;
// game/aircraft_condition.cpp: a repair amount of the maintenance plug-in refused.
inline constexpr uint32_t kRepRepairAmountRefused = 2612141660u;
// game/payload_fuel.cpp: an employee's fuel bill at an airport code the location database does not know.
inline constexpr uint32_t kFuelAirportUnknown = 2612141661u;
// game/economy/aircraft_market.cpp: catch-all of InsertUsedAircraft.
inline constexpr uint32_t kInsertUsedAircraft = 2612141800u;
// game/missions/mission_generator.cpp: catch-all of the generator's thread body.
inline constexpr uint32_t kMissionGeneratorThread = 2612141820u;
// game/flight/update_loop.cpp: the abort of a flight could not reset its missions.
inline constexpr uint32_t kAbortFlightReset = 2612141850u;
// game/missions/builders/custom_missions.cpp: a custom scene code of fewer than six digits.
inline constexpr uint32_t kCustomSetValueShort = 2612141990u;
// views/dialogs/airplane_check_view.cpp: catch-all of the aircraft check dialog's buttons.
inline constexpr uint32_t kInspectionButton = 2612142050u;
// views/dialogs/airplane_check_view.cpp: catch-all of the aircraft check dialog's timer.
inline constexpr uint32_t kInspectionTimer = 2612142051u;
// game/flight/objects/rescue_scene.cpp: an object of a rescue scene could not be loaded.
inline constexpr uint32_t kRescueObjectLoad = 2612142090u;
// views/tablet/flight_shedule.cpp: catch-all of accepting a schedule variant.
inline constexpr uint32_t kSheduleAccept = 2612142340u;
// views/tablet/flight_shedule.cpp: clearing the unaccepted legs when the schedule window goes.
inline constexpr uint32_t kSheduleWindowClear = 2612142341u;
// views/tablet/flight_shedule_core.cpp: a leg's flight time estimate is no number of minutes.
inline constexpr uint32_t kSheduleFlightTime = 2612142320u;
// game/import/airport_loader.cpp: an apt.dat file refused (header, line or end marker).
inline constexpr uint32_t kAptFileRefused = 2612151005u;
// game/import/airport_loader.cpp: an airport dropped for want of a code, a position or a country.
inline constexpr uint32_t kAptAirportDropped = 2612151006u;
// game/import/airport_loader.cpp: an airport skipped for a row that cannot be read.
inline constexpr uint32_t kAptAirportSkipped = 2612161901u;
// game/import/airport_loader.cpp: an apt.dat file changed while it was read.
inline constexpr uint32_t kAptFileChanged = 2612161902u;
// views/map/map_lookup.cpp: catch-all of the map's look-up thread.
inline constexpr uint32_t kMapLookup = 2612151401u;
// views/map/map_lookup.cpp: the look-up thread's read of a destination's fuel values.
inline constexpr uint32_t kMapLookupFuel = 2612151403u;
// views/map/map_draw_pass.cpp: catch-all of the map's draw pass.
inline constexpr uint32_t kMapDrawPass = 2612151402u;
// views/main/custom_mission_file.cpp: an imported template with an unknown airport or mission type.
inline constexpr uint32_t kCustomImportRefused = 2612151620u;
// online/installation_identity.cpp: the identity file may be read by others.
inline constexpr uint32_t kIdentityFileOpen = 2612151801u;
// online/position_update_com.cpp: the last position stamp could not be written.
inline constexpr uint32_t kPositionStampNotKept = 2612230101u;
// online/tcp_server_com.cpp: a request too long for the split header, not sent.
inline constexpr uint32_t kServerRequestTooLarge = 2612151802u;
// online/tcp_server_com.cpp: the connection or its TLS check failed.
inline constexpr uint32_t kServerConnectFailed = 2612151803u;
// online/tcp_server_com.cpp: an image size that is no number or too large.
inline constexpr uint32_t kServerImageRefused = 2612151804u;
// online/tcp_server_com.cpp: too many images in one download.
inline constexpr uint32_t kServerImageCountRefused = 2612151805u;
// online/tcp_server_com.cpp: a reply longer than the client takes.
inline constexpr uint32_t kServerReplyTooLarge = 2612151806u;
// online/set_user_data_com.cpp: the company logo could not be read whole.
inline constexpr uint32_t kLogoUnreadable = 2612158601u;
// online/set_user_data_com.cpp: a server image with a refused name or type.
inline constexpr uint32_t kServerImageNameRefused = 2612158602u;
// online/set_user_data_com.cpp: a server image whose bytes differ from its size.
inline constexpr uint32_t kServerImageIncomplete = 2612158603u;
// online/set_user_data_com.cpp: a server image file that could not be written.
inline constexpr uint32_t kServerImageWrite = 2612158604u;
// online/tcp_server_com.cpp: an image over the size or total limit, refused before its bytes.
inline constexpr uint32_t kServerImageOverLimit = 2612199111u;
// online/get_user_data_com.cpp: a reply of more rows or cells than the limits.
inline constexpr uint32_t kServerReplyRowsRefused = 2612199112u;
// online/set_user_data_com.cpp: a new logo that could not be put in place of the stored one.
inline constexpr uint32_t kServerImageReplace = 2612199113u;
// online/tcp_server_com.cpp: a save, upload or logo upload whose reply does not confirm it.
inline constexpr uint32_t kServerUnconfirmed = 2612201101u;
// views/employees/employee_window.cpp: catch-all of the employee map's centre.
inline constexpr uint32_t kEmployeeMapCenter = 2612151830u;
// database/unit_of_work.cpp: an attach schema name refused.
inline constexpr uint32_t kUnitAttachRefused = 2612158811u;
// database/unit_of_work.cpp: a joined unit whose open unit lacks the schema.
inline constexpr uint32_t kUnitAttachMissing = 2612158813u;
// online/account_restore.cpp: catch-all of reading and checking the server copy.
inline constexpr uint32_t kRestoreReadFailed = 2612158814u;
// online/account_restore.cpp: a restore told to stop before its commit.
inline constexpr uint32_t kRestoreStopped = 2612211530u;
// core/job.h: a job's work threw.
inline constexpr uint32_t kJobWorkFailed = 2612160001u;

struct Listed {
    uint32_t code;
    const char* name;
};

// Every code above, for the uniqueness checks.
inline constexpr Listed kListed[] = {
    {kMenuBarDraw, "kMenuBarDraw"},
    {kWindowOnTimer, "kWindowOnTimer"},
    {kReaderGetDbData, "kReaderGetDbData"},
    {kBindingOnReadFinished, "kBindingOnReadFinished"},
    {kBindingSelectRecord, "kBindingSelectRecord"},
    {kGeoReferenceNoConnection, "kGeoReferenceNoConnection"},
    {kSchemaRowCount, "kSchemaRowCount"},
    {kSchemaBadName, "kSchemaBadName"},
    {kBindingGetComboData, "kBindingGetComboData"},
    {kBindingBadName, "kBindingBadName"},
    {kWindowRender, "kWindowRender"},
    {kButtonOnLButtonUp, "kButtonOnLButtonUp"},
    {kAircraftPathRefused, "kAircraftPathRefused"},
    {kCommandHandler, "kCommandHandler"},
    {kXPluginEnable, "kXPluginEnable"},
    {kStartupIniNotWritten, "kStartupIniNotWritten"},
    {kInstallDataMissing, "kInstallDataMissing"},
    {kStartInitChain, "kStartInitChain"},
    {kWaitForDatabaseInit, "kWaitForDatabaseInit"},
    {kInitStageMachine, "kInitStageMachine"},
    {kRestartInit, "kRestartInit"},
    {kRestoreRestart, "kRestoreRestart"},
    {kMapCreated, "kMapCreated"},
    {kMapDraw, "kMapDraw"},
    {kMapIcons, "kMapIcons"},
    {kMapLabels, "kMapLabels"},
    {kMapLookup, "kMapLookup"},
    {kMapDrawPass, "kMapDrawPass"},
    {kMapLookupFuel, "kMapLookupFuel"},
    {kCamControl, "kCamControl"},
    {kCamDraw, "kCamDraw"},
    {kPositionHold, "kPositionHold"},
    {kVersionStepIniNotWritten, "kVersionStepIniNotWritten"},
    {kFlightPlanNotWritten, "kFlightPlanNotWritten"},
    {kSeedTableUnknown, "kSeedTableUnknown"},
    {kForeignDatabase, "kForeignDatabase"},
    {kEmptyGameDatabase, "kEmptyGameDatabase"},
    {kDeleteAllColumnRefused, "kDeleteAllColumnRefused"},
    {kLoopInitDatabaseThread, "kLoopInitDatabaseThread"},
    {kLoopLocationInitData, "kLoopLocationInitData"},
    {kLoopCitieLoaderThread, "kLoopCitieLoaderThread"},
    {kLoopAirportLoaderThread, "kLoopAirportLoaderThread"},
    {kLoopAirplaneLoaderThread, "kLoopAirplaneLoaderThread"},
    {kLoopInitAiportDataThread, "kLoopInitAiportDataThread"},
    {kLoopCheckObjFilesThread, "kLoopCheckObjFilesThread"},
    {kLoopLoadObjFilesThread, "kLoopLoadObjFilesThread"},
    {kLoopVersionComThread, "kLoopVersionComThread"},
    {kLoopMissionGeneratorThread, "kLoopMissionGeneratorThread"},
    {kLoopMissionGeneratorBKThread, "kLoopMissionGeneratorBKThread"},
    {kLoopEmployeeThread, "kLoopEmployeeThread"},
    {kLoopDataSync, "kLoopDataSync"},
    {kLoopGetUserDataThread, "kLoopGetUserDataThread"},
    {kLoopMplUserDataComThread, "kLoopMplUserDataComThread"},
    {kLoopPositionUpdateThread, "kLoopPositionUpdateThread"},
    {kHandleMenu, "kHandleMenu"},
    {kShellGameUpdate, "kShellGameUpdate"},
    {kDriverGameUpdate, "kDriverGameUpdate"},
    {kUnitPartFailed, "kUnitPartFailed"},
    {kUnitAfterCommit, "kUnitAfterCommit"},
    {kRelocateUnknownAirport, "kRelocateUnknownAirport"},
    {kCharterModelMissing, "kCharterModelMissing"},
    {kRepRepairAmountRefused, "kRepRepairAmountRefused"},
    {kFuelAirportUnknown, "kFuelAirportUnknown"},
    {kInsertUsedAircraft, "kInsertUsedAircraft"},
    {kMissionGeneratorThread, "kMissionGeneratorThread"},
    {kAbortFlightReset, "kAbortFlightReset"},
    {kCustomSetValueShort, "kCustomSetValueShort"},
    {kInspectionButton, "kInspectionButton"},
    {kInspectionTimer, "kInspectionTimer"},
    {kRescueObjectLoad, "kRescueObjectLoad"},
    {kSheduleAccept, "kSheduleAccept"},
    {kSheduleWindowClear, "kSheduleWindowClear"},
    {kSheduleFlightTime, "kSheduleFlightTime"},
    {kAptFileRefused, "kAptFileRefused"},
    {kAptAirportDropped, "kAptAirportDropped"},
    {kAptAirportSkipped, "kAptAirportSkipped"},
    {kAptFileChanged, "kAptFileChanged"},
    {kCustomImportRefused, "kCustomImportRefused"},
    {kIdentityFileOpen, "kIdentityFileOpen"},
    {kPositionStampNotKept, "kPositionStampNotKept"},
    {kServerRequestTooLarge, "kServerRequestTooLarge"},
    {kServerConnectFailed, "kServerConnectFailed"},
    {kServerImageRefused, "kServerImageRefused"},
    {kServerImageCountRefused, "kServerImageCountRefused"},
    {kServerReplyTooLarge, "kServerReplyTooLarge"},
    {kEmployeeMapCenter, "kEmployeeMapCenter"},
    {kLogoUnreadable, "kLogoUnreadable"},
    {kServerImageNameRefused, "kServerImageNameRefused"},
    {kServerImageIncomplete, "kServerImageIncomplete"},
    {kServerImageWrite, "kServerImageWrite"},
    {kServerImageOverLimit, "kServerImageOverLimit"},
    {kServerReplyRowsRefused, "kServerReplyRowsRefused"},
    {kServerImageReplace, "kServerImageReplace"},
    {kServerUnconfirmed, "kServerUnconfirmed"},
    {kUnitAttachRefused, "kUnitAttachRefused"},
    {kUnitAttachMissing, "kUnitAttachMissing"},
    {kRestoreReadFailed, "kRestoreReadFailed"},
    {kRestoreStopped, "kRestoreStopped"},
    {kJobWorkFailed, "kJobWorkFailed"},
};

}  // namespace error_code
