// Code-page conversions in the manner of the Windows services.
// Code page 0 (CP_ACP) is Windows-1252; 65001 is UTF-8.
#pragma once

#include "platform/win/wintypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_1252 = 1252;
constexpr UINT CP_UTF8 = 65001;

// srcLen -1: up to and including the terminating NUL. With dstLen 0 the
// required length is returned. Returns 0 on failure (see GetLastError).
// Invalid UTF-8 becomes U+FFFD.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcLen, WCHAR* dst, int dstLen);
// Characters that the code page lacks become defaultChar ("?" when null);
// *usedDefaultChar (when given) tells whether that happened.
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* src, int srcLen, char* dst, int dstLen,
                        const char* defaultChar, BOOL* usedDefaultChar);
