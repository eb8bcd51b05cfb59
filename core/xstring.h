// The game's narrow text: a byte string in Windows-1252.
#pragma once

#include <functional>
#include <string>
#include <utility>

class XString : public std::string {
public:
    using std::string::string;
    XString() = default;
    XString(const std::string& s) : std::string(s) {}
    XString(std::string&& s) noexcept : std::string(std::move(s)) {}

    // Copies with the letters a to z upper-cased (ToUpper), or every byte
    // passed through tolower of the C locale (ToLower).
    XString ToUpper() const;
    XString ToLower() const;
    static XString ToUpper(const std::string& s);
    static XString ToLower(const std::string& s);
};

template <>
struct std::hash<XString> {
    size_t operator()(const XString& s) const noexcept { return std::hash<std::string>()(s); }
};
