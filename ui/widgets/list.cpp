#include "ui/widgets/list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <thread>

#include "XPLMDefs.h"
#include "core/core_state.h"
#include "core/errorlist.h"
#include "core/job.h"
#include "core/language.h"
#include "core/paths.h"
#include "ui/binding.h"
#include "ui/colors.h"
#include "ui/registry.h"
#include "ui/text_render.h"
#include "ui/texture_cache.h"
#include "ui/window.h"
#include "ui/window_services.h"

namespace {

constexpr int kHeader = 25;
constexpr int kScrollBar = 10;
constexpr int kMeasuredRows = 200;
// Room around a column's text: its natural width leaves 6 px a side, its
// least width the 3 px a side of the cell's rectangle.
constexpr int kMargin = 12;
constexpr int kLeastMargin = 6;
// Right-aligned text of the last column keeps this much more from the
// list's frame when its column holds it whole.
constexpr int kEdgeInset = 5;

// Format tags a column caption may carry; the first one found is removed.
const char* const kCaptionTags[] = {"[STAR]", "[HOOK]", "[double]", "[min_to_hour]",
                                    "[min_to_hour_to_int]", "[kt_to_int]", "[to_int]"};

bool Pounds() { return ui::Game().WeightInPounds(); }

bool Miles() { return ui::Game().DistanceInMiles(); }

XString TwoDecimals(double d) {
    return DataCont(std::round(d * 100.0) / 100.0).GetFormattedText(global_get_thousands_separator(), 2);
}

XString Truncated(double d) {
    if (!std::isfinite(d)) return "0";
    return std::to_string(static_cast<long long>(std::trunc(d)));
}

bool IsTrue(const DataCont& v) {
    if (v.GetType() == DC_BOOL) return v.GetBool();
    return ValueToDouble(v) != 0.0;
}

int Width(const Int_RECT& r) { return std::abs(r.right - r.left); }
int Height(const Int_RECT& r) { return std::abs(r.top - r.bottom); }

// Calls f with every blank- or line-separated word of the text.
template <class F>
void ForEachWord(const XString& text, F f) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of(" \r\n", start);
        const size_t stop = end == XString::npos ? text.size() : end;
        if (stop > start) f(XString(text.substr(start, stop - start)));
        if (end == XString::npos) break;
        start = end + 1;
    }
}

// The rectangle to lay a cell's text out in so that it stays inside the
// cell: the toolkit sets right-aligned text 5 px in from the right edge.
Int_RECT TextArea(const Int_RECT& cell, int align) {
    if (align != ALIGN_RIGHT) return cell;
    return Int_RECT(cell.left + 5, cell.top, cell.right + 5, cell.bottom);
}

}  // namespace

XString FormatListCell(const DataCont& v, const XString& tag) {
    if (v.GetType() == DC_UNDEFINED) return XString();
    if (tag == "[only_date]" || tag == "[only_time]" || tag == "[only_time24]")
        return FormatElementValue(v, tag).GetText(2);
    if (tag == "[weight_kg]") return FormatElementValue(v, tag).GetText(2);
    double d = ValueToDouble(v);
    if (tag == "[waeh]") return TwoDecimals(d * ui::Game().ExchangeRate());
    if (tag == "[weight_kg_to_t]") return TwoDecimals(d / 1000.0) + " t";
    if (tag == "[dist]") return TwoDecimals(Miles() ? d / 1.609 : d);
    if (tag == "[double]") return TwoDecimals(d);
    if (tag == "[min_to_hour]") return TwoDecimals(d / 60.0);
    if (tag == "[min_to_hour_to_int]") return Truncated(d / 60.0);
    if (tag == "[kt_to_int]" || tag == "[to_int]") return Truncated(d);
    return v.GetText(2);
}

XString FormatDayMonth(const DataCont& v) {
    if (v.GetType() == DC_UNDEFINED) return XString();
    const std::tm t = v.GetXDateTime().ToLocal();
    char text[16];
    if (global_get_date_format() == 1)
        std::snprintf(text, sizeof text, "%02d-%02d", t.tm_mday, t.tm_mon + 1);
    else
        std::snprintf(text, sizeof text, "%02d/%02d", t.tm_mon + 1, t.tm_mday);
    return XString(text);
}

XString ColumnUnit(const XString& tag) {
    if (tag.empty()) return XString();
    if (tag == "[dist]") return Miles() ? " MI" : " km";
    if (tag == "[weight_kg]") return Pounds() ? " LBS" : " KG";
    if (tag == "[waeh]") {
        XString sign = ui::Game().CurrencySign();
        return sign.empty() ? XString() : XString(" " + sign);
    }
    if (tag[0] == '[') return XString();
    return " " + tag;
}

std::vector<int> ShareColumnWidths(const std::vector<ColumnNeed>& needs, int total) {
    const size_t n = needs.size();
    std::vector<int> w(n, 0);
    if (n == 0 || total <= 0) return w;
    std::vector<int> natural(n), least(n);
    long long naturalSum = 0, leastSum = 0, fixedSum = 0;
    for (size_t i = 0; i < n; ++i) {
        natural[i] = std::max(1, needs[i].natural);
        least[i] = needs[i].fixed ? natural[i] : std::clamp(needs[i].least, 1, natural[i]);
        naturalSum += natural[i];
        leastSum += least[i];
        if (needs[i].fixed) fixedSum += least[i];
    }
    auto scale = [&](const std::vector<int>& base, long long sum, int room, bool skipFixed) {
        int used = 0;
        size_t last = n;
        for (size_t i = 0; i < n; ++i) {
            if (skipFixed && needs[i].fixed) continue;
            w[i] = static_cast<int>(static_cast<long long>(base[i]) * room / std::max(1LL, sum));
            used += w[i];
            last = i;
        }
        if (last < n && used < room) w[last] += room - used;
    };
    if (naturalSum <= total) {
        scale(natural, naturalSum, total, false);
        return w;
    }
    if (leastSum > total) {
        std::vector<size_t> flexible;
        for (size_t i = 0; i < n; ++i)
            if (!needs[i].fixed) flexible.push_back(i);
        if (flexible.empty() || total - fixedSum < static_cast<long long>(flexible.size())) {
            scale(least, leastSum, total, false);
            return w;
        }
        // Fixed columns keep their width; as many captions as fit stay
        // whole, the narrowest first, and the others share what is left.
        for (size_t i = 0; i < n; ++i)
            if (needs[i].fixed) w[i] = least[i];
        std::stable_sort(flexible.begin(), flexible.end(), [&](size_t a, size_t b) { return least[a] < least[b]; });
        int room = static_cast<int>(total - fixedSum);
        size_t k = 0;
        for (; k < flexible.size(); ++k) {
            const int rest = static_cast<int>(flexible.size() - k - 1);  // 1 px each at least
            if (least[flexible[k]] > room - rest) break;
            w[flexible[k]] = least[flexible[k]];
            room -= least[flexible[k]];
        }
        for (size_t j = k; j < flexible.size(); ++j) {
            const int share = room / static_cast<int>(flexible.size() - j);
            w[flexible[j]] = share;
            room -= share;
        }
        if (room > 0) w[flexible.back()] += room;
        return w;
    }
    w = least;
    int spare = static_cast<int>(total - leastSum);
    // Whole columns first, those short by the least first.
    std::vector<size_t> order;
    for (size_t i = 0; i < n; ++i)
        if (!needs[i].fixed) order.push_back(i);
    auto wholeOf = [&](size_t i) { return std::clamp(needs[i].whole, least[i], natural[i]); };
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return wholeOf(a) - least[a] < wholeOf(b) - least[b]; });
    bool allWhole = true;
    for (size_t i : order) {
        const int shortBy = wholeOf(i) - w[i];
        if (shortBy > spare) {
            allWhole = false;
            break;
        }
        w[i] += shortBy;
        spare -= shortBy;
    }
    // The room that keeps a text clear of the frame comes after every
    // column's text is whole.
    if (allWhole) {
        for (size_t i : order) {
            const int give = std::clamp(std::min(needs[i].inset, natural[i] - w[i]), 0, spare);
            w[i] += give;
            spare -= give;
        }
    }
    // Then towards the natural widths, the columns least short first, each
    // up to an equal share of what is left.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return natural[a] - w[a] < natural[b] - w[b]; });
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k];
        const int give = std::min(natural[i] - w[i], spare / static_cast<int>(order.size() - k));
        w[i] += give;
        spare -= give;
    }
    if (spare > 0) w.back() += spare;
    return w;
}

XString CutLongWords(const XString& text, int width, int slot) {
    XString out;
    out.reserve(text.size());
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find_first_of(" \r\n", start);
        const size_t stop = end == XString::npos ? text.size() : end;
        XString word(text.substr(start, stop - start));
        int32_t wordWidth = G_WRAPPER::GetTextWidth(word, slot);
        if (wordWidth > width) {
            int32_t available = width;
            G_WRAPPER::EllipsizeText(word, &available, &wordWidth, nullptr, slot, nullptr);
        }
        out += word;
        if (end == XString::npos) break;
        out.push_back(text[end]);
        start = end + 1;
    }
    return out;
}

// ---- XList ----

XList::XList(ElementDesc d, XWindow* ownerWin, Int_RECT a, int t) : XElement(d, ownerWin, a, t) {}

void XList::AddSubElement(const SubElementDesc& s) { AddColumn(s); }

XList::Column XList::MakeColumn(XString caption, const SubElementDesc& s, bool multi) {
    Column c;
    c.caption = std::move(caption);
    c.text1 = s.text1 ? s.text1 : "";
    c.field = s.field ? s.field : "";
    c.tag = s.tag ? s.tag : "";
    c.align = s.align;
    if (c.caption.find("[STAR]") != XString::npos) c.kind = Kind::Star;
    if (c.caption.find("[HOOK]") != XString::npos) c.kind = Kind::Hook;
    XString captionTag;
    for (const char* t : kCaptionTags) {
        size_t pos = c.caption.find(t);
        if (pos == XString::npos) continue;
        c.caption.erase(pos, std::char_traits<char>::length(t));
        if (t[1] != 'S' && t[1] != 'H') captionTag = t;
        break;
    }
    c.format = !c.tag.empty() && c.tag[0] == '[' ? c.tag : captionTag;
    if (multi && (c.format == "[only_time24]" || c.format == "[weight_kg_to_t]")) c.format.clear();
    return c;
}

void XList::AddColumn(const SubElementDesc& s) {
    XString caption = s.textId != 0 ? global_get_text(s.textId) : XString();
    if (autoColumns) {
        columns.clear();
        autoColumns = false;
    }
    columns.push_back(MakeColumn(std::move(caption), s, type == ELEM_MULTI_LIST));
}

void XList::FillFromRows(const std::vector<DBRow>& rows) {
    if ((columns.empty() || autoColumns) && !rows.empty()) {
        columns.clear();
        for (const DBField& f : rows.front().cells) {
            Column c;
            c.caption = f.colName;
            c.field = f.colName;
            columns.push_back(std::move(c));
        }
        autoColumns = true;
    }
    for (Column& c : columns) {
        c.comboItems.clear();
        c.isCombo = owner && !c.field.empty() && owner->GetComboData(c.field, c.comboItems);
    }
    textures.clear();
    if (owner) owner->OnGetTextureData(static_cast<uint32_t>(desc.id), textures, this);

    DropLines();
    // Rows past those that measure the columns wait until they are needed,
    // when the window keeps them.
    const bool later = owner && &rows == &owner->rows && rows.size() > static_cast<size_t>(kMeasuredRows);
    const size_t now = later ? static_cast<size_t>(kMeasuredRows) : rows.size();
    rowCount = static_cast<int>(rows.size());
    blocks.resize((rows.size() + kBlockRows - 1) / kBlockRows);
    for (size_t r = 0; r < now; ++r) FormatRow(r, rows[r]);
    if (later) {
        pendingRows = &rows;
        pendingData = rows.data();
    }
    // Natural column widths from the captions and the first rows; a wrapped
    // cell counts its widest row, and its widest word is the least it needs.
    const bool wrap = WrapCells();
    for (size_t i = 0; i < columns.size(); ++i) {
        Column& c = columns[i];
        const int caption = G_WRAPPER::GetTextWidth(c.caption + ColumnUnit(c.tag), 0);
        int w = caption;
        int word = 0;
        const int n = std::min(rowCount, kMeasuredRows);
        for (int r = 0; r < n; ++r) {
            const XString& text = RowCells(r)[i].text;
            if (text.empty()) continue;
            if (!wrap) {
                w = std::max(w, G_WRAPPER::GetTextWidth(text, 0));
                continue;
            }
            for (const TextLine& line : LayoutTextLines(text, 0, 0, false)) w = std::max(w, line.width);
            ForEachWord(text, [&](const XString& part) { word = std::max(word, G_WRAPPER::GetTextWidth(part, 0)); });
        }
        c.fixed = c.kind != Kind::Text;
        if (c.kind == Kind::Star) w = std::max(w, 5 * (RowHeight() - 6));
        if (c.kind == Kind::Hook) w = std::max(w, RowHeight());
        for (const texture_info& t : textures) {
            if (t.column == c.field) {
                // A picture followed by the cell's text needs room for both.
                const int picture = t.number > 0 ? t.number : RowHeight();
                w = t.PictureOnly() ? std::max(w, picture) : picture + 4 + w;
                c.fixed = true;
                break;
            }
        }
        const int inset = i + 1 == columns.size() && c.align == ALIGN_RIGHT ? kEdgeInset : 0;
        c.width = w + kMargin + inset;
        c.inset = c.fixed ? 0 : inset;  // a fixed column's width holds it
        c.wholeWidth = c.fixed ? c.width : w + kLeastMargin;
        c.leastWidth = c.fixed ? c.width : std::min(c.wholeWidth, std::max(caption, word) + kLeastMargin);
    }
    if (selected >= RowCount()) selected = -1;
    firstVisible = std::clamp(firstVisible, 0, std::max(0, RowCount() - VisibleRows()));
}

void XList::FormatRow(size_t index, const DBRow& row) const {
    std::vector<Line>& block = blocks[index / kBlockRows];
    if (block.empty()) block.resize(kBlockRows);
    Line& out = block[index % kBlockRows];
    // Row rules may name a bound id column that is not shown.
    out.ruleKeys.clear();
    for (const DBField& f : row.cells) {
        const int32_t type = f.value.GetType();
        if (type != DC_INT && type != DC_UINT) continue;
        bool shown = false;
        for (const Column& c : columns) shown = shown || c.field == f.colName;
        if (!shown) out.ruleKeys.emplace_back(f.colName, f.value.GetInt());
    }
    out.cells.clear();
    out.cells.reserve(columns.size());
    for (const Column& c : columns) {
        Cell cell;
        if (const DBField* f = FindCell(row, c.field)) cell.raw = f->value;
        if (c.isCombo) {
            bool numeric = std::any_of(c.comboItems.begin(), c.comboItems.end(),
                                       [](const ComboRow& i) { return i.value > 0; });
            for (const ComboRow& item : c.comboItems) {
                bool hit = numeric ? item.value == static_cast<int>(ValueToDouble(cell.raw))
                                   : item.text == cell.raw.GetText(2);
                if (hit) {
                    cell.text = item.text;
                    break;
                }
            }
        } else if (c.kind == Kind::Text) {
            cell.text = datesWithoutYear && c.format == "[only_date]" ? FormatDayMonth(cell.raw)
                                                                     : FormatListCell(cell.raw, c.format);
            // A multi-list cell's "|" starts its second line.
            if (WrapCells()) std::replace(cell.text.begin(), cell.text.end(), '|', '\n');
        }
        out.cells.push_back(std::move(cell));
    }
    if (!out.formatted) ++formattedRows;
    out.formatted = true;
}

const XList::Line& XList::RowLine(int row) const {
    const size_t r = static_cast<size_t>(row);
    std::vector<Line>& block = blocks[r / kBlockRows];
    if (!block.empty() && block[r % kBlockRows].formatted) return block[r % kBlockRows];
    // The window's rows as they were filled; rows it dropped without a new
    // fill show empty.
    if (pendingRows && pendingRows->data() == pendingData && r < pendingRows->size()) {
        FormatRow(r, (*pendingRows)[r]);
    } else {
        if (block.empty()) block.resize(kBlockRows);
        Line& empty = block[r % kBlockRows];
        empty.cells.assign(columns.size(), Cell{});
        empty.ruleKeys.clear();
        empty.formatted = true;
        ++formattedRows;
    }
    return block[r % kBlockRows];
}

void XList::DropLines() {
    // Lines of a list scrolled through take as long to free as rows.
    constexpr size_t kFreedHere = 2000;
    if (formattedRows >= kFreedHere)
        RetireThread(std::thread([held = std::move(blocks)]() mutable { auto gone = std::move(held); }));
    blocks.clear();
    rowCount = 0;
    formattedRows = 0;
    pendingRows = nullptr;
    pendingData = nullptr;
}

void XList::MarkRow(int i) {
    selected = i >= 0 && i < RowCount() ? i : -1;
    if (selected >= 0) ScrollTo(selected);
}

int XList::EdgeInset(size_t col) const {
    if (col + 1 != columns.size() || columns[col].align != ALIGN_RIGHT || col >= shownWidths.size()) return 0;
    // Only a column that holds its text whole spares the room (a wrapped
    // one: its widest word).
    const Column& c = columns[col];
    const int whole = (WrapCells() ? c.leastWidth : c.wholeWidth) + c.inset;
    return shownWidths[col] >= whole ? kEdgeInset : 0;
}

int XList::RowHeight() const {
    if (type == ELEM_MULTI_LIST) return desc.decimals > 50 ? desc.decimals : 50;
    return G_WRAPPER::GetFontHeight(0) + 8;
}

int XList::VisibleRows() const {
    return std::max(1, (Height(rect) - kHeader) / std::max(1, RowHeight()));
}

void XList::ScrollTo(int row) {
    int vis = VisibleRows();
    if (row < firstVisible) firstVisible = row;
    if (row >= firstVisible + vis) firstVisible = row - vis + 1;
    firstVisible = std::clamp(firstVisible, 0, std::max(0, RowCount() - vis));
}

Int_RECT XList::RowRect(int row) const {
    int h = RowHeight();
    int top = rect.top - kHeader - (row - firstVisible) * h;
    int right = rect.right - (RowCount() > VisibleRows() ? kScrollBar : 0);
    return Int_RECT(rect.left, top, right, top - h);
}

int XList::RowAt(int y) const {
    if (y > rect.top - kHeader || y < rect.bottom) return -1;
    int row = firstVisible + (rect.top - kHeader - y) / std::max(1, RowHeight());
    if (row >= firstVisible + VisibleRows() || row >= RowCount()) return -1;
    return row;
}

Int_RECT XList::ThumbRect() const {
    int n = RowCount();
    int vis = VisibleRows();
    Int_RECT track(rect.right - kScrollBar, rect.top - kHeader, rect.right, rect.bottom);
    if (n <= vis) return Int_RECT();
    int th = Height(track);
    int thumbH = std::max(10, th * vis / n);
    int range = std::max(1, n - vis);
    int top = track.top - (th - thumbH) * firstVisible / range;
    return Int_RECT(track.left, top, track.right, top - thumbH);
}

bool XList::CellColour(int row, int col, Int_COLOR& out) const {
    if (row < 0 || row >= RowCount()) return false;
    for (const RowColorRule& rule : colorRules) {
        for (size_t c = 0; c < columns.size(); ++c) {
            if (columns[c].field != rule.column) continue;
            int v = static_cast<int>(ValueToDouble(RowCells(row)[c].raw));
            if (std::find(rule.ids.begin(), rule.ids.end(), v) != rule.ids.end()) {
                out = rule.colour;
                return true;
            }
        }
        for (const auto& [name, v] : RowLine(row).ruleKeys) {
            if (name == rule.column && std::find(rule.ids.begin(), rule.ids.end(), v) != rule.ids.end()) {
                out = rule.colour;
                return true;
            }
        }
    }
    const Column& c = columns[static_cast<size_t>(col)];
    if (c.format == "[waeh]") {
        double d = ValueToDouble(RowCells(row)[col].raw);
        if (d == 0.0) return false;
        bool green = (d > 0) != (colorMode != c.flag);
        out = green ? GetColorGreen() : GetColorRed();
        return true;
    }
    return false;
}

void XList::LayoutColumns(int total) {
    if (columns.empty()) return;
    std::vector<ColumnNeed> needs;
    needs.reserve(columns.size());
    for (const Column& c : columns) needs.push_back({c.width, c.wholeWidth, c.leastWidth, c.fixed, c.inset});
    shownWidths = ShareColumnWidths(needs, total);
}

const texture_info* XList::PictureFor(const XString& field, const DataCont& raw) {
    int key = static_cast<int>(ValueToDouble(raw));
    for (texture_info& t : textures) {
        if (t.column != field || t.key != key) continue;
        if (t.textureId == 0 && !t.file.empty()) {
            t.textureId = static_cast<uint32_t>(std::max(0, G_WRAPPER::GetTexture(t.file)));
            t.size = G_WRAPPER::GetTextureSize(t.textureId);
        }
        return &t;
    }
    return nullptr;
}

void XList::DrawCell(int row, int col, Int_RECT cr, Int_COLOR tc) {
    const Column& c = columns[static_cast<size_t>(col)];
    const Cell& cell = RowCells(row)[static_cast<size_t>(col)];
    int h = Height(cr);
    if (c.kind == Kind::Star) {
        const char* files[3] = {"star_full.png", "star_half.png", "star_empty.png"};
        for (int i = 0; i < 3; ++i) {
            if (starTex[i] < 1) starTex[i] = G_WRAPPER::GetTexture(global_get_textures_path() + files[i]);
        }
        double v = ValueToDouble(cell.raw);
        int size = std::max(4, std::min(h - 6, Width(cr) / 5));
        int top = cr.top - (h - size) / 2;
        for (int s = 0; s < 5; ++s) {
            int which = v >= s + 1 ? 0 : v >= s + 0.5 ? 1 : 2;
            Int_RECT sr(cr.left + s * size, top, cr.left + (s + 1) * size, top - size);
            DrawTexture(sr, starTex[which]);
        }
        return;
    }
    if (c.kind == Kind::Hook) {
        if (!IsTrue(cell.raw)) return;
        if (hookTex < 1) hookTex = G_WRAPPER::GetTexture(global_get_textures_path() + "hook_icon.png");
        int size = std::max(4, std::min(h - 6, Width(cr)));
        int left = c.align == ALIGN_CENTER ? cr.left + (Width(cr) - size) / 2 : cr.left;
        int top = cr.top - (h - size) / 2;
        DrawTexture(Int_RECT(left, top, left + size, top - size), hookTex);
        return;
    }
    Int_RECT textRect = cr;
    if (const texture_info* t = PictureFor(c.field, cell.raw)) {
        // The picture stays inside its cell.
        int pw = std::min(t->number > 0 ? t->number : h, Width(cr));
        Int_RECT pr(cr.left, cr.top - 2, cr.left + pw, cr.bottom + 2);
        if (t->KeepsAspect() && t->size.right > 0) {
            // The fitted rectangle is relative to the cell's corner: centre it in the cell.
            const Int_RECT fit = G_WRAPPER::FitRectKeepAspect(t->size, pr);
            const int fw = Width(fit), fh = Height(fit);
            const int left = pr.left + (Width(pr) - fw) / 2, top = pr.top - (Height(pr) - fh) / 2;
            pr = Int_RECT(left, top, left + fw, top - fh);
        }
        DrawTexture(pr, static_cast<int>(t->textureId));
        if (t->PictureOnly()) return;
        textRect.left = cr.left + pw + 4;
    }
    if (cell.text.empty() || textRect.right <= textRect.left) return;
    // Wrapped cells break at blanks only: a word wider than the cell is cut
    // with "...", and rows beyond the cell's height end in "...".
    const bool wrap = WrapCells();
    const XString text = wrap ? CutLongWords(cell.text, Width(textRect), 0) : cell.text;
    DrawTextInRect(text, TextArea(textRect, c.align), tc, c.align, wrap, true, 0, true, 0);
}

void XList::Draw(Int_RECT clip) {
    Int_RECT r = PlaceIn(clip);
    if (!firstDrawDone) {
        firstDrawDone = true;
        if (owner) owner->ReloadData();
    }
    FillRect(r, GetColorEditBack());
    bool overflow = RowCount() > VisibleRows();
    int contentW = Width(r) - (overflow ? kScrollBar : 0);
    LayoutColumns(contentW);

    Int_RECT hdr(r.left, r.top, r.left + contentW, r.top - kHeader);
    FillRect(hdr, GetColorButtonBack());
    int x = r.left;
    for (size_t i = 0; i < columns.size() && i < shownWidths.size(); ++i) {
        Int_RECT cr(x + 3, hdr.top, x + shownWidths[i] - 3 - EdgeInset(i), hdr.bottom);
        DrawTextInRect(columns[i].caption + ColumnUnit(columns[i].tag), TextArea(cr, columns[i].align),
                       GetColorButtonText(), columns[i].align, false, true, 0, true, 0);
        x += shownWidths[i];
    }

    Int_POINT mouse = ui::GetMousePosition();
    int hover = IsMouseOver(r, mouse) ? RowAt(mouse.y) : -1;
    int vis = VisibleRows();
    for (int row = firstVisible; row < RowCount() && row < firstVisible + vis; ++row) {
        Int_RECT rr = RowRect(row);
        if (rr.bottom < r.bottom) break;
        if (row == selected) {
            FillRect(rr, GetColorButtonActive());
        } else if (row == hover) {
            FillRect(rr, GetColorEditBackHover());
        }
        int cx = r.left;
        for (size_t i = 0; i < columns.size() && i < shownWidths.size(); ++i) {
            Int_RECT cr(cx + 3, rr.top, cx + shownWidths[i] - 3 - EdgeInset(i), rr.bottom);
            Int_COLOR tc = GetColorText();
            Int_COLOR special;
            if (CellColour(row, static_cast<int>(i), special)) tc = special;
            DrawCell(row, static_cast<int>(i), cr, tc);
            cx += shownWidths[i];
        }
    }
    if (overflow) {
        Int_RECT track(r.right - kScrollBar, r.top - kHeader, r.right, r.bottom);
        FillRect(track, GetColorEditBack());
        FillRect(ThumbRect(), GetColorScrollBar());
    }
    DrawRectFrame(r, GetColorBorder());
    DrawBlink(r);
    XElement::Draw(clip);
}

bool XList::OnLButtonDown(int x, int y) {
    Int_RECT thumb = ThumbRect();
    if (thumb.right > thumb.left && x >= rect.right - kScrollBar) {
        thumbDrag = true;
        thumbGrab = y;
        grabFirst = firstVisible;
        return true;
    }
    int row = RowAt(y);
    if (row >= 0 && owner) {
        owner->SelectRecord(row, true);
        owner->OnListClicked(name);
    }
    return true;
}

void XList::OnLButtonDblClk(int, int y) {
    if (RowAt(y) >= 0 && owner) owner->OnListDblClick(name);
}

void XList::OnDrag(int, int y) {
    if (!thumbDrag) return;
    int n = RowCount();
    int vis = VisibleRows();
    int track = Height(rect) - kHeader;
    Int_RECT thumb = ThumbRect();
    int free = std::max(1, track - Height(thumb));
    int rowsMoved = (thumbGrab - y) * std::max(0, n - vis) / free;
    firstVisible = std::clamp(grabFirst + rowsMoved, 0, std::max(0, n - vis));
}

void XList::OnDragEnd(int, int) { thumbDrag = false; }

int XList::OnMouseWheel(int, int, int, int clicks) {
    firstVisible = std::clamp(firstVisible - clicks, 0, std::max(0, RowCount() - VisibleRows()));
    return 1;
}

void XList::OnKeyDown(char key, int, char vkey, int) {
    auto k = static_cast<unsigned char>(key);
    auto vk = static_cast<unsigned char>(vkey);
    int step = 0;
    if (k == 30 || vk == XPLM_VK_UP) step = -1;
    if (k == 31 || vk == XPLM_VK_DOWN) step = 1;
    if (step == 0 || RowCount() == 0 || !owner) return;
    int row = std::clamp(selected < 0 ? 0 : selected + step, 0, RowCount() - 1);
    owner->SelectRecord(row, true);
}

void XList::ClearList() {
    XElement::ClearList();
    DropLines();
    selected = -1;
    firstVisible = 0;
    if (autoColumns) {
        columns.clear();
        autoColumns = false;
    }
}

void XList::SetListColorMode(bool on) { colorMode = on; }

void XList::SetListColumnFlag(XString col, bool on) {
    for (Column& c : columns) {
        if (c.field == col) c.flag = on;
    }
}

void XList::SetRowColors(std::vector<int> ids, XString col, Int_COLOR c) {
    colorRules.push_back({std::move(ids), col, c});
}

void XList::ClearRowColors() { colorRules.clear(); }

// ---- XMultiList ----

XMultiList::XMultiList(ElementDesc d, XWindow* ownerWin, Int_RECT a, int t)
    : XList(d, ownerWin, a, t) {}

void RegisterListTypes() {
    RegisterElementType(ELEM_LIST, [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
        return new XList(d, o, a, ELEM_LIST);
    });
    RegisterElementType(ELEM_FIXED_LIST,
                        [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
                            return new XList(d, o, a, ELEM_FIXED_LIST);
                        });
    RegisterElementType(ELEM_MULTI_LIST,
                        [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
                            return new XMultiList(d, o, a, ELEM_MULTI_LIST);
                        });
}
