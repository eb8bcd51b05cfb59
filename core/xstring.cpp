#include "core/xstring.h"

#include <cctype>

XString XString::ToUpper(const std::string& s) {
    XString out(s);
    // a to z only: Windows-1252 letters above 127 stay as they are.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

XString XString::ToLower(const std::string& s) {
    XString out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

XString XString::ToUpper() const { return ToUpper(*this); }
XString XString::ToLower() const { return ToLower(*this); }
