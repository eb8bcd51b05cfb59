// Host side of the simulator's maps: opening and closing a map, drawing its
// plug-in layers with a projection, and what they drew.
#pragma once

#include <string>
#include <vector>

#include "XPLMMap.h"

namespace simhost::map {

// The view of a map: centre, scale and size in map units (map units are
// user-interface pixels here).
struct View {
    double center_lat = 0, center_lon = 0;
    double units_per_meter = 0.001;
    float width = 1000, height = 800;
    float zoom = 1;
    XPLMMapStyle style = xplm_MapStyle_VFR_Sectional;
};

struct Icon {
    XPLMMapLayerID layer = nullptr;
    std::string sheet;
    int s = 0, t = 0, ds = 0, dt = 0;
    float x = 0, y = 0;
    int orientation = 0;
    float rotation = 0, width = 0;
};
struct Label {
    XPLMMapLayerID layer = nullptr;
    std::string text;
    float x = 0, y = 0;
    int orientation = 0;
    float rotation = 0;
};

// Opens a map (calls the creation hooks); a second open does nothing.
void open(const std::string& id);
// Closes a map: its layers are told they will be deleted, then dropped.
void close(const std::string& id);
bool is_open(const std::string& id);

struct LayerInfo {
    XPLMMapLayerID id = nullptr;
    std::string map, name;
    int type = 0;
    int draw_calls = 0;
};
std::vector<LayerInfo> layers();

// Runs one drawing pass of every layer of the map: prepare-cache (first
// pass or a new projection: centre, scale or size), draw, icons, labels. Icons and labels of the pass
// replace those of the previous one. Returns false when the map is not open.
bool draw(const std::string& id, const View& view);
const std::vector<Icon>& icons();
const std::vector<Label>& labels();

}  // namespace simhost::map
