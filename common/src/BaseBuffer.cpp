/*
 * Keeps bytes in one malloc block with two sizes: the allocated m_nSize and the used m_nAvail,
 * which never exceeds it. Appending and replacing content go through SetBufferSize when the block
 * is too small; a failed realloc leaves the block and both sizes as they were. Sources inside the
 * object's own block are accepted, although growing may move it.
 */
#include "BaseBuffer.h"

#include <stdlib.h>
#include <string.h>

CBaseBuffer::CBaseBuffer() : m_pData(nullptr), m_nSize(0), m_nAvail(0) {}

CBaseBuffer::~CBaseBuffer()
{
    free(m_pData);
}

BOOL CBaseBuffer::SetBufferSize(unsigned int size)
{
    if (size == m_nSize)
        return TRUE;
    if (size == 0) {
        Delete();
        return TRUE;
    }
    unsigned char* data = static_cast<unsigned char*>(realloc(m_pData, size));
    if (!data)
        return FALSE;
    m_pData = data;
    m_nSize = size;
    // Shrinking cuts the content too, so that m_nAvail stays within the block.
    if (m_nAvail > size)
        m_nAvail = size;
    return TRUE;
}

BOOL CBaseBuffer::SetAvailSize(unsigned int avail)
{
    if (avail > m_nSize)
        return FALSE;
    m_nAvail = avail;
    return TRUE;
}

BOOL CBaseBuffer::AppendBuffer(const void* data, unsigned int count)
{
    if (count == 0)
        return TRUE;
    // The subtraction tests whether m_nAvail + count fits in 32 bits without overflowing itself.
    if (!data || count > 0xFFFFFFFFu - m_nAvail)
        return FALSE;
    unsigned int needed = m_nAvail + count;
    if (needed > m_nSize) {
        // The source may lie in our own storage, which realloc may move.
        size_t offset = 0;
        bool inside = m_pData && static_cast<const unsigned char*>(data) >= m_pData &&
                      static_cast<const unsigned char*>(data) < m_pData + m_nSize;
        if (inside)
            offset = static_cast<size_t>(static_cast<const unsigned char*>(data) - m_pData);
        // Doubling spares repeated small appends a realloc each time: a 100-byte block holding 90
        // bytes grows to 200 when 20 are added. The 64-bit type keeps the doubling from wrapping
        // before the cap below.
        unsigned long long grown = m_nSize < 64 ? 64 : static_cast<unsigned long long>(m_nSize) * 2;
        if (grown < needed)
            grown = needed;
        if (grown > 0xFFFFFFFFull)
            grown = 0xFFFFFFFFull;
        if (!SetBufferSize(static_cast<unsigned int>(grown)))
            return FALSE;
        if (inside)
            data = m_pData + offset;
    }
    memmove(m_pData + m_nAvail, data, count);
    m_nAvail = needed;
    return TRUE;
}

BOOL CBaseBuffer::SetBuffer(const void* data, unsigned int count)
{
    if (count == 0) {
        m_nAvail = 0;
        return TRUE;
    }
    if (!data)
        return FALSE;
    const unsigned char* src = static_cast<const unsigned char*>(data);
    if (m_pData && src >= m_pData && src < m_pData + m_nSize) {
        // Keeping a tail of our own content: move it to the front.
        if (src + count > m_pData + m_nSize)
            return FALSE;
        memmove(m_pData, src, count);
        m_nAvail = count;
        return TRUE;
    }
    // A larger block is kept when the new content is smaller.
    if (count > m_nSize && !SetBufferSize(count))
        return FALSE;
    memcpy(m_pData, src, count);
    m_nAvail = count;
    return TRUE;
}

void CBaseBuffer::Delete()
{
    free(m_pData);
    m_pData = nullptr;
    m_nSize = 0;
    m_nAvail = 0;
}
