#ifndef WORKING_MEMORY_H
#define WORKING_MEMORY_H

#include "Zov_TArray.h"

/// Pool of scratch buffers: hands out pieces without freeing them one by
/// one; Release() invalidates every piece at once and keeps the first buffer.
///
/// Each piece starts on an ALIGNMENT-byte boundary, so that it can hold any
/// scalar (doubles and 64-bit integers included) on every target.
class WorkingMemory
{
public:
    static const unsigned int ALIGNMENT = 8;

    /// Adds the first buffer of uiInitialSize bytes.
    explicit WorkingMemory(const unsigned int& uiInitialSize);
    ~WorkingMemory();

    /// A piece of uiSize bytes from the first buffer with room for it, or from
    /// a new buffer of max(initial size, uiSize) bytes.
    void* Acquire(const unsigned int& uiSize);

    /// Frees every buffer but the first and starts it over.
    void Release();

    /// Appends a buffer of uiSize bytes with nothing handed out.
    void AddNewBuffer(const unsigned int& uiSize);

    /// The highest number of buffers held at any time.
    unsigned int GetMaxBufferCount() const { return m_uiMaxBufferCount; }

    /// The number of buffers held now.
    unsigned int GetBufferCount() const { return m_pubBuffers.GetQuantity(); }

private:
    WorkingMemory(const WorkingMemory&);
    WorkingMemory& operator=(const WorkingMemory&);

    unsigned int m_uiInitialSize;
    Zov_TArray<unsigned char*> m_pubBuffers;
    Zov_TArray<unsigned int> m_uiBufferSizes;
    Zov_TArray<unsigned int> m_uiCurrentOffset;
    unsigned int m_uiMaxBufferCount;
};

#endif // WORKING_MEMORY_H
