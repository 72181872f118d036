// The RGB555 bitmap of the desktop build: its conversions and mixes against
// the formulas written out here, bit 15 (kept by copies, cleared by every
// conversion and mix), the unscaled blits of every source and the fill pixel
// by pixel, Clear, the sources and masks the operations refuse, every store
// inside the pixel memory, and pixman's x1r5g5b5 copies and fills as an
// outside oracle. The firmware build has no RGB555 bitmap.
#ifdef ONDRIVEL_DESKTOP

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Zelm.h"
#include "ZelmSmallFormatTest.h"
#include "ZelmTestFixture.h"
#include "Zelm_Bitmap.h"
#include "Zelm_DebugFont.h"
#include "Zelm_PixelRGB555_Access.h"
#include "Zelm_Screen.h"
#include "test_rgb555_model.h"

#ifdef ONDRIVEL_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

typedef Zelm_PixelRGB555_Access A;

using namespace Rgb555Model;

class Rgb555Blit : public ZelmTestScreenFixture<Zelm::BM_RGB555, 16, 16> {
 protected:
  ZelmTestBitmapPtr Make(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    ZelmTestBitmapPtr p = MakeBitmap(uiType, w, h);
    EXPECT_TRUE(p && p->m_pkData) << "type " << uiType;
    return p;
  }
  template <class F>
  static void Fill(Zelm_Bitmap* pk, F f) {
    FillPixels(pk, f);
  }
  static uint32_t At(const Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y) { return PixelAt(pk, x, y); }
  static std::vector<uint16_t> Pixels(const Zelm_Bitmap* pk) {
    const uint16_t* p = static_cast<const uint16_t*>(pk->m_pkData);
    return std::vector<uint16_t>(p, p + pk->m_uiWidth * pk->m_uiHeight);
  }
  // A destination of pseudo-random pixels (bit 15 set in some).
  ZelmTestBitmapPtr Dest(Zov_UInt w, Zov_UInt h, uint32_t uiSeed) {
    ZelmTestBitmapPtr p = Make(Zelm::BM_RGB555, w, h);
    std::mt19937 kRng(uiSeed);
    Fill(p.get(), [&](Zov_UInt, Zov_UInt) { return kRng() & 0xFFFFu; });
    return p;
  }
};

// The class as the screen makes it: type, pitch, buffers of a screen of the
// format, caller memory kept, the lock flag, no alpha, the debug font.
TEST_F(Rgb555Blit, ClassAndFactory) {
  Zelm_Bitmap* pkBuffer = m_pkScreen->GetBuffer(0);
  ASSERT_NE(pkBuffer, nullptr);
  EXPECT_EQ(pkBuffer->m_uiType, static_cast<Zov_UInt>(Zelm::BM_RGB555));
  EXPECT_EQ(pkBuffer->m_uiPitch, 32u);
  EXPECT_EQ(Zelm::GetBitDepth(Zelm::BM_RGB555), 16u);
  // A glyph of 2 columns, ink on the diagonal.
  chardef akFont[DEBUGFONT_CHARS] = {};
  akFont[static_cast<unsigned char>('A')].xsize = 2;
  Zov_UByte aubGfx[16] = {};
  for (int y = 0; y < 8; ++y) aubGfx[y * 2 + y % 2] = 1;
  ASSERT_TRUE(DebugFont_Load(akFont, aubGfx, sizeof(aubGfx)));
  std::vector<uint16_t> aMine(6 * 10, 0x1234);
  {
    ZelmTestBitmapPtr pk(m_pkScreen->CreateBitmap(Zelm::BM_RGB555, 6, 10, Zelm::BBT_RAM, aMine.data()));
    ASSERT_TRUE(pk);
    EXPECT_EQ(pk->m_pkData, aMine.data());
    EXPECT_EQ(pk->m_uiPitch, 12u);
    EXPECT_FALSE(pk->HasAlpha());
    EXPECT_EQ(pk->Lock(), aMine.data());
    EXPECT_TRUE(pk->IsLocked());
    pk->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(pk->IsLocked());
    pk->Clear(0);
    // The glyph's ink stores the colour as it is, bit 15 included.
    EXPECT_EQ(pk->DebugFontChar('A', 1, 1, 0x8421), 2);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 6; ++x) {
        const bool bInk = y >= 1 && y < 9 && x == 1 + (y - 1) % 2;
        ASSERT_EQ(aMine[static_cast<size_t>(y * 6 + x)], bInk ? 0x8421 : 0) << x << "," << y;
      }
  }
  DebugFont_Shutdown();
  EXPECT_EQ(aMine[0], 0);  // the caller's memory outlives the bitmap
  // Without memory of its own for another buffer type, the factory refuses.
  EXPECT_EQ(m_pkScreen->CreateBitmap(Zelm::BM_RGB555, 6, 4, Zelm::BBT_RAM, nullptr), nullptr);
}

// --- Conversions and mixes ---------------------------------------------------

TEST_F(Rgb555Blit, ConversionTable) {
  ZelmTestBitmapPtr pk = Make(Zelm::BM_RGB555, 2, 2);
  struct {
    int r, g, b;
    uint32_t p;
  } aFrom[] = {{255, 255, 255, 0x7FFF}, {8, 16, 248, 0x045F}, {7, 7, 7, 0}, {128, 0, 0, 0x4000}, {0, 255, 0, 0x03E0}};
  for (const auto& c : aFrom) {
    EXPECT_EQ(pk->ColorFromRGB(c.r, c.g, c.b), c.p) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(pk->ColorFromARGB(17, c.r, c.g, c.b), c.p);
  }
  // Premultiplied: each channel floor(x * a / 255) first.
  EXPECT_EQ(pk->PremulColorFromARGB(128, 255, 64, 8), Pack555(128 >> 3, 32 >> 3, 4 >> 3));
  struct {
    uint32_t p;
    int r, g, b;
  } aTo[] = {{0x001F, 0, 0, 255}, {0x7FFF, 255, 255, 255}, {0x4210, 132, 132, 132}, {0x8400, 8, 0, 0}};
  for (const auto& c : aTo) {
    Zov_UByte r = 1, g = 1, b = 1;
    EXPECT_TRUE(pk->ColorToRGB(c.p, r, g, b));
    EXPECT_EQ(r, c.r) << std::hex << c.p;
    EXPECT_EQ(g, c.g) << std::hex << c.p;
    EXPECT_EQ(b, c.b) << std::hex << c.p;
  }
  // Widened by repetition and narrowed by truncation, every pixel comes back.
  for (uint32_t p = 0; p < 0x8000; ++p) {
    Zov_UByte r, g, b;
    pk->ColorToRGB(p, r, g, b);
    ASSERT_EQ(pk->ColorFromRGB(r, g, b), p);
  }
  // The policy's forms for the 32-bit colour mixes: no repetition.
  EXPECT_EQ(A::PixelFromColorARGB32(0xFF808080u), 0x4210u);
  EXPECT_EQ(A::PixelFromColorARGB32(0x00FFFFFFu), 0x7FFFu);
  EXPECT_EQ(A::ColorARGB32FromPixel(0x7FFF), 0xFFF8F8F8u);
  EXPECT_EQ(A::ColorARGB32FromPixel(0x8421), 0xFF080808u);
  EXPECT_EQ(A::PixelFromRGB(200, 200, 200), Grey(200));
  EXPECT_EQ(Grey(200), 0x6739u);
}

TEST_F(Rgb555Blit, MixTable) {
  EXPECT_EQ(A::MixLinear(0x0000, 0x7FFF, 255), 0x7BDEu);  // one step short of white
  EXPECT_EQ(A::MixLinear(0x7FFF, 0x0000, 255), 0x0000u);  // a falling channel reaches its target
  EXPECT_EQ(A::MixLinear(0xFFFF, 0x1234, 0), 0x7FFFu);    // the first pixel, bit 15 cleared
  EXPECT_EQ(A::MixAdditive(0x7C00, 0x4000), 0x7C00u);     // red saturates
  EXPECT_EQ(A::MixAdditive(0x0421, 0x7BDE), 0x7FFFu);
  std::mt19937 kRng(7);
  for (int i = 0; i < 20000; ++i) {
    const uint32_t p = kRng() & 0xFFFF, q = kRng() & 0xFFFF, r = kRng() & 0xFFFF, s = kRng() & 0xFFFF;
    const int f = static_cast<int>(kRng() & 255), g = static_cast<int>(kRng() & 255);
    ASSERT_EQ(A::MixLinear(p, q, static_cast<Zov_UByte>(f)), Mix555(p, q, f)) << p << " " << q << " " << f;
    // Bilinear on channels widened by three bits: top pair, bottom pair,
    // then between them.
    auto bi = [&](int n) {
      const int t = Lerp555(Ch555(p, n) << 3, Ch555(q, n) << 3, f), b = Lerp555(Ch555(r, n) << 3, Ch555(s, n) << 3, f);
      return Lerp555(t, b, g) >> 3;
    };
    ASSERT_EQ(A::MixBilinear(p, q, r, s, static_cast<Zov_UByte>(f), static_cast<Zov_UByte>(g)),
              Pack555(bi(2), bi(1), bi(0)));
    auto add = [&](int n) { return std::min(31, Ch555(p, n) + Ch555(q, n)); };
    ASSERT_EQ(A::MixAdditive(p, q), Pack555(add(2), add(1), add(0)));
  }
}

// --- Blits -----------------------------------------------------------------

TEST_F(Rgb555Blit, Bit15KeptByCopiesClearedByMixes) {
  ZelmTestBitmapPtr pkSrc = Make(Zelm::BM_RGB555, 4, 2);
  Fill(pkSrc.get(), [](Zov_UInt x, Zov_UInt y) { return 0x8000u | (x * 0x0421u + y * 0x1000u); });
  for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR), Zov_Flag(Zelm_Bitmap::BLIT_COLORKEY)}) {
    ZelmTestBitmapPtr pkDst = Dest(4, 2, 1);
    pkDst->Blit(pkSrc.get(), 4, 2, 0, 0, 0, 0, f, 255, 0x1);
    EXPECT_EQ(Pixels(pkDst.get()), Pixels(pkSrc.get())) << "flags " << f;
  }
  ZelmTestBitmapPtr pkDst = Dest(4, 2, 1);
  const std::vector<uint16_t> aBefore = Pixels(pkDst.get());
  pkDst->Blit(pkSrc.get(), 4, 2, 0, 0, 0, 0, 0, 254, 0);
  for (Zov_UInt i = 0; i < 8; ++i) {
    EXPECT_EQ(pkDst->m_uiWidth, 4u);
    EXPECT_EQ(Pixels(pkDst.get())[i], Mix555(aBefore[i], Pixels(pkSrc.get())[i], 254)) << i;
    EXPECT_EQ(Pixels(pkDst.get())[i] & 0x8000u, 0u);
  }
}

// Blit of every source: each pixel converted (or itself, for RGB555), keyed
// in the source's own format, stored at global alpha 255 and mixed below it.
TEST_F(Rgb555Blit, BlitTable) {
  const Zov_UInt W = 5, H = 3;
  for (const ImageSource& s : ImageSources()) {
    if (s.uiType == Zelm::BM_ARGB32) continue;  // no image for Blit (RejectedSources)
    ZelmTestBitmapPtr pkSrc = Make(s.uiType, W, H);
    Fill(pkSrc.get(), s.pfnPixel);
    // The key: the value of source pixel (2, 1), and for RGB555 with bits
    // above 16 (cut away), for the others with a top byte (never matches).
    const uint32_t uiKeyValue = s.pfnKey(s.pfnPixel(2, 1));
    for (uint32_t uiKey : {uiKeyValue, uiKeyValue | 0x01000000u})
      for (int iAlpha : {255, 128, 0})
        for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_COLORKEY)}) {
          SCOPED_TRACE(::testing::Message() << "type " << s.uiType << " key " << std::hex << uiKey << std::dec
                                            << " alpha " << iAlpha << " flags " << f);
          ZelmTestBitmapPtr pkDst = Dest(W + 2, H + 2, s.uiType);
          const std::vector<uint16_t> aBefore = Pixels(pkDst.get());
          pkDst->Blit(pkSrc.get(), W, H, 0, 0, 1, 2, f, static_cast<Zov_UByte>(iAlpha), uiKey);
          const bool bKeyWide = s.uiType == Zelm::BM_RGB555 ? false : uiKey != uiKeyValue;
          for (Zov_UInt y = 0; y < H + 2; ++y)
            for (Zov_UInt x = 0; x < W + 2; ++x) {
              const uint32_t d = aBefore[y * (W + 2) + x];
              uint32_t want = d;
              if (x >= 1 && x < W + 1 && y >= 2) {
                const uint32_t v = s.pfnPixel(x - 1, y - 2);
                const bool bKeyed =
                    f && !bKeyWide && s.pfnKey(v) == (uiKey & (s.uiType == Zelm::BM_RGB555 ? 0xFFFFu : ~0u));
                if (!bKeyed) want = iAlpha == 255 ? s.pfnConvert(v) : Mix555(d, s.pfnConvert(v), iAlpha);
              }
              ASSERT_EQ(At(pkDst.get(), x, y), want) << x << "," << y;
            }
        }
  }
}

TEST_F(Rgb555Blit, BlitAlphaTable) {
  const Zov_UInt W = 6, H = 2;
  ZelmTestBitmapPtr pkMask = Make(Zelm::BM_ALPHA8, W, H);
  const int aMask[] = {0, 1, 128, 254, 255, 77};
  Fill(pkMask.get(), [&](Zov_UInt x, Zov_UInt y) { return static_cast<uint32_t>(y ? 255 - aMask[x] : aMask[x]); });
  auto Mask = [&](Zov_UInt x, Zov_UInt y) { return y ? 255 - aMask[x] : aMask[x]; };
  // Pinned cases: white over black at mask 255 is a mix from RGB555 and a
  // store of the converted colour from RGB32.
  {
    ZelmTestBitmapPtr pk555 = Make(Zelm::BM_RGB555, 1, 1), pk32 = Make(Zelm::BM_RGB32, 1, 1),
                      pkOne = Make(Zelm::BM_ALPHA8, 1, 1), pkDst = Make(Zelm::BM_RGB555, 1, 1);
    Fill(pk555.get(), [](Zov_UInt, Zov_UInt) { return 0x7FFFu; });
    Fill(pk32.get(), [](Zov_UInt, Zov_UInt) { return 0xFFFFFFu; });
    Fill(pkOne.get(), [](Zov_UInt, Zov_UInt) { return 255u; });
    pkDst->Clear(0);
    pkDst->BlitAlpha(pk555.get(), pkOne.get(), 1, 1, 0, 0, 0, 0, 0, 255);
    EXPECT_EQ(At(pkDst.get(), 0, 0), 0x7BDEu);
    pkDst->Clear(0);
    pkDst->BlitAlpha(pk32.get(), pkOne.get(), 1, 1, 0, 0, 0, 0, 0, 255);
    EXPECT_EQ(At(pkDst.get(), 0, 0), 0x7FFFu);
  }
  struct Source {
    Zov_UInt uiType;
    uint32_t (*pfnPixel)(Zov_UInt, Zov_UInt);
    uint32_t (*pfnArgb)(uint32_t);  // the source in ARGB form
  };
  const Source aSources[] = {
      {Zelm::BM_RGB32, [](Zov_UInt x, Zov_UInt y) { return x * 0x2B4F13u + y * 0x406080u; },
       [](uint32_t v) { return v | 0xFF000000u; }},
      {Zelm::BM_ALPHA8, [](Zov_UInt x, Zov_UInt y) { return (x * 41u + y * 90u) & 0xFFu; },
       [](uint32_t v) { return 0xFF000000u | v * 0x010101u; }},
      {Zelm::BM_ALPHA5_2, [](Zov_UInt x, Zov_UInt y) { return (x * 0x53u + y * 0x26u) & 0xFFu; },
       [](uint32_t v) { return 0xFF000000u | static_cast<uint32_t>(Decoded(static_cast<int>(v))) * 0x010101u; }},
      {Zelm::BM_RGB555, [](Zov_UInt x, Zov_UInt y) { return (x * 0x3A91u + y * 0x1357u) & 0xFFFFu; }, nullptr},
  };
  for (const Source& s : aSources)
    for (int iAlpha : {255, 200, 1}) {
      SCOPED_TRACE(::testing::Message() << "type " << s.uiType << " alpha " << iAlpha);
      ZelmTestBitmapPtr pkSrc = Make(s.uiType, W, H);
      Fill(pkSrc.get(), s.pfnPixel);
      ZelmTestBitmapPtr pkDst = Dest(W, H, 3);
      const std::vector<uint16_t> aBefore = Pixels(pkDst.get());
      pkDst->BlitAlpha(pkSrc.get(), pkMask.get(), W, H, 0, 0, 0, 0, 0, static_cast<Zov_UByte>(iAlpha));
      for (Zov_UInt y = 0; y < H; ++y)
        for (Zov_UInt x = 0; x < W; ++x) {
          const uint32_t d = aBefore[y * W + x], v = s.pfnPixel(x, y);
          const int m = Mask(x, y);
          uint32_t want = d;
          if (!s.pfnArgb) {
            const int w = iAlpha == 255 ? m : Round255(m, iAlpha);
            if (w) want = Mix555(d, v, w);
          } else if (iAlpha == 255) {
            if (m) want = ColourMix(d, s.pfnArgb(v), m);
          } else if ((m * iAlpha) >> 8) {
            want = Mix555(d, From32(s.pfnArgb(v)), (m * iAlpha) >> 8);
          }
          ASSERT_EQ(At(pkDst.get(), x, y), want) << x << "," << y;
        }
    }
}

// A mask smaller than the source ends the blit where it ends; every read
// stays inside its exact-size memory (the sanitizer watches).
TEST_F(Rgb555Blit, SmallMaskEndsTheBlit) {
  ZelmTestBitmapPtr pkSrc = Make(Zelm::BM_RGB555, 8, 6);
  Fill(pkSrc.get(), [](Zov_UInt, Zov_UInt) { return 0x7C00u; });
  ZelmTestBitmapPtr pkMask = ZelmSmallFormat_Exact(m_pkScreen, Zelm::BM_ALPHA8, 3, 2, 0xFF);
  ZelmTestBitmapPtr pkMask1 = ZelmSmallFormat_Exact(m_pkScreen, Zelm::BM_ALPHA1, 3, 2, 0xFF);
  for (Zelm_Bitmap* pk : {pkMask.get(), pkMask1.get()}) {
    ZelmTestBitmapPtr pkDst = Make(Zelm::BM_RGB555, 8, 6);
    pkDst->Clear(0);
    pkDst->BlitAlpha(pkSrc.get(), pk, 8, 6, 1, 0, 0, 0, 0, 255);
    for (Zov_UInt y = 0; y < 6; ++y)
      for (Zov_UInt x = 0; x < 8; ++x) {
        // Read as bytes: an A8 mask covers columns 1-2 of its two rows, the
        // one-bit mask's single byte a row covers nothing beyond column 0.
        const bool bCovered = pk == pkMask.get() && x < 2 && y < 2;
        ASSERT_EQ(At(pkDst.get(), x, y), bCovered ? Mix555(0, 0x7C00, 255) : 0u) << x << "," << y;
      }
  }
}

TEST_F(Rgb555Blit, BlitColorTable) {
  const Zov_UInt W = 5, H = 2;
  const uint32_t clCol = 0x12F0400Fu;  // the alpha byte takes no part
  struct Coverage {
    Zov_UInt uiType;
    uint32_t (*pfnPixel)(Zov_UInt, Zov_UInt);
    int (*pfnCoverage)(uint32_t);
  };
  const Coverage aCoverages[] = {
      {Zelm::BM_ALPHA8,
       [](Zov_UInt x, Zov_UInt y) {
         return std::vector<uint32_t>{0, 255, 1, 128, 254}[x] ^ (y * 0x55);
       },
       [](uint32_t v) { return static_cast<int>(v); }},
      {Zelm::BM_ARGB32, [](Zov_UInt x, Zov_UInt y) { return (x * 0x3F000000u) ^ (y * 0x55FFFFFFu); },
       [](uint32_t v) { return static_cast<int>(v >> 24); }},
      {Zelm::BM_ALPHA5_2, [](Zov_UInt x, Zov_UInt y) { return (x * 0x33u + y * 0x46u) & 0xFFu; },
       [](uint32_t v) { return Decoded(static_cast<int>(v)); }},
  };
  for (const Coverage& c : aCoverages)
    for (int iAlpha : {255, 100}) {
      SCOPED_TRACE(::testing::Message() << "type " << c.uiType << " alpha " << iAlpha);
      ZelmTestBitmapPtr pkSrc = Make(c.uiType, W, H);
      Fill(pkSrc.get(), c.pfnPixel);
      ZelmTestBitmapPtr pkDst = Dest(W, H, 9);
      const std::vector<uint16_t> aBefore = Pixels(pkDst.get());
      pkDst->BlitColor(pkSrc.get(), W, H, 0, 0, 0, 0, clCol, 0, static_cast<Zov_UByte>(iAlpha));
      for (Zov_UInt y = 0; y < H; ++y)
        for (Zov_UInt x = 0; x < W; ++x) {
          const int m = c.pfnCoverage(c.pfnPixel(x, y));
          const int k = iAlpha == 255 ? m : Round255(m, iAlpha);
          const uint32_t d = aBefore[y * W + x];
          ASSERT_EQ(At(pkDst.get(), x, y), k ? ColourMix(d, clCol, k) : d) << x << "," << y;
        }
    }
  // Opaque pure green at full coverage.
  ZelmTestBitmapPtr pkFull = Make(Zelm::BM_ALPHA8, 1, 1), pkDst = Make(Zelm::BM_RGB555, 1, 1);
  Fill(pkFull.get(), [](Zov_UInt, Zov_UInt) { return 255u; });
  pkDst->Clear(0x7C00);
  pkDst->BlitColor(pkFull.get(), 1, 1, 0, 0, 0, 0, 0xFF00FF00u, 0, 255);
  EXPECT_EQ(At(pkDst.get(), 0, 0), 0x03E0u);
}

TEST_F(Rgb555Blit, Blit2ColorTable) {
  const uint32_t clCol1 = 0xFF20C040u, clCol2 = 0xFFF01008u;
  // Bytes of every mode, with levels from 0 to 31 (and bit 0 set in some).
  const std::vector<uint32_t> aBytes = {0x00, 0x01, 0x04, 0x07, 0x02, 0x52, 0xFB, 0xFA,
                                        0x84, 0xFC, 0x2D, 0x06, 0xFE, 0x5F, 0xF8, 0x13};
  ZelmTestBitmapPtr pkSrc = Make(Zelm::BM_ALPHA5_2, 16, 1);
  Fill(pkSrc.get(), [&](Zov_UInt x, Zov_UInt) { return aBytes[x]; });
  for (int iAlpha : {255, 128}) {
    ZelmTestBitmapPtr pkDst = Dest(16, 1, 4);
    const std::vector<uint16_t> aBefore = Pixels(pkDst.get());
    pkDst->Blit2Color(pkSrc.get(), 16, 1, 0, 0, 0, 0, clCol1, clCol2, 0, static_cast<Zov_UByte>(iAlpha));
    for (Zov_UInt x = 0; x < 16; ++x) {
      const int b = static_cast<int>(aBytes[x]), e = (b | (b >> 5)) & 255;
      const uint32_t d = aBefore[x];
      uint32_t want = d;
      // ColourMix in ARGB form, with clCol1 as the "destination".
      auto mix32 = [](uint32_t p, uint32_t c, int k) {
        if (k == 255) return c;
        uint32_t r = 0;
        for (int n = 0; n < 3; ++n)
          r |= static_cast<uint32_t>(
                   Lerp555(static_cast<int>((p >> (8 * n)) & 255), static_cast<int>((c >> (8 * n)) & 255), k))
               << (8 * n);
        return r;
      };
      switch (b & 6) {
        case 2:
          want = From32(mix32(clCol1, clCol2, e));  // the global alpha is not applied
          break;
        case 4:
          want = ColourMix(d, clCol1, iAlpha == 255 ? e : (e * iAlpha) >> 8);
          break;
        case 6:
          want = iAlpha == 255 ? From32(clCol2) : ColourMix(d, clCol2, (255 * iAlpha) >> 8);
          break;
        default:
          break;
      }
      ASSERT_EQ(At(pkDst.get(), x, 0), want) << "byte " << std::hex << b << " alpha " << std::dec << iAlpha;
    }
  }
}

TEST_F(Rgb555Blit, FillTable) {
  struct {
    uint32_t clColor;
    Zov_Flag f;
    uint32_t d, want;
  } aCases[] = {
      {0x00FFFFFFu, 0, 0x1234, 0x1234},         // transparent: nothing
      {0x00FFFFFFu, 0x200000, 0x1234, 0x7FFF},  // ... unless the flag copies it
      {0x80FFFFFFu, 0, 0x0000, 0x3DEF},         // 255 * 128 / 256 = 127 in each channel
      {0xFF00FF00u, 0, 0xFFFF, 0x03E0},         // opaque: stored, bit 15 cleared
      {0x40102030u, 0, 0x8000, ColourMix(0x8000, 0x40102030u, 0x40)},
  };
  for (const auto& c : aCases) {
    ZelmTestBitmapPtr pkDst = Make(Zelm::BM_RGB555, 6, 5);
    pkDst->Clear(c.d);
    pkDst->SetCliprect(1, 1, 4, 3);
    pkDst->FillRect(10, 10, -2, 2, c.clColor, c.f);
    for (Zov_UInt y = 0; y < 5; ++y)
      for (Zov_UInt x = 0; x < 6; ++x)
        ASSERT_EQ(At(pkDst.get(), x, y), (x >= 1 && x <= 4 && y >= 2 && y <= 3) ? c.want : c.d)
            << std::hex << c.clColor << std::dec << " at " << x << "," << y;
  }
}

TEST_F(Rgb555Blit, ClearIgnoresTheClip) {
  for (Zov_UInt w : {1u, 4u, 7u}) {
    ZelmTestBitmapPtr pkDst = Make(Zelm::BM_RGB555, w, 3);
    pkDst->SetCliprect(0, 1, 0, 1);
    pkDst->Clear(0xABCD8421u);
    for (uint16_t p : Pixels(pkDst.get())) ASSERT_EQ(p, 0x8421u) << "width " << w;
  }
}

// BLIT_NOCLIP skips the clip rectangle for a rectangle inside both bitmaps;
// one reaching outside them is clipped like any other request instead of
// being drawn from the first pixel.
TEST_F(Rgb555Blit, NoClipFlag) {
  ZelmTestBitmapPtr pkSrc = Make(Zelm::BM_RGB555, 4, 4);
  Fill(pkSrc.get(), [](Zov_UInt x, Zov_UInt y) { return 0x0400u + x + 4 * y; });
  const Zov_Flag NOCLIP = Zelm_Bitmap::BLIT_NOCLIP;
  ZelmTestBitmapPtr pkDst = Make(Zelm::BM_RGB555, 8, 8);
  pkDst->Clear(0);
  pkDst->SetCliprect(0, 0, 1, 1);
  pkDst->Blit(pkSrc.get(), 4, 4, 0, 0, 3, 2, NOCLIP, 255, 0);
  for (Zov_UInt y = 0; y < 8; ++y)
    for (Zov_UInt x = 0; x < 8; ++x)
      ASSERT_EQ(At(pkDst.get(), x, y), x >= 3 && x < 7 && y >= 2 && y < 6 ? 0x0400u + (x - 3) + 4 * (y - 2) : 0u)
          << x << "," << y;
  pkDst->Clear(0);
  pkDst->SetCliprect(0, 0, 7, 7);
  pkDst->Blit(pkSrc.get(), 4, 4, 0, 0, -2, 6, NOCLIP, 255, 0);
  pkDst->FillRect(3, 3, 6, -1, 0xFFFFFFFFu, NOCLIP);
  for (Zov_UInt y = 0; y < 8; ++y)
    for (Zov_UInt x = 0; x < 8; ++x) {
      uint32_t want = 0;
      if (x < 2 && y >= 6) want = 0x0400u + (x + 2) + 4 * (y - 6);
      if (x >= 6 && y < 2) want = 0x7FFF;
      ASSERT_EQ(At(pkDst.get(), x, y), want) << x << "," << y;
    }
}

// Sources and coverages the unscaled operations do not take draw nothing;
// no other destination takes an RGB555 source.
TEST_F(Rgb555Blit, RejectedSources) {
  ZelmTestBitmapPtr pkA8 = Make(Zelm::BM_ALPHA8, 4, 4);
  Fill(pkA8.get(), [](Zov_UInt, Zov_UInt) { return 0xFEu; });
  for (Zov_UInt t : {Zov_UInt(Zelm::BM_RGB32), Zov_UInt(Zelm::BM_ARGB32), Zov_UInt(Zelm::BM_ALPHA8),
                     Zov_UInt(Zelm::BM_RGB565), Zov_UInt(Zelm::BM_RGB555), Zov_UInt(Zelm::BM_ALPHA1),
                     Zov_UInt(Zelm::BM_ARGB4444), Zov_UInt(Zelm::BM_ALPHA5_2)}) {
    SCOPED_TRACE(::testing::Message() << "type " << t);
    ZelmTestBitmapPtr pkSrc = Make(t, 4, 4);
    std::memset(pkSrc->m_pkData, 0xA7, pkSrc->m_uiPitch * 4);
    ZelmTestBitmapPtr pkDst = Dest(4, 4, 2);
    const std::vector<uint16_t> aBefore = Pixels(pkDst.get());
    auto Drew = [&]() {
      const bool b = Pixels(pkDst.get()) != aBefore;
      std::memcpy(pkDst->m_pkData, aBefore.data(), aBefore.size() * 2);
      return b;
    };
    const bool bImage = t == Zelm::BM_RGB32 || t == Zelm::BM_ALPHA8 || t == Zelm::BM_RGB555 || t == Zelm::BM_ALPHA5_2;
    pkDst->Blit(pkSrc.get(), 4, 4, 0, 0, 0, 0, 0, 255, 0);
    EXPECT_EQ(Drew(), bImage);
    pkDst->BlitAlpha(pkSrc.get(), pkA8.get(), 4, 4, 0, 0, 0, 0, 0, 255);
    EXPECT_EQ(Drew(), bImage);
    pkDst->BlitColor(pkSrc.get(), 4, 4, 0, 0, 0, 0, 0xFF00FF00u, 0, 255);
    EXPECT_EQ(Drew(), t == Zelm::BM_ARGB32 || t == Zelm::BM_ALPHA8 || t == Zelm::BM_ALPHA5_2);
    pkDst->Blit2Color(pkSrc.get(), 4, 4, 0, 0, 0, 0, 0xFF00FF00u, 0xFF0000FFu, 0, 255);
    EXPECT_EQ(Drew(), t == Zelm::BM_ALPHA5_2);
  }
  // BlitAlpha needs a mask; an ARGB32 source is no image for this format
  // even with one.
  ZelmTestBitmapPtr pk555 = Make(Zelm::BM_RGB555, 4, 4), pkDst = Dest(4, 4, 2);
  const std::vector<uint16_t> aBefore = Pixels(pkDst.get());
  pkDst->BlitAlpha(pk555.get(), nullptr, 4, 4, 0, 0, 0, 0, 0, 255);
  EXPECT_EQ(Pixels(pkDst.get()), aBefore);
  // The other destinations do not read RGB555 pixels.
  for (Zov_UInt t : {Zov_UInt(Zelm::BM_RGB565), Zov_UInt(Zelm::BM_ARGB32), Zov_UInt(Zelm::BM_RGB32),
                     Zov_UInt(Zelm::BM_ARGB4444), Zov_UInt(Zelm::BM_ALPHA8)}) {
    ZelmTestBitmapPtr pkOther = Make(t, 4, 4);
    std::memset(pkOther->m_pkData, 0x11, pkOther->m_uiPitch * 4);
    std::memset(pk555->m_pkData, 0xEE, pk555->m_uiPitch * 4);
    pkOther->Blit(pk555.get(), 4, 4, 0, 0, 0, 0, 0, 255, 0);
    pkOther->StretchBlit(pk555.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0, 255, 0);
    pkOther->RotBlit(pk555.get(), 4, 4, 0, 0, 1.0f, 1.0f, 0.3f, 0, 1.0f, 1.0f, 0.5f, 0.5f, 255, 0);
    for (Zov_UInt i = 0; i < pkOther->m_uiPitch * 4; ++i)
      ASSERT_EQ(static_cast<uint8_t*>(pkOther->m_pkData)[i], 0x11) << "destination type " << t;
  }
}

// Every operation, across every edge, writes only the pixels; a bitmap
// blitted onto itself copies as from an unchanged source.
TEST_F(Rgb555Blit, StoresStayInsideAndSelfCopies) {
  ZelmSmallFormat_CheckStoresStayInside(
      m_pkScreen, Zelm::BM_RGB555,
      {Zelm::BM_ARGB32, Zelm::BM_ALPHA8, Zelm::BM_RGB555, Zelm::BM_RGB32, Zelm::BM_ALPHA5_2, Zelm::BM_RGB565});
  ZelmTestBitmapPtr pk = Make(Zelm::BM_RGB555, 9, 7);
  ZelmSmallFormat_CheckSelfCopies(pk.get());
}

#ifdef ONDRIVEL_HAVE_PIXMAN
// pixman's x1r5g5b5 as the outside oracle: copies from RGB555 and RGB32
// sources and opaque fills, clipped, match pixman's SRC compositing.
TEST_F(Rgb555Blit, CopiesAndFillsMatchPixman) {
  std::mt19937 kRng(31);
  for (int iCase = 0; iCase < 80; ++iCase) {
    const bool b32 = iCase % 3 == 2;
    const Zov_UInt sw = 1 + kRng() % 12, sh = 1 + kRng() % 8, dw = 1 + kRng() % 12, dh = 1 + kRng() % 8;
    ZelmTestBitmapPtr pkSrc = Make(b32 ? Zelm::BM_RGB32 : Zelm::BM_RGB555, sw, sh);
    ZelmTestBitmapPtr pkDst = Make(Zelm::BM_RGB555, dw, dh);
    // pixman's x bit is no pixel bit: the tested pixels keep bit 15 clear.
    Fill(pkSrc.get(), [&](Zov_UInt, Zov_UInt) { return b32 ? (kRng() & 0xFFFFFFu) : (kRng() & 0x7FFFu); });
    Fill(pkDst.get(), [&](Zov_UInt, Zov_UInt) { return kRng() & 0x7FFFu; });
    // pixman's copies: rows of 32-bit aligned stride.
    const int iSStride = static_cast<int>((pkSrc->m_uiPitch + 3) / 4 * 4),
              iDStride = static_cast<int>((dw * 2 + 3) / 4 * 4);
    std::vector<uint32_t> aS(static_cast<size_t>(iSStride / 4) * sh), aD(static_cast<size_t>(iDStride / 4) * dh);
    for (Zov_UInt y = 0; y < sh; ++y)
      std::memcpy(reinterpret_cast<uint8_t*>(aS.data()) + y * iSStride,
                  static_cast<uint8_t*>(pkSrc->m_pkData) + y * pkSrc->m_uiPitch, pkSrc->m_uiPitch);
    for (Zov_UInt y = 0; y < dh; ++y)
      std::memcpy(reinterpret_cast<uint8_t*>(aD.data()) + y * iDStride,
                  static_cast<uint8_t*>(pkDst->m_pkData) + y * pkDst->m_uiPitch, pkDst->m_uiPitch);
    pixman_image_t* pS = pixman_image_create_bits(b32 ? PIXMAN_x8r8g8b8 : PIXMAN_x1r5g5b5, static_cast<int>(sw),
                                                  static_cast<int>(sh), aS.data(), iSStride);
    pixman_image_t* pD =
        pixman_image_create_bits(PIXMAN_x1r5g5b5, static_cast<int>(dw), static_cast<int>(dh), aD.data(), iDStride);
    // A clip rectangle of the destination, shared with pixman.
    const Zov_UInt cx0 = kRng() % dw, cy0 = kRng() % dh, cx1 = cx0 + kRng() % (dw - cx0),
                   cy1 = cy0 + kRng() % (dh - cy0);
    pkDst->SetCliprect(cx0, cy0, cx1, cy1);
    pixman_region32_t kClip;
    pixman_region32_init_rect(&kClip, static_cast<int>(cx0), static_cast<int>(cy0), static_cast<int>(cx1 - cx0 + 1),
                              static_cast<int>(cy1 - cy0 + 1));
    pixman_image_set_clip_region32(pD, &kClip);
    if (iCase % 4 == 3) {
      const uint32_t clColor = 0xFF000000u | (kRng() & 0xFFFFFFu);
      const Zov_Int x = static_cast<Zov_Int>(kRng() % (dw + 4)) - 2, y = static_cast<Zov_Int>(kRng() % (dh + 4)) - 2;
      const Zov_UInt w = 1 + kRng() % 12, h = 1 + kRng() % 8;
      pkDst->FillRect(w, h, x, y, clColor, 0);
      const pixman_color_t kC = {static_cast<uint16_t>(((clColor >> 16) & 255) * 0x101),
                                 static_cast<uint16_t>(((clColor >> 8) & 255) * 0x101),
                                 static_cast<uint16_t>((clColor & 255) * 0x101), 0xFFFF};
      pixman_image_t* pSolid = pixman_image_create_solid_fill(&kC);
      pixman_image_composite32(PIXMAN_OP_SRC, pSolid, nullptr, pD, 0, 0, 0, 0, x, y, static_cast<int>(w),
                               static_cast<int>(h));
      pixman_image_unref(pSolid);
    } else {
      const Zov_UInt sx = kRng() % sw, sy = kRng() % sh, w = 1 + kRng() % 12, h = 1 + kRng() % 8;
      const Zov_Int dx = static_cast<Zov_Int>(kRng() % (dw + 4)) - 2, dy = static_cast<Zov_Int>(kRng() % (dh + 4)) - 2;
      pkDst->Blit(pkSrc.get(), w, h, sx, sy, dx, dy, 0, 255, 0);
      // The copied rectangle is the request cut to the source.
      pixman_image_composite32(PIXMAN_OP_SRC, pS, nullptr, pD, static_cast<int>(sx), static_cast<int>(sy), 0, 0, dx, dy,
                               static_cast<int>(std::min(w, sw - sx)), static_cast<int>(std::min(h, sh - sy)));
    }
    for (Zov_UInt y = 0; y < dh; ++y)
      for (Zov_UInt x = 0; x < dw; ++x) {
        const uint16_t usPixman =
            reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(aD.data()) + y * iDStride)[x];
        ASSERT_EQ(At(pkDst.get(), x, y), usPixman & 0x7FFFu) << "case " << iCase << " at " << x << "," << y;
      }
    pixman_region32_fini(&kClip);
    pixman_image_unref(pS);
    pixman_image_unref(pD);
  }
}
#endif

}  // namespace

#endif  // ONDRIVEL_DESKTOP
