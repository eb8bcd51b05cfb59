// Positions on the Earth (degrees, north and east positive), distances in
// kilometres, headings in degrees clockwise from north.
#pragma once

double global_deg_to_rad(double degrees);

// Great-circle distance (haversine).
double global_get_distance(double lat1, double lon1, double lat2, double lon2);
// Initial course from the first to the second point, in [0, 360).
double global_get_bearing(double lat1, double lon1, double lat2, double lon2);
// Point reached from (lat, lon) after distance km on the bearing. The
// longitude is not folded back into -180..180.
void global_get_destination(double lat, double lon, double distance, double bearing,
                            double& outLat, double& outLon);
void global_get_bounding_box(double lat, double lon, double distance, double& north,
                             double& east, double& south, double& west);

// from < value < to; a sector through north when to <= from.
bool global_angle_in_range(double value, double from, double to);
// Whole degrees to turn clockwise from one heading to the other.
float global_get_turn_degrees(float from, float to);
// Steps an integer heading by n single degrees, staying in 0..359.
void global_turn_heading(int& heading, int n);
void global_add_heading(double& heading, double angle);
double global_add_angle(double heading, double angle);
void global_wrap_360(double& angle);
