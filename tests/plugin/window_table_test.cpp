#include <gtest/gtest.h>

#include <cstring>

#include "plugin/window_table.h"

TEST(WindowTable, RowsEndWithNullName) {
    ASSERT_EQ(WindowTableSize(), 30u);
    const WindowDesc* t = WindowTable();
    EXPECT_EQ(t[30].name, nullptr);
    EXPECT_STREQ(t[0].name, "Zoltair");
    EXPECT_EQ(t[0].kind, 100u);
    EXPECT_STREQ(t[25].name, "ZOLT-Survival");
    EXPECT_STREQ(t[26].name, "Patreon");
    EXPECT_STREQ(t[27].name, "airline_online");
    EXPECT_EQ(t[27].kind, 10u);
    for (size_t i = 0; i < WindowTableSize(); ++i) {
        EXPECT_STREQ(t[i].end, "") << i;
        for (const char* text : t[i].texts) EXPECT_STREQ(text, "") << i;
    }
}

TEST(WindowTable, LookupSkipsSubMenusAndFindsTheFirstMatch) {
    // The first row titles the sub-menu; the main window row carries text 108.
    const WindowDesc* main = FindWindowDesc("Zoltair");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->kind, 2u);
    EXPECT_EQ(main->textId, 108u);
    EXPECT_EQ(main->width, 925);
    EXPECT_EQ(main->height, 780);

    const WindowDesc* start = FindWindowDesc("start_stop");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->textId, 347u);
    EXPECT_EQ(start->shownWhileRunning, 0);

    EXPECT_EQ(FindWindowDesc("Support"), nullptr);
    EXPECT_EQ(FindWindowDesc("xmap"), nullptr);
    EXPECT_EQ(FindWindowDesc(""), nullptr);
}

TEST(WindowTable, RowValues) {
    struct Case {
        const char* name;
        uint32_t kind, parent, textId;
        int32_t left, top, width, height;
        uint8_t rect, fixed, minSize;
    };
    const Case cases[] = {
        {"XTablet", 2, 100, 110, 0, 0, 255, 440, 1, 1, 1},
        {"Multiplayer_Chat", 10, 0, 1363, 0, 0, 700, 300, 1, 0, 1},
        {"Multiplayer_Users", 10, 0, 1363, 550, 50, 700, 300, 0, 0, 1},
        {"Restore", 2, 0, 2612158901u, 0, 0, 800, 600, 1, 1, 1},
        {"XMap", 2, 100, 115, 0, 0, 715, 600, 1, 0, 1},
        {"ZOLT-Employee", 2, 100, 1147, 550, 50, 750, 810, 0, 0, 1},
        {"XCustom", 2, 0, 431, 0, 0, 720, 750, 1, 0, 1},
        {"Notepad", 2, 0, 1186, 550, 50, 555, 500, 0, 0, 1},
        {"ZOLT-Settings", 2, 0, 109, 550, 50, 810, 820, 0, 0, 1},
        {"Patchnotes", 2, 200, 1162, 550, 50, 650, 650, 0, 0, 1},
        {"Support-Window", 2, 200, 547, 550, 50, 530, 450, 0, 1, 1},
        {"ErrorMsg", 10, 0, 0, 0, 0, 400, 400, 1, 1, 1},
        {"SetFBO", 10, 0, 135, 0, 0, 420, 425, 1, 1, 1},
        {"InitLoad", 10, 0, 131, 0, 0, 420, 420, 1, 1, 1},
        {"Shedule", 10, 0, 358, 0, 0, 550, 450, 1, 1, 1},
        {"FerryFlight", 10, 0, 358, 0, 0, 500, 450, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const WindowDesc* r = FindWindowDesc(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->kind, c.kind) << c.name;
        EXPECT_EQ(r->parent, c.parent) << c.name;
        EXPECT_EQ(r->textId, c.textId) << c.name;
        EXPECT_EQ(r->left, c.left) << c.name;
        EXPECT_EQ(r->top, c.top) << c.name;
        EXPECT_EQ(r->width, c.width) << c.name;
        EXPECT_EQ(r->height, c.height) << c.name;
        EXPECT_EQ(r->rectFlag, c.rect) << c.name;
        EXPECT_EQ(r->fixedWidth, c.fixed) << c.name;
        EXPECT_EQ(r->minSize, c.minSize) << c.name;
        EXPECT_EQ(r->shownWhileRunning, 1) << c.name;
    }
}
