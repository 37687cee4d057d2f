/*
 * Checks the parser that reads a number from the start of a text, and the formatter that turns a
 * double into text, mostly against tables of cases. Parsing goes through two entry points, one
 * reporting success and one returning just the value. The formatter's output is fed back through
 * the parser, so its test also depends on parsing.
 */
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(NumberText, ReadsOnlySignDigitsOnePointAndExponent)
{
    struct Case { const wchar_t* text; bool number; double value; };
    const Case cases[] = {
        {L"12", true, 12},          {L"  \t-3.5", true, -3.5},   {L"+.5", true, 0.5},
        {L"5.", true, 5},           {L"1e3", true, 1000},        {L"2.5E-2", true, 0.025},
        {L"1e", true, 1},           {L"1e+", true, 1},           {L"2.5x", true, 2.5},
        {L"1.2.3", true, 1.2},      {L"15.4", true, 15.4},       {L"-0", true, 0},
        {L"0x10", true, 0},         // hexadecimal: the 0 only
        {L"", false, 0},            {L"-", false, 0},            {L".", false, 0},
        {L"+-1", false, 0},         {L"nan", false, 0},          {L"-inf", false, 0},
        {L"infinity", false, 0},    {L"e5", false, 0},           {L"\xFF11\xFF12", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -99, so a failed parse must store 0 itself: for "-" the call returns
        // FALSE and value still has to equal 0.
        double value = -99;
        EXPECT_EQ(ParseLeadingNumber(c.text, &value) != FALSE, c.number) << "text \"" << testing::PrintToString(std::wstring(c.text)) << "\"";
        EXPECT_DOUBLE_EQ(value, c.value) << testing::PrintToString(std::wstring(c.text));
        EXPECT_DOUBLE_EQ(LeadingNumberOrZero(c.text), c.value) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(NumberText, TooLargeForADoubleIsInfinite)
{
    EXPECT_TRUE(std::isinf(LeadingNumberOrZero(L"1e999")));
    EXPECT_LT(LeadingNumberOrZero(L"-1e999"), 0);
    EXPECT_EQ(LeadingNumberOrZero(L"1e-999"), 0.0);
    EXPECT_EQ(LeadingNumberOrZero(nullptr), 0.0);
}

TEST(ShortestNumberText, ReadsBackExactlyWithoutNeedlessDigits)
{
    struct Case {
        double x;
        bool asFloat;
        const wchar_t* text;
    };
    const Case cases[] = {
        {30.0, false, L"30"},
        {45.5, false, L"45.5"},
        {0.1, false, L"0.1"},
        {30.256, false, L"30.256"},
        {-25.0, false, L"-25"},
        {6e9, false, L"6000000000"},
        {1e-300, false, L"1e-300"},
        {1.0 / 3.0, false, L"0.3333333333333333"},
        {(double)2.1f, true, L"2.1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::wstring(c.text), ShortestNumberText(c.x, c.asFloat)) << c.x;
        double back = 0.0;
        ASSERT_TRUE(ParseLeadingNumber(ShortestNumberText(c.x, c.asFloat).c_str(), &back));
        // Float cases are compared after narrowing: "2.1" parsed as a double differs from
        // (double)2.1f, yet both narrow to the same float.
        EXPECT_EQ(c.asFloat ? (double)(float)c.x : c.x, c.asFloat ? (double)(float)back : back);
    }
}
