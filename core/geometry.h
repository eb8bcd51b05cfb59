// Flat geometry on screen and map points.
#pragma once

#include <vector>

#include "core/valuetypes.h"

// atan2(b.y - a.y, b.x - a.x) in radians.
double global_get_angle(Int_POINT a, Int_POINT b);
double global_get_point_length(Int_POINT a, Int_POINT b);
// The point at radius and angle (radians) from centre, truncated.
Int_POINT global_get_point_at(Int_POINT centre, double radius, double angle);

// Crossing of segments (x1,y1)-(x2,y2) and (x3,y3)-(x4,y4); ends count.
bool global_get_line_intersection(int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                                  int y4, float& outX, float& outY);
bool global_lines_intersect(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);

// Crossings of segment a-b with the left, right, top and bottom edges of r,
// in that order.
bool global_get_line_rect_intersections(Int_POINT a, Int_POINT b, Int_RECT r,
                                        std::vector<Int_POINT>& out);
bool global_line_crosses_rect(Int_POINT a, Int_POINT b, Int_RECT r);
// r moved, without resizing, into limits (y up): left past the right edge,
// right past the left edge, up past the bottom, down past the top, in
// that order.
Int_RECT global_move_rect_into(Int_RECT r, Int_RECT limits);

// Corners in order around the figure, then the point; edges count as inside.
bool global_point_in_quad_coords(double x0, double y0, double x1, double y1, double x2,
                                 double y2, double x3, double y3, double px, double py);
bool global_point_in_quad(Int_fPOINT c0, Int_fPOINT c1, Int_fPOINT c2, Int_fPOINT c3,
                          Int_fPOINT p);

// Tilt in degrees [0, 360) between two points of the local space (x, z
// horizontal, h height).
double global_get_slope_angle(double x1, double x2, double z1, double z2, double h1,
                              double h2);
