#pragma once
// Splitting wide text into pieces at separator characters.
#include "VORN_CommonApi.h"
#include "PtrArrayCtrl.h"

// Splits text at every character found in separators and appends the pieces
// to *pieces, in order, as zero-terminated wide strings (the separators are
// not part of them).
//
//   text, length     the text; a negative length reads up to its terminator
//   separators, separatorCount
//                    the separator characters; with none the text is one piece
//   skipEmpty        0 keeps empty pieces ("a\n\nb" gives "a", "", "b");
//                    nonzero leaves them out
//   maxPieces        above 0: at most that many pieces, the last one holding
//                    the rest of the text unsplit; 0 or below: no limit
//
// A separator ends the piece before it; a final separator does not start an
// empty piece after it: "a\n" gives "a", "\n" gives "", "" gives none. A
// carriage return right before a "\n" separator is part of the line end, not
// of the piece (a "\r" drawn would show as a box). So the readout text
// "Target Range: 2.50 m\r\n\r\n" split at "\n" gives the two pieces
// "Target Range: 2.50 m" and "".
//
// Returns the block that holds the pieces' characters, freed with
// Internal_DelArrayW once the pointers in *pieces are no longer used (the
// caller removes them from the array). NULL when there are no pieces or
// memory ran out; *pieces is then left as it was.
VORN_COMMON_C void* DevideStringByCharListW(const wchar_t* text, int length, const wchar_t* separators,
                                            int separatorCount, BOOL skipEmpty, CPtrArrayCtrl* pieces,
                                            int maxPieces);
// Frees the pieces returned by DevideStringByCharListW; NULL does nothing.
VORN_COMMON_C void Internal_DelArrayW(void* pieces);
