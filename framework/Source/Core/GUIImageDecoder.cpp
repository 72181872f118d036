/*
 * Keeps a table of target pixel formats for each decoder, all marked unsupported at construction.
 * Subclasses switch formats on through SetImageTypeSupported, and callers query them through
 * IsImageTypeSupported. WriteConvertedColor turns one colour into a run of identical pixels. When
 * source and target match it copies the colour's bytes; otherwise it splits the colour into 8-bit
 * red, green, blue and alpha and packs them into the target layout. Either way ImageDecoderRepeat
 * writes the bytes and moves the caller's write position along.
 */
#include "GUIImageDecoder.h"

#include "GUIImageData.h"
#include "GUITrace.h"

namespace
{

// Entry i of m_kSupportedImageTypes takes type i from here, so this list must keep NOF_IMAGE_TYPES
// (19) entries in the order the table is meant to have.
const CGUICommonEnums::ImageType_t caeImageDecoderTypes[CGUIImageDecoder::NOF_IMAGE_TYPES] = {
    CGUICommonEnums::IMAGE_FORMAT, CGUICommonEnums::ALPHA_8,    CGUICommonEnums::ALPHA_4,
    CGUICommonEnums::LUM_8,        CGUICommonEnums::LUM_4,      CGUICommonEnums::RGB_565,
    CGUICommonEnums::BGR_565,      CGUICommonEnums::ABGR_4444,  CGUICommonEnums::BGRA_4444,
    CGUICommonEnums::RGB_565_A8,   CGUICommonEnums::ARGB_4444,  CGUICommonEnums::RGBA_4444,
    CGUICommonEnums::RGB_888,      CGUICommonEnums::BGR_888,    CGUICommonEnums::ARGB_8888,
    CGUICommonEnums::ABGR_8888,    CGUICommonEnums::RGBA_8888,  CGUICommonEnums::BGRA_8888,
    CGUICommonEnums::RGB_8888};

/// Writes uiCount copies of the ubSize bytes at pubPixel.
void ImageDecoderRepeat(unsigned char* pubDest, unsigned int& ruiWritePos, const unsigned char* pubPixel,
                        unsigned int ubSize, unsigned int uiCount)
{
    // The caller must provide room for ubSize x uiCount bytes from ruiWritePos on; a uiCount of 0
    // writes nothing and leaves ruiWritePos unchanged.
    for (unsigned int n = 0; n < uiCount; ++n)
    {
        for (unsigned int i = 0; i < ubSize; ++i)
        {
            // Copies go back to back, so 3 copies of the 2-byte pixel {E0, FF} write E0 FF E0 FF
            // E0 FF and advance ruiWritePos by 6.
            pubDest[ruiWritePos++] = pubPixel[i];
        }
    }
}

} // namespace

CGUIImageDecoder::CGUIImageDecoder()
{
    // Every type starts unsupported; a subclass marks the formats it writes.
    for (unsigned int i = 0; i < NOF_IMAGE_TYPES; ++i)
    {
        m_kSupportedImageTypes[i].eImageType = caeImageDecoderTypes[i];
        m_kSupportedImageTypes[i].bSupported = false;
    }
}

CGUIImageDecoder::~CGUIImageDecoder()
{
}

bool CGUIImageDecoder::IsImageTypeSupported(CGUICommonEnums::ImageType_t eType) const
{
    for (unsigned int i = 0; i < NOF_IMAGE_TYPES; ++i)
    {
        if (m_kSupportedImageTypes[i].eImageType == eType)
        {
            // The first entry holding the type decides; a type absent from the table gives false.
            return m_kSupportedImageTypes[i].bSupported;
        }
    }
    return false;
}

void CGUIImageDecoder::SetImageTypeSupported(CGUICommonEnums::ImageType_t eType, bool bSupported)
{
    for (unsigned int i = 0; i < NOF_IMAGE_TYPES; ++i)
    {
        if (m_kSupportedImageTypes[i].eImageType == eType)
        {
            // A type not in the table is ignored without any report.
            m_kSupportedImageTypes[i].bSupported = bSupported;
        }
    }
}

void CGUIImageDecoder::WriteConvertedColor(const unsigned int& uiColor, const CGUICommonEnums::ImageType_t& eSource,
                                           const CGUICommonEnums::ImageType_t& eTarget, unsigned char* pubDest,
                                           unsigned int& ruiWritePos, const unsigned char& ubBytesPerPixel,
                                           const unsigned int& uiCount)
{
    unsigned char aubPixel[4] = {0, 0, 0, 0};
    if (eSource == eTarget)
    {
        // The colour is already in the target format: the whole run gets its
        // bytes, not just the first pixel's place.
        const unsigned int uiSize = ubBytesPerPixel > 4 ? 4 : ubBytesPerPixel;
        for (unsigned int i = 0; i < uiSize; ++i)
        {
            // Example: for 4 bytes and 0x11223344 the shifts are 24, 16, 8, 0, giving 11 22 33 44;
            // for 2 bytes and 0x1234 they are 0, 8, giving 34 12.
            const unsigned int uiShift = (uiSize <= 2) ? 8 * i : 8 * (uiSize - 1 - i);
            aubPixel[i] = static_cast<unsigned char>(uiColor >> uiShift);
        }
        ImageDecoderRepeat(pubDest, ruiWritePos, aubPixel, uiSize, uiCount);
        // Brings the total advance to ubBytesPerPixel x uiCount; bytes past the 4 colour bytes are
        // skipped, not written.
        ruiWritePos += (ubBytesPerPixel - uiSize) * uiCount;
        return;
    }

    unsigned char r = 0, g = 0, b = 0, a = 0;
    switch (eSource)
    {
    case CGUICommonEnums::RGB_565:
        // The stored bytes are RRRRRGGG, GGGBBBBB, loaded low byte first.
        r = static_cast<unsigned char>(uiColor & 0xF8);
        // Example: stored bytes 07 E0 load as 0xE007. The low 3 bits of 07 become g's top bits
        // (0xE0), and the top 3 bits of E0 land in bits 2 to 4 (0x1C), so g = 0xFC while r = b =
        // 0.
        g = static_cast<unsigned char>(((uiColor << 5) & 0xE0) + ((uiColor >> 11) & 0x1C));
        b = static_cast<unsigned char>((uiColor >> 5) & 0xF8);
        a = 255;
        break;
    case CGUICommonEnums::ARGB_8888:
        a = static_cast<unsigned char>(uiColor >> 24);
        r = static_cast<unsigned char>(uiColor >> 16);
        g = static_cast<unsigned char>(uiColor >> 8);
        b = static_cast<unsigned char>(uiColor);
        break;
    case CGUICommonEnums::LUM_8:
        r = g = b = static_cast<unsigned char>(uiColor);
        a = 255;
        break;
    // Any other source leaves every channel, alpha included, at 0.
    default:
        break;
    }

    unsigned int uiSize = 0;
    switch (eTarget)
    {
    case CGUICommonEnums::ALPHA_8:
        aubPixel[0] = a;
        uiSize = 1;
        break;
    case CGUICommonEnums::LUM_8:
    {
        // The cast truncates the weighted sum: pure red (255, 0, 0) gives 76.5, which is written
        // as 76.
        const float vLum = g * 0.59f + r * 0.30f + b * 0.11f;
        aubPixel[0] = static_cast<unsigned char>(vLum);
        uiSize = 1;
        break;
    }
    case CGUICommonEnums::RGB_888:
        aubPixel[0] = r, aubPixel[1] = g, aubPixel[2] = b;
        uiSize = 3;
        break;
    case CGUICommonEnums::BGR_888:
        aubPixel[0] = b, aubPixel[1] = g, aubPixel[2] = r;
        uiSize = 3;
        break;
    case CGUICommonEnums::ARGB_8888:
        aubPixel[0] = a, aubPixel[1] = r, aubPixel[2] = g, aubPixel[3] = b;
        uiSize = 4;
        break;
    case CGUICommonEnums::ABGR_8888:
        aubPixel[0] = a, aubPixel[1] = b, aubPixel[2] = g, aubPixel[3] = r;
        uiSize = 4;
        break;
    case CGUICommonEnums::RGBA_8888:
    // RGB_8888 is written exactly like RGBA_8888, with alpha in the fourth byte.
    case CGUICommonEnums::RGB_8888:
        aubPixel[0] = r, aubPixel[1] = g, aubPixel[2] = b, aubPixel[3] = a;
        uiSize = 4;
        break;
    case CGUICommonEnums::BGRA_8888:
        aubPixel[0] = b, aubPixel[1] = g, aubPixel[2] = r, aubPixel[3] = a;
        uiSize = 4;
        break;
    case CGUICommonEnums::RGB_565:
    case CGUICommonEnums::BGR_565:
    {
        const unsigned int uiHigh5 = (eTarget == CGUICommonEnums::RGB_565) ? r : b;
        const unsigned int uiLow5 = (eTarget == CGUICommonEnums::RGB_565) ? b : r;
        // Keeps the top 5, 6 and 5 bits: r = 0xF8, g = 0xFC, b = 0 gives 0xFFE0, written as E0 FF.
        const unsigned int uiValue = ((uiHigh5 >> 3) << 11) | ((g >> 2u) << 5) | (uiLow5 >> 3);
        aubPixel[0] = static_cast<unsigned char>(uiValue);
        aubPixel[1] = static_cast<unsigned char>(uiValue >> 8);
        uiSize = 2;
        break;
    }
    case CGUICommonEnums::ABGR_4444:
        // Each byte holds the top 4 bits of two channels, the first in the low nibble: r = 0xF0
        // with g = 0x30 gives byte 0x3F.
        aubPixel[0] = static_cast<unsigned char>((r >> 4) | (g & 0xF0));
        aubPixel[1] = static_cast<unsigned char>((b >> 4) | (a & 0xF0));
        uiSize = 2;
        break;
    case CGUICommonEnums::BGRA_4444:
        aubPixel[0] = static_cast<unsigned char>((a >> 4) | (g & 0xF0));
        aubPixel[1] = static_cast<unsigned char>((b >> 4) | (r & 0xF0));
        uiSize = 2;
        break;
    // Among the table's types, IMAGE_FORMAT, ALPHA_4, LUM_4, RGB_565_A8, ARGB_4444 and RGBA_4444
    // end here. Their destination bytes stay untouched, but ruiWritePos still moves past them, so
    // later pixels keep their places.
    default:
        GUILOG(GUI_TRACE_ERROR, "CGUIImageLoader::WriteConvertedColor: not supported source format.\n");
        ruiWritePos += ubBytesPerPixel * uiCount;
        return;
    }
    // On this path ruiWritePos advances by the target's own size (1 to 4 bytes) times uiCount, and
    // ubBytesPerPixel plays no part.
    ImageDecoderRepeat(pubDest, ruiWritePos, aubPixel, uiSize, uiCount);
}
