// CString: a wide-character string value.
//
// Format and AppendFormat keep the Windows meaning of the conversions: %s and
// %c take wide text, %S a narrow one, %lld / %I64d a 64-bit integer. They go
// through the C runtime's own wide formatter, never through MinGW's ANSI one.
// A CString may be passed to Format directly; it is handed on as LPCWSTR.
// LoadString reads the string table in the language the application chose
// (see Language.h), falling back to English.
#pragma once
#include "FrameworkBase.h"
#include <cstdarg>
#include <string>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCWSTR text) { if (text) m_str = text; }
    CString(LPCWSTR text, int length) { if (text && length > 0) m_str.assign(text, length); }
    CString(wchar_t ch, int repeat = 1) { if (repeat > 0) m_str.assign(repeat, ch); }
    // Narrow text is converted from the ANSI code page.
    CString(LPCSTR text);

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCWSTR text) { m_str = text ? text : L""; return *this; }
    CString& operator=(wchar_t ch) { m_str.assign(1, ch); return *this; }

    operator LPCWSTR() const { return m_str.c_str(); }
    LPCWSTR GetString() const { return m_str.c_str(); }
    int GetLength() const { return static_cast<int>(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    wchar_t GetAt(int i) const { return m_str[i]; }
    void SetAt(int i, wchar_t ch) { m_str[i] = ch; }
    wchar_t operator[](int i) const { return m_str[i]; }

    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(LPCWSTR s) { if (s) m_str += s; return *this; }
    CString& operator+=(wchar_t ch) { m_str += ch; return *this; }

    int Compare(LPCWSTR s) const { return wcscmp(GetString(), s ? s : L""); }
    int CompareNoCase(LPCWSTR s) const { return _wcsicmp(GetString(), s ? s : L""); }

    int Find(wchar_t ch, int start = 0) const;
    int Find(LPCWSTR sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    int Replace(LPCWSTR from, LPCWSTR to);
    int Replace(wchar_t from, wchar_t to);
    int Insert(int index, LPCWSTR text);
    int Delete(int index, int count = 1);

    // printf-style formatting with the Windows conversions (see the top of this file).
    template <typename... Args> void Format(LPCWSTR format, const Args&... args)
    {
        FormatRaw(format, PrintfArg(args)...);
    }
    template <typename... Args> void AppendFormat(LPCWSTR format, const Args&... args)
    {
        CString more;
        more.FormatRaw(format, PrintfArg(args)...);
        m_str += more.m_str;
    }
    void FormatV(LPCWSTR format, va_list args);

    // Loads string `id` of the string table in the chosen UI language; FALSE
    // (and an empty string) when neither that language nor English has it.
    BOOL LoadString(UINT id);

    // Direct access to the characters: room for at least minLength characters
    // plus the terminator. ReleaseBuffer(-1) takes the length up to the first zero.
    LPWSTR GetBuffer(int minLength = 0);
    LPWSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    void FormatRaw(LPCWSTR format, ...);
    static LPCWSTR PrintfArg(const CString& s) { return s.GetString(); }
    template <typename T> static const T& PrintfArg(const T& v) { return v; }

    std::wstring m_str;
};

inline CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
inline CString operator+(const CString& a, LPCWSTR b) { CString r(a); r += b; return r; }
inline CString operator+(LPCWSTR a, const CString& b) { CString r(a); r += b; return r; }
inline CString operator+(const CString& a, wchar_t b) { CString r(a); r += b; return r; }
inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCWSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, LPCWSTR b) { return a.Compare(b) != 0; }
inline bool operator!=(LPCWSTR a, const CString& b) { return b.Compare(a) != 0; }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }

// String `id` of the string table in the chosen UI language (CString::LoadString).
CString AfxLoadText(UINT id);
// Narrow text in the given code page (CP_ACP, CP_THREAD_ACP, ...) as wide
// text; empty for null text or text that does not convert.
CString AfxCodePageToWide(UINT codePage, const char* text);
