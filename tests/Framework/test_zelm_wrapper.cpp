// The Zelm graphics wrapper and its bitmap plane on real screens: fills,
// lines, images and planes drawn into RGB565 and ARGB32 and checked pixel by
// pixel against values computed here; the format maps; clipping; image
// loading and its traces; the refresh kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "GUIBitmapPlane_Zelm.h"
#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"
#include "MemoryFileSys.h"
#include "Pelk_Bitmap.h"
#include "TraceCapture.h"
#include "Zelm_Primitive.h"
#include "Zelm_Screen.h"

namespace
{

using TestSupport::CTraceCapture;

// Both entries are null, and every CRecordingEnv passes this array to CGfxEnv as its buffer
// pointers.
void* s_apvNoBuffers[2] = {nullptr, nullptr};

/// A display environment that records what the wrapper hands it.
class CRecordingEnv : public CGfxEnv
{
public:
    // A single-buffered framebuffer environment by default; the refresh test passes 2 buffers to
    // exercise the flip.
    CRecordingEnv(CGUICommonEnums::ImageType_t eFormat, unsigned int w, unsigned int h, unsigned int uiBuffers = 1)
        : CGfxEnv(SM_FRAMEBUFFER, eFormat, w, h, uiBuffers, s_apvNoBuffers, false)
    {
    }
    // Counts every hand-over and keeps only the rectangles of the most recent call; returning true
    // reports the refresh as done.
    bool RefreshScreen(const Zov_TListDoubleLinked<CGUIRect>& rkRects) override
    {
        ++m_uiRefreshes;
        m_kLastRects.clear();
        // Walks the list's nodes from its first one through m_pkNext until the null after the
        // last.
        for (ListNode<CGUIRect>* p = rkRects.GetBegin().GetNode(); p != nullptr; p = p->m_pkNext)
        {
            m_kLastRects.push_back(p->m_tValue);
        }
        return true;
    }
    // Counts, then forwards to the base class, so the buffers are still updated as they would be
    // without the recording.
    bool UpdateLayerBuffers(const unsigned& uiID, void* pvRender, void* pvDisplay, const unsigned& w,
                            const unsigned& h) override
    {
        ++m_uiBufferUpdates;
        return CGfxEnv::UpdateLayerBuffers(uiID, pvRender, pvDisplay, w, h);
    }
    // Public so tests can read the counts straight after Refresh; all three start empty for each
    // new environment.
    unsigned int m_uiRefreshes = 0;
    unsigned int m_uiBufferUpdates = 0;
    std::vector<CGUIRect> m_kLastRects;
};

const unsigned int cuiW = 64;
const unsigned int cuiH = 48;

// Keeps the top 5, 6 and 5 bits of each 8-bit channel; for example, (255, 0, 0) gives 31 << 11 =
// 0xF800 and (0, 255, 0) gives 63 << 5 = 0x07E0.
uint16_t ZelmWrapperTo565(unsigned r, unsigned g, unsigned b)
{
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

/// A wrapper on a screen of one format, drawing over the whole screen.
class ZelmWrapperTest : public ::testing::TestWithParam<CGUICommonEnums::ImageType_t>
{
protected:
    // The environment must exist before the wrapper, which is given its pointer. The invalidated
    // rectangle and the clip are both set to the whole screen, because a clip outside the
    // invalidated rectangle draws nothing at all.
    void Build(CGUICommonEnums::ImageType_t eFormat, unsigned int uiBuffers = 1)
    {
        m_pkEnv.reset(new CRecordingEnv(eFormat, cuiW, cuiH, uiBuffers));
        m_pkWrap.reset(new CGfxWrapZelm(m_pkEnv.get()));
        m_pkWrap->CreateScreen();
        m_pkWrap->SetInvalidatedRect(0.0f, 0.0f, static_cast<float>(cuiW), static_cast<float>(cuiH));
        m_pkWrap->SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<float>(cuiW), static_cast<float>(cuiH)));
    }
    void SetUp() override { Build(GetParam()); }
    // Resets the wrapper before the environment it points to.
    void TearDown() override
    {
        m_pkWrap.reset();
        m_pkEnv.reset();
    }
    Zelm_Bitmap* Target() const { return m_pkWrap->GetRenderBitmap(); }
    bool Is565() const { return Target()->GetType() == Zelm::BM_RGB565; }
    /// The pixel as 0xAARRGGBB for ARGB32 and as the 5-6-5 value otherwise.
    uint32_t Pixel(unsigned int x, unsigned int y) const
    {
        // Rows are found through the pitch, not width times bytes per pixel. memcpy reads the
        // pixel without assuming the row is aligned.
        const uint8_t* pubRow = static_cast<const uint8_t*>(Target()->GetData()) + y * Target()->GetPitch();
        if (Is565())
        {
            uint16_t v;
            std::memcpy(&v, pubRow + 2 * x, 2);
            return v;
        }
        uint32_t v;
        std::memcpy(&v, pubRow + 4 * x, 4);
        return v;
    }
    /// The expected pixel of an opaque colour.
    uint32_t Opaque(unsigned r, unsigned g, unsigned b) const
    {
        // For example, (200, 100, 50) is 0xFFC86432 on ARGB32 and 0xCB26 on RGB565.
        return Is565() ? ZelmWrapperTo565(r, g, b) : (0xFF000000u | (r << 16) | (g << 8) | b);
    }
    /// Images with alpha (ARGB32) go through the library's source-over blit,
    /// whose 8-bit arithmetic (alpha and global alpha each taken as x/256)
    /// may end up to two steps below an opaque channel.
    bool ImagePixelMatches(uint32_t uiActual, uint32_t uiExpected) const
    {
        if (Is565())
        {
            return uiActual == uiExpected;
        }
        // Checks all four bytes, alpha included. A byte may lie 0 to 2 below the expected one but
        // never above: expected 0xFF passes 0xFD and fails 0xFC.
        for (int iShift = 0; iShift < 32; iShift += 8)
        {
            const int a = static_cast<int>((uiActual >> iShift) & 0xFF);
            const int e = static_cast<int>((uiExpected >> iShift) & 0xFF);
            if (a > e || e - a > 2)
            {
                return false;
            }
        }
        return true;
    }
    void ExpectImagePixel(uint32_t uiActual, uint32_t uiExpected, unsigned x, unsigned y) const
    {
        EXPECT_TRUE(ImagePixelMatches(uiActual, uiExpected))
            << std::hex << uiActual << " instead of " << uiExpected << std::dec << " at " << x << "," << y;
    }
    void ClearTo(unsigned r, unsigned g, unsigned b)
    {
        m_pkWrap->SetForegroundColor(static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                     static_cast<unsigned char>(b), 255);
        m_pkWrap->FilledRect(0.0f, 0.0f, static_cast<float>(cuiW), static_cast<float>(cuiH));
    }
    /// Every pixel equals fInside(x, y)'s colour inside the rectangle and
    /// kOutside elsewhere.
    void ExpectRect(int x1, int y1, int x2, int y2, uint32_t uiInside, uint32_t uiOutside)
    {
        // Counts every wrong pixel but reports only the first five, so one broken fill does not
        // flood the output.
        int iWrong = 0;
        for (unsigned y = 0; y < cuiH; ++y)
        {
            for (unsigned x = 0; x < cuiW; ++x)
            {
                // The rectangle is half-open. ExpectRect(0, 0, 0, 0, ...) therefore has no inside
                // and checks the whole screen against the outside colour.
                const bool bIn = static_cast<int>(x) >= x1 && static_cast<int>(x) < x2 && static_cast<int>(y) >= y1 &&
                                 static_cast<int>(y) < y2;
                if (Pixel(x, y) != (bIn ? uiInside : uiOutside) && iWrong++ < 5)
                {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << Pixel(x, y);
                }
            }
        }
        EXPECT_EQ(iWrong, 0);
    }

    std::unique_ptr<CRecordingEnv> m_pkEnv;
    std::unique_ptr<CGfxWrapZelm> m_pkWrap;
};

// Format 0 in the table marks a pixel format the wrapper maps to no bitmap type.
TEST(ZelmWrapperFormats, PixelFormatsMapToBitmapTypesAndPlaneBytes)
{
    CRecordingEnv kEnv(CGUICommonEnums::RGB_565, 8, 8);
    CGfxWrapZelm kWrap(&kEnv);
    const struct
    {
        CGUICommonEnums::ImageType_t eFormat;
        unsigned int uiType;
    } akMap[] = {{CGUICommonEnums::RGB_888, Zelm::BM_RGB32},     {CGUICommonEnums::RGB_8888, Zelm::BM_RGB32},
                 {CGUICommonEnums::LUM_8, Zelm::BM_ALPHA8},      {CGUICommonEnums::RGB_565, Zelm::BM_RGB565},
                 {CGUICommonEnums::ARGB_8888, Zelm::BM_ARGB32},  {CGUICommonEnums::ABGR_8888, Zelm::BM_ARGB32},
                 {CGUICommonEnums::RGBA_8888, Zelm::BM_ARGB32},  {CGUICommonEnums::BGRA_8888, Zelm::BM_ARGB32},
                 {CGUICommonEnums::ALPHA_8, 0},                  {CGUICommonEnums::ARGB_4444, 0},
                 {CGUICommonEnums::RGB_565_A8, 0},               {CGUICommonEnums::IMAGE_FORMAT, 0}};
    for (const auto& rkCase : akMap)
    {
        EXPECT_EQ(kWrap.GetBitmapFormat(rkCase.eFormat), rkCase.uiType) << std::hex << rkCase.eFormat;
    }
    // Every bitmap type the library makes has a byte count for plane copies.
    const unsigned char aubBytes[] = {0, 4, 4, 4, 4, 1, 2, 2, 1, 1, 2};
    // Starts at type 1, so the table's first entry is never compared.
    for (unsigned int t = 1; t < Zelm::BM_QUANTITY; ++t)
    {
        EXPECT_EQ(CGUIBitmapPlane_Zelm::BytesPerPixelOfType(t), aubBytes[t]) << "type " << t;
    }
    EXPECT_EQ(kWrap.GetScreenFormat(), CGUICommonEnums::RGB_565);
    // An RGB_888 screen reports BGRA_8888 as its screen format, while the RGB_565 one above
    // reports itself unchanged.
    CRecordingEnv kEnv24(CGUICommonEnums::RGB_888, 8, 8);
    CGfxWrapZelm kWrap24(&kEnv24);
    EXPECT_EQ(kWrap24.GetScreenFormat(), CGUICommonEnums::BGRA_8888);
    EXPECT_EQ(kWrap24.GetWrapperName(), Zov_String("Zelm"));
}

TEST_P(ZelmWrapperTest, OpaqueAndTransparentFillsHitExactlyTheirPixels)
{
    ClearTo(10, 20, 30);
    // An empty rectangle, so every pixel must hold the clear colour.
    ExpectRect(0, 0, 0, 0, 0, Opaque(10, 20, 30));
    m_pkWrap->SetForegroundColor(200, 100, 50, 255);
    m_pkWrap->FilledRect(CGUIRect(5.0f, 7.0f, 21.0f, 19.0f));
    ExpectRect(5, 7, 21, 19, Opaque(200, 100, 50), Opaque(10, 20, 30));

    // Colour 0 (transparent black) writes transparent pixels where the
    // target has alpha, and nothing otherwise.
    m_pkWrap->SetForegroundColor(0u);
    m_pkWrap->FilledRect(CGUIRect(30.0f, 30.0f, 40.0f, 40.0f));
    // On RGB565 the fill leaves the pixel alone; on ARGB32 it stores 0, so alpha is zero too.
    // Pixel 29 lies just left of the half-open fill.
    EXPECT_EQ(Pixel(35, 35), Is565() ? Opaque(10, 20, 30) : 0u);
    EXPECT_EQ(Pixel(29, 35), Opaque(10, 20, 30));
}

TEST_P(ZelmWrapperTest, TranslucentFillBlendsInsideAndKeepsTheRest)
{
    ClearTo(0, 0, 255);
    m_pkWrap->SetForegroundColor(255, 0, 0, 128);
    m_pkWrap->FilledRect(CGUIRect(8.0f, 8.0f, 24.0f, 24.0f));
    // a is about 0.502, so red should be near 128 and blue near 127. The tolerance of 10 covers
    // RGB565's 5-bit steps of about 8.2.
    const double a = 128.0 / 255.0;
    // Stays two pixels inside the fill's 8 to 24 edges, so only fully covered pixels are checked.
    for (unsigned y = 10; y < 22; ++y)
    {
        for (unsigned x = 10; x < 22; ++x)
        {
            const uint32_t p = Pixel(x, y);
            const double r = Is565() ? ((p >> 11) & 31) * 255.0 / 31.0 : ((p >> 16) & 0xFF);
            const double b = Is565() ? (p & 31) * 255.0 / 31.0 : (p & 0xFF);
            EXPECT_NEAR(r, 255.0 * a, 10.0) << x << "," << y;
            EXPECT_NEAR(b, 255.0 * (1.0 - a), 10.0) << x << "," << y;
        }
    }
    EXPECT_EQ(Pixel(4, 4), Opaque(0, 0, 255));
    EXPECT_EQ(Pixel(30, 30), Opaque(0, 0, 255));
}

TEST_P(ZelmWrapperTest, InvalidClipDrawsNothingAnywhere)
{
    ClearTo(1, 2, 3);
    // A clip outside the rectangle being redrawn is invalid: nothing at all
    // may be drawn, not even the pixel at 0, 0.
    m_pkWrap->SetInvalidatedRect(10.0f, 10.0f, 20.0f, 20.0f);
    // The clip (30..40) does not meet the invalidated rectangle (10..20), so IsClipEmpty reports
    // true and all three draws below must leave the screen untouched.
    m_pkWrap->SetCliprect(CGUIRect(30.0f, 30.0f, 40.0f, 40.0f));
    EXPECT_TRUE(m_pkWrap->IsClipEmpty());
    m_pkWrap->SetForegroundColor(255, 255, 255, 255);
    m_pkWrap->FilledRect(0.0f, 0.0f, static_cast<float>(cuiW), static_cast<float>(cuiH));
    m_pkWrap->Line(0.0f, 0.0f, 10.0f, 0.0f);
    m_pkWrap->Ellipse(0.0f, 0.0f, 10.0f, 10.0f, true);
    ExpectRect(0, 0, 0, 0, 0, Opaque(1, 2, 3));

    // A valid clip confines the fill to itself.
    m_pkWrap->SetInvalidatedRect(0.0f, 0.0f, static_cast<float>(cuiW), static_cast<float>(cuiH));
    m_pkWrap->SetCliprect(CGUIRect(3.0f, 4.0f, 9.0f, 11.0f));
    EXPECT_FALSE(m_pkWrap->IsClipEmpty());
    m_pkWrap->FilledRect(0.0f, 0.0f, static_cast<float>(cuiW), static_cast<float>(cuiH));
    ExpectRect(3, 4, 9, 11, Opaque(255, 255, 255), Opaque(1, 2, 3));
}

TEST_P(ZelmWrapperTest, HorizontalLineCoversOnePixelPerColumn)
{
    ClearTo(0, 0, 0);
    m_pkWrap->SetForegroundColor(255, 255, 255, 255);
    // At y = 20.5 the line's coverage can spread over neighbouring rows, so each column's coverage
    // is summed rather than read from one row.
    m_pkWrap->Line(10.0f, 20.5f, 40.0f, 20.5f);
    // Coverage of each column summed over the rows near the line: one pixel.
    for (unsigned x = 12; x < 38; ++x)
    {
        double vSum = 0.0;
        for (unsigned y = 0; y < cuiH; ++y)
        {
            const uint32_t p = Pixel(x, y);
            const double g = Is565() ? ((p >> 5) & 63) / 63.0 : ((p >> 8) & 0xFF) / 255.0;
            // Rows 18 to 23 may carry anti-aliased coverage; every other row must stay black.
            if (y < 18 || y > 23)
            {
                EXPECT_EQ(p, Opaque(0, 0, 0)) << x << "," << y;
            }
            // Green is a share of its channel's maximum, 63 in 5-6-5 and 255 otherwise, so a fully
            // lit pixel adds 1.
            vSum += g;
        }
        EXPECT_NEAR(vSum, 1.0, 0.2) << "column " << x;
    }
    EXPECT_EQ(Pixel(5, 20), Opaque(0, 0, 0));
    EXPECT_EQ(Pixel(45, 20), Opaque(0, 0, 0));
}

TEST_P(ZelmWrapperTest, MemoryImagesBlitUnscaledStretchedAndCut)
{
    ClearTo(0, 0, 0);
    // A 4 x 3 opaque image in the screen's own pixel layout, used in place.
    const bool b565 = Is565();
    std::vector<uint32_t> kSource(12);
    std::vector<uint16_t> kSource565(12);
    for (unsigned i = 0; i < 12; ++i)
    {
        const unsigned r = 20 * i, g = 255 - 20 * i, b = 8 * i;
        kSource[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
        kSource565[i] = ZelmWrapperTo565(r, g, b);
    }
    const ImageResource_t eID = static_cast<ImageResource_t>(1);
    if (b565)
    {
        m_pkWrap->LoadImg(kSource565.data(), 4, 3, CGUICommonEnums::RGB_565, eID);
    }
    else
    {
        m_pkWrap->LoadImg(kSource.data(), 4, 3, CGUICommonEnums::ARGB_8888, eID);
    }
    // ASSERT stops the test here, since every blit below needs the image.
    ASSERT_TRUE(m_pkWrap->ImageExists(eID));
    EXPECT_EQ(m_pkWrap->GetImgWidth(eID), 4u);
    EXPECT_EQ(m_pkWrap->GetImgHeight(eID), 3u);
    // The expected sizes differ by format: 48 for the RGB565 image and 60 for the ARGB32 one.
    EXPECT_EQ(m_pkWrap->GetImageSize(eID), b565 ? 48u : 60u);

    m_pkWrap->BlitImg(eID, 10.0f, 5.0f);
    for (unsigned y = 0; y < 3; ++y)
        for (unsigned x = 0; x < 4; ++x)
            ExpectImagePixel(Pixel(10 + x, 5 + y), b565 ? kSource565[y * 4 + x] : kSource[y * 4 + x], x, y);
    // Column 14 is just past the image's four columns starting at 10.
    EXPECT_EQ(Pixel(14, 5), Opaque(0, 0, 0));

    // Not stretched into a smaller area: cut, not scaled.
    m_pkWrap->BlitImgExt(eID, 30.0f, 5.0f, 2.0f, 2.0f, false, 255);
    ExpectImagePixel(Pixel(31, 6), b565 ? kSource565[5] : kSource[5], 1, 1);
    EXPECT_EQ(Pixel(32, 5), Opaque(0, 0, 0));

    // Stretched to twice the size without filtering: every pixel doubles.
    m_pkWrap->SetFilteredBlit(false);
    m_pkWrap->BlitImgExt(eID, 10.0f, 20.0f, 8.0f, 6.0f, true, 255);
    for (unsigned y = 0; y < 6; ++y)
        for (unsigned x = 0; x < 8; ++x)
        {
            // Each target pixel maps to source (x / 2, y / 2). For example, target (5, 3) reads
            // source (2, 1), index 1 * 4 + 2 = 6.
            const unsigned s = (y / 2) * 4 + x / 2;
            ExpectImagePixel(Pixel(10 + x, 20 + y), b565 ? kSource565[s] : kSource[s], x, y);
        }

    // Turned by 180 degrees about its centre: the image mirrored both ways.
    m_pkWrap->BlitImgExt(eID, 0, 0, 4, 3, 40.0f, 30.0f, 4.0f, 3.0f, 255, 180.0f, 0.5f, 0.5f);
    int iMatches = 0;
    for (unsigned y = 0; y < 3; ++y)
        for (unsigned x = 0; x < 4; ++x)
        {
            // Rotation mirrors both axes. Target (0, 0) reads source index 2 * 4 + 3 = 11, the
            // bottom-right pixel.
            const unsigned s = (2 - y) * 4 + (3 - x);
            iMatches += ImagePixelMatches(Pixel(40 + x, 30 + y), b565 ? kSource565[s] : kSource[s]) ? 1 : 0;
        }
    // At least 10 of the 12 pixels must match, leaving room for sampling at the turned image's
    // edges.
    EXPECT_GE(iMatches, 10);

    // After unloading, the slot reports no image and a size of 0.
    m_pkWrap->UnloadImg(eID);
    EXPECT_FALSE(m_pkWrap->ImageExists(eID));
    EXPECT_EQ(m_pkWrap->GetImageSize(eID), 0u);
}

TEST_P(ZelmWrapperTest, PlaneIsDrawnIntoAndBlittedAtItsObject)
{
    ClearTo(0, 0, 0);
    // The object sits at (12, 9) and is 20 x 10, which decides where DoDraw puts the plane.
    CGUIObject kObject(nullptr, 12.0f, 9.0f, 20.0f, 10.0f, static_cast<ObjectHandle_t>(0));
    const unsigned int uiID = m_pkWrap->CreateBitmapPlane(kObject, 20.0f, 10.0f);
    CGUIBitmapPlane_Zelm* pkPlane = dynamic_cast<CGUIBitmapPlane_Zelm*>(&m_pkWrap->GetBitmapPlane(uiID));
    ASSERT_NE(pkPlane, nullptr);
    ASSERT_NE(pkPlane->GetInternalBitmap(), nullptr);
    // The 20 x 10 plane gets a 32 x 16 bitmap, the next powers of two above its size.
    EXPECT_EQ(pkPlane->GetInternalBitmap()->GetWidth(), 32u);
    EXPECT_EQ(pkPlane->GetInternalBitmap()->GetHeight(), 16u);

    // Drawing goes into the plane from here until DrawToScreen, and the virtual screen takes the
    // plane's width for that time.
    ASSERT_TRUE(m_pkWrap->DrawToBitmap(uiID));
    EXPECT_EQ(m_pkWrap->GetVirtualScreenWidth(), 20u);
    pkPlane->Clear(0, 0, 255, 255);
    m_pkWrap->SetForegroundColor(0, 255, 0, 255);
    // The fill covers plane columns 0 to 4, which land on screen columns 12 to 16 at the object.
    m_pkWrap->FilledRect(0.0f, 0.0f, 5.0f, 10.0f);
    ASSERT_TRUE(m_pkWrap->DrawToScreen());
    EXPECT_EQ(m_pkWrap->GetVirtualScreenWidth(), cuiW);

    // Copies the plane onto the screen at its object's position.
    pkPlane->DoDraw();
    for (unsigned y = 0; y < cuiH; ++y)
        for (unsigned x = 0; x < cuiW; ++x)
        {
            uint32_t uiExpected = Opaque(0, 0, 0);
            if (x >= 12 && x < 32 && y >= 9 && y < 19)
            {
                // x < 17 because the green band is five columns wide, starting at screen column
                // 12.
                uiExpected = x < 17 ? Opaque(0, 255, 0) : Opaque(0, 0, 255);
            }
            ASSERT_EQ(Pixel(x, y), uiExpected) << x << "," << y;
        }

    // The copy of the plane's pixels has the plane's size, row by row.
    std::unique_ptr<Zov_TArray<unsigned char>> pkData(m_pkWrap->GetBitmapPlaneData(uiID));
    const unsigned int uiBPP = Is565() ? 2 : 4;
    ASSERT_EQ(pkData->GetQuantity(), 20u * 10u * uiBPP);
    uint32_t uiFirst = 0, uiLast = 0;
    std::memcpy(&uiFirst, pkData->GetArray(), uiBPP);
    std::memcpy(&uiLast, pkData->GetArray() + pkData->GetQuantity() - uiBPP, uiBPP);
    // The first pixel is plane (0, 0), green; the last is plane (19, 9), blue.
    EXPECT_EQ(uiFirst, Opaque(0, 255, 0));
    EXPECT_EQ(uiLast, Opaque(0, 0, 255));
    // DrawToScreen has already ended drawing into the plane, so the reported ID is 0.
    EXPECT_EQ(m_pkWrap->GetUsedBitmapPlaneID(), 0u);
    m_pkWrap->DeleteBitmapPlane(uiID);
}

// Every TEST_P above runs once on RGB565 and once on ARGB32.
INSTANTIATE_TEST_SUITE_P(Formats, ZelmWrapperTest,
                         ::testing::Values(CGUICommonEnums::RGB_565, CGUICommonEnums::ARGB_8888));

TEST(ZelmWrapperPlane, GeometryTextureAndUVOfANewPlane)
{
    // This wrapper is not the fixture's, so it is built here with a 200 x 100 screen.
    CRecordingEnv kEnv(CGUICommonEnums::RGB_565, 200, 100);
    CGfxWrapZelm kWrap(&kEnv);
    kWrap.CreateScreen();
    CGUIObject kObject(nullptr, 0.0f, 0.0f, 100.0f, 60.0f, static_cast<ObjectHandle_t>(0));
    CGUIBitmapPlane_Zelm& rkPlane =
        dynamic_cast<CGUIBitmapPlane_Zelm&>(kWrap.GetBitmapPlane(kWrap.CreateBitmapPlane(kObject, 100.0f, 60.0f)));
    // 100 / 128 = 0.78125 and 60 / 64 = 0.9375: the used share of the 128 x 64 texture.
    EXPECT_FLOAT_EQ(rkPlane.GetTexUsedU(), 0.78125f);
    EXPECT_FLOAT_EQ(rkPlane.GetTexUsedV(), 0.9375f);
    EXPECT_EQ(rkPlane.GetBytesPerPixel(), 2);
    // The texture starts half the plane's size left of and above its centre: -100 / 2 and -60 / 2.
    EXPECT_FLOAT_EQ(rkPlane.GetTexStart().x, -50.0f);
    EXPECT_FLOAT_EQ(rkPlane.GetTexStart().y, -30.0f);
    EXPECT_FLOAT_EQ(rkPlane.GetUAxis().x, 128.0f);
    EXPECT_FLOAT_EQ(rkPlane.GetVAxis().y, 64.0f);
    // The coordinate buffer holds four vertices of x, y and z: the quad's corners at plus and
    // minus half the plane's size with z = 0. It is unlocked after reading.
    const float* pv = reinterpret_cast<const float*>(rkPlane.GetPrimitive()->Lock(Zelm_Primitive::BT_COORD, 0));
    ASSERT_NE(pv, nullptr);
    const float avExpected[12] = {-50, -30, 0, -50, 30, 0, 50, 30, 0, 50, -30, 0};
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_FLOAT_EQ(pv[i], avExpected[i]) << i;
    }
    rkPlane.GetPrimitive()->Unlock(Zelm_Primitive::BT_COORD);
    rkPlane.SetAlphaValues(128, 0, 0, 0);
    EXPECT_EQ(rkPlane.GetAlpha(), 128);

    // Turned about y, the plane is drawn as a textured quad and the target's
    // view comes back unchanged.
    kWrap.SetInvalidatedRect(0.0f, 0.0f, 200.0f, 100.0f);
    kWrap.SetCliprect(CGUIRect(0.0f, 0.0f, 200.0f, 100.0f));
    // Aspect and field of view are saved so the check after the 3D draw can show they were put
    // back.
    const float vAspect = kWrap.GetRenderBitmap()->GetAspect();
    const float vFOV = kWrap.GetRenderBitmap()->GetViewFOV();
    rkPlane.RotateY(10.0f);
    rkPlane.DoDraw();
    EXPECT_FLOAT_EQ(kWrap.GetRenderBitmap()->GetAspect(), vAspect);
    EXPECT_FLOAT_EQ(kWrap.GetRenderBitmap()->GetViewFOV(), vFOV);
}

TEST(ZelmWrapperImages, MissingImagesAreTracedAndIllegalIDsStayOutsideTheTable)
{
    CRecordingEnv kEnv(CGUICommonEnums::RGB_565, 16, 16);
    CGfxWrapZelm kWrap(&kEnv);
    kWrap.CreateScreen();
    // Created before the calls, so their traces are captured.
    CTraceCapture kTrace;
    kWrap.LoadImg(Zov_String("no/such/image.png"), static_cast<ImageResource_t>(3));
    EXPECT_FALSE(kWrap.ImageExists(static_cast<ImageResource_t>(3)));
    // A path that does not exist leaves the slot empty and produces exactly this trace line.
    EXPECT_TRUE(kTrace.Contains("CGfxWrapZelm::LoadImg: Zelm could not load image 'no/such/image.png'.\n"));

    // Image IDs are checked against the table itself: IDs past it (also
    // after the count grew) never reach a slot.
    const unsigned int uiCount = kWrap.GetNOFImages();
    const ImageResource_t ePast = static_cast<ImageResource_t>(static_cast<int>(uiCount) - 77);
    EXPECT_FALSE(kWrap.ImageExists(ePast));
    // The ID is rejected with a trace naming it, and nothing is drawn.
    kWrap.BlitImgExt(ePast, 0, 0, 1, 1, 0.0f, 0.0f, 1.0f, 1.0f, 255, 0.0f, 0.5f, 0.5f);
    EXPECT_TRUE(kTrace.Contains("CGfxWrap::BlitImgExt: Illegal image ID (" + std::to_string(uiCount - 77) +
                                ") supplied.\n"));
    // Setting the same count reports false; a larger one reports true, after which ePast can hold
    // an image.
    EXPECT_FALSE(kWrap.SetNOFImages(uiCount));
    ASSERT_TRUE(kWrap.SetNOFImages(uiCount + 10));
    uint16_t ausPixels[4] = {1, 2, 3, 4};
    kWrap.LoadImg(ausPixels, 2, 2, CGUICommonEnums::RGB_565, ePast);
    EXPECT_TRUE(kWrap.ImageExists(ePast));
    EXPECT_NE(kWrap.GetImage(ePast), nullptr);
}

TEST(ZelmWrapperImages, BmpFileIsDecodedIntoTheScreenFormat)
{
    // A 2 x 2 24-bit BMP: bottom row first, rows padded to 4 bytes.
    const unsigned char aubBmp[] = {
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,
        0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        // bottom row: blue, white; top row: red, green (BGR order)
        255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    // The BMP's bytes are stored under kPath, the same path passed to LoadImg below.
    TestSupport::CMemoryFileSys kFiles;
    const std::string kPath = "images/2x2.bmp";
    kFiles.m_kFiles[kPath] = std::vector<unsigned char>(aubBmp, aubBmp + sizeof(aubBmp));

    CRecordingEnv kEnv(CGUICommonEnums::RGB_565, 8, 8);
    CGfxWrapZelm kWrap(&kEnv);
    kWrap.CreateScreen();
    const ImageResource_t eID = static_cast<ImageResource_t>(2);
    kWrap.LoadImg(Zov_String(kPath.c_str()), eID);
    ASSERT_TRUE(kWrap.ImageExists(eID));
    kWrap.SetInvalidatedRect(0.0f, 0.0f, 8.0f, 8.0f);
    kWrap.SetCliprect(CGUIRect(0.0f, 0.0f, 8.0f, 8.0f));
    kWrap.BlitImg(eID, 1.0f, 1.0f);
    const Zelm_Bitmap* pkTarget = kWrap.GetRenderBitmap();
    auto kPixel = [pkTarget](unsigned x, unsigned y) {
        uint16_t v;
        std::memcpy(&v, static_cast<const uint8_t*>(pkTarget->GetData()) + y * pkTarget->GetPitch() + 2 * x, 2);
        return v;
    };
    // The image's top row appears at y = 1, even though the file stores the bottom row first.
    EXPECT_EQ(kPixel(1, 1), ZelmWrapperTo565(255, 0, 0));
    EXPECT_EQ(kPixel(2, 1), ZelmWrapperTo565(0, 255, 0));
    EXPECT_EQ(kPixel(1, 2), ZelmWrapperTo565(0, 0, 255));
    EXPECT_EQ(kPixel(2, 2), ZelmWrapperTo565(255, 255, 255));
}

TEST(ZelmWrapperRefresh, OnlySingleLastAndForcedRefreshesHandOverAFrame)
{
    // Two buffers, so a refresh flips between them.
    CRecordingEnv kEnv(CGUICommonEnums::RGB_565, 16, 16, 2);
    CGfxWrapZelm kWrap(&kEnv);
    kWrap.CreateScreen();
    kWrap.SetInvalidatedRect(0.0f, 0.0f, 16.0f, 16.0f);
    // Neither the first nor an intermediate refresh of a frame hands anything to the environment,
    // and both report false.
    EXPECT_FALSE(kWrap.Refresh(CGfxWrap::FIRST_REFRESH_OF_FRAME));
    EXPECT_FALSE(kWrap.Refresh(CGfxWrap::INTERMEDIATE_REFRESH));
    EXPECT_EQ(kEnv.m_uiRefreshes, 0u);
    EXPECT_EQ(kEnv.m_uiBufferUpdates, 0u);

    // Drawn into one buffer, flipped: the next render buffer starts as a
    // copy of the frame just shown.
    kWrap.SetCliprect(CGUIRect(0.0f, 0.0f, 16.0f, 16.0f));
    kWrap.SetForegroundColor(255, 0, 0, 255);
    kWrap.FilledRect(0.0f, 0.0f, 16.0f, 16.0f);
    EXPECT_TRUE(kWrap.Refresh(CGfxWrap::SINGLE_REFRESH));
    EXPECT_EQ(kEnv.m_uiRefreshes, 1u);
    EXPECT_EQ(kEnv.m_uiBufferUpdates, 1u);
    const Zelm_Bitmap* pkActive = kWrap.GetScreen()->GetActiveBitmap();
    uint16_t usPixel;
    // Byte offset 10 in row 5 is pixel (5, 5) on the 2-byte RGB565 screen.
    std::memcpy(&usPixel, static_cast<const uint8_t*>(pkActive->GetData()) + 5 * pkActive->GetPitch() + 10, 2);
    EXPECT_EQ(usPixel, ZelmWrapperTo565(255, 0, 0));
    // A last refresh of the frame hands the frame over as well, so the count reaches 2.
    EXPECT_TRUE(kWrap.Refresh(CGfxWrap::LAST_REFRESH_OF_FRAME));
    EXPECT_EQ(kEnv.m_uiRefreshes, 2u);

    // Without an invalidated rectangle an ordinary refresh shows nothing, a
    // forced one the whole screen.
    kWrap.ResetInvalidatedRect();
    EXPECT_FALSE(kWrap.Refresh(CGfxWrap::SINGLE_REFRESH));
    EXPECT_TRUE(kWrap.Refresh(CGfxWrap::FORCED_REFRESH));
    EXPECT_EQ(kEnv.m_uiRefreshes, 3u);
    ASSERT_EQ(kEnv.m_kLastRects.size(), 1u);
    // The forced rectangle reaches the screen's far corner, (16, 16).
    EXPECT_EQ(kEnv.m_kLastRects[0].GetX2(), 16.0f);
    EXPECT_EQ(kEnv.m_kLastRects[0].GetY2(), 16.0f);
}

TEST(ZelmWrapperRefresh, CreateInstanceNeedsAnEnvironmentAndNoInstalledWrapper)
{
    CTraceCapture kTrace;
    // A null environment fails, with a trace ending in "no valid GfxEnv."
    EXPECT_FALSE(CGfxWrapZelm::CreateInstance(nullptr));
    EXPECT_TRUE(kTrace.Contains("no valid GfxEnv.\n"));
    CRecordingEnv kEnv(CGUICommonEnums::RGB_565, 16, 16);
    ASSERT_TRUE(CGfxWrapZelm::CreateInstance(&kEnv));
    // While a wrapper is installed, a second CreateInstance fails.
    EXPECT_FALSE(CGfxWrapZelm::CreateInstance(&kEnv));
    CGfxWrapZelm* pkWrap = dynamic_cast<CGfxWrapZelm*>(&CGUIComponentManager::GetInstance().GetGfxWrap());
    ASSERT_NE(pkWrap, nullptr);
    // The environment is given the installed wrapper.
    EXPECT_EQ(kEnv.GetGfxWrap(), pkWrap);
    EXPECT_EQ(pkWrap->GetNumberOfScreens(), 1u);
    // Removes the installed wrapper, so the component manager no longer has one.
    CGfxWrap::DeleteInstance();
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasGfxWrap());
}

} // namespace
