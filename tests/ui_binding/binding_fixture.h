// A window bound to a small fleet table in a fresh game database, run in
// the stand-in simulator with the toolkit tests' shell.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/datacontlist.h"
#include "database/db_test_env.h"
#include "database/local_db_data.h"
#include "simhost/input_host.h"
#include "ui/colors.h"
#include "ui/reader.h"
#include "game/settings.h"
#include "ui/widgets/combo.h"
#include "ui/widgets/edit.h"
#include "ui/widgets/list.h"
#include "ui_fixture.h"

namespace bindtest {

using uitest::Center;
using uitest::End;
using uitest::Rec;

// fleet: id, name, price (EUR), minutes, dist (km), type_id.
inline void MakeFleet() {
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("CREATE TABLE fleet (id INTEGER, name TEXT, price REAL, minutes INTEGER, "
             "dist REAL, type_id INTEGER)");
    const char* rows[] = {
        "INSERT INTO fleet VALUES (1, 'Alpha', 100.0, 150, 160.9, 1)",
        "INSERT INTO fleet VALUES (2, 'Bravo''s', -50.0, 59, 16.09, 2)",
        "INSERT INTO fleet VALUES (3, 'Charlie', 0.5, 61, 0.0, 2)",
        "INSERT INTO fleet VALUES (7, 'Delta', 2500.0, 600, 1609.0, 3)",
    };
    for (const char* sql : rows) db.DoSQL(sql);
}

inline int CountRows(const std::string& where = "") {
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("SELECT COUNT(*) FROM fleet " + where);
    return db.GetValue(0u, 0).GetInt();
}

inline DataCont FleetValue(const std::string& column, int id) {
    LocalDBData db(GAME_DATA, true);
    DataContList p;
    p.Add(DataCont(id));
    db.DoSQL("SELECT " + column + " FROM fleet WHERE id = ?", &p);
    return db.GetValue(0u, 0);
}

// A top-level window bound to fleet that records its hooks.
class FleetWindow : public XWindow {
public:
    explicit FleetWindow(ElementDesc* table, const SubElementDesc* sub = nullptr)
        : XWindow(uitest::HookWindow::MakeRec(100, 700, 500, 400), true, true, true, false, true,
                  true, false),
          table_(table),
          sub_(sub) {
        SetDBBinding(GAME_DATA, "id, name, price, minutes, dist, type_id", "fleet", "",
                     "id");
        SetUpdateTarget("fleet", "id");
    }

    void OnCreateWindow(Int_RECT area) override {
        if (table_) CreateElements(area, table_, sub_, 0, false);
    }
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order,
                      XString& group, DataContList& params) override {
        if (whereHook) whereHook(select, from, where, order, group, params);
    }
    ReadBeside OnReadBeside() override { return besideHook ? besideHook() : ReadBeside(); }
    void OnReadFinished(int n) override {
        readThread = std::this_thread::get_id();
        log.push_back("read " + std::to_string(n));
    }
    void OnSelectionChanged(int32_t i) override { log.push_back("sel " + std::to_string(i)); }
    void OnListClicked(XString n) override { log.push_back("clicked " + n); }
    void OnListDblClick(XString n) override { log.push_back("dblclick " + n); }
    void OnValueChanged(XString n, DataCont v) override {
        log.push_back("changed " + n + " " + v.GetText(2));
    }
    void OnComboSelected(XString n, DataCont v) override {
        log.push_back("combo " + n + " " + v.GetText(2));
    }
    bool OnGetComboData(uint32_t id, std::vector<ComboRow>& items) override {
        if (id != comboId) return false;
        items = comboItems;
        ++comboLoads;
        return true;
    }
    bool OnInsertDBData(DataContList& values, uint32_t& key) override {
        insertValues = values;
        insertKey = key;
        return allowWrite;
    }
    bool OnUpdateDBData(DataContList& values) override {
        updateValues = values;
        return allowWrite;
    }
    bool OnDeleteDBData(uint32_t& key) override {
        deleteKey = key;
        return allowWrite;
    }
    bool OnFillRows(std::vector<DBRow>& rows) override { return fillHook && fillHook(rows); }

    // Entries of the log that start with prefix.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& s : log) n += s.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    std::function<void(XString&, XString&, XString&, XString&, XString&, DataContList&)> whereHook;
    std::function<ReadBeside()> besideHook;
    std::function<bool(std::vector<DBRow>&)> fillHook;
    std::vector<std::string> log;
    uint32_t comboId = 0;
    std::vector<ComboRow> comboItems;
    int comboLoads = 0;
    bool allowWrite = true;
    DataContList insertValues;
    DataContList updateValues;
    uint32_t insertKey = 0;
    uint32_t deleteKey = 0;
    std::thread::id readThread;

private:
    ElementDesc* table_;
    const SubElementDesc* sub_;
};

// A combo item as the views make them.
inline ComboRow Item(int value, const char* text, bool disabled = false) {
    ComboRow r;
    r.back = GetColorButtonBack();
    r.textColor = GetColorButtonText();
    r.value = value;
    r.text = text;
    r.disabled = disabled ? 1 : 0;
    return r;
}

inline SubElementDesc Column(int owner, int textId, const char* field, const char* tag,
                             int align = ALIGN_LEFT) {
    SubElementDesc s;
    s.owner = owner;
    s.textId = textId;
    s.field = field;
    s.tag = tag;
    s.align = align;
    return s;
}

inline SubElementDesc SubEnd() {
    SubElementDesc s;
    s.end = nullptr;
    return s;
}

class BindingTest : public uitest::WindowTest {
protected:
    void SetUp() override {
        uitest::WindowTest::SetUp();
        MakeFleet();
    }
    void TearDown() override {
        uitest::WindowTest::TearDown();
        JoinRetiredReaders();
        G_WRAPPER::StoreUnitSystems(0, 0);
        G_WRAPPER::StoreCurrency(1);
    }

    // Frames until the window's read is delivered (the reader runs in real
    // time, the window timer on the simulated clock).
    static bool WaitLoaded(XWindow* w) {
        for (int i = 0; i < 2000; ++i) {
            Frame();
            if (!w->busy) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    static void Click(XElement* e) {
        Int_POINT p = Center(e->rect);
        simhost::input::click(p.x, p.y);
    }

    dbtest::DbEnv env;
};

}  // namespace bindtest
