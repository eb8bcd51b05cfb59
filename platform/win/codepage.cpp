#include "platform/win/codepage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/win/errors.h"

namespace {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
const char* const kUtf16 = "UTF-16BE";
#else
const char* const kUtf16 = "UTF-16LE";
#endif

// Windows-1252 <-> UTF-16 tables, built once with iconv. Bytes that the code
// page leaves undefined map to the C1 control of the same value, as Windows does.
struct Cp1252Tables {
    std::array<char16_t, 256> to_wide{};
    std::unordered_map<char16_t, unsigned char> to_byte;
};

const Cp1252Tables& cp1252() {
    static const Cp1252Tables tables = [] {
        Cp1252Tables t;
        iconv_t cd = iconv_open(kUtf16, "WINDOWS-1252");
        for (int b = 0; b < 256; ++b) {
            char16_t wide = static_cast<char16_t>(b);
            if (cd != reinterpret_cast<iconv_t>(-1)) {
                char in = static_cast<char>(b);
                char16_t out = 0;
                char* inp = &in;
                size_t inleft = 1;
                char* outp = reinterpret_cast<char*>(&out);
                size_t outleft = sizeof out;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                if (iconv(cd, &inp, &inleft, &outp, &outleft) != static_cast<size_t>(-1) && outleft == 0)
                    wide = out;
            }
            t.to_wide[static_cast<size_t>(b)] = wide;
            t.to_byte.emplace(wide, static_cast<unsigned char>(b));
        }
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
        return t;
    }();
    return tables;
}

bool is_ansi(UINT cp) { return cp == CP_ACP || cp == CP_1252; }

// Converts with iconv; each input unit that cannot be converted is skipped
// (skipBytes) and replaced by `replacement`.
bool iconv_all(const char* to, const char* from, const char* src, size_t srcBytes, size_t skipBytes,
               const std::string& replacement, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    out.clear();
    char* inp = const_cast<char*>(src);
    size_t inleft = srcBytes;
    char buf[1024];
    while (inleft > 0) {
        char* outp = buf;
        size_t outleft = sizeof buf;
        const size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
        out.append(buf, static_cast<size_t>(outp - buf));
        if (r != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (truncated sequence): replace one unit and go on.
        const size_t skip = skipBytes < inleft ? skipBytes : inleft;
        inp += skip;
        inleft -= skip;
        out += replacement;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* outp = buf;
    size_t outleft = sizeof buf;
    iconv(cd, nullptr, nullptr, &outp, &outleft);
    out.append(buf, static_cast<size_t>(outp - buf));
    iconv_close(cd);
    return true;
}

std::string utf16_bytes_of(char16_t c) {
    std::string s(2, '\0');
    std::memcpy(s.data(), &c, 2);
    return s;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD /*flags*/, const char* src, int srcLen, WCHAR* dst, int dstLen) {
    if (!src || srcLen == 0 || srcLen < -1 || dstLen < 0) {
        SetLastError(EINVAL);
        return 0;
    }
    const size_t n = srcLen == -1 ? std::strlen(src) + 1 : static_cast<size_t>(srcLen);
    std::u16string wide;
    if (is_ansi(codePage)) {
        const auto& t = cp1252();
        wide.resize(n);
        for (size_t i = 0; i < n; ++i) wide[i] = t.to_wide[static_cast<unsigned char>(src[i])];
    } else if (codePage == CP_UTF8) {
        std::string bytes;
        if (!iconv_all(kUtf16, "UTF-8", src, n, 1, utf16_bytes_of(u'\uFFFD'), bytes)) {
            SetLastError(EINVAL);
            return 0;
        }
        wide.resize(bytes.size() / 2);
        std::memcpy(wide.data(), bytes.data(), wide.size() * 2);
    } else {
        SetLastError(EINVAL);
        return 0;
    }
    if (wide.empty()) return 0;
    if (dstLen == 0) return static_cast<int>(wide.size());
    if (!dst || static_cast<size_t>(dstLen) < wide.size()) {
        SetLastError(ENOBUFS);
        return 0;
    }
    std::memcpy(dst, wide.data(), wide.size() * sizeof(char16_t));
    return static_cast<int>(wide.size());
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, const WCHAR* src, int srcLen, char* dst, int dstLen,
                        const char* defaultChar, BOOL* usedDefaultChar) {
    if (usedDefaultChar) *usedDefaultChar = FALSE;
    if (!src || srcLen == 0 || srcLen < -1 || dstLen < 0) {
        SetLastError(EINVAL);
        return 0;
    }
    size_t n = 0;
    if (srcLen == -1) {
        while (src[n] != 0) ++n;
        ++n;
    } else {
        n = static_cast<size_t>(srcLen);
    }
    std::string out;
    if (is_ansi(codePage)) {
        const auto& t = cp1252();
        const char def = defaultChar ? *defaultChar : '?';
        for (size_t i = 0; i < n; ++i) {
            const char16_t c = src[i];
            auto it = t.to_byte.find(c);
            if (it != t.to_byte.end()) {
                out += static_cast<char>(it->second);
                continue;
            }
            // A surrogate pair is one character.
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && src[i + 1] >= 0xDC00 && src[i + 1] <= 0xDFFF) ++i;
            out += def;
            if (usedDefaultChar) *usedDefaultChar = TRUE;
        }
    } else if (codePage == CP_UTF8) {
        if (!iconv_all("UTF-8", kUtf16, reinterpret_cast<const char*>(src), n * 2, 2, "\xEF\xBF\xBD", out)) {
            SetLastError(EINVAL);
            return 0;
        }
    } else {
        SetLastError(EINVAL);
        return 0;
    }
    if (out.empty()) return 0;
    if (dstLen == 0) return static_cast<int>(out.size());
    if (!dst || static_cast<size_t>(dstLen) < out.size()) {
        SetLastError(ENOBUFS);
        return 0;
    }
    std::memcpy(dst, out.data(), out.size());
    return static_cast<int>(out.size());
}
