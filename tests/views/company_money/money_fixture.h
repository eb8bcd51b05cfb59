// The money pages of the main company window on a small game database:
// account 1 with 10000 EUR, its main FBO EDDF (1) and the rented FBO EDDM
// (2, size 2), a hangar price band, the invoice and loan tables, and the
// billing clock at a period the test chooses, minute 345.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/account_balance.h"
#include "game/settings.h"
#include "main_window_fixture.h"
#include "simhost/input_host.h"
#include "support/economy_accounts.h"
#include "support/message_box_probe.h"
#include "support/seams.h"
#include "ui/registry.h"
#include "ui/widgets/time_bar.h"

namespace moneytest {

// The billing clock, the merges and the debit, as the test sets them.
struct MoneyEconomy : EconomyAccounts {
    int period = 7;
    bool failDebit = false;
    std::vector<std::string> merges;
    int GetActPeriode() override { return period; }
    double GetActAbrechMinute() override { return 345.0; }
    double UpdateAccountAmount(double delta) override {
        if (failDebit) throw ErrorList(1, "refused");
        return EconomyAccounts::UpdateAccountAmount(delta);
    }
    bool CreateEKSammelRech(bool keep) override { return Merge(keep ? "ek keep" : "ek"); }
    bool CreateRESammelRech(bool keep) override { return Merge(keep ? "re keep" : "re"); }
    // A refused merge throws; one that does not start (another invoice
    // writer runs) answers false.
    bool failMerge = false;
    bool notStarted = false;
    int refused = 0;
    bool Merge(const std::string& side) {
        if (failMerge) {
            ++refused;
            throw ErrorList(1, "merge refused");
        }
        if (notStarted) {
            ++refused;
            return false;
        }
        merges.push_back(side);
        return true;
    }
};

class MoneyPages : public mainwin::MainWindowTest {
protected:
    void SetUp() override {
        mainwin::MainWindowTest::SetUp();
        economy_.emplace(economy);
        DatabaseHandler handler;
        {
            LocalDBData game(GAME_DATA, true);
            for (const TableFieldDef* defs :
                 {table_def::tt_cost_per_overview, table_def::tb_loans, table_def::ts_employee,
                  table_def::ts_planes_parking, table_def::ts_hangar_cost, table_def::tb_ek_head,
                  table_def::tb_ek_pos, table_def::tb_re_head, table_def::tb_re_pos})
                handler.CreateTable(game, defs);
        }
        Db().Exec(GAME_DATA,
                  "UPDATE ts_account SET account_amount = 10000, company_name = 'Alpine Air' "
                  "WHERE account_id = 1; UPDATE ts_fbo SET main_fbo = 1 WHERE fbo_id = 1");
        Db().Exec(LOC_DATA, "UPDATE ts_icao_loc SET apsz_size = 2");
        Db().Insert(GAME_DATA, "ts_hangar_cost",
                    {{"apsz_size", "2"},
                     {"parking_type", "2"},
                     {"from_mtom", "0"},
                     {"to_mtom", "5000"},
                     {"hangar_sum", "40"}});
        G_WRAPPER::StoreCurrency(1);
    }
    void TearDown() override {
        economy_.reset();
        mainwin::MainWindowTest::TearDown();
    }

    // The main window, opened anew, on a page of its main tab, the page's rows read.
    template <class View>
    View* Page(const char* element, int page) {
        if (win_) {
            win_->CloseNow();
            Frame();
        }
        Open();
        // The page builds its rows as it opens: no other list reads then.
        EXPECT_TRUE(WaitQuiet(win_));
        win_->SelectTabPage("main_tab", page);
        Frame();
        auto* view = dynamic_cast<View*>(win_->FindElement(element));
        EXPECT_NE(view, nullptr) << element;
        if (view) EXPECT_TRUE(WaitFor([] { return true; }, {view}));
        return view;
    }
    // Presses a button of a view as the player does and waits for its rows.
    void PressIn(XWindow* view, const char* name) {
        XElement* e = view->FindElement(name);
        ASSERT_NE(e, nullptr) << name;
        const Int_POINT p = uitest::Center(e->rect);
        simhost::input::click(p.x, p.y);
        WaitFor([] { return true; }, {view});
    }
    // The modal types opened, with their first two values.
    void StandInDialogs() {
        for (const char* type : {"FileDlg", "GetLoan"}) {
            RegisterModalType(
                type, [this, type](XWindow*, Int_RECT, ModalResultCallback cb, DataCont v[5]) -> XSubView* {
                    opened.push_back(std::string(type) + " " + v[0].GetText(0) + " " + v[1].GetText(0));
                    dialogAnswer = std::move(cb);
                    return nullptr;
                });
        }
    }
    // Answers the open box of the window (yes or no) and closes it.
    void Answer(bool yes) {
        box_probe::Press(win_, yes);
        Frame();
    }
    static std::vector<std::string> Column(XWindow* w, const char* column) {
        std::vector<std::string> out;
        if (std::vector<DBRow>* rows = w->GetDBRows())
            for (const DBRow& r : *rows) out.push_back(FindCell(r, column)->value.GetText(2));
        return out;
    }
    std::string Balance() {
        return Db().One(GAME_DATA,
                        "SELECT printf('%.2f', account_amount) FROM ts_account WHERE account_id = 1");
    }

    MoneyEconomy economy;
    std::optional<ScopedSeam<EconomyPort>> economy_;
    std::vector<std::string> opened;
    ModalResultCallback dialogAnswer;
};

}  // namespace moneytest
