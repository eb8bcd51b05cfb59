// The airport and FBO layer: fuel-coloured dots, FBO labels, aircraft
// icons, add-on stars, circles for places without a code, and the hover
// that opens the information box.
#include <cmath>
#include <cstdlib>

#include "core/clock.h"
#include "core/paths.h"
#include "ui/colors.h"
#include "ui/text_render.h"
#include "ui/texture_cache.h"
#include "views/map/map_element.h"

namespace {

bool FixedRouteKind(int32_t kind) {
    return kind == 4 || kind == 9 || kind == 11 || kind == 13 || kind == 14 || kind == 15;
}

Int_RECT Grown(const Int_RECT& r, int32_t by) { return Int_RECT(r.left - by, r.top + by, r.right + by, r.bottom - by); }

}  // namespace

int32_t Loaded(int32_t& tex, const char* file) {
    if (tex < 1) tex = G_WRAPPER::GetTexture(global_get_textures_path() + file);
    return tex;
}

Int_COLOR FuelStockColour(double volume, double maximum) {
    const double p = volume / (maximum / 100.0);
    if (p <= 10.0) return Int_COLOR(255, 0, 0, 1.0f);
    if (p <= 40.0) return Int_COLOR(255, 127, 39, 1.0f);
    if (p <= 60.0) return Int_COLOR(202, 202, 0, 1.0f);
    return Int_COLOR(0, 202, 0, 1.0f);  // above 60, and no number at all
}

void XMap::DrawAirports(const AircraftData& aircraft, std::vector<map_location>& list, bool markedOnly,
                        Int_RECT& shared, bool& infoDrawn) {
    const int32_t mL = rect.left, mT = rect.top, mR = rect.right, mB = rect.bottom;
    auto insideMap = [&](const Int_RECT& r) { return r.left >= mL && r.right <= mR && r.top <= mT && r.bottom >= mB; };
    auto over = [&](const Int_RECT& r) { return IsMouseOver(r, mouse_point); };
    for (map_location& L : list) {
        if (markedOnly && !L.employee_mark && !L.from_route && !L.has_planes) continue;
        EmptyNulText(L.icao);
        Int_RECT box(mL + L.screen_box.left - 3, mB + L.screen_box.top + 3, mL + L.screen_box.right + 3,
                     mB + L.screen_box.bottom - 3);
        if (L.label_w <= 0) L.label_w = G_WRAPPER::GetTextWidth(L.icao, 0);
        const int32_t ll = mL + L.screen_box.right + 8;
        int32_t lr = ll + L.label_w;
        if (ll < mR && mR < lr) lr = mR;
        if (ll < mL && mL < lr) continue;
        auto measure = [&] {
            if (L.label_w > 0 && L.label_h > 0) return;
            uint32_t w = 0;
            int32_t h = 0;
            G_WRAPPER::GetTextSize(L.icao, &w, &h, 0);
            L.label_w = static_cast<int32_t>(w);
            L.label_h = h;
        };

        bool fboGrown = false;
        bool fboQueued = false;
        Int_RECT fboBox;
        if (L.has_planes && show_airplanes) {
            if (insideMap(box)) {
                box = Grown(box, 20);
                int32_t tex = 0;
                if (L.is_charter) {
                    tex = Loaded(tex_charter, "charter.png");
                } else if (L.owner_id != aircraft.owner_id) {
                    tex = Loaded(tex_own_ap, "map_own_ap_icon.png");
                }
                if (tex > 0) QueueTopTexture(box, static_cast<uint32_t>(tex), 0.0);
            }
        } else if (!L.is_fbo) {
            if (!L.icao.empty()) {
                if (insideMap(box)) {
                    Int_COLOR colour(0, 255, 0, 1.0f);
                    uint32_t size = 3;
                    if (!FixedRouteKind(L.route_kind)) {
                        colour = aircraft.engine_type == 12 ? FuelStockColour(L.jeta_vol, L.max_jeta_vol)
                                                            : FuelStockColour(L.avga_vol, L.max_avga_vol);
                        size = over(Int_RECT(box.left - 15, box.top, box.right + 15, box.bottom)) ? 7 : 2;
                    }
                    QueuePoint(box, colour, size);
                }
                if (ll >= mL && ll < mR && box.top <= mT && box.bottom >= mB &&
                    (over(Grown(box, 20)) || show_caption)) {
                    const int32_t x = ll + 3;
                    measure();
                    const Int_RECT P = QueueText(L.icao, Int_RECT(x, box.top, x + L.label_w, box.top - L.label_h),
                                                 GetColorText(), 2, 1, 0, L.label_w);
                    if (L.is_addon && Loaded(tex_star, "star_full.png") > 0)
                        QueueTexture(Int_RECT(P.right + 2, P.top + 5, P.right + 20, P.top - 10),
                                     static_cast<uint32_t>(tex_star), 0.0);
                }
            } else if (L.route_kind != 14 && L.route_kind != 15) {
                const Int_POINT c(box.left + (box.right - box.left) / 2, box.top + (box.bottom - box.top) / 2);
                // A map not yet positioned has range 0: no circle, its radius would divide by it.
                if (rect.IsInside(c) && range_km != 0) {
                    const float radius = static_cast<float>(std::abs(mL - mR) / range_km) * 0.5f * 0.5f;
                    std::vector<Int_fPOINT> pts;
                    for (float a = 6.28f; a > 0.0f; a -= 0.314f)
                        pts.push_back(Int_fPOINT(c.x + radius * std::cos(a), c.y + radius * std::sin(a)));
                    const Int_COLOR purple(173, 78, 173, 1.0f);
                    auto segment = [&](const Int_fPOINT& p, const Int_fPOINT& q) {
                        const Int_POINT pi(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
                        const Int_POINT qi(static_cast<int32_t>(q.x), static_cast<int32_t>(q.y));
                        if (rect.IsInside(pi) || rect.IsInside(qi)) QueueClippedLine(p.x, p.y, q.x, q.y, purple, 2);
                    };
                    for (std::size_t i = 1; i < pts.size(); ++i) segment(pts[i - 1], pts[i]);
                    if (pts.size() > 1) segment(pts.back(), pts.front());
                }
            }
        } else if (over(Grown(box, 20)) || show_caption) {
            fboBox = Int_RECT(ll, box.top, lr, box.bottom);
            if (insideMap(box)) {
                fboBox = Grown(fboBox, 5);
                fboGrown = true;
            }
            if (fboBox.left >= mL && fboBox.left < mR && fboBox.top <= mT && fboBox.bottom >= mB) {
                const int32_t x = fboBox.left + 3;
                measure();
                const Int_RECT P = QueueText(L.icao, Int_RECT(x, fboBox.top, x + L.label_w, fboBox.top - L.label_h),
                                             Int_COLOR(250, 250, 250, 1.0f), 2, 1, 0, L.label_w);
                QueueFill(P, Int_COLOR(22, 120, 181, 0.5f));
                QueueFrame(P, Int_COLOR(250, 250, 250, 0.5f));
                if (L.is_addon && Loaded(tex_star, "star_full.png") > 0)
                    QueueTexture(Int_RECT(P.right + 2, P.top, P.right + 20, P.top - 15),
                                 static_cast<uint32_t>(tex_star), 0.0);
                fboBox = P;
                fboQueued = true;
            }
        }

        if (infoDrawn) continue;
        Int_RECT hover = L.has_planes ? Grown(box, -14) : Grown(box, 10);
        if (FixedRouteKind(L.route_kind)) continue;
        if (L.is_fbo) {
            hover = fboQueued ? fboBox : (fboGrown ? fboBox : Int_RECT(ll, box.top, lr, box.bottom));
        }
        if (over(hover)) {
            const int64_t now = zclock::SteadyNs();
            if (!L.hover_armed) {
                player_hover_since = now;
                L.hover_armed = true;
            } else if (static_cast<double>(now - player_hover_since) / 1e9 >= 1.0) {
                infoDrawn = true;
                shared = DrawInfoBox(L, mouse_point, shared);
            }
        } else {
            L.hover_armed = false;
        }
    }
}
