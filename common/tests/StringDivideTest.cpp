/*
 * Checks how a text is divided at any of a list of separator characters. The function returns one
 * block of memory and appends a pointer for each piece to the caller's array. Those pointers are
 * good only until the block is released with Internal_DelArrayW, so Split copies the pieces into
 * strings first.
 */
#include "StringDivide.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A length of -1 takes the text up to its terminator, and a maxPieces of -1 sets no limit.
struct SplitCase {
    const wchar_t* text;
    int length;
    const wchar_t* separators;
    BOOL skipEmpty;
    int maxPieces;
    std::vector<std::wstring> pieces;
};

std::vector<std::wstring> Split(const SplitCase& c)
{
    CPtrArrayCtrl array;
    // A null separator list goes in with a count of 0, because wcslen must not be given null.
    void* block = DevideStringByCharListW(c.text, c.length, c.separators, c.separators ? (int)wcslen(c.separators) : 0,
                                          c.skipEmpty, &array, c.maxPieces);
    std::vector<std::wstring> out;
    for (int i = 0; i < array.GetCount(); ++i)
        out.push_back(static_cast<const wchar_t*>(array.GetAt(i)));
    // The block is null exactly when there are no pieces, as for an empty text.
    EXPECT_EQ(block == nullptr, out.empty());
    Internal_DelArrayW(block);
    return out;
}

} // namespace

TEST(StringDivide, PiecesBetweenSeparators)
{
    // Only "\n" separates in the readout texts, yet the expected pieces have no "\r": one standing
    // before the separator is dropped. So "\r\n\r\n" at the end leaves one empty piece.
    const SplitCase cases[] = {
        {L"a\nb", -1, L"\n", 0, -1, {L"a", L"b"}},
        {L"a\n\nb", -1, L"\n", 0, -1, {L"a", L"", L"b"}},
        {L"", -1, L"\n", 0, -1, {}},
        {L"no separator", -1, L"\n", 0, -1, {L"no separator"}},
        // A final separator ends the last piece and starts none.
        {L"a\n", -1, L"\n", 0, -1, {L"a"}},
        {L"\n", -1, L"\n", 0, -1, {L""}},
        {L"\na", -1, L"\n", 0, -1, {L"", L"a"}},
        // The realtime readout's texts, English and Chinese.
        {L"Target Range: 2.50 m\r\n\r\n", -1, L"\n", 0, -1, {L"Target Range: 2.50 m", L""}},
        {L"\u76ee\u6807\u8ddd\u79bb: 2.50\u7c73\r\n", -1, L"\n", 0, -1, {L"\u76ee\u6807\u8ddd\u79bb: 2.50\u7c73"}},
        // Any character of the list separates; the length limits the text.
        {L"a,b;c", -1, L",;", 0, -1, {L"a", L"b", L"c"}},
        {L"a\nb\nc", 3, L"\n", 0, -1, {L"a", L"b"}},
        {L"a\nb", -1, nullptr, 0, -1, {L"a\nb"}},
        // Empty pieces left out; at most maxPieces, the last one unsplit.
        {L"\na\n\nb\n", -1, L"\n", 1, -1, {L"a", L"b"}},
        {L"a\nb\nc", -1, L"\n", 0, 2, {L"a", L"b\nc"}},
        {L"a\nb", -1, L"\n", 0, 1, {L"a\nb"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(Split(c), c.pieces) << "text \"" << std::wstring(c.text) << "\"";
}

TEST(StringDivide, AppendsAfterWhatTheArrayHolds)
{
    CPtrArrayCtrl array;
    int marker = 0;
    array.AddData(&marker, -1);
    void* block = DevideStringByCharListW(L"x\ny", -1, L"\n", 1, 0, &array, -1);
    ASSERT_EQ(array.GetCount(), 3);
    EXPECT_EQ(array.GetAt(0), &marker);
    EXPECT_STREQ(static_cast<const wchar_t*>(array.GetAt(1)), L"x");
    EXPECT_STREQ(static_cast<const wchar_t*>(array.GetAt(2)), L"y");
    // Entries 1 and 2 of the array dangle from here on, so only the count is looked at below.
    Internal_DelArrayW(block);

    // A missing text or array gives null and adds nothing, so the count is still 3 afterwards.
    EXPECT_EQ(DevideStringByCharListW(nullptr, -1, L"\n", 1, 0, &array, -1), nullptr);
    EXPECT_EQ(DevideStringByCharListW(L"a", -1, L"\n", 1, 0, nullptr, -1), nullptr);
    EXPECT_EQ(array.GetCount(), 3);
    // Releasing null is allowed, which lets Split release its result without a check.
    Internal_DelArrayW(nullptr);
}
