#pragma once
// A worker thread that runs one call of IThreadFuncInterface::ThreadProc.
#include "VORN_CommonApi.h"

class VORN_COMMON_API IThreadFuncInterface {
public:
    virtual ~IThreadFuncInterface() {}
    // The worker body; its result becomes the thread's exit code.
    virtual unsigned int ThreadProc(unsigned long long param) = 0;
};

class VORN_COMMON_API CBaseThread {
public:
    CBaseThread();
    ~CBaseThread();   // waits for a running thread
    CBaseThread(const CBaseThread&) = delete;
    CBaseThread& operator=(const CBaseThread&) = delete;

    // Starts a thread that calls func->ThreadProc(param) once. name labels the
    // thread for debuggers; stackSize 0 takes the default. FALSE when a thread
    // of this object still runs or none could be created.
    BOOL StartThread(const char* name, IThreadFuncInterface* func, unsigned long long param,
                     int priority = 0, unsigned int stackSize = 0x400000, int flags = 0);
    // Returns once the thread's ThreadProc has returned (at once when none
    // runs). Callers raise their own stop flag first.
    void StopThread();
    BOOL IsRunning() const;

private:
    static unsigned __stdcall Entry(void* self);
    HANDLE m_hThread;
    IThreadFuncInterface* m_pFunc;
    unsigned long long m_nParam;
    volatile LONG m_bRunning;
    char m_szName[64];
};
