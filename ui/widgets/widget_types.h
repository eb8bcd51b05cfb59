// Registration of the display widgets with the element registry, and small
// helpers they share.
#pragma once

#include "ui/element.h"

// Registers every display widget type (slider, check buttons, picture,
// rating views, group box, memo, load bar, time bar, key button bar, the
// multi-line editor and the chat history).
void RegisterDisplayWidgetTypes();

namespace widgets {

// Width of the element's caption in font slot 0, measured once and kept in
// the element's cached caption width (again after a font change).
int CaptionWidth(XElement* e);

// A picture of the plug-in's textures folder, loaded into *tex on first use.
int TextureOnce(int* tex, const char* file);

// The bottom edge of the screen (global desktop coordinates).
int ScreenBottom();

// An element value as a check state: its text read as an integer, non-zero
// is checked (an empty text is not).
bool IsChecked(const DataCont& v);

// The plain text of a value: the text itself, or the value formatted with
// the given decimals.
XString ValueText(const DataCont& v, int decimals = 2);

}  // namespace widgets
