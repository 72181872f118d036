#include "WorkingMemory.h"

namespace
{
/// uiOffset rounded up to the next multiple of the piece alignment; the
/// result may exceed any buffer size, which the caller tests.
unsigned long long AlignUp(unsigned int uiOffset)
{
    const unsigned long long ullMask = WorkingMemory::ALIGNMENT - 1;
    return (static_cast<unsigned long long>(uiOffset) + ullMask) & ~ullMask;
}
} // namespace

WorkingMemory::WorkingMemory(const unsigned int& uiInitialSize)
    : m_uiInitialSize(uiInitialSize), m_uiMaxBufferCount(0)
{
    AddNewBuffer(uiInitialSize);
}

WorkingMemory::~WorkingMemory()
{
    for (unsigned int i = 0; i < m_pubBuffers.GetQuantity(); ++i)
    {
        delete[] m_pubBuffers[i];
    }
}

void* WorkingMemory::Acquire(const unsigned int& uiSize)
{
    for (unsigned int i = 0; i < m_pubBuffers.GetQuantity(); ++i)
    {
        const unsigned long long ullStart = AlignUp(m_uiCurrentOffset[i]);
        // A piece that would end exactly at the buffer's end does not fit;
        // 64-bit sums cannot wrap for any 32-bit size.
        if (ullStart + uiSize < m_uiBufferSizes[i])
        {
            m_uiCurrentOffset[i] = static_cast<unsigned int>(ullStart + uiSize);
            return m_pubBuffers[i] + ullStart;
        }
    }

    AddNewBuffer(uiSize > m_uiInitialSize ? uiSize : m_uiInitialSize);
    const unsigned int uiLast = m_pubBuffers.GetQuantity() - 1;
    m_uiCurrentOffset[uiLast] = uiSize;
    return m_pubBuffers[uiLast];
}

void WorkingMemory::Release()
{
    const unsigned int uiCount = m_pubBuffers.GetQuantity();
    if (uiCount == 0)
    {
        return;
    }
    for (unsigned int i = 1; i < uiCount; ++i)
    {
        delete[] m_pubBuffers[i];
    }
    m_pubBuffers.SetQuantity(1, true);
    m_uiBufferSizes.SetQuantity(1, true);
    m_uiCurrentOffset.SetQuantity(1, true);
    m_uiCurrentOffset[0] = 0;
}

void WorkingMemory::AddNewBuffer(const unsigned int& uiSize)
{
    // Allocate first: when the allocation fails, the arrays stay as they were.
    unsigned char* pubBuffer = new unsigned char[uiSize > 0 ? uiSize : 1];
    m_pubBuffers.AddElement(pubBuffer, true);
    m_uiBufferSizes.AddElement(uiSize, true);
    m_uiCurrentOffset.AddElement(0, true);
    if (m_pubBuffers.GetQuantity() > m_uiMaxBufferCount)
    {
        m_uiMaxBufferCount = m_pubBuffers.GetQuantity();
    }
}
