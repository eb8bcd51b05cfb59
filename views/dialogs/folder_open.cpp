#include "views/dialogs/folder_open.h"

#include "core/files.h"
#include "core/language.h"
#include "core/strings.h"
#include "platform/win/shell_open.h"
#include "ui/window.h"

namespace folder_open {

namespace {

void Tell(XWindow* w, uint32_t textId, const XString& folder) {
    if (!w) return;
    XString text = global_get_text(static_cast<int>(textId));
    global_str_replace_all(text, "#?1", folder);
    // 1145: "Not possible".
    w->ShowMessageBox(DataCont(0), global_get_text(1145), text, {}, true);
}

}  // namespace

bool OpenOrTell(XWindow* w, const XString& folder) {
    // The making logs its failure.
    if (!global_create_directory(folder)) {
        Tell(w, kNotMadeText, folder);
        return false;
    }
    if (!win::OpenFolder(folder)) {
        Tell(w, kNotOpenedText, folder);
        return false;
    }
    return true;
}

}  // namespace folder_open
