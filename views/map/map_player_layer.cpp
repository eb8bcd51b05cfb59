// Other players' FBOs: a badge per airport, the company names near the
// mouse, and after one second of hover a panel per player.
#include <algorithm>

#include "core/clock.h"
#include "core/paths.h"
#include "core/strings.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/text_render.h"
#include "ui/texture_cache.h"
#include "views/map/map_element.h"

namespace {

// A logo is a bare file name inside the temporary images folder.
bool BareFileName(const XString& name) {
    const std::string s = name;
    return !s.empty() && s.find('/') == std::string::npos && s.find('\\') == std::string::npos &&
           s.find(':') == std::string::npos && s != "." && s.find("..") == std::string::npos;
}

}  // namespace

XString PlayerLogoPath(const XString& logoFile) {
    if (BareFileName(logoFile)) return global_get_tmp_images_path() + logoFile;
    return global_get_textures_path() + "DURARLogo.jpg";
}

int32_t PlayerLogoTexture(const XString& logoFile) {
    int32_t id = G_WRAPPER::GetTexture(PlayerLogoPath(logoFile));
    if (id < 1) id = G_WRAPPER::GetTexture(global_get_textures_path() + "DURARLogo.jpg");
    return id;
}

void XMap::DrawPlayerFBOs(std::vector<map_location>& list) {
    const int32_t L = rect.left, B = rect.bottom;
    bool infoDrawn = false;
    for (map_location& f : list) {
        if (f.merged) continue;
        Int_RECT b(f.screen_box.left + L, f.screen_box.top + B - 15, 0, 0);
        b.right = b.left + 12;
        b.bottom = b.top - 20;
        if (b.left >= rect.left && b.right <= rect.right && b.top <= rect.top && b.bottom >= rect.bottom) {
            QueueFill(b, Int_COLOR(0, 128, 128, 0.3f));
            if (tex_vip < 1) tex_vip = G_WRAPPER::GetTexture(global_get_textures_path() + "vip.png");
            if (tex_vip > 0) QueueTopTexture(b, static_cast<uint32_t>(tex_vip), 0.0);
            const Int_COLOR green(28, 142, 62, 0.35f);
            QueueFrame(Int_RECT(b.left - 2, b.top + 2, b.right + 2, b.bottom - 2), green);
            b = Int_RECT(b.left - 1, b.top + 1, b.right + 1, b.bottom - 1);
            QueueFrame(b, green);
        }
        if (IsMouseOver(Int_RECT(b.left - 20, b.top + 10, b.right + 20, b.bottom - 10), mouse_point)) {
            auto queue = [&](const XString& text) {
                const Int_RECT box(b.right + 8, b.top - 2, b.right + 8 + f.label_w, b.top - 2 - f.label_h);
                if (box.left >= rect.left && box.left < rect.right && box.top <= rect.top && box.bottom >= rect.bottom)
                    QueueText(text, box, GetColorText(), 1, 0, 0, f.label_w);
            };
            auto measure = [&](const XString& text) {
                uint32_t w = 0;
                int32_t h = 0;
                G_WRAPPER::GetTextSize(text, &w, &h, 0);
                f.label_w = static_cast<int32_t>(w);
                f.label_h = h;
            };
            StringCutter cut;
            if (cut.Cut(f.name, "#|#") == 0) {
                if (f.label_w <= 0 || f.label_h <= 0) measure(f.name);
                queue(f.name);
            } else {
                for (uint32_t i = 0; i < cut.GetCount(); ++i) {
                    const XString part = cut.GetPart(static_cast<int>(i));
                    if (part.empty()) continue;
                    measure(part);
                    queue(part);
                }
            }
        }
        if (infoDrawn) continue;
        if (!IsMouseOver(Int_RECT(b.left, b.top, b.right + 10, b.bottom), mouse_point)) {
            f.hover_armed = false;
        } else if (!f.hover_armed) {
            player_hover_since = zclock::SteadyNs();
            f.hover_armed = true;
        } else if (static_cast<double>(zclock::SteadyNs() - player_hover_since) / 1e9 >= 1.0) {
            DrawPlayerFBOInfo(f, mouse_point);
            infoDrawn = true;
        }
    }
}

void XMap::DrawPlayerFBOInfo(map_location& entry, Int_POINT m) {
    int32_t t = m.y - 10;
    for (map_location& g : screen_player_fbos) {
        if (g.icao != entry.icao) continue;
        const Int_RECT panel(m.x, t, m.x + 250, t - 100);
        G_WRAPPER::FillRectOverlay(panel, Int_COLOR(62, 62, 62, 0.95f));
        G_WRAPPER::DrawRectOverlay(panel, Int_COLOR(28, 142, 62, 0.95f), 1);
        if (g.kind < 1) g.kind = PlayerLogoTexture(g.extra_text);
        G_WRAPPER::DrawTexture2Overlay(Int_RECT(m.x + 5, t - 5, m.x + 100, t - 95), g.kind, true, 0, 0.0f);
        G_WRAPPER::DrawText(g.city + "\n" + g.icao, Int_RECT(m.x + 105, t - 5, m.x + 250, t - 10),
                            Int_COLOR(220, 220, 220, 1.0f), 1, true, false, 0, false, 0);
        t -= 100;
    }
}
