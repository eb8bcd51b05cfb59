// The notices: level-up, tutorial, new version, restore, supporter and
// bankruptcy, opened by type name over a window.
#include "core/records.h"
#include "dialog_fixture.h"
#include "game/accounts_db_maintenance.h"
#include "game/economy_port.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "platform/win/clipboard.h"
#include "ui/message_box.h"
#include "views/dialogs/busy_notice.h"
#include "views/dialogs/notices.h"

namespace dialogtest {
namespace {

using NoticeTest = DialogTest;

// Flight hours of each kind, as the account would give them.
class HoursLedger : public EconomyPort {
public:
    double GetFlighthours(bool heli) override { return heli ? 7.4 : 12.9; }
};

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
    return n;
}

TEST_F(NoticeTest, LevelUpShowsTheHoursOfTheLoadedKindCutToWholeHours) {
    HoursLedger ledger;
    ScopedSeam<EconomyPort> seam(ledger);
    OwnerWindow* owner = OpenOwner(600, 500);
    for (bool heli : {false, true}) {
        G_WRAPPER::ResetDriverState();
        global_game_aircraft().is_heli = heli;
        owner->OpenModalWindow("LevelUp", nullptr, {});
        auto* dlg = Dialog<XLevelUpView>(owner);
        ASSERT_NE(dlg, nullptr);
        XString expected = global_get_text(359);
        const size_t at = expected.find("#?1");
        ASSERT_NE(at, XString::npos);
        expected.replace(at, 3, heli ? "7" : "12");
        EXPECT_EQ(dlg->GetElementValue("lvlup_text").GetText(2), expected) << heli;
        EXPECT_EQ(dlg->GetElementValue("splash_picture").GetText(2), global_get_textures_path() + "kivra.png");
        dlg->RequestClose(false);
        Frame();
    }
}

TEST_F(NoticeTest, TutorialSpeaksWithTheManagersNameAndOkCloses) {
    G_WRAPPER::SetActAccount();
    OwnerWindow* owner = OpenOwner(600, 600);
    ASSERT_EQ(Count(global_get_text(871), "#??#"), 3u);
    owner->OpenModalWindow("Tutorial", nullptr, {}, DataCont(871u));
    Frame();
    auto* dlg = Dialog<XTutorialInfo>(owner);
    ASSERT_NE(dlg, nullptr);
    const std::string text = dlg->GetElementValue("airplane_info").GetText(2);
    EXPECT_EQ(Count(text, "#??#"), 0u);
    EXPECT_EQ(Count(text, "Mara Lind"), 3u);
    EXPECT_EQ(dlg->FindElement("kivra_bl_picture")->caption, "Mara Lind");
    EXPECT_EQ(dlg->title, "");
    ClickElement(dlg, "ok");
    Frame();
    EXPECT_EQ(owner->DialogCount(), 0u);

    // A text the library does not hold shows nothing.
    owner->OpenModalWindow("Tutorial", nullptr, {}, DataCont(999999u));
    dlg = Dialog<XTutorialInfo>(owner);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetElementValue("airplane_info").GetText(2), "");
}

TEST_F(NoticeTest, NewVersionShowsTheLinkOnceAndCopiesAndOpensIt) {
    const XString link = "https://downloads.example.org/zoltair-2.0.zip";
    G_WRAPPER::SetNewVersionInfo(true, "2.0", link, "", "");
    OwnerWindow* owner = OpenOwner(700, 500);
    owner->OpenModalWindow("NewVersionInfo", nullptr, {});
    auto* dlg = Dialog<XNewVersionInfo>(owner);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetElementValue("verion_link").GetText(2), link);
    // Showing it cleared the stored result.
    EXPECT_FALSE(G_WRAPPER::IsNewVersionAvailable());
    EXPECT_EQ(G_WRAPPER::GetNewVersionLink(), "");

    win::SetClipboardText("before");
    dlg->OnButtonClicked("copy_link ");
    EXPECT_EQ(win::GetClipboardText(), "before");
    dlg->OnButtonClicked("copy_link");
    EXPECT_EQ(win::GetClipboardText(), link);

    dlg->OnButtonClicked("browser_link");
    dlg->OnButtonClicked("patch_notes");
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[0], (std::vector<std::string>{"xdg-open", link}));
    EXPECT_EQ(opened_[1][0], "xdg-open");
    EXPECT_EQ(opened_[1].size(), 2u);
    EXPECT_EQ(opened_[1][1].rfind("https://", 0), 0u);
    EXPECT_EQ(owner->DialogCount(), 1u);
    dlg->RequestClose(false);
    Frame();

    // A second opening shows an empty link, and copies it as an empty text.
    owner->OpenModalWindow("NewVersionInfo", nullptr, {});
    auto* again = Dialog<XNewVersionInfo>(owner);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetElementValue("verion_link").GetText(2), "");
    again->OnButtonClicked("copy_link");
    EXPECT_EQ(win::GetClipboardText(), "");
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(NoticeTest, OnlyHttpsAddressesAreOpened) {
    for (const char* link : {"http://downloads.example.org/z.zip", "file:///etc/passwd", "https://", "",
                             "https://example.org/\nrm"}) {
        G_WRAPPER::SetNewVersionInfo(true, "2.0", link, "", "");
        XNewVersionInfo dlg(nullptr, Int_RECT(0, 600, 800, 0));
        // Shown, not opened.
        EXPECT_EQ(dlg.GetElementValue("verion_link").GetText(2), link);
        dlg.OnButtonClicked("browser_link");
    }
    global_set_ini_value("INSTALL", "donation_page_url", DataCont(XString("http://donate.example.org")));
    XPatreonSubView supporter(nullptr, Int_RECT(0, 700, 800, 0));
    EXPECT_EQ(supporter.GetElementValue("paypal_url").GetText(2), "http://donate.example.org");
    supporter.OnButtonClicked("paypal_link");
    EXPECT_TRUE(opened_.empty());
}

TEST_F(NoticeTest, RestoreAndSupporterNoticesMarkTheSupporterNoticeShown) {
    OwnerWindow* owner = OpenOwner(900, 700);
    for (const char* type : {"RestoreInfo", "Patreon"}) {
        global_set_ini_value("MISC", "patreon_info", DataCont(true));
        owner->OpenModalWindow(type, nullptr, {});
        ASSERT_EQ(owner->DialogCount(), 1u) << type;
        EXPECT_EQ(Misc("patreon_info"), "0") << type;
        owner->dialogs.front().second->RequestClose(false);
        Frame();
    }

    owner->OpenModalWindow("RestoreInfo", nullptr, {});
    auto* restore = Dialog<XRestoreInfo>(owner);
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->title, global_get_text(1270));
    EXPECT_EQ(restore->FindElement("allow_title")->caption, global_get_text(1595));
    EXPECT_EQ(restore->FindElement("allow_image")->caption, global_get_text(1596));
    restore->RequestClose(false);
    Frame();

    owner->OpenModalWindow("Patreon", nullptr, {});
    auto* supporter = Dialog<XPatreonSubView>(owner);
    ASSERT_NE(supporter, nullptr);
    EXPECT_EQ(supporter->GetElementValue("paypal_info").GetText(2), global_get_text(1400));
    const std::string page = supporter->GetElementValue("paypal_url").GetText(2);
    EXPECT_EQ(page.rfind("https://", 0), 0u);
    Frame();
    ClickElement(supporter, "paypal_link");
    ClickElement(supporter, "paypal_link");
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[1], (std::vector<std::string>{"xdg-open", page}));
    EXPECT_EQ(owner->DialogCount(), 1u);
}

// The image-storing notice takes the player's answer on its two buttons; any
// button marks it read and closes it.
TEST_F(NoticeTest, RestoreNoticeStoresTheAnswerAndIsReadOnce) {
    OwnerWindow* owner = OpenOwner(900, 700);
    const auto setting = [](const char* key) {
        DataCont v;
        return global_get_ini_value("SETTINGS", key, &v) ? v.ConvertTo(DC_BOOL).GetBool() : false;
    };
    struct Case {
        const char* button;
        bool before, allowed;
    };
    for (const Case& c : {Case{"img_no", true, false}, Case{"img_yes", false, true}, Case{"close", true, true}}) {
        SCOPED_TRACE(c.button);
        G_WRAPPER::SetAllowImageStoring(c.before);
        global_set_ini_value("SETTINGS", "allow_image_storing", DataCont(c.before));
        G_WRAPPER::SetUpdInfoDone(false);
        global_set_ini_value("SETTINGS", "upd_info_done", DataCont(false));
        owner->OpenModalWindow("RestoreInfo", nullptr, {});
        auto* dlg = Dialog<XRestoreInfo>(owner);
        ASSERT_NE(dlg, nullptr);
        Frame();
        if (dlg->FindElement(c.button)) {
            EXPECT_EQ(dlg->FindElement(c.button)->caption, global_get_text(c.button == std::string("img_yes") ? 104 : 105));
            ClickElement(dlg, c.button);
        } else {
            dlg->OnButtonClicked(c.button);
        }
        Frame();
        EXPECT_EQ(owner->DialogCount(), 0u);
        EXPECT_EQ(G_WRAPPER::GetAllowImageStoring(), c.allowed);
        EXPECT_EQ(setting("allow_image_storing"), c.allowed);
        EXPECT_TRUE(G_WRAPPER::GetUpdInfoDone());
        EXPECT_TRUE(setting("upd_info_done"));
    }
}

double Balance() {
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("SELECT account_amount FROM ts_account WHERE account_id = 1");
    return db.GetValue(0u, 0).AsDouble();
}

TEST_F(NoticeTest, BankruptcyOkStartsAgainWith25000) {
    OwnerWindow* owner = OpenOwner(700, 600);
    owner->OpenModalWindow("BrokeView", nullptr, {});
    Frame();
    auto* dlg = Dialog<XBrokeInfo>(owner);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetElementValue("airplane_info").GetText(2), global_get_text(1320));
    ClickElement(dlg, "ok");
    Frame();
    EXPECT_DOUBLE_EQ(Balance(), 25000.0);
    EXPECT_EQ(link_.balances, (std::vector<double>{25000.0}));
    EXPECT_EQ(owner->DialogCount(), 0u);
}

TEST_F(NoticeTest, BankruptcyDeclineAndNoAccountChangeNothing) {
    OwnerWindow* owner = OpenOwner(700, 600);
    owner->OpenModalWindow("BrokeView", nullptr, {});
    Dialog<XBrokeInfo>(owner)->OnButtonClicked("decline");
    EXPECT_EQ(owner->DialogCount(), 0u);
    EXPECT_DOUBLE_EQ(Balance(), -3000.0);

    Exec("UPDATE ts_account SET active = 0");
    G_WRAPPER::ResetDriverState();
    owner->OpenModalWindow("BrokeView", nullptr, {});
    Dialog<XBrokeInfo>(owner)->OnButtonClicked("ok");
    EXPECT_EQ(owner->DialogCount(), 0u);
    EXPECT_DOUBLE_EQ(Balance(), -3000.0);
    EXPECT_TRUE(link_.balances.empty());
}

TEST_F(NoticeTest, BankruptcyKeepsTheNoticeOpenWhenTheDatabaseFails) {
    OwnerWindow* owner = OpenOwner(700, 600);
    owner->OpenModalWindow("BrokeView", nullptr, {});
    Frame();
    auto* dlg = Dialog<XBrokeInfo>(owner);
    ASSERT_NE(dlg, nullptr);
    Exec("CREATE TRIGGER no_reset BEFORE UPDATE ON ts_account BEGIN SELECT RAISE(ABORT, 'locked'); END");
    ClickElement(dlg, "ok");
    Frame();
    EXPECT_EQ(Dialog<XBrokeInfo>(owner), dlg);
    EXPECT_DOUBLE_EQ(Balance(), -3000.0);
    EXPECT_TRUE(link_.balances.empty());
    EXPECT_NE(ErrorLog().find("locked"), std::string::npos);
    // Told, never left to guess.
    auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), global_get_text(static_cast<int>(busy_notice::kFailedText)));
}

}  // namespace
}  // namespace dialogtest
