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

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <string>

// The recursive type has to be set explicitly: with a default mutex, a thread entering a section
// it already holds could deadlock.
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

// The caller must hold cs on entry and holds it again on return, even after a timeout, which gives
// FALSE. Wake-ups may be spurious, so callers have to recheck their condition in a loop.
BOOL SleepConditionVariableCS(CONDITION_VARIABLE* cv, CRITICAL_SECTION* cs, DWORD milliseconds)
{
    if (milliseconds == INFINITE)
        return pthread_cond_wait(&cv->cond, &cs->mutex) == 0;
    // pthread_cond_timedwait takes an absolute time, not a duration. It is measured on
    // CLOCK_REALTIME because the condition variable was created with default attributes.
    timespec until;
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += static_cast<time_t>(milliseconds / 1000);
    until.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    // tv_nsec must stay below one second or the wait fails with EINVAL. At 10.7 s, a wait of 1500
    // ms first gives 11 s and 1,200,000,000 ns, which is carried over to 12 s and 200,000,000 ns.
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

namespace {

// An event or a mutex: what WaitForSingleObject waits on.
struct NativeObject {
    // Set at creation and decides which of the fields below count; IsSignalled and Acquire branch
    // on it.
    bool isMutex = false;
    // Guards the state fields for brief moments only. Holding the emulated mutex is recorded in
    // owner and count, not by keeping this locked.
    std::mutex lock;
    std::condition_variable changed;
    bool manualReset = false;      // event
    bool signalled = false;        // event
    std::thread::id owner;         // mutex: the holding thread, none when free
    int count = 0;                 // mutex: how often the owner holds it
};

// Call with object.lock held. A mutex also counts as signalled for the thread that already owns
// it, which lets that thread wait again without blocking itself.
bool IsSignalled(const NativeObject& object)
{
    return object.isMutex ? object.count == 0 || object.owner == std::this_thread::get_id() : object.signalled;
}

// Takes what IsSignalled just granted, under the same lock. A manual-reset event stays signalled
// and lets every waiter through; an automatic one is cleared, so one waiter consumes it.
void Acquire(NativeObject& object)
{
    if (object.isMutex) {
        object.owner = std::this_thread::get_id();
        ++object.count;
    } else if (!object.manualReset) {
        object.signalled = false;
    }
}

} // namespace

// The name is ignored, so two calls with the same name give two independent events.
HANDLE CreateEventW(void* /*attributes*/, BOOL manualReset, BOOL initialState, const wchar_t* /*name*/)
{
    NativeObject* event = new NativeObject;
    event->manualReset = manualReset != FALSE;
    event->signalled = initialState != FALSE;
    return event;
}

BOOL SetEvent(HANDLE handle)
{
    NativeObject* event = static_cast<NativeObject*>(handle);
    {
        std::lock_guard<std::mutex> hold(event->lock);
        event->signalled = true;
    }
    // All waiters are woken even for an automatic event: each rechecks under the lock, the first
    // to get it clears the signal and the others go back to waiting.
    event->changed.notify_all();
    return TRUE;
}

BOOL ResetEvent(HANDLE handle)
{
    NativeObject* event = static_cast<NativeObject*>(handle);
    std::lock_guard<std::mutex> hold(event->lock);
    event->signalled = false;
    return TRUE;
}

HANDLE CreateMutexW(void* /*attributes*/, BOOL initialOwner, const wchar_t* /*name*/)
{
    NativeObject* mutex = new NativeObject;
    mutex->isMutex = true;
    // Needs no lock, as no other thread can have the handle yet.
    if (initialOwner)
        Acquire(*mutex);
    return mutex;
}

BOOL ReleaseMutex(HANDLE handle)
{
    NativeObject* mutex = static_cast<NativeObject*>(handle);
    {
        std::lock_guard<std::mutex> hold(mutex->lock);
        // Only the owning thread may release; a free mutex or one held by another thread gives
        // FALSE and stays unchanged.
        if (mutex->count == 0 || mutex->owner != std::this_thread::get_id())
            return FALSE;
        // Each successful wait needs its own release: after two waits, the first release lowers
        // count to 1 and the thread remains the owner.
        if (--mutex->count == 0)
            mutex->owner = std::thread::id();
    }
    mutex->changed.notify_all();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    NativeObject* object = static_cast<NativeObject*>(handle);
    std::unique_lock<std::mutex> hold(object->lock);
    // Evaluated by the wait with the lock held, before sleeping and after each wake-up, so a
    // signal set earlier is not missed and a spurious wake-up does no harm. A timeout of 0 thus
    // merely polls.
    auto ready = [object] { return IsSignalled(*object); };
    if (milliseconds == INFINITE)
        object->changed.wait(hold, ready);
    else if (!object->changed.wait_for(hold, std::chrono::milliseconds(milliseconds), ready))
        return WAIT_TIMEOUT;
    // Still under the lock that saw the object signalled, so two threads cannot both take one
    // mutex or one automatic event.
    Acquire(*object);
    return WAIT_OBJECT_0;
}

// Frees the object at once, without counting users, so no thread may still be waiting on it or use
// the handle later.
BOOL CloseHandle(HANDLE handle)
{
    delete static_cast<NativeObject*>(handle);
    return TRUE;
}

void Sleep(DWORD milliseconds)
{
    timespec pause{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    // A signal can interrupt nanosleep, which then writes the remaining time back into pause, so
    // the loop sleeps only for the rest.
    while (nanosleep(&pause, &pause) != 0) {
    }
}

ULONGLONG GetTickCount64()
{
    timespec now;
    // The monotonic clock is not moved by changes to the system time, so differences between two
    // calls stay meaningful.
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<ULONGLONG>(now.tv_sec) * 1000u + static_cast<ULONGLONG>(now.tv_nsec / 1000000L);
}

void GetLocalTime(SYSTEMTIME* out)
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    tm local;
    localtime_r(&now.tv_sec, &local);
    // tm counts years from 1900 and months from 0, while SYSTEMTIME holds the full year and months
    // from 1.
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
    // The environment is read on the first call only; setting the variable later has no effect.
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
// Maps each mapping's start address to its size, because munmap needs a length that VirtualFree's
// callers do not give.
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
    // mprotect works on whole pages: address must lie on a page boundary, and a size ending inside
    // a page affects all of that page.
    return mprotect(address, size, ProtectionOf(protect)) == 0;
}

BOOL VirtualFree(void* address, size_t /*size*/, DWORD /*type*/)
{
    std::lock_guard<std::mutex> hold(g_reservationsLock);
    // Only the exact address returned by VirtualAlloc is found; one inside the mapping gives
    // FALSE.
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
    // Measuring consumes a va_list, so a copy is used and the caller can still format with args.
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
        // Sizes run 256, 1024, 4096 and so on up to 2^24. A text of 300 characters fails at 256
        // and returns 300 at 1024.
        std::wstring buffer(size, L'\0');
        va_list copy;
        va_copy(copy, args);
        int length = vswprintf(&buffer[0], size, format, copy);
        va_end(copy);
        // A negative result can mean a buffer too small or a conversion error; the latter fails at
        // every size and ends in -1.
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
