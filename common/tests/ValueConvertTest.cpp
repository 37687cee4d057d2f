/*
 * Checks DigtalStringToValue by passing it a text, a length and a type code, then comparing both
 * the returned flag and the output variable. Codes 2, 5 and 6 are read back as 32-bit integers and
 * code 10 as a double. In the two table tests the output starts with a marker value, so a rejected
 * text that still wrote something is noticed. The last test places its text against an unreadable
 * page to check the length limit.
 */
#include "ValueConvert.h"

#include <gtest/gtest.h>
#include <string.h>

namespace {

// A length of -1 stands for the whole text, measured with strlen; value is not looked at when ok
// is FALSE.
struct IntCase { const char* text; int length; int type; BOOL ok; long long value; };

} // namespace

TEST(DigtalStringToValue, Integers)
{
    const IntCase cases[] = {
        {"115200", -1, 5, TRUE, 115200},
        {"-42", -1, 5, TRUE, -42},
        {"+7", -1, 5, TRUE, 7},
        {"  12 ", -1, 5, TRUE, 12},
        {"2147483647", -1, 5, TRUE, 2147483647},
        {"-2147483648", -1, 5, TRUE, -2147483648LL},
        {"2147483648", -1, 5, FALSE, 0},
        {"12abc", -1, 5, FALSE, 0},
        {"", -1, 5, FALSE, 0},
        {"   ", -1, 5, FALSE, 0},
        {"-", -1, 5, FALSE, 0},
        {"0x10", -1, 5, FALSE, 0},
        {"1", -1, 2, TRUE, 1},
        {"0", -1, 2, TRUE, 0},
        {"yes", -1, 2, FALSE, 0},
        {"4294967295", -1, 6, TRUE, 4294967295LL},
        {"4294967296", -1, 6, FALSE, 0},
        {"0xff000000", -1, 6, TRUE, 0xff000000LL},
        {"0XBFC3C3C3", -1, 6, TRUE, 0xBFC3C3C3LL},
        {"0x1FFFFFFFF", -1, 6, FALSE, 0},
        {"0x", -1, 6, FALSE, 0},
        {"0xfg", -1, 6, FALSE, 0},
        {"-1", -1, 6, FALSE, 0},
        {"123456", 3, 5, TRUE, 123},           // only the given length is read
        {"99999999999999999999999", -1, 6, FALSE, 0},
        {"5", -1, 99, FALSE, 0},               // unknown type
    };
    for (const IntCase& c : cases) {
        int length = c.length < 0 ? static_cast<int>(strlen(c.text)) : c.length;
        // Success is checked through the first four bytes only, but after a failure all eight must
        // still hold the marker.
        long long out = 0x5A5A5A5A;
        unsigned int* asUnsigned = reinterpret_cast<unsigned int*>(&out);
        int* asSigned = reinterpret_cast<int*>(&out);
        BOOL ok = DigtalStringToValue(c.text, length, &out, c.type);
        EXPECT_EQ(ok, c.ok) << c.text << " type " << c.type;
        // Type 6 needs the unsigned view, because a value such as 4294967295 does not fit in an
        // int.
        if (c.ok && c.type == 6)
            EXPECT_EQ(*asUnsigned, static_cast<unsigned int>(c.value)) << c.text;
        else if (c.ok)
            EXPECT_EQ(*asSigned, static_cast<int>(c.value)) << c.text;
        else
            EXPECT_EQ(out, 0x5A5A5A5A) << c.text << ": output changed on failure";
    }
}

TEST(DigtalStringToValue, Doubles)
{
    struct Case { const char* text; BOOL ok; double value; };
    const Case cases[] = {
        {"30.00", TRUE, 30.0}, {"12.5", TRUE, 12.5}, {"-0.25", TRUE, -0.25}, {"5", TRUE, 5.0},
        {".5", TRUE, 0.5}, {"5.", TRUE, 5.0}, {"1e3", TRUE, 1000.0}, {"2.5E-1", TRUE, 0.25},
        {"5.000000", TRUE, 5.0}, {"1e300", TRUE, 1e300},
        {"1e400", FALSE, 0}, {"nan", FALSE, 0}, {"inf", FALSE, 0}, {"0x10", FALSE, 0},
        {"1.2.3", FALSE, 0}, {"1e", FALSE, 0}, {".", FALSE, 0}, {"", FALSE, 0}, {"3.5dB", FALSE, 0},
    };
    for (const Case& c : cases) {
        double out = -777.0;
        BOOL ok = DigtalStringToValue(c.text, static_cast<int>(strlen(c.text)), &out, 10);
        EXPECT_EQ(ok, c.ok) << c.text;
        // One check covers both outcomes: "12.5" must give 12.5, while "1e400", too large for a
        // double, must leave -777.0.
        EXPECT_DOUBLE_EQ(out, c.ok ? c.value : -777.0) << c.text;
    }
}

TEST(DigtalStringToValue, NeverReadsPastTheLength)
{
    // A buffer without a terminator, guarded by a page we may not read.
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    char* pages = static_cast<char*>(VirtualAlloc(nullptr, info.dwPageSize * 2, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD old;
    ASSERT_TRUE(VirtualProtect(pages + info.dwPageSize, info.dwPageSize, PAGE_NOACCESS, &old));
    // The four characters end exactly where the unreadable page begins, so touching a fifth byte,
    // for instance to look for a terminator, faults at once.
    char* text = pages + info.dwPageSize - 4;
    memcpy(text, "1234", 4);
    int value = 0;
    EXPECT_TRUE(DigtalStringToValue(text, 4, &value, 5));
    EXPECT_EQ(value, 1234);
    double d = 0;
    memcpy(text, "12.5", 4);
    EXPECT_TRUE(DigtalStringToValue(text, 4, &d, 10));
    EXPECT_EQ(d, 12.5);
    VirtualFree(pages, 0, MEM_RELEASE);
}
