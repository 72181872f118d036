// Image data, the image decoder base's colour conversion and the image
// loader's choice of decoders.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIImageData.h"
#include "GUIImageDecoder.h"
#include "GUIImageLoader.h"
#include "Pelk.h"
#include "GUIResourceFileHandler.h"
#include "MemoryFileSys.h"
#include "TraceCapture.h"
#include "ZovStringText.h"
#include "Zov_File.h"

namespace
{

using CE = CGUICommonEnums;
using TestSupport::CMemoryFileSys;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;

/// Decodes "W H v" files: W x H pixels of LUM_8 value v, converted to the
/// data's format; counts its instances so that tests see them deleted.
class ImgDataTestDecoder : public CGUIImageDecoder
{
public:
    ImgDataTestDecoder(const char* pcExtension, bool bSucceeds, int* piAlive)
        : m_bSucceeds(bSucceeds), m_piAlive(piAlive)
    {
        m_kSupportedFileExtensions.AddAtEnd(FromUTF8(pcExtension));
        SetImageTypeSupported(CE::RGB_888, true);
        ++*m_piAlive;
    }
    ~ImgDataTestDecoder() override { --*m_piAlive; }

    bool LoadImg(CGUIImageData& rkData, Zov_File* pkFile) override
    {
        ++m_iCalls;
        unsigned char aub[3] = {0, 0, 0};
        if (!m_bSucceeds || pkFile->Read8(aub, 3) != 3)
        {
            return false;
        }
        rkData.SetWidth(aub[0]);
        rkData.SetHeight(aub[1]);
        rkData.SetImageType(CE::RGB_888);
        unsigned char* pubPixels = new unsigned char[rkData.GetImageSize()];
        unsigned int uiPos = 0;
        WriteConvertedColor(aub[2], CE::LUM_8, CE::RGB_888, pubPixels, uiPos, 3, aub[0] * aub[1]);
        rkData.SetData(pubPixels);
        return true;
    }

    bool m_bSucceeds;
    int* m_piAlive;
    int m_iCalls = 0;
};

/// The conversion under test, reachable without a real decoder.
class ImgDataConverter : public CGUIImageDecoder
{
public:
    bool LoadImg(CGUIImageData&, Zov_File*) override { return false; }
    using CGUIImageDecoder::SetImageTypeSupported;
};

/// Bytes written by WriteConvertedColor into a buffer of sentinels, and the
/// position it reports.
std::vector<int> ImgDataConvert(unsigned int uiColor, CE::ImageType_t eSource, CE::ImageType_t eTarget,
                                unsigned char ubBpp, unsigned int uiCount, unsigned int* puiPos = nullptr)
{
    ImgDataConverter kConverter;
    unsigned char aub[32];
    std::memset(aub, 0xA5, sizeof(aub));
    unsigned int uiPos = 1;
    kConverter.WriteConvertedColor(uiColor, eSource, eTarget, aub, uiPos, ubBpp, uiCount);
    if (puiPos)
    {
        *puiPos = uiPos;
    }
    std::vector<int> kOut;
    for (unsigned int i = 1; i < uiPos && i < sizeof(aub); ++i)
    {
        kOut.push_back(aub[i]);
    }
    EXPECT_EQ(0xA5, aub[0]) << "nothing before the write position";
    return kOut;
}

// A data object frees only what its memory type makes it own. Two ROM and external objects are
// destroyed without freeing their buffers, while DeleteData clears the pointer whatever the memory
// type is.
TEST(ResourceImageData, DefaultsAndOwnership)
{
    CGUIImageData kData;
    EXPECT_EQ(0u, kData.GetWidth());
    EXPECT_EQ(0u, kData.GetHeight());
    // A fresh object is an empty 0 x 0 RGBA_8888 bitmap with filler 255 and internally managed
    // memory. It has no pixel data, no shape data and no source alpha.
    EXPECT_EQ(CE::RGBA_8888, kData.GetImageType());
    EXPECT_EQ(255, kData.GetFiller());
    EXPECT_EQ(CGUIImageData::DT_BITMAP, kData.GetDataType());
    EXPECT_EQ(CGUIImageData::MT_MANAGED_INTERNAL, kData.GetMemoryType());
    EXPECT_EQ(nullptr, kData.GetData());
    EXPECT_EQ(nullptr, kData.GetDataSVG());
    EXPECT_FALSE(kData.HasSourceAlpha());

    // External and ROM data survive the object (ASan would report a free of
    // the stack array or a use after free of the heap one).
    unsigned char aubRom[4] = {1, 2, 3, 4};
    {
        // This object points at a stack array, so its destruction must leave the array alone.
        CGUIImageData kRom;
        kRom.SetData(aubRom);
        kRom.SetMemoryType(CGUIImageData::MT_ROM);
    }
    // These heap bytes are value-initialised and owned by the test, not by either data object that
    // borrows them.
    unsigned char* pubExternal = new unsigned char[4]();
    {
        CGUIImageData kExternal;
        kExternal.SetData(pubExternal);
        kExternal.SetMemoryType(CGUIImageData::MT_MANAGED_EXTERNAL);
    }
    // This write comes after the first external object is gone. It is the access that would be
    // reported if that object had freed the buffer.
    pubExternal[0] = 9;
    {
        CGUIImageData kExternal;
        kExternal.SetData(pubExternal);
        kExternal.SetMemoryType(CGUIImageData::MT_MANAGED_EXTERNAL);
        kExternal.DeleteData(); // frees regardless of the memory type
        EXPECT_EQ(nullptr, kExternal.GetData());
    }
    // Internal data, shapes with paths and gradients included, are freed
    // (LeakSanitizer checks).
    CGUIImageData kInternal;
    // The bitmap buffer and the shape array with its nested paths, coordinates, gradients and
    // stops all belong to kInternal. Its destruction at the end of the test must free every one of
    // them, even though the data type is set to DT_VECTOR.
    kInternal.SetData(new unsigned char[16]);
    CSVGShape* pkShapes = new CSVGShape[2];
    pkShapes[1].m_akPaths.SetQuantity(2, false);
    pkShapes[1].m_akPaths[0].m_avCoords.SetQuantity(8, false);
    pkShapes[1].m_akGradients.SetQuantity(1, false);
    pkShapes[1].m_akGradients[0].m_akGradientStops.SetQuantity(3, false);
    kInternal.SetDataSVG(pkShapes);
    kInternal.SetShapeCount(2);
    kInternal.SetDataType(CGUIImageData::DT_VECTOR);
}

// Each case is a 7 x 3 image, so the expected size is 21 times the bytes per pixel. For example,
// RGB_565_A8 has 3 bytes per pixel and 63 bytes in all.
TEST(ResourceImageData, SizesAndAlphaByType)
{
    struct Case
    {
        CE::ImageType_t eType;
        unsigned int uiBpp;
        bool bAlpha;
    };
    // IMAGE_FORMAT counts 0 bytes per pixel, so its size is 0 whatever the dimensions are.
    const Case akCases[] = {
        {CE::IMAGE_FORMAT, 0, false}, {CE::ALPHA_8, 1, true},    {CE::LUM_8, 1, false},
        {CE::RGB_565, 2, false},      {CE::ARGB_4444, 2, true},  {CE::RGB_565_A8, 3, true},
        {CE::RGB_888, 3, false},      {CE::ARGB_8888, 4, true},  {CE::RGB_8888, 4, false},
    };
    for (const Case& rkCase : akCases)
    {
        CGUIImageData kData;
        kData.SetImageType(rkCase.eType);
        kData.SetWidth(7);
        kData.SetHeight(3);
        EXPECT_EQ(rkCase.uiBpp, kData.GetBytePerPixel()) << rkCase.eType;
        EXPECT_EQ(21 * rkCase.uiBpp, kData.GetImageSize()) << rkCase.eType;
        EXPECT_EQ(rkCase.bAlpha, kData.HasAlpha()) << rkCase.eType;
    }
    // The product 70000 * 70000 = 4 900 000 000 does not fit in 32 bits. The test expects the size
    // to saturate at 0xFFFFFFFF instead of wrapping to 605 032 704.
    CGUIImageData kHuge;
    kHuge.SetWidth(70000);
    kHuge.SetHeight(70000);
    EXPECT_EQ(0xFFFFFFFFu, kHuge.GetImageSize()) << "an overflowing size must not wrap to a small one";
}

TEST(ResourceImageData, ConversionTable)
{
    // ARGB 0x80102030: a 128, r 16, g 32, b 48. The 565 source 0xE007
    // (stored 0x07, 0xE0): r 0, g 252, b 0.
    const unsigned int uiArgb = 0x80102030u;
    struct Case
    {
        unsigned int uiColor;
        CE::ImageType_t eSource;
        CE::ImageType_t eTarget;
        // These are the bytes per written pixel. The write position must advance by this amount
        // for each pixel.
        unsigned char ubBpp;
        // This holds the bytes of one pixel in written order. For 4444 targets from 0xC0123456,
        // the high nibbles are r 1, g 3, b 5 and a C. ABGR_4444 packs them as 0x31 and 0xC5, and
        // BGRA_4444 packs them as 0x3C and 0x15.
        std::vector<int> kPixel;
    };
    // The luminance uses weights 0.59 for green, 0.30 for red and 0.11 for blue, in float. Here
    // that is 18.88 + 4.8 + 5.28, about 28.96, which the cast truncates to 28.
    const float vLum = 32 * 0.59f + 16 * 0.30f + 48 * 0.11f;
    // The 565 sources are read from their stored bytes high byte first. For example, 0x1F00,
    // stored as 0x00 0x1F, becomes 0x001F, which is blue 31 scaled to 248. An RGB_565 source has
    // no alpha, so alpha targets get 255. A BGR_565 source is expected to give black pixels.
    const Case akCases[] = {
        {uiArgb, CE::ARGB_8888, CE::BGRA_8888, 4, {48, 32, 16, 128}},
        {uiArgb, CE::ARGB_8888, CE::RGBA_8888, 4, {16, 32, 48, 128}},
        {uiArgb, CE::ARGB_8888, CE::RGB_8888, 4, {16, 32, 48, 128}},
        {uiArgb, CE::ARGB_8888, CE::ABGR_8888, 4, {128, 48, 32, 16}},
        {uiArgb, CE::ARGB_8888, CE::RGB_888, 3, {16, 32, 48}},
        {uiArgb, CE::ARGB_8888, CE::BGR_888, 3, {48, 32, 16}},
        {uiArgb, CE::ARGB_8888, CE::ALPHA_8, 1, {128}},
        {uiArgb, CE::ARGB_8888, CE::LUM_8, 1, {static_cast<int>(vLum)}},
        {0xE007, CE::RGB_565, CE::RGB_888, 3, {0, 252, 0}},
        {0xE007, CE::RGB_565, CE::ALPHA_8, 1, {255}},
        {0x1F00, CE::RGB_565, CE::RGB_888, 3, {0, 0, 248}},
        {0x00F8, CE::RGB_565, CE::ARGB_8888, 4, {255, 248, 0, 0}},
        {0x0000, CE::RGB_565, CE::RGB_888, 3, {0, 0, 0}},
        {0x5A, CE::LUM_8, CE::BGRA_8888, 4, {0x5A, 0x5A, 0x5A, 255}},
        {uiArgb, CE::BGR_565, CE::RGB_888, 3, {0, 0, 0}},
        // 16-bit targets, low byte first: 565 = r5 g6 b5 from the top,
        // 4444 nibbles as laid out for ABGR (r|g<<4, b|a<<4) and BGRA
        // (a|g<<4, b|r<<4).
        // r 0x10, g 0xF8, b 0xE0: 565 value 2 << 11 | 62 << 5 | 28 = 0x17DC,
        // swapped for BGR 28 << 11 | 62 << 5 | 2 = 0xE7C2.
        {0xFF10F8E0u, CE::ARGB_8888, CE::RGB_565, 2, {0xDC, 0x17}},
        {0xFF10F8E0u, CE::ARGB_8888, CE::BGR_565, 2, {0xC2, 0xE7}},
        {0xC0123456u, CE::ARGB_8888, CE::ABGR_4444, 2, {0x31, 0xC5}},
        {0xC0123456u, CE::ARGB_8888, CE::BGRA_4444, 2, {0x3C, 0x15}},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << rkCase.uiColor << " " << rkCase.eSource << " -> "
                                        << rkCase.eTarget);
        unsigned int uiPos = 0;
        // Two pixels are written from position 1. The expected output is the pixel twice, and the
        // end position is 1 + 2 * bpp, for example 9 for four-byte targets.
        const std::vector<int> kOut = ImgDataConvert(rkCase.uiColor, rkCase.eSource, rkCase.eTarget, rkCase.ubBpp, 2, &uiPos);
        std::vector<int> kTwice(rkCase.kPixel);
        kTwice.insert(kTwice.end(), rkCase.kPixel.begin(), rkCase.kPixel.end());
        EXPECT_EQ(kTwice, kOut);
        EXPECT_EQ(1u + 2 * rkCase.ubBpp, uiPos);
    }
}

// The grey is not expected back as v. Instead the test recomputes the same single-precision sum
// and truncates it, because the float result need not equal v exactly.
TEST(ResourceImageData, LuminanceOfGreysFollowsTheSinglePrecisionFormula)
{
    for (unsigned int v = 0; v < 256; v += 5)
    {
        const float vLum = v * 0.59f + v * 0.30f + v * 0.11f;
        // The colour is an opaque grey with v in each colour channel, written as one pixel of one
        // byte.
        EXPECT_EQ(std::vector<int>{static_cast<int>(vLum)}, ImgDataConvert(0xFF000000u | v << 16 | v << 8 | v, CE::ARGB_8888, CE::LUM_8, 1, 1));
    }
}

// With equal source and target formats, the bytes are copied as stored. The ARGB_8888 value comes
// out high byte first and the 565 value low byte first. Three four-byte pixels written from
// position 1 end at 13.
TEST(ResourceImageData, EqualFormatsCopyTheWholeRun)
{
    unsigned int uiPos = 0;
    EXPECT_EQ((std::vector<int>{0x80, 0x10, 0x20, 0x30, 0x80, 0x10, 0x20, 0x30, 0x80, 0x10, 0x20, 0x30}),
              ImgDataConvert(0x80102030u, CE::ARGB_8888, CE::ARGB_8888, 4, 3, &uiPos));
    EXPECT_EQ(13u, uiPos);
    EXPECT_EQ((std::vector<int>{0x07, 0xE0, 0x07, 0xE0}), ImgDataConvert(0xE007, CE::RGB_565, CE::RGB_565, 2, 2));
    EXPECT_EQ((std::vector<int>{0x42, 0x42, 0x42}), ImgDataConvert(0x42, CE::LUM_8, CE::LUM_8, 1, 3));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 1, 2, 3}), ImgDataConvert(0x010203, CE::RGB_888, CE::RGB_888, 3, 2));
}

TEST(ResourceImageData, UnsupportedTargetSkipsThePixels)
{
    CTraceCapture kTrace;
    unsigned int uiPos = 0;
    // An unsupported target still advances the position by 3 pixels of 1 byte, to 4. The three
    // bytes are only counted, not compared, and the trace line expected is the one naming the
    // source format.
    EXPECT_TRUE(ImgDataConvert(0x12345678u, CE::ARGB_8888, CE::LUM_4, 1, 3, &uiPos).size() == 3);
    EXPECT_EQ(4u, uiPos);
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIImageLoader::WriteConvertedColor: not supported source format.\n"));
    ImgDataConverter kConverter;
    // Support flags start cleared, and a decoder that registers no extension reports an empty
    // list.
    EXPECT_FALSE(kConverter.IsImageTypeSupported(CE::RGB_565));
    kConverter.SetImageTypeSupported(CE::RGB_565, true);
    EXPECT_TRUE(kConverter.IsImageTypeSupported(CE::RGB_565));
    EXPECT_TRUE(kConverter.GetSupportedFileExtensions().IsEmpty());
}

// Decoders are tried in the order they were added, among those whose extension matches the file
// name. After the first success, the decoder that worked is asked first.
TEST(ResourceImageLoader, ChoosesDecodersByExtensionAndUse)
{
    CMemoryFileSys kFileSys;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // One an earlier test made on first use goes first, not lost.
    rkManager.DeleteResourceFileHandler();
    // A fresh handler starts with no open files. The check at the end of the block relies on that
    // count starting at zero.
    rkManager.SetResourceFileHandler(new CGUIResourceFileHandler());
    int iAlive = 0;
    {
        CGUIImageLoader kLoader;
        // All three decoders share the counter. The loader takes ownership of each one it accepts.
        ImgDataTestDecoder* pkFailing = new ImgDataTestDecoder("lum", false, &iAlive);
        ImgDataTestDecoder* pkWorking = new ImgDataTestDecoder("LUM", true, &iAlive);
        ImgDataTestDecoder* pkOther = new ImgDataTestDecoder("oth", true, &iAlive);
        kLoader.AddDecoder(pkFailing);
        kLoader.AddDecoder(pkWorking);
        kLoader.AddDecoder(pkOther);
        // A null decoder is ignored, so the count stays at three.
        kLoader.AddDecoder(nullptr);
        EXPECT_EQ(3u, kLoader.GetDecoderCount());

        Zov_TListDoubleLinked<Zov_String> kExtensions;
        kExtensions.AddAtEnd(FromUTF8("oth"));
        // AddSupportedFileExtensions appends to the caller's list. Starting from one entry, with
        // three decoders, the list ends with three entries, not four.
        kLoader.AddSupportedFileExtensions(kExtensions);
        EXPECT_EQ(3u, kExtensions.GetQuantity());

        // The file holds width 2, height 1 and grey value 0x40.
        kFileSys.m_kFiles["img.Lum"] = {2, 1, 0x40};
        CGUIImageData kData;
        // The failing "lum" decoder, added first, is tried and fails. The "LUM" decoder then
        // succeeds, and "oth" never matches "img.Lum".
        ASSERT_TRUE(kLoader.LoadImg(kData, FromUTF8("img.Lum")));
        EXPECT_EQ(1, pkFailing->m_iCalls);
        EXPECT_EQ(1, pkWorking->m_iCalls);
        EXPECT_EQ(0, pkOther->m_iCalls);
        ASSERT_EQ(2u, kData.GetWidth());
        EXPECT_EQ(0, std::memcmp(kData.GetData(), "\x40\x40\x40\x40\x40\x40", 6));
        // The decoder that worked is tried first from now on.
        CGUIImageData kAgain;
        ASSERT_TRUE(kLoader.LoadImg(kAgain, FromUTF8("img.Lum")));
        // The failing decoder's count stays at 1 because the working decoder is now asked first
        // and succeeds.
        EXPECT_EQ(1, pkFailing->m_iCalls);
        EXPECT_EQ(2, pkWorking->m_iCalls);

        CTraceCapture kTrace;
        CGUIImageData kNone;
        // A name with no matching decoder, a missing file and a name without an extension all
        // fail. Every attempt must close what it opened, which the open-file count checks below.
        EXPECT_FALSE(kLoader.LoadImg(kNone, FromUTF8("img.png")));
        EXPECT_FALSE(kLoader.LoadImg(kNone, FromUTF8("missing.lum")));
        EXPECT_FALSE(kLoader.LoadImg(kNone, FromUTF8("lum")));
        EXPECT_EQ(0u, rkManager.GetResourceFileHandler().GetOpenFileCount());
        // All three decoders are still alive, since the loader owns them until its destruction.
        EXPECT_EQ(3, iAlive);
    }
    EXPECT_EQ(0, iAlive) << "the loader deletes its decoders";
    // Deleting the handler keeps the singleton from carrying this one into later tests.
    rkManager.DeleteResourceFileHandler();
}

TEST(ResourceImageLoaderPelkErrors, ReachTheTraceWhileTheLoaderExists)
{
    // A failed load without a screen: the decoders' reason is fixed and no
    // file is needed.
    auto fnFailedLoad = [] { return Pelk::Load_Img(nullptr, nullptr, Zelm::BM_RGB32, 0, 0, 0); };
    {
        // While a loader exists, the decoders' error text reaches the trace.
        CGUIImageLoader kLoader;
        CTraceCapture kTrace;
        EXPECT_EQ(nullptr, fnFailedLoad());
        EXPECT_TRUE(kTrace.Contains("ERROR: no screen to create the bitmap\n"));
    }
    // Once the loader is destroyed, the same failed load writes no "no screen" line.
    CTraceCapture kTrace;
    EXPECT_EQ(nullptr, fnFailedLoad());
    EXPECT_FALSE(kTrace.Contains("no screen")) << "silent once the loader is gone";
}

} // namespace
