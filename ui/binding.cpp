// Loading of a bound window: the statement, the reader thread, the delivery
// of its rows on the main thread, and the current record.
#include "ui/binding.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "core/errorlist.h"
#include "core/language.h"
#include "core/strings.h"
#include "core/worker_thread.h"
#include "database/local_db_data.h"
#include "ui/reader.h"
#include "ui/widgets/combo.h"
#include "ui/widgets/list.h"
#include "ui/window.h"
#include "ui/window_services.h"

namespace {

void LogUnknown(uint32_t code, const char* where) {
    error_log_write(code, global_get_text(1) + where);
}

XString Trim(const XString& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == XString::npos) return XString();
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

bool IsIntegerType(int t) { return t == DC_LONG || t == DC_ULONG || t == DC_INT || t == DC_UNSIGNED || t == DC_SHORT || t == DC_UINT; }

// Types that take no value from the current record.
bool TakesRecordValue(XElement* e) {
    if (dynamic_cast<XWindow*>(e)) return false;
    switch (e->desc.type) {
        case ELEM_BUTTON: case ELEM_BIG_FONT_BUTTON: case ELEM_TAB: case ELEM_LIST:
        case ELEM_FIXED_LIST: case ELEM_MULTI_LIST: case ELEM_BUTTON_BAR:
        case ELEM_KEY_BUTTON_BAR: case ELEM_SUBVIEW: case ELEM_FIXED_SUBVIEW:
        case ELEM_BOTTOM_SUBVIEW: case ELEM_WEB_SUBVIEW:
            return false;
        default:
            return true;
    }
}

}  // namespace

bool SameCellValue(const DataCont& a, const DataCont& b) {
    bool an = IsIntegerType(a.GetType()) || a.GetType() == DC_DOUBLE || a.GetType() == DC_BOOL;
    bool bn = IsIntegerType(b.GetType()) || b.GetType() == DC_DOUBLE || b.GetType() == DC_BOOL;
    if (an && bn) return ValueToDouble(a) == ValueToDouble(b);
    if (a.GetType() == DC_DATETIME || b.GetType() == DC_DATETIME) return a == b;
    return a.GetText(8) == b.GetText(8);
}

// ---- helpers ----

std::vector<XString> BoundColumnNames(const XString& select) {
    std::vector<XString> parts;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= select.size(); ++i) {
        char c = i < select.size() ? select[i] : ',';
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth <= 0) {
            parts.push_back(select.substr(start, i - start));
            start = i + 1;
        }
    }
    std::vector<XString> names;
    for (XString& p : parts) {
        XString t = Trim(p);
        if (t.empty()) continue;
        XString upper = t.ToUpper();
        size_t as = upper.rfind(" AS ");
        XString name;
        if (as != XString::npos) {
            name = t.substr(as + 4);
        } else {
            size_t dot = t.rfind('.');
            name = dot == XString::npos ? t : t.substr(dot + 1);
        }
        names.push_back(Trim(name));
    }
    return names;
}

const DBField* FindCell(const DBRow& row, const XString& column) {
    for (const DBField& f : row.cells) {
        if (f.colName == column) return &f;
    }
    return nullptr;
}

double ValueToDouble(const DataCont& v) {
    int t = v.GetType();
    if (IsIntegerType(t)) {
        if (t == DC_UINT) return static_cast<double>(v.GetUInt());
        if (t == DC_LONG || t == DC_ULONG) return static_cast<double>(v.GetLong());
        if (t == DC_SHORT) return static_cast<double>(v.GetShort());
        return static_cast<double>(v.GetInt());
    }
    if (t == DC_DOUBLE) return v.GetDouble();
    if (t == DC_BOOL) return v.GetBool() ? 1.0 : 0.0;
    if (t == DC_TEXT) {
        XString s = Trim(v.GetString());
        if (s.empty()) return 0.0;
        DataCont::NormalizeNumberText(s);
        global_str_replace_all(s, ",", ".");
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        return end && *end == '\0' ? d : 0.0;
    }
    return 0.0;
}

// ---- binding block ----

void XWindow::SetDBBinding(DB_TYPE db, XString select, XString from, XString where,
                           XString order, XString group, XString sixth) {
    binding.db = db;
    binding.select = select;
    binding.from = from;
    binding.where = where;
    binding.order = order;
    binding.group = group;
    binding.sixth = sixth;
}

void XWindow::SetUpdateTarget(XString table, XString keyColumn) {
    binding.updateTable = table;
    binding.keyColumn = keyColumn;
}

XString XWindow::GetDBData(DataContList& params) {
    XString sel = "SELECT " + binding.select + " ";
    XString from = "FROM " + binding.from + " ";
    XString where = binding.where.empty() ? XString() : XString("WHERE " + binding.where + " ");
    XString order = binding.order.empty() ? XString() : XString("ORDER BY " + binding.order + " ");
    XString group = binding.group.empty() ? XString() : XString("GROUP BY " + binding.group + " ");
    OnGetDBWhere(sel, from, where, order, group, params);
    XString stmt = sel + from + where + group + order + binding.sixth;
    if (kind == 20) LocalDBData::ReplacePlaceholders(stmt);
    return stmt;
}

// ---- loading ----

int XWindow::LoadDBData(bool keepSelection, int) {
    try {
        if (busy) return 0;
        keptRecord.reset();
        loadKeepsSelection = keepSelection;
        DataContList params;
        XString sql = GetDBData(params);
        if (!StartReadThread(sql, params)) return 0;
        ui::Shell().SetWindowTimer(this);
        return 1;
    } catch (ErrorList&) {
    } catch (...) {
        LogUnknown(2002102125, "LoadDBData(...)");
    }
    return 0;
}

int XWindow::ReloadReplacingRead() {
    if (busy) StopReader();
    busy = false;
    return LoadDBData(false, 1);
}

int XWindow::ReloadKeepingRecord(XString keyColumn) {
    // While a read runs the rows are still those the player chose from.
    const DataCont key = GetDBValue(keyColumn);
    if (key.GetType() == DC_UNDEFINED && keptRecord && keptRecord->column == keyColumn)
        return ReloadKeepingRecord(keyColumn, keptRecord->key);
    return ReloadKeepingRecord(keyColumn, key);
}

int XWindow::ReloadKeepingRecord(XString keyColumn, DataCont keyValue) {
    KeptRecord kept;
    kept.column = keyColumn;
    kept.key = keyValue;
    const bool sameRecord = current >= 0 && current < static_cast<int32_t>(rows.size()) &&
                            SameCellValue(GetDBValue(keyColumn), keyValue);
    if (changed && sameRecord) {
        // The values the player typed and has not saved; disabled ones are
        // the record's own and come fresh from the read.
        const DataContList typed = CollectValues(true);
        for (const auto& group : typed.GetGroups())
            for (const auto& item : group.second) kept.edits.emplace_back(item.name, item.value);
    } else if (keptRecord && keptRecord->column == keyColumn && SameCellValue(keptRecord->key, keyValue)) {
        // A reload asked while one runs keeps what that one kept.
        kept.edits = keptRecord->edits;
    }
    if (busy) StopReader();
    busy = false;
    const int started = LoadDBData(false, 1);
    // Without a key there is no record to keep: a plain reload.
    if (started && keyValue.GetType() != DC_UNDEFINED) keptRecord = std::move(kept);
    return started;
}

bool XWindow::StartReadThread(XString sql, DataContList params) {
    StopReader();
    // A fresh link: a stopped reader keeps its own until it ends.
    readLink = std::make_shared<ReaderLink>();
    busy = true;
    reading = true;
    stop = false;
    readLink->running = true;
    ReaderJob job;
    job.db = binding.db;
    job.sql = sql;
    job.params = params;
    job.beside = OnReadBeside();
    reader = StartWorkerThread(RunReader, std::move(job), readLink);
    return true;
}

void XWindow::StopReader() {
    stop = true;
    readLink->stop = true;
    // Never joined here: the reaper joins it once its statement gave up.
    RetireReader(std::move(reader));
    reading = false;
}

bool XWindow::DeliverReadRows(std::vector<DBRow> delivered, bool fromThread) {
    if (fromThread) {
        // Threads never read the window's own state: stop stands for closing.
        if (stop) return true;
        return PostRows(readLink->slot, delivered);
    }
    if (closing) return true;
    busy = false;
    ReadFinished(std::move(delivered));
    return true;
}

bool XWindow::TickBinding() {
    if (busy) {
        ReadSlot& slot = readLink->slot;
        std::unique_lock<std::mutex> lock(slot.m, std::try_to_lock);
        if (lock.owns_lock() && slot.posted) {
            std::vector<DBRow> got;
            got.swap(slot.rows);
            bool failed = slot.failed;
            slot.posted = false;
            slot.failed = false;
            lock.unlock();
            // The reader ends right after posting; the reaper joins it.
            RetireReader(std::move(reader));
            reading = false;
            busy = false;
            if (failed) keptRecord.reset();
            if (!failed && !closing) ReadFinished(std::move(got));
        }
    }
    if (!busy && !closing) ApplyPendingSelects();
    SwitchStandardButtons();
    return busy || pendingSelectRow >= 0 || pendingColSelect;
}

void XWindow::ReadFinished(std::vector<DBRow> got) {
    try {
        OnRowsRead(got);
    } catch (ErrorList&) {
    } catch (...) {
        LogUnknown(2612270112u, "OnRowsRead(...)");
    }
    rows.swap(got);
    DropRows(std::move(got));
    rowsReady = true;
    changed = false;
    int n = static_cast<int>(rows.size());
    // The record a keeping reload asked for, wherever it now stands; the
    // read hooks already see it as the current one.
    std::optional<KeptRecord> kept = std::move(keptRecord);
    keptRecord.reset();
    int keptRow = -1;
    if (kept) {
        for (int i = 0; i < n && keptRow < 0; ++i) {
            const DBField* f = FindCell(rows[static_cast<size_t>(i)], kept->column);
            if (f && SameCellValue(f->value, kept->key)) keptRow = i;
        }
        if (keptRow >= 0) current = keptRow;
    }
    readFinishing = true;
    try {
        // The lists always show the rows just read: a list that kept older
        // rows would select a record the player never saw.
        RefillLists();
        for (size_t i = 0; i < elements.size(); ++i) {
            if (!dynamic_cast<XWindow*>(elements[i])) elements[i]->OnReadFinished(n);
        }
        OnReadFinished(n);
    } catch (ErrorList&) {
    } catch (...) {
        LogUnknown(2002102127, "OnReadFinished(...)");
    }
    readFinishing = false;
    int k = 0;
    if (n == 0) {
        k = -1;
    } else if (keptRow >= 0) {
        k = keptRow;
    } else if (loadKeepsSelection && lastSelected >= 0 && lastSelected < n) {
        k = lastSelected;
    } else if (XList* first = FirstList(); first && first->IsDisabled()) {
        k = -1;
    }
    try {
        reselectingKept = keptRow >= 0;
        SelectRecord(k, true);
        reselectingKept = false;
        if (keptRow >= 0 && !kept->edits.empty()) {
            for (const auto& [name, v] : kept->edits) {
                for (XElement* e : elements) {
                    if (e->name == name && TakesRecordValue(e)) e->SetValue(v);
                }
            }
            changed = true;
        }
    } catch (ErrorList&) {
        reselectingKept = false;
    } catch (...) {
        reselectingKept = false;
        LogUnknown(2002102128, "SelectRecord(...)");
    }
    // A row a read hook selected follows the load's own selection.
    if (!busy && !closing) ApplyPendingSelects();
    SwitchStandardButtons();
}

XList* XWindow::FirstList() {
    for (XElement* e : elements) {
        if (auto* l = dynamic_cast<XList*>(e)) return l;
    }
    return nullptr;
}

void XWindow::RefillLists() {
    for (size_t i = 0; i < elements.size(); ++i) {
        if (auto* l = dynamic_cast<XList*>(elements[i])) l->FillFromRows(rows);
    }
}

std::vector<DBRow>* XWindow::GetDBRows() { return rows.empty() ? nullptr : &rows; }

DataCont XWindow::GetDBValue(XString column) {
    if (current < 0 || current >= static_cast<int32_t>(rows.size())) return DataCont();
    const DBField* f = FindCell(rows[static_cast<size_t>(current)], column);
    return f ? f->value : DataCont();
}

void XWindow::ReloadData() {
    std::vector<DBRow> filled;
    if (OnFillRows(filled)) {
        rows.swap(filled);
        DropRows(std::move(filled));
    }
    RefillLists();
    SelectRecord(current, true);
}

// ---- current record ----

void XWindow::SelectRecord(int32_t i, bool notify) {
    if (keptRecord && busy && !reselectingKept) {
        // Chosen while a keeping reload reads: the read ends on this record,
        // showing its stored values as the choice does now.
        const DBField* f = i >= 0 && i < static_cast<int32_t>(rows.size())
                               ? FindCell(rows[static_cast<size_t>(i)], keptRecord->column)
                               : nullptr;
        if (f) {
            keptRecord->key = f->value;
            keptRecord->edits.clear();
        } else {
            keptRecord.reset();
        }
    }
    current = i;
    if (i >= 0 && i < static_cast<int32_t>(rows.size())) {
        lastSelected = i;
        const DBRow& row = rows[static_cast<size_t>(i)];
        for (size_t n = 0; n < elements.size(); ++n) {
            XElement* e = elements[n];
            if (e->name.empty() || !TakesRecordValue(e)) continue;
            if (const DBField* f = FindCell(row, e->name)) e->SetValue(f->value);
        }
    }
    for (size_t n = 0; n < elements.size(); ++n) {
        if (auto* l = dynamic_cast<XList*>(elements[n])) l->MarkRow(i);
    }
    if (notify) OnSelectionChanged(i);
}

void XWindow::SelectListRow(XString name, int row, bool notify) {
    if (busy || readFinishing) {
        pendingSelectName = name;
        pendingSelectRow = row;
        pendingSelectNotify = notify;
        ui::Shell().SetWindowTimer(this);
        return;
    }
    if (auto* l = dynamic_cast<XList*>(FindElement(name))) l->MarkRow(row);
    SelectRecord(row, notify);
}

void XWindow::ReloadListsAndSelect(XString column, DataCont v, bool flag) {
    if (busy) return;
    if (LoadDBData(false, 1) == 0) return;
    pendingColSelect = true;
    pendingSelectCol = column;
    pendingSelectVal = v;
    pendingColNotify = flag;
}

void XWindow::ApplyPendingSelects() {
    if (pendingSelectRow >= 0) {
        int row = pendingSelectRow;
        pendingSelectRow = -1;
        if (row < static_cast<int>(rows.size())) SelectListRow(pendingSelectName, row, pendingSelectNotify);
    }
    if (pendingColSelect) {
        pendingColSelect = false;
        for (size_t i = 0; i < rows.size(); ++i) {
            const DBField* f = FindCell(rows[i], pendingSelectCol);
            if (f && SameCellValue(f->value, pendingSelectVal)) {
                SelectRecord(static_cast<int32_t>(i), pendingColNotify);
                break;
            }
        }
    }
}

// ---- combos by name ----

void XWindow::ReloadComboData(XString name) {
    for (XElement* e : elements) {
        if (auto* c = dynamic_cast<XCombo*>(e); c && c->name == name) {
            c->LoadItems();
            return;
        }
    }
}

bool XWindow::GetComboData(XString name, std::vector<ComboRow>& items) {
    try {
        for (XElement* e : elements) {
            if (auto* c = dynamic_cast<XCombo*>(e); c && c->name == name) {
                items = c->Items();
                return true;
            }
        }
    } catch (ErrorList&) {
    } catch (...) {
        LogUnknown(2105311534, "GetComboData(...)");
    }
    return false;
}
