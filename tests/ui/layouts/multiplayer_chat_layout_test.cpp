// The chat and notepad tables: the chat's sub-view gets the records that
// stand before it, its tab has pages 1 and 3; the notepad has everything on
// its top level.
#include "ui/layouts/multiplayer_chat_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/layouts/layout_check.h"
#include "ui/layouts/layout_fixture.h"
#include "ui/layouts/notepad_view_layout.h"
#include "ui/widgets/tab.h"

namespace {

using layouts::XMultiplayerChatElements;
using layouts::XMultiplayerChatSubElements;

TEST(ChatLayout, SubViewGetsTheRecordsBeforeItAndTheTabHasPagesOneAndThree) {
    auto c = layoutcheck::CreateInTestWindow(XMultiplayerChatElements, XMultiplayerChatSubElements, 0);
    EXPECT_EQ(c.WindowOf(-1)->records, (std::vector<int>{4, 5, 6, 7, 8, 9, 0}));
    const auto* chat = c.WindowOf(4);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->names, (std::vector<std::string>{"chat_memo", "edit_memo", "send_msg"}));
    auto* tab = dynamic_cast<XTab*>(c.WindowOf(-1)->window->FindElement("multi_chat_tab"));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->entries.size(), 2u);
    EXPECT_EQ(tab->entries[0].page, 1);
    EXPECT_EQ(tab->entries[1].page, 3);
    EXPECT_EQ(tab->CurrentPage(), 1);
    // Their page 1 changes nothing: the sub-view holds no tab.
    for (XElement* e : chat->window->Elements()) EXPECT_TRUE(e->IsOnActivePage()) << e->name;
}

TEST(NotepadLayout, EverythingOnTheTopLevel) {
    auto c = layoutcheck::CreateInTestWindow(layouts::XNotepadViewElements,
                                             layouts::XNotepadViewSubElements, 0, 555, 500);
    ASSERT_EQ(c.windows.size(), 1u);
    EXPECT_EQ(c.windows[0].names,
              (std::vector<std::string>{"file_name", "load_file", "save_file", "font_size",
                                        "transparency", "text_color", "memo_auto_align", "memo"}));
    for (XElement* e : c.windows[0].window->Elements()) EXPECT_TRUE(e->IsOnActivePage()) << e->name;
}

class ChatLayoutOpen : public layouttest::WindowTest {};

TEST_F(ChatLayoutOpen, PageThreeShowsTheLookSettingsInsteadOfTheChat) {
    const auto& c = Open(XMultiplayerChatElements, XMultiplayerChatSubElements, 700, 400);
    Frame();
    XWindow* top = c.WindowOf(-1)->window;
    auto* tab = dynamic_cast<XTab*>(top->FindElement("multi_chat_tab"));
    XElement* editMemo = c.WindowOf(4)->window->FindElement("edit_memo");
    ASSERT_TRUE(tab && editMemo);
    EXPECT_EQ(HitAt(editMemo), editMemo);

    Click(tab->entries[1].rect);
    EXPECT_EQ(tab->CurrentPage(), 3);
    EXPECT_NE(HitAt(editMemo), editMemo);
    for (const char* n : {"font_size", "transparency", "text_color", "text_usr_color", "text_my_color"}) {
        XElement* e = top->FindElement(n);
        ASSERT_NE(e, nullptr) << n;
        EXPECT_EQ(HitAt(e), e) << n;
    }
    EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
