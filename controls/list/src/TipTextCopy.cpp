#include "TipTextCopy.h"

namespace {
// The longest prefix of at most limit characters that ends on a whole character.
int WholeCharacters(LPCWSTR text, int length, int limit)
{
    int count = length < limit ? length : limit;
    if (count > 0 && count < length && IS_HIGH_SURROGATE(text[count - 1]) && IS_LOW_SURROGATE(text[count]))
        --count;
    return count;
}
}  // namespace

int CopyTipText(LPCWSTR text, int length, wchar_t* buffer, int bufferChars)
{
    if (bufferChars <= 0)
        return 0;
    const int count = WholeCharacters(text, length, bufferChars - 1);
    for (int i = 0; i < count; ++i)
        buffer[i] = text[i];
    buffer[count] = L'\0';
    return count;
}

int CopyTipTextNarrow(UINT codePage, LPCWSTR text, int length, char* buffer, int bufferBytes)
{
    if (bufferBytes <= 0)
        return 0;
    const int room = bufferBytes - 1;
    // Fewer characters until their conversion fits: a double-byte code page
    // needs two bytes for most characters.
    for (int count = WholeCharacters(text, length, room); count > 0;
         count = WholeCharacters(text, length, count - 1)) {
        const int bytes = ::WideCharToMultiByte(codePage, 0, text, count, nullptr, 0, nullptr, nullptr);
        if (bytes > 0 && bytes <= room) {
            const int written = ::WideCharToMultiByte(codePage, 0, text, count, buffer, room, nullptr, nullptr);
            if (written > 0) {
                buffer[written] = '\0';
                return written;
            }
        }
    }
    buffer[0] = '\0';
    return 0;
}
