// A setting chosen with a press on any page while the settings file cannot
// be written: the player is told in a box, the choice applies for now, the
// file keeps what it held, and the same press stores it once the file can
// be written again.
#include <functional>

#include "game/session_state.h"
#include "game/settings.h"
#include "online/multiplayer_chat.h"
#include "settings_fixture.h"
#include "support/blocked_ini.h"
#include "ui/setting_write.h"
#include "ui/widgets/chat_memo.h"
#include "ui/widgets/memo_base.h"
#include "views/dialogs/dialog_types.h"
#include "views/dialogs/notices.h"
#include "views/main/contracts_map_view.h"
#include "views/map/map_element.h"
#include "views/map/map_view.h"
#include "views/settings/notepad_view.h"

namespace settingstest {
namespace {

WindowDesc Desc(const char* name, int width, int height) {
    WindowDesc r;
    r.name = name;
    r.left = 20;
    r.top = height + 20;
    r.width = width;
    r.height = height;
    return r;
}

XRestoreInfo* RestoreNotice(XWindow* owner) {
    for (auto& d : owner->dialogs)
        if (auto* notice = dynamic_cast<XRestoreInfo*>(d.second)) return notice;
    return nullptr;
}

bool SameColour(const Int_COLOR& a, int red, int green, int blue) {
    return a.red == red && a.green == green && a.blue == blue;
}

std::string IniText(const char* section, const char* key) {
    DataCont v;
    if (!global_get_ini_value(section, key, &v)) return "missing";
    return v.GetText(0);
}

class SettingWriteTest : public SettingsTest {
protected:
    // A page opened for a case: the window whose box tells, the press, and
    // whether the press's choice applies now.
    struct Page {
        XWindow* window = nullptr;
        std::function<void()> press;
        std::function<bool()> applied;
        XWindow* toClose = nullptr;  // a window of its own, closed after the case
        bool againWhileTold = true;  // the press can be made while the box shows
    };
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        const char* before;  // the key's text in the file before the press
        const char* stored;  // its text once the press stored it
        std::function<Page(SettingWriteTest&)> open;
    };

public:
    // The cases' openers.
    XWindow* OpenOwn(XWindow* w) {
        testshell::Open(w);
        Frame();
        return w;
    }
    XZoltairView* Main() {
        if (!win_) Open();
        return win_;
    }
protected:
    static box_probe::Shown Told(XWindow* w) { return box_probe::Asked(w->TopLevel()); }
    static void CloseBox(XWindow* w) {
        box_probe::Press(w->TopLevel(), true);
        Frame();
    }
};

TEST_F(SettingWriteTest, AChoiceTheFileCannotTakeIsToldAppliesNowAndIsStoredByTheSamePressLater) {
    RegisterDialogTypes();
    RegisterMapTypes();
    const std::vector<Case> cases = {
        {"notepad colour", "MISC", "np_color", "5", "3",
         [](SettingWriteTest& t) {
             auto* np = static_cast<XNotepadView*>(t.OpenOwn(new XNotepadView(Desc("Notepad", 555, 500))));
             auto* memo = dynamic_cast<MemoBase*>(np->FindElement("memo"));
             return Page{np, [np] { np->OnValueChanged("text_color", DataCont(3)); },
                         [memo] { return memo && SameColour(memo->textColor, 230, 0, 0); }, np};
         }},
        {"notepad wrap", "MISC", "memo_auto_align", "0", "1",
         [](SettingWriteTest& t) {
             auto* np = static_cast<XNotepadView*>(t.OpenOwn(new XNotepadView(Desc("Notepad", 555, 500))));
             return Page{np, [np] { np->OnValueChanged("memo_auto_align", DataCont(true)); },
                         [] { return true; }, np};
         }},
        // The land switch stays as chosen while another switch is pressed
        // (every change reads the land switch from the file first).
        {"map layers", "SETTINGS", "map_show_land", "0", "1",
         [](SettingWriteTest& t) {
             auto* view = static_cast<XMapView*>(t.OpenOwn(new XMapView(Desc("XMap", 715, 600))));
             auto* map = dynamic_cast<XMap*>(view->FindElement("contr_map"));
             return Page{view,
                         [view] {
                             view->OnValueChanged("land", DataCont(true));
                             view->OnValueChanged("players", DataCont(false));
                         },
                         [map] { return map && map->show_land && !map->show_players; }, view};
         }},
        {"chat colour", "MISC", "chat_my_color", "4", "6",
         [](SettingWriteTest& t) {
             auto* chat =
                 static_cast<XMultiplayerChat*>(t.OpenOwn(new XMultiplayerChat(Desc("Multiplayer_Chat", 600, 500))));
             return Page{chat, [chat] { chat->OnValueChanged("text_my_color", DataCont(6)); },
                         [chat] {
                             auto* history = chat->SubView()
                                                 ? dynamic_cast<XChatMemo*>(chat->SubView()->FindElement("chat_memo"))
                                                 : nullptr;
                             return history && SameColour(history->ownColor, 0, 0, 230);
                         },
                         chat};
         }},
        {"contract map centre", "MISC-HANDLING", "center_on_ac", "1", "0",
         [](SettingWriteTest& t) {
             XZoltairView* main = t.Main();
             main->OnShowWindow(true);
             ContractsMapSubView* page = main->ContractMap();
             EXPECT_TRUE(page && WaitLoaded({page, main}));
             return Page{page, [page] { page->OnValueChanged("center_on_ac", DataCont(false)); },
                         [page] { return !page->CenterOnAircraft(); }};
         }},
        // The notice closes with the answer; the box stands over its owner.
        {"image storing notice", "SETTINGS", "allow_image_storing", "1", "0",
         [](SettingWriteTest& t) {
             XZoltairView* main = t.Main();
             Page page{main,
                         [main] {
                             main->OpenModalWindow("RestoreInfo", nullptr, {});
                             Frame();
                             XRestoreInfo* notice = RestoreNotice(main);
                             ASSERT_NE(notice, nullptr);
                             notice->OnButtonClicked("img_no");
                             Frame();
                         },
                         [main] { return !G_WRAPPER::GetAllowImageStoring() && RestoreNotice(main) == nullptr; }};
             page.againWhileTold = false;  // the notice waits for the box
             return page;
         }},
    };
    const std::string title = T(static_cast<int>(2612198804u));
    const std::string text = T(static_cast<int>(setting_write::kNotKeptText));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G_WRAPPER::SetAllowImageStoring(true);
        global_set_ini_value(c.section, c.key, DataCont(XString(c.before)));
        Page page = c.open(*this);
        ASSERT_NE(page.window, nullptr);
        // Notices of the opening (an empty contract list) answered first.
        for (int i = 0; i < 5 && !Told(page.window).title.empty(); ++i) CloseBox(page.window);
        ASSERT_EQ(Told(page.window).title, "") << "nothing asked before the press";
        {
            testsupport::BlockedIni blocked;
            const std::string file = blocked.Text();
            page.press();
            EXPECT_EQ(Told(page.window).title, title);
            EXPECT_EQ(Told(page.window).text, text);
            EXPECT_TRUE(page.applied()) << "the choice works now";
            EXPECT_EQ(blocked.Text(), file);
            EXPECT_EQ(IniText(c.section, c.key), c.before);
            // Pressed again before the box is answered: still the one box.
            if (page.againWhileTold) {
                page.press();
                EXPECT_EQ(page.window->TopLevel()->QueuedMessageBoxes(), 0u);
            }
            CloseBox(page.window);
        }
        page.press();
        EXPECT_NE(Told(page.window).text, text);
        EXPECT_TRUE(page.applied());
        EXPECT_EQ(IniText(c.section, c.key), c.stored);
        global_clear_ini_cache();
        EXPECT_EQ(IniText(c.section, c.key), c.stored) << "in the file";
        if (page.toClose) {
            page.toClose->RequestClose(false);
            Frame();
        }
    }
}

}  // namespace
}  // namespace settingstest
