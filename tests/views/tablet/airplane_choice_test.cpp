// The aircraft choice over a fixture database: the company's free aircraft
// of a type, the stored failures, the row without an own aircraft, charter
// only, the answers and the placement.
#include <chrono>
#include <thread>

#include "database/db_state.h"
#include "plugin/window_classes.h"
#include "support/list_rows.h"
#include "support/plane_rows.h"
#include "support/wait_until.h"
#include "tablet_fixture.h"
#include "views/tablet/airplane_choice.h"

namespace dialogtest {
namespace {

using Answers = std::vector<std::pair<uint32_t, bool>>;

class ChoiceTest : public TabletFixture {
protected:
    void SetUp() override {
        TabletFixture::SetUp();
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        for (const TableFieldDef* t : {table_def::ts_planes_ownership, table_def::ts_employee_plane_zuord,
                                       table_def::tb_planes_failures})
            handler.CreateTable(db, t);
        testsupport::AddPlaneRow(5, {{"plane_name", "'Skylark'"}});
        testsupport::AddPlaneRow(6, {{"plane_name", "'Kestrel'"}});
        testsupport::AddPlaneRow(7, {{"plane_name", "'Locked'"}, {"gesperrt", "1"}});
        // Own, free: 12 (failure 1), 11 (failure 2), 15 (healthy); 13 flies
        // for an employee; 14 belongs to another company.
        Own(11, 5, 1, "D-EBBB");
        Own(12, 5, 1, "D-EAAA");
        Own(15, 5, 1, "D-ECCC");
        Own(13, 5, 1, "D-EDDD");
        Own(14, 5, 2, "D-EEEE");
        Own(16, 7, 1, "D-EFFF");
        AddRow("ts_employee_plane_zuord", table_def::ts_employee_plane_zuord,
               {{"empl_id", "1"}, {"owner_id", "13"}, {"plane_id", "5"}});
        Failure(1, 12, 1);
        Failure(2, 11, 1);
        Failure(3, 11, 2);
        SetQueryAccount(1);
        RegisterGameWindowClasses();
        owner_ = OpenOwner(700, 600);
    }
    void TearDown() override {
        SetQueryAccount(0);
        TabletFixture::TearDown();
    }
    static void Own(int owner, int plane, int account, const std::string& tail) {
        AddRow("ts_planes_ownership", table_def::ts_planes_ownership,
               {{"owner_id", std::to_string(owner)}, {"plane_id", std::to_string(plane)},
                {"account_id", std::to_string(account)}, {"tail_number", "'" + tail + "'"}});
    }
    static void Failure(int row, int owner, int type) {
        AddRow("tb_planes_failures", table_def::tb_planes_failures,
               {{"fail_row_id", std::to_string(row)}, {"owner_id", std::to_string(owner)}, {"plane_id", "5"},
                {"account_id", "1"}, {"failure_type", std::to_string(type)}});
    }
    // The dialog with its rows loaded (the reader thread delivers them).
    XAirplaneAuswahl* Open(uint32_t planeId, bool own, bool charter, bool charterOnly) {
        owner_->OpenModalWindow(
            "ApAuswahl", nullptr, [this](DataCont v, bool ok) { answers.emplace_back(v.GetUInt(), ok); },
            DataCont(planeId), DataCont(own), DataCont(charter), DataCont(charterOnly));
        auto* dlg = Dialog<XAirplaneAuswahl>(owner_);
        if (!dlg) return nullptr;
        testsupport::RunUntilReal([dlg] { return !dlg->busy && !dlg->rows.empty(); }, [dlg] {
            Frame();
            dlg->TickBinding();
            if (dlg->busy || dlg->rows.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        return dlg;
    }
    static std::vector<std::string> Tails(XAirplaneAuswahl* dlg) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < static_cast<int32_t>(dlg->rows.size()); ++i) {
            dlg->SelectRecord(i, false);
            out.push_back(dlg->GetDBValue("plane_name").GetText(2) + "/" + dlg->GetDBValue("tail_number").GetText(2) +
                          "/" + dlg->GetDBValue("owner_id").GetText(2));
        }
        return out;
    }
    // "own_plane": shown, enabled, blinking; and the text under the list.
    static std::string State(XAirplaneAuswahl* dlg) {
        XElement* own = dlg->FindElement("own_plane");
        return std::string(own->visible ? "shown" : "hidden") + (own->desc.D ? " disabled" : " enabled") +
               (own->blinkOn ? " blinking" : "") + " | " + dlg->GetElementValue("ap_info").GetText(2);
    }

    OwnerWindow* owner_ = nullptr;
    Answers answers;
};

TEST_F(ChoiceTest, ListsTheCompanysFreeAircraftOfTheType) {
    XAirplaneAuswahl* dlg = Open(5, true, true, false);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(Tails(dlg), (std::vector<std::string>{"Skylark/D-EAAA/12", "Skylark/D-EBBB/11", "Skylark/D-ECCC/15"}));
    auto* list = dynamic_cast<XList*>(dlg->FindElement("airplane_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(testsupport::ShownListRows(list),
              (std::vector<std::string>{"Skylark | D-EAAA | 0,00 | 0,00", "Skylark | D-EBBB | 0,00 | 0,00",
                                        "Skylark | D-ECCC | 0,00 | 0,00"}));
    EXPECT_EQ(dlg->title, global_get_text(1361));
    EXPECT_EQ(dlg->GetElementValue("airplane_info").GetText(2), global_get_text(555));
    // Placed inside its area.
    const Int_RECT area = owner_->clientRect;
    EXPECT_EQ(dlg->rect.right - dlg->rect.left, 480);
    EXPECT_EQ(dlg->rect.top - dlg->rect.bottom, 400);
    EXPECT_GE(dlg->rect.left, area.left);
    EXPECT_LE(dlg->rect.right, area.right);
    EXPECT_LE(dlg->rect.top, area.top);
    EXPECT_GE(dlg->rect.bottom, area.bottom);
}

TEST_F(ChoiceTest, WithoutATypeEveryUnlockedTypeIsListed) {
    XAirplaneAuswahl* dlg = Open(0, true, true, false);
    ASSERT_NE(dlg, nullptr);
    std::vector<std::string> tails = Tails(dlg);
    std::sort(tails.begin(), tails.end());
    EXPECT_EQ(tails, (std::vector<std::string>{"Kestrel//", "Skylark/D-EAAA/12", "Skylark/D-EBBB/11",
                                               "Skylark/D-ECCC/15"}));
}

TEST_F(ChoiceTest, StoredFailuresWarnOrBlockAndAHealthyAircraftClearsThem) {
    XAirplaneAuswahl* dlg = Open(5, true, true, false);
    ASSERT_EQ(dlg->rows.size(), 3u);
    const std::string warn = global_get_text(1260), block = global_get_text(1261);
    struct Step {
        int row;
        std::string state;
    };
    for (const Step& s : {Step{0, "shown enabled | " + warn}, Step{1, "shown disabled blinking | " + block},
                          Step{2, "shown enabled | "}, Step{1, "shown disabled blinking | " + block},
                          Step{0, "shown enabled | " + warn}}) {
        dlg->SelectRecord(s.row, true);
        EXPECT_EQ(State(dlg), s.state) << s.row;
    }
    dlg->SelectRecord(2, true);
    ClickElement(dlg, "own_plane");
    Frame();
    EXPECT_EQ(answers, (Answers{{15u, true}}));
    EXPECT_EQ(owner_->DialogCount(), 0u);
}

TEST_F(ChoiceTest, ATypeWithoutAnOwnAircraftAnswersOwnerZero) {
    // Own and charter both answer; the opener tells the player that owner 0
    // is no aircraft.
    for (const char* button : {"own_plane", "charter_plane"}) {
        XAirplaneAuswahl* dlg = Open(6, true, true, false);
        ASSERT_EQ(dlg->rows.size(), 1u);
        EXPECT_EQ(State(dlg), "shown enabled | ");
        dlg->SelectRecord(0, true);
        EXPECT_EQ(State(dlg), "shown enabled | ") << "selecting the empty row changes nothing";
        ClickElement(dlg, button);
        Frame();
        EXPECT_EQ(owner_->DialogCount(), 0u);
    }
    EXPECT_EQ(answers, (Answers{{0u, true}, {0u, false}}));
}

TEST_F(ChoiceTest, CharterOnlyShowsOnlyTheCharterButtonWithItsCaption) {
    XAirplaneAuswahl* dlg = Open(5, true, true, true);
    ASSERT_NE(dlg, nullptr);
    dlg->SelectRecord(2, true);
    EXPECT_FALSE(dlg->FindElement("own_plane")->visible);
    EXPECT_TRUE(dlg->FindElement("charter_plane")->visible);
    EXPECT_EQ(dlg->FindElement("charter_plane")->caption, global_get_text(1333));
    dlg->OnButtonClicked("charter_plane");
    EXPECT_EQ(answers, (Answers{{0u, false}}));
    EXPECT_EQ(owner_->DialogCount(), 0u);
}

TEST_F(ChoiceTest, OwnNotAllowedSelectionsChangeNothing) {
    XAirplaneAuswahl* dlg = Open(5, false, true, false);
    ASSERT_EQ(dlg->rows.size(), 3u);
    const std::string before = State(dlg);
    EXPECT_EQ(before.substr(0, 6), "hidden");
    for (int row : {1, 0, 2}) {
        dlg->SelectRecord(row, true);
        EXPECT_EQ(State(dlg), before) << row;
    }
    EXPECT_TRUE(dlg->FindElement("charter_plane")->visible);
}

}  // namespace
}  // namespace dialogtest
