#pragma once
// Text to value conversion for settings and parameter files.
#include "VORN_CommonApi.h"

enum {
    VALUE_TYPE_FLAG = 2,     // out: int, decimal with optional sign (nonzero = on)
    VALUE_TYPE_INT32 = 5,    // out: int, decimal with optional sign
    VALUE_TYPE_UINT32 = 6,   // out: unsigned int, decimal or "0x" hexadecimal
    VALUE_TYPE_DOUBLE = 10,  // out: double, decimal with optional fraction and exponent
};

// Converts the first length characters of text (stopping early at a NUL) to
// the given type. Leading and trailing blanks are allowed; anything else
// after the number, an empty text or an out-of-range value fails. Returns
// TRUE on success; on failure out is left unchanged.
VORN_COMMON_C BOOL DigtalStringToValue(const char* text, int length, void* out, int type);
