#include "ui/layouts/layout_check.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <stdexcept>

#include "ui/widgets/list.h"
#include "ui/widgets/tab.h"

namespace layoutcheck {

const char* RuleName(Rule r) {
    switch (r) {
        case Rule::Terminator:
            return "Terminator";
        case Rule::SubTerminator:
            return "SubTerminator";
        case Rule::RecordCount:
            return "RecordCount";
        case Rule::SubRowCount:
            return "SubRowCount";
        case Rule::DialogFrame:
            return "DialogFrame";
        case Rule::OrphanParent:
            return "OrphanParent";
        case Rule::SharedContainerId:
            return "SharedContainerId";
        case Rule::EmptyContainer:
            return "EmptyContainer";
        case Rule::TabChildWithoutPage:
            return "TabChildWithoutPage";
        case Rule::SubOwnerUnknown:
            return "SubOwnerUnknown";
        case Rule::RowsPerOwner:
            return "RowsPerOwner";
        case Rule::UnusedException:
            return "UnusedException";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& os, const Finding& f) {
    return os << RuleName(f.rule) << " at " << f.at << ": " << f.message;
}

bool IsTab(int type) { return type == ELEM_TAB; }

bool IsSubView(int type) {
    return type == ELEM_SUBVIEW || type == ELEM_FIXED_SUBVIEW || type == ELEM_BOTTOM_SUBVIEW ||
           type == ELEM_WEB_SUBVIEW;
}

bool IsContainer(int type) { return IsTab(type) || IsSubView(type); }

namespace {

bool TakesRows(int type) {
    return type == ELEM_TAB || type == ELEM_LIST || type == ELEM_FIXED_LIST || type == ELEM_MULTI_LIST;
}

std::string Name(const ElementDesc& d) { return d.name ? d.name : "(null)"; }

template <typename Rec>
void CheckEnds(std::span<const Rec> recs, Rule rule, const std::string& what, std::vector<Finding>& out) {
    if (recs.empty()) {
        out.push_back({rule, 0, what + ": no records, not even a terminator"});
        return;
    }
    for (std::size_t i = 0; i + 1 < recs.size(); ++i) {
        if (recs[i].end == nullptr) {
            out.push_back(
                {rule, static_cast<int>(i),
                 what + ": record " + std::to_string(i) + " has a null end marker before the last record"});
        }
    }
    if (recs.back().end != nullptr) {
        out.push_back({rule, static_cast<int>(recs.size() - 1),
                       what + ": the last record is not a terminator (end marker not null)"});
    }
}

}  // namespace

std::vector<Finding> CheckTable(const TableSpec& spec) {
    std::vector<Finding> found;
    const auto& el = spec.elements;

    CheckEnds(el, Rule::Terminator, spec.name, found);
    if (el.size() != spec.records) {
        found.push_back({Rule::RecordCount, static_cast<int>(el.size()),
                         spec.name + ": " + std::to_string(el.size()) + " records, expected " +
                             std::to_string(spec.records)});
    }
    if (!spec.subs.empty() || spec.subRecords != 0) {
        if (!spec.subs.empty()) CheckEnds(spec.subs, Rule::SubTerminator, spec.name + " sub", found);
        if (spec.subs.size() != spec.subRecords) {
            found.push_back({Rule::SubRowCount, static_cast<int>(spec.subs.size()),
                             spec.name + ": " + std::to_string(spec.subs.size()) +
                                 " sub-element records, expected " + std::to_string(spec.subRecords)});
        }
    }

    // Real records: all but a trailing terminator.
    std::size_t real = el.size();
    if (real > 0 && el[real - 1].end == nullptr) --real;

    if (spec.dialog && (real == 0 || !IsSubView(el[0].type))) {
        found.push_back({Rule::DialogFrame, 0, spec.name + ": record 0 is not a sub-view frame"});
    }

    // Containers by id (first record wins), tabs and row owners.
    std::map<int, std::size_t> containers;
    std::set<int> tabIds;
    std::set<int> rowOwners;
    for (std::size_t i = 0; i < real; ++i) {
        const ElementDesc& d = el[i];
        if (TakesRows(d.type)) rowOwners.insert(d.id);
        if (!IsContainer(d.type)) continue;
        if (IsTab(d.type)) tabIds.insert(d.id);
        auto [it, fresh] = containers.emplace(d.id, i);
        if (!fresh) {
            found.push_back({Rule::SharedContainerId, static_cast<int>(i),
                             spec.name + ": container #" + std::to_string(i) + " " + Name(d) + " has id " +
                                 std::to_string(d.id) + " of container #" + std::to_string(it->second)});
        }
    }

    std::set<int> usedParents;
    for (std::size_t i = 0; i < real; ++i) {
        const ElementDesc& d = el[i];
        if (d.parent == 0) continue;
        if (spec.dialog && i == 0) continue;
        usedParents.insert(d.parent);
        if (!containers.count(d.parent)) {
            found.push_back({Rule::OrphanParent, static_cast<int>(i),
                             spec.name + ": #" + std::to_string(i) + " " + Name(d) + " names parent " +
                                 std::to_string(d.parent) + ", which is no container"});
        } else if (tabIds.count(d.parent) && d.page < 1) {
            found.push_back({Rule::TabChildWithoutPage, static_cast<int>(i),
                             spec.name + ": #" + std::to_string(i) + " " + Name(d) +
                                 " sits on a tab with page " + std::to_string(d.page)});
        }
    }
    for (const auto& [id, index] : containers) {
        if (!usedParents.count(id)) {
            found.push_back({Rule::EmptyContainer, static_cast<int>(index),
                             spec.name + ": container #" + std::to_string(index) + " " + Name(el[index]) +
                                 " (id " + std::to_string(id) + ") has no children"});
        }
    }

    // Sub-element rows per owner.
    std::size_t subReal = spec.subs.size();
    if (subReal > 0 && spec.subs[subReal - 1].end == nullptr) --subReal;
    std::map<int, std::size_t> rows;
    for (std::size_t i = 0; i < subReal; ++i) ++rows[spec.subs[i].owner];
    for (const auto& [owner, n] : rows) {
        if (!rowOwners.count(owner)) {
            found.push_back({Rule::SubOwnerUnknown, owner,
                             spec.name + ": " + std::to_string(n) + " sub-element rows of owner " +
                                 std::to_string(owner) + ", which is no tab or list"});
        }
    }
    std::map<int, std::size_t> expected(spec.rowsPerOwner.begin(), spec.rowsPerOwner.end());
    std::set<int> owners;
    for (const auto& [o, n] : rows) owners.insert(o);
    for (const auto& [o, n] : expected) owners.insert(o);
    for (int o : owners) {
        std::size_t have = rows.count(o) ? rows[o] : 0;
        std::size_t want = expected.count(o) ? expected[o] : 0;
        if (have != want) {
            found.push_back({Rule::RowsPerOwner, o,
                             spec.name + ": owner " + std::to_string(o) + " has " + std::to_string(have) +
                                 " rows, expected " + std::to_string(want)});
        }
    }

    // Exceptions allow findings; one that allows nothing is a finding itself.
    std::vector<Finding> out;
    std::vector<bool> used(spec.exceptions.size(), false);
    for (const Finding& f : found) {
        bool allowed = false;
        for (std::size_t k = 0; k < spec.exceptions.size(); ++k) {
            if (spec.exceptions[k].rule == f.rule && spec.exceptions[k].at == f.at) {
                used[k] = true;
                allowed = true;
            }
        }
        if (!allowed) out.push_back(f);
    }
    for (std::size_t k = 0; k < spec.exceptions.size(); ++k) {
        if (!used[k]) {
            const Exception& e = spec.exceptions[k];
            out.push_back({Rule::UnusedException, e.at,
                           spec.name + ": exception " + RuleName(e.rule) + " at " + std::to_string(e.at) +
                               " (" + e.reason + ") allows nothing"});
        }
    }
    return out;
}

// ---- creation walk ----

namespace {

WindowDesc TestWindowDesc(int width, int height) {
    WindowDesc r;
    r.name = "LayoutTest";
    r.left = 0;
    r.top = height;
    r.width = width;
    r.height = height;
    return r;
}

int MakerOf(const XWindow* w) {
    auto* sv = dynamic_cast<const RecordingSubView*>(w);
    return sv ? sv->tableIndex : -1;
}

void NoteTab(WalkLog* log, XWindow* w, const XString& tab, int n, int o) {
    log->tabChanges.push_back({MakerOf(w), tab, n, o, w->Elements().size()});
}

}  // namespace

RecordingSubView::RecordingSubView(const ElementDesc& d, XWindow* parent, Int_RECT area, WalkLog* log)
    : XSubView(d, parent, area, false, false, false),
      tableIndex(log->base ? static_cast<int>(&d - log->base) : -1),
      log_(log) {}

bool RecordingSubView::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    out = new RecordingSubView(d, this, area, log_);
    return true;
}

bool RecordingSubView::OnCreateWebSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    return OnCreateSubView(d, out, area);
}

void RecordingSubView::OnTabChanged(XString tab, int newPage, int oldPage) {
    NoteTab(log_, this, tab, newPage, oldPage);
}

void RecordingSubView::OnElementsCreated() { log_->elementsCreated.push_back(tableIndex); }

LayoutTestWindow::LayoutTestWindow(ElementDesc* table, const SubElementDesc* sub, int parentId, int width,
                                   int height)
    : XWindow(TestWindowDesc(width, height), true, true, true, false, true, true, false),
      table_(table),
      sub_(sub),
      parentId_(parentId) {
    log.base = table;
}

void LayoutTestWindow::OnCreateWindow(Int_RECT area) { Build(area); }

void LayoutTestWindow::Build(Int_RECT area) {
    if (table_) CreateElements(area, table_, sub_, parentId_, false);
}

bool LayoutTestWindow::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    out = new RecordingSubView(d, this, area, &log);
    return true;
}

bool LayoutTestWindow::OnCreateWebSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    return OnCreateSubView(d, out, area);
}

void LayoutTestWindow::OnTabChanged(XString tab, int newPage, int oldPage) {
    NoteTab(&log, this, tab, newPage, oldPage);
}

void LayoutTestWindow::OnElementsCreated() { log.elementsCreated.push_back(-1); }

std::size_t Creation::ElementCount() const {
    std::size_t n = 0;
    for (const CreatedWindow& w : windows) n += w.records.size();
    return n;
}

int Creation::IndexOf(const XElement* e) const {
    if (!e || marks.empty()) return -1;
    const char* p = e->desc.end;
    if (p < marks.data() || p >= marks.data() + marks.size()) return -1;
    return static_cast<int>(p - marks.data());
}

const CreatedWindow* Creation::WindowOf(int maker) const {
    for (const CreatedWindow& w : windows) {
        if (w.maker == maker) return &w;
    }
    return nullptr;
}

namespace {

void ListInto(XWindow* w, int maker, int holder, const std::string& makerName, const Creation* c,
              std::vector<CreatedWindow>& out) {
    CreatedWindow cw;
    cw.maker = maker;
    cw.holder = holder;
    cw.makerName = makerName;
    cw.window = w;
    for (XElement* e : w->Elements()) {
        cw.records.push_back(c ? c->IndexOf(e) : -1);
        cw.names.push_back(e->name);
    }
    out.push_back(cw);
    for (XElement* e : w->Elements()) {
        if (auto* sub = dynamic_cast<XWindow*>(e)) {
            ListInto(sub, c ? c->IndexOf(e) : MakerOf(sub), maker, e->name, c, out);
        }
    }
}

}  // namespace

std::vector<CreatedWindow> ListWindows(XWindow* top, const Creation* c) {
    std::vector<CreatedWindow> out;
    if (top) ListInto(top, -1, -2, "", c, out);
    return out;
}

Creation CopyTable(std::span<const ElementDesc> table) {
    Creation c;
    std::size_t n = 0;
    while (n < table.size() && table[n].end != nullptr) ++n;
    c.marks.assign(n + 1, '\0');
    c.table.assign(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < n; ++i) c.table[i].end = &c.marks[i];
    ElementDesc terminator;
    if (n < table.size()) terminator = table[n];
    terminator.end = nullptr;
    c.table.push_back(terminator);
    return c;
}

Creation CreateInTestWindow(std::span<const ElementDesc> table, const SubElementDesc* sub, int parentId,
                            int width, int height) {
    Creation c = CopyTable(table);
    c.window = std::make_unique<LayoutTestWindow>(c.table.data(), sub, parentId, width, height);
    c.window->Build(Int_RECT(2, height - 2, width - 2, 2));
    c.windows = ListWindows(c.window.get(), &c);
    return c;
}

const CreatedWindow& WindowOf(const Creation& c, int maker) {
    const CreatedWindow* w = c.WindowOf(maker);
    if (!w) throw std::runtime_error("no window made by #" + std::to_string(maker));
    return *w;
}

XTab* TabIn(const CreatedWindow& w, const char* name) { return dynamic_cast<XTab*>(w.window->FindElement(name)); }

std::vector<int> TabPages(XElement* e) {
    std::vector<int> out;
    if (auto* tab = dynamic_cast<XTab*>(e)) {
        for (const XTab::Entry& en : tab->entries) out.push_back(en.page);
    }
    return out;
}

std::vector<std::string> ListFields(XElement* e) {
    std::vector<std::string> out;
    if (auto* list = dynamic_cast<XList*>(e)) {
        for (const XList::Column& col : list->Columns()) out.push_back(col.field);
    }
    return out;
}

std::vector<std::string> ColumnFields(const CreatedWindow& w, const char* name) {
    return ListFields(w.window->FindElement(name));
}

std::vector<std::string> Shape(const Creation& c) {
    std::vector<std::string> out;
    for (const CreatedWindow& w : c.windows) {
        for (XElement* e : w.window->Elements()) {
            std::string s = e->name;
            for (int p : TabPages(e)) s += " " + std::to_string(p);
            for (const std::string& f : ListFields(e)) s += " " + f;
            out.push_back(s);
        }
    }
    return out;
}

std::vector<int> Range(int from, int to) {
    std::vector<int> v(static_cast<std::size_t>(to - from + 1));
    std::iota(v.begin(), v.end(), from);
    return v;
}

std::vector<std::string> ButtonsOutsideOrStacked(XWindow& dialog) {
    std::vector<std::string> out;
    const Int_RECT f = dialog.rect;
    std::vector<const XElement*> buttons;
    for (const XElement* e : dialog.Elements()) {
        if (e->desc.type != ELEM_BUTTON && e->desc.type != ELEM_BIG_FONT_BUTTON) continue;
        if (e->rect.left < f.left || e->rect.right > f.right || e->rect.top > f.top || e->rect.bottom < f.bottom)
            out.push_back(std::string(e->name) + " outside the frame");
        for (const XElement* b : buttons) {
            if (b->rect.left == e->rect.left && b->rect.top == e->rect.top)
                out.push_back(std::string(b->name) + " on " + std::string(e->name));
        }
        buttons.push_back(e);
    }
    return out;
}

}  // namespace layoutcheck
