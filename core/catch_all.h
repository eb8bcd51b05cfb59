// The one catch-all of the game's operations. Rethrow: an ErrorList passes
// on, any other failure becomes an ErrorList with the site's code and the
// message UI text 1 + name (which logs it). Swallow: the same ErrorList is
// only made, so logged, and fallback is returned.
#pragma once

#include <cstdint>
#include <utility>

#include "core/errorlist.h"
#include "core/language.h"

template <class F>
auto RethrowStyle(uint32_t code, const char* name, F&& f) -> decltype(f())
{
    try {
        return std::forward<F>(f)();
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(code, global_get_text(1) + name);
    }
}

template <class R, class F>
R SwallowStyle(uint32_t code, const char* name, R fallback, F&& f)
{
    try {
        return std::forward<F>(f)();
    } catch (const ErrorList&) {
        // Logged when made.
    } catch (...) {
        ErrorList logged(code, global_get_text(1) + name);
    }
    return fallback;
}
