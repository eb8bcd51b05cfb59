// Element descriptor records of the layout tables, type and alignment codes,
// and the small records and callback types the windows pass around.
#pragma once

#include <cstdint>
#include <functional>

#include "core/datacont.h"
#include "core/valuetypes.h"
#include "core/xstring.h"

// Element type codes of the layout tables.
enum ElemType : int32_t {
    ELEM_UNDEF = 0,
    ELEM_EDIT = 1,
    ELEM_BUTTON = 2,
    ELEM_TAB = 3,
    ELEM_LIST = 4,
    ELEM_COMBO = 5,
    ELEM_CHECKBUTT = 6,
    ELEM_STAR_RATING = 7,
    ELEM_COMBO_LIST = 8,
    ELEM_TEXT = 9,
    ELEM_PICTURE = 10,
    ELEM_SUBVIEW = 11,
    ELEM_MEMO = 12,
    ELEM_BUTTON_BAR = 13,
    ELEM_GROUPBOX = 14,
    ELEM_WINDOW = 20,
    ELEM_MAP = 21,
    ELEM_LOAD = 22,
    ELEM_RATING = 23,
    ELEM_FIXED_LIST = 24,
    ELEM_FIXED_SUBVIEW = 25,
    ELEM_MULTI_LIST = 26,
    ELEM_TIME_BAR = 27,
    ELEM_BOTTOM_SUBVIEW = 28,
    ELEM_CHECKBUTT_FULL = 29,
    ELEM_SLIDER = 30,
    ELEM_EMPL_MAP = 31,
    ELEM_TEXT_BOLD = 32,
    ELEM_KEY_BUTTON_BAR = 33,
    ELEM_BIG_FONT_BUTTON = 34,
    ELEM_EDIT_MEMO = 35,
    ELEM_CHAT_MEMO = 36,
    ELEM_WEB_SUBVIEW = 37,
};

enum ElemAlign : int32_t { ALIGN_LEFT = 1, ALIGN_CENTER = 2, ALIGN_RIGHT = 3 };

// One record of an element table. A table ends with the record whose `end`
// is null; that field is tested before any other.
struct ElementDesc {
    int32_t id = 0;
    int32_t parent = 0;
    int32_t page = 0;
    int32_t type = ELEM_UNDEF;
    const char* name = "";
    int32_t textId = 0;
    int32_t style = 0;
    uint8_t W = 0;  // right edge bound to the container's
    uint8_t H = 0;  // bottom edge bound to the container's
    uint8_t B = 0;  // follows the bottom of the top-level window
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    uint8_t K = 0;  // the type's own switch: numbers only (edit), frame (picture), a bar of tabs on top (tab)
    uint8_t D = 0;  // disabled
    int32_t align = ALIGN_LEFT;
    const char* select = "";
    const char* from = "";
    const char* where = "";
    const char* order = "";
    const char* group = "";
    const char* sixth = "";
    int32_t db = 0;
    int32_t decimals = 2;
    const char* end = "";
};

// One tab page or list column; a table ends with the record whose `end` is null.
struct SubElementDesc {
    int32_t owner = 0;
    int32_t index = 0;
    int32_t textId = 0;
    const char* text1 = "";
    const char* field = "";
    const char* tag = "";
    int32_t align = ALIGN_LEFT;
    const char* end = "";
};

// Combo item.
struct ComboRow {
    uint32_t elementId = 0;
    int32_t value = 0;
    uint32_t kind = 20;
    XString text;
    Int_RECT rect;
    int32_t textWidth = 0;
    uint8_t disabled = 0;
    Int_COLOR back;
    Int_COLOR second{0, 0, 0, 1.0f};
    Int_COLOR textColor;
    XString text2;
};

// Picture of a list cell.
struct texture_info {
    int32_t key = 0;
    XString column;
    XString file;
    uint8_t flag1 = 1;  // the picture keeps its aspect (KeepsAspect)
    uint8_t flag2 = 1;  // the picture alone, no cell text after it (PictureOnly)
    int32_t number = 0;
    uint32_t textureId = 0;
    Int_RECT size;
    XString text;

    bool KeepsAspect() const { return flag1 != 0; }
    bool PictureOnly() const { return flag2 != 0; }
};

// Answer of a message box: 6 yes, 7 no.
using MsgBoxCallback = std::function<void(int answer, DataCont value, int msgId)>;
// Answer of a modal dialog.
using ModalResultCallback = std::function<void(DataCont value, bool confirmed)>;
// Element event callback (declared for completeness).
using ElementEventCallback = std::function<void(int elementIndex, DataCont value, int extra)>;

struct MessageBoxRequest {
    uint32_t msgId = 0;
    DataCont value;
    XString title;
    XString text;
    MsgBoxCallback cb;
    bool flag = false;
};

// Types of other subsystems that the element slots name.
struct ChatEntry;
struct TimeBarEntry;
struct route;
