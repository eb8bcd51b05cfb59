// Dynamic libraries in the manner of the Windows services, over dlopen.
#pragma once

#include "platform/win/wintypes.h"

HMODULE LoadLibraryA(const char* path);
// A module with that path that is already loaded, or null. Unlike the Windows
// call it holds a reference of its own, which FreeLibrary releases.
HMODULE GetModuleHandleA(const char* path);
BOOL FreeLibrary(HMODULE module);
// Copies the string resource id into buf (at most bufMax - 1 characters and a
// NUL); returns the number of characters copied, 0 when there is none.
int LoadStringA(HMODULE module, UINT id, char* buf, int bufMax);

// The lookup a language library exports.
extern "C" typedef const char* (*ZoltairStringLookupFn)(unsigned id, unsigned* length);
#define ZOLTAIR_STRING_LOOKUP_SYMBOL "zoltair_string_lookup"
