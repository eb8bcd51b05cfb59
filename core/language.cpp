#include "core/language.h"

#include <atomic>

#include "core/errorlist.h"
#include "core/paths.h"
#include "platform/win/errors.h"
#include "platform/win/library.h"

namespace {
// Set during start-up before the game's threads run; read by every thread.
std::atomic<HMODULE> g_language_library{nullptr};
}  // namespace

bool global_load_language_library(int language) {
    XString folder;
    const char* name = language == 1 ? "ZAZIRUD.dll" : "ZOLTENG.dll";
    try {
        folder = global_get_64_path();
        if (HMODULE old = g_language_library.exchange(nullptr)) FreeLibrary(old);
        const XString path = folder + name;
        HMODULE h = GetModuleHandleA(path.c_str());
        if (!h) h = LoadLibraryA(path.c_str());
        if (!h) throw ErrorList(2001311920u, global_get_com_error_text(GetLastError()) + " - " + path);
        g_language_library.store(h);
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
    HMODULE h = g_language_library.load();
    if (!h) return out;
    char buf[kMaxLanguageTextLength + 1];
    const int n = LoadStringA(h, id, buf, static_cast<int>(sizeof buf));
    if (n > 0) out = XString(buf);  // up to the first NUL
    return out;
}

XString& global_get_text(XString& out, int id) { return global_load_string(out, static_cast<uint32_t>(id)); }

XString global_get_text(int id) {
    XString out;
    return global_load_string(out, static_cast<uint32_t>(id));
}

void global_free_language_library() {
    if (HMODULE h = g_language_library.exchange(nullptr)) FreeLibrary(h);
}
