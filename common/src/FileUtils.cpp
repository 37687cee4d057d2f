/*
 * Path, file and folder helpers on top of the Windows API. Functions that fill a text buffer clear
 * it first, so after most failures the caller finds an empty string. Where no size is passed, the
 * buffer must hold MAX_PATH characters. The name functions share NamePart and NamePartA, which
 * find where the last path component begins. File contents from ReadFileDataW belong to the caller
 * until ReleaseFileData.
 */
#include "FileUtils.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Returns a pointer into path, not a copy: "C:\a\b.txt" gives "b.txt", "C:b.txt" gives "b.txt" as
// well, and a path ending in a separator gives "".
const wchar_t* NamePart(const wchar_t* path)
{
    const wchar_t* name = path;
    for (const wchar_t* p = path; *p; ++p)
        if (IsSeparator(*p) || *p == L':')
            name = p + 1;
    return name;
}

const char* NamePartA(const char* path)
{
    // Scans by characters of the ANSI code page so that a trail byte equal to
    // '\' in a double-byte name is not taken for a separator.
    const char* name = path;
    for (const char* p = path; *p; p = CharNextA(p))
        if (*p == '\\' || *p == '/' || *p == ':')
            name = p + 1;
    return name;
}

} // namespace

VORN_COMMON_C BOOL GetProgramPathW(DWORD pid, wchar_t* out)
{
    if (!out)
        return FALSE;
    out[0] = 0;
    wchar_t path[MAX_PATH];
    DWORD length = 0;
    if (pid == 0 || pid == GetCurrentProcessId()) {
        length = GetModuleFileNameW(nullptr, path, MAX_PATH);
        // A path that does not fit is cut and reported with the full buffer size, so a length of
        // MAX_PATH counts as failure.
        if (length == 0 || length >= MAX_PATH)
            return FALSE;
    } else {
        // The limited right is enough for the path query and is granted for more processes than
        // full query access.
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
        if (!process)
            return FALSE;
        length = MAX_PATH;
        BOOL ok = QueryFullProcessImageNameW(process, 0, path, &length);
        CloseHandle(process);
        if (!ok || length >= MAX_PATH)
            return FALSE;
    }
    // Cuts the file name and the separator before it: "C:\App\tool.exe" becomes "C:\App". The cast
    // is fine because path is a local, writable array.
    wchar_t* name = const_cast<wchar_t*>(NamePart(path));
    if (name > path && IsSeparator(name[-1]))
        --name;
    *name = 0;
    wcscpy(out, path);
    return TRUE;
}

VORN_COMMON_C BOOL CombinePathNameW(wchar_t* out, const wchar_t* folder, const wchar_t* name)
{
    if (!out)
        return FALSE;
    // Cleared before the inputs are read, so folder and name must not point to out.
    out[0] = 0;
    if (!folder)
        folder = L"";
    if (!name)
        name = L"";
    // Separators on both sides of the joint are dropped and a single one is put back: "C:\data\"
    // and "\log.txt" give "C:\data\log.txt". With either part empty no separator is added.
    size_t folderLength = wcslen(folder);
    while (folderLength > 0 && IsSeparator(folder[folderLength - 1]))
        --folderLength;
    while (IsSeparator(*name))
        ++name;
    size_t nameLength = wcslen(name);
    bool separator = folderLength > 0 && nameLength > 0;
    // Reaching MAX_PATH is already too long, since the terminator needs a place too.
    if (folderLength + (separator ? 1 : 0) + nameLength >= MAX_PATH)
        return FALSE;
    wmemcpy(out, folder, folderLength);
    size_t at = folderLength;
    if (separator)
        out[at++] = L'\\';
    wmemcpy(out + at, name, nameLength);
    out[at + nameLength] = 0;
    return TRUE;
}

// Returns the byte count and hands the block over in *data. An empty file gives 0 and a null
// *data, just like a failure.
VORN_COMMON_C unsigned int ReadFileDataW(const wchar_t* path, unsigned char** data)
{
    if (!data)
        return 0;
    *data = nullptr;
    if (!path || !*path)
        return 0;
    // Sharing write access allows reading a file that another program holds open for writing.
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    LARGE_INTEGER size;
    unsigned int result = 0;
    // The upper limit keeps count + 1 below from wrapping to 0.
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < 0xFFFFFFFFll) {
        unsigned int count = static_cast<unsigned int>(size.QuadPart);
        unsigned char* buffer = static_cast<unsigned char*>(malloc(count + 1));
        if (buffer) {
            unsigned int done = 0;
            // ReadFile may deliver less than asked for, so reading goes on until count is reached.
            // A file that became shorter meanwhile ends the loop early and yields nothing rather
            // than a partial result.
            while (done < count) {
                DWORD got = 0;
                if (!ReadFile(file, buffer + done, count - done, &got, nullptr) || got == 0)
                    break;
                done += got;
            }
            if (done == count) {
                buffer[count] = 0;   // a terminator past the data, for text readers
                *data = buffer;
                result = count;
            } else {
                free(buffer);
            }
        }
    }
    CloseHandle(file);
    return result;
}

VORN_COMMON_C void ReleaseFileData(unsigned char* data)
{
    free(data);
}

VORN_COMMON_C BOOL IsFileExistW(const wchar_t* path)
{
    if (!path || !*path)
        return FALSE;
    DWORD attributes = GetFileAttributesW(path);
    // A directory of that name does not count as a file.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

VORN_COMMON_C BOOL GetFileVersionW(const wchar_t* modulePath, wchar_t* out, int size)
{
    if (!out || size < 1)
        return FALSE;
    out[0] = 0;
    if (!modulePath)
        return FALSE;
    DWORD handle = 0;
    DWORD length = GetFileVersionInfoSizeW(modulePath, &handle);
    if (length == 0)
        return FALSE;
    void* info = malloc(length);
    if (!info)
        return FALSE;
    BOOL ok = FALSE;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedLength = 0;
    if (GetFileVersionInfoW(modulePath, 0, length, info) &&
        VerQueryValueW(info, L"\\", reinterpret_cast<void**>(&fixed), &fixedLength) && fixed &&
        fixedLength >= sizeof(VS_FIXEDFILEINFO)) {
        // Each 32-bit half holds two numbers: dwFileVersionMS 0x00020005 prints as "2.5".
        int written = _snwprintf(out, static_cast<size_t>(size), L"%u.%u.%u.%u",
                                 HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                                 HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
        // _snwprintf returns a negative value when the text is cut, and exactly size when only the
        // terminator did not fit; both are failures.
        ok = written >= 0 && written < size;
        if (!ok)
            out[0] = 0;
    }
    // fixed points into info, so the block is freed after the formatting.
    free(info);
    return ok;
}

VORN_COMMON_C BOOL GetFileNameByDateW(wchar_t* out, const wchar_t* extension, const wchar_t* prefix,
                                      const wchar_t* suffix, int, int, int)
{
    if (!out)
        return FALSE;
    out[0] = 0;
    // Stamps are handed out strictly increasing, so two names asked for in the
    // same millisecond still differ.
    static volatile LONGLONG lastStamp = 0;
    FILETIME nowUtc;
    GetSystemTimeAsFileTime(&nowUtc);
    ULARGE_INTEGER ticks;
    ticks.LowPart = nowUtc.dwLowDateTime;
    ticks.HighPart = nowUtc.dwHighDateTime;
    // FILETIME counts steps of 100 ns, 10000 to the millisecond, the finest unit the name shows.
    LONGLONG stamp = static_cast<LONGLONG>(ticks.QuadPart / 10000);   // milliseconds
    for (;;) {
        LONGLONG last = lastStamp;
        // If the clock has not passed the last stamp, or was set back, the next free millisecond
        // is taken: last 1000 and clock 1000 give 1001.
        LONGLONG next = stamp > last ? stamp : last + 1;
        // The exchange succeeds only if no other thread has taken a stamp since last was read;
        // otherwise the loop tries again with the newer value.
        if (InterlockedCompareExchange64(&lastStamp, next, last) == last) {
            stamp = next;
            break;
        }
    }
    // The name is built from the stamp handed out, not from the clock, or the adjustment above
    // would be lost.
    ticks.QuadPart = static_cast<ULONGLONG>(stamp) * 10000;
    nowUtc.dwLowDateTime = ticks.LowPart;
    nowUtc.dwHighDateTime = ticks.HighPart;
    FILETIME local;
    SYSTEMTIME t;
    if (!FileTimeToLocalFileTime(&nowUtc, &local) || !FileTimeToSystemTime(&local, &t))
        return FALSE;

    const wchar_t* dot = L"";
    if (!extension)
        extension = L"";
    // The extension may come with or without its dot: "txt" and ".txt" both end the name in
    // ".txt".
    if (*extension && *extension != L'.')
        dot = L".";
    int written = _snwprintf(out, MAX_PATH, L"%s%04u%02u%02u_%02u%02u%02u_%03u%s%s%s",
                             prefix ? prefix : L"", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                             t.wSecond, t.wMilliseconds, suffix ? suffix : L"", dot, extension);
    if (written < 0 || written >= MAX_PATH) {
        out[0] = 0;
        return FALSE;
    }
    return TRUE;
}

VORN_COMMON_C BOOL GetFileShortNameW(wchar_t* out, const wchar_t* path)
{
    if (!out)
        return FALSE;
    out[0] = 0;
    if (!path)
        return FALSE;
    const wchar_t* name = NamePart(path);
    if (wcslen(name) >= MAX_PATH)
        return FALSE;
    wcscpy(out, name);
    return TRUE;
}

// A name without a dot is a success with an empty out; FALSE means bad arguments or too small a
// buffer. "x.tar.gz" gives "gz".
VORN_COMMON_C BOOL GetFileExtNameW(const wchar_t* path, wchar_t* out, int size)
{
    if (!out || size < 1)
        return FALSE;
    out[0] = 0;
    if (!path)
        return FALSE;
    // Searching the name part alone keeps a dot in a folder from counting, as in "v1.2\readme".
    const wchar_t* dot = wcsrchr(NamePart(path), L'.');
    if (!dot)
        return TRUE;
    size_t length = wcslen(dot + 1);
    if (length >= static_cast<size_t>(size))
        return FALSE;
    wcscpy(out, dot + 1);
    return TRUE;
}

VORN_COMMON_C BOOL GetFileExtNameA(const char* path, char* out, int size)
{
    if (!out || size < 1)
        return FALSE;
    out[0] = 0;
    if (!path)
        return FALSE;
    const char* dot = nullptr;
    for (const char* p = NamePartA(path); *p; p = CharNextA(p))
        if (*p == '.')
            dot = p;
    if (!dot)
        return TRUE;
    // Here size and length count bytes, so a double-byte character takes two.
    size_t length = strlen(dot + 1);
    if (length >= static_cast<size_t>(size))
        return FALSE;
    strcpy(out, dot + 1);
    return TRUE;
}

VORN_COMMON_C BOOL RecursiveCreateDirectoryW(const wchar_t* path)
{
    if (!path || !*path)
        return FALSE;
    size_t length = wcslen(path);
    if (length >= 32767)
        return FALSE;
    wchar_t* copy = static_cast<wchar_t*>(malloc((length + 1) * sizeof(wchar_t)));
    if (!copy)
        return FALSE;
    wcscpy(copy, path);
    // Trailing separators would otherwise make the last level appear twice.
    while (length > 0 && IsSeparator(copy[length - 1]))
        copy[--length] = 0;
    // Create each level in turn, skipping a drive ("C:") or server prefix.
    for (size_t i = 1; i <= length; ++i) {
        if (i == length || IsSeparator(copy[i])) {
            wchar_t saved = copy[i];
            // Ending the copy at this separator turns it into the path of one level; the character
            // is put back afterwards. "C:\a\b" yields "C:", which is skipped, then "C:\a" and
            // "C:\a\b".
            copy[i] = 0;
            // In a network path "\\server" is skipped because no further backslash follows, while
            // "\\server\share" is checked like a normal level.
            bool isRoot = (i == 2 && copy[1] == L':') || (i < 2) ||
                          (copy[0] == L'\\' && copy[1] == L'\\' && wcschr(copy + 2, L'\\') == nullptr);
            if (!isRoot) {
                DWORD attributes = GetFileAttributesW(copy);
                // The result is not tested here; the check of the full path after the loop
                // decides. A level created by another process in between therefore does no harm.
                if (attributes == INVALID_FILE_ATTRIBUTES)
                    CreateDirectoryW(copy, nullptr);
            }
            copy[i] = saved;
        }
    }
    DWORD attributes = GetFileAttributesW(copy);
    free(copy);
    // An existing directory counts as success, a file of the same name as failure.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
