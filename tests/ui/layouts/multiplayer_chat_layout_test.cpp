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
#include "XPLMDefs.h"
#include "core/core_state.h"
#include "platform/win/clipboard.h"
#include "ui/widgets/chat_memo.h"
#include "ui/widgets/edit_memo.h"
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

TEST_F(ChatLayoutOpen, TheInputTakesTypingSelectionAndCopyingAndTheHistoryScrolls) {
    global_set_time_format(1);
    const auto& c = Open(XMultiplayerChatElements, XMultiplayerChatSubElements, 700, 400);
    Frame();
    XWindow* chat = c.WindowOf(4)->window;
    auto* input = dynamic_cast<XEditMemo*>(chat->FindElement("edit_memo"));
    auto* history = dynamic_cast<XChatMemo*>(chat->FindElement("chat_memo"));
    ASSERT_TRUE(input && history);

    // The typed row, then one break per empty filler row.
    const auto typed = [&](const XString& text) {
        XString v = chat->GetElementValue("edit_memo").GetString();
        if (v.compare(0, text.size(), text) != 0) return false;
        for (size_t i = text.size(); i < v.size(); i += 2)
            if (v.compare(i, 2, "\r\n") != 0) return false;
        return true;
    };
    Click(input->rect);
    simhost::input::type_text("hello pilots");
    Frame();
    EXPECT_TRUE(typed("hello pilots")) << chat->GetElementValue("edit_memo").GetString();
    simhost::input::press_key('a', XPLM_VK_A, xplm_ControlFlag);
    simhost::input::press_key('c', XPLM_VK_C, xplm_ControlFlag);
    EXPECT_EQ(win::GetClipboardText(), "hello pilots");
    simhost::input::press_key(13, XPLM_VK_RETURN);  // the chat sends with its button, not Enter
    EXPECT_TRUE(typed("hello pilots"));

    std::vector<ChatEntry> entries;
    for (int i = 0; i < 12; ++i) {
        ChatEntry e;
        e.senderId = i % 2 + 1;
        e.senderName = i % 2 ? "Ann" : "Bob";
        e.text = "message " + std::to_string(i);
        entries.push_back(e);
    }
    chat->AppendElementLines("chat_memo", entries);
    Frame();
    const int newest = history->firstVisible;
    EXPECT_GT(newest, 0);
    EXPECT_EQ(newest + history->visibleCount, 12);
    const Int_POINT p = layouttest::Center(history->rect);
    simhost::input::wheel(p.x, p.y, 1);
    Frame();
    EXPECT_EQ(history->firstVisible, newest - 1);
    std::vector<ChatEntry> back;
    history->GetLines(back);
    EXPECT_EQ(back.size(), 12u);
    EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
