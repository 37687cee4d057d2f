/*
 * Checks how many decimals a double gets and how it travels through a real edit control. The first
 * part needs no window; the fixture builds a hidden parent with one edit, which the remaining
 * cases write to and read from.
 */
#include "DialogDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(DecimalPlaces, FewestDecimalsUpToTheMaximum)
{
    struct Case { double x; int maximum; int expected; };
    // 30.004 needs none, as its fraction is below 0.01; 33.0103 lies just above that and takes
    // two. For 3e9 the truncation yields INT_MIN, so the remainder stays large and the maximum is
    // returned.
    const Case cases[] = {
        {30.0, 2, 0},   {30.5, 2, 1},   {30.256, 2, 2}, {30.004, 2, 0}, {30.996, 2, 2},
        {0.1, 10, 1},   {-1.25, 2, 2},  {1.005, 2, 0},  {33.0103, 2, 2}, {7.5, 0, 0},
        {3e9, 2, 2},    {-3e9, 5, 5},   // beyond the 32-bit range
        {std::numeric_limits<double>::quiet_NaN(), 3, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalPlaces(c.x, c.maximum), c.expected) << "x " << c.x << ", maximum " << c.maximum;
}

class DialogDoubleTest : public testing::Test {
protected:
    void SetUp() override
    {
        dialog = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
        // For a child window the menu argument is the control id, here the 10 used below.
        edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 100, 20, dialog, (HMENU)10, nullptr, nullptr);
        ASSERT_TRUE(dialog && edit);
    }
    void TearDown() override { ::DestroyWindow(dialog); }
    std::wstring Text() const
    {
        wchar_t buffer[400] = {};
        ::GetWindowTextW(edit, buffer, 400);
        return buffer;
    }
    HWND dialog = nullptr;
    HWND edit = nullptr;
};

TEST_F(DialogDoubleTest, ShowsAtMostTwoDecimals)
{
    struct Case { double value; const wchar_t* text; };
    // Decimals are chosen before rounding, so 30.996 gets two and shows "31.00".
    const Case cases[] = {
        {30.0, L"30"}, {30.5, L"30.5"}, {30.256, L"30.26"}, {30.004, L"30"},
        {30.996, L"31.00"}, {33.0103, L"33.01"}, {-1.25, L"-1.25"}, {1.0, L"1"},
    };
    for (const Case& c : cases) {
        SetDlgItemDouble(dialog, 10, c.value);
        EXPECT_EQ(Text(), c.text) << "value " << c.value;
    }
}

TEST_F(DialogDoubleTest, ReadsTheLeadingNumberOrZero)
{
    struct Case { const wchar_t* text; double value; };
    const Case cases[] = {{L"12.5", 12.5}, {L" 7dB", 7}, {L"", 0}, {L"nan", 0}, {L"inf", 0}, {L"0x1A", 0}};
    for (const Case& c : cases) {
        ::SetWindowTextW(edit, c.text);
        EXPECT_DOUBLE_EQ(GetDlgItemDouble(dialog, 10), c.value) << testing::PrintToString(std::wstring(c.text));
    }
    // No control has this id, so the text read is empty.
    EXPECT_EQ(GetDlgItemDouble(dialog, 999), 0.0);
}
