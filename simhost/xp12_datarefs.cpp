// The X-Plane 12 table of the stand-in's simulator data references.
#include "simhost/xp12_datarefs.h"

#include <stdexcept>

#include "XPLMDataAccess.h"
#include "simhost/host.h"

namespace simhost {

const std::vector<Xp12DataRef>& xp12_datarefs() {
    static const std::vector<Xp12DataRef> table = {
#include "simhost/xp12_datarefs.inc"
    };
    return table;
}

const Xp12DataRef* find_xp12_dataref(const std::string& name) {
    for (const Xp12DataRef& d : xp12_datarefs())
        if (name == d.name) return &d;
    return nullptr;
}

bool parse_xp12_type(const std::string& type, int& types, int& array_size) {
    const size_t open = type.find('[');
    const std::string base = type.substr(0, open);
    array_size = 0;
    if (open != std::string::npos) {
        if (type.back() != ']' || type.find('[', open + 1) != std::string::npos) return false;
        try {
            array_size = std::stoi(type.substr(open + 1, type.size() - open - 2));
        } catch (const std::exception&) {
            return false;
        }
        if (array_size <= 0) return false;
    }
    const bool array = open != std::string::npos;
    if (base == "int") types = array ? xplmType_IntArray : xplmType_Int;
    else if (base == "float") types = array ? xplmType_FloatArray : xplmType_Float;
    else if (base == "double" && !array) types = xplmType_Double;
    else if (base == "byte" && array) types = xplmType_Data;
    else return false;
    return true;
}

void define_sim_dataref(const std::string& name, int types, int array_size, bool writable) {
    if (!is_xp12()) {
        define_dataref(name, types, array_size, writable);
        return;
    }
    const Xp12DataRef* d = find_xp12_dataref(name);
    if (!d || !parse_xp12_type(d->type, types, array_size))
        throw std::logic_error("simhost: X-Plane 12 has no data reference " + name);
    define_dataref(name, types, array_size, d->writable);
}

}  // namespace simhost
