#include "core/language.h"

#include <mutex>
#include <shared_mutex>
#include <utility>

#include "core/errorlist.h"
#include "core/paths.h"
#include "platform/win/errors.h"
#include "platform/win/library.h"

namespace {
// The loaded library. A look-up holds the lock shared while it calls into
// the library; a change of library holds it alone only to swap the handle,
// and frees the old one after: no look-up runs in a library being unloaded,
// and no thread waits longer than one look-up or one swap.
std::shared_mutex g_language_mutex;
HMODULE g_language_library = nullptr;

HMODULE SwapLanguageLibrary(HMODULE next) {
    std::unique_lock<std::shared_mutex> lock(g_language_mutex);
    return std::exchange(g_language_library, next);
}
}  // namespace

bool global_load_language_library(int language) {
    XString folder;
    const char* name = language == 1 ? "ZAZIRUD.dll" : "ZOLTENG.dll";
    try {
        folder = global_get_64_path();
        const XString path = folder + name;
        HMODULE h = GetModuleHandleA(path.c_str());
        if (!h) h = LoadLibraryA(path.c_str());
        const DWORD error = GetLastError();
        // A failed load leaves no library: the old one goes either way.
        if (HMODULE old = SwapLanguageLibrary(h)) FreeLibrary(old);
        if (!h) throw ErrorList(2001311920u, global_get_com_error_text(error) + " - " + path);
        return true;
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        error_log_write(2006182217u, global_get_com_error_text(GetLastError()) + " - " + folder + name);
        return false;
    }
}

XString& global_load_string(XString& out, uint32_t id) {
    out.clear();
    char buf[kMaxLanguageTextLength + 1];
    int n = 0;
    {
        std::shared_lock<std::shared_mutex> lock(g_language_mutex);
        if (!g_language_library) return out;
        n = LoadStringA(g_language_library, id, buf, static_cast<int>(sizeof buf));
    }
    if (n > 0) out = XString(buf);  // up to the first NUL
    return out;
}

XString& global_get_text(XString& out, int id) { return global_load_string(out, static_cast<uint32_t>(id)); }

XString global_get_text(int id) {
    XString out;
    return global_load_string(out, static_cast<uint32_t>(id));
}

void global_free_language_library() {
    if (HMODULE h = SwapLanguageLibrary(nullptr)) FreeLibrary(h);
}
