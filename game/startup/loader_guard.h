// Runs one loader's work: an ErrorList passes on, anything else becomes
// the loader's own ErrorList.
#pragma once

#include <cstdint>

#include "core/errorlist.h"
#include "core/language.h"

namespace dbload {

template <typename Work>
void RunGuarded(uint32_t code, const char* name, Work work)
{
    try {
        work();
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(code, global_get_text(1) + name);
    }
}

}  // namespace dbload
