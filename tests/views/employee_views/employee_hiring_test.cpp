// The applicant market and the salary offer.
#include "employee_views_fixture.h"
#include "support/list_rows.h"
#include "views/dialogs/busy_notice.h"

namespace emplview {
namespace {

class HiringTest : public EmployeeViewTest {
protected:
    void SetUp() override {
        EmployeeViewTest::SetUp();
        Employee(20, {{"status", "0"}, {"request_salary_per_h", "40"}, {"salary_per_h", "0"}, {"motivation", "50"},
                      {"vorname", "'Ann'"}, {"nachname", "'Lee'"}});
        Employee(21, {{"status", "-1"}, {"request_salary_per_h", "55"}, {"offer_done", "1"}});
        Employee(22, {{"status", "0"}, {"account_id", "2"}});
        Employee(23, {{"status", "0"}, {"gesperrt", "1"}});
    }
    XHireEmployeesView* OpenMarket() {
        OpenEmployees();
        List()->OnButtonClicked("hire_employee");
        return Dialog<XHireEmployeesView>();
    }
    XOfferEmployeesView* OpenOffer(XHireEmployeesView* h, int applicant) {
        Select(h, applicant, "emoloyee_list");
        h->OnButtonClicked("make_offer");
        Frame();
        return dynamic_cast<XOfferEmployeesView*>(emplWin_->ActiveDialog());
    }
    // Frames of half a second until the check has ended.
    void RunCheck(XOfferEmployeesView* o) {
        for (int i = 0; i < 40 && o->Checking(); ++i) {
            AdvanceClock(0.5);
            Frame();
        }
    }
};

TEST_F(HiringTest, HiresTheSelectedApplicantAfterTheQuestion) {
    XHireEmployeesView* h = OpenMarket();
    ASSERT_NE(h, nullptr);
    // The title its elements' set-up gives (488) is replaced at once.
    EXPECT_EQ(h->title, T(396));
    EXPECT_EQ(Ids(h), (std::vector<int>{20, 21}));
    Select(h, 20, "emoloyee_list");
    h->OnButtonClicked("hire_emoloyee");
    XString text = T(1035);
    global_str_replace_all(text, "#?1", "Lee, Ann");
    EXPECT_EQ(Asked().id, 310u);
    EXPECT_EQ(Asked().text, text);
    Answer(true);
    EXPECT_EQ(Col(20, "status") + " " + Col(20, "salary_per_h") + " " + Col(20, "per_id") + " " +
                  Col(20, "abrech_minutes"),
              "10 40.0 8 120");
    EXPECT_EQ(emplWin_->ActiveDialog(), nullptr);
    ASSERT_TRUE(WaitLoaded({List()}));
    EXPECT_EQ(Ids(List()), std::vector<int>{20});
}

TEST_F(HiringTest, TheListShowsTheCompanysApplicants) {
    XHireEmployeesView* h = OpenMarket();
    ASSERT_NE(h, nullptr);
    auto* list = dynamic_cast<XList*>(h->FindElement("emoloyee_list"));
    ASSERT_NE(list, nullptr);
    // The applicants of account 1 that are not locked, with the salary they ask.
    EXPECT_EQ(testsupport::ShownListRows(list), (std::vector<std::string>{"Ann | Lee | 40.00", "Jane | Doe21 | 55.00"}));
}

TEST_F(HiringTest, WithoutAnApplicantNothingIsAskedOrOffered) {
    Db().Exec(GAME_DATA, "DELETE FROM ts_employee WHERE empl_id IN (20, 21)");
    XHireEmployeesView* h = OpenMarket();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(Ids(h).empty());
    for (const char* b : {"hire_emoloyee", "make_offer"}) {
        h->OnButtonClicked(b);
        Frame();
        EXPECT_EQ(Asked().id, 0u) << b;
        EXPECT_EQ(emplWin_->ActiveDialog(), h) << b;
    }
}

TEST_F(HiringTest, AnyOtherAnswerClosesWithoutHiring) {
    XHireEmployeesView* h = OpenMarket();
    ASSERT_NE(h, nullptr);
    Select(h, 20, "emoloyee_list");
    h->OnButtonClicked("hire_emoloyee");
    Answer(false);
    EXPECT_EQ(Col(20, "status"), "0");
    EXPECT_EQ(emplWin_->ActiveDialog(), nullptr);
}

TEST_F(HiringTest, AnOfferIsMadeOncePerApplicant) {
    XHireEmployeesView* h = OpenMarket();
    ASSERT_NE(h, nullptr);
    Select(h, 21, "emoloyee_list");
    EXPECT_FALSE(h->FindElement("make_offer")->visible);
    Select(h, 20, "emoloyee_list");
    EXPECT_TRUE(h->FindElement("make_offer")->visible);
    std::vector<ComboRow> items;
    ASSERT_TRUE(h->OnGetComboData(5, items));
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[2].disabled, 0);  // class 3 reached
    EXPECT_EQ(items[3].disabled, 1);
}

TEST_F(HiringTest, SaveOfferRaisesMotivationOnlyAboveTheRequest) {
    global_random_seed(3);
    XHireEmployeesView* h = OpenMarket();
    ASSERT_NE(h, nullptr);
    Select(h, 20, "emoloyee_list");
    h->SaveOffer(40.0);
    EXPECT_EQ(Col(20, "request_salary_per_h") + " " + Col(20, "offer_done") + " " + Col(20, "motivation"), "40.0 1 50.0");
    // The list shown again before the next offer, as the player sees it.
    ASSERT_TRUE(WaitLoaded({h}));
    h->SaveOffer(45.0);
    const double m = Num(20, "motivation");
    EXPECT_GE(m, 65.0);
    EXPECT_LE(m, 100.0);
    EXPECT_EQ(Col(20, "request_salary_per_h"), "45.0");
}

TEST(OfferOdds, AboveTheRequestByUnder80PercentIsAccepted) {
    struct Case {
        double offered;
        bool accepted;
    };
    const Case cases[] = {{44.0, true}, {71.99, true}, {72.0, false}, {80.0, false}, {40.01, true}};
    for (const Case& c : cases) EXPECT_EQ(empl_hiring::DecideOffer(40.0, c.offered), c.accepted) << c.offered;
    EXPECT_FALSE(empl_hiring::DecideOffer(0.0, 44.0));
}

TEST(OfferOdds, BelowTheRequestTheOddsFallWithTheShortfall) {
    struct Band {
        double offered;
        int a, b, hit;
        double share;
    };
    // -5 %, -5.025 %, -15 % and below -15 % of 40.00.
    const Band bands[] = {{38.0, 0, 1, 1, 1.0 / 2}, {37.99, 0, 2, 1, 1.0 / 3}, {34.0, 0, 5, 3, 1.0 / 6},
                          {33.99, 0, 8, 6, 1.0 / 9}};
    for (const Band& band : bands) {
        int accepted = 0;
        for (uint32_t seed = 1; seed <= 900; ++seed) {
            global_random_seed(seed);
            const bool expected = global_get_random(band.a, band.b) == band.hit;
            global_random_seed(seed);
            const bool got = empl_hiring::DecideOffer(40.0, band.offered);
            ASSERT_EQ(got, expected) << band.offered << " seed " << seed;
            accepted += got ? 1 : 0;
        }
        EXPECT_NEAR(accepted / 900.0, band.share, 0.06) << band.offered;
    }
    global_random_unseed();
}

TEST_F(HiringTest, AnAcceptedOfferIsStoredInEuros) {
    G_WRAPPER::StoreCurrency(2);
    XHireEmployeesView* h = OpenMarket();
    ASSERT_NE(h, nullptr);
    XOfferEmployeesView* o = OpenOffer(h, 20);
    ASSERT_NE(o, nullptr);
    // Its own size, not its frame record's 650 x 500, and no title.
    EXPECT_EQ(o->rect.right - o->rect.left, 300);
    EXPECT_EQ(o->rect.top - o->rect.bottom, 230);
    EXPECT_EQ(o->title, "");
    EXPECT_DOUBLE_EQ(ValueToDouble(o->GetElementValue("salary_per_h")), 45.6);
    EXPECT_DOUBLE_EQ(ValueToDouble(o->GetElementValue("org_salary_per_h")), 40.0);

    // The request itself starts no check.
    o->OnButtonClicked("offer_ok");
    EXPECT_FALSE(o->Checking());

    o->SetElementValue("salary_per_h", DataCont(50.16), "");
    o->OnButtonClicked("offer_ok");
    ASSERT_TRUE(o->Checking());
    EXPECT_TRUE(o->FindElement("offer_ok")->IsDisabled());
    RunCheck(o);
    ASSERT_TRUE(o->Accepted());
    EXPECT_DOUBLE_EQ(o->OfferedSalary(), 44.0);
    EXPECT_EQ(Col(20, "request_salary_per_h") + " " + Col(20, "offer_done"), "44.0 1");
    EXPECT_DOUBLE_EQ(ValueToDouble(o->GetElementValue("org_salary_per_h")), 44.0);

    o->OnButtonClicked("offer_ok");  // closes without another check
    Frame();
    EXPECT_EQ(emplWin_->ActiveDialog(), h);
}

TEST_F(HiringTest, AnOfferInPoundsIsStoredInEuros) {
    G_WRAPPER::StoreCurrency(3);
    XHireEmployeesView* h = OpenMarket();
    ASSERT_NE(h, nullptr);
    XOfferEmployeesView* o = OpenOffer(h, 20);
    ASSERT_NE(o, nullptr);
    EXPECT_DOUBLE_EQ(ValueToDouble(o->GetElementValue("salary_per_h")), 34.8);
    o->SetElementValue("salary_per_h", DataCont(38.28), "");
    o->OnButtonClicked("offer_ok");
    RunCheck(o);
    ASSERT_TRUE(o->Accepted());
    EXPECT_EQ(Col(20, "request_salary_per_h"), "44.0");
}

TEST_F(HiringTest, ARefusedOfferCanBeChangedAndTriedAgain) {
    XHireEmployeesView* h = OpenMarket();
    ASSERT_NE(h, nullptr);
    XOfferEmployeesView* o = OpenOffer(h, 20);
    ASSERT_NE(o, nullptr);
    o->SetElementValue("salary_per_h", DataCont(72.0), "");
    o->OnButtonClicked("offer_ok");
    RunCheck(o);
    EXPECT_FALSE(o->Accepted());
    EXPECT_FALSE(o->FindElement("offer_ok")->IsDisabled());
    EXPECT_EQ(Col(20, "offer_done"), "0");
    EXPECT_EQ(o->FindElement("check_result")->caption, T(1026)) << "Offer refused.";
    o->SetElementValue("salary_per_h", DataCont(44.0), "");
    o->OnButtonClicked("offer_ok");
    RunCheck(o);
    EXPECT_TRUE(o->Accepted());
    EXPECT_EQ(o->FindElement("check_result")->caption, T(1025));
}

TEST_F(HiringTest, WithoutARequestEveryOfferIsRefusedAndTheInputsStayShut) {
    Employee(24, {{"status", "0"}, {"request_salary_per_h", "0"}});
    XHireEmployeesView* h = OpenMarket();
    ASSERT_NE(h, nullptr);
    XOfferEmployeesView* o = OpenOffer(h, 24);
    ASSERT_NE(o, nullptr);
    o->SetElementValue("salary_per_h", DataCont(44.0), "");
    o->OnButtonClicked("offer_ok");
    ASSERT_TRUE(o->Checking());
    RunCheck(o);
    EXPECT_FALSE(o->Accepted());
    EXPECT_EQ(o->FindElement("check_result")->caption, T(1026));
    EXPECT_TRUE(o->FindElement("salary_per_h")->IsDisabled());
    EXPECT_TRUE(o->FindElement("offer_ok")->IsDisabled());
    EXPECT_EQ(Col(24, "request_salary_per_h") + " " + Col(24, "offer_done"), "0.0 0");
}

// The applicant thinks about ten seconds, the waiting text changing at
// five and at eight.
TEST_F(HiringTest, TheCheckTakesTenSecondsWithItsWaitingTexts) {
    XHireEmployeesView* h = OpenMarket();
    ASSERT_NE(h, nullptr);
    XOfferEmployeesView* o = OpenOffer(h, 20);
    ASSERT_NE(o, nullptr);
    o->SetElementValue("salary_per_h", DataCont(44.0), "");
    o->OnButtonClicked("offer_ok");
    ASSERT_TRUE(o->Checking());
    std::vector<int> texts;  // each waiting text in the order shown
    double seconds = 0.0;
    for (int i = 0; i < 40 && o->Checking(); ++i) {
        AdvanceClock(0.5);
        Frame();
        seconds += 0.5;
        const std::string shown = o->FindElement("check_info")->caption;
        for (int id : {1022, 1023, 1024}) {
            if (o->Checking() && shown.rfind(T(id), 0) == 0 && (texts.empty() || texts.back() != id))
                texts.push_back(id);
        }
    }
    EXPECT_FALSE(o->Checking());
    EXPECT_GE(seconds, 9.0);
    EXPECT_LE(seconds, 10.5);
    EXPECT_EQ(texts, (std::vector<int>{1024, 1023, 1022}));
    EXPECT_TRUE(o->Accepted());
}

// An accepted offer the database refuses was not made: the offer view stays
// as before the press, not accepted, with the box over it; the same press
// stores it once the refusal ends.
TEST_F(HiringTest, AnOfferThatCannotBeStoredIsToldAndNotShownAsAccepted) {
    XHireEmployeesView* h = OpenMarket();
    ASSERT_NE(h, nullptr);
    XOfferEmployeesView* o = OpenOffer(h, 20);
    ASSERT_NE(o, nullptr);
    Db().Exec(GAME_DATA, "CREATE TRIGGER refuse_offer BEFORE UPDATE ON ts_employee WHEN NEW.offer_done = 1 "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    o->SetElementValue("salary_per_h", DataCont(44.0), "");
    o->OnButtonClicked("offer_ok");
    RunCheck(o);
    EXPECT_FALSE(o->Accepted());
    EXPECT_EQ(Asked().title, T(1145));
    EXPECT_EQ(Asked().text, T(static_cast<int>(busy_notice::kFailedText)));
    EXPECT_EQ(o->FindElement("check_result")->caption, "");
    EXPECT_NE(o->FindElement("offer_ok")->caption, T(1166));
    EXPECT_FALSE(o->FindElement("offer_ok")->IsDisabled());
    EXPECT_FALSE(o->FindElement("salary_per_h")->IsDisabled());
    EXPECT_DOUBLE_EQ(ValueToDouble(o->GetElementValue("org_salary_per_h")), 40.0);
    EXPECT_DOUBLE_EQ(ValueToDouble(o->GetElementValue("salary_per_h")), 44.0);
    EXPECT_EQ(Col(20, "request_salary_per_h") + " " + Col(20, "offer_done") + " " + Col(20, "motivation"),
              "40.0 0 50.0");
    Answer(true);

    Db().Exec(GAME_DATA, "DROP TRIGGER refuse_offer");
    o->OnButtonClicked("offer_ok");
    RunCheck(o);
    EXPECT_TRUE(o->Accepted());
    EXPECT_EQ(o->FindElement("check_result")->caption, T(1025));
    EXPECT_EQ(Col(20, "request_salary_per_h") + " " + Col(20, "offer_done"), "44.0 1");
    EXPECT_GE(Num(20, "motivation"), 65.0) << "raised with the stored offer";
}

TEST_F(HiringTest, ClosingTheMarketDuringACheckStoresNothing) {
    XHireEmployeesView* h = OpenMarket();
    ASSERT_NE(h, nullptr);
    XOfferEmployeesView* o = OpenOffer(h, 20);
    ASSERT_NE(o, nullptr);
    o->SetElementValue("salary_per_h", DataCont(44.0), "");
    o->OnButtonClicked("offer_ok");
    ASSERT_TRUE(o->Checking());
    h->RequestClose(false);
    Frame();
    EXPECT_EQ(o->Hiring(), nullptr);
    RunCheck(o);
    EXPECT_TRUE(o->Accepted());
    EXPECT_EQ(Col(20, "request_salary_per_h") + " " + Col(20, "offer_done"), "40.0 0");
}

}  // namespace
}  // namespace emplview
