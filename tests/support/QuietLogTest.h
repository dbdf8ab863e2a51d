#pragma once
// A test whose log lines are kept from the console but recorded, starting
// empty, so the test can look for the lines it expects.

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace gr::test {

class QuietLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setQuiet(true);
        Log::clearRecent();
    }
    void TearDown() override { Log::setQuiet(false); }
};

}  // namespace gr::test
