// The standard record buttons: clear, search, update, insert and delete
// with the view's hooks, the style switching and the changed blink.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "binding_fixture.h"
#include "core/language.h"
#include "core/strings.h"
#include "database/cppsqlite3.h"
#include "support/held_read.h"
#include "support/message_box_probe.h"
#include "ui/busy_notice.h"
#include "ui/message_box.h"
#include "ui/widgets/button.h"

namespace {

using namespace bindtest;

class RecordsTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        table_ = {
            Rec(10, 0, 0, ELEM_LIST, "fleet_list", 10, 10, 470, 150),
            Rec(11, 0, 0, ELEM_EDIT, "name", 100, 180, 150, 24),
            Rec(12, 0, 0, ELEM_EDIT, "price", 100, 210, 150, 24),
            Rec(13, 0, 0, ELEM_COMBO, "type_id", 100, 240, 150, 24),
            Rec(14, 0, 0, ELEM_EDIT, "minutes", 100, 270, 150, 24, false, false, true),
            Rec(20, 0, 0, ELEM_BUTTON, "b_clear", 10, 320, 40, 30),
            Rec(21, 0, 0, ELEM_BUTTON, "b_save", 60, 320, 40, 30),
            Rec(22, 0, 0, ELEM_BUTTON, "b_delete", 110, 320, 40, 30),
            End(),
        };
        table_[2].K = 1;  // numeric price
        table_[4].K = 1;
        table_[5].style = 200;
        table_[6].style = 202;
        table_[7].style = 204;
        sub_ = {Column(10, 0, "name", ""), SubEnd()};
        win_ = new FleetWindow(table_.data(), sub_.data());
        win_->comboId = 13;
        win_->comboItems = {Item(1, "Piston"), Item(2, "Turboprop"), Item(3, "Jet")};
        ASSERT_NE(testshell::Open(win_), nullptr);
        ASSERT_EQ(win_->LoadDBData(), 1);
        ASSERT_TRUE(WaitLoaded(win_));
        Frame();
    }

    XButton* Button(const char* n) { return dynamic_cast<XButton*>(win_->FindElement(n)); }
    XEdit* Edit(const char* n) { return dynamic_cast<XEdit*>(win_->FindElement(n)); }

    // Clicks a button of the open message box.
    void Answer(const char* button) {
        auto* box = dynamic_cast<XMessageBox*>(win_->MessageBox());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->MsgId(), 1300u);
        AdvanceClock(0.5);  // past the double-click time of the opening click
        Frame();
        XElement* b = box->FindElement(button);
        ASSERT_NE(b, nullptr);
        Click(b);
        Frame();
    }

    void Type(XElement* e, const std::string& text) {
        Click(e);
        simhost::input::press_key('a', XPLM_VK_A, xplm_ControlFlag);
        simhost::input::type_text(text);
    }

    std::vector<ElementDesc> table_;
    std::vector<SubElementDesc> sub_;
    FleetWindow* win_ = nullptr;
};

TEST_F(RecordsTest, StylesFollowTheRows) {
    EXPECT_EQ(Button("b_clear")->styleNow, 200);
    EXPECT_EQ(Button("b_save")->styleNow, 202);
    Click(Button("b_clear"));
    EXPECT_EQ(win_->GetDBRows(), nullptr);
    EXPECT_EQ(win_->current, -1);
    EXPECT_EQ(Button("b_clear")->styleNow, 201);
    EXPECT_EQ(Button("b_save")->styleNow, 203);
    EXPECT_EQ(Edit("name")->text, "");
    EXPECT_EQ(dynamic_cast<XList*>(win_->FindElement("fleet_list"))->RowCount(), 0);
    // The search style now loads again.
    Click(Button("b_clear"));
    ASSERT_TRUE(WaitLoaded(win_));
    EXPECT_EQ(Button("b_clear")->styleNow, 200);
    EXPECT_EQ(Button("b_save")->styleNow, 202);
    // Standard buttons do not report clicks.
    EXPECT_EQ(win_->Count("click"), 0);
}

TEST_F(RecordsTest, ChangedValuesBlinkTheSaveButtonUntilTheNextLoad) {
    EXPECT_FALSE(Button("b_save")->blinkOn);
    Type(Edit("name"), "Alpha 3");
    EXPECT_TRUE(win_->changed);
    EXPECT_TRUE(Button("b_save")->blinkOn);
    EXPECT_EQ(Button("b_save")->colour.green, 185);
    ASSERT_EQ(win_->LoadDBData(true), 1);
    ASSERT_TRUE(WaitLoaded(win_));
    EXPECT_FALSE(win_->changed);
    EXPECT_FALSE(Button("b_save")->blinkOn);
    // A blink the view started itself stays.
    win_->SetItemColor("b_save", Int_COLOR(255, 0, 0, 1.0f));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(Button("b_save")->blinkOn);
}

TEST_F(RecordsTest, KeptElementsSurviveAClearUnlessForced) {
    win_->MarkElementKept("name");
    ASSERT_TRUE(win_->ClearElements(false));
    EXPECT_EQ(Edit("name")->text, "Alpha");
    EXPECT_EQ(Edit("price")->text, "");
    ASSERT_TRUE(win_->ClearElements(true));
    EXPECT_EQ(Edit("name")->text, "");
    EXPECT_FALSE(win_->FindElement("name")->kept);
}

TEST_F(RecordsTest, InsertTakesTheNextKeyAfterTheHookAgrees) {
    Click(Button("b_clear"));
    Type(Edit("name"), "Echo");
    Type(Edit("price"), "12,5");
    win_->SetElementValue("type_id", DataCont(3));
    EXPECT_TRUE(win_->changed);
    EXPECT_TRUE(Button("b_save")->blinkOn);
    EXPECT_EQ(Button("b_save")->styleNow, 203);
    Click(Button("b_save"));
    EXPECT_EQ(win_->insertKey, 8u);
    EXPECT_EQ(CountRows(), 5);
    EXPECT_EQ(FleetValue("name", 8).GetText(2), "Echo");
    EXPECT_DOUBLE_EQ(FleetValue("price", 8).GetDouble(), 12.5);
    EXPECT_EQ(FleetValue("type_id", 8).GetInt(), 3);
    EXPECT_FALSE(win_->changed);
    EXPECT_FALSE(Button("b_save")->blinkOn);
    ASSERT_TRUE(WaitLoaded(win_));
    EXPECT_EQ(win_->GetDBRows()->size(), 5u);
}

TEST_F(RecordsTest, InsertRefusedByTheHookWritesNothing) {
    win_->allowWrite = false;
    Click(Button("b_clear"));
    Type(Edit("name"), "Foxtrot");
    Click(Button("b_save"));
    EXPECT_EQ(win_->insertKey, 8u);
    EXPECT_EQ(win_->insertValues.GetValue("name").GetText(2), "Foxtrot");
    EXPECT_EQ(CountRows(), 4);
}

TEST_F(RecordsTest, UpdateLeavesDisabledFieldsOut) {
    Type(Edit("name"), "Alpha 2");
    Type(Edit("price"), "99");
    Click(Button("b_save"));
    EXPECT_EQ(win_->updateValues.GetCount(), 3u);  // name, price, type_id
    EXPECT_FALSE(win_->updateValues.Contains("minutes"));
    EXPECT_EQ(FleetValue("name", 1).GetText(2), "Alpha 2");
    EXPECT_DOUBLE_EQ(FleetValue("price", 1).GetDouble(), 99.0);
    EXPECT_EQ(FleetValue("minutes", 1).GetInt(), 150);
    EXPECT_EQ(FleetValue("name", 2).GetText(2), "Bravo's");
    // The reload keeps the selected row.
    ASSERT_TRUE(WaitLoaded(win_));
    EXPECT_EQ(win_->current, 0);
    EXPECT_EQ(Edit("name")->text, "Alpha 2");
}

TEST_F(RecordsTest, DeleteAsksFirstAndDeletesOnYes) {
    win_->SelectRecord(1, false);
    Click(Button("b_delete"));
    EXPECT_EQ(win_->deleteKey, 2u);
    EXPECT_EQ(CountRows(), 4);
    Answer("nein");
    EXPECT_EQ(win_->MessageBox(), nullptr);
    EXPECT_EQ(CountRows(), 4);

    Click(Button("b_delete"));
    Answer("ja");
    EXPECT_EQ(CountRows(), 4 - 1);
    EXPECT_EQ(CountRows("WHERE id = 2"), 0);
    ASSERT_TRUE(WaitLoaded(win_));
    EXPECT_EQ(win_->GetDBRows()->size(), 3u);
}

TEST_F(RecordsTest, DeleteRefusedByTheHookAsksNothing) {
    win_->allowWrite = false;
    Click(Button("b_delete"));
    EXPECT_EQ(win_->MessageBox(), nullptr);
    EXPECT_EQ(CountRows(), 4);
}

TEST_F(RecordsTest, UpdateDBDataWritesAndCopiesIntoTheLoadedRows) {
    DataContList set;
    set.Add(DataCont("Renamed"), "name", "");
    DataContList keys;
    keys.Add(DataCont(3), "id", "");
    win_->UpdateDBData(set, keys);
    EXPECT_EQ(FleetValue("name", 3).GetText(2), "Renamed");
    EXPECT_EQ(FindCell((*win_->GetDBRows())[2], "name")->value.GetText(2), "Renamed");
    EXPECT_EQ(dynamic_cast<XList*>(win_->FindElement("fleet_list"))->CellText(2, 0), "Renamed");
    EXPECT_EQ(FindCell((*win_->GetDBRows())[1], "name")->value.GetText(2), "Bravo's");
}

TEST_F(RecordsTest, GetNextIndexIsOneForAnEmptyTable) {
    EXPECT_EQ(win_->GetNextIndex(), 8u);
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("DELETE FROM fleet");
    EXPECT_EQ(win_->GetNextIndex(), 1u);
    // A view without a write target gets 1 and no query.
    win_->SetUpdateTarget("", "");
    EXPECT_EQ(win_->GetNextIndex(), 1u);
}

// What the player types is stored as UTF-8 that other tools read as the
// same characters, and comes back into the field unchanged.
TEST_F(RecordsTest, TypedTextIsStoredAsUtf8AndReadBackEqual) {
    struct Case {
        const char* name;
        std::string typed;
        std::string stored;
        int chars;  // as SQLite counts them
    };
    const Case cases[] = {
        {"ascii", "Blue Air", "Blue Air", 8},
        {"windows-1252 letters", "\xE4\xE9\x80", "\xC3\xA4\xC3\xA9\xE2\x82\xAC", 3},
        {"utf-8 letters", "\xC3\xA4\xE2\x82\xAC", "\xC3\xA4\xE2\x82\xAC", 2},
        {"emoji", "Air \xF0\x9F\x98\x80", "Air \xF0\x9F\x98\x80", 5},
        {"undefined byte", "A\x90" "B", "AB", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WaitLoaded(win_));
        Type(Edit("name"), c.typed);
        Click(Button("b_save"));
        const std::string stored = FleetValue("name", 1).GetText(2);
        EXPECT_EQ(stored, c.stored);
        EXPECT_TRUE(global_is_valid_utf8(stored));
        EXPECT_EQ(FleetValue("length(name)", 1).GetInt(), c.chars);
        ASSERT_TRUE(WaitLoaded(win_));
        EXPECT_EQ(Edit("name")->text, c.stored);
    }
}

// A record button's write refused (another program holds the database, or
// a statement fails), the box closed, and the same button pressed again as
// the player does, without choosing or typing again: it acts on the record
// he chose, with what he typed.
enum class Press { Update, Insert, Delete };

struct RefusedCase {
    const char* name;
    Press press;
    bool held;  // else a trigger refuses the statement
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedRecordTest : public RecordsTest, public testing::WithParamInterface<RefusedCase> {
protected:
    void Make(Press press) {
        Click(Button(press == Press::Delete ? "b_delete" : "b_save"));
        Frame();
        if (press == Press::Delete) Answer("ja");
    }
};

TEST_P(RefusedRecordTest, PressedAgainItActsOnTheChosenRecordWithWhatWasTyped) {
    const RefusedCase& c = GetParam();
    if (c.press == Press::Insert) {
        Click(Button("b_clear"));
    } else {
        // Charlie (3), not the first row.
        const Int_POINT p = Center(dynamic_cast<XList*>(win_->FindElement("fleet_list"))->RowRect(2));
        simhost::input::click(p.x, p.y);
        ASSERT_EQ(win_->GetDBValue("id").GetInt(), 3);
    }
    if (c.press != Press::Delete) {
        Type(Edit("name"), "Foxtrot");
        Type(Edit("price"), "7");
    }
    const char* op = c.press == Press::Update ? "UPDATE" : c.press == Press::Insert ? "INSERT" : "DELETE";
    const std::string trigger =
        std::string("CREATE TRIGGER refuse BEFORE ") + op + " ON fleet BEGIN SELECT RAISE(ABORT, 'no'); END";
    {
        std::optional<testsupport::HeldWrite> other;
        if (c.held) {
            // The test's thread is the simulator's: it waits only briefly.
            CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
            other.emplace(GAME_DATA);
            ASSERT_TRUE(other->Held());
        } else {
            LocalDBData db(GAME_DATA, true);
            db.DoSQL(trigger);
        }
        Make(c.press);
        CppSQLite3DB::SetSimulatorThread(std::thread::id());
        const box_probe::Shown shown = box_probe::Asked(win_);
        EXPECT_EQ(shown.title, global_get_text(1145));
        EXPECT_EQ(shown.text, global_get_text(static_cast<int>(c.held ? busy_notice::kBusyText
                                                                       : busy_notice::kNotStoredText)));
    }
    if (!c.held) {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("DROP TRIGGER refuse");
    }
    EXPECT_EQ(CountRows(), 4);
    box_probe::Press(win_, true);
    Frame();
    ASSERT_TRUE(WaitLoaded(win_));
    EXPECT_EQ(win_->MessageBox(), nullptr);
    if (c.press != Press::Delete) {
        EXPECT_EQ(Edit("name")->text, "Foxtrot");
        EXPECT_TRUE(win_->changed);
    }

    Make(c.press);
    ASSERT_TRUE(WaitLoaded(win_));
    EXPECT_EQ(win_->MessageBox(), nullptr);
    switch (c.press) {
        case Press::Update:
            EXPECT_EQ(FleetValue("name || ':' || price", 3).GetText(2), "Foxtrot:7.0");
            EXPECT_EQ(CountRows("WHERE name = 'Foxtrot'"), 1);
            break;
        case Press::Insert:
            EXPECT_EQ(CountRows("WHERE name = 'Foxtrot' AND price = 7"), 1);
            EXPECT_EQ(CountRows(), 5);
            break;
        case Press::Delete:
            EXPECT_EQ(CountRows("WHERE id = 3"), 0);
            EXPECT_EQ(CountRows(), 3);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedRecordTest,
    testing::Values(RefusedCase{"UpdateHeld", Press::Update, true},
                    RefusedCase{"UpdateFailing", Press::Update, false},
                    RefusedCase{"InsertFromAClearedFormHeld", Press::Insert, true},
                    RefusedCase{"InsertFromAClearedFormFailing", Press::Insert, false},
                    RefusedCase{"DeleteHeld", Press::Delete, true},
                    RefusedCase{"DeleteFailing", Press::Delete, false}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
