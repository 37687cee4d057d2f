/*
 * Checks the byte buffer and the formatted strings. The buffer tests concentrate on size
 * bookkeeping and on calls whose source pointer lies inside the buffer being changed, where a
 * careless copy would lose or corrupt data.
 */
#include "BaseBuffer.h"
#include "BaseString.h"

#include <gtest/gtest.h>
#include <string>

namespace {
std::string Held(const CBaseBuffer& b)
{
    // The length is passed explicitly because the held bytes need no terminator; comparing the
    // result checks size and content together.
    return std::string(reinterpret_cast<const char*>(b.GetBuffer()), b.GetAvailSize());
}
} // namespace

TEST(BaseBuffer, AppendAndReplace)
{
    CBaseBuffer buffer;
    EXPECT_EQ(buffer.GetAvailSize(), 0u);
    EXPECT_TRUE(buffer.AppendBuffer("abc", 3));
    EXPECT_TRUE(buffer.AppendBuffer("defg", 4));
    EXPECT_EQ(Held(buffer), "abcdefg");
    EXPECT_TRUE(buffer.SetBuffer("xy", 2));
    EXPECT_EQ(Held(buffer), "xy");
    // A null pointer with size zero is a valid way to empty the buffer.
    EXPECT_TRUE(buffer.SetBuffer(nullptr, 0));
    EXPECT_EQ(buffer.GetAvailSize(), 0u);
}

TEST(BaseBuffer, SetBufferFromInsideItselfKeepsTheTail)
{
    // The frame scanner keeps its unconsumed tail this way, over many rounds.
    CBaseBuffer buffer;
    std::string expected;
    for (int round = 0; round < 200; ++round) {
        std::string chunk(37 + round % 11, static_cast<char>('a' + round % 26));
        buffer.AppendBuffer(chunk.data(), static_cast<unsigned>(chunk.size()));
        expected += chunk;
        // Round 0 adds 37 bytes and keeps the last 12; round 1 adds 38 to those and keeps 16 of
        // 50. The varying chunk sizes and letters make a misplaced tail show up in the comparison.
        unsigned keep = buffer.GetAvailSize() / 3;
        ASSERT_TRUE(buffer.SetBuffer(buffer.GetBuffer() + buffer.GetAvailSize() - keep, keep));
        expected = expected.substr(expected.size() - keep);
        ASSERT_EQ(Held(buffer), expected) << round;
    }
}

TEST(BaseBuffer, AppendFromInsideItselfSurvivesGrowth)
{
    CBaseBuffer buffer;
    buffer.AppendBuffer("0123456789", 10);
    // Each round doubles the content: 10 bytes become 640 after six. The source is the buffer's
    // own memory, so it must still be readable if growth moves the block.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(buffer.AppendBuffer(buffer.GetBuffer(), buffer.GetAvailSize()));
    ASSERT_EQ(buffer.GetAvailSize(), 640u);
    EXPECT_EQ(Held(buffer).substr(630), "0123456789");
}

TEST(BaseBuffer, SizesAndDelete)
{
    CBaseBuffer buffer;
    ASSERT_TRUE(buffer.SetBufferSize(16));
    // The used size may not exceed the allocated size.
    EXPECT_FALSE(buffer.SetAvailSize(17));
    ASSERT_TRUE(buffer.SetAvailSize(16));
    // Shrinking the allocation cuts the used size from 16 to 8 with it.
    ASSERT_TRUE(buffer.SetBufferSize(8));
    EXPECT_EQ(buffer.GetAvailSize(), 8u);
    buffer.Delete();
    EXPECT_EQ(buffer.GetBuffer(), nullptr);
    EXPECT_EQ(buffer.GetAvailSize(), 0u);
}

TEST(BaseString, FormatNarrowAndWide)
{
    CBaseStringA a;
    // 1LL << 40 does not fit in 32 bits, so a truncated argument would change the text.
    a.Format("%s=%d %.2f %lld", "v", -3, 2.5, 1LL << 40);
    EXPECT_STREQ(a.GetString(), "v=-3 2.50 1099511627776");
    CBaseStringW w;
    w.Format(L"%s(v%s)", L"TOOL", L"1.0.0.1");   // %s is a wide string
    EXPECT_STREQ(w.GetString(), L"TOOL(v1.0.0.1)");
    CBaseStringA empty;
    EXPECT_STREQ(empty.GetString(), "");
    // Long enough to overrun a small fixed formatting buffer.
    std::string longText(5000, 'x');
    a.Format("%s", longText.c_str());
    EXPECT_EQ(a.GetLength(), 5000);
}
