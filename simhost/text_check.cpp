#include "simhost/text_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "simhost/host.h"

namespace simhost::textcheck {
namespace {

using windows::TextBox;

// Glyph boxes are measured from the pixels drawn; a boxel either way is
// rounding, not a fault.
constexpr float kSlack = 1.0f;

struct State {
    std::vector<Allowed> allowed;
    std::vector<Shot> shots;
};
State& st() {
    static State s;
    return s;
}
const bool g_reset_hook = (add_reset_hook([] { st().shots.clear(); }), true);

std::string num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", std::round(v * 10.0f) / 10.0f);
    return b;
}
std::string box_text(const TextBox& b) {
    return "(" + num(b.left) + "," + num(b.bottom) + "," + num(b.right) + "," + num(b.top) + ")";
}
TextBox glyphs(const windows::DrawnText& t) { return {t.left, t.bottom, t.right, t.top}; }
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '\n' ? std::string("|") : std::string(1, c);
    return out + "\"";
}

std::string title_of(XPLMWindowID id) {
    try {
        return windows::info(id).title;
    } catch (const std::out_of_range&) {
        return "(closed window)";
    }
}

size_t count_of(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) ++n;
    return n;
}

std::vector<std::string> split_rows(const std::string& rows) {
    std::vector<std::string> out;
    std::istringstream in(rows);
    for (std::string row; std::getline(in, row);) out.push_back(row);
    return out;
}

// A letter or digit of a word; bytes of UTF-8 and Windows-1252 letters
// count as such.
bool word_char(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || u >= 0x80;
}

// The place of the first row that ends inside a word of the text: "tail|head".
std::string broken_word(const windows::DrawnText& t) {
    const std::vector<std::string> rows = split_rows(t.rows);
    size_t pos = 0;
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const std::string& row = rows[i];
        if (row.empty()) continue;
        const size_t at = t.text.find(row, pos);
        if (at == std::string::npos) return {};  // rows made of something else (cut, replaced)
        const size_t end = at + row.size();
        if (end < t.text.size() && word_char(t.text[end - 1]) && word_char(t.text[end])) {
            const std::string& next = rows[i + 1];
            size_t from = row.size() > 12 ? row.size() - 12 : 0;
            return row.substr(from) + "|" + next.substr(0, 12);
        }
        pos = end;
    }
    return {};
}

bool overlap(const TextBox& a, const TextBox& b) {
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kSlack &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > kSlack;
}
bool near(const TextBox& a, const TextBox& b) {
    return std::abs(a.left - b.left) <= 2 && std::abs(a.right - b.right) <= 2 && std::abs(a.top - b.top) <= 2 &&
           std::abs(a.bottom - b.bottom) <= 2;
}
bool outside_x(const TextBox& inner, const TextBox& outer) {
    return inner.left < outer.left - kSlack || inner.right > outer.right + kSlack;
}
// The toolkit sets right-aligned text 5 in from its place's right edge and
// lets a text nearly as wide as the place start up to 5 left of it.
constexpr float kRightInset = 5.0f;
bool leaves_place(const TextBox& inner, const TextBox& place) {
    const bool set_right = std::abs(inner.right - (place.right - kRightInset)) <= 2.0f;
    const float left = set_right ? place.left - kRightInset : place.left;
    return inner.left < left - kSlack || inner.right > place.right + kSlack;
}

}  // namespace

std::string Finding::key() const { return window + " / " + kind + " / " + text; }
std::string Finding::describe() const { return key() + (detail.empty() ? "" : " " + detail); }

std::vector<Finding> check(std::span<const windows::DrawnText> texts, XPLMWindowID only) {
    std::vector<Finding> out;
    std::vector<const windows::DrawnText*> shown;
    for (const windows::DrawnText& t : texts)
        if (!only || t.window == only) shown.push_back(&t);
    for (const windows::DrawnText* tp : shown) {
        const windows::DrawnText& t = *tp;
        const std::string window = title_of(t.window);
        const TextBox box = glyphs(t);
        if (count_of(t.rows, "...") > count_of(t.text, "..."))
            out.push_back({window, "cut", quoted(t.text), "drawn " + quoted(t.rows)});
        const std::string broken = broken_word(t);
        if (!broken.empty()) out.push_back({window, "broken word", quoted(t.text), "at " + quoted(broken)});
        const bool placed = t.place.right > t.place.left;
        if (placed && leaves_place(box, t.place)) {
            out.push_back({window, "leaves its place", quoted(t.text),
                           box_text(box) + " in " + box_text(t.place) + (t.element.empty() ? "" : " of " + t.element)});
        } else if (!t.owner.empty()) {
            // Placed on its element (not a caption beside it): it stays on it.
            const float cx = (t.place.left + t.place.right) / 2, cy = (t.place.bottom + t.place.top) / 2;
            const bool on = cx >= t.owner.left && cx <= t.owner.right && cy >= t.owner.bottom && cy <= t.owner.top;
            if (on && outside_x(box, t.owner))
                out.push_back({window, "leaves its element", quoted(t.text),
                               box_text(box) + " out of " + (t.element.empty() ? "its element" : t.element) + " " +
                                   box_text(t.owner)});
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const windows::DrawnText& a = *shown[i];
            const windows::DrawnText& b = *shown[j];
            if (a.window != b.window || a.layer != b.layer) continue;
            const TextBox ba = glyphs(a), bb = glyphs(b);
            // The same text drawn twice in one place is one text (a shadow).
            if (a.text == b.text && near(ba, bb)) continue;
            if (!overlap(ba, bb)) continue;
            out.push_back({title_of(a.window), "over", quoted(a.text) + " over " + quoted(b.text),
                           box_text(ba) + " and " + box_text(bb)});
        }
    }
    return out;
}

bool Allowed::matches(const Finding& f) const {
    return (window == "*" || window == f.window) && kind == f.kind && std::regex_match(f.text, text);
}

std::vector<Allowed> read_allowed(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot read the allowed cases");
    std::vector<Allowed> out;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::vector<std::string> parts;
        size_t from = 0;
        for (size_t bar; parts.size() < 3 && (bar = line.find(" | ", from)) != std::string::npos; from = bar + 3)
            parts.push_back(line.substr(from, bar - from));
        parts.push_back(line.substr(from));
        const std::string where = file.string() + ":" + std::to_string(n);
        if (parts.size() != 4 || parts[3].empty())
            throw std::runtime_error(where + ": want \"window | kind | text | reason\"");
        Allowed a{parts[0].substr(first), parts[1], parts[2], parts[3], {}};
        try {
            a.text = std::regex(a.pattern, std::regex::ECMAScript);
        } catch (const std::regex_error& e) {
            throw std::runtime_error(where + ": bad pattern " + a.pattern + ": " + e.what());
        }
        out.push_back(std::move(a));
    }
    return out;
}

std::string Shot::line() const {
    std::string out = "Text check " + file + ": " + std::to_string(findings.size()) +
                      (findings.size() == 1 ? " finding" : " findings");
    for (size_t i = 0; i < findings.size(); ++i) out += (i ? "; " : ": ") + findings[i].describe();
    if (!allowed.empty()) out += " (" + std::to_string(allowed.size()) + " allowed)";
    return out;
}

void set_allowed(std::vector<Allowed> allowed) { st().allowed = std::move(allowed); }

const Shot& record_shot(const std::string& file, const std::string& title) {
    XPLMWindowID only = nullptr;
    if (!title.empty()) {
        only = windows::find_by_title(title);
        if (!only) throw std::out_of_range("no window titled \"" + title + "\"");
    }
    Shot shot{file, {}, {}};
    for (Finding& f : check(windows::drawn_texts(), only)) {
        const bool ok = std::any_of(st().allowed.begin(), st().allowed.end(),
                                    [&](const Allowed& a) { return a.matches(f); });
        (ok ? shot.allowed : shot.findings).push_back(std::move(f));
    }
    st().shots.push_back(std::move(shot));
    return st().shots.back();
}

const std::vector<Shot>& shots() { return st().shots; }

std::string summary_line() {
    size_t n = 0;
    for (const Shot& s : st().shots) n += s.findings.size();
    return "Text check: " + std::to_string(n) + " findings in " + std::to_string(st().shots.size()) + " screenshots";
}

}  // namespace simhost::textcheck
