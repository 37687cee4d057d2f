/*
 * Runs an IThreadFuncInterface body on a Windows thread: StartThread creates it, Entry calls
 * ThreadProc and clears m_bRunning when that returns. StopThread does not ask the body to end, it
 * waits without limit, so the body must have its own reason to return. The destructor waits the
 * same way. An object can be started again once the previous run has ended.
 */
#include "BaseThread.h"

#include <process.h>
#include <string.h>

CBaseThread::CBaseThread() : m_hThread(nullptr), m_pFunc(nullptr), m_nParam(0), m_bRunning(0)
{
    m_szName[0] = 0;
}

CBaseThread::~CBaseThread()
{
    StopThread();
}

unsigned __stdcall CBaseThread::Entry(void* self)
{
    CBaseThread* thread = static_cast<CBaseThread*>(self);
    unsigned int result = thread->m_pFunc->ThreadProc(thread->m_nParam);
    InterlockedExchange(&thread->m_bRunning, 0);
    return result;
}

BOOL CBaseThread::StartThread(const char* name, IThreadFuncInterface* func, unsigned long long param,
                              int priority, unsigned int stackSize, int /*flags*/)
{
    if (!func)
        return FALSE;
    if (m_hThread) {
        if (WaitForSingleObject(m_hThread, 0) != WAIT_OBJECT_0)
            return FALSE;   // the previous run has not ended
        CloseHandle(m_hThread);
        m_hThread = nullptr;
    }
    strncpy(m_szName, name ? name : "", sizeof(m_szName) - 1);
    m_szName[sizeof(m_szName) - 1] = 0;
    m_pFunc = func;
    m_nParam = param;
    // Set before the thread exists; set afterwards, it could overwrite the 0 that a short body
    // stores at its end.
    InterlockedExchange(&m_bRunning, 1);
    // Created suspended so that m_hThread, the priority and the name are in place before the body
    // runs.
    uintptr_t handle = _beginthreadex(nullptr, stackSize, &CBaseThread::Entry, this,
                                      CREATE_SUSPENDED | STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!handle) {
        InterlockedExchange(&m_bRunning, 0);
        return FALSE;
    }
    m_hThread = reinterpret_cast<HANDLE>(handle);
    if (priority)
        SetThreadPriority(m_hThread, priority);
    if (m_szName[0]) {
        wchar_t wide[64];
        if (MultiByteToWideChar(CP_ACP, 0, m_szName, -1, wide, 64) > 0) {
            typedef HRESULT(WINAPI * SetDescription)(HANDLE, PCWSTR);
            // Looked up at run time because older Windows versions lack SetThreadDescription; the
            // thread then runs without a name.
            SetDescription set = reinterpret_cast<SetDescription>(reinterpret_cast<void*>(
                GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
            if (set)
                set(m_hThread, wide);
        }
    }
    ResumeThread(m_hThread);
    return TRUE;
}

// Called from the worker itself it returns at once and keeps the handle, which a later StopThread
// or StartThread from another thread closes.
void CBaseThread::StopThread()
{
    if (!m_hThread)
        return;
    // The worker may be the caller itself (a body that stops its own thread).
    if (GetThreadId(m_hThread) != GetCurrentThreadId())
        WaitForSingleObject(m_hThread, INFINITE);
    else
        return;
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    InterlockedExchange(&m_bRunning, 0);
}

BOOL CBaseThread::IsRunning() const
{
    return m_bRunning != 0;
}
