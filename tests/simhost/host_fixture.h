// A fresh stand-in simulator in a temporary root for each test.
#pragma once

#include <gtest/gtest.h>

#include "XPLMDisplay.h"
#include "simhost/host.h"
#include "support/temp_dir.h"

class HostTest : public testing::Test {
protected:
    void SetUp() override {
        simhost::Config cfg;
        cfg.root = dir_.path();
        cfg.xp_version = xp_version_;
        simhost::init(cfg);
    }
    void TearDown() override { simhost::shutdown_plugins(); }

    testsupport::TempDir dir_;
    int xp_version_ = 12;
};

// A shown 300 x 300 window at (100, 100) drawn by draw.
inline XPLMCreateWindow_t ShownWindowParams(XPLMDrawWindow_f draw) {
    XPLMCreateWindow_t params{};
    params.structSize = sizeof params;
    params.left = 100;
    params.top = 400;
    params.right = 400;
    params.bottom = 100;
    params.visible = 1;
    params.drawWindowFunc = draw;
    return params;
}
