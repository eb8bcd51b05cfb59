// The multiplayer chat window in the stand-in simulator: its settings, the
// colours, the fade and the send button.
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/ini.h"
#include "game/flight_loops.h"
#include "game/handover_lists.h"
#include "online/multiplayer_chat.h"
#include "screen_fixture.h"
#include "simhost/host.h"
#include "simhost/input_host.h"
#include "support/message_box_probe.h"
#include "ui/widgets/chat_memo.h"
#include "ui/widgets/edit_memo.h"

namespace screentest {
namespace {

bool same_colour(const Int_COLOR& a, const Int_COLOR& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

double misc_number(const char* key) {
    DataCont v;
    if (!global_get_ini_value("MISC", key, &v)) return -1.0;
    return v.AsDouble();
}

std::string misc_text(const char* key) {
    DataCont v;
    if (!global_get_ini_value("MISC", key, &v)) return "<missing>";
    return v.GetPlainText();
}

class Chat : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        MakeReady();
    }
    // Opens the window and draws one frame, which prepares it.
    XMultiplayerChat* Open(const char* name = "Multiplayer_Chat") {
        XMultiplayerChat* w = OpenScreen<XMultiplayerChat>(name);
        simhost::step_frame();
        return w;
    }
    static XChatMemo* History(XMultiplayerChat* w) {
        return dynamic_cast<XChatMemo*>(w->SubView()->FindElement("chat_memo"));
    }
};

TEST_F(Chat, FirstOpeningWritesTheDefaultsAndTakesThePendingLines) {
    for (const char* key : {"chat_trans", "chat_color", "chat_usr_color", "chat_my_color"})
        global_set_ini_value("MISC", key, DataCont(XString()));
    ChatRecord line;
    line.sender_id = 12;
    line.text = "hello from EDDF";
    line.sender_name = "Other Air";
    G_WRAPPER::SetChatMessages({line});

    XMultiplayerChat* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->SubView(), nullptr);
    EXPECT_DOUBLE_EQ(misc_number("chat_trans"), 0.95);
    EXPECT_EQ(misc_text("chat_color"), "2");
    EXPECT_EQ(misc_text("chat_usr_color"), "5");
    EXPECT_EQ(misc_text("chat_my_color"), "4");
    EXPECT_DOUBLE_EQ(w->TargetAlpha(), 0.95);
    XChatMemo* history = History(w);
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(same_colour(history->otherColor, Int_COLOR(0, 230, 0, 1.0f)));
    EXPECT_TRUE(same_colour(history->ownColor, Int_COLOR(198, 198, 0, 1.0f)));
    ASSERT_EQ(history->history.size(), 1u);
    EXPECT_EQ(history->history[0].text, "hello from EDDF");
    EXPECT_EQ(history->history[0].senderName, "Other Air");
    std::vector<ChatRecord> left;
    G_WRAPPER::TakeChatMessages(left);
    EXPECT_TRUE(left.empty());
    // The other name opens the same window.
    EXPECT_NE(Open("Multiplayer_Users"), nullptr);
}

TEST_F(Chat, SettingsAreStoredAndApplied) {
    XMultiplayerChat* w = Open();
    ASSERT_NE(w, nullptr);
    w->OnValueChanged("transparency", DataCont(0.2));
    EXPECT_DOUBLE_EQ(w->TargetAlpha(), 0.95);
    EXPECT_DOUBLE_EQ(misc_number("chat_trans"), 0.95);
    w->OnValueChanged("transparency", DataCont(0.21));
    EXPECT_DOUBLE_EQ(w->TargetAlpha(), 0.21);
    EXPECT_DOUBLE_EQ(w->transparency, 0.21);
    EXPECT_DOUBLE_EQ(misc_number("chat_trans"), 0.21);

    w->OnValueChanged("text_my_color", DataCont(6));
    EXPECT_EQ(misc_text("chat_my_color"), "6");
    EXPECT_TRUE(same_colour(History(w)->ownColor, Int_COLOR(0, 0, 230, 1.0f)));
    w->OnValueChanged("text_usr_color", DataCont(9));  // unknown: black
    EXPECT_TRUE(same_colour(History(w)->otherColor, Int_COLOR(0, 0, 0, 1.0f)));

    std::vector<ComboRow> sizes, colours;
    EXPECT_TRUE(w->OnGetComboData(100, sizes));
    EXPECT_TRUE(w->OnGetComboData(130, colours));
    ASSERT_EQ(sizes.size(), 11u);
    EXPECT_EQ(sizes.front().value, 11);
    EXPECT_EQ(sizes.back().text, "24");
    ASSERT_EQ(colours.size(), 6u);
    EXPECT_EQ(colours[5].text, "Blue");
    EXPECT_EQ(colours[5].value, 6);
}

// The picked message colour is stored under chat_color and comes back with
// the next opening, on the picker and on both text fields.
TEST_F(Chat, PickedTextColourIsStoredAndShownAgain) {
    const Int_COLOR red(230, 0, 0, 1.0f);
    XMultiplayerChat* w = Open();
    ASSERT_NE(w, nullptr);
    w->OnValueChanged("text_color", DataCont(3));
    EXPECT_EQ(misc_text("chat_color"), "3");
    EXPECT_EQ(misc_text("chat_usr_color"), "5");
    EXPECT_EQ(misc_text("chat_my_color"), "4");
    EXPECT_TRUE(same_colour(History(w)->textColor, red));
    g_close_window(w->handle);
    simhost::advance_seconds(2.0);

    w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetElementValue("text_color").AsDouble(), 3.0);
    EXPECT_EQ(w->ChatColor(), 3);
    auto* edit = dynamic_cast<MemoBase*>(w->SubView()->FindElement("edit_memo"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(same_colour(edit->textColor, red));
    EXPECT_TRUE(same_colour(History(w)->textColor, red));
}

TEST_F(Chat, FadesAwayFromTheMouseAndBack) {
    global_set_ini_value("MISC", "chat_trans", DataCont(0.95));
    XMultiplayerChat* w = Open();
    ASSERT_NE(w, nullptr);
    const Int_RECT inside = w->winRect;
    simhost::input::move_mouse((inside.left + inside.right) / 2, (inside.top + inside.bottom) / 2);
    auto frame = [&](int64_t ms) {
        zclock::AdvanceSteadyNsForTest(ms * 1'000'000);
        w->OnDraw(w->clientRect);
    };
    frame(1100);
    EXPECT_DOUBLE_EQ(w->CurrentAlpha(), 0.95);

    simhost::input::move_mouse(-5000, -5000);
    frame(1100);  // the mouse check finds it outside; the fade waits 3 s
    for (int i = 0; i < 20; ++i) frame(100);
    EXPECT_DOUBLE_EQ(w->CurrentAlpha(), 0.95);
    std::vector<double> seen;
    for (int i = 0; i < 40; ++i) {
        frame(50);
        if (seen.empty() || seen.back() != w->CurrentAlpha()) seen.push_back(w->CurrentAlpha());
    }
    ASSERT_GE(seen.size(), 2u);
    EXPECT_NEAR(seen.back(), 0.15, 1e-9);
    EXPECT_NEAR(seen[seen.size() - 2], 0.25, 1e-9);
    EXPECT_NEAR(w->transparency, 0.15, 1e-9);

    simhost::input::move_mouse((inside.left + inside.right) / 2, (inside.top + inside.bottom) / 2);
    for (int i = 0; i < 60; ++i) frame(50);
    EXPECT_NEAR(w->CurrentAlpha(), 0.95, 1e-9);
}

// The chat job carries no text: Send tells the player that nothing was
// sent, and the typed text stays.
TEST_F(Chat, SendStartsTheChatJobAndTellsThatNothingWasSent) {
    XMultiplayerChat* w = Open();
    ASSERT_NE(w, nullptr);
    G_WRAPPER::SetSrvConnection(true);
    w->SubView()->OnButtonClicked("chat_memo");
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::DataSync), 0u);
    EXPECT_EQ(w->MessageBox(), nullptr);
    w->SubView()->SetElementValue("edit_memo", DataCont(XString("Grüße aus EDDF")));
    w->SubView()->OnButtonClicked("send_msg");
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::DataSync), 1u);
    const box_probe::Shown box = box_probe::Asked(w);
    EXPECT_EQ(box.title, global_get_text(1145));
    EXPECT_EQ(box.text, global_get_text(static_cast<int>(2612270604u)));
    EXPECT_NE(w->SubView()->GetElementValue("edit_memo").GetText(0).find("Grüße aus EDDF"), std::string::npos);
}

}  // namespace
}  // namespace screentest
