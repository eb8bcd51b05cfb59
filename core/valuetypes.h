// Small value types: colours, points and rectangles.
#pragma once

#include <cstdint>

class Int_COLOR {
public:
    Int_COLOR() = default;
    // A negative channel is stored as 0; nothing limits a channel above 255.
    Int_COLOR(int r, int g, int b, float a);
    virtual ~Int_COLOR() = default;
    Int_COLOR(const Int_COLOR&) = default;
    Int_COLOR& operator=(const Int_COLOR&) = default;

    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    float alpha = 1.0f;
};

class Int_POINT {
public:
    Int_POINT() = default;
    Int_POINT(int32_t px, int32_t py) : x(px), y(py) {}
    virtual ~Int_POINT() = default;
    Int_POINT(const Int_POINT&) = default;
    Int_POINT& operator=(const Int_POINT&) = default;

    int32_t x = 0;
    int32_t y = 0;
};

class Int_fPOINT {
public:
    Int_fPOINT(float px, float py) : x(px), y(py) {}
    virtual ~Int_fPOINT() = default;
    Int_fPOINT(const Int_fPOINT&) = default;
    Int_fPOINT& operator=(const Int_fPOINT&) = default;

    float x;
    float y;
};

class Int_3FPOINT {
public:
    Int_3FPOINT() = default;
    Int_3FPOINT(float px, float py, float pz) : x(px), y(py), z(pz) {}
    virtual ~Int_3FPOINT() = default;
    Int_3FPOINT(const Int_3FPOINT&) = default;
    Int_3FPOINT& operator=(const Int_3FPOINT&) = default;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class DOUBLE3_POINT {
public:
    DOUBLE3_POINT() = default;
    virtual ~DOUBLE3_POINT() = default;
    DOUBLE3_POINT(const DOUBLE3_POINT&) = default;
    DOUBLE3_POINT& operator=(const DOUBLE3_POINT&) = default;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Window pixels, y growing upward: top is normally the larger y.
class Int_RECT {
public:
    Int_RECT() = default;
    Int_RECT(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    virtual ~Int_RECT() = default;
    Int_RECT(const Int_RECT&) = default;
    Int_RECT& operator=(const Int_RECT&) = default;

    // All four edges 0: no rectangle at all.
    bool IsEmpty() const;
    // Inclusive bounds; either vertical order, but left must not exceed right.
    bool IsInside(Int_POINT p) const;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

class Double_RECT {
public:
    Double_RECT(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
    virtual ~Double_RECT() = default;
    Double_RECT(const Double_RECT&) = default;
    Double_RECT& operator=(const Double_RECT&) = default;

    double left;
    double top;
    double right;
    double bottom;
};
