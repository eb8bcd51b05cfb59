#include "core/valuetypes.h"

Int_COLOR::Int_COLOR(int r, int g, int b, float a)
    : red(r < 0 ? 0 : r), green(g < 0 ? 0 : g), blue(b < 0 ? 0 : b), alpha(a) {}

bool Int_RECT::IsEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }

bool Int_RECT::IsInside(Int_POINT p) const {
    const bool vertical = top < bottom ? (top <= p.y && p.y <= bottom) : (bottom <= p.y && p.y <= top);
    return vertical && left <= p.x && p.x <= right;
}
