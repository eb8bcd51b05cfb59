#include "views/settings/scene_editor_common.h"

#include "game/object_library.h"
#include "ui/binding.h"
#include "views/settings/import_guard.h"

namespace scene_editor {

uint32_t IdOf(const DataCont& v) { return import_guard::IdOf(v); }

bool IsEmptyText(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

void AppendFilter(XString& where, DataContList& params, const char* column, DataCont value) {
    if (IsEmptyText(where)) where = "WHERE ";
    else where += " AND ";
    where += XString(column) + " = ? ";
    params.Add(std::move(value));
}

const char* CustomObjectFolder() {
    for (const ObjectLibraryFolder& f : kObjectLibraryFolders) {
        if (f.group == ObjectGroup::Custom) return f.folder;
    }
    return "";
}

}  // namespace scene_editor
