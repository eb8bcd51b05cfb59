#include "views/dialogs/dialog_texts.h"

#include "core/datacont.h"
#include "core/ini.h"

namespace dialogs {

namespace {

XString InstallSetting(const char* key, const char* fallback) {
    DataCont v;
    if (global_get_ini_value("INSTALL", key, &v)) {
        XString s = v.GetString();
        if (!s.empty()) return s;
    }
    global_set_ini_value("INSTALL", key, DataCont(XString(fallback)));
    return fallback;
}

}  // namespace

void ReplaceAll(XString& text, const XString& placeholder, const XString& replacement) {
    if (placeholder.empty()) return;
    size_t pos = 0;
    while ((pos = text.find(placeholder, pos)) != XString::npos) {
        text.replace(pos, placeholder.size(), replacement);
        pos += replacement.size();
    }
}

XString ProductPageAddress() {
    return InstallSetting("product_page_url", "https://zoltair.example.org/news");
}


}  // namespace dialogs
