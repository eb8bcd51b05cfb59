// The row form of the settings, scene editor, chat, notepad and support
// tables: one call per record, arguments in the order the rows are read
// (name, type, id, parent, page, x, y, w, h, text, style, flags, align, tag,
// decimals). Binding texts other than the tag stay empty, the database is
// DB_UNDEF and the end marker an empty text.
#pragma once

#include <cstdint>

#include "core/paths.h"
#include "ui/element_desc.h"

namespace layouts::rowform {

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

constexpr ElementDesc Row(const char* name, int32_t type, int32_t id, int32_t parent,
                          int32_t page, int32_t x, int32_t y, int32_t w, int32_t h,
                          int32_t textId, int32_t style, int flags, int32_t align,
                          const char* tag, int32_t decimals) {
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

// The record that ends an element table, its other fields as written: only
// the null end marker is read.
constexpr ElementDesc Terminator(ElementDesc d) {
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
constexpr SubElementDesc SubTerminator() {
    SubElementDesc s = SubRow(0, 0, 0, "", "", ALIGN_LEFT);
    s.end = nullptr;
    return s;
}

}  // namespace layouts::rowform
