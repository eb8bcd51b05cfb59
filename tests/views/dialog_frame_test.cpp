// Placement of the dialog frame: centred once in the owner, then kept at
// its distance from the owner's top-left corner; the top-aligned variant of
// the lights check; opening by type name over a window.
#include "dialog_fixture.h"
#include "simhost/gfx_context.h"
#include "ui/colors.h"
#include "views/dialogs/aircraft_lights_view.h"
#include "views/dialogs/notices.h"

namespace dialogtest {
namespace {

using DialogFrameTest = DialogTest;

struct Placement {
    const char* what;
    Int_RECT owner;
    Int_RECT expected;  // of a 320 x 250 dialog on its first placement
};

TEST_F(DialogFrameTest, CentredOnceInTheOwner) {
    const Placement cases[] = {
        // 701 high: the 451 px difference puts the top 225 px below the owner's.
        {"odd height", Int_RECT(0, 701, 400, 0), Int_RECT(40, 476, 360, 226)},
        // 401 wide: 81 px difference, left 40 px right of the owner's left.
        {"odd width", Int_RECT(10, 500, 411, 0), Int_RECT(50, 375, 370, 125)},
        // Smaller owner: it overhangs on both sides.
        {"small owner", Int_RECT(100, 300, 300, 200), Int_RECT(40, 375, 360, 125)},
    };
    for (const Placement& c : cases) {
        XLevelUpView dlg(nullptr, c.owner, {});
        const Int_RECT r = dlg.CalcDialogRect(c.owner);
        EXPECT_EQ(r.left, c.expected.left) << c.what;
        EXPECT_EQ(r.top, c.expected.top) << c.what;
        EXPECT_EQ(r.right, c.expected.right) << c.what;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
    }
}

TEST_F(DialogFrameTest, KeepsItsOffsetsWhenTheOwnerMovesAndGrows) {
    const Int_RECT owner(0, 701, 400, 0);
    XLevelUpView dlg(nullptr, owner, {});
    dlg.CalcDialogRect(owner);
    // Moved 100 right and 50 up: the dialog moves with it.
    Int_RECT r = dlg.CalcDialogRect(Int_RECT(100, 751, 500, 50));
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 526);
    EXPECT_EQ(r.right, 460);
    EXPECT_EQ(r.bottom, 276);
    // Then resized: same distance from the top-left corner, not centred anew.
    r = dlg.CalcDialogRect(Int_RECT(100, 751, 1300, -500));
    EXPECT_EQ(r.left, 140);
    EXPECT_EQ(r.top, 526);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.top - r.bottom, 250);
}

TEST_F(DialogFrameTest, TheLightsCheckStandsAtTheOwnersTop) {
    struct Case {
        int ownerHeight;
        int height;  // |820 - h| at the first placement
    };
    for (const Case& c : {Case{600, 220}, Case{1000, 180}}) {
        const Int_RECT owner(0, 900, 500, 900 - c.ownerHeight);
        XAircraftLightsView dlg(nullptr, owner, {}, 1);
        Int_RECT r = dlg.CalcDialogRect(owner);
        EXPECT_EQ(r.left, 70) << c.ownerHeight;
        EXPECT_EQ(r.right, 430) << c.ownerHeight;
        EXPECT_EQ(r.top, 900) << c.ownerHeight;
        EXPECT_EQ(r.bottom, 900 - c.height) << c.ownerHeight;
        // The owner moves up and grows: the top follows the owner's top,
        // the height stays that of the first placement.
        r = dlg.CalcDialogRect(Int_RECT(0, 950, 500, 0));
        EXPECT_EQ(r.top, 950) << c.ownerHeight;
        EXPECT_EQ(r.bottom, 950 - c.height) << c.ownerHeight;
    }
}

TEST_F(DialogFrameTest, OpensByTypeNameAndDrawsItsAccentLineAndTitle) {
    OwnerWindow* owner = OpenOwner(600, 500);
    owner->OpenModalWindow("LevelUp", nullptr, {});
    auto* dlg = Dialog<XLevelUpView>(owner);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->title, global_get_text(612));
    Frame();
    // Drawn over the owner, centred in its client area.
    const Int_RECT client = owner->clientRect;
    EXPECT_EQ(dlg->rect.right - dlg->rect.left, 320);
    EXPECT_EQ(dlg->rect.top - dlg->rect.bottom, 250);
    EXPECT_EQ(dlg->rect.left - client.left, (client.right - client.left - 320) / 2);
    // The accent line, 5 px under the title bar, in the accent colour.
    const Int_RECT inner = dlg->clientRect;
    const Int_COLOR accent = GetColorAccentLine();
    const uint32_t want = (static_cast<uint32_t>(accent.red) << 24) |
                          (static_cast<uint32_t>(accent.green) << 16) | (static_cast<uint32_t>(accent.blue) << 8);
    const int mid = (inner.left + inner.right) / 2;
    EXPECT_EQ(simhost::gfx::read_pixel(mid, inner.top - 5) & 0xFFFFFF00u, want);
    EXPECT_NE(simhost::gfx::read_pixel(mid, inner.top - 8) & 0xFFFFFF00u, want);
    // A second request of the same type opens nothing.
    owner->OpenModalWindow("LevelUp", nullptr, {});
    EXPECT_EQ(owner->DialogCount(), 1u);
    // Unknown types open nothing either.
    owner->OpenModalWindow("NoSuchDialog", nullptr, {});
    EXPECT_EQ(owner->DialogCount(), 1u);
}

TEST_F(DialogFrameTest, EveryTypeNameOpensItsDialog) {
    OwnerWindow* owner = OpenOwner(900, 700);
    for (const char* type : {"FileDlg", "NewFile", "LevelUp", "Tutorial", "NewVersionInfo", "RestoreInfo",
                             "Patreon", "BrokeView", "FerryMessage", "LightsCheck"}) {
        owner->OpenModalWindow(type, nullptr, {}, DataCont(XString(root_)), DataCont(XString(".txt")),
                               DataCont(true));
        ASSERT_EQ(owner->DialogCount(), 1u) << type;
        Frame();
        XSubView* dlg = owner->dialogs.front().second;
        EXPECT_TRUE(dlg->HasFrame()) << type;
        dlg->RequestClose(false);
        Frame();
        EXPECT_EQ(owner->DialogCount(), 0u) << type;
    }
    EXPECT_EQ(owner->closedChildren, 10);
    EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace dialogtest
