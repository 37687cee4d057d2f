#pragma once
// File and path helpers. Paths are wide unless the name ends in A.
#include "VORN_CommonApi.h"

// Folder of the executable of process pid (0 or the current id: this process),
// without a trailing backslash. out holds MAX_PATH characters. FALSE on failure.
VORN_COMMON_C BOOL GetProgramPathW(DWORD pid, wchar_t* out);
// out = folder + "\" + name (one separator); out holds MAX_PATH characters.
// FALSE (out empty) when the result does not fit.
VORN_COMMON_C BOOL CombinePathNameW(wchar_t* out, const wchar_t* folder, const wchar_t* name);
// Reads the whole file; returns its byte count and the data in *data (freed by
// ReleaseFileData), or 0 with *data NULL on failure or for an empty file.
VORN_COMMON_C unsigned int ReadFileDataW(const wchar_t* path, unsigned char** data);
VORN_COMMON_C void ReleaseFileData(unsigned char* data);
// TRUE when path names an existing file (not a folder).
VORN_COMMON_C BOOL IsFileExistW(const wchar_t* path);
// File version of a module as "a.b.c.d" into out (size characters). FALSE when absent.
VORN_COMMON_C BOOL GetFileVersionW(const wchar_t* modulePath, wchar_t* out, int size);
// out (MAX_PATH characters) = prefix + stamp + suffix + extension, the stamp
// being the local date and time "YYYYMMDD_HHMMSS_mmm". A missing dot is put
// before the extension. The three numbers are reserved. Two calls never give
// the same name in one process (the stamp is moved on by a millisecond).
VORN_COMMON_C BOOL GetFileNameByDateW(wchar_t* out, const wchar_t* extension, const wchar_t* prefix,
                                      const wchar_t* suffix, int reserved1, int reserved2, int reserved3);
// out (MAX_PATH characters) = the name part of path (after the last \ or /).
VORN_COMMON_C BOOL GetFileShortNameW(wchar_t* out, const wchar_t* path);
// out (size characters) = the extension of path's name part without its dot;
// always terminated, empty when there is none. FALSE for NULL arguments.
VORN_COMMON_C BOOL GetFileExtNameW(const wchar_t* path, wchar_t* out, int size);
VORN_COMMON_C BOOL GetFileExtNameA(const char* path, char* out, int size);
// Creates path and every missing folder above it. TRUE when it exists afterwards.
VORN_COMMON_C BOOL RecursiveCreateDirectoryW(const wchar_t* path);
