// Small helpers the scene editor's pages share.
#pragma once

#include <cstdint>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/xstring.h"

namespace scene_editor {

// A stored id as unsigned (import_guard::IdOf); 0 for an empty value.
uint32_t IdOf(const DataCont& v);
// Empty, or a lone NUL.
bool IsEmptyText(const XString& s);
// Appends "column = ?" to the WHERE text (starting it when empty) and binds value.
void AppendFilter(XString& where, DataContList& params, const char* column, DataCont value);
// The object folder of the player's own objects, as the object loader stores it.
const char* CustomObjectFolder();

}  // namespace scene_editor
