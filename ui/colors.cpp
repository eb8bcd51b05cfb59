#include "ui/colors.h"

#include <cstring>

#include "core/reset_registry.h"
#include "ui/toolkit_state.h"

namespace {

struct Palette {
    Int_COLOR windowBack, clientBack, titleBar, text, memoText, accentLine, border, borderHover, borderFocus,
        scrollBar, progress, buttonBack, buttonFace, buttonActive, buttonAccent, buttonText, buttonDisabled,
        buttonTextDisabled, buttonFrame, buttonFrameFocus, checkBox, editBack, editBackHover, groupBox,
        groupBoxTitle, okGreen;
};

// Schemes 1 Standard, 2 Dark, 3 Glass, 4 X-Plane.
const Palette kPalettes[4] = {
    {
        {235, 235, 235, 1.0f}, {245, 245, 245, 1.0f}, {60, 90, 140, 1.0f}, {20, 20, 20, 1.0f},
        {20, 20, 20, 1.0f}, {60, 120, 200, 1.0f}, {150, 150, 150, 1.0f}, {80, 140, 220, 1.0f},
        {40, 100, 200, 1.0f}, {190, 190, 190, 1.0f}, {70, 150, 230, 1.0f}, {225, 225, 225, 1.0f},
        {210, 225, 245, 1.0f}, {170, 200, 240, 1.0f}, {40, 100, 200, 1.0f}, {20, 20, 20, 1.0f},
        {200, 200, 200, 1.0f}, {140, 140, 140, 1.0f}, {160, 160, 160, 1.0f}, {40, 100, 200, 1.0f},
        {255, 255, 255, 1.0f}, {255, 255, 255, 1.0f}, {240, 246, 255, 1.0f}, {225, 230, 240, 1.0f},
        {60, 120, 200, 1.0f}, {0, 149, 0, 0.97f},
    },
    {
        {30, 30, 34, 1.0f}, {40, 40, 45, 1.0f}, {20, 20, 24, 1.0f}, {225, 225, 225, 1.0f},
        {230, 230, 230, 1.0f}, {0, 160, 220, 1.0f}, {90, 90, 100, 1.0f}, {0, 170, 230, 1.0f},
        {0, 140, 200, 1.0f}, {80, 80, 90, 1.0f}, {0, 140, 200, 1.0f}, {55, 55, 62, 1.0f},
        {70, 75, 85, 1.0f}, {0, 110, 160, 1.0f}, {0, 170, 230, 1.0f}, {230, 230, 230, 1.0f},
        {45, 45, 50, 1.0f}, {120, 120, 120, 1.0f}, {90, 90, 100, 1.0f}, {0, 160, 220, 1.0f},
        {60, 60, 66, 1.0f}, {50, 50, 56, 1.0f}, {60, 60, 68, 1.0f}, {50, 50, 56, 1.0f},
        {0, 160, 220, 1.0f}, {0, 170, 0, 1.0f},
    },
    {
        {20, 30, 45, 0.85f}, {25, 38, 55, 0.80f}, {15, 25, 40, 0.90f}, {235, 240, 245, 1.0f},
        {235, 240, 245, 1.0f}, {90, 180, 255, 1.0f}, {110, 130, 160, 0.9f}, {120, 200, 255, 1.0f},
        {90, 180, 255, 1.0f}, {90, 110, 140, 0.9f}, {60, 150, 230, 0.9f}, {40, 60, 85, 0.85f},
        {60, 90, 125, 0.9f}, {70, 130, 190, 0.95f}, {120, 200, 255, 1.0f}, {235, 240, 245, 1.0f},
        {35, 45, 60, 0.7f}, {130, 140, 150, 1.0f}, {90, 110, 140, 0.9f}, {120, 200, 255, 1.0f},
        {30, 45, 65, 0.9f}, {15, 25, 40, 0.85f}, {30, 45, 65, 0.9f}, {35, 55, 80, 0.85f},
        {90, 180, 255, 1.0f}, {0, 190, 0, 1.0f},
    },
    {
        {38, 42, 48, 1.0f}, {50, 55, 62, 1.0f}, {28, 32, 38, 1.0f}, {220, 220, 220, 1.0f},
        {225, 225, 225, 1.0f}, {100, 160, 210, 1.0f}, {90, 96, 104, 1.0f}, {130, 180, 220, 1.0f},
        {100, 160, 210, 1.0f}, {80, 86, 94, 1.0f}, {90, 150, 200, 1.0f}, {64, 70, 78, 1.0f},
        {78, 86, 96, 1.0f}, {90, 120, 150, 1.0f}, {130, 180, 220, 1.0f}, {225, 225, 225, 1.0f},
        {52, 56, 62, 1.0f}, {120, 124, 130, 1.0f}, {96, 102, 110, 1.0f}, {130, 180, 220, 1.0f},
        {58, 64, 72, 1.0f}, {44, 48, 54, 1.0f}, {54, 60, 68, 1.0f}, {58, 64, 72, 1.0f},
        {100, 160, 210, 1.0f}, {0, 170, 0, 1.0f},
    },
};

// The current colours; before any scheme is applied, Standard's.
struct ColorState {
    Palette current = kPalettes[0];
};
ColorState g_colors;

}  // namespace

void SetColorScheme(int scheme) {
    if (scheme < 1 || scheme > 4) return;
    g_colors.current = kPalettes[scheme - 1];
}

Int_COLOR GetColorWindowBack() { return g_colors.current.windowBack; }
Int_COLOR GetColorClientBack() { return g_colors.current.clientBack; }
Int_COLOR GetColorTitleBar() { return g_colors.current.titleBar; }
Int_COLOR GetColorText() { return g_colors.current.text; }
Int_COLOR GetColorMemoText() { return g_colors.current.memoText; }
Int_COLOR GetColorAccentLine() { return g_colors.current.accentLine; }
Int_COLOR GetColorBorder() { return g_colors.current.border; }
Int_COLOR GetColorBorderHover() { return g_colors.current.borderHover; }
Int_COLOR GetColorBorderFocus() { return g_colors.current.borderFocus; }
Int_COLOR GetColorScrollBar() { return g_colors.current.scrollBar; }
Int_COLOR GetColorProgress() { return g_colors.current.progress; }
Int_COLOR GetColorButtonBack() { return g_colors.current.buttonBack; }
Int_COLOR GetColorButtonFace() { return g_colors.current.buttonFace; }
Int_COLOR GetColorButtonActive() { return g_colors.current.buttonActive; }
Int_COLOR GetColorButtonAccent() { return g_colors.current.buttonAccent; }
Int_COLOR GetColorButtonText() { return g_colors.current.buttonText; }
Int_COLOR GetColorButtonDisabled() { return g_colors.current.buttonDisabled; }
Int_COLOR GetColorButtonTextDisabled() { return g_colors.current.buttonTextDisabled; }
Int_COLOR GetColorButtonFrame() { return g_colors.current.buttonFrame; }
Int_COLOR GetColorButtonFrameFocus() { return g_colors.current.buttonFrameFocus; }
Int_COLOR GetColorCheckBox() { return g_colors.current.checkBox; }
Int_COLOR GetColorEditBack() { return g_colors.current.editBack; }
Int_COLOR GetColorEditBackHover() { return g_colors.current.editBackHover; }
Int_COLOR GetColorGroupBox() { return g_colors.current.groupBox; }
Int_COLOR GetColorGroupBoxTitle() { return g_colors.current.groupBoxTitle; }
Int_COLOR GetColorOkGreen() { return g_colors.current.okGreen; }
Int_COLOR GetColorGreen() { return Int_COLOR(0, 250, 0, 1.0f); }
Int_COLOR GetColorRed() { return Int_COLOR(250, 0, 0, 1.0f); }

void ui::detail::ResetColors() { g_colors = ColorState{}; }

namespace {
void colors_dirty(std::vector<std::string>& dirty) {
    if (std::memcmp(&g_colors.current, &kPalettes[0], sizeof(Palette)) != 0) dirty.emplace_back("colours");
}
}  // namespace
ZL_REGISTER_RESET("toolkit colours", ResetLayer::Ui, ui::detail::ResetColors, colors_dirty)

Int_COLOR GetPickedTextColor(int index) {
    switch (index) {
        case 2: return Int_COLOR(220, 220, 220, 1.0f);
        case 3: return Int_COLOR(230, 0, 0, 1.0f);
        case 4: return Int_COLOR(198, 198, 0, 1.0f);
        case 5: return Int_COLOR(0, 230, 0, 1.0f);
        case 6: return Int_COLOR(0, 0, 230, 1.0f);
        default: return Int_COLOR(0, 0, 0, 1.0f);
    }
}
