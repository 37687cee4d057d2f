/*
 * A growable array of untyped pointers. It owns its slot memory but never the objects the pointers
 * refer to, so removing entries or destroying the array frees none of them. Growth goes through
 * Reserve, which AddData calls before it shifts anything; the other operations work within the
 * slots already there.
 */
#include "PtrArrayCtrl.h"
#include "PtrListCtrl.h"

#include <stdlib.h>
#include <string.h>
#include <algorithm>

CPtrArrayCtrl::CPtrArrayCtrl() : m_pData(nullptr), m_nCount(0), m_nCapacity(0) {}

CPtrArrayCtrl::~CPtrArrayCtrl()
{
    free(m_pData);
}

BOOL CPtrArrayCtrl::Reserve(int capacity)
{
    if (capacity <= m_nCapacity)
        return TRUE;
    // Capacity starts at 8 and doubles, so repeated appends seldom reallocate. A larger request
    // wins: from 8, asking for 100 gives 100.
    int grown = m_nCapacity < 8 ? 8 : m_nCapacity * 2;
    if (grown < capacity)
        grown = capacity;
    // The result goes into a local first, because a failed realloc leaves the old block valid and
    // m_pData must keep pointing at it.
    void** data = static_cast<void**>(realloc(m_pData, sizeof(void*) * static_cast<size_t>(grown)));
    if (!data)
        return FALSE;
    m_pData = data;
    m_nCapacity = grown;
    return TRUE;
}

int CPtrArrayCtrl::AddData(void* value, int index)
{
    if (!Reserve(m_nCount + 1))
        return -1;
    // Any index outside 0..m_nCount means append. The return value is the position really used.
    if (index < 0 || index > m_nCount)
        index = m_nCount;
    memmove(m_pData + index + 1, m_pData + index, sizeof(void*) * static_cast<size_t>(m_nCount - index));
    m_pData[index] = value;
    ++m_nCount;
    return index;
}

void* CPtrArrayCtrl::GetAt(int index) const
{
    // Null also comes back for a stored null pointer, so callers that store nulls must check the
    // index themselves.
    if (index < 0 || index >= m_nCount)
        return nullptr;
    return m_pData[index];
}

BOOL CPtrArrayCtrl::SetAt(int index, void* value)
{
    if (index < 0 || index >= m_nCount)
        return FALSE;
    m_pData[index] = value;
    return TRUE;
}

int CPtrArrayCtrl::GetCount() const
{
    return m_nCount;
}

int CPtrArrayCtrl::FindData(void* key, PtrMatchProc match) const
{
    if (!match)
        return -1;
    // The stored pointer is the first argument of match and the key the second; the lowest
    // matching index wins.
    for (int i = 0; i < m_nCount; ++i)
        if (match(m_pData[i], key))
            return i;
    return -1;
}

void* CPtrArrayCtrl::RemoveAt(int index, int count)
{
    if (index < 0 || index >= m_nCount || count < 1)
        return nullptr;
    if (count > m_nCount - index)
        count = m_nCount - index;
    // Only the first removed pointer is returned. When count is above 1, the caller must fetch the
    // others beforehand if it has to free them.
    void* first = m_pData[index];
    memmove(m_pData + index, m_pData + index + count,
            sizeof(void*) * static_cast<size_t>(m_nCount - index - count));
    m_nCount -= count;
    return first;
}

void CPtrArrayCtrl::RemoveAll()
{
    // The capacity stays, so refilling needs no new allocation.
    m_nCount = 0;
}

void CPtrArrayCtrl::SortData(int first, int last, PtrCompareProc compare)
{
    if (!compare || m_nCount < 2)
        return;
    if (first < 0)
        first = 0;
    // last is inclusive, and a negative value means the final entry, so SortData(-1, -1, compare)
    // sorts everything. Entries that compare equal keep their order.
    if (last < 0 || last >= m_nCount)
        last = m_nCount - 1;
    if (first >= last)
        return;
    std::stable_sort(m_pData + first, m_pData + last + 1,
                     [compare](void* a, void* b) { return compare(a, b) < 0; });
}

BOOL CPtrArrayCtrl::MoveData(int index, int count, int position)
{
    if (index < 0 || count < 1 || index + count > m_nCount)
        return FALSE;
    // position is where the block starts after the move. Moving two entries from index 1 to
    // position 3 turns A B C D E into A D E B C; 3 is also the highest position allowed there.
    int rest = m_nCount - count;
    if (position < 0 || position > rest)
        return FALSE;
    if (position == index)
        return TRUE;
    // Rotating the span between the block and its target moves the block
    // without a temporary copy.
    if (position < index)
        std::rotate(m_pData + position, m_pData + index, m_pData + index + count);
    else
        std::rotate(m_pData + index, m_pData + index + count, m_pData + position + count);
    return TRUE;
}

CPtrListCtrl::CPtrListCtrl() {}
CPtrListCtrl::~CPtrListCtrl() {}
