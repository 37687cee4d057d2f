#pragma once
// Native stand-ins for the names that the platform's C runtime headers
// (string.h, stdio.h) add to the standard ones. The native build includes
// this header before every source, as those headers would supply them.
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>

int _vscprintf(const char* format, va_list args);
int _vsnprintf(char* buffer, size_t count, const char* format, va_list args);
int _vscwprintf(const wchar_t* format, va_list args);
int _vsnwprintf(wchar_t* buffer, size_t count, const wchar_t* format, va_list args);
int _stricmp(const char* a, const char* b);
// Paths of plain ASCII only; anything else fails.
FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
