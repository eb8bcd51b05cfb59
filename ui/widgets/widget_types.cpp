#include "ui/widgets/widget_types.h"

#include <cstdlib>

#include "core/paths.h"
#include "ui/texture_cache.h"
#include "ui/window_services.h"

void RegisterSliderType();
void RegisterCheckButtonTypes();
void RegisterPictureType();
void RegisterRatingViewType();
void RegisterGroupBoxType();
void RegisterMemoType();
void RegisterLoadBarType();
void RegisterRatingElemType();
void RegisterTimeBarType();
void RegisterKeyButtonBarType();
void RegisterEditMemoType();
void RegisterChatMemoType();

void RegisterDisplayWidgetTypes() {
    RegisterSliderType();
    RegisterCheckButtonTypes();
    RegisterPictureType();
    RegisterRatingViewType();
    RegisterGroupBoxType();
    RegisterMemoType();
    RegisterLoadBarType();
    RegisterRatingElemType();
    RegisterTimeBarType();
    RegisterKeyButtonBarType();
    RegisterEditMemoType();
    RegisterChatMemoType();
}

namespace widgets {

int CaptionWidth(XElement* e) {
    if (e->caption.empty()) return 0;
    if (e->remeasure || e->captionWidth < 1) {
        e->captionWidth = e->GetTextWidth(e->caption, 0);
        e->remeasure = false;
    }
    return e->captionWidth;
}

int TextureOnce(int* tex, const char* file) {
    if (*tex < 1) *tex = G_WRAPPER::GetTexture(global_get_textures_path() + file);
    return *tex;
}

int ScreenBottom() { return ui::GetScreenBounds().bottom; }

// Chosen rule: any integer other than 0 checks the box ("7" too), not
// ConvertTo(DC_BOOL), which takes only 1: a bound box saves a value that is
// not 0 as true, so a stored 7 shows checked as a save keeps it.
bool IsChecked(const DataCont& v) {
    XString t = v.GetText(8);
    return !t.empty() && std::atoi(t.c_str()) != 0;
}

XString ValueText(const DataCont& v, int decimals) {
    if (v.GetType() == DC_TEXT) return v.GetString();
    return v.GetText(decimals);
}

}  // namespace widgets
