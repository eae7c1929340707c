/*
 * Checks how a report is classified from its first five bytes, and that a hello reply means ready
 * for the value 1 alone, not for any nonzero value.
 */
#include "hardware/Report.h"

#include <gtest/gtest.h>

TEST(Report, IsClassifiedByItsWholeHeader) {
    using enum InputReport;
    // Many of the rejected reports are near misses: {0x18, 0, 0, 2, 4} pairs the hello's command
    // with the info reply's length, and 0x11 and 0xEF lie just outside the accepted first bytes.
    const std::pair<HidReport, InputReport> cases[] = {
        {{0x10, 0xFF}, snapshot},
        {{0x18, 0, 0, 1, 4}, infoReply},
        {{0x18, 0, 0, 2, 1, 0}, helloReply},
        {{0x18, 0, 0, 3, 0x20}, claimEcho},
        {{0xF0}, deviceError},
        {{0xF3, 1, 2}, deviceError},
        {{0xFF}, deviceError},
        {{0x00}, other},
        {{0x11}, other},
        {{0x1F}, other},
        {{0x20}, other},
        {{0xEF}, other},
        {{0x28, 0, 0, 2, 1}, other},
        {{0x18, 1, 0, 2, 1}, other},
        {{0x18, 0, 1, 2, 1}, other},
        {{0x18, 0, 0, 2, 4}, other},
        {{0x18, 0, 0, 3, 0x1F}, other},
        {{0x18, 0, 0, 4, 0}, other},
    };
    for (const auto& [report, kind] : cases)
        EXPECT_EQ(classifyReport(report), kind) << testing::PrintToString(report);
}

TEST(Report, OnlyOneMeansReady) {
    EXPECT_TRUE(isUnitReady({0x18, 0, 0, 2, 1, 1}));
    EXPECT_FALSE(isUnitReady({0x18, 0, 0, 2, 1, 0}));
    EXPECT_FALSE(isUnitReady({0x18, 0, 0, 2, 1, 2}));
}
