// Building a window's elements from its layout tables.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/errorlist.h"
#include "support/temp_dir.h"
#include "ui/subview.h"
#include "ui/widgets/button.h"
#include "ui/widgets/button_bar.h"
#include "ui/widgets/tab.h"
#include "ui/window.h"
#include "ui_fixture.h"

namespace {

ElementDesc Rec(int id, int parent, int page, int type, const char* name, int textId = 0,
                int style = 0, const char* end = "") {
    ElementDesc d;
    d.id = id;
    d.parent = parent;
    d.page = page;
    d.type = type;
    d.name = name;
    d.textId = textId;
    d.style = style;
    d.x = 5;
    d.y = 5;
    d.w = 100;
    d.h = 30;
    d.end = end;
    return d;
}

using uitest::Sub;

class RecordingWindow : public XWindow {
public:
    RecordingWindow() : XWindow(MakeRec(), true, true, true, false) {}
    static WindowDesc MakeRec() {
        WindowDesc r;
        r.name = "Rec";
        r.left = 0;
        r.top = 700;
        r.width = 600;
        r.height = 500;
        return r;
    }
    void OnTabChanged(XString tab, int n, int o) override {
        log.push_back("tab " + tab + " " + std::to_string(n) + " " + std::to_string(o));
    }
    void OnElementsCreated() override { log.push_back("created"); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (XElement* e : elements) out.push_back(e->name);
        return out;
    }
    std::vector<std::string> log;
};

const Int_RECT kArea(0, 668, 600, 200);

TEST(CreateElements, OrderTabsSubViewsAndSkippedRecords) {
    ElementDesc table[] = {
        Rec(20, 0, 0, ELEM_TAB, "tabs"),
        Rec(950, 65, 0, ELEM_SUBVIEW, "messagebox"),
        Rec(1, 20, 1, ELEM_TEXT, "dup"),
        Rec(30, 20, 2, ELEM_SUBVIEW, "sv"),
        Rec(1, 30, 0, ELEM_BUTTON, "inner"),
        Rec(1, 0, 0, ELEM_COMBO_LIST, "skipped8"),
        Rec(1, 0, 0, ELEM_BUTTON, "dup", 51, 201),
        Rec(1, 0, 0, 17, "skipped17"),
        Rec(1, 0, 0, 38, "skipped38"),
        Rec(0, 0, 0, ELEM_UNDEF, "", 0, 0, nullptr),
    };
    SubElementDesc sub[] = {Sub(20, 1, 142), Sub(20, 2, 51), Sub(20, 3, 30213),
                            Sub(0, 0, 0, "", nullptr)};
    RecordingWindow w;
    w.CreateElements(kArea, table, sub, 0, false);

    EXPECT_EQ(w.Names(), (std::vector<std::string>{"dup", "sv", "tabs", "dup"}));
    auto* tab = dynamic_cast<XTab*>(w.elements[2]);
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->entries.size(), 3u);
    EXPECT_TRUE(tab->entries[2].heading);
    EXPECT_EQ(tab->CurrentPage(), 1);

    auto* sv = dynamic_cast<XSubView*>(w.elements[1]);
    ASSERT_NE(sv, nullptr);
    ASSERT_EQ(sv->elements.size(), 1u);
    EXPECT_EQ(sv->elements[0]->name, "inner");
    EXPECT_EQ(sv->elements[0]->owner, sv);

    // The standard button lost its caption id in the table itself.
    EXPECT_EQ(table[6].textId, 0);
    auto* btn = dynamic_cast<XButton*>(w.elements[3]);
    ASSERT_NE(btn, nullptr);
    EXPECT_TRUE(btn->caption.empty());
    EXPECT_EQ(btn->styleNow, 201);

    // The tab's page 1 child comes first by name.
    EXPECT_EQ(w.FindElement("dup"), w.elements[0]);
    EXPECT_EQ(w.FindElement("inner"), nullptr);

    EXPECT_EQ(w.log, (std::vector<std::string>{"tab tabs 1 0", "created"}));
}

TEST(CreateElements, MissingSubTableEndsTheWalk) {
    ElementDesc table[] = {
        Rec(1, 0, 0, ELEM_BUTTON, "first"),
        Rec(20, 0, 0, ELEM_TAB, "tabs"),
        Rec(1, 0, 0, ELEM_BUTTON, "after"),
        Rec(0, 0, 0, ELEM_UNDEF, "", 0, 0, nullptr),
    };
    testsupport::TempDir logs;
    error_log_set_folder(logs.str() + "/");
    RecordingWindow w;
    w.CreateElements(kArea, table, nullptr, 0, false);
    error_log_set_folder("");
    EXPECT_EQ(w.Names(), (std::vector<std::string>{"first"}));
    EXPECT_TRUE(w.log.empty());
    std::ifstream in(logs / "error.log");
    const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("Sub-Element-Struktur ist NULL!"), std::string::npos) << logged;
}

TEST(CreateElements, TerminatorOnlyAndNullTable) {
    ElementDesc table[] = {Rec(0, 0, 0, ELEM_UNDEF, "", 0, 0, nullptr)};
    RecordingWindow w;
    w.CreateElements(kArea, table, nullptr, 0, false);
    EXPECT_TRUE(w.elements.empty());
    EXPECT_EQ(w.log, (std::vector<std::string>{"created"}));

    try {
        w.CreateElements(kArea, nullptr, nullptr, 0, false);
        FAIL() << "no exception";
    } catch (ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 1912112230u);
    }
}

TEST(CreateElements, TabChildrenActivePageAndSelection) {
    ElementDesc table[] = {
        Rec(20, 0, 0, ELEM_TAB, "tabs"),
        Rec(1, 20, 1, ELEM_TEXT, "one"),
        Rec(1, 20, 2, ELEM_TEXT, "two"),
        Rec(1, 20, 0, ELEM_TEXT, "zero"),
        Rec(0, 0, 0, ELEM_UNDEF, "", 0, 0, nullptr),
    };
    SubElementDesc sub[] = {Sub(20, 1, 1), Sub(20, 2, 1), Sub(0, 0, 0, "", nullptr)};
    RecordingWindow w;
    w.CreateElements(kArea, table, sub, 0, false);
    ASSERT_EQ(w.elements.size(), 4u);
    EXPECT_TRUE(w.FindElement("one")->IsOnActivePage());
    EXPECT_FALSE(w.FindElement("two")->IsOnActivePage());
    EXPECT_TRUE(w.FindElement("zero")->IsOnActivePage());
    w.SelectTabPage("tabs", 2);
    EXPECT_FALSE(w.FindElement("one")->IsOnActivePage());
    EXPECT_TRUE(w.FindElement("two")->IsOnActivePage());
    // Selecting a page by name reports nothing.
    EXPECT_EQ(w.log, (std::vector<std::string>{"tab tabs 1 0", "created"}));
}

TEST(CreateElements, ValuesTextsAndBarItemsByName) {
    ElementDesc table[] = {
        Rec(1, 0, 0, ELEM_TEXT, "label"),
        Rec(1, 0, 0, ELEM_BUTTON_BAR, "a|b|c"),
        Rec(0, 0, 0, ELEM_UNDEF, "", 0, 0, nullptr),
    };
    RecordingWindow w;
    w.CreateElements(kArea, table, nullptr, 0, false);
    w.SetElementValue("label", DataCont(XString("12")), " kg");
    EXPECT_EQ(w.GetElementValue("label").GetText(2), "12 kg");
    w.SetElementValue("label", DataCont());
    EXPECT_TRUE(w.GetElementValue("label").GetText(2).empty());
    w.SetElementText("label", "Caption");
    EXPECT_EQ(w.FindElement("label")->caption, "Caption");

    // Bar items answer to their own names.
    w.SetElementDisabled("b", true);
    w.SetElementDisabled("missing", true);
    XElement* bar = w.FindElement("a|b|c");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(w.FindElement("b", true), bar);
    auto* items = dynamic_cast<XButtonBar*>(bar);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->items.size(), 3u);
    EXPECT_FALSE(items->items[0].disabled);
    EXPECT_TRUE(items->items[1].disabled);
    EXPECT_EQ(w.GetElementValue("missing").GetType(), DataCont().GetType());
    w.ShowElement("label", false);
    EXPECT_FALSE(w.FindElement("label")->visible);
}

}  // namespace
