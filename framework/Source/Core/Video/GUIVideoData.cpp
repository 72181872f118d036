/*
 * Holds one video's file bytes and its frame table, whose entries SetNumberOfFrames allocates,
 * SetFrameOffset fills and GetFrame or GetFrameData read. Whether the bytes are freed depends on
 * m_bDeleteData, checked in DeleteData and the destructor.
 */
#include "GUIVideoData.h"

#include <new>

CGUIVideoData::CGUIVideoData()
    : m_uiWidth(0), m_uiHeight(0), m_ubBPP(0), m_uiDataLength(0), m_uiNumberOfFrames(0), m_uiMicroSecondsPerFrame(0),
      m_uiCurrentFrame(0), m_pkFrameOffsets(nullptr), m_pubData(nullptr), m_bDeleteData(true)
{
}

CGUIVideoData::~CGUIVideoData()
{
    if (m_bDeleteData)
    {
        DeleteData();
    }
    delete[] m_pkFrameOffsets;
}

bool CGUIVideoData::SetNumberOfFrames(const unsigned int& uiCount)
{
    // The old table and counts are dropped first, so a failed allocation leaves an empty,
    // consistent table with zero frames.
    delete[] m_pkFrameOffsets;
    m_pkFrameOffsets = nullptr;
    m_uiNumberOfFrames = 0;
    m_uiCurrentFrame = 0;
    if (uiCount == 0)
    {
        return true;
    }
    // The trailing "()" value-initialises every entry to {0, 0}.
    m_pkFrameOffsets = new (std::nothrow) Frames_t[uiCount]();
    if (m_pkFrameOffsets == nullptr)
    {
        return false;
    }
    m_uiNumberOfFrames = uiCount;
    return true;
}

void CGUIVideoData::SetFrameOffset(const unsigned int& uiIndex, const unsigned int& uiOffset,
                                   const unsigned int& uiSize)
{
    if (uiIndex < m_uiNumberOfFrames)
    {
        m_pkFrameOffsets[uiIndex].Offset = uiOffset;
        m_pkFrameOffsets[uiIndex].Size = uiSize;
    }
}

void CGUIVideoData::SetCurrentFrame(const unsigned int& uiIndex)
{
    if (uiIndex < m_uiNumberOfFrames)
    {
        m_uiCurrentFrame = uiIndex;
    }
}

void CGUIVideoData::GetFrameData(unsigned int& ruiOffset, unsigned int& ruiSize) const
{
    const Frames_t kFrame = GetFrame(m_uiCurrentFrame);
    ruiOffset = kFrame.Offset;
    ruiSize = kFrame.Size;
}

CGUIVideoData::Frames_t CGUIVideoData::GetFrame(const unsigned int& uiIndex) const
{
    // With no table the frame count is also zero, so out-of-range and empty cases both give {0,
    // 0}.
    if (m_pkFrameOffsets == nullptr || uiIndex >= m_uiNumberOfFrames)
    {
        return Frames_t{0, 0};
    }
    return m_pkFrameOffsets[uiIndex];
}

void CGUIVideoData::DeleteData()
{
    // Data used in place belongs to the resource archive: never ours to free.
    if (m_bDeleteData)
    {
        delete[] m_pubData;
    }
    // Clearing the pointer even for in-place data means a later DeleteData or destructor never
    // frees it.
    m_pubData = nullptr;
    m_uiDataLength = 0;
}
