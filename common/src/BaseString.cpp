/*
 * Owns zero-terminated narrow and wide text, one malloc block per object; the two classes work
 * alike. A null m_pText stands for the empty string, for which GetString hands out a literal
 * instead. Setting and formatting complete the new text in a fresh block before freeing the old
 * one, so a failed allocation keeps the old text.
 */
#include "BaseString.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

// Formatting uses the C runtime's own (msvcrt) functions so that a wide %s
// keeps its Windows meaning.

CBaseStringA::CBaseStringA() : m_pText(nullptr), m_nLength(0) {}
CBaseStringA::CBaseStringA(const char* text) : CBaseStringA() { SetString(text); }
// Passing the length along copies text with embedded zeros whole, where strlen would stop at the
// first one.
CBaseStringA::CBaseStringA(const CBaseStringA& other) : CBaseStringA() { SetString(other.GetString(), other.m_nLength); }
CBaseStringA::~CBaseStringA() { free(m_pText); }

CBaseStringA& CBaseStringA::operator=(const CBaseStringA& other)
{
    if (this != &other)
        SetString(other.GetString(), other.m_nLength);
    return *this;
}

BOOL CBaseStringA::SetString(const char* text, int length)
{
    if (!text) {
        Empty();
        return TRUE;
    }
    // A negative length means the text is measured up to its terminator; otherwise text must hold
    // at least length characters and needs no terminator.
    if (length < 0)
        length = static_cast<int>(strlen(text));
    char* copy = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
    if (!copy)
        return FALSE;
    memcpy(copy, text, static_cast<size_t>(length));
    copy[length] = 0;
    // Freed only after the copy, because text may point into the old block: SetString(GetString()
    // + 2) on "abcd" gives "cd".
    free(m_pText);
    m_pText = copy;
    m_nLength = length;
    return TRUE;
}

const char* CBaseStringA::GetString() const { return m_pText ? m_pText : ""; }

void CBaseStringA::Empty()
{
    free(m_pText);
    m_pText = nullptr;
    m_nLength = 0;
}

// Returns the new length, or -1 with the old text kept when format is null, measuring fails or
// memory runs out.
int CBaseStringA::FormatV(const char* format, va_list args)
{
    if (!format)
        return -1;
    // The arguments are walked twice, first to measure and then to write. The first walk uses up
    // its va_list, so it works on a copy.
    va_list probe;
    va_copy(probe, args);
    int length = _vscprintf(format, probe);
    va_end(probe);
    if (length < 0)
        return -1;
    char* text = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
    if (!text)
        return -1;
    _vsnprintf(text, static_cast<size_t>(length) + 1, format, args);
    text[length] = 0;
    // Arguments may refer to the old text, so it has to live until the formatting is done.
    free(m_pText);
    m_pText = text;
    m_nLength = length;
    return length;
}

int CBaseStringA::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int length = FormatV(format, args);
    va_end(args);
    return length;
}

CBaseStringW::CBaseStringW() : m_pText(nullptr), m_nLength(0) {}
CBaseStringW::CBaseStringW(const wchar_t* text) : CBaseStringW() { SetString(text); }
CBaseStringW::CBaseStringW(const CBaseStringW& other) : CBaseStringW() { SetString(other.GetString(), other.m_nLength); }
CBaseStringW::~CBaseStringW() { free(m_pText); }

CBaseStringW& CBaseStringW::operator=(const CBaseStringW& other)
{
    if (this != &other)
        SetString(other.GetString(), other.m_nLength);
    return *this;
}

BOOL CBaseStringW::SetString(const wchar_t* text, int length)
{
    if (!text) {
        Empty();
        return TRUE;
    }
    if (length < 0)
        length = static_cast<int>(wcslen(text));
    wchar_t* copy = static_cast<wchar_t*>(malloc((static_cast<size_t>(length) + 1) * sizeof(wchar_t)));
    if (!copy)
        return FALSE;
    // length counts characters while memcpy counts bytes, hence the factor.
    memcpy(copy, text, static_cast<size_t>(length) * sizeof(wchar_t));
    copy[length] = 0;
    free(m_pText);
    m_pText = copy;
    m_nLength = length;
    return TRUE;
}

const wchar_t* CBaseStringW::GetString() const { return m_pText ? m_pText : L""; }

void CBaseStringW::Empty()
{
    free(m_pText);
    m_pText = nullptr;
    m_nLength = 0;
}

int CBaseStringW::FormatV(const wchar_t* format, va_list args)
{
    if (!format)
        return -1;
    va_list probe;
    va_copy(probe, args);
    int length = _vscwprintf(format, probe);
    va_end(probe);
    if (length < 0)
        return -1;
    // _vscwprintf counts wide characters without the terminator: a result of 5 characters takes (5
    // + 1) * 2 = 12 bytes with the 2-byte wchar_t of Windows.
    wchar_t* text = static_cast<wchar_t*>(malloc((static_cast<size_t>(length) + 1) * sizeof(wchar_t)));
    if (!text)
        return -1;
    _vsnwprintf(text, static_cast<size_t>(length) + 1, format, args);
    text[length] = 0;
    free(m_pText);
    m_pText = text;
    m_nLength = length;
    return length;
}

int CBaseStringW::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    int length = FormatV(format, args);
    va_end(args);
    return length;
}
