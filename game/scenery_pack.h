// The name under which a scenery pack is stored (ts_icao_scenery.scenery_bez)
// and found again by the start-up, the airport import and the flight data.
#pragma once

#include <string_view>
#include <vector>

#include "core/xstring.h"

// A pack folder's name as stored: the name itself when it is UTF-8. Any other
// name is read as Windows-1252 and followed by "/" and its own bytes, with
// each byte that is no UTF-8 (and each "%") written as "%XX": folders whose
// names differ in bytes never share a name, since no folder name holds "/".
XString ScenePackName(std::string_view folder);

// The stored name of the pack of an apt.dat path: the folder two places
// before its last part ("<pack>/Earth nav data/apt.dat"), blanks kept; empty
// when the path has no such part.
XString ScenePackNameOfPath(std::string_view path, std::string_view separator);

// Lists the airport files ("<pack>/Earth nav data/*.dat" and the files of the
// folder and its packs) below a scenery folder. A pack folder reached by
// several names keeps the name it is stored by. False when nothing is listed.
bool ListSceneryFiles(std::vector<XString>& out, const XString& folder);
