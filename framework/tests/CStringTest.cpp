/*
 * Tests the string class: formatting with wide-character conversions, long output, searching and
 * editing, direct buffer access, and conversion from a code page to wide text. Each test states
 * plain expected values and needs no window or shared state.
 */
#include "Framework.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringFormat, UsesTheWindowsConversions)
{
    CString name = L"COM7";
    const wchar_t* raw = L"115200";
    struct Case {
        const wchar_t* expected;
        CString actual;
    };
    // Hands its arguments straight to Format, so the cases also cover CString objects given to %s
    // without a cast.
    auto format = [](auto... args) { CString s; s.Format(args...); return s; };
    const Case cases[] = {
        { L"Port COM7 at 115200", format(L"Port %s at %s", name, raw) },
        { L"-42|7", format(L"%d|%u", -42, 7u) },
        { L"30.26 dB", format(L"%.2f dB", 30.256) },
        { L"0.10", format(L"%.2f", 0.1f) },
        { L"-9000000000", format(L"%lld", -9000000000LL) },
        { L"0xff000000", format(L"0x%08x", 0xFF000000u) },
        { L"100%", format(L"%d%%", 100) },
        { L"narrow", format(L"%S", "narrow") },
        { L"ZEV(v1.0.0.1)", format(L"%s(v%s)", CString(L"ZEV"), L"1.0.0.1") },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, c.actual.GetString());
}

TEST(CStringFormat, LongOutputIsNotCut)
{
    CString big(L'x', 5000);
    CString s;
    s.Format(L"[%s]", big);
    // 5000 characters plus two brackets, well past a small fixed buffer.
    EXPECT_EQ(5002, s.GetLength());
    s.AppendFormat(L"%d", 12);
    EXPECT_EQ(CString(L"12"), s.Right(2));
}

TEST(CStringEdit, FindMidReplaceAndBuffer)
{
    CString s = L"C:\\data\\RadarParamConfig.xml";
    int slash = s.ReverseFind(L'\\');
    // The last backslash is at index 7, so the name starts at 8.
    EXPECT_EQ(CString(L"RadarParamConfig.xml"), s.Mid(slash + 1));
    EXPECT_EQ(CString(L"C:"), s.Left(2));
    EXPECT_EQ(CString(L"xml"), s.Right(3));
    // A start beyond the end gives an empty string, not an error.
    EXPECT_EQ(CString(), s.Mid(100));
    EXPECT_EQ(2, s.Replace(L"\\", L"/"));
    EXPECT_EQ(-1, s.Find(L'\\'));

    CString b;
    wcscpy(b.GetBuffer(10), L"abc");
    // The text was written behind the string's back; ReleaseBuffer finds the terminator and sets
    // the length to 3.
    b.ReleaseBuffer();
    EXPECT_EQ(3, b.GetLength());
    EXPECT_EQ(0, b.CompareNoCase(L"ABC"));
}

}  // namespace

TEST(CStringConversion, CodePageToWide)
{
    EXPECT_EQ(AfxCodePageToWide(CP_ACP, nullptr), L"");
    EXPECT_EQ(AfxCodePageToWide(CP_ACP, ""), L"");
    EXPECT_EQ(AfxCodePageToWide(CP_ACP, "V2.04.23091518"), L"V2.04.23091518");
    EXPECT_EQ(AfxCodePageToWide(CP_UTF8, "\xe5\x8f\x82\xe6\x95\xb0.xml"), L"\u53c2\u6570.xml");
    // Neither byte can occur in UTF-8, so each becomes one replacement character.
    EXPECT_EQ(AfxCodePageToWide(CP_UTF8, "\xff\xfe").GetLength(), 2) << "invalid bytes become replacements, not a cut";
}
