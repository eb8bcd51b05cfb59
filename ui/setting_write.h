// A setting the player chose with a press, kept in the settings file: it
// applies at once; when the file cannot take it the player is told in a box
// over the window that it will not be kept, never left to find it gone at
// the next start. Writes that are no press (defaults, marks, positions) are
// only logged by the file's writer.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ini.h"
#include "ui/window.h"

namespace setting_write {

// The box's text: the setting applies now but could not be written.
constexpr uint32_t kNotKeptText = 2612280401u;

// Writes the values in one rewrite of the file (all or none); true when the
// file holds them, else the box is shown over w.
bool Store(XWindow* w, const std::vector<IniData>& values);
bool Store(XWindow* w, XString section, XString key, DataCont value);
// For a write made elsewhere: the box over w when written is false.
// Returns written.
bool Answer(XWindow* w, bool written);

}  // namespace setting_write
