/*
 * Points a library bitmap at borrowed pixel rows, setting its type and size anew on each Show, and
 * drops the pointer on destruction so the rows stay with their owner.
 */
#include "GUIBitmapView_Zelm.h"

#include "Zelm.h"

CGUIBitmapView_Zelm::CGUIBitmapView_Zelm(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBufferType)
    : Zelm_Bitmap(uiWidth, uiHeight, ubBufferType)
{
    m_uiType = Zelm::BM_ALPHA8;
}

CGUIBitmapView_Zelm::~CGUIBitmapView_Zelm()
{
    // The pixels are someone else's.
    m_pkData = nullptr;
}

void CGUIBitmapView_Zelm::Show(Zov_UInt uiType, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiPitch,
                               unsigned char* pubData)
{
    m_uiType = uiType;
    m_uiWidth = uiWidth;
    m_uiHeight = uiHeight;
    m_uiPitch = uiPitch;
    m_ubBBT = Zelm::BBT_ROM;
    m_pkData = pubData;
    m_uiClipMinX = 0;
    m_uiClipMinY = 0;
    // A zero width or height leaves the clip maximum at 0 instead of wrapping the unsigned value.
    m_uiClipMaxX = uiWidth > 0 ? uiWidth - 1 : 0;
    m_uiClipMaxY = uiHeight > 0 ? uiHeight - 1 : 0;
}
