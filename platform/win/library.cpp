#include "platform/win/library.h"

#include <dlfcn.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/win/errors.h"

HMODULE LoadLibraryA(const char* path) {
    if (!path || !*path) {
        SetLastError(EINVAL);
        return nullptr;
    }
    void* h = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    // A missing file, or one the loader refused.
    if (!h) SetLastError(access(path, R_OK) != 0 ? static_cast<DWORD>(errno) : ELIBBAD);
    return h;
}

HMODULE GetModuleHandleA(const char* path) {
    if (!path || !*path) {
        SetLastError(EINVAL);
        return nullptr;
    }
    void* h = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!h) SetLastError(ENOENT);
    return h;
}

BOOL FreeLibrary(HMODULE module) {
    if (!module) {
        SetLastError(EBADF);
        return FALSE;
    }
    return dlclose(module) == 0 ? TRUE : FALSE;
}

int LoadStringA(HMODULE module, UINT id, char* buf, int bufMax) {
    if (!module || !buf || bufMax < 1) {
        SetLastError(EINVAL);
        return 0;
    }
    buf[0] = '\0';
    auto lookup = reinterpret_cast<ZoltairStringLookupFn>(dlsym(module, ZOLTAIR_STRING_LOOKUP_SYMBOL));
    if (!lookup) {
        SetLastError(ENOSYS);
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
