#include "ui/setting_write.h"

#include "core/language.h"

namespace setting_write {

namespace {
// "Nothing was saved".
constexpr int kNotSavedTitle = static_cast<int>(2612198804u);
}  // namespace

bool Answer(XWindow* w, bool written) {
    // A box already open or waiting with this text is not asked again (a
    // slider that writes on every step shows one).
    if (!written && w)
        w->ShowMessageBox(DataCont(0), global_get_text(kNotSavedTitle),
                          global_get_text(static_cast<int>(kNotKeptText)), {}, true);
    return written;
}

bool Store(XWindow* w, const std::vector<IniData>& values) { return Answer(w, global_set_ini_values(values)); }

bool Store(XWindow* w, XString section, XString key, DataCont value) {
    return Store(w, {IniData(std::move(section), std::move(key), value)});
}

}  // namespace setting_write
