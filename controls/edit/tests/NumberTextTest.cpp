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
