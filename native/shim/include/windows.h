#pragma once
// Native (Linux) stand-in for the handful of platform declarations that the
// window-free code uses: basic types, critical sections and condition
// variables, events and mutexes, interlocked exchange, time, debug output and
// a few CRT names.
// Only the native sanitizer and fuzzing build sees this folder; the program
// itself is built against the real platform headers.
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <wchar.h>
#include <pthread.h>

// No DLLs natively: export and import decorations vanish.
#define __declspec(x)
#define __stdcall
#define WINAPI

typedef int BOOL;
#define TRUE 1
#define FALSE 0
typedef unsigned char BYTE;
typedef uint16_t WORD;
// 32 bits, as on Windows (where long is 32 bits too): a value that does not
// fit is cut here as it is there, and the sanitizers see it.
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef unsigned int UINT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef uintptr_t UINT_PTR;
typedef int16_t INT16;
typedef int32_t INT32;
typedef uint32_t UINT32;
typedef void* HANDLE;

#define MAX_PATH 260
#define INFINITE 0xFFFFFFFFu

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct SYSTEMTIME {
    WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

// Recursive on one thread, as the platform's critical section is.
struct CRITICAL_SECTION {
    pthread_mutex_t mutex;
};
struct CONDITION_VARIABLE {
    pthread_cond_t cond;
};

void InitializeCriticalSection(CRITICAL_SECTION* cs);
void DeleteCriticalSection(CRITICAL_SECTION* cs);
void EnterCriticalSection(CRITICAL_SECTION* cs);
void LeaveCriticalSection(CRITICAL_SECTION* cs);
void InitializeConditionVariable(CONDITION_VARIABLE* cv);
BOOL SleepConditionVariableCS(CONDITION_VARIABLE* cv, CRITICAL_SECTION* cs, DWORD milliseconds);
void WakeAllConditionVariable(CONDITION_VARIABLE* cv);
LONG InterlockedExchange(volatile LONG* target, LONG value);

// Events (manual or automatic reset), mutexes (recursive, owned by a thread)
// and waiting on either; CloseHandle frees one. A native mutex is never
// abandoned.
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_ABANDONED 0x00000080u
#define WAIT_TIMEOUT 0x00000102u
HANDLE CreateEventW(void* attributes, BOOL manualReset, BOOL initialState, const wchar_t* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
HANDLE CreateMutexW(void* attributes, BOOL initialOwner, const wchar_t* name);
BOOL ReleaseMutex(HANDLE mutex);
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
BOOL CloseHandle(HANDLE object);

void Sleep(DWORD milliseconds);
ULONGLONG GetTickCount64();
void GetLocalTime(SYSTEMTIME* time);
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();
// Written to stderr when VORN_NATIVE_DEBUG_OUTPUT is set, dropped otherwise.
void OutputDebugStringA(const char* text);

// Memory pages (the tests' guard pages).
#define MEM_COMMIT 0x1000
#define MEM_RESERVE 0x2000
#define MEM_RELEASE 0x8000
#define PAGE_NOACCESS 0x01
#define PAGE_READWRITE 0x04
struct SYSTEM_INFO {
    DWORD dwPageSize;
};
void GetSystemInfo(SYSTEM_INFO* info);
void* VirtualAlloc(void* address, size_t size, DWORD type, DWORD protect);
BOOL VirtualProtect(void* address, size_t size, DWORD protect, DWORD* oldProtect);
BOOL VirtualFree(void* address, size_t size, DWORD type);

#include "NativeCrt.h"
