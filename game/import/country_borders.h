// The border points of the location database: rebuilt from the install
// database with the points of the allowed countries only.
#pragma once

#include <cstdint>
#include <vector>

// Empties the location database's ts_borders and copies the points of each
// allowed country, one transaction per country; a point with a coordinate of
// exactly 0 is passed over. A failure ends the copy (logged, never raised);
// the countries copied before it stay.
void SetBorders(const std::vector<uint32_t>& allowedCountryIds);
