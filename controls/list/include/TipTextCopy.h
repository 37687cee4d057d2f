#pragma once
// Copying a tooltip's text into the fixed buffer of a TTN_NEEDTEXT notification.
#include "FrameworkBase.h"

// Copies as many whole characters of text (length characters) as fit into
// buffer of bufferChars, terminator included; a surrogate pair is never
// split. Returns the characters copied.
int CopyTipText(LPCWSTR text, int length, wchar_t* buffer, int bufferChars);

// Converts, with codePage, as many whole characters of text as fit into
// bufferBytes (terminator included) and at most bufferBytes - 1 characters;
// the buffer is always terminated. Returns the bytes written before the
// terminator.
int CopyTipTextNarrow(UINT codePage, LPCWSTR text, int length, char* buffer, int bufferBytes);
