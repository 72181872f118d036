// The Zelm wrapper's nine-patch cache: a nine-patch drawn from kept pieces
// gives exactly the pixels of the same nine-patch stretched from its image
// (the wrapper with the cache switched off), over a table of images, sizes,
// fractional positions, borders, clip rectangles, filtering and global
// alpha, and over random small nine-patches whose pieces were kept under
// other settings; and the kept pieces follow their images, the budget and
// the wrapper's life.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GUINinePatch.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"
#include "Pelk_Bitmap.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

namespace
{

const unsigned int cuiNinePatchW = 96;
const unsigned int cuiNinePatchH = 64;

/// A deterministic byte per position and seed.
uint32_t NinePatchNoise(uint32_t x, uint32_t y, uint32_t uiSeed)
{
    uint32_t h = x * 374761393u + y * 668265263u + uiSeed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

/// A fixed-seed generator whose numbers are the same with every compiler
/// and standard library (xorshift).
class NinePatchRandom
{
public:
    explicit NinePatchRandom(uint32_t uiSeed) : m_uiState(uiSeed) {}
    /// 0 .. uiCount - 1.
    unsigned int Below(unsigned int uiCount)
    {
        m_uiState ^= m_uiState << 13;
        m_uiState ^= m_uiState >> 17;
        m_uiState ^= m_uiState << 5;
        return m_uiState % uiCount;
    }
    /// 0 .. uiWhole - 1 pixels and 0 .. 9 tenths of a pixel.
    float Tenths(unsigned int uiWhole)
    {
        const float vWhole = static_cast<float>(Below(uiWhole));
        return vWhole + static_cast<float>(Below(10)) / 10.0f;
    }

private:
    uint32_t m_uiState;
};

/// How the images of the table are made: colour and coverage per pixel.
enum NinePatchImage_t
{
    NPI_NOISE,       ///< every pixel its own colour and coverage (0 and 255 among them)
    NPI_KEY,         ///< a key face: rounded, partly covered edges, one opaque colour inside
    NPI_HALF_INSIDE, ///< one colour inside at coverage 128, corners of one colour covering nothing
};

struct NinePatchImage
{
    std::vector<uint16_t> kColor;
    std::vector<uint8_t> kCoverage;
};

NinePatchImage MakeNinePatchImage(NinePatchImage_t eKind, unsigned int w, unsigned int h, uint32_t uiSeed)
{
    NinePatchImage kImage;
    kImage.kColor.resize(w * h);
    kImage.kCoverage.resize(w * h);
    for (unsigned int y = 0; y < h; ++y)
    {
        for (unsigned int x = 0; x < w; ++x)
        {
            const uint32_t n = NinePatchNoise(x, y, uiSeed);
            // Inside the borders of 5 (the centre piece's source).
            const bool bInside = x >= 5 && x + 5 < w && y >= 5 && y + 5 < h;
            const bool bCorner = (x < 5 || x + 5 >= w) && (y < 5 || y + 5 >= h);
            uint16_t usColor = static_cast<uint16_t>(n);
            uint8_t ubCoverage = static_cast<uint8_t>(n >> 16);
            if (eKind == NPI_NOISE && (n >> 24) % 5 == 0)
            {
                ubCoverage = (n >> 24) % 2 ? 255 : 0;
            }
            if (eKind == NPI_KEY)
            {
                const int dx = static_cast<int>(x < 8 ? 8 - x : (x + 8 >= w ? x + 9 - w : 0));
                const int dy = static_cast<int>(y < 8 ? 8 - y : (y + 8 >= h ? y + 9 - h : 0));
                const int d2 = dx * dx + dy * dy;
                ubCoverage = d2 >= 64 ? 0 : (d2 >= 40 ? static_cast<uint8_t>(255 - 10 * (d2 - 39)) : 255);
                usColor = bInside ? 0xFA64 : static_cast<uint16_t>(0x2104 * (1 + (x + y) % 7));
            }
            if (eKind == NPI_HALF_INSIDE && (bInside || bCorner))
            {
                ubCoverage = bInside ? 128 : 0;
                usColor = bInside ? 0xF800 : 0x001F;
            }
            kImage.kColor[y * w + x] = usColor;
            kImage.kCoverage[y * w + x] = ubCoverage;
        }
    }
    return kImage;
}

/// A Zelm wrapper on an RGB565 screen in memory with images whose colour
/// is used in place and whose coverage is an A8 alpha map of the screen.
class ZelmNinePatchCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pkEnv.reset(new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, cuiNinePatchW, cuiNinePatchH, 1,
                                  m_apvNoBuffers, false));
        m_pkWrap.reset(new CGfxWrapZelm(m_pkEnv.get()));
        m_pkWrap->CreateScreen();
        // The template loops, where every piece is kept (the firmware's loop
        // table keeps scaled pieces only as fills).
        m_pkWrap->SetOptimizedBlit(false);
        Whole();
        m_kBackground.resize(cuiNinePatchW * cuiNinePatchH);
        for (unsigned int i = 0; i < m_kBackground.size(); ++i)
        {
            m_kBackground[i] = static_cast<uint16_t>(NinePatchNoise(i, 7, 99));
        }
    }
    void TearDown() override
    {
        m_pkWrap.reset();
        m_pkEnv.reset();
    }
    void Whole()
    {
        m_pkWrap->SetInvalidatedRect(0.0f, 0.0f, static_cast<float>(cuiNinePatchW), static_cast<float>(cuiNinePatchH));
        m_pkWrap->SetCliprect(
            CGUIRect(0.0f, 0.0f, static_cast<float>(cuiNinePatchW), static_cast<float>(cuiNinePatchH)));
    }
    /// Loads the image under the ID (replacing what the ID held).
    void Load(ImageResource_t eID, const NinePatchImage& rkImage, unsigned int w, unsigned int h)
    {
        m_pkWrap->UnloadImg(eID);
        m_kImages[static_cast<int>(eID)] = rkImage;
        NinePatchImage& rkHeld = m_kImages[static_cast<int>(eID)];
        m_pkWrap->LoadImg(rkHeld.kColor.data(), w, h, CGUICommonEnums::RGB_565, eID);
        Pelk_Bitmap* pkEntry = m_pkWrap->GetImage(eID);
        ASSERT_NE(pkEntry, nullptr);
        pkEntry->m_pkAlpha = m_pkWrap->GetScreen()->CreateBitmap(Zelm::BM_ALPHA8, w, h, Zelm::BBT_ZELM, nullptr);
        ASSERT_NE(pkEntry->m_pkAlpha, nullptr);
        for (unsigned int y = 0; y < h; ++y)
        {
            std::memcpy(static_cast<uint8_t*>(pkEntry->m_pkAlpha->GetData()) + y * pkEntry->m_pkAlpha->GetPitch(),
                        &rkHeld.kCoverage[y * w], w);
        }
    }
    Zelm_Bitmap* Screen() const { return m_pkWrap->GetRenderBitmap(); }
    void Paint()
    {
        for (unsigned int y = 0; y < cuiNinePatchH; ++y)
        {
            std::memcpy(static_cast<uint8_t*>(Screen()->GetData()) + y * Screen()->GetPitch(),
                        &m_kBackground[y * cuiNinePatchW], 2 * cuiNinePatchW);
        }
    }
    std::vector<uint16_t> Pixels() const
    {
        std::vector<uint16_t> kPixels(cuiNinePatchW * cuiNinePatchH);
        for (unsigned int y = 0; y < cuiNinePatchH; ++y)
        {
            std::memcpy(&kPixels[y * cuiNinePatchW],
                        static_cast<const uint8_t*>(Screen()->GetData()) + y * Screen()->GetPitch(), 2 * cuiNinePatchW);
        }
        return kPixels;
    }
    /// The nine-patch drawn over the background, through the cache when
    /// bKept, else stretched from the image (the cache off).
    std::vector<uint16_t> Draw(bool bKept, ImageResource_t eID, const CGUIRect& kRect, const CGUINinePatch& kBorders,
                               unsigned char ubAlpha)
    {
        if (!bKept)
        {
            m_pkWrap->SetNinePatchCacheBudget(0);
        }
        Paint();
        m_pkWrap->BlitImgNinePatch(eID, kRect, kBorders, ubAlpha);
        if (!bKept)
        {
            m_pkWrap->SetNinePatchCacheBudget(CGfxWrapZelm::NINE_PATCH_CACHE_BYTES);
        }
        return Pixels();
    }
    /// The nine-patch over the background as the wrapper stretches it from
    /// the image when it keeps no piece, without emptying the cache: the
    /// base's nine-patch, whose pieces do not go through the cache.
    std::vector<uint16_t> DrawUncached(ImageResource_t eID, const CGUIRect& kRect, const CGUINinePatch& kBorders,
                                       unsigned char ubAlpha)
    {
        Paint();
        m_pkWrap->CGfxWrap::BlitImgNinePatch(eID, kRect, kBorders.GetTop(), kBorders.GetBottom(), kBorders.GetLeft(),
                                             kBorders.GetRight(), ubAlpha);
        return Pixels();
    }
    /// The first pixel where the two differ, or "".
    static std::string FirstDifference(const std::vector<uint16_t>& rkA, const std::vector<uint16_t>& rkB)
    {
        for (unsigned int i = 0; i < rkA.size(); ++i)
        {
            if (rkA[i] != rkB[i])
            {
                return "pixel " + std::to_string(i % cuiNinePatchW) + "," + std::to_string(i / cuiNinePatchW) + ": " +
                       std::to_string(rkA[i]) + " instead of " + std::to_string(rkB[i]);
            }
        }
        return "";
    }
    const CGUINinePatchCache_Zelm& Cache() const { return m_pkWrap->GetNinePatchCache(); }
    void EndFrame()
    {
        Whole();
        EXPECT_TRUE(m_pkWrap->Refresh(CGfxWrap::SINGLE_REFRESH));
    }

    void* m_apvNoBuffers[1] = {nullptr};
    std::unique_ptr<CGfxEnv> m_pkEnv;
    std::unique_ptr<CGfxWrapZelm> m_pkWrap;
    std::vector<uint16_t> m_kBackground;
    std::map<int, NinePatchImage> m_kImages;
};

TEST_F(ZelmNinePatchCacheTest, KeptPiecesGiveThePixelsOfTheStretchFromTheImage)
{
    struct Image_t
    {
        NinePatchImage_t eKind;
        unsigned int w, h;
    };
    const Image_t akImages[] = {{NPI_NOISE, 24, 20}, {NPI_KEY, 32, 32}, {NPI_HALF_INSIDE, 20, 24}};
    // Enlarged in both directions at fractional positions (pieces overlap
    // by a pixel), in one direction only, shrunk as a whole, partly off the
    // screen on each side.
    const CGUIRect akRects[] = {CGUIRect(3.4f, 2.6f, 43.7f, 24.3f),   CGUIRect(50.2f, 30.8f, 95.4f, 61.6f),
                                CGUIRect(10.0f, 40.0f, 70.0f, 56.0f),  CGUIRect(60.5f, 3.5f, 76.5f, 27.5f),
                                CGUIRect(5.0f, 5.0f, 20.0f, 15.0f),    CGUIRect(-7.3f, -4.2f, 42.0f, 30.0f),
                                CGUIRect(70.6f, 41.1f, 131.0f, 90.0f)};
    const CGUINinePatch akBorders[] = {CGUINinePatch(5, 5, 5, 5), CGUINinePatch(8, 3, 0, 11),
                                       CGUINinePatch(0, 0, 0, 0)};
    const CGUIRect akClips[] = {CGUIRect(0.0f, 0.0f, 96.0f, 64.0f), CGUIRect(12.0f, 9.0f, 61.0f, 47.0f),
                                CGUIRect(31.0f, 0.0f, 33.0f, 64.0f)};
    const unsigned char aubAlphas[] = {255, 140};
    struct NinePatchMode_t
    {
        bool bOptimized, bFiltered;
    };
    const NinePatchMode_t akModes[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    int iCase = 0;
    for (const Image_t& rkImage : akImages)
    {
        const ImageResource_t eID = static_cast<ImageResource_t>(1 + rkImage.eKind);
        Load(eID, MakeNinePatchImage(rkImage.eKind, rkImage.w, rkImage.h, 3 + rkImage.eKind), rkImage.w, rkImage.h);
        // Optimised blitting chooses the firmware's loop table (where the
        // cache keeps fewer pieces); the desktop has none.
        for (const NinePatchMode_t& rkMode : akModes)
        {
            const bool bOptimized = rkMode.bOptimized, bFiltered = rkMode.bFiltered;
            m_pkWrap->SetOptimizedBlit(bOptimized);
            m_pkWrap->SetFilteredBlit(bFiltered);
            for (const CGUIRect& rkClip : akClips)
            {
                for (const CGUIRect& rkRect : akRects)
                {
                    for (const CGUINinePatch& rkBorders : akBorders)
                    {
                        for (const unsigned char ubAlpha : aubAlphas)
                        {
                            ++iCase;
                            m_pkWrap->SetCliprect(rkClip);
                            const std::vector<uint16_t> kDirect = Draw(false, eID, rkRect, rkBorders, ubAlpha);
                            // The first draw makes the pieces, the second
                            // finds them.
                            for (int iRound = 0; iRound < 2; ++iRound)
                            {
                                const std::string kWrong =
                                    FirstDifference(Draw(true, eID, rkRect, rkBorders, ubAlpha), kDirect);
                                ASSERT_EQ(kWrong, "")
                                    << "image " << rkImage.eKind << (bOptimized ? " optimised" : "")
                                    << (bFiltered ? " filtered" : " unfiltered")
                                    << " rect " << rkRect.GetX1() << "," << rkRect.GetY1() << " " << rkRect.GetWidth()
                                    << "x" << rkRect.GetHeight() << " borders " << rkBorders.GetTop() << ","
                                    << rkBorders.GetBottom() << "," << rkBorders.GetLeft() << ","
                                    << rkBorders.GetRight() << " clip " << rkClip.GetX1() << "," << rkClip.GetY1()
                                    << " alpha " << static_cast<int>(ubAlpha) << " round " << iRound;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(iCase, 3 * 4 * 3 * 7 * 3 * 2);
}

TEST_F(ZelmNinePatchCacheTest, PiecesFollowTheirImageTheFilteringAndTheWrapper)
{
    const ImageResource_t eKey = static_cast<ImageResource_t>(1), eOther = static_cast<ImageResource_t>(2);
    const CGUINinePatch kBorders(5, 5, 5, 5);
    const CGUIRect kRect(4.2f, 3.6f, 60.0f, 40.0f), kWider(4.2f, 3.6f, 80.0f, 40.0f);
    // The stretches from the images, taken with the cache off (which
    // empties it) before anything is kept.
    const NinePatchImage kNew = MakeNinePatchImage(NPI_NOISE, 32, 32, 77);
    Load(eKey, kNew, 32, 32);
    const std::vector<uint16_t> kNewDirect = Draw(false, eKey, kRect, kBorders, 255);
    const std::vector<uint16_t> kWiderDirect = Draw(false, eKey, kWider, kBorders, 255);

    Load(eKey, MakeNinePatchImage(NPI_KEY, 32, 32, 1), 32, 32);
    Load(eOther, MakeNinePatchImage(NPI_NOISE, 24, 20, 2), 24, 20);
    Draw(true, eKey, kRect, kBorders, 255);
    const unsigned int uiKeyPieces = Cache().GetCount();
    EXPECT_GT(uiKeyPieces, 0u);
    Draw(true, eOther, kRect, kBorders, 255);
    EXPECT_GT(Cache().GetCount(), uiKeyPieces);

    // Unloading an image (the resource manager's free, or a new image set
    // registered under its ID) releases its pieces and no other.
    m_pkWrap->UnloadImg(eOther);
    EXPECT_EQ(Cache().GetCount(), uiKeyPieces);

    // A new image under the ID is drawn with its own pixels, not the old ones.
    Load(eKey, kNew, 32, 32);
    EXPECT_EQ(Cache().GetCount(), 0u);
    EXPECT_EQ(Cache().GetBytes(), 0u);
    EXPECT_EQ(FirstDifference(Draw(true, eKey, kRect, kBorders, 255), kNewDirect), "");

    // Another size: pieces of its own beside those of the first (the
    // corners and the sides are the same pieces).
    const unsigned int uiBefore = Cache().GetCount();
    EXPECT_EQ(FirstDifference(Draw(true, eKey, kWider, kBorders, 255), kWiderDirect), "");
    EXPECT_EQ(Cache().GetCount(), uiBefore + 3);
    EXPECT_EQ(FirstDifference(Draw(true, eKey, kRect, kBorders, 255), kNewDirect), "");
    EXPECT_EQ(Cache().GetCount(), uiBefore + 3);

    // Switching the filtering or the optimised blitting releases the pieces
    // stretched the other way; setting either as it is keeps them.
    m_pkWrap->SetFilteredBlit(false);
    EXPECT_EQ(Cache().GetCount(), 0u);
    EXPECT_EQ(Cache().GetBytes(), 0u);
    Draw(true, eKey, kRect, kBorders, 255);
    EXPECT_GT(Cache().GetCount(), 0u);
    m_pkWrap->SetFilteredBlit(false);
    m_pkWrap->SetOptimizedBlit(false);
    EXPECT_GT(Cache().GetCount(), 0u);
    m_pkWrap->SetOptimizedBlit(true);
    EXPECT_EQ(Cache().GetCount(), 0u);
    EXPECT_EQ(Cache().GetBytes(), 0u);
    m_pkWrap->SetOptimizedBlit(false);
    Draw(true, eKey, kRect, kBorders, 255);
    EXPECT_GT(Cache().GetCount(), 0u);

    // A budget of 0 releases everything and keeps nothing; the wrapper's end
    // releases what it holds.
    m_pkWrap->SetNinePatchCacheBudget(0);
    EXPECT_EQ(Cache().GetBytes(), 0u);
    Paint();
    m_pkWrap->BlitImgNinePatch(eKey, kRect, kBorders, 255);
    EXPECT_EQ(Cache().GetCount(), 0u);
    m_pkWrap->SetNinePatchCacheBudget(CGfxWrapZelm::NINE_PATCH_CACHE_BYTES);
    Draw(true, eKey, kRect, kBorders, 255);
    EXPECT_GT(Cache().GetCount(), 0u);
    m_pkWrap->DeInit();
    EXPECT_EQ(Cache().GetCount(), 0u);
    EXPECT_EQ(Cache().GetBytes(), 0u);
}

TEST_F(ZelmNinePatchCacheTest, BudgetKeepsTheCurrentFrameAndGivesWayToTheNextOne)
{
    const ImageResource_t eID = static_cast<ImageResource_t>(1);
    Load(eID, MakeNinePatchImage(NPI_NOISE, 24, 20, 5), 24, 20);
    const CGUINinePatch kBorders(4, 4, 4, 4);
    const CGUIRect kSmall(2.0f, 2.0f, 42.0f, 30.0f), kLarge(1.5f, 1.5f, 49.5f, 35.5f);
    const std::vector<uint16_t> kSmallDirect = Draw(false, eID, kSmall, kBorders, 255);
    const std::vector<uint16_t> kLargeDirect = Draw(false, eID, kLarge, kBorders, 255);
    EXPECT_EQ(FirstDifference(Draw(true, eID, kSmall, kBorders, 255), kSmallDirect), "");
    ASSERT_EQ(Cache().GetCount(), 9u);
    ASSERT_EQ(Cache().GetMade(), 9u);
    // Room for the pieces of the small size and hardly more.
    m_pkWrap->SetNinePatchCacheBudget(Cache().GetBytes() + 16);
    EXPECT_EQ(Cache().GetCount(), 9u);
    // In the same frame the other size finds little room: the pieces that do
    // not fit are drawn from the image, and those of the frame stay.
    EXPECT_EQ(FirstDifference(Draw(true, eID, kLarge, kBorders, 255), kLargeDirect), "");
    EXPECT_LE(Cache().GetBytes(), Cache().GetBudget());
    const unsigned int uiMade = Cache().GetMade();
    EXPECT_EQ(FirstDifference(Draw(true, eID, kSmall, kBorders, 255), kSmallDirect), "");
    EXPECT_EQ(Cache().GetMade(), uiMade);
    // In the next frame the pieces of the last one give way to the other
    // size, which is then kept whole.
    EndFrame();
    EXPECT_EQ(FirstDifference(Draw(true, eID, kLarge, kBorders, 255), kLargeDirect), "");
    EXPECT_LE(Cache().GetBytes(), Cache().GetBudget());
    EXPECT_GT(Cache().GetMade(), uiMade);
    const unsigned int uiLarge = Cache().GetMade();
    EXPECT_EQ(FirstDifference(Draw(true, eID, kLarge, kBorders, 255), kLargeDirect), "");
    EXPECT_EQ(Cache().GetMade(), uiLarge);
    EndFrame();
    EXPECT_EQ(FirstDifference(Draw(true, eID, kSmall, kBorders, 255), kSmallDirect), "");
    EXPECT_GT(Cache().GetMade(), uiLarge);
    EXPECT_LE(Cache().GetBytes(), Cache().GetBudget());
}

TEST_F(ZelmNinePatchCacheTest, RandomNinePatchesGiveTheUncachedPixelsUnderSettingsSwitchedBetweenDraws)
{
    // Small images (1 to 20 pixels a side): narrow pieces, which the cache
    // keeps unscaled too; the first is the one of the fixed cases below.
    struct Loaded_t
    {
        ImageResource_t eID;
        unsigned int w, h;
    };
    NinePatchRandom kRandom(0x5EED1u);
    std::vector<Loaded_t> kLoaded;
    kLoaded.push_back({static_cast<ImageResource_t>(1), 14, 11});
    Load(kLoaded[0].eID, MakeNinePatchImage(NPI_NOISE, 14, 11, 41), 14, 11);
    for (unsigned int i = 0; i < 7; ++i)
    {
        const Loaded_t kImage = {static_cast<ImageResource_t>(2 + i), 1 + kRandom.Below(20), 1 + kRandom.Below(20)};
        Load(kImage.eID, MakeNinePatchImage(static_cast<NinePatchImage_t>(kRandom.Below(3)), kImage.w, kImage.h, i),
             kImage.w, kImage.h);
        kLoaded.push_back(kImage);
    }
    // Every setting that changes what a piece's draw gives (the filter, the
    // loops, and with subpixel positioning which draw it is), switched
    // through the wrapper or behind its back (the filter through the blit
    // flags, the loops through the screen's render state).
    struct Settings_t
    {
        bool bFiltered, bOptimized, bSubpixel, bBehind;
    };
    auto kApply = [this](const Settings_t& rkSettings) {
        if (rkSettings.bBehind)
        {
            m_pkWrap->SetBlitFlags(rkSettings.bFiltered ? static_cast<unsigned int>(Zelm_Bitmap::BLIT_BILINEAR) : 0u);
            m_pkWrap->GetScreen()->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT,
                                                   static_cast<Zov_UInt>(rkSettings.bOptimized
                                                                             ? Zelm_RenderState::OB_NEON
                                                                             : Zelm_RenderState::OB_NONE));
        }
        else
        {
            m_pkWrap->SetFilteredBlit(rkSettings.bFiltered);
            m_pkWrap->SetOptimizedBlit(rkSettings.bOptimized);
        }
        m_pkWrap->SetSubpixelEnabled(rkSettings.bSubpixel);
    };
    struct Draw_t
    {
        unsigned int uiImage;
        CGUIRect kRect;
        CGUINinePatch kBorders;
        CGUIRect kClip;
        unsigned char ubAlpha;
        Settings_t kSettings;
    };
    auto kCheck = [&](const Draw_t& rkDraw, const std::string& rkWhat) {
        kApply(rkDraw.kSettings);
        m_pkWrap->SetCliprect(rkDraw.kClip);
        const ImageResource_t eID = kLoaded[rkDraw.uiImage].eID;
        const std::vector<uint16_t> kKept = Draw(true, eID, rkDraw.kRect, rkDraw.kBorders, rkDraw.ubAlpha);
        const std::string kWrong =
            FirstDifference(kKept, DrawUncached(eID, rkDraw.kRect, rkDraw.kBorders, rkDraw.ubAlpha));
        EXPECT_EQ(kWrong, "") << rkWhat << ": image " << kLoaded[rkDraw.uiImage].w << "x"
                              << kLoaded[rkDraw.uiImage].h << " rect " << rkDraw.kRect.GetX1() << ","
                              << rkDraw.kRect.GetY1() << " " << rkDraw.kRect.GetWidth() << "x"
                              << rkDraw.kRect.GetHeight() << " borders " << rkDraw.kBorders.GetTop() << ","
                              << rkDraw.kBorders.GetBottom() << "," << rkDraw.kBorders.GetLeft() << ","
                              << rkDraw.kBorders.GetRight() << " clip " << rkDraw.kClip.GetX1() << ","
                              << rkDraw.kClip.GetY1() << "," << rkDraw.kClip.GetX2() << "," << rkDraw.kClip.GetY2()
                              << " alpha " << static_cast<int>(rkDraw.ubAlpha)
                              << (rkDraw.kSettings.bFiltered ? " filtered" : " unfiltered")
                              << (rkDraw.kSettings.bOptimized ? " optimised" : "")
                              << (rkDraw.kSettings.bSubpixel ? " subpixel" : "")
                              << (rkDraw.kSettings.bBehind ? " set behind the wrapper" : "");
        return kWrong.empty();
    };
    const CGUIRect kScreen(0.0f, 0.0f, static_cast<float>(cuiNinePatchW), static_cast<float>(cuiNinePatchH));

    // The 14x11 image at 40.4 x 10.2 with its left 0 and right 10 columns as
    // borders: the right side is stretched from 10x11 to 10x11, a copy only
    // where the stretch does not filter; at 40.4 x 11 it is blitted. Made
    // under each setting, drawn under each (the piece found, or made again
    // after the other).
    const CGUIRect kStretched(20.0f, 30.0f, 60.4f, 40.2f), kBlitted(20.0f, 30.0f, 60.4f, 41.0f);
    const CGUINinePatch kFixedBorders(1, 9, 0, 10);
    for (unsigned int uiCase = 0; uiCase < 32; ++uiCase)
    {
        const unsigned int uiMade = uiCase % 4, uiDrawn = uiCase / 4 % 4;
        const bool bBehind = uiCase >= 16;
        const Settings_t kMade = {(uiMade & 1) != 0, (uiMade & 2) != 0, false, bBehind};
        const Settings_t kDrawn = {(uiDrawn & 1) != 0, (uiDrawn & 2) != 0, false, bBehind};
        kCheck({0, kBlitted, kFixedBorders, kScreen, 255, kMade}, "fixed, blitted, made");
        kCheck({0, kStretched, kFixedBorders, kScreen, 255, kMade}, "fixed, made");
        kCheck({0, kStretched, kFixedBorders, kScreen, 255, kDrawn}, "fixed, drawn");
        kCheck({0, kBlitted, kFixedBorders, kScreen, 255, kDrawn}, "fixed, blitted, drawn");
    }

    // Random nine-patches, each drawn twice, under random settings: the
    // second draw meets the pieces the first one kept (and those of earlier
    // nine-patches of the image). Sizes just below the image's make pieces
    // stretched to their own size.
    unsigned int uiFailed = 0;
    for (unsigned int uiCase = 0; uiCase < 400 && uiFailed < 5; ++uiCase)
    {
        Draw_t kDraw;
        kDraw.uiImage = kRandom.Below(static_cast<unsigned int>(kLoaded.size()));
        const unsigned int w = kLoaded[kDraw.uiImage].w, h = kLoaded[kDraw.uiImage].h;
        auto kSize = [&kRandom](unsigned int uiImage) {
            switch (kRandom.Below(4))
            {
            case 0:
                return static_cast<float>(uiImage) - 0.1f * static_cast<float>(1 + kRandom.Below(9));
            case 1:
                return static_cast<float>(uiImage);
            default:
                return 1.0f + kRandom.Tenths(60);
            }
        };
        const float x = kRandom.Tenths(90) - 6.0f;
        const float y = kRandom.Tenths(60) - 6.0f;
        const float vWidth = kSize(w);
        kDraw.kRect = CGUIRect(x, y, x + vWidth, y + kSize(h));
        // Braces: the numbers are drawn in the order written.
        kDraw.kBorders = CGUINinePatch{kRandom.Below(h + 2), kRandom.Below(h + 2), kRandom.Below(w + 2),
                                       kRandom.Below(w + 2)};
        for (unsigned int uiDraw = 0; uiDraw < 2; ++uiDraw)
        {
            kDraw.kClip = kScreen;
            if (kRandom.Below(3) != 0)
            {
                const unsigned int x1 = kRandom.Below(cuiNinePatchW - 1), y1 = kRandom.Below(cuiNinePatchH - 1);
                const unsigned int x2 = x1 + 1 + kRandom.Below(cuiNinePatchW - x1);
                const unsigned int y2 = y1 + 1 + kRandom.Below(cuiNinePatchH - y1);
                kDraw.kClip = CGUIRect(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                       static_cast<float>(y2));
            }
            kDraw.ubAlpha = static_cast<unsigned char>(kRandom.Below(3) == 0 ? kRandom.Below(256) : 255);
            kDraw.kSettings = {kRandom.Below(2) != 0, kRandom.Below(2) != 0, kRandom.Below(8) == 0,
                               kRandom.Below(2) != 0};
            if (!kCheck(kDraw, "case " + std::to_string(uiCase) + " draw " + std::to_string(uiDraw)))
            {
                ++uiFailed;
            }
        }
        // Pieces of past frames make room for new ones.
        EndFrame();
    }
}

} // namespace
