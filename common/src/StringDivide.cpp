/*
 * Splits text at a set of separator characters and hands back the pieces as terminated strings
 * that share one allocation. ForEachPiece runs twice with the same arguments, first to measure and
 * then to copy, so both passes must find identical pieces. The pointers added to the caller's
 * array point into the returned block, which must outlive them and is released with
 * Internal_DelArrayW.
 */
#include "StringDivide.h"

#include <new>
#include <string.h>
#include <wchar.h>

namespace {

// Points into the source text and is not terminated.
struct PieceSpan {
    const wchar_t* start;
    int length;
};

bool IsSeparator(wchar_t c, const wchar_t* separators, int separatorCount)
{
    for (int i = 0; i < separatorCount; ++i)
        if (separators[i] == c)
            return true;
    return false;
}

// Calls take(piece) for each piece of text, in order.
template <class Take>
void ForEachPiece(const wchar_t* text, int length, const wchar_t* separators, int separatorCount,
                  bool skipEmpty, int maxPieces, Take take)
{
    int made = 0;
    int start = 0;
    while (start < length) {
        // The last piece allowed takes all the remaining text, separators included: "a,b,c" with a
        // limit of 2 gives "a" and "b,c". Zero or less means no limit, and skipped empty pieces do
        // not count.
        if (maxPieces > 0 && made == maxPieces - 1) {
            take(PieceSpan{text + start, length - start});
            return;
        }
        int end = start;
        while (end < length && !IsSeparator(text[end], separators, separatorCount))
            ++end;
        // A carriage return before a line-feed separator belongs to the
        // line end ("\r\n"), not to the piece.
        int pieceEnd = end;
        if (end < length && text[end] == L'\n' && pieceEnd > start && text[pieceEnd - 1] == L'\r')
            --pieceEnd;
        if (!skipEmpty || pieceEnd > start) {
            take(PieceSpan{text + start, pieceEnd - start});
            ++made;
        }
        // A separator at the very end adds no empty piece: "a," gives just "a", while "a,,b" gives
        // three pieces unless empty ones are skipped.
        start = end + 1;   // past the separator; past the end when there was none
    }
}

} // namespace

VORN_COMMON_C void* DevideStringByCharListW(const wchar_t* text, int length, const wchar_t* separators,
                                            int separatorCount, BOOL skipEmpty, CPtrArrayCtrl* pieces,
                                            int maxPieces)
{
    if (!text || !pieces)
        return nullptr;
    if (length < 0)
        length = (int)wcslen(text);
    // Without separators the whole text becomes one piece.
    if (!separators)
        separatorCount = 0;

    int count = 0;
    size_t characters = 0;
    ForEachPiece(text, length, separators, separatorCount, skipEmpty != FALSE, maxPieces,
                 [&](const PieceSpan& piece) {
                     ++count;
                     // One extra character per piece for its terminator: "ab,c" needs 3 + 2 = 5.
                     characters += (size_t)piece.length + 1;
                 });
    // Reserving before anything is copied means a failure adds no pointers to the caller's array.
    if (count == 0 || !pieces->Reserve(pieces->GetCount() + count))
        return nullptr;
    wchar_t* block = new (std::nothrow) wchar_t[characters];
    if (!block)
        return nullptr;

    wchar_t* next = block;
    ForEachPiece(text, length, separators, separatorCount, skipEmpty != FALSE, maxPieces,
                 [&](const PieceSpan& piece) {
                     memcpy(next, piece.start, sizeof(wchar_t) * (size_t)piece.length);
                     next[piece.length] = L'\0';
                     pieces->AddData(next, -1);   // room was reserved above
                     next += piece.length + 1;
                 });
    return block;
}

VORN_COMMON_C void Internal_DelArrayW(void* pieces)
{
    // The block comes from new[], so free or plain delete would not match it.
    delete[] static_cast<wchar_t*>(pieces);
}
