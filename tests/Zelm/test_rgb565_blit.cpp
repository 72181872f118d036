// The unscaled blits into RGB565 (plain, alpha, colour, two-colour) from
// every source format, checked pixel by pixel against the blend arithmetic
// written out independently here, on destinations whose every pixel outside
// the clipped rectangle must stay as it was; and against pixman where its
// rounding is close enough to compare.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Zelm.h"
#include "ZelmTestFixture.h"
#include "ZelmTestBitmap.h"
#include "Zelm_BitmapRGB565.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

#ifdef ONDRIVEL_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

// --- Independent model ------------------------------------------------------

struct Rgb565BlitRGB {
  int r, g, b;
};

Rgb565BlitRGB Rgb565BlitWiden565(uint32_t c) {
  const int r5 = (c >> 11) & 31, g6 = (c >> 5) & 63, b5 = c & 31;
  return {r5 * 8 + r5 / 4, g6 * 4 + g6 / 16, b5 * 8 + b5 / 4};
}
uint32_t Rgb565BlitNarrow(int r, int g, int b) { return static_cast<uint32_t>((r / 8) << 11 | (g / 4) << 5 | (b / 8)); }
uint32_t Narrow32(uint32_t argb) { return Rgb565BlitNarrow((argb >> 16) & 255, (argb >> 8) & 255, argb & 255); }
// 0xFFRRGGBB of a destination pixel; greys become exactly neutral.
uint32_t To32(uint32_t c) {
  Rgb565BlitRGB w = Rgb565BlitWiden565(c);
  const int r5 = (c >> 11) & 31, g6 = (c >> 5) & 63, b5 = c & 31;
  if (r5 == b5 && r5 == (g6 >> 1)) w.r = w.b = w.g;
  return 0xFF000000u | static_cast<uint32_t>(w.r << 16 | w.g << 8 | w.b);
}
int Rgb565BlitFloorDiv256(int v) { return static_cast<int>(std::floor(v / 256.0)); }
int Mul255(int m, int a) {
  const int x = m * a;
  return ((x + (x >> 8) + 1) >> 8) & 255;
}
uint32_t Rgb565BlitMix565(uint32_t c1, uint32_t c2, int w) {
  const Rgb565BlitRGB a = Rgb565BlitWiden565(c1), b = Rgb565BlitWiden565(c2);
  const int k = w == 255 ? 256 : (w % 2 ? w + 1 : w);
  return Rgb565BlitNarrow(a.r + Rgb565BlitFloorDiv256(k * (b.r - a.r)), a.g + Rgb565BlitFloorDiv256(k * (b.g - a.g)),
                a.b + Rgb565BlitFloorDiv256(k * (b.b - a.b)));
}
uint32_t Rgb565BlitMix32(uint32_t c1, uint32_t c2, int w) {
  if (w == 255) return c2;
  uint32_t out = 0;
  for (int sh = 0; sh < 24; sh += 8) {
    const int x1 = (c1 >> sh) & 255, x2 = (c2 >> sh) & 255;
    out |= static_cast<uint32_t>(x1 + Rgb565BlitFloorDiv256(w * (x2 - x1))) << sh;
  }
  const uint32_t t = (255u - w) * (c1 >> 24);
  return out | ((w + (((t + (t >> 8) + 1) >> 8) & 0xFF)) << 24);
}

Zov_UInt BytesOf(Zov_UInt uiType) {
  switch (uiType) {
    case Zelm::BM_ARGB32:
    case Zelm::BM_RGB32:
      return 4;
    case Zelm::BM_RGB565:
    case Zelm::BM_ARGB4444:
    case Zelm::BM_RGB555:
      return 2;
    default:
      return 1;
  }
}

// What a source pixel means to the blits, by format.
Rgb565BlitRGB SrcColour(Zov_UInt t, uint32_t s) {
  switch (t) {
    case Zelm::BM_RGB565:
      return Rgb565BlitWiden565(s);
    case Zelm::BM_ARGB32:
    case Zelm::BM_RGB32:
      return {static_cast<int>((s >> 16) & 255), static_cast<int>((s >> 8) & 255), static_cast<int>(s & 255)};
    case Zelm::BM_ARGB4444:
      return {static_cast<int>((s >> 8) & 15) * 17, static_cast<int>((s >> 4) & 15) * 17,
              static_cast<int>(s & 15) * 17};
    default:
      return {static_cast<int>(s), static_cast<int>(s), static_cast<int>(s)};
  }
}
uint32_t SrcKey(Zov_UInt t, uint32_t s) {
  switch (t) {
    case Zelm::BM_ARGB32:
    case Zelm::BM_RGB32:
      return s & 0xFFFFFF;
    case Zelm::BM_ARGB4444:
      return s & 0x0FFF;
    default:
      return s;
  }
}
int SrcAlpha(Zov_UInt t, uint32_t s) {
  switch (t) {
    case Zelm::BM_ARGB32:
      return static_cast<int>(s >> 24);
    case Zelm::BM_ARGB4444:
      return static_cast<int>(s >> 12) * 17;
    default:
      return static_cast<int>(s & 255);
  }
}

// --- Bitmaps ------------------------------------------------------------------

typedef ZelmTestBitmapPtr BitmapPtr;

uint32_t Rgb565BlitGet(const Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y, Zov_UInt uiBytes) {
  uint32_t v = 0;
  std::memcpy(&v, static_cast<const uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * uiBytes, uiBytes);
  return v;
}
void Rgb565BlitPut(Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y, Zov_UInt uiBytes, uint32_t v) {
  std::memcpy(static_cast<uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * uiBytes, &v, uiBytes);
}
std::vector<uint16_t> Rgb565BlitPixels(const Zelm_Bitmap* pk) {
  const uint16_t* p = static_cast<const uint16_t*>(pk->m_pkData);
  return std::vector<uint16_t>(p, p + pk->m_uiWidth * pk->m_uiHeight);
}

const char* Name(Zov_UInt t) {
  static const char* const s_aName[] = {"?",  "RGB32",    "RLE8", "RLE16", "ARGB32",  "A8",
                                        "RGB565", "RGB555", "A5_2", "A1",    "ARGB4444"};
  return t < 11 ? s_aName[t] : "?";
}

class RGB565BlitTest : public ZelmTestScreenFixture<Zelm::BM_RGB565> {
 protected:

  BitmapPtr Make(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    return BitmapPtr(m_pkScreen->CreateBitmap(static_cast<Zelm::BitmapType>(uiType), w, h, Zelm::BBT_ZELM, nullptr));
  }
  // A bitmap of a type without a class of its own, over library memory.
  BitmapPtr MakeForeign(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    return BitmapPtr(new ZelmTestBitmap(m_pkScreen, uiType, w, h, Zelm::BBT_ZELM, nullptr, nullptr, 0));
  }
  // Random pixels; about a quarter of them set to uiKeyPixel when given.
  void Randomise(Zelm_Bitmap* pk, Zov_UInt uiBytes, bool bWithKey = false, uint32_t uiKeyPixel = 0) {
    for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y) {
      for (Zov_UInt x = 0; x < pk->m_uiWidth; ++x) {
        uint32_t v = m_kRng();
        // Alpha and coverage ends matter: make 0 and full alpha common.
        const uint32_t uiZero = uiBytes == 4 ? 0x00FFFFFFu : (uiBytes == 2 ? 0x0FFFu : 0u);
        const uint32_t uiFull = uiBytes == 4 ? 0xFF000000u : (uiBytes == 2 ? 0xF000u : 0xFFu);
        if (((v >> 8) & 7) == 0) v &= uiZero;
        if (((v >> 8) & 7) == 1) v |= uiFull;
        if (bWithKey && (m_kRng() & 3) == 0) v = uiKeyPixel;
        Rgb565BlitPut(pk, x, y, uiBytes, v);
      }
    }
  }

  std::mt19937 m_kRng{0x565};
};

enum Family { PLAIN, ALPHA, COLOUR, TWOCOLOUR };

struct Rgb565BlitGeometry {
  Zov_UInt w, h, sx, sy;
  Zov_Int dx, dy;
  Zov_Flag ulFlags;
};

// Destination 20 x 14 with the clip rectangle (2, 1)-(16, 11) unless the
// geometry is unclipped; source 12 x 10.
const Rgb565BlitGeometry kClipped = {13, 9, 1, 2, -1, 5, 0};
const Rgb565BlitGeometry kInside = {6, 5, 3, 4, 9, 2, Zelm_Bitmap::BLIT_NOCLIP};

// Runs one blit and compares every destination pixel with the model: pixels
// outside the clip rectangle or the (clipped) rectangle must be unchanged.
class BlitCheck {
 public:
  Family eFamily;
  Zov_UInt uiSrcType;
  Zov_UInt uiAlphaType;  // 0: no alpha bitmap (the source's own alpha where it has one)
  Zov_UByte ubAlpha;
  Zov_Flag ulExtraFlags;
  Zelm_Color cKey;
  uint32_t clCol1, clCol2;

  std::string Describe(const Rgb565BlitGeometry& g) const {
    std::ostringstream k;
    k << "family " << eFamily << " src " << Name(uiSrcType) << " alpha-bitmap " << Name(uiAlphaType) << " ga "
      << +ubAlpha << " flags " << std::hex << (ulExtraFlags | g.ulFlags) << " key " << cKey << " at " << std::dec
      << g.dx << "," << g.dy;
    return k.str();
  }

  uint32_t Model(uint32_t d, uint32_t s, int m) const {
    const Zov_UInt t = uiSrcType;
    const Rgb565BlitRGB c = SrcColour(t, s);
    const uint32_t c565 = Rgb565BlitNarrow(c.r, c.g, c.b);
    const uint32_t c32 = 0xFF000000u | static_cast<uint32_t>(c.r << 16 | c.g << 8 | c.b);
    switch (eFamily) {
      case PLAIN:
        if (ulExtraFlags & Zelm_Bitmap::BLIT_COLORKEY) {
          if (t == Zelm::BM_RGB565 ? s == (cKey & 0xFFFF) : SrcKey(t, s) == cKey) return d;
        }
        if (t == Zelm::BM_RGB565) return ubAlpha == 255 ? s : Rgb565BlitMix565(d, s, ubAlpha);
        return ubAlpha == 255 ? c565 : Rgb565BlitMix565(d, c565, ubAlpha);
      case ALPHA:
        if (t == Zelm::BM_RGB565) return Rgb565BlitMix565(d, s, ubAlpha == 255 ? m : Mul255(m, ubAlpha));
        if (ubAlpha == 255) return m == 0 ? d : Narrow32(Rgb565BlitMix32(To32(d), c32, m));
        {
          const int w = (m * ubAlpha) >> 8;
          return w == 0 ? d : Rgb565BlitMix565(d, c565, w);
        }
      case COLOUR: {
        const int w = ubAlpha == 255 ? SrcAlpha(t, s) : Mul255(SrcAlpha(t, s), ubAlpha);
        return Narrow32(Rgb565BlitMix32(To32(d), clCol1, w));
      }
      case TWOCOLOUR: {
        const uint32_t b = s & 255;  // the first byte of the pixel
        const int a = static_cast<int>((b | (b >> 5)) & 255);
        switch (b & 6) {
          case 2:
            return Narrow32(Rgb565BlitMix32(clCol1, clCol2, a));
          case 4:
            return Narrow32(Rgb565BlitMix32(To32(d), clCol1, ubAlpha == 255 ? a : (ubAlpha * a) >> 8));
          case 6:
            return ubAlpha == 255 ? Narrow32(clCol2) : Narrow32(Rgb565BlitMix32(To32(d), clCol2, (ubAlpha * 255) >> 8));
          default:
            return d;
        }
      }
    }
    return d;
  }
};

class RGB565BlitFamilies : public RGB565BlitTest {
 protected:
  void Run(const BlitCheck& c, const Rgb565BlitGeometry& g, bool bWithKey, uint32_t uiKeyPixel) {
    const Zov_UInt uiSrcBytes = BytesOf(c.uiSrcType);
    BitmapPtr pkSrc = Make(c.uiSrcType, 12, 10);
    ASSERT_NE(pkSrc, nullptr) << Name(c.uiSrcType);
    Randomise(pkSrc.get(), uiSrcBytes, bWithKey, uiKeyPixel);
    BitmapPtr pkAlpha;
    if (c.uiAlphaType) {
      pkAlpha = Make(c.uiAlphaType, 12, 10);
      ASSERT_NE(pkAlpha, nullptr);
      Randomise(pkAlpha.get(), BytesOf(c.uiAlphaType));
    }
    BitmapPtr pkDst = Make(Zelm::BM_RGB565, 20, 14);
    ASSERT_NE(pkDst, nullptr);
    Randomise(pkDst.get(), 2);
    if (!(g.ulFlags & Zelm_Bitmap::BLIT_NOCLIP)) pkDst->SetCliprect(2, 1, 16, 11);
    const std::vector<uint16_t> kBefore = Rgb565BlitPixels(pkDst.get());
    const Zov_Flag ulFlags = g.ulFlags | c.ulExtraFlags;
    switch (c.eFamily) {
      case PLAIN:
        pkDst->Blit(pkSrc.get(), g.w, g.h, g.sx, g.sy, g.dx, g.dy, ulFlags, c.ubAlpha, c.cKey);
        break;
      case ALPHA:
        pkDst->BlitAlpha(pkSrc.get(), pkAlpha.get(), g.w, g.h, g.sx, g.sy, g.dx, g.dy, ulFlags, c.ubAlpha);
        break;
      case COLOUR:
        pkDst->BlitColor(pkSrc.get(), g.w, g.h, g.sx, g.sy, g.dx, g.dy, c.clCol1, ulFlags, c.ubAlpha);
        break;
      case TWOCOLOUR:
        pkDst->Blit2Color(pkSrc.get(), g.w, g.h, g.sx, g.sy, g.dx, g.dy, c.clCol1, c.clCol2, ulFlags, c.ubAlpha);
        break;
    }
    const Zelm_Bitmap* pkA = pkAlpha ? pkAlpha.get() : pkSrc.get();
    const Zov_UInt uiAlphaBytes = BytesOf(c.uiAlphaType ? c.uiAlphaType : c.uiSrcType);
    const bool bClipped = !(g.ulFlags & Zelm_Bitmap::BLIT_NOCLIP);
    int iDrawn = 0;
    for (Zov_Int y = 0; y < 14; ++y) {
      for (Zov_Int x = 0; x < 20; ++x) {
        const uint32_t d = kBefore[y * 20 + x];
        uint32_t expected = d;
        const Zov_Int u = x - g.dx, v = y - g.dy;
        const bool bInClip = !bClipped || (x >= 2 && x <= 16 && y >= 1 && y <= 11);
        if (bInClip && u >= 0 && v >= 0 && u < static_cast<Zov_Int>(g.w) && v < static_cast<Zov_Int>(g.h) &&
            g.sx + u < 12 && g.sy + v < 10) {
          const uint32_t s = Rgb565BlitGet(pkSrc.get(), g.sx + u, g.sy + v, uiSrcBytes);
          const int m = SrcAlpha(c.uiAlphaType ? c.uiAlphaType : c.uiSrcType,
                                 Rgb565BlitGet(pkA, g.sx + u, g.sy + v, uiAlphaBytes));
          expected = c.Model(d, s, m);
          ++iDrawn;
        }
        ASSERT_EQ(Rgb565BlitGet(pkDst.get(), x, y, 2), expected)
            << c.Describe(g) << " pixel " << x << "," << y << std::hex << " was " << d;
      }
    }
    ASSERT_GT(iDrawn, 0);
  }
};

const Zov_UByte kAlphas[] = {255, 128, 0};

TEST_F(RGB565BlitFamilies, PlainBlitFromEverySourceFormat) {
  const Zov_UInt aTypes[] = {Zelm::BM_RGB565, Zelm::BM_ARGB32, Zelm::BM_RGB32, Zelm::BM_ALPHA8, Zelm::BM_ARGB4444};
  for (Zov_UInt t : aTypes) {
    // A key pixel with a top byte that the key comparison ignores or not.
    const uint32_t uiKeyPixel = t == Zelm::BM_ALPHA8 ? 0x5A : (t == Zelm::BM_RGB565 ? 0x1234 : 0x7F123456u);
    for (Zov_UByte a : kAlphas) {
      for (const Rgb565BlitGeometry& g : {kClipped, kInside}) {
        Run({PLAIN, t, 0, a, 0, 0, 0, 0}, g, false, 0);
        // Keys: the pixel's colour-key value; for 16-bit sources a key with
        // high bits (cut away); for 32-bit sources a key with bit 24 set,
        // which never matches.
        const uint32_t uiKey = t == Zelm::BM_RGB565 ? 0xABCD1234u : (t == Zelm::BM_ALPHA8 ? 0x5A : SrcKey(t, uiKeyPixel));
        Run({PLAIN, t, 0, a, Zelm_Bitmap::BLIT_COLORKEY, uiKey, 0, 0}, g, true, uiKeyPixel);
        Run({PLAIN, t, 0, a, Zelm_Bitmap::BLIT_COLORKEY, uiKey | 0x01000000u, 0, 0}, g, true, uiKeyPixel);
      }
    }
  }
}

TEST_F(RGB565BlitFamilies, AlphaBlitFromEverySourceFormat) {
  struct Pair {
    Zov_UInt uiSrc, uiAlpha;
  };
  const Pair aPairs[] = {{Zelm::BM_RGB565, Zelm::BM_ALPHA8},   {Zelm::BM_ARGB32, 0},
                         {Zelm::BM_ARGB32, Zelm::BM_ARGB32},   {Zelm::BM_RGB32, Zelm::BM_ALPHA8},
                         {Zelm::BM_ALPHA8, Zelm::BM_ALPHA8},   {Zelm::BM_ARGB4444, 0},
                         {Zelm::BM_ARGB4444, Zelm::BM_ARGB4444},
                         // A separate A8 mask of an ARGB source is read as bytes.
                         {Zelm::BM_ARGB32, Zelm::BM_ALPHA8},   {Zelm::BM_ARGB4444, Zelm::BM_ALPHA8}};
  for (const Pair& p : aPairs) {
    for (Zov_UByte a : {255, 128, 1, 0}) {
      for (const Rgb565BlitGeometry& g : {kClipped, kInside}) {
        Run({ALPHA, p.uiSrc, p.uiAlpha, static_cast<Zov_UByte>(a), 0, 0, 0, 0}, g, false, 0);
        // The colour key has no effect on alpha blits.
        Run({ALPHA, p.uiSrc, p.uiAlpha, static_cast<Zov_UByte>(a), Zelm_Bitmap::BLIT_COLORKEY, 0, 0, 0}, g, false, 0);
      }
    }
  }
}

TEST_F(RGB565BlitFamilies, ColourBlitThroughEveryCoverageFormat) {
  for (Zov_UInt t : {Zelm::BM_ALPHA8, Zelm::BM_ARGB32, Zelm::BM_ARGB4444}) {
    for (Zov_UByte a : kAlphas) {
      for (uint32_t col : {0xFF10E0F0u, 0x00FF8000u, 0x80808080u}) {  // the colour's alpha has no effect
        Run({COLOUR, t, 0, a, 0, 0, col, 0}, kClipped, false, 0);
        Run({COLOUR, t, 0, a, Zelm_Bitmap::BLIT_COLORKEY, 0, col, 0}, kInside, false, 0);
      }
    }
  }
}

TEST_F(RGB565BlitFamilies, TwoColourBlitReadsAnySourceAsCoverageBytes) {
  // An A8 source holds the bytes directly; a 32-bit source is read as bytes
  // too, the first w bytes of each row.
  for (Zov_UByte a : kAlphas) {
    for (const Rgb565BlitGeometry& g : {kClipped, kInside}) {
      Run({TWOCOLOUR, Zelm::BM_ALPHA8, 0, a, 0, 0, 0xFF20C040u, 0x80F01008u}, g, false, 0);
    }
  }
  BitmapPtr pkSrc = Make(Zelm::BM_ARGB32, 4, 2);
  BitmapPtr pkDst = Make(Zelm::BM_RGB565, 4, 2);
  const uint8_t aub[8] = {0x06, 0xFE, 0x00, 0xF8, 0x04, 0xFA, 0x02, 0xFC};
  std::memcpy(pkSrc->m_pkData, aub, 8);  // first row: 8 bytes
  pkDst->Clear(0x1111);
  pkDst->Blit2Color(pkSrc.get(), 4, 2, 0, 0, 0, 0, 0xFF0000FFu, 0xFFFF0000u, 0, 255);
  const uint16_t* pus = static_cast<const uint16_t*>(pkDst->m_pkData);
  EXPECT_EQ(pus[0], 0xF800);  // 0x06: mode 6, the second colour
  EXPECT_EQ(pus[1], 0xF800);  // 0xFE: mode 6 as well
  EXPECT_EQ(pus[2], 0x1111);  // 0x00: mode 0, nothing
  EXPECT_EQ(pus[3], 0x1111);  // 0xF8: mode 0, nothing
}

// --- Does nothing ---------------------------------------------------------------

TEST_F(RGB565BlitTest, UnsupportedSourcesChangeNothing) {
  BitmapPtr pkDst = Make(Zelm::BM_RGB565, 8, 6);
  Randomise(pkDst.get(), 2);
  const std::vector<uint16_t> kBefore = Rgb565BlitPixels(pkDst.get());
  // (The desktop build reads A5_2 sources: see test_a5_2.cpp.)
#ifdef ONDRIVEL_DESKTOP
  for (Zov_UInt t : {Zelm::BM_ALPHA1, Zelm::BM_RGB555}) {
#else
  for (Zov_UInt t : {Zelm::BM_ALPHA1, Zelm::BM_ALPHA5_2, Zelm::BM_RGB555}) {
#endif
    BitmapPtr pkSrc = MakeForeign(t, 8, 6);
    ASSERT_NE(pkSrc->m_pkData, nullptr);
    std::memset(pkSrc->m_pkData, 0xA6, pkSrc->m_uiPitch * pkSrc->m_uiHeight);
    pkDst->Blit(pkSrc.get(), 8, 6, 0, 0, 0, 0, 0, 255, 0);
    pkDst->BlitAlpha(pkSrc.get(), pkSrc.get(), 8, 6, 0, 0, 0, 0, 0, 255);
    pkDst->BlitColor(pkSrc.get(), 8, 6, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 255);
  }
  // Colour blits need coverage: RGB565 and RGB32 sources have none.
  for (Zov_UInt t : {Zelm::BM_RGB565, Zelm::BM_RGB32}) {
    BitmapPtr pkSrc = Make(t, 8, 6);
    Randomise(pkSrc.get(), BytesOf(t));
    pkDst->BlitColor(pkSrc.get(), 8, 6, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 255);
  }
  // Sources whose alpha must come from an alpha bitmap, given none.
  for (Zov_UInt t : {Zelm::BM_RGB565, Zelm::BM_RGB32, Zelm::BM_ALPHA8}) {
    BitmapPtr pkSrc = Make(t, 8, 6);
    Randomise(pkSrc.get(), BytesOf(t));
    pkDst->BlitAlpha(pkSrc.get(), nullptr, 8, 6, 0, 0, 0, 0, 0, 255);
  }
  // Null sources, and rectangles that clipping empties.
  BitmapPtr pkSrc = Make(Zelm::BM_RGB565, 8, 6);
  Randomise(pkSrc.get(), 2);
  pkDst->Blit(nullptr, 8, 6, 0, 0, 0, 0, 0, 255, 0);
  pkDst->BlitAlpha(nullptr, nullptr, 8, 6, 0, 0, 0, 0, 0, 255);
  pkDst->BlitColor(nullptr, 8, 6, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 255);
  pkDst->Blit2Color(nullptr, 8, 6, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 0, 255);
  pkDst->Blit(pkSrc.get(), 8, 6, 8, 0, 0, 0, 0, 255, 0);   // source x = source width
  pkDst->Blit(pkSrc.get(), 8, 6, 0, 0, 8, 0, 0, 255, 0);   // touches the right edge only
  pkDst->Blit(pkSrc.get(), 8, 6, 0, 0, -8, -6, 0, 255, 0);
  pkDst->Blit(pkSrc.get(), 0, 6, 0, 0, 0, 0, 0, 255, 0);
  // Global alpha 0 leaves every blended pixel.
  pkDst->Blit(pkSrc.get(), 8, 6, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Rgb565BlitPixels(pkDst.get()), kBefore);
}

// --- Faults and safety ------------------------------------------------------------

TEST_F(RGB565BlitTest, ConstantAndMissingPixelsAreNeverWritten) {
  BitmapPtr pkSrc = Make(Zelm::BM_RGB565, 4, 4);
  BitmapPtr pkA8 = Make(Zelm::BM_ALPHA8, 4, 4);
  Randomise(pkSrc.get(), 2);
  Randomise(pkA8.get(), 1);
  const std::vector<uint16_t> kRom(16, 0x5A5A);
  Zelm_BitmapRGB565 kRomDst(m_pkScreen, 4, 4, Zelm::BBT_ROM, const_cast<uint16_t*>(kRom.data()));
  Zelm_BitmapRGB565 kNoPixels(m_pkScreen, 4, 4, Zelm::BBT_RAM, nullptr);
  for (Zelm_Bitmap* pkDst : {static_cast<Zelm_Bitmap*>(&kRomDst), static_cast<Zelm_Bitmap*>(&kNoPixels)}) {
    for (Zov_Flag f : {0u, static_cast<Zov_Flag>(Zelm_Bitmap::BLIT_NOCLIP)}) {
      pkDst->Blit(pkSrc.get(), 4, 4, 0, 0, 0, 0, f, 255, 0);
      pkDst->Blit(pkSrc.get(), 4, 4, 0, 0, 0, 0, f, 100, 0);
      pkDst->BlitAlpha(pkSrc.get(), pkA8.get(), 4, 4, 0, 0, 0, 0, f, 255);
      pkDst->BlitColor(pkA8.get(), 4, 4, 0, 0, 0, 0, 0xFFFFFFFFu, f, 255);
      pkDst->Blit2Color(pkA8.get(), 4, 4, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFF000000u, f, 255);
    }
  }
  for (uint16_t us : kRom) EXPECT_EQ(us, 0x5A5A);
  // A source without pixels is not read.
  Zelm_BitmapRGB565 kNoSource(m_pkScreen, 4, 4, Zelm::BBT_RAM, nullptr);
  BitmapPtr pkDst = Make(Zelm::BM_RGB565, 4, 4);
  pkDst->Clear(0x1234);
  pkDst->Blit(&kNoSource, 4, 4, 0, 0, 0, 0, 0, 255, 0);
  pkDst->BlitAlpha(pkSrc.get(), &kNoSource, 4, 4, 0, 0, 0, 0, 0, 255);
  for (uint16_t us : Rgb565BlitPixels(pkDst.get())) EXPECT_EQ(us, 0x1234);
}

TEST_F(RGB565BlitTest, SmallAlphaBitmapsLimitTheBlit) {
  // RGB565 source 10 x 8 with an A8 alpha bitmap of 4 x 3: only the part the
  // alpha bitmap covers is drawn, and nothing past it is read (ASan).
  BitmapPtr pkSrc = Make(Zelm::BM_RGB565, 10, 8);
  BitmapPtr pkA8 = Make(Zelm::BM_ALPHA8, 4, 3);
  BitmapPtr pkDst = Make(Zelm::BM_RGB565, 10, 8);
  for (Zov_UInt i = 0; i < 80; ++i) static_cast<uint16_t*>(pkSrc->m_pkData)[i] = 0xFFFF;
  std::memset(pkA8->m_pkData, 255, 12);
  pkDst->Clear(0);
  pkDst->BlitAlpha(pkSrc.get(), pkA8.get(), 10, 8, 1, 1, 0, 0, 0, 255);
  for (Zov_UInt y = 0; y < 8; ++y)
    for (Zov_UInt x = 0; x < 10; ++x)
      ASSERT_EQ(Rgb565BlitGet(pkDst.get(), x, y, 2), (x < 3 && y < 2) ? 0xFFFFu : 0u) << x << "," << y;
  // Source position outside the alpha bitmap: nothing.
  pkDst->Clear(0);
  pkDst->BlitAlpha(pkSrc.get(), pkA8.get(), 10, 8, 5, 0, 0, 0, 0, 255);
  for (uint16_t us : Rgb565BlitPixels(pkDst.get())) ASSERT_EQ(us, 0);

  // An A8 mask handed to an ARGB32 or ARGB4444 source is read as bytes,
  // limited to the mask's own 2 x 2 pixels (reading it with the source's
  // pixel size ran past its rows).
  for (Zov_UInt uiType : {Zelm::BM_ARGB32, Zelm::BM_ARGB4444}) {
    BitmapPtr pkArgb = Make(uiType, 6, 2);
    BitmapPtr pkNarrow = Make(Zelm::BM_ALPHA8, 2, 2);
    for (Zov_UInt y = 0; y < 2; ++y)
      for (Zov_UInt x = 0; x < 6; ++x) Rgb565BlitPut(pkArgb.get(), x, y, BytesOf(uiType), 0xFFFFFFFFu);
    std::memset(pkNarrow->m_pkData, 255, 4);
    pkDst->Clear(0);
    pkDst->BlitAlpha(pkArgb.get(), pkNarrow.get(), 6, 2, 0, 0, 0, 0, 0, 255);
    for (Zov_UInt y = 0; y < 2; ++y)
      for (Zov_UInt x = 0; x < 10; ++x)
        ASSERT_EQ(Rgb565BlitGet(pkDst.get(), x, y, 2), x < 2 ? 0xFFFFu : 0u) << Name(uiType) << " " << x << "," << y;
  }

  // A two-colour source of fewer bytes a row than pixels (A1, 8 pixels a
  // byte) is read only as far as its rows reach.
  BitmapPtr pkA1 = MakeForeign(Zelm::BM_ALPHA1, 16, 2);  // 2 bytes a row
  ASSERT_EQ(pkA1->m_uiPitch, 2u);
  std::memset(pkA1->m_pkData, 0x06, 4);
  pkDst->Clear(0);
  pkDst->Blit2Color(pkA1.get(), 16, 2, 0, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 255);
  EXPECT_EQ(Rgb565BlitGet(pkDst.get(), 1, 1, 2), 0xFFFFu);
  EXPECT_EQ(Rgb565BlitGet(pkDst.get(), 2, 0, 2), 0u);
}

TEST_F(RGB565BlitTest, UnclippedBlitsStayOnThePixels) {
  // BLIT_NOCLIP trusts the caller; a broken promise must still not reach
  // memory outside either bitmap.
  BitmapPtr pkSrc = Make(Zelm::BM_RGB565, 6, 4);
  BitmapPtr pkDst = Make(Zelm::BM_RGB565, 5, 5);
  for (Zov_UInt i = 0; i < 24; ++i) static_cast<uint16_t*>(pkSrc->m_pkData)[i] = static_cast<uint16_t>(i + 1);
  pkDst->Clear(0);
  pkDst->Blit(pkSrc.get(), 50, 50, 2, 1, 3, 2, Zelm_Bitmap::BLIT_NOCLIP, 255, 0);
  pkDst->Blit(pkSrc.get(), 50, 50, 0, 0, -4, -3, Zelm_Bitmap::BLIT_NOCLIP, 100, 0);
  for (Zov_UInt y = 0; y < 5; ++y) {
    for (Zov_UInt x = 0; x < 5; ++x) {
      uint32_t expected = 0;
      if (x < 2 && y < 1) expected = Rgb565BlitMix565(0, (y + 3) * 6 + (x + 4) + 1, 100);
      if (x >= 3 && y >= 2 && y <= 4) expected = (y - 2 + 1) * 6 + (x - 3 + 2) + 1;
      EXPECT_EQ(Rgb565BlitGet(pkDst.get(), x, y, 2), expected) << x << "," << y;
    }
  }
}

TEST_F(RGB565BlitTest, BlittingABitmapOntoItselfScrolls) {
  for (int iDir = 0; iDir < 2; ++iDir) {
    BitmapPtr pkB = Make(Zelm::BM_RGB565, 10, 8);
    Randomise(pkB.get(), 2);
    const std::vector<uint16_t> kBefore = Rgb565BlitPixels(pkB.get());
    // Down-right by (1, 2), then up-left by the same.
    const Zov_Int dx = iDir ? 1 : 0, dy = iDir ? 2 : 0;
    const Zov_UInt sx = iDir ? 0 : 1, sy = iDir ? 0 : 2;
    pkB->Blit(pkB.get(), 9, 6, sx, sy, dx, dy, 0, 255, 0);
    for (Zov_Int y = 0; y < 8; ++y) {
      for (Zov_Int x = 0; x < 10; ++x) {
        const Zov_Int u = x - dx, v = y - dy;
        const bool bIn = u >= 0 && v >= 0 && u < 9 && v < 6;
        const uint16_t expected = bIn ? kBefore[(v + sy) * 10 + u + sx] : kBefore[y * 10 + x];
        ASSERT_EQ(Rgb565BlitGet(pkB.get(), x, y, 2), expected) << iDir << " " << x << "," << y;
      }
    }
  }
}

// --- Worked examples -------------------------------------------------------------

TEST_F(RGB565BlitTest, WorkedExamples) {
  BitmapPtr pkBlack = Make(Zelm::BM_RGB565, 2, 1);
  BitmapPtr pkDst = Make(Zelm::BM_RGB565, 2, 1);
  pkBlack->Clear(0x0000);
  pkDst->Clear(0xFFFF);
  // Black over white at 100: 255 + floor(100 x -255 / 256) = 155 a channel.
  pkDst->Blit(pkBlack.get(), 2, 1, 0, 0, 0, 0, 0, 100, 0);
  EXPECT_EQ(Rgb565BlitGet(pkDst.get(), 0, 0, 2), 0x9CD3u);
  EXPECT_EQ(Rgb565BlitMix565(0xFFFF, 0, 100), 0x9CD3u);  // the formula gives the same

  // An ARGB32 pixel of alpha 0 is still written by the plain blit.
  BitmapPtr pkArgb = Make(Zelm::BM_ARGB32, 1, 1);
  *static_cast<uint32_t*>(pkArgb->m_pkData) = 0x00FF0000u;
  pkDst->Blit(pkArgb.get(), 1, 1, 0, 0, 0, 0, 0, 255, 0);
  EXPECT_EQ(Rgb565BlitGet(pkDst.get(), 0, 0, 2), 0xF800u);
  // ... and BlitAlpha without an alpha bitmap blends by it: nothing.
  pkDst->Clear(0x1234);
  pkDst->BlitAlpha(pkArgb.get(), nullptr, 1, 1, 0, 0, 0, 0, 0, 255);
  EXPECT_EQ(Rgb565BlitGet(pkDst.get(), 0, 0, 2), 0x1234u);

  // Global alpha 1 with alpha-bitmap value 255: the plain product is 0 for
  // a non-RGB565 source; an RGB565 source uses the rounded product 1, which
  // the RGB565 mix rounds up to 2.
  BitmapPtr pkA8 = Make(Zelm::BM_ALPHA8, 1, 1);
  BitmapPtr pkRgb32 = Make(Zelm::BM_RGB32, 1, 1);
  *static_cast<uint8_t*>(pkA8->m_pkData) = 255;
  *static_cast<uint32_t*>(pkRgb32->m_pkData) = 0x00FFFFFFu;
  pkDst->Clear(0x0000);
  pkDst->BlitAlpha(pkRgb32.get(), pkA8.get(), 1, 1, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(Rgb565BlitGet(pkDst.get(), 0, 0, 2), 0u);
  BitmapPtr pkWhite = Make(Zelm::BM_RGB565, 1, 1);
  pkWhite->Clear(0xFFFF);
  pkDst->BlitAlpha(pkWhite.get(), pkA8.get(), 1, 1, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(Rgb565BlitGet(pkDst.get(), 0, 0, 2), Rgb565BlitMix565(0, 0xFFFF, 2));

  // Coverage 0 leaves the destination; 255 stores the colour truncated.
  *static_cast<uint8_t*>(pkA8->m_pkData) = 0;
  pkDst->Clear(0x4321);
  pkDst->BlitColor(pkA8.get(), 1, 1, 0, 0, 0, 0, 0x00FFFFFFu, 0, 255);
  EXPECT_EQ(Rgb565BlitGet(pkDst.get(), 0, 0, 2), 0x4321u);
  *static_cast<uint8_t*>(pkA8->m_pkData) = 255;
  pkDst->BlitColor(pkA8.get(), 1, 1, 0, 0, 0, 0, 0x0012F3C7u, 0, 255);
  EXPECT_EQ(Rgb565BlitGet(pkDst.get(), 0, 0, 2), Rgb565BlitNarrow(0x12, 0xF3, 0xC7));

  // RGB565 with only BLIT_NOCLIP at 255 copies the rows byte for byte, with
  // or without the optimised loop table (the firmware build has one; its
  // blends differ from the template loops in the low bits, so the worked
  // blend below runs on the template path).
  m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, static_cast<Zov_UInt>(Zelm_RenderState::OB_NEON));
  BitmapPtr pkSrc = Make(Zelm::BM_RGB565, 2, 1);
  static_cast<uint16_t*>(pkSrc->m_pkData)[0] = 0xBEEF;
  static_cast<uint16_t*>(pkSrc->m_pkData)[1] = 0x0001;
  pkDst->Blit(pkSrc.get(), 2, 1, 0, 0, 0, 0, Zelm_Bitmap::BLIT_NOCLIP, 255, 0);
  EXPECT_EQ(Rgb565BlitPixels(pkDst.get()), Rgb565BlitPixels(pkSrc.get()));
  m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, static_cast<Zov_UInt>(Zelm_RenderState::OB_NONE));
  pkDst->Clear(0xFFFF);
  pkDst->Blit(pkBlack.get(), 2, 1, 0, 0, 0, 0, 0, 100, 0);
  EXPECT_EQ(Rgb565BlitGet(pkDst.get(), 0, 0, 2), 0x9CD3u);
}

// --- pixman as an outside oracle ---------------------------------------------------

#ifdef ONDRIVEL_HAVE_PIXMAN

struct PixmanImage {
  pixman_image_t* p = nullptr;
  ~PixmanImage() {
    if (p) pixman_image_unref(p);
  }
};

// Channel distance of two RGB565 pixels in 5-6-5 units.
int Distance565(uint32_t a, uint32_t b) {
  const int dr = std::abs(static_cast<int>((a >> 11) & 31) - static_cast<int>((b >> 11) & 31));
  const int dg = std::abs(static_cast<int>((a >> 5) & 63) - static_cast<int>((b >> 5) & 63));
  const int db = std::abs(static_cast<int>(a & 31) - static_cast<int>(b & 31));
  return std::max(dr, std::max(dg, db));
}

class RGB565BlitPixman : public RGB565BlitTest {
 protected:
  // Composites into a copy of the destination's pixels.
  std::vector<uint16_t> Pixman(pixman_op_t eOp, pixman_image_t* pkSrc, pixman_image_t* pkMask,
                               const Zelm_Bitmap* pkDst) {
    std::vector<uint16_t> k = Rgb565BlitPixels(pkDst);
    PixmanImage kDst;
    kDst.p = pixman_image_create_bits(PIXMAN_r5g6b5, pkDst->m_uiWidth, pkDst->m_uiHeight,
                                      reinterpret_cast<uint32_t*>(k.data()), pkDst->m_uiPitch);
    pixman_image_composite32(eOp, pkSrc, pkMask, kDst.p, 0, 0, 0, 0, 0, 0, pkDst->m_uiWidth, pkDst->m_uiHeight);
    return k;
  }
  pixman_image_t* Wrap(pixman_format_code_t eFormat, Zelm_Bitmap* pk) {
    return pixman_image_create_bits(eFormat, pk->m_uiWidth, pk->m_uiHeight, static_cast<uint32_t*>(pk->m_pkData),
                                    pk->m_uiPitch);
  }
  pixman_image_t* Solid(uint32_t argb) {
    pixman_color_t k;
    const uint16_t a = static_cast<uint16_t>((argb >> 24) * 257);
    // pixman's colours are premultiplied; the callers pass opaque colours or
    // a pure alpha.
    k.red = static_cast<uint16_t>(((argb >> 16) & 255) * 257);
    k.green = static_cast<uint16_t>(((argb >> 8) & 255) * 257);
    k.blue = static_cast<uint16_t>((argb & 255) * 257);
    k.alpha = a;
    return pixman_image_create_solid_fill(&k);
  }
  void ExpectClose(const Zelm_Bitmap* pkDst, const std::vector<uint16_t>& kRef, int iTolerance, const char* acWhat) {
    const std::vector<uint16_t> k = Rgb565BlitPixels(pkDst);
    for (size_t i = 0; i < k.size(); ++i) {
      const int d = Distance565(k[i], kRef[i]);
      ASSERT_LE(d, iTolerance) << acWhat << " pixel " << i << std::hex << " ours " << k[i] << " pixman " << kRef[i];
    }
  }
};

TEST_F(RGB565BlitPixman, ConversionsMatchExactly) {
  // Opaque conversion to RGB565 truncates each channel, as pixman's store.
  struct Case {
    Zov_UInt uiType;
    pixman_format_code_t eFormat;
  };
  for (const Case& c : {Case{Zelm::BM_ARGB32, PIXMAN_x8r8g8b8}, Case{Zelm::BM_RGB32, PIXMAN_x8r8g8b8},
                        Case{Zelm::BM_ARGB4444, PIXMAN_x4r4g4b4}, Case{Zelm::BM_RGB565, PIXMAN_r5g6b5}}) {
    BitmapPtr pkSrc = Make(c.uiType, 16, 16);
    BitmapPtr pkDst = Make(Zelm::BM_RGB565, 16, 16);
    Randomise(pkSrc.get(), BytesOf(c.uiType));
    Randomise(pkDst.get(), 2);
    PixmanImage kSrc;
    kSrc.p = Wrap(c.eFormat, pkSrc.get());
    const std::vector<uint16_t> kRef = Pixman(PIXMAN_OP_SRC, kSrc.p, nullptr, pkDst.get());
    pkDst->Blit(pkSrc.get(), 16, 16, 0, 0, 0, 0, 0, 255, 0);
    ExpectClose(pkDst.get(), kRef, 0, Name(c.uiType));
  }
}

TEST_F(RGB565BlitPixman, BlendsAgreeWithinOneStep) {
  // The blends divide by 256 with floor rounding where pixman divides by 255
  // and rounds: the 8-bit results differ by at most two, which truncation to
  // 5 or 6 bits turns into at most one step of a channel.
  for (Zov_UByte a : {1, 64, 100, 128, 200, 254}) {
    // Global alpha on an RGB565 source: OVER with a solid alpha mask.
    BitmapPtr pkSrc = Make(Zelm::BM_RGB565, 16, 16);
    BitmapPtr pkDst = Make(Zelm::BM_RGB565, 16, 16);
    Randomise(pkSrc.get(), 2);
    Randomise(pkDst.get(), 2);
    PixmanImage kSrc, kMask;
    kSrc.p = Wrap(PIXMAN_r5g6b5, pkSrc.get());
    kMask.p = Solid(static_cast<uint32_t>(a) << 24);
    std::vector<uint16_t> kRef = Pixman(PIXMAN_OP_OVER, kSrc.p, kMask.p, pkDst.get());
    pkDst->Blit(pkSrc.get(), 16, 16, 0, 0, 0, 0, 0, a, 0);
    ExpectClose(pkDst.get(), kRef, 1, "Blit RGB565 with global alpha");

    // A colour fill with alpha: the opaque colour through a solid mask.
    Randomise(pkDst.get(), 2);
    PixmanImage kColour;
    kColour.p = Solid(0xFF3C9AE1u);
    kRef = Pixman(PIXMAN_OP_OVER, kColour.p, kMask.p, pkDst.get());
    pkDst->FillRect(16, 16, 0, 0, (static_cast<uint32_t>(a) << 24) | 0x3C9AE1u, 0);
    ExpectClose(pkDst.get(), kRef, 1, "FillRect");
  }

  // Per-pixel alpha of an ARGB32 source: the opaque colours through an A8
  // mask of its alphas.
  BitmapPtr pkArgb = Make(Zelm::BM_ARGB32, 16, 16);
  BitmapPtr pkMaskBits = Make(Zelm::BM_ALPHA8, 16, 16);
  BitmapPtr pkDst = Make(Zelm::BM_RGB565, 16, 16);
  Randomise(pkArgb.get(), 4);
  Randomise(pkDst.get(), 2);
  for (Zov_UInt i = 0; i < 256; ++i)
    static_cast<uint8_t*>(pkMaskBits->m_pkData)[i] = static_cast<uint8_t>(static_cast<uint32_t*>(pkArgb->m_pkData)[i] >> 24);
  PixmanImage kSrc, kMask, kColour;
  kSrc.p = Wrap(PIXMAN_x8r8g8b8, pkArgb.get());
  kMask.p = Wrap(PIXMAN_a8, pkMaskBits.get());
  std::vector<uint16_t> kRef = Pixman(PIXMAN_OP_OVER, kSrc.p, kMask.p, pkDst.get());
  pkDst->BlitAlpha(pkArgb.get(), nullptr, 16, 16, 0, 0, 0, 0, 0, 255);
  ExpectClose(pkDst.get(), kRef, 1, "BlitAlpha ARGB32");

  // A colour through A8 coverage.
  Randomise(pkDst.get(), 2);
  kColour.p = Solid(0xFFD0207Fu);
  kRef = Pixman(PIXMAN_OP_OVER, kColour.p, kMask.p, pkDst.get());
  pkDst->BlitColor(pkMaskBits.get(), 16, 16, 0, 0, 0, 0, 0xFFD0207Fu, 0, 255);
  ExpectClose(pkDst.get(), kRef, 1, "BlitColor A8");
}

#endif

}  // namespace
