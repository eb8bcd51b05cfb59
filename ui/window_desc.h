// One row of the window table: what a top-level window is built from.
#pragma once

#include <cstdint>

struct WindowDesc {
    uint32_t kind = 10;
    uint32_t parent = 0;
    const char* name = "";
    uint8_t shownWhileRunning = 1;
    uint32_t textId = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    void* simWindow = nullptr;
    uint8_t rectFlag = 0;
    uint8_t fixedWidth = 0;
    uint8_t minSize = 1;
    const char* texts[6] = {"", "", "", "", "", ""};
    uint8_t byte = 0;
    const char* end = "";
};
