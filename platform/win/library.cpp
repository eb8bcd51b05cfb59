#include "platform/win/library.h"

#include <dlfcn.h>

#include <cstring>

#include "platform/win/errors.h"

HMODULE LoadLibraryA(const char* path) {
    if (!path || !*path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    void* h = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!h) SetLastError(ERROR_MOD_NOT_FOUND);
    return h;
}

HMODULE GetModuleHandleA(const char* path) {
    if (!path || !*path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    void* h = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!h) SetLastError(ERROR_MOD_NOT_FOUND);
    return h;
}

BOOL FreeLibrary(HMODULE module) {
    if (!module) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return dlclose(module) == 0 ? TRUE : FALSE;
}

int LoadStringA(HMODULE module, UINT id, char* buf, int bufMax) {
    if (!module || !buf || bufMax < 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    buf[0] = '\0';
    auto lookup = reinterpret_cast<ZoltairStringLookupFn>(dlsym(module, ZOLTAIR_STRING_LOOKUP_SYMBOL));
    if (!lookup) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return 0;
    }
    unsigned length = 0;
    const char* text = lookup(id, &length);
    if (!text || length == 0) return 0;
    const unsigned n = length < static_cast<unsigned>(bufMax - 1) ? length : static_cast<unsigned>(bufMax - 1);
    std::memcpy(buf, text, n);
    buf[n] = '\0';
    return static_cast<int>(n);
}
