// The native stand-ins declared in the shim's windows.h, over POSIX.
#include <windows.h>

#include "NativePath.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>

void InitializeCriticalSection(CRITICAL_SECTION* cs)
{
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&cs->mutex, &attr);
    pthread_mutexattr_destroy(&attr);
}

void DeleteCriticalSection(CRITICAL_SECTION* cs) { pthread_mutex_destroy(&cs->mutex); }
void EnterCriticalSection(CRITICAL_SECTION* cs) { pthread_mutex_lock(&cs->mutex); }
void LeaveCriticalSection(CRITICAL_SECTION* cs) { pthread_mutex_unlock(&cs->mutex); }

void InitializeConditionVariable(CONDITION_VARIABLE* cv) { pthread_cond_init(&cv->cond, nullptr); }
void WakeAllConditionVariable(CONDITION_VARIABLE* cv) { pthread_cond_broadcast(&cv->cond); }

BOOL SleepConditionVariableCS(CONDITION_VARIABLE* cv, CRITICAL_SECTION* cs, DWORD milliseconds)
{
    if (milliseconds == INFINITE)
        return pthread_cond_wait(&cv->cond, &cs->mutex) == 0;
    timespec until;
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += static_cast<time_t>(milliseconds / 1000);
    until.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    if (until.tv_nsec >= 1000000000L) {
        until.tv_nsec -= 1000000000L;
        ++until.tv_sec;
    }
    return pthread_cond_timedwait(&cv->cond, &cs->mutex, &until) == 0;
}

LONG InterlockedExchange(volatile LONG* target, LONG value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

void Sleep(DWORD milliseconds)
{
    timespec pause{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0) {
    }
}

ULONGLONG GetTickCount64()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<ULONGLONG>(now.tv_sec) * 1000u + static_cast<ULONGLONG>(now.tv_nsec / 1000000L);
}

void GetLocalTime(SYSTEMTIME* out)
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    tm local;
    localtime_r(&now.tv_sec, &local);
    out->wYear = static_cast<WORD>(local.tm_year + 1900);
    out->wMonth = static_cast<WORD>(local.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(local.tm_wday);
    out->wDay = static_cast<WORD>(local.tm_mday);
    out->wHour = static_cast<WORD>(local.tm_hour);
    out->wMinute = static_cast<WORD>(local.tm_min);
    out->wSecond = static_cast<WORD>(local.tm_sec);
    out->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000L);
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }

void OutputDebugStringA(const char* text)
{
    static const bool shown = getenv("VORN_NATIVE_DEBUG_OUTPUT") != nullptr;
    if (shown && text)
        fputs(text, stderr);
}

void GetSystemInfo(SYSTEM_INFO* info)
{
    memset(info, 0, sizeof *info);
    info->dwPageSize = static_cast<DWORD>(sysconf(_SC_PAGESIZE));
}

static int ProtectionOf(DWORD protect)
{
    return protect == PAGE_READWRITE ? PROT_READ | PROT_WRITE : PROT_NONE;
}

// MEM_RELEASE frees a whole reservation by its address alone.
static std::mutex g_reservationsLock;
static std::map<void*, size_t> g_reservations;

void* VirtualAlloc(void* address, size_t size, DWORD /*type*/, DWORD protect)
{
    void* p = mmap(address, size, ProtectionOf(protect), MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    std::lock_guard<std::mutex> hold(g_reservationsLock);
    g_reservations[p] = size;
    return p;
}

BOOL VirtualProtect(void* address, size_t size, DWORD protect, DWORD* oldProtect)
{
    if (oldProtect)
        *oldProtect = PAGE_READWRITE;
    return mprotect(address, size, ProtectionOf(protect)) == 0;
}

BOOL VirtualFree(void* address, size_t /*size*/, DWORD /*type*/)
{
    std::lock_guard<std::mutex> hold(g_reservationsLock);
    auto found = g_reservations.find(address);
    if (found == g_reservations.end())
        return FALSE;
    munmap(address, found->second);
    g_reservations.erase(found);
    return TRUE;
}

int _vscprintf(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    int length = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    return length;
}

int _vsnprintf(char* buffer, size_t count, const char* format, va_list args)
{
    return vsnprintf(buffer, count, format, args);
}

int _vscwprintf(const wchar_t* format, va_list args)
{
    // The wide printf family has no counting mode: grow until it fits.
    for (size_t size = 256; size <= (1u << 24); size *= 4) {
        std::wstring buffer(size, L'\0');
        va_list copy;
        va_copy(copy, args);
        int length = vswprintf(&buffer[0], size, format, copy);
        va_end(copy);
        if (length >= 0)
            return length;
    }
    return -1;
}

int _vsnwprintf(wchar_t* buffer, size_t count, const wchar_t* format, va_list args)
{
    return vswprintf(buffer, count, format, args);
}

int _stricmp(const char* a, const char* b) { return strcasecmp(a, b); }

FILE* _wfopen(const wchar_t* path, const wchar_t* mode)
{
    std::string narrowPath, narrowMode;
    if (!NarrowAsciiPath(path, &narrowPath) || !NarrowAsciiPath(mode, &narrowMode))
        return nullptr;
    return fopen(narrowPath.c_str(), narrowMode.c_str());
}
