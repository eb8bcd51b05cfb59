// X-Plane 12's attributes of the simulator data references the stand-in
// publishes (simhost/xp12_datarefs.inc, made by scripts/xp12-datarefs).
#pragma once

#include <string>
#include <vector>

namespace simhost {

struct Xp12DataRef {
    const char* name;
    const char* type;  // as X-Plane 12's list writes it: "float", "int[20]", "byte[40]"
    bool writable;
};

const std::vector<Xp12DataRef>& xp12_datarefs();
const Xp12DataRef* find_xp12_dataref(const std::string& name);
// The XPLMDataTypeID bits and array size of a type text; false for a type
// the stand-in does not publish.
bool parse_xp12_type(const std::string& type, int& types, int& array_size);

// Defines a simulator reference. Under X-Plane 12 its type, size and
// writability come from the table, and a name the table lacks throws
// std::logic_error (X-Plane 12 has no such reference); under X-Plane 11 it
// is defined as given.
void define_sim_dataref(const std::string& name, int types, int array_size = 0, bool writable = true);

}  // namespace simhost
