/*
 * Keeps the text in one std::wstring, m_str, and gives callers int positions, with -1 for not
 * found. Out-of-range positions are clamped or refused here, because std::wstring would throw on
 * some of them. Conversion from narrow text and formatting both measure first and write second.
 * GetBuffer and GetBufferSetLength hand out m_str's own storage, so after writing there the caller
 * uses ReleaseBuffer to set the real length before using the string again.
 */
#include "CString.h"
#include "Language.h"

#include <algorithm>
#include <cwctype>
#include <stdio.h>

CString::CString(LPCSTR text)
{
    if (!text || !*text)
        return;
    // The count includes the terminator: "abc" gives 4, the string gets 3, and the second call's
    // last unit lands on the string's own terminator. A failed conversion gives 0 and leaves the
    // string empty.
    int n = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (n > 1) {
        m_str.resize(n - 1);
        ::MultiByteToWideChar(CP_ACP, 0, text, -1, &m_str[0], n);
    }
}

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t i = m_str.find(ch, start);
    return i == std::wstring::npos ? -1 : static_cast<int>(i);
}

int CString::Find(LPCWSTR sub, int start) const
{
    if (!sub || start < 0 || start > GetLength())
        return -1;
    size_t i = m_str.find(sub, start);
    return i == std::wstring::npos ? -1 : static_cast<int>(i);
}

int CString::ReverseFind(wchar_t ch) const
{
    size_t i = m_str.rfind(ch);
    return i == std::wstring::npos ? -1 : static_cast<int>(i);
}

CString CString::Left(int count) const
{
    count = std::max(0, std::min(count, GetLength()));
    return CString(m_str.c_str(), count);
}

CString CString::Right(int count) const
{
    count = std::max(0, std::min(count, GetLength()));
    return CString(m_str.c_str() + GetLength() - count, count);
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    // first is clamped before count, whose limit depends on it: Mid(2, 10) of "abcde" has 3
    // characters left and gives "cde".
    first = std::max(0, std::min(first, GetLength()));
    count = std::max(0, std::min(count, GetLength() - first));
    return CString(m_str.c_str() + first, count);
}

CString& CString::MakeUpper()
{
    if (!m_str.empty())
        ::CharUpperBuffW(&m_str[0], (DWORD)m_str.size());
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_str.empty())
        ::CharLowerBuffW(&m_str[0], (DWORD)m_str.size());
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_str.size() && std::iswspace(m_str[i]))
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && std::iswspace(m_str[n - 1]))
        --n;
    m_str.resize(n);
    return *this;
}

int CString::Replace(LPCWSTR from, LPCWSTR to)
{
    if (!from || !*from)
        return 0;
    std::wstring repl = to ? to : L"";
    size_t fromLen = wcslen(from);
    int count = 0;
    // The search resumes behind the inserted text, so a replacement that contains from is not
    // replaced again: "a" to "aa" turns "aba" into "aabaa" with count 2.
    for (size_t pos = m_str.find(from); pos != std::wstring::npos; pos = m_str.find(from, pos + repl.size())) {
        m_str.replace(pos, fromLen, repl);
        ++count;
    }
    return count;
}

int CString::Replace(wchar_t from, wchar_t to)
{
    int count = 0;
    for (wchar_t& c : m_str)
        if (c == from) { c = to; ++count; }
    return count;
}

int CString::Insert(int index, LPCWSTR text)
{
    index = std::max(0, std::min(index, GetLength()));
    if (text)
        m_str.insert(index, text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index >= 0 && index < GetLength() && count > 0)
        m_str.erase(index, count);
    return GetLength();
}

void CString::FormatRaw(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

// The C runtime's own wide formatter (msvcrt): %s is wide text, as on Windows.
void CString::FormatV(LPCWSTR format, va_list args)
{
    m_str.clear();
    if (!format)
        return;
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the real
    // formatting.
    va_list probe;
    va_copy(probe, args);
    int length = _vscwprintf(format, probe);
    va_end(probe);
    if (length <= 0)
        return;
    // One extra unit holds the terminator; written leaves it out, so the resize drops it: 42 by %d
    // needs 3 units and keeps 2.
    std::wstring out(length + 1, L'\0');
    int written = _vsnwprintf(&out[0], out.size(), format, args);
    if (written < 0)
        return;
    out.resize(written);
    m_str.swap(out);
}

BOOL CString::LoadString(UINT id) { return AfxLoadString(id, *this); }

CString AfxLoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

CString AfxCodePageToWide(UINT codePage, const char* text)
{
    CString wide;
    if (!text)
        return wide;
    int length = MultiByteToWideChar(codePage, 0, text, -1, nullptr, 0);
    if (length <= 1)
        return wide;
    MultiByteToWideChar(codePage, 0, text, -1, wide.GetBufferSetLength(length - 1), length);
    wide.ReleaseBuffer(length - 1);
    return wide;
}

LPWSTR CString::GetBuffer(int minLength)
{
    // Only grows, keeping the text; the added units are zero, so a later ReleaseBuffer(-1) can
    // still find the end.
    if (minLength > GetLength())
        m_str.resize(minLength);
    return &m_str[0];
}

LPWSTR CString::GetBufferSetLength(int length)
{
    m_str.resize(std::max(0, length));
    return &m_str[0];
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        newLength = static_cast<int>(wcsnlen(m_str.c_str(), m_str.size()));
    // The buffer is only ever cut: a newLength above its size is limited to the size.
    m_str.resize(std::min<size_t>(newLength, m_str.size()));
}
