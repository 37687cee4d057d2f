#pragma once
// An ordered list of pointer-sized values: records owned (and deleted) by the
// list's owner, or plain numbers packed into a pointer.
#include "VORN_CommonApi.h"
#include <stdint.h>

// Match callback for FindData: nonzero when element matches key.
typedef int (*PtrMatchProc)(void* element, void* key);
// Compare callback for SortData: negative, zero or positive.
typedef int (*PtrCompareProc)(void* a, void* b);

class VORN_COMMON_API CPtrArrayCtrl {
public:
    CPtrArrayCtrl();
    virtual ~CPtrArrayCtrl();
    CPtrArrayCtrl(const CPtrArrayCtrl&) = delete;
    CPtrArrayCtrl& operator=(const CPtrArrayCtrl&) = delete;

    // Inserts value before index; -1 (or any index at or past the end) appends.
    // Returns the index it went to, or -1 when memory ran out.
    virtual int AddData(void* value, int index = -1);
    // The value at index, NULL when index is out of range.
    virtual void* GetAt(int index) const;
    // Replaces the value at index; FALSE when out of range.
    virtual BOOL SetAt(int index, void* value);
    virtual int GetCount() const;
    // Index of the first element for which match(element, key) is nonzero, or -1.
    virtual int FindData(void* key, PtrMatchProc match) const;
    // Removes count elements from index; returns the first removed element
    // (NULL when index is out of range). The caller frees what it owns.
    virtual void* RemoveAt(int index, int count = 1);
    virtual void RemoveAll();
    // Sorts elements [first, last] ascending (stable); -1, -1 sorts all.
    virtual void SortData(int first, int last, PtrCompareProc compare);
    // Moves count elements starting at index so that they start at position
    // (counted in the list as it is after taking them out). FALSE when the
    // range is out of bounds.
    virtual BOOL MoveData(int index, int count, int position);
    // The values as a contiguous array (valid until the next change).
    void** GetData() const { return m_pData; }
    // Makes room for at least capacity elements.
    BOOL Reserve(int capacity);

protected:
    void** m_pData;
    int m_nCount;
    int m_nCapacity;
};
