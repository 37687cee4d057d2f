#pragma once
// A growable byte buffer: a storage of "buffer size" bytes of which the first
// "available size" hold data.
#include "VORN_CommonApi.h"

class VORN_COMMON_API CBaseBuffer {
public:
    CBaseBuffer();
    ~CBaseBuffer();
    CBaseBuffer(const CBaseBuffer&) = delete;
    CBaseBuffer& operator=(const CBaseBuffer&) = delete;

    // Appends count bytes (data may lie inside this buffer). FALSE when memory ran out.
    BOOL AppendBuffer(const void* data, unsigned int count);
    // Makes the given bytes the whole content. data may point inside this
    // buffer's own storage (it is moved, not copied from freed memory).
    BOOL SetBuffer(const void* data, unsigned int count);
    // First held byte (NULL while no storage exists).
    unsigned char* GetBuffer() const { return m_pData; }
    unsigned int GetAvailSize() const { return m_nAvail; }
    unsigned int GetBufferSize() const { return m_nSize; }
    // Grows or shrinks the storage to size bytes, keeping what fits; the
    // available size is cut to the new size.
    BOOL SetBufferSize(unsigned int size);
    // Sets the count of held bytes; FALSE when it exceeds the storage.
    BOOL SetAvailSize(unsigned int avail);
    // Frees the storage.
    void Delete();

private:
    unsigned char* m_pData;
    unsigned int m_nSize;
    unsigned int m_nAvail;
};
