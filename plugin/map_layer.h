// The game's layer "Markings" in the simulator's own map: the legs and
// requirement markers of the mission being flown as lines and circles, the
// employed pilots' aircraft as icons with labels, and a shrinking highlight
// circle after a map refresh. The game's data is fetched and projected at
// most every 5 seconds. Main thread.
#pragma once

#include <vector>

#include "XPLMMap.h"
#include "core/records.h"
#include "core/xstring.h"
#include "game/handover_lists.h"

// At plug-in enable: adds the layer when the user-interface map exists and
// registers the map-creation hook.
void AddMapLayerAtEnable();
// Where the employee icons come from; default: the textures folder's
// "vedovova_plane.png".
void SetMapIconSheetPath(XString path);
// Starts the highlight and asks the game's map window ("XMap") to refresh.
void RefreshMapWindow();
// The current layer (null while there is none).
XPLMMapLayerID GetMapLayer();
// Whether the highlight runs, and its counter (100 down to 1).
bool GetMapHighlight(int* counter);
// Forgets the layer and its data without calling the simulator.
void ResetMapLayerState();

// One line of a circle in map units.
struct MapSegment {
    double x1, y1, x2, y2;
};
// The lines of a 20-point circle around (cx, cy) inside the map bounds
// (left, top, right, bottom): each segment with an end inside is kept;
// dashed leaves out every segment that ends at an even-numbered point.
std::vector<MapSegment> CircleSegments(float cx, float cy, float radius, const float* bounds,
                                       bool dashed);

// Callbacks given to the simulator.
void g_map_created(const char* mapIdentifier, void* ref);
void g_map_layer_deleted(XPLMMapLayerID layer, void* ref);
void g_map_prep_cache(XPLMMapLayerID layer, const float* bounds, XPLMMapProjectionID projection,
                      void* ref);
void g_map_draw(XPLMMapLayerID layer, const float* bounds, float zoomRatio, float unitsPerUi,
                XPLMMapStyle style, XPLMMapProjectionID projection, void* ref);
void g_map_icons(XPLMMapLayerID layer, const float* bounds, float zoomRatio, float unitsPerUi,
                 XPLMMapStyle style, XPLMMapProjectionID projection, void* ref);
void g_map_labels(XPLMMapLayerID layer, const float* bounds, float zoomRatio, float unitsPerUi,
                  XPLMMapStyle style, XPLMMapProjectionID projection, void* ref);
