/*
 * Turns raw pixel buffers of several formats into 32-bit BMP files. CreateBMPData converts a
 * buffer into blue, green, red, alpha pixels in the file's bottom-first row order, and WriteBMP
 * puts a 54-byte little-endian header in front of them. The anonymous BitmapWriterConvertAndWrite
 * chains the two and frees the converted copy. The public entry points reach that chain with a
 * caller's buffer, with the pixels of a graphics-wrapper bitmap plane, or with a plane freshly
 * rendered from the GUI root. GetFreeFilename and the shared static counter pick unused names for
 * the prefix-based calls.
 */
#include "GUIBitmapWriter.h"

#include <new>

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIFileSysWrap.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "Zov_File.h"

// Shared by every prefix. It starts at 0, only grows, and is left at the number it returned, so a
// name keeps being returned until a file of that name exists.
unsigned int CGUIBitmapWriter::ms_uiFileCounter = 0;

namespace
{

// Stores the low 16 bits little-endian and advances the caller's pointer past them; higher bits
// are dropped.
void BitmapWriterPut16(unsigned char*& rpub, unsigned int uiValue)
{
    *rpub++ = static_cast<unsigned char>(uiValue);
    *rpub++ = static_cast<unsigned char>(uiValue >> 8);
}

void BitmapWriterPut32(unsigned char*& rpub, unsigned int uiValue)
{
    // Low half first: 0x12345678 becomes the bytes 78 56 34 12.
    BitmapWriterPut16(rpub, uiValue & 0xFFFF);
    BitmapWriterPut16(rpub, uiValue >> 16);
}

/// Bytes a source pixel of the format occupies at least; 0 for formats
/// written as opaque red, which are not read.
unsigned int BitmapWriterSourceBytes(CGUICommonEnums::ImageType_t eFormat)
{
    switch (eFormat)
    {
    case CGUICommonEnums::LUM_8:
        return 1;
    case CGUICommonEnums::RGB_565:
        return 2;
    case CGUICommonEnums::ARGB_8888:
    case CGUICommonEnums::ABGR_8888:
    case CGUICommonEnums::RGBA_8888:
    case CGUICommonEnums::BGRA_8888:
        return 4;
    // A 0 lets any bytes-per-pixel value pass the check in CreateBMPData, since pixels of such
    // formats are never read.
    default:
        return 0;
    }
}

/// Converts the buffer and writes it to the file; false (nothing written)
/// when the conversion refused it.
bool BitmapWriterConvertAndWrite(const Zov_String& kFileName, unsigned char* pubData, unsigned int uiWidth,
                                 unsigned int uiHeight, unsigned int uiBytesPerPixel,
                                 CGUICommonEnums::ImageType_t eFormat, bool bBottomUp)
{
    unsigned int uiSize = 0;
    unsigned char* pubBmp =
        CGUIBitmapWriter::CreateBMPData(pubData, uiWidth, uiHeight, uiBytesPerPixel, eFormat, bBottomUp, uiSize);
    // Null for a null buffer, a size too large, too few source bytes per pixel or a failed
    // allocation; the file is then not opened at all.
    if (pubBmp == nullptr)
    {
        return false;
    }
    // WriteBMP recomputes the pixel byte count from the dimensions, which matches uiSize here.
    CGUIBitmapWriter::WriteBMP(kFileName, pubBmp, uiWidth, uiHeight);
    delete[] pubBmp;
    return true;
}

} // namespace

Zov_String CGUIBitmapWriter::GetFreeFilename(const Zov_String& kPrefix)
{
    CGUIFileSysWrap& rkFileSystem = CGUIComponentManager::GetInstance().GetFileSystem();
    Zov_String kName = kPrefix + "_" + Zov_String(ms_uiFileCounter) + ".bmp";
    // Example: with shot_0.bmp and shot_1.bmp present, the loop stops at shot_2.bmp and the
    // counter stays 2, so the next call checks shot_2.bmp again first.
    while (rkFileSystem.CheckIfFileExists(kName))
    {
        ++ms_uiFileCounter;
        kName = kPrefix + "_" + Zov_String(ms_uiFileCounter) + ".bmp";
    }
    return kName;
}

unsigned char* CGUIBitmapWriter::CreateBMPData(unsigned char* pubData, const unsigned& uiWidth,
                                               const unsigned& uiHeight, const unsigned& uiBytesPerPixel,
                                               const CGUICommonEnums::ImageType_t& eFormat, const bool& bBottomUp,
                                               unsigned& ruiSize)
{
    // Cleared first so that every null return also reports a size of 0.
    ruiSize = 0;
    if (pubData == nullptr)
    {
        return nullptr;
    }
    // Output is always 4 bytes per pixel, computed in 64 bits: 70000 x 70000 x 4 would wrap a
    // 32-bit product.
    const unsigned long long ullSize = static_cast<unsigned long long>(uiWidth) * uiHeight * 4u;
    // A file larger than its 32-bit size fields, or source pixels narrower
    // than the format reads, would be written or read out of bounds.
    if (ullSize > 0xFFFFFFFFull - 54u || uiBytesPerPixel < BitmapWriterSourceBytes(eFormat))
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIBitmapWriter::CreateBMPData: buffer does not fit the format.\n");
        return nullptr;
    }
    // A zero-sized image still gets one byte, so a non-null result tells success apart from
    // failure; ruiSize stays 0 for it.
    unsigned char* pubOut = new (std::nothrow) unsigned char[ullSize == 0 ? 1 : ullSize];
    if (pubOut == nullptr)
    {
        return nullptr;
    }
    ruiSize = static_cast<unsigned int>(ullSize);
    for (unsigned int y = 0; y < uiHeight; ++y)
    {
        // A top-down source (bBottomUp false) is mirrored vertically: with height 3, source row 0
        // lands in BMP row 2, which the file stores last.
        const unsigned int uiDestRow = bBottomUp ? y : uiHeight - 1 - y;
        for (unsigned int x = 0; x < uiWidth; ++x)
        {
            // Source rows are packed uiBytesPerPixel apart with no padding; bytes beyond the
            // format's own pixel are skipped.
            const unsigned char* pubSrc =
                pubData + (static_cast<unsigned long long>(y) * uiWidth + x) * uiBytesPerPixel;
            // The defaults give opaque red for formats the switch does not decode, and full alpha
            // for LUM_8 and RGB_565.
            unsigned char r = 255, g = 0, b = 0, a = 255;
            switch (eFormat)
            {
            case CGUICommonEnums::LUM_8:
                r = g = b = pubSrc[0];
                break;
            case CGUICommonEnums::RGB_565:
            {
                // The 16-bit pixel is stored low byte first, and each channel keeps its bits at
                // the top of its byte. Pure green 0x07E0 (lo 0xE0, hi 0x07) gives r 0, g 0xE0 |
                // 0x1C = 0xFC, and b 0, because 0xE0 << 3 leaves 0x00 after the cast.
                const unsigned char lo = pubSrc[0], hi = pubSrc[1];
                r = static_cast<unsigned char>(hi & 0xF8);
                g = static_cast<unsigned char>((hi << 5) | ((lo >> 3) & 0x1C));
                b = static_cast<unsigned char>(lo << 3);
                break;
            }
            case CGUICommonEnums::ARGB_8888:
                a = pubSrc[0], r = pubSrc[1], g = pubSrc[2], b = pubSrc[3];
                break;
            case CGUICommonEnums::ABGR_8888:
                a = pubSrc[0], b = pubSrc[1], g = pubSrc[2], r = pubSrc[3];
                break;
            case CGUICommonEnums::RGBA_8888:
                r = pubSrc[0], g = pubSrc[1], b = pubSrc[2], a = pubSrc[3];
                break;
            case CGUICommonEnums::BGRA_8888:
                b = pubSrc[0], g = pubSrc[1], r = pubSrc[2], a = pubSrc[3];
                break;
            default:
                break;
            }
            // Destination rows are packed too: at 4 bytes per pixel every row is already a
            // multiple of 4 bytes, so BMP needs no padding.
            unsigned char* pubDest = pubOut + (static_cast<unsigned long long>(uiDestRow) * uiWidth + x) * 4u;
            // BMP order is blue, green, red, alpha, whatever the source order.
            pubDest[0] = b;
            pubDest[1] = g;
            pubDest[2] = r;
            pubDest[3] = a;
        }
    }
    return pubOut;
}

void CGUIBitmapWriter::WriteBMP(const Zov_String& kFileName, unsigned char* pubBmpData, const unsigned& uiWidth,
                                const unsigned& uiHeight)
{
    // The same 32-bit limit as in CreateBMPData, since WriteBMP can also be called directly with
    // any dimensions.
    const unsigned long long ullRaw = static_cast<unsigned long long>(uiWidth) * uiHeight * 4u;
    if (pubBmpData == nullptr || ullRaw > 0xFFFFFFFFull - 54u)
    {
        return;
    }
    // The returned file object belongs to this function and is deleted once written.
    Zov_File* pkFile =
        CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(kFileName, FS_WRITEACCESS);
    if (pkFile == nullptr)
    {
        return;
    }
    const unsigned int uiRaw = static_cast<unsigned int>(ullRaw);
    // The file size counts the 54 header bytes plus the pixels, and the pixels start right after
    // the header at offset 54.
    const BMP kBmp = {54u + uiRaw, 0, 54};
    // A 40-byte info header with one plane, 32 bits per pixel and compression 0. The height is
    // positive, so the rows in the data are read bottom first. Resolution and palette fields stay
    // 0.
    const DIB kDib = {40, uiWidth, uiHeight, 1, 32, 0, uiRaw, 0, 0, 0, 0};
    unsigned char aubHeader[54];
    unsigned char* pub = aubHeader;
    *pub++ = 'B';
    *pub++ = 'M';
    BitmapWriterPut32(pub, kBmp.bmp_size);
    BitmapWriterPut32(pub, kBmp.bmp_app);
    BitmapWriterPut32(pub, kBmp.bmp_offset);
    BitmapWriterPut32(pub, kDib.dib_size);
    BitmapWriterPut32(pub, kDib.dib_w);
    BitmapWriterPut32(pub, kDib.dib_h);
    BitmapWriterPut16(pub, kDib.dib_planes);
    BitmapWriterPut16(pub, kDib.dib_bits);
    BitmapWriterPut32(pub, kDib.dib_compression);
    BitmapWriterPut32(pub, kDib.dib_rawsize);
    BitmapWriterPut32(pub, kDib.dib_xres);
    BitmapWriterPut32(pub, kDib.dib_yres);
    BitmapWriterPut32(pub, kDib.dib_palette);
    BitmapWriterPut32(pub, kDib.dib_important);
    // Written as the 2-byte signature, the 12 remaining file-header bytes and the 40-byte info
    // header, together the 54 bytes packed above.
    pkFile->Write8(aubHeader, 2);
    pkFile->Write8(aubHeader + 2, 12);
    pkFile->Write8(aubHeader + 14, 40);
    // An empty image leaves a header-only file.
    if (uiRaw != 0)
    {
        pkFile->Write8(pubBmpData, uiRaw);
    }
    delete pkFile;
}

void CGUIBitmapWriter::WriteBufferToBMP(const Zov_String& kPrefix, unsigned char* pubData, const unsigned& uiWidth,
                                        const unsigned& uiHeight, const unsigned& uiBytesPerPixel,
                                        const CGUICommonEnums::ImageType_t& eFormat)
{
    // The buffer is taken as top-down, hence false for bBottomUp.
    if (!BitmapWriterConvertAndWrite(GetFreeFilename(kPrefix), pubData, uiWidth, uiHeight, uiBytesPerPixel, eFormat,
                                     false))
    {
        GUILOG(GUI_TRACE_DEBUG, "no filled buffer\n");
    }
}

void CGUIBitmapWriter::WriteBitmapPlaneDataToBMP(const Zov_String& kFileName, float vWidth, float vHeight,
                                                 unsigned char ubBPP, CGUICommonEnums::ImageType_t eFormat,
                                                 bool bYFlipped, unsigned char* pubPlaneData)
{
    // Truncated to whole pixels; sizes no unsigned number holds count as empty.
    const float vLimit = 4294967040.0f;
    // Negative, not-a-number and too-large sizes fail the comparisons and become 0; a fraction
    // such as 99.7 becomes 99.
    const unsigned int uiWidth = (vWidth > 0 && vWidth < vLimit) ? static_cast<unsigned int>(vWidth) : 0;
    const unsigned int uiHeight = (vHeight > 0 && vHeight < vLimit) ? static_cast<unsigned int>(vHeight) : 0;
    // bYFlipped is passed as bBottomUp: a plane whose rows are stored bottom first is copied row
    // for row.
    if (!BitmapWriterConvertAndWrite(kFileName, pubPlaneData, uiWidth, uiHeight, ubBPP, eFormat, bYFlipped))
    {
        GUILOG(GUI_TRACE_DEBUG, "no filled bitmapplane\n");
    }
}

void CGUIBitmapWriter::WriteBitmapPlaneToBMP(const Zov_String& kFileName, const GUIBitmapPlaneID_t& uiPlane)
{
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIBitmapPlane& rkPlane = rkGfxWrap.GetBitmapPlane(uiPlane);
    Zov_TArray<unsigned char>* pkData = rkGfxWrap.GetBitmapPlaneData(uiPlane);
    // The plane's data holds width x height x bytes per pixel; anything
    // shorter would be read past its end.
    const float vLimit = 4294967040.0f;
    const float vW = rkPlane.GetWidth(), vH = rkPlane.GetHeight();
    // Needed bytes in 64 bits, with the same truncation as in WriteBitmapPlaneDataToBMP; a 100.5 x
    // 20 plane at 4 bytes needs 8000.
    const unsigned long long ullNeeded =
        static_cast<unsigned long long>((vW > 0 && vW < vLimit) ? static_cast<unsigned int>(vW) : 0) *
        ((vH > 0 && vH < vLimit) ? static_cast<unsigned int>(vH) : 0) * rkPlane.GetBytesPerPixel();
    unsigned char* pubPixels = nullptr;
    // An empty array is refused too. The null pixel pointer then makes the writer log instead of
    // writing.
    if (pkData != nullptr && pkData->GetQuantity() >= ullNeeded && pkData->GetQuantity() != 0)
    {
        pubPixels = pkData->GetArray();
    }
    WriteBitmapPlaneDataToBMP(kFileName, vW, vH, rkPlane.GetBytesPerPixel(), rkPlane.GetFormat(),
                              rkPlane.IsYFlipped(), pubPixels);
    // The plane's data array belongs to this function and is deleted whether or not it was
    // written.
    delete pkData;
}

void CGUIBitmapWriter::CreateScreenshot(const Zov_String& kPrefix)
{
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUI& rkRoot = CGUI::GetInstance();
    // A plane the size of the root object, rendered at its origin; it must be deleted on every
    // path.
    const unsigned int uiPlane = rkGfxWrap.CreateBitmapPlane(rkRoot, rkRoot.GetWidth(), rkRoot.GetHeight());
    try
    {
        rkRoot.RenderToBitmap(uiPlane, 0.0f, 0.0f);
        WriteBitmapPlaneToBMP(GetFreeFilename(kPrefix), uiPlane);
    }
    catch (...)
    {
        // On any exception the plane is deleted and the exception is passed on unchanged.
        rkGfxWrap.DeleteBitmapPlane(uiPlane);
        throw;
    }
    rkGfxWrap.DeleteBitmapPlane(uiPlane);
}
