// The lines of the mission result view: flight points (page 1), contract
// requirements (page 2); the settlement lines (page 3) are the shared table
// of ui/layouts/mission_result_view_layout.h.
#pragma once

#include <cstdint>

#include "core/valuetypes.h"
#include "core/xstring.h"

// One line of the flight points page.
struct ResultPointsLine {
    int32_t ratingType = 0;  // 1500: a rule
    uint8_t hideWithoutPoints = 0;
    uint8_t showNegative = 0;
    uint8_t spare = 0;
    uint8_t revealed = 0;
    Int_COLOR color{0, 0, 0, 1.0f};  // of the value text
    XString label;
    int32_t spare2 = 0;
    int32_t labelWidth = 0;  // font 0
    XString valueText;
    XString spareText;
    int32_t labelLength = 0;
    int32_t spare3 = 0;
};

// One line of the contract requirement page.
struct ResultRatingLine {
    XString label;
    int32_t maxPoints = 0;
    int32_t actPoints = 0;
    XString valueText;
    Int_COLOR color{0, 0, 0, 1.0f};
    XString spareText;
    int32_t spare1 = 0;
    int32_t spare2 = 0;
    int32_t labelWidth = 0;  // font 0
    uint32_t revealed = 0;
};
