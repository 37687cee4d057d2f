/*
 * Writes a block to a scratch file, reads it back and checks the counts for refused arguments and
 * streams.
 */
#include "WriteFileAll.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

TEST(WriteFileAll, WritesEveryByteAndReportsAStreamThatRefuses)
{
    const std::wstring path = ScratchPath(L"write-all.bin");
    // The pattern runs through all 256 byte values, zero and line feed included, so a stop at zero
    // or a text-mode translation would show.
    std::string block(100000, '\0');
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 7);

    FILE* out = _wfopen(path.c_str(), L"wb");
    ASSERT_TRUE(out);
    EXPECT_EQ(block.size(), WriteFileAll(out, block.data(), block.size()));
    EXPECT_EQ(0u, WriteFileAll(out, nullptr, 5));
    EXPECT_EQ(0u, WriteFileAll(out, block.data(), 0));
    // Closing flushes the buffered bytes before the file is read back.
    fclose(out);
    EXPECT_EQ(block, ReadWholeFile(path));
    EXPECT_EQ(0u, WriteFileAll(nullptr, block.data(), block.size()));

    // A stream open for reading takes nothing: the count says so.
    FILE* readOnly = _wfopen(path.c_str(), L"rb");
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(0u, WriteFileAll(readOnly, block.data(), block.size()));
    fclose(readOnly);
}
