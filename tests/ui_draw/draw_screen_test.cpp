// Drawing through a real GL context of the stand-in simulator, checked on
// its screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <GL/gl.h>

#include "XPLMDisplay.h"
#include "core/clock.h"
#include "simhost/gfx_context.h"
#include "simhost/host.h"
#include "simhost/picture_check.h"
#include "simhost/screenshot_host.h"
#include "simhost/window_host.h"
#include "support/temp_dir.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/draw_state.h"
#include "ui/font_renderer.h"
#include "ui/text_render.h"
#include "ui/texture_cache.h"
#include "ui/toolkit_state.h"

namespace {

namespace shot = simhost::screenshot;

const Int_RECT kWin(100, 700, 700, 100);
const Int_COLOR kWhite(255, 255, 255, 1.0f);
const Int_COLOR kBlack(0, 0, 0, 1.0f);
const Int_COLOR kRed(230, 20, 20, 1.0f);
const Int_COLOR kGreen(20, 200, 20, 1.0f);
const Int_COLOR kBlue(20, 20, 230, 1.0f);
const Int_COLOR kMagenta(220, 0, 220, 1.0f);

std::filesystem::path Fixture(const std::string& name) {
    return testsupport::source_dir() / "tests" / "fixtures" / "ui_draw" / name;
}

uint32_t Rgb(const Int_COLOR& c) {
    return (static_cast<uint32_t>(c.red) << 24) | (static_cast<uint32_t>(c.green) << 16) |
           (static_cast<uint32_t>(c.blue) << 8) | 0xFF;
}

bool Near(uint32_t a, uint32_t b, int tol = 12) {
    for (int shift = 8; shift <= 24; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tol) return false;
    }
    return true;
}

bool Dark(uint32_t p) { return ((p >> 24) & 0xFF) < 110 && ((p >> 16) & 0xFF) < 110 && ((p >> 8) & 0xFF) < 110; }

std::string Hex(uint32_t p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", p);
    return buf;
}

// A window of the stand-in simulator whose draw callback runs a test's
// drawing and flushes the layers like the shell does.
class DrawScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        simhost::init();
        if (!simhost::gfx::ensure_current())
            GTEST_SKIP() << "no GL context: " << simhost::gfx::last_error();
        ui::ResetToolkitState();
        XPLMCreateWindow_t p{};
        p.structSize = sizeof p;
        p.left = kWin.left;
        p.top = kWin.top;
        p.right = kWin.right;
        p.bottom = kWin.bottom;
        p.visible = 1;
        p.drawWindowFunc = &DrawScreenTest::OnDraw;
        p.handleMouseClickFunc = [](XPLMWindowID, int, int, XPLMMouseStatus, void*) { return 1; };
        p.handleKeyFunc = [](XPLMWindowID, char, XPLMKeyFlags, char, void*, int) {};
        p.handleCursorFunc = [](XPLMWindowID, int, int, void*) { return static_cast<XPLMCursorStatus>(xplm_CursorDefault); };
        p.handleMouseWheelFunc = [](XPLMWindowID, int, int, int, int, void*) { return 1; };
        p.handleRightClickFunc = [](XPLMWindowID, int, int, XPLMMouseStatus, void*) { return 1; };
        p.refcon = this;
        p.decorateAsFloatingWindow = xplm_WindowDecorationNone;
        p.layer = xplm_WindowLayerFloatingWindows;
        window_ = XPLMCreateWindowEx(&p);
        ASSERT_NE(nullptr, window_);
        XPLMSetWindowTitle(window_, "draw test");
    }

    void TearDown() override {
        if (window_) XPLMDestroyWindow(window_);
        ui::ResetToolkitState();
    }

    static void OnDraw(XPLMWindowID, void* refcon) {
        auto* self = static_cast<DrawScreenTest*>(refcon);
        G_WRAPPER::SetCurrentTextLayer(DrawLayer::Main);
        FillRectFor(kWin, self->background_);
        if (self->draw_) self->draw_();
        EndDrawing();
    }
    static void FillRectFor(const Int_RECT& r, const Int_COLOR& c) { G_WRAPPER::FillRect(r, c); }

    // Draws one frame (its draw statistics in frameStats_) and captures the
    // window; the window draws the same until the next Frame (a capture
    // draws it again).
    shot::Image Frame(std::function<void()> draw) {
        draw_ = std::move(draw);
        simhost::windows::draw_frame();
        frameStats_ = GetDrawStats();
        return shot::capture_window(window_);
    }

    // Pixel of a captured window at global coordinates.
    static uint32_t At(const shot::Image& img, int gx, int gy) {
        return img.at(gx - kWin.left, kWin.top - 1 - gy);
    }

    // Bounding box (global) of the dark pixels inside r; empty when none.
    static Int_RECT DarkBox(const shot::Image& img, const Int_RECT& r) {
        int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
        for (int y = r.bottom; y < r.top; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Dark(At(img, x, y))) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        if (maxX < 0) return Int_RECT();
        return Int_RECT(minX, maxY, maxX, minY);
    }

    XPLMWindowID window_ = nullptr;
    DrawStats frameStats_{};
    Int_COLOR background_ = kWhite;
    std::function<void()> draw_;
};

TEST_F(DrawScreenTest, OneFrameDrawsEveryPrimitive) {
    const int tex = G_WRAPPER::GetTexture(Fixture("red_blue_20x10.png").string());
    ASSERT_GT(tex, 0);
    const Int_RECT left(120, 460, 680, 430), centre(120, 420, 680, 390), right(120, 380, 680, 350);
    Frame([&] {
        G_WRAPPER::FillRect(Int_RECT(120, 680, 220, 620), kRed);
        G_WRAPPER::DrawRect(Int_RECT(240, 680, 340, 620), kBlue, 1);
        G_WRAPPER::DrawRect(Int_RECT(360, 680, 460, 620), kGreen, 3);
        G_WRAPPER::DrawLine(120, 600, 320, 600, kBlack, 1);
        G_WRAPPER::DrawLine(120, 580, 320, 580, kBlack, 3);
        G_WRAPPER::DrawPoint(Int_POINT(500, 590), kMagenta, 5);
        G_WRAPPER::DrawPoint(Int_POINT(560, 590), kMagenta, 8);
        G_WRAPPER::DrawTexture(Int_RECT(120, 540, 220, 490), tex, false, true);
        G_WRAPPER::DrawTexture2(Int_RECT(260, 540, 310, 490), tex, false, 0, 90.0f);
        G_WRAPPER::DrawTexture2(Int_RECT(340, 540, 440, 490), tex, false, 1, 0.0f);
        G_WRAPPER::DrawTexture2(Int_RECT(460, 540, 560, 490), tex, false, 2, 180.0f);
        G_WRAPPER::DrawText("MMMM", left, kBlack, 1, false, true, 0, false, 0);
        G_WRAPPER::DrawText("MMMM", centre, kBlack, 2, false, true, 0, false, 0);
        G_WRAPPER::DrawText("MMMM", right, kBlack, 3, false, true, 0, false, 0);
    });

    // Checked on the PNG file the simulator writes.
    testsupport::TempDir dir;
    const auto png = dir / "frame.png";
    ASSERT_TRUE(shot::save_window(png, "draw test"));
    const shot::Image img = shot::read_png(png);
    ASSERT_EQ(600, img.width);
    ASSERT_EQ(600, img.height);

    struct Probe {
        const char* what;
        int x, y;
        Int_COLOR colour;
    };
    const Probe probes[] = {
        {"fill", 170, 650, kRed},
        {"fill right edge is exclusive", 220, 650, kWhite},
        {"outline 1 left", 240, 650, kBlue},
        {"outline 1 top", 290, 679, kBlue},
        {"outline 1 inside", 290, 650, kWhite},
        {"outline 1 second column", 241, 650, kWhite},
        {"outline 3 left", 362, 650, kGreen},
        {"outline 3 inside", 363, 650, kWhite},
        {"line 1", 200, 600, kBlack},
        {"line 1 above", 200, 602, kWhite},
        {"line 3 below", 200, 579, kBlack},
        {"line 3 above", 200, 581, kBlack},
        {"line 3 clear", 200, 584, kWhite},
        {"point 5 centre", 500, 590, kMagenta},
        {"point 5 edge", 502, 592, kMagenta},
        {"point 5 outside", 504, 590, kWhite},
        {"point 8 left", 557, 590, kMagenta},
        {"point 8 right", 562, 590, kMagenta},
        {"point 8 outside", 566, 590, kWhite},
        {"stretched red half", 130, 515, kRed},
        {"stretched blue half", 210, 515, kBlue},
        {"rotated: red half on top", 285, 532, kRed},
        {"rotated: blue half below", 285, 498, kBlue},
        {"flipped: blue half left", 350, 515, kBlue},
        {"flipped: red half right", 430, 515, kRed},
        {"turned and flipped upside down: blue left", 470, 515, kBlue},
        {"turned and flipped upside down: red right", 550, 515, kRed},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(Rgb(p.colour), At(img, p.x, p.y))) << p.what << ": " << Hex(At(img, p.x, p.y));

    const int w = G_WRAPPER::GetTextWidth("MMMM", 0);
    const Int_RECT l = DarkBox(img, left), c = DarkBox(img, centre), r = DarkBox(img, right);
    ASSERT_FALSE(l.IsEmpty());
    ASSERT_FALSE(c.IsEmpty());
    ASSERT_FALSE(r.IsEmpty());
    EXPECT_NEAR(120, l.left, 3);
    EXPECT_NEAR(400, (c.left + c.right) / 2, 3);
    EXPECT_NEAR(680 - 5, r.right, 3);
    EXPECT_NEAR(w, l.right - l.left + 1, 4);
}

TEST_F(DrawScreenTest, OverlayFillCoversMainText) {
    const Int_RECT box(150, 650, 450, 600);
    const shot::Image img = Frame([&] {
        G_WRAPPER::DrawText("Hidden text", box, kBlack, 1, false, true, 0, false, 0);
        G_WRAPPER::SetCurrentTextLayer(DrawLayer::Main);
        G_WRAPPER::FillRectOverlay(box, kGreen);
    });
    EXPECT_TRUE(DarkBox(img, box).IsEmpty());
    EXPECT_TRUE(Near(Rgb(kGreen), At(img, 160, 625)));
}

TEST_F(DrawScreenTest, PopupTextAfterOverlayFillIsVisible) {
    const Int_RECT box(150, 650, 450, 600);
    const shot::Image img = Frame([&] {
        G_WRAPPER::SetCurrentTextLayer(DrawLayer::Main);
        G_WRAPPER::FillRectOverlay(box, kGreen);
        G_WRAPPER::DrawText("Pop-up text", box, kBlack, 1, false, true, 0, false, 0);
    });
    EXPECT_EQ(DrawLayer::Overlay, G_WRAPPER::GetCurrentTextLayer());
    EXPECT_FALSE(DarkBox(img, box).IsEmpty());
}

TEST_F(DrawScreenTest, UpperIconCoversMainText) {
    const int tex = G_WRAPPER::GetTexture(Fixture("red_blue_20x10.png").string());
    ASSERT_GT(tex, 0);
    const Int_RECT box(150, 650, 250, 600);
    const shot::Image img = Frame([&] {
        G_WRAPPER::DrawText("WWWWWWW", box, kBlack, 1, false, true, 0, false, 0);
        G_WRAPPER::DrawTexture2Upper(box, tex, false, 0, 0.0f);
        // Map labels stay in the main layer under the icons.
        G_WRAPPER::DrawText("WWWWWWW", box, kBlack, 1, false, true, 0, false, 0);
    });
    EXPECT_TRUE(DarkBox(img, box).IsEmpty());
    EXPECT_TRUE(Near(Rgb(kRed), At(img, 160, 625)));
}

TEST_F(DrawScreenTest, MeasuredTextMatchesDrawnPixels) {
    const XString paragraph =
        "The company buys its first aircraft, hires a pilot and flies charter contracts between small "
        "airfields until the bank loan is paid back.";
    const Int_RECT area(120, 680, 320, 200);
    Int_RECT computed;
    G_WRAPPER::CalcTextRect(paragraph, area, computed, 0);
    const int lh = GetFontHeight(0);
    const int rows = (computed.top - computed.bottom) / lh;
    ASSERT_GE(rows, 4);

    const Int_RECT line(120, 180, 680, 140);
    const shot::Image img = Frame([&] {
        G_WRAPPER::DrawTextLines(paragraph, area, kBlack, 1, true, false, 0, false, 0);
        G_WRAPPER::DrawTextLines("Hello World", line, kBlack, 1, false, true, 0, false, 0);
    });
    const Int_RECT ink = DarkBox(img, area);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_LE(ink.right, area.right);
    const int drawnHeight = ink.top - ink.bottom + 1;
    EXPECT_NEAR(computed.top - computed.bottom, drawnHeight, lh);
    EXPECT_LE(ink.top, area.top);

    const Int_RECT word = DarkBox(img, line);
    ASSERT_FALSE(word.IsEmpty());
    EXPECT_NEAR(G_WRAPPER::GetTextWidth("Hello World", 0), word.right - word.left + 1, 3);
    EXPECT_LE(word.top - word.bottom + 1, lh);
}

TEST_F(DrawScreenTest, EllipsizedLineStaysInsideItsWidth) {
    const Int_RECT box(150, 650, 260, 620);
    const Int_RECT wide(150, 650, 690, 620);
    const shot::Image img = Frame([&] {
        G_WRAPPER::DrawText("A caption much too long for its box", box, kBlack, 1, false, true, 0, true, 0);
    });
    const Int_RECT ink = DarkBox(img, wide);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_LT(ink.right, box.right);
}

TEST_F(DrawScreenTest, SchemeSwitchChangesRedrawnBackground) {
    SetColorScheme(1);
    background_ = GetColorWindowBack();
    shot::Image img = Frame([] {});
    EXPECT_TRUE(Near(Rgb(Int_COLOR(235, 235, 235, 1.0f)), At(img, 400, 400), 2)) << Hex(At(img, 400, 400));
    SetColorScheme(2);
    background_ = GetColorWindowBack();
    img = Frame([] {});
    EXPECT_TRUE(Near(Rgb(Int_COLOR(30, 30, 34, 1.0f)), At(img, 400, 400), 2)) << Hex(At(img, 400, 400));
}

TEST_F(DrawScreenTest, TextureCache) {
    testsupport::TempDir dir;
    const std::string png = Fixture("red_blue_20x10.png").string();
    int first = 0;
    Frame([&] { first = G_WRAPPER::GetTexture(png); });
    ASSERT_GT(first, 0);
    EXPECT_EQ(first, G_WRAPPER::GetTexture(png));
    const Int_RECT size = G_WRAPPER::GetTextureSize(static_cast<uint32_t>(first));
    EXPECT_EQ(0, size.left);
    EXPECT_EQ(0, size.top);
    EXPECT_EQ(20, size.right);
    EXPECT_EQ(10, size.bottom);
    EXPECT_TRUE(G_WRAPPER::GetTextureSize(99999).IsEmpty());

    // Not a loadable picture: 0.
    std::filesystem::copy_file(png, dir / "picture.gif");
    EXPECT_EQ(0, G_WRAPPER::GetTexture((dir / "picture.gif").string()));
    EXPECT_EQ(0, G_WRAPPER::GetTexture(Fixture("not_an_image.png").string()));
    EXPECT_EQ(0, G_WRAPPER::GetTexture((dir / "missing.png").string()));

    // A picture that appears later is picked up, at most once a second.
    zclock::SetSteadyNsForTest(1'000'000'000'000);
    const std::string later = (dir / "later.png").string();
    EXPECT_EQ(0, G_WRAPPER::GetTexture(later));
    std::filesystem::copy_file(png, later);
    EXPECT_EQ(0, G_WRAPPER::GetTexture(later));
    zclock::AdvanceSteadyNsForTest(1'100'000'000);
    EXPECT_GT(G_WRAPPER::GetTexture(later), 0);
    zclock::UseSystemClocks();

    // Every file asked for reaches the host's picture check, once a path; a
    // file found at a later attempt counts as found.
    const std::string inPlugin = (simhost::root() / "Resources/plugins/Zoltair/textures/nothing.png").string();
    EXPECT_EQ(0, G_WRAPPER::GetTexture(inPlugin));
    std::map<std::string, bool> asked;
    for (const simhost::picturecheck::Request& r : simhost::picturecheck::requests())
        asked[std::filesystem::path(r.path).filename().string()] = r.found;
    EXPECT_EQ(asked, (std::map<std::string, bool>{{"red_blue_20x10.png", true},
                                                  {"picture.gif", false},
                                                  {"not_an_image.png", false},
                                                  {"missing.png", false},
                                                  {"later.png", true},
                                                  {"nothing.png", false}}));
    const std::vector<simhost::picturecheck::Request> missing = simhost::picturecheck::missing();
    ASSERT_EQ(missing.size(), 4u);
    EXPECT_EQ(simhost::picturecheck::missing_line(missing.back()),
              "Picture missing: nothing.png in Resources/plugins/Zoltair/textures");
    EXPECT_EQ(simhost::picturecheck::summary_line(), "Picture check: 6 requests, 2 found, 4 missing");

    // Released textures are forgotten and load again on the next use.
    ReleaseTextures();
    EXPECT_TRUE(G_WRAPPER::GetTextureSize(static_cast<uint32_t>(first)).IsEmpty());
    const int again = G_WRAPPER::GetTexture(png);
    ASSERT_GT(again, 0);
    EXPECT_EQ(20, G_WRAPPER::GetTextureSize(static_cast<uint32_t>(again)).right);

    uint32_t w = 0, h = 0;
    EXPECT_EQ(1, G_WRAPPER::CheckImage(png, &w, &h));
    EXPECT_EQ(20u, w);
    EXPECT_EQ(10u, h);
    EXPECT_EQ(0, G_WRAPPER::CheckImage((dir / "picture.gif").string(), &w, &h));
    EXPECT_EQ(0, G_WRAPPER::CheckImage(Fixture("not_an_image.png").string(), &w, &h));
}

TEST_F(DrawScreenTest, CentredTextureKeepsItsOwnSize) {
    const int tex = G_WRAPPER::GetTexture(Fixture("red_blue_20x10.png").string());
    ASSERT_GT(tex, 0);
    Int_RECT drawn;
    const shot::Image img = Frame([&] {
        G_WRAPPER::DrawTexture(drawn, Int_RECT(200, 600, 300, 500), tex, true, true);
    });
    EXPECT_EQ(240, drawn.left);
    EXPECT_EQ(260, drawn.right);
    EXPECT_EQ(555, drawn.top);
    EXPECT_EQ(545, drawn.bottom);
    EXPECT_TRUE(Near(Rgb(kRed), At(img, 245, 550)));
    EXPECT_TRUE(Near(Rgb(kBlue), At(img, 255, 550)));
    EXPECT_TRUE(Near(Rgb(kWhite), At(img, 235, 550)));
}

TEST_F(DrawScreenTest, FrameOfManyElementsUsesFewDrawCalls) {
    const int tex = G_WRAPPER::GetTexture(Fixture("red_blue_20x10.png").string());
    ASSERT_GT(tex, 0);
    int glyphs = 0;
    auto frame = [&] {
        for (int i = 0; i < 300; ++i) {
            const int x = 100 + (i % 20) * 30, y = 100 + (i / 20) * 40;
            const Int_RECT r(x, y + 30, x + 28, y);
            G_WRAPPER::FillRect(r, GetColorButtonBack());
            G_WRAPPER::DrawRect(r, GetColorButtonFrame(), 1);
            G_WRAPPER::DrawTexture(Int_RECT(x + 2, y + 28, x + 12, y + 18), tex, false, true);
            const XString caption = "Item " + std::to_string(i % 100);
            glyphs += static_cast<int>(caption.size());
            G_WRAPPER::DrawTextLines(caption, r, GetColorButtonText(), 2, false, true, 0, false, 0);
        }
    };
    ResetDrawStats();
    Frame(frame);
    EXPECT_GE(glyphs, 2000);
    // fills, one texture, outlines, one font slot
    EXPECT_LE(frameStats_.drawCalls, 4u);
    // Flushed batches are empty: a frame with nothing queued draws only the
    // window background.
    ResetDrawStats();
    Frame([] {});
    EXPECT_EQ(1u, frameStats_.drawCalls);
}

}  // namespace

namespace {

TEST_F(DrawScreenTest, GraphicsStateFollowsTheSimulatorVersion) {
    struct Case {
        uint32_t version;
        bool textured, blend;
        bool texture2d, blending, depthTest;
    };
    const Case cases[] = {
        {12000, false, false, false, true, true},
        {11502, false, false, false, true, false},
        {12000, true, false, true, false, false},
        {11502, true, false, true, true, false},
        {12000, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SetGraphicsSimulatorVersion(c.version);
        G_WRAPPER::SetGraphicsState(c.textured, c.blend);
        EXPECT_EQ(c.texture2d, glIsEnabled(GL_TEXTURE_2D) == GL_TRUE) << c.version << c.textured << c.blend;
        EXPECT_EQ(c.blending, glIsEnabled(GL_BLEND) == GL_TRUE) << c.version << c.textured << c.blend;
        EXPECT_EQ(c.depthTest, glIsEnabled(GL_DEPTH_TEST) == GL_TRUE) << c.version << c.textured << c.blend;
        EXPECT_FALSE(glIsEnabled(GL_FOG));
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
        GLboolean depthWrite = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
        EXPECT_FALSE(depthWrite);
    }
    SetGraphicsSimulatorVersion(0);
}

TEST_F(DrawScreenTest, TopLayerCoversOverlayAndNothingIsDrawnForBadArguments) {
    const Int_RECT box(150, 650, 250, 600);
    ResetDrawStats();
    const shot::Image img = Frame([&] {
        G_WRAPPER::FillRectInLayer(DrawLayer::Top, box, kBlue);
        G_WRAPPER::FillRectOverlay(box, kGreen);
        G_WRAPPER::DrawLine(300, 620, 400, 620, kBlack, 0);
        G_WRAPPER::DrawTexture(Int_RECT(300, 650, 400, 600), 0, false, true);
        G_WRAPPER::DrawTexture2(Int_RECT(300, 650, 400, 600), -3, false, 0, 45.0f);
        G_WRAPPER::DrawText("", Int_RECT(300, 650, 400, 600), kBlack, 1, false, true, 0, false, 0);
    });
    EXPECT_TRUE(Near(Rgb(kBlue), At(img, 200, 625)));
    EXPECT_TRUE(DarkBox(img, Int_RECT(290, 660, 410, 590)).IsEmpty());
    // background, overlay fill, top fill
    EXPECT_EQ(3u, frameStats_.drawCalls);
}

// White text on black: every pixel's red is the alpha of the glyph bitmap
// that covers it, placed pen by pen as the rows are laid out. Row images
// must give exactly these pixels, follow text and size changes, and survive
// the atlas running full.
class TextPixelsTest : public DrawScreenTest {
protected:
    void SetUp() override {
        DrawScreenTest::SetUp();
        background_ = kBlack;
    }

    // Draws text into area and compares the pixels with the glyph model.
    void ExpectGlyphPixels(const XString& text, const Int_RECT& area, int slot) {
        const shot::Image img = Frame([&] { G_WRAPPER::DrawTextLines(text, area, kWhite, 1, true, false, slot, false, 0); });
        fontrender::FontSlot* fs = fontrender::GetFontSlot(slot);
        ASSERT_NE(nullptr, fs);
        const TextBlock block = LayoutTextBlock(text, area, 1, true, false, slot, false, 0);
        ASSERT_FALSE(block.rows.empty());
        std::vector<int> expected(static_cast<std::size_t>(kWin.right - kWin.left) * (kWin.top - kWin.bottom), 0);
        std::set<std::size_t> overlapped;
        int rowTop = block.top;
        for (const TextBlock::Row& row : block.rows) {
            const int baseline = rowTop - block.ascender;
            float pen = static_cast<float>(row.x);
            for (char ch : row.text) {
                const fontrender::Glyph& g = fs->GetGlyph(static_cast<unsigned char>(ch));
                const int x0 = static_cast<int>(std::floor(pen)) + g.left;
                for (int j = 0; j < g.h; ++j) {
                    for (int i = 0; i < g.w; ++i) {
                        const int gx = x0 + i, gy = baseline + g.top - 1 - j;
                        const int a = fs->AtlasPixels()[static_cast<std::size_t>(g.y + j) * fs->AtlasWidth() + g.x + i];
                        int& e = expected[static_cast<std::size_t>(kWin.top - 1 - gy) * (kWin.right - kWin.left) +
                                          (gx - kWin.left)];
                        // Where glyphs overlap they blend one after the other:
                        // rounding may differ by 1 from this model.
                        if (e > 0 && a > 0) {
                            e = static_cast<int>(std::lround(a + e * (255.0 - a) / 255.0));
                            overlapped.insert(static_cast<std::size_t>(&e - expected.data()));
                        } else {
                            e = std::max(e, a);
                        }
                    }
                }
                pen += g.advance;
            }
            rowTop -= block.lineHeight;
        }
        int mismatches = 0, ink = 0;
        for (int gy = area.bottom; gy < area.top; ++gy) {
            for (int gx = area.left; gx < area.right; ++gx) {
                const std::size_t at = static_cast<std::size_t>(kWin.top - 1 - gy) * (kWin.right - kWin.left) +
                                       static_cast<std::size_t>(gx - kWin.left);
                const int want = expected[at];
                const int got = static_cast<int>((At(img, gx, gy) >> 24) & 0xFF);
                const int tolerance = overlapped.count(at) ? 1 : 0;
                ink += want > 0;
                if (std::abs(got - want) > tolerance && ++mismatches <= 5)
                    ADD_FAILURE() << "'" << text << "' at " << gx << "," << gy << ": " << got << " != " << want;
            }
        }
        EXPECT_EQ(0, mismatches);
        EXPECT_GT(ink, 20);
    }
};

TEST_F(TextPixelsTest, RowImagesGiveTheGlyphPixels) {
    const Int_RECT area(130, 600, 520, 420);
    ExpectGlyphPixels("Rating: hard landing -25", area, 0);
    fontrender::FontSlot* fs = fontrender::GetFontSlot(0);
    const int runs = fs->RunCount();
    ASSERT_TRUE(fs->GetRun("Rating: hard landing -25").single);
    // Same text again: drawn from the stored image.
    ExpectGlyphPixels("Rating: hard landing -25", area, 0);
    EXPECT_EQ(runs, fs->RunCount());
    // A changed text, wrapped rows and the bold slot.
    ExpectGlyphPixels("Rating: hard landing -26", area, 0);
    ExpectGlyphPixels("Distance flown 123.4 nm, time left 00:09:59 before the deadline", Int_RECT(130, 600, 330, 420), 0);
    ExpectGlyphPixels("Ferry flight", area, 1);
    // Glyphs that meet ("Di", "ss") split the row into parts.
    EXPECT_GT(fs->GetRun("Distance flown 123.4 nm, time left 00:09:59 before the deadline").parts.size(), 1u);
}

TEST_F(TextPixelsTest, RowImagesFollowTheFontSize) {
    const Int_RECT area(130, 600, 520, 420);
    ExpectGlyphPixels("Rating 4", area, 0);
    const fontrender::Run before = fontrender::GetFontSlot(0)->GetRun("Rating 4");
    ASSERT_TRUE(before.single);
    SetFontSlotSize(0, 24.0f);
    ExpectGlyphPixels("Rating 4", area, 0);
    ASSERT_FALSE(before.parts.empty());
    ASSERT_FALSE(fontrender::GetFontSlot(0)->GetRun("Rating 4").parts.empty());
    EXPECT_GT(fontrender::GetFontSlot(0)->GetRun("Rating 4").parts[0].h, before.parts[0].h);
}

TEST_F(TextPixelsTest, FullAtlasStartsAfreshAfterTheFrame) {
    fontrender::FontSlot* fs = fontrender::GetFontSlot(0);
    // Placed before the atlas runs full, and drawn the same way after it
    // started afresh: the stored placement must not outlive the images.
    ExpectGlyphPixels("Line 7 of a long list of distinct rows", Int_RECT(130, 600, 690, 420), 0);
    ASSERT_GT(fs->PlacedCount(), 0);
    bool full = false;
    Frame([&] {
        for (int i = 0; i < 3000 && !fs->RunsFull(); ++i)
            G_WRAPPER::DrawTextLines("Line " + std::to_string(i) + " of a long list of distinct rows", Int_RECT(130, 600, 690, 580),
                                     kWhite, 1, false, false, 0, false, 0);
        full = fs->RunsFull();
    });
    ASSERT_TRUE(full);
    EXPECT_FALSE(fs->RunsFull());
    EXPECT_EQ(0, fs->RunCount());
    EXPECT_EQ(0, fs->PlacedCount());
    ExpectGlyphPixels("Line 7 of a long list of distinct rows", Int_RECT(130, 600, 690, 420), 0);
}

}  // namespace
