// The staff and materials pages, which only a layout that adds them shows:
// an FBO page in a window of its own with both.
#include "fbo_fixture.h"
#include "game/accounts_db_maintenance.h"
#include "ui/widgets/load_bar.h"
#include "views/company/fbo_staff_sub_views.h"

namespace fbotest {
namespace {

ElementDesc kTable[] = {
    uitest::Rec(1, 0, 0, ELEM_SUBVIEW, "fbo_subview", 0, 0, 600, 400),
    uitest::Rec(2, 1, 0, ELEM_LIST, "fbo_list", 0, 0, 300, 100),
    uitest::Rec(3, 1, 0, ELEM_SUBVIEW, "material_subview", 0, 110, 300, 150),
    uitest::Rec(4, 3, 0, ELEM_LOAD, "office_quant", 0, 0, 200, 20),
    uitest::Rec(5, 3, 0, ELEM_LOAD, "workshop_quant", 0, 25, 200, 20),
    uitest::Rec(6, 3, 0, ELEM_LOAD, "avgas_fuel_quant", 0, 50, 200, 20),
    uitest::Rec(7, 3, 0, ELEM_LOAD, "jeta_fuel_quant", 0, 75, 200, 20),
    uitest::Rec(8, 3, 0, ELEM_BUTTON, "order_fuel", 210, 50, 60, 40),
    uitest::Rec(9, 1, 0, ELEM_SUBVIEW, "office_employee_subview", 310, 110, 280, 60),
    uitest::Rec(10, 9, 0, ELEM_LOAD, "office_employee_capacity", 0, 0, 200, 20),
    uitest::Rec(11, 9, 0, ELEM_LOAD, "workshop_employee_capacity", 0, 25, 200, 20),
    uitest::End(),
};
const SubElementDesc kSub[] = {uitest::Sub(2, 5, 214, "icao"), uitest::Sub(0, 0, 0, "", nullptr)};

class Host : public uitest::HookWindow {
public:
    Host() : HookWindow(kTable, kSub, 100, 700, 620, 420) {}
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override {
        if (XString(d.name) != "fbo_subview") return false;
        page = new FBOSubView(d, this, area);
        out = page;
        return true;
    }
    FBOSubView* page = nullptr;
};

using FboStaff = FboPageTest;

TEST_F(FboStaff, FixedBarsAndTheFuelOfTheSelectedFbo) {
    Db().Insert(LOC_DATA, "ts_icao_fuel",
                {{"icao_id", "2"},
                 {"avga_vol", "1000"},
                 {"max_avga_vol", "1000"},
                 {"jeta_vol", "0"},
                 {"max_jeta_vol", "5000"}});
    ASSERT_EQ(G_WRAPPER::GetActAccount(), 1);  // the account the rows are read for
    auto* host = new Host();
    testshell::Open(host);
    Frame();
    FBOSubView* page = host->page;
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->Materials(), nullptr);
    ASSERT_NE(page->Staff(), nullptr);
    ASSERT_TRUE(WaitLoaded({page}));
    Select(page, 2);
    FBOMaterials* m = page->Materials();
    FBOEmployees* s = page->Staff();
    ASSERT_TRUE(WaitLoaded({m, s}));
    ASSERT_EQ(Ids(m, "fbo_id"), (std::vector<int>{2}));

    auto bar = [](XWindow* w, const char* name) {
        return dynamic_cast<XLoadBar*>(w->FindElement(name))->barValue;
    };
    EXPECT_DOUBLE_EQ(bar(s, "office_employee_capacity"), 100.0);
    EXPECT_NEAR(bar(s, "workshop_employee_capacity"), 66.67, 0.01);
    EXPECT_EQ(s->FindElement("workshop_employee_capacity")->caption, T(1513) + "2 / 3");
    EXPECT_DOUBLE_EQ(bar(m, "office_quant"), 40.0);
    EXPECT_DOUBLE_EQ(bar(m, "workshop_quant"), 35.0);
    // A full AVGAS tank disables the order though the jet tank is empty.
    EXPECT_DOUBLE_EQ(bar(m, "avgas_fuel_quant"), 100.0);
    EXPECT_DOUBLE_EQ(bar(m, "jeta_fuel_quant"), 0.0);
    EXPECT_TRUE(m->FindElement("order_fuel")->IsDisabled());
    EXPECT_EQ(m->FindElement("avgas_fuel_quant")->caption,
              T(1216) + " " + DataCont(1000.0).GetText(0) + " KG");
}

}  // namespace
}  // namespace fbotest
