// Row helpers of the layout tables: one call per record, arguments in the
// order the tables are read (name, type, id, parent, page, x, y, w, h, text,
// style, flags, align, tag, decimals). Binding texts other than the tag stay
// empty, the database is DB_UNDEF and the end marker an empty text.
#pragma once

#include <cstdint>

#include "core/paths.h"
#include "ui/element_desc.h"

namespace layouts {

// Flag letters of a row; combine with |.
enum RowFlag : int {
    F_NONE = 0,
    F_W = 1,   // right edge bound to the container
    F_H = 2,   // bottom edge bound to the container
    F_B = 4,   // follows the bottom of the top-level window
    F_K = 8,   // the type's own switch
    F_D = 16,  // disabled
};

// A tab entry whose text id is this much higher is a heading, not a page.
inline constexpr int32_t kHeadingEntry = 30000;

constexpr ElementDesc Row(const char* name, int32_t type, int32_t id, int32_t parent, int32_t page, int32_t x,
                          int32_t y, int32_t w, int32_t h, int32_t textId, int32_t style, int flags,
                          int32_t align, const char* tag, int32_t decimals) {
    ElementDesc d{};
    d.id = id;
    d.parent = parent;
    d.page = page;
    d.type = type;
    d.name = name;
    d.textId = textId;
    d.style = style;
    d.W = (flags & F_W) ? 1 : 0;
    d.H = (flags & F_H) ? 1 : 0;
    d.B = (flags & F_B) ? 1 : 0;
    d.x = x;
    d.y = y;
    d.w = w;
    d.h = h;
    d.K = (flags & F_K) ? 1 : 0;
    d.D = (flags & F_D) ? 1 : 0;
    d.align = align;
    d.select = tag;
    d.db = DB_UNDEF;
    d.decimals = decimals;
    d.end = "";
    return d;
}

// The record that ends an element table: type UNDEF, no name, a null end
// marker; the parent, alignment and decimals it carries are never read.
constexpr ElementDesc EndRow(int32_t parent = 0, int32_t align = ALIGN_LEFT, int32_t decimals = 2) {
    ElementDesc d = Row("", ELEM_UNDEF, 0, parent, 0, 0, 0, 0, 0, 0, 0, F_NONE, align, "", decimals);
    d.end = nullptr;
    return d;
}

// The record that ends an element table, made from a row whose other fields
// are kept as written: only the null end marker is read.
constexpr ElementDesc EndRow(ElementDesc d) {
    d.end = nullptr;
    return d;
}

// One tab page or list column: owner, index, text, field, tag, align.
constexpr SubElementDesc SubRow(int32_t owner, int32_t index, int32_t textId, const char* field,
                                const char* tag, int32_t align) {
    SubElementDesc s{};
    s.owner = owner;
    s.index = index;
    s.textId = textId;
    s.text1 = "";
    s.field = field;
    s.tag = tag;
    s.align = align;
    s.end = "";
    return s;
}

// The record that ends a sub-element table.
constexpr SubElementDesc SubEndRow() {
    SubElementDesc s = SubRow(0, 0, 0, "", "", ALIGN_LEFT);
    s.end = nullptr;
    return s;
}

}  // namespace layouts
