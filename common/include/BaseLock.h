/*
 * Wraps a Windows critical section and pairs it with a scope object that keeps a pointer to it.
 */
#pragma once
// A lock between threads (recursive on one thread) and its scoped holder.
#include "VORN_CommonApi.h"

class VORN_COMMON_API CBaseLock {
public:
    CBaseLock();
    ~CBaseLock();
    // A CRITICAL_SECTION must not be copied or moved once initialized.
    CBaseLock(const CBaseLock&) = delete;
    CBaseLock& operator=(const CBaseLock&) = delete;
    void Lock();
    void Unlock();
private:
    CRITICAL_SECTION m_cs;
};

class VORN_COMMON_API CAutoBaseLock {
public:
    explicit CAutoBaseLock(CBaseLock* lock);
    // Delegates, so both forms take the lock the same way.
    explicit CAutoBaseLock(CBaseLock& lock) : CAutoBaseLock(&lock) {}
    ~CAutoBaseLock();
    CAutoBaseLock(const CAutoBaseLock&) = delete;
    CAutoBaseLock& operator=(const CAutoBaseLock&) = delete;
private:
    CBaseLock* m_pLock;
};
