// The moving-map element: a view box around a centre projected onto the
// element, zoom and pan, route clicks, and two threads of its own that build
// its routes and load its data, handing their results over under the
// element's locks.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "core/records.h"
#include "game/aircraft_position.h"
#include "game/employee_flight_data.h"
#include "ui/element.h"
#include "views/map/map_lookup.h"
#include "views/map/map_records.h"

// Draw queue records of one frame.
struct MapFillItem {
    Int_RECT box;
    Int_COLOR colour;
};
struct MapPointItem {
    Int_RECT box;
    Int_COLOR colour;
    uint32_t size = 0;
};
struct MapLineItem {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Int_COLOR colour;
    uint32_t width = 0;
};
struct MapTextureItem {
    Int_RECT box;
    uint32_t tex = 0;
    double angle = 0.0;
};
struct MapTextItem {
    XString text;
    Int_RECT box;
    Int_COLOR colour;
    uint32_t align = 1;
    uint8_t wrap = 0;
    uint8_t vcentre = 0;
    uint32_t slot = 0;
    int32_t width = 0;
};

class XMap : public XElement {
public:
    // type is ELEM_MAP or ELEM_EMPL_MAP.
    XMap(ElementDesc desc, XWindow* owner, Int_RECT area, int32_t type);
    // Stops and joins both threads.
    ~XMap() override;

    void KillFocus() override;
    void Draw(Int_RECT clip) override;
    void OnPreCreate() override;
    int OnMouseWheel(int x, int y, int axis, int clicks) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnDragBegin(int x, int y) override;
    void OnDrag(int x, int y) override;
    void OnDragEnd(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnSize(Int_RECT r) override;
    void ClearRoutes(int kind) override;
    void AddRoutes() override;
    void AddRoute(double fLat, double fLon, XString fText, double tLat, double tLon, XString tText, int kind,
                  bool selected, uint32_t routeId, DataCont key) override;
    void StartAnimation() override;
    void SetMapLayers(bool waterway, bool helipad, bool land, bool cities, bool runways, bool caption,
                      bool airplanes, bool players) override;
    void SetMapCenter(double lat, double lon) override;

    // Starts a load when none runs and the map is positioned; tells the
    // window the range and centre in every case.
    void StartMapLoad(int32_t range, double lat, double lon);
    // Screen position of a place, relative to the left and bottom edges.
    Int_POINT LatLonToMapPoint(Int_RECT area, double lat, double lon) const;
    // The end of a draw pass: joins a thread that has handed over and
    // finishes a deferred emptying of the route airports.
    void JoinFinishedThreads();

    // Hand-overs of the threads. Each waits for the rebuild of the screen
    // lists to end (the rebuild only try-locks rebuild_mutex).
    bool MapDataHandOver(std::vector<map_location>& newCities, std::vector<RunwayData>& newRunways,
                         std::vector<map_location>& newPlanes, std::vector<map_location>& newMissionAirports,
                         std::vector<map_location>& newPlayerFbos);
    bool RouteHandOver(std::vector<route>& routes, std::vector<map_location>& airports);
    void SetIcaoData(const std::vector<map_location>& list);
    void SetCountryBorders(const std::vector<border_line>& list);

    // Projects the data lists into the screen lists when rebuild_needed is
    // set; never waits for a lock.
    void RebuildScreenLists();
    void ProjectBorders(const std::vector<border_line>& source);
    void ProjectAirports(const std::vector<map_location>& source);

    // Draw queues: appended by the layers, handed to the toolkit's batches
    // once per frame by FlushDrawQueues.
    void QueueFill(Int_RECT box, Int_COLOR colour);
    void QueueFrame(Int_RECT box, Int_COLOR colour);
    void QueuePoint(Int_RECT box, Int_COLOR colour, uint32_t size);
    void QueueLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Int_COLOR colour, uint32_t width);
    void QueueClippedLine(double x1, double y1, double x2, double y2, Int_COLOR colour, uint32_t width);
    void QueueTexture(Int_RECT box, uint32_t tex, double angle);
    void QueueTopTexture(Int_RECT box, uint32_t tex, double angle);
    // The placed box, or an all-zero box when the text found no place.
    Int_RECT QueueText(const XString& text, Int_RECT box, Int_COLOR colour, uint32_t align, uint8_t vcentre,
                       uint32_t slot, int32_t width);
    // Moves box clear of the texts placed this frame; false when it no
    // longer fits the element.
    bool PlaceLabel(Int_RECT& box);
    void FlushDrawQueues();

    // The information box of an entry next to the mouse, in the overlay
    // batches; an all-zero box while its text is not ready.
    Int_RECT DrawInfoBox(map_location& entry, Int_POINT mouse, Int_RECT shared);
    // The entry's box text, built once; -1 while the look-up thread
    // prepares an airport's text (asked for here).
    int32_t BuildAirportInfo(map_location& entry);
    int32_t BuildAircraftInfo(map_location& entry);
    // The routes of the list, by kind; keeps hover_route.
    void DrawRoutes(std::vector<route>& list);
    // One list of airports, FBOs or aircraft positions; at most one
    // information box per frame through infoDrawn and the shared box.
    void DrawAirports(const AircraftData& aircraft, std::vector<map_location>& list, bool markedOnly,
                      Int_RECT& shared, bool& infoDrawn);
    // The player's aircraft at p (relative to area's left and bottom),
    // turned by heading; the icon box, or a point box outside the map.
    Int_RECT DrawOwnAircraft(Int_RECT area, Int_POINT p, double heading);
    Int_RECT DrawEmployeeFlight(Int_RECT area, EmployeeFlightData& e);
    void DrawEmployeeFlightInfo(EmployeeFlightData& e, Int_POINT mouse);
    // Own aircraft, then every employee flight with its hover box.
    void DrawAircraftLayer(Int_RECT area);
    // Keeps employee_locations in step with employee_flights; the fuel
    // values come from the look-up thread.
    void UpdateEmployeeLocations(Int_RECT area);
    // Clips p1-p2 to the element; false when it misses the element.
    bool ClipSegment(Int_POINT& p1, Int_POINT& p2) const;
    // The same by testing each of rect's four edges (ClipSegment's way for
    // the segments it cannot answer at once).
    static bool ClipByEdges(const Int_RECT& rect, Int_POINT& p1, Int_POINT& p2);
    void DrawBorders(std::vector<border_line>& lines);
    void DrawRunways(std::vector<MapLabel>& list);
    void DrawCities(std::vector<map_location>& list);
    // Badges, names near the mouse, and one information box per frame.
    void DrawPlayerFBOs(std::vector<map_location>& list);
    void DrawPlayerFBOInfo(map_location& entry, Int_POINT mouse);
    // The element's rectangle inside clip.
    Int_RECT GetMapRect(Int_RECT clip);
    // Steps of a frame up to the flush; Draw catches what it throws.
    void DrawPass(Int_RECT clip);
    void DrawStatusLine(int64_t now);
    void ClearDrawQueues();

    // Sleeps up to ns on the element's wake-up; true when woken by a stop
    // or a finished load.
    void WaitForSignal(int64_t ns);
    void Signal();

    thread_data load_request;
    AircraftData own_aircraft;
    std::vector<map_location> plane_locations;
    std::vector<map_location> airports;        // airport_mutex
    std::vector<map_location> route_airports;  // airport_mutex
    std::vector<map_location> cities;
    std::vector<RunwayData> runways;
    std::vector<map_location> employee_locations;
    std::vector<border_line> country_borders;  // border_mutex
    std::vector<map_location> mission_airports;
    std::vector<map_location> player_fbos;
    std::vector<route> pending_routes;
    std::vector<route> built_routes;
    // Screen lists: positions relative to the element's left and bottom.
    std::vector<border_line> screen_borders;
    std::vector<map_location> screen_fbo_airports;
    std::vector<map_location> screen_land_airports;
    std::vector<map_location> screen_water_airports;
    std::vector<map_location> screen_heliports;
    std::vector<route> screen_routes;
    std::vector<MapLabel> screen_runways;
    std::vector<map_location> screen_route_airports;
    std::vector<map_location> screen_plane_locations;
    std::vector<map_location> screen_cities;
    std::vector<map_location> screen_player_fbos;
    // Texts placed this frame, highest top first.
    std::vector<Int_RECT> label_boxes;
    std::vector<MapFillItem> fill_queue;
    std::vector<MapFillItem> frame_queue;
    std::vector<MapPointItem> point_queue;
    std::vector<MapLineItem> line_queue;
    std::vector<MapTextItem> text_queue;
    std::vector<MapTextureItem> icon_queue;
    std::vector<MapTextureItem> top_icon_queue;
    struct RouteColourUse {
        Int_COLOR colour;
        uint32_t route_id = 0;
    };
    std::vector<RouteColourUse> route_colours;  // kept for the element's life
    Int_COLOR pulse_colour{125, 120, 0, 1.0f};
    Int_COLOR glow_colour{125, 120, 0, 0.0f};
    bool pulse_falling = false;
    int32_t pulse_step = 0;
    int64_t pulse_time = 0;
    int64_t player_hover_since = 0;
    int32_t tex_star = 0;
    int32_t tex_charter = 0;
    int32_t tex_own_ap = 0;
    int32_t tex_own_plane = 0;
    int32_t tex_employee_plane = 0;
    int32_t tex_shadow = 0;
    int32_t tex_vip = 0;
    // Caches of the pass: the player's aircraft (1 s) and the employees'
    // flights (10 s).
    G_WRAPPER::AircraftPosition own_position;
    float own_heading = -1.0f;
    int64_t own_aircraft_time = 0;
    std::vector<EmployeeFlightData> employee_flights;
    int64_t employee_time = 0;
    XString loading_text;
    int32_t loading_text_width = 0;
    int32_t loading_dots_step = 0;
    int64_t loading_text_time = 0;
    route hover_route;
    route clicked_route;
    int32_t range_km = 0;
    int32_t loaded_range_km = 0;
    XString range_text;
    int32_t range_text_width = 0;
    double box_west_lat = 0.0, box_west_lon = 0.0, box_east_lat = 0.0, box_east_lon = 0.0;
    double box_north_lat = 0.0, box_north_lon = 0.0, box_south_lat = 0.0, box_south_lon = 0.0;
    double center_lat = 0.0, center_lon = 0.0;
    Int_POINT drag_point;
    Int_POINT mouse_point;
    bool dragging = false;
    double loaded_center_lat = 0.0, loaded_center_lon = 0.0;
    bool show_runways = false;
    bool show_waterways = false;
    bool show_helipads = false;
    bool show_land = true;
    bool show_cities = false;
    bool show_players = true;
    bool show_caption = true;
    bool show_airplanes = true;
    bool anim_running = false;
    int32_t anim_steps_left = 0;
    int64_t anim_start_ns = 0;
    int64_t anim_last_ns = 0;

    std::thread data_thread;
    std::thread route_thread;
    std::atomic<bool> stop_data_thread{false};
    std::atomic<bool> stop_route_thread{false};
    std::atomic<bool> data_thread_running{false};
    std::atomic<bool> route_thread_running{false};
    // AddRoutes found a build running: the next join starts another.
    bool routes_rebuild_asked = false;
    std::atomic<bool> map_data_loading{false};
    std::atomic<bool> routes_loading{false};
    std::atomic<bool> rebuild_needed{false};
    std::atomic<bool> map_data_ready{true};
    std::atomic<bool> routes_ready{true};
    // ClearRoutes(0) found airport_mutex taken: the next holder empties
    // route_airports.
    std::atomic<bool> route_airports_clear_pending{false};

    std::mutex airport_mutex;
    std::mutex border_mutex;
    // Held by the hand-overs (blocking) and by the screen-list rebuild
    // (try-lock only, on the simulator thread).
    std::mutex rebuild_mutex;

private:
    void UpdateRangeText(bool fromWheel);
    // Empties route_airports when a clear is pending; airport_mutex held.
    void ApplyPendingRouteAirportClear();
    void StopRouteThread();

    MapLookupThread lookup_;
    std::mutex wait_mutex_;
    std::condition_variable wait_cv_;
};

// Loads a picture of the textures folder into tex while tex is below 1;
// the id (below 1 when it did not load: tried again next time).
int32_t Loaded(int32_t& tex, const char* file);
// Another player's logo: a bare file name in the temporary images folder,
// else the default logo; the default also when the picture does not load.
XString PlayerLogoPath(const XString& logoFile);
int32_t PlayerLogoTexture(const XString& logoFile);

// The colour of an airport's dot by its fuel stock (volume of maximum).
Int_COLOR FuelStockColour(double volume, double maximum);

// The route thread's body and the data thread's body.
// The route thread reads the account's FBO codes itself.
void AddRoutesThread(XMap* map, std::vector<route> routes, uint32_t account);
// The account's FBO codes (empty when the read fails).
std::vector<XString> AccountFboIcaos(uint32_t account);
struct MapLoadSnapshot {
    AircraftData aircraft;  // the current aircraft at the request
    double aircraft_lat = 0.0;
    double aircraft_lon = 0.0;
};
void ReadMapDataThread(XMap* map, thread_data request, MapLoadSnapshot snapshot);

// True when the airport is not standard scenery (or unknown); cached per
// code. A failed look-up answers false and caches nothing.
bool IsAddon(const XString& icao);

// The minimum airport size of a load's reach.
int32_t MinAirportSize(int32_t radiusKm);

// The element classes of the map types, for the toolkit's registry.
void RegisterMapTypes();
