// Record operations of a bound window: the standard buttons (clear, search,
// update, insert, delete), their style switching, and writes with bound
// values.
#include <algorithm>

#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "ui/busy_notice.h"
#include "ui/binding.h"
#include "ui/reader.h"
#include "ui/widgets/button.h"
#include "ui/widgets/combo.h"
#include "ui/widgets/edit.h"
#include "ui/widgets/list.h"
#include "ui/window.h"
#include "ui/window_services.h"

namespace {

// Table and column names are written into statements: only plain names.
void CheckName(const XString& n) {
    bool ok = !n.empty() && std::all_of(n.begin(), n.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '.';
    });
    if (!ok) throw ErrorList(2105311535, "Invalid table or column name: " + n);
}

bool Contains(const std::vector<XString>& list, const XString& n) {
    return std::find(list.begin(), list.end(), n) != list.end();
}

struct NamedValue {
    XString name;
    DataCont value;
};

std::vector<NamedValue> Items(const DataContList& list) {
    std::vector<NamedValue> out;
    for (const auto& g : list.GetGroups()) {
        for (const auto& item : g.second) out.push_back({item.name, item.value});
    }
    return out;
}

void RunWrite(DB_TYPE db, const XString& sql, DataContList& params) {
    LocalDBData data(db, true);
    data.DoSQL(sql, &params);
}

// A record's insert or update with the window's statements that belong with
// it, in one unit of work (rolled back when either fails; what the window
// leaves for after the commit runs only once it is stored).
void RunRecordWrite(XWindow* w, bool inserting, DB_TYPE db, const XString& sql, DataContList& params) {
    {
        UnitOfWork unit(db);
        {
            LocalDBData data(db, true);
            data.BeginTrans();
            w->OnRecordWrite(data, inserting);
            data.DoSQL(sql, &params);
            w->OnRecordWritten(data, inserting);
            data.CommitTrans();
        }
        unit.Commit();
    }
    w->OnRecordStored(inserting);
}

// A record operation of a press: one that fails, in the window's own checks
// or in the write (logged when made), changed nothing and is told over the
// window, never dropped.
template <class F>
void Answered(XWindow* w, F&& f) {
    busy_notice::Begin();
    try {
        f();
    } catch (ErrorList&) {
        busy_notice::AnswerFailure(w, static_cast<int>(busy_notice::kNotStoredText));
    }
}

}  // namespace

// ---- standard buttons ----

void XWindow::OnStandardButton(int style) {
    switch (style) {
        case 200: ClearElements(false); break;
        case 201: LoadDBData(false, 1); break;
        case 202: UpdateRecord(); break;
        case 203: InsertRecord(); break;
        case 204: DeleteRecord(); break;
        default: break;
    }
}

void XWindow::SwitchStandardButtons() {
    bool has = !rows.empty();
    for (XElement* e : elements) {
        auto* b = dynamic_cast<XButton*>(e);
        if (!b) continue;
        int s = b->desc.style;
        if (s == 200 || s == 201) b->SetStyleNow(has ? 200 : 201);
        if (s == 202 || s == 203) {
            b->SetStyleNow(has ? 202 : 203);
            // Green blink while values are changed and not yet saved.
            bool ours = b->colour.red == 0 && b->colour.green == 185 && b->colour.blue == 0;
            if (changed && !b->blinkOn) b->StartBlink(Int_COLOR(0, 185, 0, 1.0f));
            if (!changed && b->blinkOn && ours) b->StopBlink();
        }
    }
}

// ---- record operations ----

bool XWindow::ClearElements(bool force) {
    if (busy || locked) return false;
    DropRows(std::move(rows));
    rows.clear();
    current = -1;
    std::vector<XString> bound = BoundColumnNames(binding.select);
    for (XElement* e : elements) {
        if (force) e->kept = false;
        if (dynamic_cast<XList*>(e)) {
            e->ClearList();
            continue;
        }
        if (dynamic_cast<XWindow*>(e) || !Contains(bound, e->name)) continue;
        if (e->kept) continue;
        e->ClearList();
    }
    SwitchStandardButtons();
    return true;
}

void XWindow::ClearChanged() {
    changed = false;
    for (XElement* e : elements) {
        auto* b = dynamic_cast<XButton*>(e);
        if (b && (b->desc.style == 202 || b->desc.style == 203)) b->StopBlink();
    }
}

uint32_t XWindow::GetNextIndex() {
    if (binding.updateTable.empty() || binding.keyColumn.empty()) return 1;
    CheckName(binding.updateTable);
    CheckName(binding.keyColumn);
    LocalDBData data(binding.db, true);
    data.DoSQL("SELECT MAX(" + binding.keyColumn + ") FROM " + binding.updateTable);
    DataCont v = data.GetValue(0u, 0);
    if (v.GetType() == DC_UNDEFINED || v.IsNull()) return 1;
    return static_cast<uint32_t>(ValueToDouble(v)) + 1;
}

DataContList XWindow::CollectValues(bool leaveDisabled) {
    DataContList out;
    std::vector<XString> bound = BoundColumnNames(binding.select);
    for (XElement* e : elements) {
        int t = e->desc.type;
        bool kindOk = t == ELEM_EDIT || t == ELEM_COMBO || t == ELEM_CHECKBUTT ||
                      t == ELEM_CHECKBUTT_FULL || t == ELEM_EDIT_MEMO;
        if (!kindOk || dynamic_cast<XWindow*>(e) || !Contains(bound, e->name)) continue;
        if (e->name == binding.keyColumn) continue;
        if (leaveDisabled && e->IsDisabled()) continue;
        if (out.Contains(e->name)) continue;
        DataCont v;
        if (auto* edit = dynamic_cast<XEdit*>(e)) {
            v = edit->numericOnly ? DataCont(ValueToDouble(DataCont(edit->text))) : DataCont(edit->text);
        } else if (auto* combo = dynamic_cast<XCombo*>(e)) {
            v = combo->IsNumeric() ? DataCont(combo->SelectedValue()) : DataCont(combo->SelectedText());
        } else if (t == ELEM_CHECKBUTT || t == ELEM_CHECKBUTT_FULL) {
            DataCont raw = e->GetValue();
            v = DataCont(raw.GetType() == DC_BOOL ? raw.GetBool() : ValueToDouble(raw) != 0.0);
        } else {
            v = DataCont(e->GetValue().GetText(2));
        }
        out.Add(v, e->name, "");
    }
    return out;
}

void XWindow::InsertRecord() {
    Answered(this, [&] {
        DataContList values = CollectValues(false);
        uint32_t key = GetNextIndex();
        if (OnInsertDBData(values, key) && !values.IsEmpty()) {
            CheckName(binding.updateTable);
            CheckName(binding.keyColumn);
            XString cols;
            XString marks;
            DataContList params;
            for (const NamedValue& nv : Items(values)) {
                if (nv.name == binding.keyColumn) continue;
                CheckName(nv.name);
                cols += nv.name + ", ";
                marks += "?, ";
                params.Add(nv.value);
            }
            params.Add(DataCont(key));
            XString sql = "INSERT INTO " + binding.updateTable + " (" + cols + binding.keyColumn +
                          ")VALUES(" + marks + "?)";
            RunRecordWrite(this, true, binding.db, sql, params);
        }
    });
    // A refused insert leaves the form as typed.
    busy_notice::AfterPress(this, busy_notice::Failed(), {}, [this] {
        LoadDBData(false, 1);
        ClearChanged();
    });
}

void XWindow::UpdateRecord() {
    const busy_notice::PressedRecord acted{binding.keyColumn, GetDBValue(binding.keyColumn)};
    Answered(this, [&] {
        DataContList values = CollectValues(true);
        DataCont key = GetDBValue(binding.keyColumn);
        if (OnUpdateDBData(values) && !values.IsEmpty() && key.GetType() != DC_UNDEFINED) {
            CheckName(binding.updateTable);
            CheckName(binding.keyColumn);
            XString set;
            DataContList params;
            for (const NamedValue& nv : Items(values)) {
                if (nv.name == binding.keyColumn) continue;
                CheckName(nv.name);
                set += (set.empty() ? "" : ", ") + nv.name + " = ?";
                params.Add(nv.value);
            }
            params.Add(key);
            if (!set.empty()) {
                RunRecordWrite(
                    this, false, binding.db,
                    "UPDATE " + binding.updateTable + " SET " + set + " WHERE " + binding.keyColumn + " = ?",
                    params);
            }
        }
    });
    busy_notice::AfterPress(this, busy_notice::Failed(), acted, [this] {
        ClearElements(false);
        LoadDBData(true, 1);
        ClearChanged();
    });
}

void XWindow::DeleteRecord() {
    Answered(this, [&] {
        DataCont v = GetDBValue(binding.keyColumn);
        uint32_t key = v.GetType() == DC_UNDEFINED ? 0u : static_cast<uint32_t>(ValueToDouble(v));
        if (OnDeleteDBData(key) && key > 0) {
            ShowMessageBoxWithId(
                1300, DataCont(key), global_get_text(463), global_get_text(464),
                [this](int answer, DataCont value, int id) { OnMessageBoxRet(answer, value, id); });
        }
    });
}

void XWindow::ConfirmDelete(DataCont key) {
    Answered(this, [&] {
        CheckName(binding.updateTable);
        CheckName(binding.keyColumn);
        DataContList params;
        params.Add(key);
        RunWrite(binding.db, "DELETE FROM " + binding.updateTable + " WHERE " + binding.keyColumn + " = ?",
                 params);
    });
    busy_notice::AfterPress(this, busy_notice::Failed(), {binding.keyColumn, key}, [this] {
        ClearElements(false);
        LoadDBData(false, 1);
    });
}

void XWindow::UpdateDBData(DataContList set, DataContList keys) {
    std::vector<NamedValue> sets = Items(set);
    std::vector<NamedValue> keyItems = Items(keys);
    if (sets.empty()) return;
    CheckName(binding.updateTable);
    XString sql = "UPDATE " + binding.updateTable + " SET ";
    DataContList params;
    for (size_t i = 0; i < sets.size(); ++i) {
        CheckName(sets[i].name);
        sql += (i ? ", " : "") + sets[i].name + " = ?";
        params.Add(sets[i].value);
    }
    for (size_t i = 0; i < keyItems.size(); ++i) {
        CheckName(keyItems[i].name);
        sql += (i ? " AND " : " WHERE ") + keyItems[i].name + " = ?";
        params.Add(keyItems[i].value);
    }
    RunWrite(binding.db, sql, params);

    // The loaded rows that match every key take the new values.
    for (DBRow& row : rows) {
        bool match = true;
        for (const NamedValue& k : keyItems) {
            const DBField* f = FindCell(row, k.name);
            if (!f || !SameCellValue(f->value, k.value)) {
                match = false;
                break;
            }
        }
        if (!match) continue;
        for (DBField& f : row.cells) {
            for (const NamedValue& s : sets) {
                if (f.colName == s.name) f.value = s.value;
            }
        }
    }
    int n = static_cast<int>(rows.size());
    RefillLists();
    for (size_t i = 0; i < elements.size(); ++i) {
        if (!dynamic_cast<XWindow*>(elements[i])) elements[i]->OnReadFinished(n);
    }
    OnReadFinished(n);
    ui::Shell().SetWindowTimer(this);
}
