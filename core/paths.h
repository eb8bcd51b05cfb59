// Where the plug-in's files lie: the simulator's tree, the plug-in folder
// and the player's data folder. Folder getters end with the separator.
#pragma once

#include "core/xstring.h"

enum DB_TYPE {
    DB_UNDEF = 0,
    LOC_DATA = 1,
    GAME_DATA = 2,
    MPLY_DATA = 3,
    SURFCE_DATA = 4,
    BAKUP_DATA = 5,
    INSTALL_DB = 6,
    USR_DATA = 7,
    XP11_LOC_DATA = 8,
    SYNC_DATA = 9,
};

// Under the simulator root.
XString global_get_plugin_path();
XString global_get_sounds_path();
XString global_get_textures_path();
XString global_get_music_path();
XString global_get_64_path();
// The plug-in module itself (no trailing separator).
XString global_get_xpl_path();
XString global_get_missiondata_path();
XString global_get_64_data_path();
XString global_get_tmp_images_path();
XString global_get_aircraft_path();
XString global_get_custom_scenery_path();
XString global_get_global_airports_path();
XString global_get_default_scenery_path();
XString global_get_rep_preferences_path();
XString global_get_fms_plans_path();

// The training device's flight-plan folder: [SETTINGS] trainer_fpln_path,
// else a folder below the user's data folder.
XString global_get_trainer_fpln_path();

// The user's documents folder stand-in (no trailing separator).
XString global_get_documents_path();
// The player's data folder (no trailing separator): [SETTINGS]
// durar_data_path when usable, else the documents folder and "Zoltair".
XString global_get_data_path();
XString global_get_data_path_copy();

// Sub-folders of the data folder, created on first use.
XString global_get_export_path();
XString global_get_import_path();
XString global_get_music_data_path();
XString global_get_objects_path();
XString global_get_database_path();

// Database file of a kind; utf8 receives the form the database layer opens.
// Other kinds give an empty text and leave utf8 unchanged.
XString global_get_db_file_path(int kind, XString& utf8);

// True for a relative name that stays inside the folder it is read in: not
// empty, not absolute, no ".." segment and no NUL. Decided by the text, so a
// link the player put inside the folder may lead anywhere.
bool global_name_stays_inside(const XString& name);
// path itself when it is folder followed by a name that stays inside it (the
// folder itself excluded); else an empty text.
XString global_path_inside(const XString& path, const XString& folder);

// Start-up: forget the five data sub-folders.
void global_reset_data_folder_caches();
// Forget every cached path (tests that change the simulator root or settings).
void global_reset_all_path_caches();
