/*
 * Wraps a critical section, which its owning thread may enter again, and a scope guard that does
 * nothing for a null lock.
 */
#include "BaseLock.h"

CBaseLock::CBaseLock() { InitializeCriticalSection(&m_cs); }
CBaseLock::~CBaseLock() { DeleteCriticalSection(&m_cs); }
void CBaseLock::Lock() { EnterCriticalSection(&m_cs); }
void CBaseLock::Unlock() { LeaveCriticalSection(&m_cs); }

CAutoBaseLock::CAutoBaseLock(CBaseLock* lock) : m_pLock(lock)
{
    if (m_pLock)
        m_pLock->Lock();
}

CAutoBaseLock::~CAutoBaseLock()
{
    if (m_pLock)
        m_pLock->Unlock();
}
