// The two-colour blits of the desktop build: the RGB32, ARGB32 and ARGB4444
// destinations (direct, stretched and rotated) against the formulas, and
// the RGB565 stretched and rotated forms taking A5_2 bitmaps like A8 ones.
// The firmware build has no A5_2 bitmap and no such blits.
#ifdef ONDRIVEL_DESKTOP

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Zelm.h"
#include "Zelm32TestModel.h"
#include "ZelmTestFixture.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Screen.h"

namespace {

using namespace Zelm32Model;

// The two opaque colours in 0xAARRGGBB; they differ in red and blue, so a mix between them shows
// in the result.
const uint32_t kCol1 = 0xFF0000FFu, kCol2 = 0xFFFF0000u;
// Bytes of each mode with low, middle and full alphas, bit 0 set or not.
const uint8_t kA52TwoColourBytes[] = {0x00, 0x01, 0xF8, 0x06, 0xFC, 0xFA, 0x02, 0x03,
                                      0x82, 0x0C, 0x84, 0x85, 0x7E, 0x4A, 0xC6, 0x34};
// The count of test bytes, 16; Bytes() cycles through all of them.
constexpr Zov_UInt kA52TwoColourN = sizeof(kA52TwoColourBytes);

// The coverage read from a byte: the byte ORed with its top three bits shifted down, so 0xF8 and
// 0xFC give 255, 0x84 stays 0x84, and 0x06 gives 6 because the mode bits remain in the low bits.
uint32_t Expanded(uint32_t v) { return (v | (v >> 5)) & 255; }
// Keeps the top four bits of each 8-bit channel, in ARGB order, so 0xFF0000FF packs to 0xF00F.
uint32_t Pack4444(uint32_t c) {
  return ((c >> 16) & 0xF000u) | ((c >> 12) & 0xF00u) | ((c >> 8) & 0xF0u) | ((c >> 4) & 0xFu);
}
// The destination pixel as the direct blit's colour mix reads it.
uint32_t AsColour(Zov_UInt uiDst, uint32_t d) {
  // An RGB32 pixel counts as opaque whatever its top byte holds.
  if (uiDst == Zelm::BM_RGB32) return d | 0xFF000000u;
  // An ARGB4444 pixel is widened to 32 bits and forced opaque before it is mixed.
  if (uiDst == Zelm::BM_ARGB4444) return Widen4444(d) | 0xFF000000u;
  return d;
}
// Formula results are 32-bit colours; only an ARGB4444 destination repacks them to its 16-bit
// layout.
uint32_t Store(Zov_UInt uiDst, uint32_t c) { return uiDst == Zelm::BM_ARGB4444 ? Pack4444(c) : c; }

// The direct blit of byte v over pixel d at global alpha a. The global alpha
// weakens every mode, the mixed edge (mode 1) included.
uint32_t ExpectDirect(Zov_UInt uiDst, uint32_t d, uint32_t v, uint32_t a) {
  // w2 is the global alpha rescaled, e.g. a = 128 gives 127 and a = 30 gives 29; at a = 255 the
  // cases skip it and write unweighted.
  const uint32_t e = Expanded(v), dc = AsColour(uiDst, d), w2 = (255 * a) >> 8;
  // Bits 1 and 2 pick the mode: 2 mixes the two colours by coverage, 4 draws the first colour by
  // coverage, 6 draws the second colour solid, and 0 draws nothing whatever bit 0 holds.
  switch (v & 6) {
    case 2: {
      const uint32_t m = FillMix(kCol1, kCol2, e);
      return Store(uiDst, a == 255 ? m : FillMix(dc, m, w2));
    }
    case 4:
      // The coverage is weakened by the alpha directly, e.g. e = 255 at a = 128 gives weight 127.
      return Store(uiDst, FillMix(dc, kCol1, a == 255 ? e : (e * a) >> 8));
    case 6:
      return Store(uiDst, a == 255 ? kCol2 : FillMix(dc, kCol2, w2));
    default:
      return d;
  }
}

// The destination's MixLinear (7-bit weight; RGB32 writes top byte 0).
uint32_t DstMix(Zov_UInt uiDst, uint32_t d, uint32_t s, uint32_t w) {
  return uiDst == Zelm::BM_RGB32 ? Mix32(d, s, w) : Mix(d, s, w);
}
// The nearest-sampled stretched blit of byte v over pixel d.
uint32_t ExpectNearest(Zov_UInt uiDst, uint32_t d, uint32_t v, uint32_t a) {
  // Bytes 0 and 1 return early, before any mode is read.
  if (v <= 1) return d;
  // A is the solid weight (a = 100 gives 99), and e2 is the coverage weighted by alpha; at a = 255
  // both are left unscaled.
  const uint32_t e = Expanded(v), A = a == 255 ? 255 : (a * 255) >> 8, e2 = a == 255 ? e : (e * a) >> 8;
  switch (v & 6) {
    case 2:
      return DstMix(uiDst, d, DstMix(uiDst, kCol1, kCol2, e), A);
    case 4:
      // A weight of zero returns the old pixel unchanged instead of calling the mix.
      return e2 ? DstMix(uiDst, d, kCol1, e2) : d;
    case 6:
      return DstMix(uiDst, d, kCol2, A);
    default:
      return d;
  }
}

class ZelmTwoColourTest : public ZelmTestScreenFixture<Zelm::BM_RGB32, 8, 8> {
 protected:
  // Uses a fixed seed, so two calls with the same seed build identical bitmaps; the tests rely on
  // this for their before and after pairs.
  ZelmTestBitmapPtr Random(Zov_UInt uiType, Zov_UInt w, Zov_UInt h, unsigned uiSeed) {
    ZelmTestBitmapPtr p = MakeBitmap(uiType, w, h);
    // Uses EXPECT, so a failed allocation is reported and the test goes on.
    EXPECT_TRUE(p && p->m_pkData);
    std::mt19937 kRng(uiSeed);
    for (Zov_UInt y = 0; y < h; ++y)
      for (Zov_UInt x = 0; x < w; ++x) Put(p.get(), x, y, kRng());
    return p;
  }
  // A stride of 7, coprime with 16, visits every test byte, and adding the row index shifts each
  // row: for width 8, row 0 starts with byte indices 0, 7, 14 and row 1 starts at 9.
  ZelmTestBitmapPtr Bytes(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    ZelmTestBitmapPtr p = MakeBitmap(uiType, w, h);
    for (Zov_UInt i = 0; i < w * h; ++i)
      Put(p.get(), i % w, i / w, kA52TwoColourBytes[(i * 7 + i / w) % kA52TwoColourN]);
    return p;
  }
  // Row-major order, so entry i is pixel (i % width, i / width), the indexing the tests use with
  // kBefore.
  std::vector<uint32_t> Pixels(const Zelm_Bitmap* pk) {
    std::vector<uint32_t> v;
    for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < pk->m_uiWidth; ++x) v.push_back(Get(pk, x, y));
    return v;
  }
};

// RGB565 appears only where the tests list destinations of their own.
const Zov_UInt kDests[] = {Zelm::BM_RGB32, Zelm::BM_ARGB32, Zelm::BM_ARGB4444};

// A one-row source holds every test byte once and is blitted over each destination at three global
// alphas.
TEST_F(ZelmTwoColourTest, DirectBlitPerDestination) {
  ZelmTestBitmapPtr pkA52 = MakeBitmap(Zelm::BM_ALPHA5_2, kA52TwoColourN, 1);
  for (Zov_UInt i = 0; i < kA52TwoColourN; ++i) Put(pkA52.get(), i, 0, kA52TwoColourBytes[i]);
  for (Zov_UInt uiDst : kDests) {
    for (uint32_t a : {255u, 128u, 30u}) {
      // The same seed for each alpha, so every pass starts from the same random pixels.
      ZelmTestBitmapPtr pkDst = Random(uiDst, kA52TwoColourN, 1, 1);
      const std::vector<uint32_t> kBefore = Pixels(pkDst.get());
      pkDst->Blit2Color(pkA52.get(), kA52TwoColourN, 1, 0, 0, 0, 0, kCol1, kCol2, 0, static_cast<Zov_UByte>(a));
      for (Zov_UInt i = 0; i < kA52TwoColourN; ++i)
        EXPECT_EQ(Get(pkDst.get(), i, 0), ExpectDirect(uiDst, kBefore[i], kA52TwoColourBytes[i], a))
            << "dst " << uiDst << " alpha " << a << " byte 0x" << std::hex << +kA52TwoColourBytes[i];
    }
  }
}

TEST_F(ZelmTwoColourTest, DirectBlitExamples) {
  ZelmTestBitmapPtr pkA52 = MakeBitmap(Zelm::BM_ALPHA5_2, 5, 1);
  const uint8_t ab[] = {0x06, 0xFC, 0xFA, 0x00, 0xF8};
  for (Zov_UInt i = 0; i < 5; ++i) Put(pkA52.get(), i, 0, ab[i]);
  ZelmTestBitmapPtr pkRGB32 = Random(Zelm::BM_RGB32, 5, 1, 2);
  const uint32_t d3 = Get(pkRGB32.get(), 3, 0), d4 = Get(pkRGB32.get(), 4, 0);
  pkRGB32->Blit2Color(pkA52.get(), 5, 1, 0, 0, 0, 0, kCol1, kCol2, 0, 255);
  // 0x06 gives the second colour, 0xFC (mode 4, coverage 255) the first, and 0xFA (mode 2,
  // coverage 255) the second; 0x00 and 0xF8 are mode 0 and leave the pixel.
  EXPECT_EQ(Get(pkRGB32.get(), 0, 0), 0xFFFF0000u);
  EXPECT_EQ(Get(pkRGB32.get(), 1, 0), 0xFF0000FFu);
  EXPECT_EQ(Get(pkRGB32.get(), 2, 0), 0xFFFF0000u);
  EXPECT_EQ(Get(pkRGB32.get(), 3, 0), d3);
  EXPECT_EQ(Get(pkRGB32.get(), 4, 0), d4);
  // ARGB4444: full first colour, whatever was there.
  ZelmTestBitmapPtr pk4444 = Random(Zelm::BM_ARGB4444, 5, 1, 3);
  pk4444->Blit2Color(pkA52.get(), 5, 1, 0, 0, 0, 0, kCol1, kCol2, 0, 255);
  // 0xFC gives the first colour, 0xFF0000FF, which packs to 0xF00F.
  EXPECT_EQ(Get(pk4444.get(), 1, 0), 0xF00Fu);
  // ARGB32: a background edge over a transparent pixel leaves alpha e.
  ZelmTestBitmapPtr pkARGB = MakeBitmap(Zelm::BM_ARGB32, 1, 1);
  ZelmTestBitmapPtr pkEdge = MakeBitmap(Zelm::BM_ALPHA5_2, 1, 1);
  Put(pkEdge.get(), 0, 0, 0x84);
  Put(pkARGB.get(), 0, 0, 0x00123456u);
  pkARGB->Blit2Color(pkEdge.get(), 1, 1, 0, 0, 0, 0, kCol1, kCol2, 0, 255);
  // Channel 24 is the alpha byte; Expanded(0x84) is 0x84.
  EXPECT_EQ(Ch(Get(pkARGB.get(), 0, 0), 24), Expanded(0x84));
}

TEST_F(ZelmTwoColourTest, StretchNearestPerDestination) {
  // Nearest sampling at scale 1 maps each destination pixel to the source pixel at the same
  // position, so each one is checked against its own source byte.
  ZelmTestBitmapPtr pkA52 = Bytes(Zelm::BM_ALPHA5_2, 8, 2);
  for (Zov_UInt uiDst : {Zelm::BM_RGB32, Zelm::BM_ARGB32}) {
    for (uint32_t a : {255u, 100u}) {
      ZelmTestBitmapPtr pkDst = Random(uiDst, 8, 2, 4);
      const std::vector<uint32_t> kBefore = Pixels(pkDst.get());
      pkDst->StretchBlit2Color(pkA52.get(), 8, 2, 0, 0, 8, 2, 0, 0, kCol1, kCol2, 0, static_cast<Zov_UByte>(a));
      for (Zov_UInt i = 0; i < 16; ++i)
        EXPECT_EQ(Get(pkDst.get(), i % 8, i / 8), ExpectNearest(uiDst, kBefore[i], Get(pkA52.get(), i % 8, i / 8), a))
            << "dst " << uiDst << " alpha " << a << " i " << i;
    }
  }
}

TEST_F(ZelmTwoColourTest, NearestAndBilinearSampling) {
  // A block of empty bytes (0 and 1) stays untouched bilinearly too, while
  // the inside draws; a two-pixel step is spread only by the filter.
  ZelmTestBitmapPtr pkA52 = MakeBitmap(Zelm::BM_ALPHA5_2, 4, 2);
  // The left two columns hold empty bytes and the right two hold 0x06, so doubling to 8x4 puts the
  // step between destination columns 3 and 4.
  const uint8_t ab[] = {0x00, 0x01, 0x06, 0x06, 0x01, 0x00, 0x06, 0x06};
  for (Zov_UInt i = 0; i < 8; ++i) Put(pkA52.get(), i % 4, i / 4, ab[i]);
  for (Zov_UInt uiDst : kDests) {
    // Both destinations share seed 5 and so start identical.
    ZelmTestBitmapPtr pkNear = Random(uiDst, 8, 4, 5), pkBi = Random(uiDst, 8, 4, 5);
    const std::vector<uint32_t> kBefore = Pixels(pkNear.get());
    pkNear->StretchBlit2Color(pkA52.get(), 4, 2, 0, 0, 8, 4, 0, 0, kCol1, kCol2, 0, 255);
    pkBi->StretchBlit2Color(pkA52.get(), 4, 2, 0, 0, 8, 4, 0, 0, kCol1, kCol2, Zelm_Bitmap::BLIT_BILINEAR, 255);
    // (0,0) lies deep in the empty block, so even the filter leaves it untouched.
    EXPECT_EQ(Get(pkBi.get(), 0, 0), kBefore[0]) << "dst " << uiDst;
    EXPECT_EQ(Get(pkNear.get(), 0, 0), kBefore[0]) << "dst " << uiDst;
    // (7,3) lies deep in the solid block, where both samplings read only 0x06.
    EXPECT_EQ(Get(pkNear.get(), 7, 3), Get(pkBi.get(), 7, 3)) << "dst " << uiDst;  // inside: the same
    // They must differ somewhere, which can only happen along the step.
    EXPECT_NE(Pixels(pkNear.get()), Pixels(pkBi.get())) << "dst " << uiDst;
  }
  // The colour key has no effect.
  ZelmTestBitmapPtr pkKeyed = Random(Zelm::BM_ARGB32, 8, 4, 6), pkPlain = Random(Zelm::BM_ARGB32, 8, 4, 6);
  pkKeyed->StretchBlit2Color(pkA52.get(), 4, 2, 0, 0, 8, 4, 0, 0, kCol1, kCol2, Zelm_Bitmap::BLIT_COLORKEY, 255);
  pkPlain->StretchBlit2Color(pkA52.get(), 4, 2, 0, 0, 8, 4, 0, 0, kCol1, kCol2, 0, 255);
  // The keyed and plain results must match pixel for pixel.
  EXPECT_EQ(Pixels(pkKeyed.get()), Pixels(pkPlain.get()));
}

TEST_F(ZelmTwoColourTest, RotatedInsideWritesTheSecondColour) {
  ZelmTestBitmapPtr pkA52 = MakeBitmap(Zelm::BM_ALPHA5_2, 5, 5);
  // Every byte is 0x06, the solid second colour.
  std::memset(pkA52->m_pkData, 0x06, 25);
  for (Zov_UInt uiDst : {Zelm::BM_RGB32, Zelm::BM_ARGB32}) {
    for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR)}) {
      ZelmTestBitmapPtr pkDst = Random(uiDst, 12, 12, 7);
      const std::vector<uint32_t> kBefore = Pixels(pkDst.get());
      pkDst->RotBlit2Color(pkA52.get(), 5, 5, 0, 0, 6.0f, 6.0f, kCol1, kCol2, 0.6f, f, 1.5f, 1.5f, 0.5f, 0.5f, 255);
      int iDrawn = 0;
      for (Zov_UInt i = 0; i < 144; ++i) {
        const uint32_t p = Get(pkDst.get(), i % 12, i / 12);
        if (p == kBefore[i]) continue;
        ++iDrawn;
        // Filtered or not, every changed pixel holds the second colour at full weight, so no
        // partial mix appears at the rotated edges.
        EXPECT_EQ(p, DstMix(uiDst, kBefore[i], kCol2, 255)) << "dst " << uiDst << " i " << i;
      }
      // At least 20 pixels must change, so the check above is not passed by drawing nothing.
      EXPECT_GT(iDrawn, 20) << "dst " << uiDst;
    }
  }
}

TEST_F(ZelmTwoColourTest, A8AndA5_2DrawAlike) {
  // The same byte pattern goes into an A5_2 source and an A8 source.
  ZelmTestBitmapPtr pkA52 = Bytes(Zelm::BM_ALPHA5_2, 6, 5), pkA8 = Bytes(Zelm::BM_ALPHA8, 6, 5);
  for (Zov_UInt uiDst : {Zelm::BM_RGB32, Zelm::BM_ARGB32, Zelm::BM_ARGB4444, Zelm::BM_RGB565}) {
    for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR)}) {
      for (Zov_UByte a : {Zov_UByte(255), Zov_UByte(150)}) {
        ZelmTestBitmapPtr p52 = Random(uiDst, 14, 12, 8), p8 = Random(uiDst, 14, 12, 8);
        for (Zelm_Bitmap* pk : {p52.get(), p8.get()}) {
          Zelm_Bitmap* pkSrc = pk == p52.get() ? pkA52.get() : pkA8.get();
          pk->StretchBlit2Color(pkSrc, 6, 5, 0, 0, 13, 11, 0, 0, kCol1, kCol2, f, a);
          // The colours are swapped here so that the second and third blits differ from the first.
          pk->RotBlit2Color(pkSrc, 6, 5, 0, 0, 7.0f, 6.0f, kCol2, kCol1, 0.9f, f, 1.4f, 1.2f, 0.5f, 0.5f, a);
          pk->Blit2Color(pkSrc, 6, 5, 0, 0, 4, 4, kCol2, kCol1, 0, a);
        }
        EXPECT_EQ(Pixels(p52.get()), Pixels(p8.get())) << "dst " << uiDst << " flags " << f << " alpha " << +a;
        // A fresh bitmap with the same seed shows what was there before, so this proves the three
        // blits drew something.
        EXPECT_NE(Pixels(p52.get()), Pixels(Random(uiDst, 14, 12, 8).get())) << "dst " << uiDst;
      }
    }
  }
}

TEST_F(ZelmTwoColourTest, OnlyByteBitmapsAreRead) {
  // An A1 bitmap (an eighth of a byte a pixel), a run-length type and an
  // RGB32 bitmap draw nothing on any destination.
  ZelmTestBitmapPtr pkA1 = MakeBitmap(Zelm::BM_ALPHA1, 16, 4);
  // Bytes of 0x06 would draw the second colour if they were read as glyph bytes.
  std::memset(pkA1->m_pkData, 0x06, pkA1->m_uiPitch * 4);
  ZelmTestBitmapPtr pkRGB32 = Random(Zelm::BM_RGB32, 16, 4, 9);
  // The run-length bitmap is made with no pixel data.
  ZelmTestBitmapPtr pkRLE(new ZelmTestBitmap(m_pkScreen, Zelm::BM_RGB32RLE8, 16, 4, Zelm::BBT_ZELM, nullptr, nullptr,
                                             0));
  for (Zov_UInt uiDst : {Zelm::BM_RGB32, Zelm::BM_ARGB32, Zelm::BM_ARGB4444, Zelm::BM_RGB565}) {
    ZelmTestBitmapPtr pkDst = Random(uiDst, 16, 4, 10);
    const std::vector<uint32_t> kBefore = Pixels(pkDst.get());
    for (Zelm_Bitmap* pk : {pkA1.get(), pkRGB32.get(), pkRLE.get()}) {
      // An RGB565 destination is given only the stretched and rotated forms.
      if (uiDst != Zelm::BM_RGB565) pkDst->Blit2Color(pk, 16, 4, 0, 0, 0, 0, kCol1, kCol2, 0, 255);
      pkDst->StretchBlit2Color(pk, 16, 4, 0, 0, 16, 4, 0, 0, kCol1, kCol2, 0, 255);
      pkDst->RotBlit2Color(pk, 16, 4, 0, 0, 0, 0, kCol1, kCol2, 0, 0, 1, 1, 0, 0, 255);
    }
    // Nothing drawn from any of the three sources may change a pixel.
    EXPECT_EQ(Pixels(pkDst.get()), kBefore) << "dst " << uiDst;
  }
}

}  // namespace

#endif  // ONDRIVEL_DESKTOP
