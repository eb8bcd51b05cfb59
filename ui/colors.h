// Colour schemes: 1 "Standard", 2 "Dark", 3 "Glass", 4 "X-Plane".
#pragma once

#include "core/valuetypes.h"

// Copies the scheme's palette into the current colours; other values leave
// them unchanged.
void SetColorScheme(int scheme);

// Copies of the current colours.
Int_COLOR GetColorWindowBack();
Int_COLOR GetColorClientBack();
Int_COLOR GetColorTitleBar();
Int_COLOR GetColorText();
Int_COLOR GetColorMemoText();
Int_COLOR GetColorAccentLine();
Int_COLOR GetColorBorder();
Int_COLOR GetColorBorderHover();
Int_COLOR GetColorBorderFocus();
Int_COLOR GetColorScrollBar();
Int_COLOR GetColorProgress();
Int_COLOR GetColorButtonBack();
Int_COLOR GetColorButtonFace();
Int_COLOR GetColorButtonActive();
Int_COLOR GetColorButtonAccent();
Int_COLOR GetColorButtonText();
Int_COLOR GetColorButtonDisabled();
Int_COLOR GetColorButtonTextDisabled();
Int_COLOR GetColorButtonFrame();
Int_COLOR GetColorButtonFrameFocus();
Int_COLOR GetColorCheckBox();
Int_COLOR GetColorEditBack();
Int_COLOR GetColorEditBackHover();
Int_COLOR GetColorGroupBox();
Int_COLOR GetColorGroupBoxTitle();
Int_COLOR GetColorOkGreen();
// Fixed, whatever the scheme.
Int_COLOR GetColorGreen();
Int_COLOR GetColorRed();
// The text colours a player picks for the chat and the notepad: 2 light
// grey, 3 red, 4 yellow, 5 green, 6 blue; any other number is black.
Int_COLOR GetPickedTextColor(int index);
