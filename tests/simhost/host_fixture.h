// A fresh stand-in simulator in a temporary root for each test.
#pragma once

#include <gtest/gtest.h>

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
