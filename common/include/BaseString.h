#pragma once
// Small owned strings, narrow and wide.
#include "VORN_CommonApi.h"
#include <stdarg.h>

class VORN_COMMON_API CBaseStringA {
public:
    CBaseStringA();
    CBaseStringA(const char* text);
    CBaseStringA(const CBaseStringA& other);
    CBaseStringA& operator=(const CBaseStringA& other);
    ~CBaseStringA();

    // printf-style; replaces the content. Returns the new length, -1 on failure.
    int Format(const char* format, ...);
    int FormatV(const char* format, va_list args);
    BOOL SetString(const char* text, int length = -1);
    // Never NULL: an empty string when nothing is held.
    const char* GetString() const;
    int GetLength() const { return m_nLength; }
    void Empty();

private:
    char* m_pText;
    int m_nLength;
};

class VORN_COMMON_API CBaseStringW {
public:
    CBaseStringW();
    CBaseStringW(const wchar_t* text);
    CBaseStringW(const CBaseStringW& other);
    CBaseStringW& operator=(const CBaseStringW& other);
    ~CBaseStringW();

    // printf-style with the Windows meaning of %s (a wide string).
    int Format(const wchar_t* format, ...);
    int FormatV(const wchar_t* format, va_list args);
    BOOL SetString(const wchar_t* text, int length = -1);
    const wchar_t* GetString() const;
    int GetLength() const { return m_nLength; }
    void Empty();

private:
    wchar_t* m_pText;
    int m_nLength;
};
