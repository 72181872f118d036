/*
 * Holds a decoded image: its size, pixel format, and either pixel bytes or an array of vector
 * shapes. The memory type decides whether the destructor frees the data. Bytes per pixel, image
 * size and alpha are derived from the pixel format.
 */
#include "GUIImageData.h"

CGUIImageData::CGUIImageData()
    : m_uiWidth(0),
      m_uiHeight(0),
      m_eImageType(CGUICommonEnums::RGBA_8888),
      m_bSourceAlpha(false),
      m_ubFillerByte(255),
      m_pubData(nullptr),
      m_eDataType(DT_BITMAP),
      m_eMemoryType(MT_MANAGED_INTERNAL),
      m_pkSVGData(nullptr),
      m_uiShapeCount(0)
{
}

CGUIImageData::~CGUIImageData()
{
    // External and ROM data are left to their owner.
    if (m_eMemoryType == MT_MANAGED_INTERNAL)
    {
        DeleteData();
    }
}

void CGUIImageData::DeleteData()
{
    // Each shape frees its dash array, gradients with their stops and paths
    // with their coordinates in its own destructor.
    delete[] m_pkSVGData;
    m_pkSVGData = nullptr;
    delete[] m_pubData;
    m_pubData = nullptr;
}

unsigned int CGUIImageData::BytesPerPixel(CGUICommonEnums::ImageType_t eType)
{
    // RGB_565_A8 is answered before the shift.
    if (eType == CGUICommonEnums::RGB_565_A8)
    {
        return 3;
    }
    return static_cast<unsigned int>(eType) >> 24;
}

bool CGUIImageData::TypeHasAlpha(CGUICommonEnums::ImageType_t eType)
{
    switch (eType)
    {
    case CGUICommonEnums::ALPHA_8:
    case CGUICommonEnums::ALPHA_4:
    case CGUICommonEnums::ABGR_4444:
    case CGUICommonEnums::BGRA_4444:
    case CGUICommonEnums::RGB_565_A8:
    case CGUICommonEnums::ARGB_4444:
    case CGUICommonEnums::RGBA_4444:
    case CGUICommonEnums::ARGB_8888:
    case CGUICommonEnums::ABGR_8888:
    case CGUICommonEnums::RGBA_8888:
    case CGUICommonEnums::BGRA_8888:
        return true;
    default:
        return false;
    }
}

unsigned int CGUIImageData::GetBytePerPixel() const
{
    return BytesPerPixel(m_eImageType);
}

unsigned int CGUIImageData::GetImageSize() const
{
    // The 64-bit product cannot wrap. For example, 40000 x 40000 x 4 is 6.4 billion, which exceeds
    // 4294967295 and is clamped to it.
    const unsigned long long ullSize =
        static_cast<unsigned long long>(m_uiWidth) * m_uiHeight * GetBytePerPixel();
    return ullSize > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(ullSize);
}

bool CGUIImageData::HasAlpha() const
{
    return TypeHasAlpha(m_eImageType);
}
