// The notice windows: the patch notes and the supporter window with their
// links (opened only as https), and the failure window's texts.
#include <gtest/gtest.h>

#include "core/ini.h"
#include "core/language.h"
#include "game/session_state.h"
#include "screen_fixture.h"
#include "support/seams.h"
#include "views/dialogs/notice_windows.h"
#include "views/dialogs/web_links.h"

namespace screentest {
namespace {

struct FakeOpener : WebLinkOpener {
    std::vector<std::string> opened;
    bool Open(const XString& address) override {
        opened.push_back(address);
        return true;
    }
};

class Notices : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        MakeReady();
    }
    void TearDown() override {
        G_WRAPPER::SetDBState(false, false);
        ScreenTest::TearDown();
    }
    FakeOpener opener_;
    ScopedSeam<WebLinkOpener> openerSeam_{opener_};
};

TEST_F(Notices, PatchNotesShowTheNotesAndOpenTheForum) {
    auto* w = OpenScreen<XPatchnotesWindow>("Patchnotes");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Value(w, "patchnots"),
              global_get_text(1591) + global_get_text(1545) + global_get_text(1525) + global_get_text(1396));
    EXPECT_EQ(Value(w, "info"), global_get_text(1242));
    EXPECT_EQ(Value(w, "forum"), ForumLink());
    EXPECT_EQ(Element(w, "open_forum")->caption, ". . .");
    w->OnButtonClicked("forum");
    w->OnButtonClicked("open_forumx");
    EXPECT_TRUE(opener_.opened.empty());
    // What the player typed into the address field is not what the button opens.
    w->SetElementValue("forum", DataCont("https://elsewhere.example.org/"));
    w->OnButtonClicked("open_forum");
    ASSERT_EQ(opener_.opened.size(), 1u);
    EXPECT_EQ(opener_.opened[0].rfind("https://", 0), 0u);
    EXPECT_EQ(opener_.opened[0], ForumLink());
}

TEST_F(Notices, TheSupporterWindowShowsAndOpensTheDonationPage) {
    global_set_ini_value("INSTALL", "donation_page_url", DataCont("https://donate.example.org/zoltair"));
    auto* w = OpenScreen<XPatreonView>("Patreon");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Value(w, "paypal_info"), global_get_text(1400));
    EXPECT_EQ(Value(w, "paypal_url"), "https://donate.example.org/zoltair");
    EXPECT_EQ(Value(w, "paypal_logo"), global_get_textures_path() + "paypal.png");
    w->OnButtonClicked("paypal_url");
    EXPECT_TRUE(opener_.opened.empty());
    w->SetElementValue("paypal_url", DataCont("https://elsewhere.example.org/"));
    w->OnButtonClicked("paypal_link");
    EXPECT_EQ(opener_.opened, std::vector<std::string>{"https://donate.example.org/zoltair"});
}

TEST_F(Notices, LinksReachTheOpenerOnlyAsHttps) {
    const struct {
        const char* link;
        bool opened;
    } cases[] = {
        {"https://forum.example.org/t/1", true},
        {"http://forum.example.org/t/1", false},
        {"file:///etc/passwd", false},
        {"  https://forum.example.org", false},
        {"HTTPS://forum.example.org", false},
    };
    for (const auto& c : cases) {
        opener_.opened.clear();
        global_set_ini_value("INSTALL", "forum_link", DataCont(c.link));
        auto* w = OpenScreen<XPatchnotesWindow>("Patchnotes");
        ASSERT_NE(w, nullptr);
        w->OnButtonClicked("open_forum");
        EXPECT_EQ(opener_.opened.size(), c.opened ? 1u : 0u) << c.link;
        g_close_window(w->handle);
        Seconds(2.0);
    }
}

TEST_F(Notices, FailureTextsInitFailureWinsThenTheDamagedDatabase) {
    const struct {
        bool initFailed;
        bool corrupt;
        const char* name;
        std::string heading;
        std::string text;
    } cases[] = {
        {true, true, "zoltair.zlt", global_get_text(1431), global_get_text(1432)},
        {true, false, "", global_get_text(1431), global_get_text(1432)},
        {false, true, "", global_get_text(739), global_get_text(1433)},
        {false, true, "zoltair.zlt", global_get_text(739),
         "The database zoltair.zlt is damaged and cannot be used. Close the simulator, delete zoltair.zlt in the "
         "data folder and rename its newest backup zoltair.zlt_?.bak to zoltair.zlt."},
        {false, false, "zoltair.zlt", "", ""},
    };
    for (const auto& c : cases) {
        XString heading = "x";
        XString text = "x";
        XFailureMessage::FailureTexts(c.initFailed, c.corrupt, c.name, heading, text);
        EXPECT_EQ(heading, c.heading) << c.initFailed << c.corrupt << c.name;
        EXPECT_EQ(text, c.text) << c.initFailed << c.corrupt << c.name;
    }
}

TEST_F(Notices, ADamagedDatabaseTurnsEveryRequestIntoTheFailureWindow) {
    G_WRAPPER::SetDBState(true, false);
    global_set_ini_value("MISC", "CORRUPT_DB", DataCont("user.zlt"));
    auto* w = OpenScreen<XFailureMessage>("Zoltair");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Value(w, "text_elem"), global_get_text(739));
    const std::string text = Value(w, "text_elem2");
    EXPECT_NE(text.find("backup user.zlt_?.bak to user.zlt."), std::string::npos) << text;
}

}  // namespace
}  // namespace screentest
