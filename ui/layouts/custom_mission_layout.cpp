// The scene editor's element table and its sub-element table.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
// Sub-element rows: owner, index, text, field, tag, align.
#include "ui/layouts/custom_mission_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XCustomMissionElements[kXCustomMissionElementCount] = {
    // the window's tab and the location page
    /* 0 */ Row("scene_edit_tab", ELEM_TAB, 600, 0, 0, 0, 0, 0, 0, 0, 0, F_W | F_H | F_K, ALIGN_LEFT, "", 2),
    /* 1 */ Row("rescue_dest_subview", ELEM_SUBVIEW, 220, 600, 1, 0, 2, 400, 600, 0, 0, F_W | F_H | F_K, ALIGN_LEFT, "", 2),
    /* 2 */ Row("loc_name", ELEM_EDIT, 222, 220, 0, 80, 0, 150, 25, TextId(449), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 3 */ Row("loc_lat", ELEM_EDIT, 221, 220, 0, 80, 30, 150, 25, TextId(447), 0, F_NONE, ALIGN_RIGHT, "", 8),
    /* 4 */ Row("loc_lon", ELEM_EDIT, 222, 220, 0, 80, 60, 150, 25, TextId(448), 0, F_NONE, ALIGN_RIGHT, "", 8),
    /* 5 */ Row("cam_position", ELEM_BUTTON, 227, 220, 0, 245, 0, 100, 25, TextId(461), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 6 */ Row("preview", ELEM_BUTTON, 509, 220, 0, 245, 60, 100, 25, TextId(450), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 7 */ Row("preview_info", ELEM_TEXT, 509, 220, 0, 245, 95, 200, 25, TextId(758), 100, F_K, ALIGN_LEFT, "", 2),
    /* 8 */ Row("search_dest", ELEM_BUTTON, 223, 220, 0, 550, 0, 70, 30, 0, 201, F_W, ALIGN_CENTER, "", 2),
    /* 9 */ Row("change", ELEM_BUTTON, 224, 220, 0, 550, 35, 70, 30, 0, 202, F_W, ALIGN_CENTER, "", 2),
    /* 10 */ Row("delete_dest", ELEM_BUTTON, 225, 220, 0, 550, 70, 70, 30, 0, 204, F_W, ALIGN_CENTER, "", 2),
    /* 11 */ Row("auto_load_in_range", ELEM_CHECKBUTT, 510, 220, 0, 590, 5, 80, 25, TextId(649), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 12 */ Row("spawn_random_scene", ELEM_CHECKBUTT, 510, 220, 0, 590, 30, 80, 25, TextId(670), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 13 */ Row("in_minutes_info", ELEM_TEXT, 4, 220, 0, 420, 60, 200, 25, TextId(671), 100, F_K, ALIGN_LEFT, "", 2),
    /* 14 */ Row("import_scene", ELEM_BUTTON, 511, 220, 0, 0, 120, 80, 25, TextId(615), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 15 */ Row("export_scene", ELEM_BUTTON, 512, 220, 0, 90, 120, 80, 25, TextId(616), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 16 */ Row("dest_list", ELEM_LIST, 226, 220, 0, 0, 150, 400, 450, 0, 0, F_W | F_H, ALIGN_LEFT, "", 2),
    // the scene page
    /* 17 */ Row("scene_subview", ELEM_SUBVIEW, 110, 600, 2, 0, 2, 400, 600, 0, 0, F_W | F_H | F_K, ALIGN_LEFT, "", 2),
    /* 18 */ Row("scene_name", ELEM_EDIT, 91, 110, 0, 80, 0, 150, 25, TextId(440), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 19 */ Row("search_scene", ELEM_BUTTON, 506, 110, 0, 550, 0, 70, 30, 0, 201, F_W, ALIGN_CENTER, "", 2),
    /* 20 */ Row("change", ELEM_BUTTON, 507, 110, 0, 550, 35, 70, 30, 0, 202, F_W, ALIGN_CENTER, "", 2),
    /* 21 */ Row("delete_scene", ELEM_BUTTON, 508, 110, 0, 550, 70, 70, 30, 0, 204, F_W, ALIGN_CENTER, "", 2),
    /* 22 */ Row("preview_scene", ELEM_BUTTON, 509, 110, 0, 250, 0, 80, 25, TextId(450), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 23 */ Row("snene_list", ELEM_LIST, 510, 110, 0, 0, 105, 400, 100, 0, 0, F_W, ALIGN_LEFT, "", 2),
    /* 24 */ Row("scene_edit_tab", ELEM_TAB, 511, 110, 0, 0, 215, 0, 0, 0, 0, F_W | F_H | F_K, ALIGN_LEFT, "", 2),
    // inner tab, page 1: objects in the scene and objects to add
    /* 25 */ Row("objects_added_subview", ELEM_SUBVIEW, 120, 511, 1, 0, 0, 240, 220, 0, 0, F_H | F_K, ALIGN_LEFT, "", 2),
    /* 26 */ Row("", ELEM_GROUPBOX, 121, 120, 0, 0, 5, 140, 20, TextId(432), 0, F_W, ALIGN_LEFT, "", 2),
    /* 27 */ Row("snene_object_list", ELEM_FIXED_LIST, 123, 120, 0, 0, 30, 400, 285, 0, 0, F_W | F_H | F_B, ALIGN_LEFT, "", 2),
    /* 28 */ Row("set_zurd", ELEM_BUTTON, 319, 511, 1, 241, 100, 49, 25, TextId(436), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 29 */ Row("erase_zurd", ELEM_BUTTON, 319, 511, 1, 241, 130, 49, 25, TextId(437), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 30 */ Row("objects_to_add_subview", ELEM_SUBVIEW, 180, 511, 1, 290, 0, 240, 600, 0, 0, F_W | F_H | F_K, ALIGN_LEFT, "", 2),
    /* 31 */ Row("", ELEM_GROUPBOX, 181, 180, 0, 0, 5, 140, 20, TextId(434), 0, F_W, ALIGN_LEFT, "", 2),
    /* 32 */ Row("preview_on_rec", ELEM_CHECKBUTT, 510, 180, 0, 50, 27, 80, 25, TextId(669), 0, F_W, ALIGN_LEFT, "", 2),
    /* 33 */ Row("favorite", ELEM_CHECKBUTT, 510, 180, 0, 150, 27, 80, 25, TextId(750), 0, F_W, ALIGN_LEFT, "", 2),
    /* 34 */ Row("check_files", ELEM_BUTTON, 511, 180, 0, 150, 20, 140, 25, TextId(611), 0, F_W, ALIGN_CENTER, "", 2),
    /* 35 */ Row("custom_folder", ELEM_COMBO, 585, 180, 0, 50, 50, 80, 25, TextId(433), 0, F_W, ALIGN_LEFT, "", 2),
    /* 36 */ Row("object_list", ELEM_FIXED_LIST, 183, 180, 0, 0, 80, 400, 240, 0, 0, F_W | F_H, ALIGN_LEFT, "", 2),
    // inner tab, page 2: placement editor
    /* 37 */ Row("edit_scene_subview", ELEM_SUBVIEW, 224, 511, 2, 0, 0, 240, 600, 0, 0, F_W | F_H | F_K, ALIGN_LEFT, "", 2),
    /* 38 */ Row("scene_obj_list", ELEM_LIST, 225, 224, 0, 0, 0, 320, 400, 0, 0, F_H, ALIGN_LEFT, "", 2),
    /* 39 */ Row("", ELEM_GROUPBOX, 230, 224, 0, 330, 0, 140, 20, TextId(590), 0, F_W, ALIGN_LEFT, "", 2),
    /* 40 */ Row("rotate_left", ELEM_BUTTON, 230, 224, 0, 330, 20, 90, 25, TextId(455), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 41 */ Row("rotate_rigth", ELEM_BUTTON, 230, 224, 0, 430, 20, 90, 25, TextId(456), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 42 */ Row("reset", ELEM_BUTTON, 230, 224, 0, 560, 20, 90, 25, TextId(751), 0, F_W, ALIGN_CENTER, "", 2),
    /* 43 */ Row("size0", ELEM_BUTTON, 226, 224, 0, 330, 50, 40, 25, TextId(1316), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 44 */ Row("size1", ELEM_BUTTON, 226, 224, 0, 380, 50, 40, 25, TextId(591), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 45 */ Row("size2", ELEM_BUTTON, 227, 224, 0, 430, 50, 40, 25, TextId(592), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 46 */ Row("size3", ELEM_BUTTON, 227, 224, 0, 480, 50, 40, 25, TextId(593), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 47 */ Row("move_top", ELEM_BUTTON, 226, 224, 0, 395, 95, 45, 25, TextId(457), 0, F_B, ALIGN_CENTER, "", 2),
    /* 48 */ Row("move_left", ELEM_BUTTON, 227, 224, 0, 330, 130, 45, 25, TextId(458), 0, F_B, ALIGN_CENTER, "", 2),
    /* 49 */ Row("move_bottom", ELEM_BUTTON, 228, 224, 0, 395, 170, 45, 25, TextId(459), 0, F_B, ALIGN_CENTER, "", 2),
    /* 50 */ Row("move_right", ELEM_BUTTON, 229, 224, 0, 460, 130, 45, 25, TextId(460), 0, F_B, ALIGN_CENTER, "", 2),
    /* 51 */ Row("move_up", ELEM_BUTTON, 229, 224, 0, 530, 95, 45, 25, TextId(1313), 0, F_B, ALIGN_CENTER, "", 2),
    /* 52 */ Row("move_down", ELEM_BUTTON, 229, 224, 0, 530, 130, 45, 25, TextId(1314), 0, F_B, ALIGN_CENTER, "", 2),
    /* 53 */ EndRow(0, ALIGN_CENTER),
};

const SubElementDesc XCustomMissionSubElements[kXCustomMissionSubElementCount] = {
    /* 0 */ SubRow(100, 1, TextId(586), "", "", ALIGN_CENTER),
    /* 1 */ SubRow(100, 2, TextId(587), "", "", ALIGN_CENTER),
    /* 2 */ SubRow(510, 5, TextId(443), "scene_name", "", ALIGN_LEFT),
    /* 3 */ SubRow(511, 1, TextId(451), "", "", ALIGN_CENTER),
    /* 4 */ SubRow(511, 2, TextId(452), "", "", ALIGN_CENTER),
    /* 5 */ SubRow(123, 2, TextId(355), "file_name", "", ALIGN_LEFT),
    /* 6 */ SubRow(123, 2, TextId(356), "folder", "", ALIGN_LEFT),
    /* 7 */ SubRow(225, 2, TextId(355), "file_name", "", ALIGN_LEFT),
    /* 8 */ SubRow(225, 2, TextId(441), "x_offset", "", ALIGN_RIGHT),
    /* 9 */ SubRow(225, 2, TextId(442), "z_offset", "", ALIGN_RIGHT),
    /* 10 */ SubRow(225, 2, TextId(1312), "y_offset", "", ALIGN_RIGHT),
    /* 11 */ SubRow(225, 2, TextId(357), "rotate_by", "", ALIGN_RIGHT),
    /* 12 */ SubRow(183, 2, TextId(355), "file_name", "", ALIGN_LEFT),
    /* 13 */ SubRow(183, 2, TextId(736), "favorite", "", ALIGN_CENTER),
    /* 14 */ SubRow(183, 2, TextId(356), "folder", "", ALIGN_LEFT),
    /* 15 */ SubRow(226, 2, TextId(446), "loc_name", "", ALIGN_LEFT),
    /* 16 */ SubRow(226, 2, TextId(444), "loc_lat", "", ALIGN_RIGHT),
    /* 17 */ SubRow(226, 2, TextId(445), "loc_lon", "", ALIGN_RIGHT),
    /* 18 */ SubRow(226, 2, TextId(744), "auto_load_in_range", "", ALIGN_CENTER),
    /* 19 */ SubRow(226, 2, TextId(745), "spawn_random_scene", "", ALIGN_CENTER),
    /* 20 */ SubRow(600, 1, TextId(465), "", "", ALIGN_CENTER),
    /* 21 */ SubRow(600, 2, TextId(431), "", "", ALIGN_CENTER),
    /* 22 */ SubRow(32, 2, TextId(446), "loc_name", "", ALIGN_LEFT),
    /* 23 */ SubRow(32, 2, TextId(444), "loc_lat", "", ALIGN_RIGHT),
    /* 24 */ SubRow(32, 2, TextId(445), "loc_lon", "", ALIGN_RIGHT),
    /* 25 */ SubRow(32, 2, TextId(672), "auto_load_in_range", "", ALIGN_CENTER),
    /* 26 */ SubRow(32, 2, TextId(673), "spawn_random_scene", "", ALIGN_CENTER),
    /* 27 */ SubEndRow(),
};
// clang-format on

}  // namespace layouts
