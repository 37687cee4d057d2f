/*
 * Text that is missing, not wholly a number or too large for an int keeps the current 20; other
 * numbers are clamped to 10 to 36000, and blanks around them are accepted.
 */
#include "ScanSettings.h"

#include <gtest/gtest.h>

TEST(ScanTimeFromSetting, KeepsTheCurrentValueOrClampsIntoTheEditsLimits)
{
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {nullptr, 20}, {"", 20}, {"abc", 20}, {"12abc", 20}, {"99999999999", 20},
        {"0", 10}, {"5", 10}, {"-5", 10}, {"-2147483648", 10},
        {"10", 10}, {"100", 100}, {" 250 ", 250}, {"36000", 36000},
        {"36001", 36000}, {"300000000", 36000}, {"2147483647", 36000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ScanTimeFromSetting(c.text, SCAN_TIME_DEFAULT)) << (c.text ? c.text : "(missing)");
}
