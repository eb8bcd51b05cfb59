#include "plugin/window_table.h"

#include <cstring>

namespace {

WindowDesc Row(uint32_t kind, uint32_t parent, const char* name, uint8_t shownWhileRunning,
               uint32_t textId, int32_t left, int32_t top, int32_t width, int32_t height,
               uint8_t rectFlag, uint8_t fixedWidth, uint8_t minSize) {
    WindowDesc d;
    d.kind = kind;
    d.parent = parent;
    d.name = name;
    d.shownWhileRunning = shownWhileRunning;
    d.textId = textId;
    d.left = left;
    d.top = top;
    d.width = width;
    d.height = height;
    d.rectFlag = rectFlag;
    d.fixedWidth = fixedWidth;
    d.minSize = minSize;
    return d;
}

WindowDesc EndRow() {
    WindowDesc d = Row(0, 0, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    d.end = nullptr;
    return d;
}

const WindowDesc kTable[] = {
    Row(100, 0, "Zoltair", 1, 629, 0, 0, 0, 0, 0, 0, 1),
    Row(2, 100, "Zoltair", 1, 108, 550, 50, 925, 780, 0, 0, 1),
    Row(2, 100, "XTablet", 1, 110, 0, 0, 255, 440, 1, 1, 1),
    Row(4, 100, "----------", 1, 116, 0, 0, 0, 0, 0, 0, 1),
    Row(2, 100, "XMap", 1, 115, 0, 0, 715, 600, 1, 0, 1),
    Row(4, 100, "----------", 1, 116, 0, 0, 0, 0, 0, 0, 1),
    Row(2, 100, "ZOLT-Employee", 1, 1147, 550, 50, 750, 810, 0, 0, 1),
    Row(2, 0, "XCustom", 1, 431, 0, 0, 720, 750, 1, 0, 1),
    Row(2, 0, "Notepad", 1, 1186, 550, 50, 555, 500, 0, 0, 1),
    Row(2, 0, "ZOLT-Settings", 1, 109, 550, 50, 810, 820, 0, 0, 1),
    // The server backup has its own entry; the rows of kind 10 after the
    // survival window belong to the supporter, airline and chat windows.
    Row(2, 0, "Restore", 1, 2612158901u, 0, 0, 800, 600, 1, 1, 1),
    Row(4, 0, "----------", 1, 116, 0, 0, 0, 0, 0, 0, 1),
    Row(200, 0, "Support", 1, 1449, 0, 0, 0, 0, 0, 0, 1),
    Row(2, 200, "Patchnotes", 1, 1162, 550, 50, 650, 650, 0, 0, 1),
    Row(2, 200, "Support-Window", 1, 547, 550, 50, 530, 450, 0, 1, 1),
    Row(4, 0, "----------", 1, 116, 0, 0, 0, 0, 0, 0, 1),
    Row(2, 0, "start_stop", 0, 347, 0, 0, 0, 0, 0, 0, 1),
    Row(2, 0, "start_stop", 1, 348, 0, 0, 0, 0, 0, 0, 1),
    Row(10, 0, "ErrorMsg", 1, 0, 0, 0, 400, 400, 1, 1, 1),
    Row(10, 0, "SplashScreen", 1, 0, 0, 0, 400, 400, 1, 1, 1),
    Row(10, 0, "SetFBO", 1, 135, 0, 0, 420, 425, 1, 1, 1),
    Row(10, 0, "ForceSetFBO", 1, 135, 0, 0, 420, 425, 1, 1, 1),
    Row(10, 0, "InitLoad", 1, 131, 0, 0, 420, 420, 1, 1, 1),
    Row(10, 0, "Shedule", 1, 358, 0, 0, 550, 450, 1, 1, 1),
    Row(10, 0, "FerryFlight", 1, 358, 0, 0, 500, 450, 1, 1, 1),
    Row(10, 0, "ZOLT-Survival", 1, 0, 0, 0, 250, 400, 1, 1, 1),
    Row(10, 0, "Patreon", 1, 1449, 550, 50, 530, 240, 0, 1, 1),
    Row(10, 0, "airline_online", 1, 1485, 550, 50, 800, 700, 0, 1, 1),
    Row(10, 0, "Multiplayer_Chat", 1, 1363, 0, 0, 700, 300, 1, 0, 1),
    Row(10, 0, "Multiplayer_Users", 1, 1363, 550, 50, 700, 300, 0, 0, 1),
    EndRow(),
};

constexpr size_t kRows = sizeof(kTable) / sizeof(kTable[0]) - 1;

}  // namespace

const WindowDesc* WindowTable() { return kTable; }

size_t WindowTableSize() { return kRows; }

const WindowDesc* FindWindowDesc(const XString& name) {
    for (size_t i = 0; i < kRows; ++i) {
        const WindowDesc& row = kTable[i];
        if (row.kind == kRowMainSubMenu || row.kind == kRowSupportSubMenu) continue;
        if (row.name && name == row.name) return &row;
    }
    return nullptr;
}
