// Pixel access of the ARGB32, RGB32, ARGB4444 and A8 formats (and the RGB565
// bilinear sample kept with the 32-bit code), checked against the channel
// formulas written out independently here, and the bitmap classes of those
// formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "Zelm.h"
#include "ZelmTestBitmap.h"
#include "Zelm_BitmapA8.h"
#include "Zelm_BitmapARGB32.h"
#include "Zelm_BitmapARGB4444.h"
#include "Zelm_BitmapRGB32.h"
#include "Zelm_DebugFont.h"
#include "Zelm_Screen.h"
#include "Zov_Platform.h"

namespace {

// Short aliases for the four pixel-access classes under test; each test calls their static members
// through these names, and the templates below take them as tAccess.
typedef Zelm_PixelARGB32_Access A32;
typedef Zelm_PixelRGB32_Access R32;
typedef Zelm_PixelARGB4444_Access A4;
typedef Zelm_PixelA8_Access PIXEL_FORMATS_A8;

// --- Independent reference arithmetic -----------------------------------------

int PixelFormatsFloorDiv(int n, int d) { return static_cast<int>(std::floor(static_cast<double>(n) / d)); }
// c1 + floor((c2 - c1) x k / d)
unsigned PixelFormatsLerp(unsigned c1, unsigned c2, unsigned k, int d) {
  // Works in signed int and floors the quotient, so a falling channel rounds down rather than
  // toward zero. With c1 = 1, c2 = 0, k = 1 and d = 128 the step is -1/128, floored to -1, giving
  // 0. With c1 = 0, c2 = 255, k = 127 the step is floor(253.0078) = 253.
  return static_cast<unsigned>(
      static_cast<int>(c1) +
      PixelFormatsFloorDiv((static_cast<int>(c2) - static_cast<int>(c1)) * static_cast<int>(k), d));
}
// Byte of a 32-bit pixel at bit offset shift: 24 is alpha, 16 red, 8 green and 0 blue.
unsigned PixelFormatsCh(uint32_t p, int shift) { return (p >> shift) & 0xFF; }
// Nothing is masked, so every argument must already be at most 255 or it spills into the next
// field. The references below either keep their results in range or mask them with & 0xFF before
// packing.
uint32_t Pack32(unsigned a, unsigned r, unsigned g, unsigned b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// 4-bit channel n of an ARGB4444 pixel (0 blue .. 3 alpha), widened.
unsigned PixelFormatsW4(uint16_t p, int n) { return ((p >> (4 * n)) & 0xF) * 17; }
// Narrows each 8-bit channel by keeping its top nibble, so 136 (widened 8) returns to 8 and 253 to
// 15. Like Pack32, arguments above 255 would spill into the neighbouring nibble.
uint16_t PixelFormatsPack4444(unsigned a, unsigned r, unsigned g, unsigned b) {
  return static_cast<uint16_t>(((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
}

// Alpha grows toward opaque as a + (255 - a) x dst alpha / 255, truncated. Each colour byte moves
// toward the source by a / 2 of 128. At a = 255 the weight is 127, so a black-to-white mix stops
// at 253, which WorkedMixValues expects.
uint32_t RefMixLinear32(uint32_t d, uint32_t s, unsigned a) {
  const unsigned k = a / 2;
  return Pack32(a + (255 - a) * PixelFormatsCh(d, 24) / 255,
                PixelFormatsLerp(PixelFormatsCh(d, 16), PixelFormatsCh(s, 16), k, 128),
                PixelFormatsLerp(PixelFormatsCh(d, 8), PixelFormatsCh(s, 8), k, 128),
                PixelFormatsLerp(PixelFormatsCh(d, 0), PixelFormatsCh(s, 0), k, 128));
}

// Reference for a mix whose strength is the global weight scaled by the source pixel's own alpha.
// If the combined alpha ends up opaque, the colour weight is the effective alpha halved; otherwise
// it is the global weight halved.
uint32_t RefMixLinearSrcAlpha32(uint32_t d, uint32_t s, unsigned a) {
  // Effective source alpha, truncated: with a = 200 and a source alpha of 128 it is 25600 / 255 =
  // 100.
  const unsigned e = a * PixelFormatsCh(s, 24) / 255;
  if (e == 0) return d;  // an invisible source leaves the pixel, also over a translucent one
  const unsigned r = (e + (255 - e) * PixelFormatsCh(d, 24) / 255) & 0xFF;
  // Worked case from WorkedMixValues: destination 0, source 0x80FFFFFF and a = 200 give r = 100.
  // That is not opaque, so k = 200 / 2 = 100 and red becomes floor(255 x 100 / 128) = 199.
  const unsigned k = (r == 255) ? e / 2 : a / 2;
  return Pack32(r, PixelFormatsLerp(PixelFormatsCh(d, 16), PixelFormatsCh(s, 16), k, 128),
                PixelFormatsLerp(PixelFormatsCh(d, 8), PixelFormatsCh(s, 8), k, 128),
                PixelFormatsLerp(PixelFormatsCh(d, 0), PixelFormatsCh(s, 0), k, 128));
}

// Mixes every byte, alpha included, first across (c1 to c2 and c3 to c4 by ax / 2 of 128), then
// down between the two rows by ay / 2. With ax = 255, c1 = 0, c2 = all ones and a black lower row,
// each byte is 253, giving 0xFDFDFDFD.
uint32_t RefMixBilinear32(uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, unsigned ax, unsigned ay) {
  uint32_t out = 0;
  for (int sh = 0; sh < 32; sh += 8) {
    const unsigned top = PixelFormatsLerp(PixelFormatsCh(c1, sh), PixelFormatsCh(c2, sh), ax / 2, 128);
    const unsigned bottom = PixelFormatsLerp(PixelFormatsCh(c3, sh), PixelFormatsCh(c4, sh), ax / 2, 128);
    out |= PixelFormatsLerp(top, bottom, ay / 2, 128) << sh;
  }
  return out;
}

// Reference for the blit mix. Weight 255 returns the source word exactly; any other weight moves
// each colour byte a / 256 of the way and grows alpha like MixLinear. At a = 0 the colour lerp is
// zero and the alpha term is the destination's own, so the pixel is unchanged.
uint32_t RefBlitMix(uint32_t d, uint32_t s, unsigned a) {
  if (a == 255) return s;
  return Pack32((a + (255 - a) * PixelFormatsCh(d, 24) / 255) & 0xFF,
                PixelFormatsLerp(PixelFormatsCh(d, 16), PixelFormatsCh(s, 16), a, 256),
                PixelFormatsLerp(PixelFormatsCh(d, 8), PixelFormatsCh(s, 8), a, 256),
                PixelFormatsLerp(PixelFormatsCh(d, 0), PixelFormatsCh(s, 0), a, 256));
}

// Each nibble is widened by x 17, mixed exactly like the 32-bit reference and narrowed again. For
// destination 0xF000, source 0xFFFF and a = 255 the colour reaches 253, which narrows to 15, and
// alpha stays 255, giving 0xFFFF.
uint16_t RefMixLinear4444(uint16_t d, uint16_t s, unsigned a) {
  const unsigned f = a / 2;
  return PixelFormatsPack4444(a + (255 - a) * PixelFormatsW4(d, 3) / 255,
                              PixelFormatsLerp(PixelFormatsW4(d, 2), PixelFormatsW4(s, 2), f, 128),
                              PixelFormatsLerp(PixelFormatsW4(d, 1), PixelFormatsW4(s, 1), f, 128),
                              PixelFormatsLerp(PixelFormatsW4(d, 0), PixelFormatsW4(s, 0), f, 128));
}

// Same decision as RefMixLinearSrcAlpha32, but on nibbles widened to 8 bits. A source alpha nibble
// of 0 makes as = 0, so 0x8369 under source 0x0FFF comes back unchanged.
uint16_t RefMixLinearSrcAlpha4444(uint16_t d, uint16_t s, unsigned a) {
  const unsigned as = a * PixelFormatsW4(s, 3) / 255;
  if (as == 0) return d;  // an invisible source leaves the pixel, also over a translucent one
  const unsigned A = (as + (255 - as) * PixelFormatsW4(d, 3) / 255) & 0xFF;
  // The opaque test runs on the 8-bit combined alpha before narrowing. So an alpha of 240 to 254,
  // which still narrows to nibble 15, takes the a / 2 weight.
  const unsigned f = (A == 255) ? as / 2 : a / 2;
  return PixelFormatsPack4444(A, PixelFormatsLerp(PixelFormatsW4(d, 2), PixelFormatsW4(s, 2), f, 128),
                              PixelFormatsLerp(PixelFormatsW4(d, 1), PixelFormatsW4(s, 1), f, 128),
                              PixelFormatsLerp(PixelFormatsW4(d, 0), PixelFormatsW4(s, 0), f, 128));
}

// Bilinear reference with a quirk the library has: blue (n = 0) and red (n = 2) are cut back to 4
// bits after the horizontal pass, while green and alpha go into the vertical pass at full 8-bit
// precision.
uint16_t RefMixBilinear4444(uint16_t p1, uint16_t p2, uint16_t p3, uint16_t p4, unsigned ax, unsigned ay) {
  unsigned c[4];
  for (int n = 0; n < 4; ++n) {
    unsigned top = PixelFormatsLerp(PixelFormatsW4(p1, n), PixelFormatsW4(p2, n), ax / 2, 128);
    unsigned bottom = PixelFormatsLerp(PixelFormatsW4(p3, n), PixelFormatsW4(p4, n), ax / 2, 128);
    if (n == 0 || n == 2) {  // red and blue are cut to 4 bits between the steps
      // Requantising keeps the top nibble and widens it again. A top value of 253 becomes 15 x 17
      // = 255, and 127 becomes 7 x 17 = 119.
      top = (top >> 4) * 17;
      bottom = (bottom >> 4) * 17;
    }
    c[n] = PixelFormatsLerp(top, bottom, ay / 2, 128);
  }
  // c is indexed by nibble position, so c[3] is alpha, c[2] red, c[1] green and c[0] blue.
  return PixelFormatsPack4444(c[3], c[2], c[1], c[0]);
}

// RGB565 channels by bit replication, then weights (w + 1) & 0x1FE of 256.
uint16_t RefBlend565(uint16_t p00, uint16_t p10, uint16_t p01, uint16_t p11, unsigned ax, unsigned ay) {
  auto R = [](uint16_t p) {
    unsigned v = p >> 11;
    // Five bits widened by bit replication: 31 becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132,
    // so full intensity maps to 255.
    return (v << 3) | (v >> 2);
  };
  auto G = [](uint16_t p) {
    unsigned v = (p >> 5) & 63;
    // Green has six bits, so it shifts by 2 and replicates its top 2 bits: 63 becomes 252 | 3 =
    // 255.
    return (v << 2) | (v >> 4);
  };
  auto B = [](uint16_t p) {
    unsigned v = p & 31;
    return (v << 3) | (v >> 2);
  };
  // Rounding up to an even weight lets 255 become the full 256, so both weights at 255 give
  // exactly the lower-right pixel. 0 stays 0, 1 becomes 2, and both 127 and 128 become 128.
  const unsigned wx = (ax + 1) & 0x1FE, wy = (ay + 1) & 0x1FE;
  auto Mix = [&](unsigned a, unsigned b, unsigned c, unsigned d) {
    // Horizontal pass on both rows first, then the vertical pass between them, each as a floored
    // lerp with weights out of 256.
    return PixelFormatsLerp(PixelFormatsLerp(a, b, wx, 256), PixelFormatsLerp(c, d, wx, 256), wy, 256);
  };
  const unsigned r = Mix(R(p00), R(p10), R(p01), R(p11));
  const unsigned g = Mix(G(p00), G(p10), G(p01), G(p11));
  const unsigned b = Mix(B(p00), B(p10), B(p01), B(p11));
  // Narrows by dropping low bits: red and blue keep their top 5 bits and green its top 6.
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// A bitmap of any type over caller memory, without screen (RGB565 has no
// class in this module; the samplers only read its size and memory).
std::unique_ptr<ZelmTestBitmap> PixelFormatsOver(Zov_UInt uiType, Zov_UInt w, Zov_UInt h, void* pBuffer) {
  // The wrapper gets no screen and BBT_RAM as buffer type, so pBuffer stays with the caller and
  // must outlive the returned object. The unique_ptr destroys the wrapper at the end of the
  // caller's scope.
  return std::unique_ptr<ZelmTestBitmap>(new ZelmTestBitmap(nullptr, uiType, w, h, Zelm::BBT_RAM, pBuffer, nullptr, 0));
}

// Sample weights at both ends and around the halving steps: 0 and 1 both halve to 0, 254 and 255
// both halve to 127, and 127, 128 and 129 straddle the middle.
const unsigned kWeights[] = {0, 1, 2, 127, 128, 129, 254, 255};

// =============================================================================
// Shared byte arithmetic

TEST(ZelmPixelMath, Div255IsTheFloorQuotientForEveryProductOfTwoBytes) {
  // Covers every product of two bytes, 0 to 65025, against exact integer division.
  for (Zov_UInt t = 0; t <= 255u * 255u; ++t) ASSERT_EQ(Zelm_div255(t), t / 255) << t;
  EXPECT_EQ(Zelm_div255(128), 0u) << "truncated, not rounded";
}

// All 65536 channel pairs. lerp7 takes weights up to 127 of 128, and lerp8 takes weights up to 256
// of 256, where 256 lands exactly on c2.
TEST(ZelmPixelMath, LerpsRoundTowardMinusInfinity) {
  for (unsigned c1 = 0; c1 < 256; ++c1) {
    for (unsigned c2 = 0; c2 < 256; ++c2) {
      for (unsigned k : {0u, 1u, 63u, 64u, 127u}) ASSERT_EQ(Zelm_lerp7(c1, c2, k), PixelFormatsLerp(c1, c2, k, 128));
      for (unsigned k : {0u, 1u, 128u, 255u, 256u}) ASSERT_EQ(Zelm_lerp8(c1, c2, k), PixelFormatsLerp(c1, c2, k, 256));
    }
  }
}

// Red and blue mixed in one word give exactly the two per-byte mixes, also
// when one byte falls and the other rises (borrows and wraps).
TEST(ZelmPixelMath, PairedMixEqualsTwoSeparateMixes) {
  // A fixed seed makes a failing iteration reproducible.
  std::mt19937 rng(7);
  for (int i = 0; i < 300000; ++i) {
    const unsigned r1 = rng() & 0xFF, r2 = rng() & 0xFF, b1 = rng() & 0xFF, b2 = rng() & 0xFF;
    const unsigned k7 = rng() & 0x7F, k8 = rng() & 0xFF;
    // Red sits at bit 16 and blue at bit 0, with an empty byte between them that absorbs borrows
    // and carries of the packed arithmetic.
    const Zov_UInt p1 = (r1 << 16) | b1, p2 = (r2 << 16) | b2;
    ASSERT_EQ(Zelm_lerp7Pair(p1, p2, k7),
              (PixelFormatsLerp(r1, r2, k7, 128) << 16) | PixelFormatsLerp(b1, b2, k7, 128));
    ASSERT_EQ(Zelm_lerp8Pair(p1, p2, k8),
              (PixelFormatsLerp(r1, r2, k8, 256) << 16) | PixelFormatsLerp(b1, b2, k8, 256));
  }
  // Worked case where red falls while blue rises: red is 255 + floor(-255 x 127 / 128) = 255 - 254
  // = 1 and blue is 253, so the expected word is 0x000100FD.
  EXPECT_EQ(Zelm_lerp7Pair(0x00FF0000, 0x000000FF, 127),
            (PixelFormatsLerp(255, 0, 127, 128) << 16) | PixelFormatsLerp(0, 255, 127, 128));
}

TEST(ZelmPixelMath, BlitMixLinear) {
  std::mt19937 rng(11);
  for (int i = 0; i < 200000; ++i) {
    const uint32_t d = rng(), s = rng();
    const unsigned a = rng() & 0xFF;
    // Random weights include 255, so the exact-copy branch of the reference is reached as well.
    ASSERT_EQ(ZelmBlit_MixLinear(d, s, static_cast<Zov_UByte>(a)), RefBlitMix(d, s, a));
  }
  EXPECT_EQ(ZelmBlit_MixLinear(0x12345678, 0x9ABCDEF0, 255), 0x9ABCDEF0u) << "255 is the new colour exactly";
  EXPECT_EQ(ZelmBlit_MixLinear(0x12345678, 0x9ABCDEF0, 0), 0x12345678u) << "0 keeps colour and alpha";
}

// =============================================================================
// ARGB32 pixel access

TEST(ZelmPixelARGB32, Conversions) {
  EXPECT_EQ(A32::ColorAndAlphaToPixel(0xAB123456, 0x80), 0x80123456u) << "the colour's own top byte is replaced";
  EXPECT_EQ(A32::PixelToColor(0x80123456), 0x00123456u);
  EXPECT_EQ(A32::PixelFromRGB(1, 2, 3), 0xFF010203u);
  EXPECT_EQ(A32::RedFromPixel(0x12345678), 0x34);
  EXPECT_EQ(A32::GreenFromPixel(0x12345678), 0x56);
  EXPECT_EQ(A32::BlueFromPixel(0x12345678), 0x78);
  EXPECT_EQ(A32::AlphaFromPixel(0x12345678), 0x12);
  EXPECT_EQ(A32::RedBlueFromPixel(0x12345678), 0x00340078u);
  // The first argument's alpha and green bytes are ignored: only its red and blue bytes survive,
  // green comes from the second argument, and alpha is 0.
  EXPECT_EQ(A32::PixelFromParts(0xFF34FF78, 0x56), 0x00345678u) << "alpha byte 0";
  // Each channel adds with saturation (red 0xF0 + 0x20 clamps to 0xFF). The expected alpha is 0xFF
  // even though both inputs carry alpha 0.
  EXPECT_EQ(A32::MixAdditive(0x00F01020, 0x00203040), 0xFFFF4060u);
}

// 200000 random destinations, sources, corner pixels and weights, each compared bit for bit with
// the references above.
TEST(ZelmPixelARGB32, MixesMatchTheChannelFormulas) {
  std::mt19937 rng(3);
  for (int i = 0; i < 200000; ++i) {
    const uint32_t d = rng(), s = rng(), c3 = rng(), c4 = rng();
    const unsigned a = rng() & 0xFF, ay = rng() & 0xFF;
    // The casts keep the weight in Zov_UByte range, which the & 0xFF already guarantees.
    ASSERT_EQ(A32::MixLinear(d, s, static_cast<Zov_UByte>(a)), RefMixLinear32(d, s, a));
    ASSERT_EQ(A32::MixLinearSrcAlpha(d, s, static_cast<Zov_UByte>(a)), RefMixLinearSrcAlpha32(d, s, a));
    ASSERT_EQ(A32::MixBilinear(d, s, c3, c4, static_cast<Zov_UByte>(a), static_cast<Zov_UByte>(ay)),
              RefMixBilinear32(d, s, c3, c4, a, ay));
  }
}

TEST(ZelmPixelARGB32, WorkedMixValues) {
  // 255 is halved to 127: the colour stops at 253 of 255.
  EXPECT_EQ(A32::MixLinear(0xFF000000, 0xFFFFFFFF, 255), 0xFFFDFDFDu);
  // Weight 0 keeps colour and alpha for any pixel.
  for (uint32_t d : {0x00000000u, 0x7F123456u, 0xFEFFFFFFu, 0x01ABCDEFu})
    EXPECT_EQ(A32::MixLinear(d, 0xFFFFFFFF, 0), d);
  // Transparent destination, opaque source at 255: alpha 255, colour weight 127.
  EXPECT_EQ(A32::MixLinearSrcAlpha(0x00000000, 0xFFFFFFFF, 255), 0xFFFDFDFDu);
  // Alpha div255(200 x 128) = 100; the colour moves by 200 >> 1 = 100, not 50.
  const uint32_t m = A32::MixLinearSrcAlpha(0x00000000, 0x80FFFFFF, 200);
  // 200 x 128 / 255 = 100.39, truncated to 100.
  EXPECT_EQ(m >> 24, 100u);
  EXPECT_EQ(PixelFormatsCh(m, 16), PixelFormatsLerp(0, 255, 100, 128));
  // Bilinear: weights 0 give pixel 1; x weight 255 reaches only 127/128.
  EXPECT_EQ(A32::MixBilinear(0x11223344, 0xFFFFFFFF, 0, 0, 0, 0), 0x11223344u);
  // Alpha is mixed like the colour bytes, so it also stops at 253.
  EXPECT_EQ(A32::MixBilinear(0x00000000, 0xFFFFFFFF, 0, 0, 255, 0), 0xFDFDFDFDu);
}

// A 3 x 4 bitmap over a local array. The row length in pixels is 3, so pixel (x, y) is element y x
// 3 + x.
TEST(ZelmPixelARGB32, Addressing) {
  Zelm_PixelARGB32 auiPix[3 * 4] = {};
  auto pkBmp = PixelFormatsOver(Zelm::BM_ARGB32, 3, 4, auiPix);
  Zelm_OffsetARGB32 p;
  // (2, 3) is element 3 x 3 + 2 = 11.
  A32::GetOffset(pkBmp.get(), 2, 3, p);
  EXPECT_EQ(p, &auiPix[11]);
  A32::GetOffset(pkBmp.get(), -1, 2, p);
  EXPECT_EQ(p, &auiPix[0]) << "a negative coordinate addresses the first pixel";
  A32::GetOffset(pkBmp.get(), 1, -5, p);
  EXPECT_EQ(p, &auiPix[0]);
  // Relative move from element 4 by dx = -1 and dy = +1 row: 4 - 1 + 3 = 6.
  A32::AddOffset(pkBmp.get(), &auiPix[4], -1, 1, p);
  EXPECT_EQ(p, &auiPix[6]);
  // One row down from element 6: 6 + 3 = 9.
  A32::IncY(pkBmp.get(), p);
  EXPECT_EQ(p, &auiPix[9]);
  // The last argument is the texture row length as a power of two. 2 means rows of 4, so texel (1,
  // 2) is 1 + 2 x 4 = 9, independent of the bitmap.
  A32::TextureOffset(&auiPix[0], 1, 2, 2, p);
  EXPECT_EQ(p, &auiPix[9]);
}

// PutSpan of every format: n pixels stored and the offset moved behind them;
// a count of 0 or below writes nothing and leaves the offset.
template <class tAccess>
void CheckPutSpan(typename tAccess::Pixel px) {
  typedef typename tAccess::Pixel P;
  P aBuf[8];
  std::memset(aBuf, 0x5A, sizeof(aBuf));
  P sentinel;
  std::memset(&sentinel, 0x5A, sizeof(sentinel));
  // Starting at element 1 lets a write in front of the offset show up in element 0.
  typename tAccess::Offset p = &aBuf[1];
  tAccess::PutSpan(p, px, 0);
  // A negative count must behave like 0, neither writing nor moving the offset backward.
  tAccess::PutSpan(p, px, -3);
  EXPECT_EQ(p, &aBuf[1]);
  tAccess::PutSpan(p, px, 3);
  EXPECT_EQ(p, &aBuf[4]);
  // Exactly elements 1 to 3 carry px; elements 0 and 4 to 7 are untouched.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(aBuf[i], (i >= 1 && i < 4) ? px : sentinel) << i;
}

TEST(ZelmPixelFormats, PutSpan) {
  CheckPutSpan<A32>(0x80FF0102u);
  CheckPutSpan<R32>(0x00FF0102u);
  CheckPutSpan<A4>(static_cast<uint16_t>(0xF123));
  CheckPutSpan<PIXEL_FORMATS_A8>(static_cast<uint8_t>(0x42));
}

// Bilinear samples at every pixel of a bitmap whose memory is exactly its
// size (so any read outside shows under the address sanitizer): inside, the
// four true neighbours are mixed; in the last row the row below is the row
// itself; the last pixel samples only itself.
template <class tAccess, class tRef>
void CheckSamplerBorders(Zov_UInt uiType, tRef kRefMix) {
  typedef typename tAccess::Pixel P;
  const Zov_UInt w = 5, h = 3;
  std::unique_ptr<P[]> pkPix(new P[w * h]);
  std::mt19937 rng(5);
  // Every pixel equal to the all-ones key cut to the pixel type is replaced with 0. That keeps the
  // key test at the end clear whatever part of the key a format compares: for A8 this is 0xFF,
  // which the key's low byte would match.
  const P kKey = static_cast<P>(0xFFFFFFFFu);
  for (Zov_UInt i = 0; i < w * h; ++i) {
    pkPix[i] = static_cast<P>(rng());
    if (pkPix[i] == kKey) pkPix[i] = 0;
  }
  auto pkBmp = PixelFormatsOver(uiType, w, h, pkPix.get());
  auto At = [&](Zov_UInt x, Zov_UInt y) { return pkPix[y * w + x]; };
  for (Zov_UInt y = 0; y < h; ++y) {
    for (Zov_UInt x = 0; x < w; ++x) {
      typename tAccess::Offset p;
      tAccess::GetOffset(pkBmp.get(), static_cast<Zov_Int>(x), static_cast<Zov_Int>(y), p);
      for (unsigned ax : kWeights) {
        for (unsigned ay : kWeights) {
          const P got = tAccess::Blend4(pkBmp.get(), p, static_cast<Zov_UByte>(ax), static_cast<Zov_UByte>(ay));
          // Interior pixels mix their true right, lower and lower-right neighbours. Pixels in the
          // last column of the other rows are still sampled, so the sanitizer watches those reads,
          // but their values are not compared.
          if (x + 1 < w && y + 1 < h) {
            ASSERT_EQ(got, kRefMix(At(x, y), At(x + 1, y), At(x, y + 1), At(x + 1, y + 1), ax, ay)) << x << "," << y;
          } else if (y + 1 == h && x + 1 < w) {
            // In the last row the lower pair repeats the upper pair, so ay has no effect there.
            ASSERT_EQ(got, kRefMix(At(x, y), At(x + 1, y), At(x, y), At(x + 1, y), ax, ay)) << x << "," << y;
          } else if (y + 1 == h && x + 1 == w) {
            // The last pixel mixes four copies of itself, so every weight pair must return it
            // unchanged.
            ASSERT_EQ(got, kRefMix(At(x, y), At(x, y), At(x, y), At(x, y), ax, ay));
          }
        }
      }
      // The four pixels of the block are delivered into these when the key test is clear.
      P p1, p2, p3, p4;
      // A key no pixel has: all four delivered, the last pixel stays inside.
      EXPECT_TRUE(tAccess::ColorKeyTest4(pkBmp.get(), p, 0xFFFFFFFFu, p1, p2, p3, p4));
    }
  }
}

TEST(ZelmPixelFormats, BilinearSamplesNeverLeaveThePixelMemory) {
  CheckSamplerBorders<A32>(Zelm::BM_ARGB32, RefMixBilinear32);
  // RGB32 is checked against the ARGB32 reference with the top byte cleared, since the sampler
  // leaves that byte 0.
  CheckSamplerBorders<R32>(Zelm::BM_RGB32, [](uint32_t a, uint32_t b, uint32_t c, uint32_t d, unsigned x, unsigned y) {
    return RefMixBilinear32(a, b, c, d, x, y) & 0x00FFFFFF;
  });
  CheckSamplerBorders<A4>(Zelm::BM_ARGB4444, RefMixBilinear4444);
  // A8 is expected to use full 8-bit weights out of 256, not the halved ones of the colour
  // formats.
  CheckSamplerBorders<PIXEL_FORMATS_A8>(Zelm::BM_ALPHA8, [](uint8_t a, uint8_t b, uint8_t c, uint8_t d, unsigned x,
                                                            unsigned y) {
    return static_cast<uint8_t>(
        PixelFormatsLerp(PixelFormatsLerp(a, b, x, 256), PixelFormatsLerp(c, d, x, 256), y, 256));
  });
}

// auiPix + 4 is one past the last pixel of the 2 x 2 bitmap. The sampler returns 0 and the key
// test reports not clear instead of reading beyond the array.
TEST(ZelmPixelFormats, SamplesOfAnOffsetOutsideThePixelsReadNothing) {
  Zelm_PixelARGB32 auiPix[4] = {1, 2, 3, 4};
  auto pkBmp = PixelFormatsOver(Zelm::BM_ARGB32, 2, 2, auiPix);
  Zelm_PixelARGB32 p1, p2, p3, p4;
  EXPECT_EQ(A32::Blend4(pkBmp.get(), auiPix + 4, 0, 0), 0u);
  EXPECT_FALSE(A32::ColorKeyTest4(pkBmp.get(), auiPix + 4, 0x123456, p1, p2, p3, p4));
  // A bitmap with no memory samples as 0 even when given a valid-looking offset.
  auto pkEmpty = PixelFormatsOver(Zelm::BM_ARGB32, 2, 2, nullptr);
  EXPECT_EQ(A32::Blend4(pkEmpty.get(), auiPix, 0, 0), 0u);
}

// The key in any one of the four block pixels stops the sample.
template <class tAccess>
void CheckColorKey(typename tAccess::Pixel kKeyPixel, Zelm_Color cKey, typename tAccess::Pixel kOther,
                   Zov_UInt uiType) {
  typedef typename tAccess::Pixel P;
  for (int iKeyAt = -1; iKeyAt < 4; ++iKeyAt) {
    // The four corners differ by +1, so a corner delivered into the wrong output would be noticed.
    P aPix[4] = {kOther, static_cast<P>(kOther + 1), static_cast<P>(kOther + 2), static_cast<P>(kOther + 3)};
    if (iKeyAt >= 0) aPix[iKeyAt] = kKeyPixel;
    auto pkBmp = PixelFormatsOver(uiType, 2, 2, aPix);
    P p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    // The outputs are compared only when the test reports clear; after a hit their contents are
    // not examined.
    const bool bClear = tAccess::ColorKeyTest4(pkBmp.get(), aPix, cKey, p1, p2, p3, p4);
    EXPECT_EQ(bClear, iKeyAt < 0) << "key at " << iKeyAt;
    if (bClear) {
      EXPECT_EQ(p1, aPix[0]);
      EXPECT_EQ(p2, aPix[1]);
      EXPECT_EQ(p3, aPix[2]);
      EXPECT_EQ(p4, aPix[3]);
    }
  }
}

TEST(ZelmPixelFormats, ColorKeyTest4) {
  // 32-bit formats compare the 24-bit colour; the pixel's top byte is ignored.
  CheckColorKey<A32>(0x7F102030u, 0x102030u, 0xFF000001u, Zelm::BM_ARGB32);
  // RGB32 also ignores the pixel's top byte, here 0xAB.
  CheckColorKey<R32>(0xAB102030u, 0x102030u, 0x00000001u, Zelm::BM_RGB32);
  // ARGB4444 compares the 12-bit colour with the key's low 16 bits.
  CheckColorKey<A4>(static_cast<uint16_t>(0x3ABC), 0xABC, static_cast<uint16_t>(0xF001), Zelm::BM_ARGB4444);
  // A8 matches pixel 0x80 against key 0x1280, so only the key's low byte takes part.
  CheckColorKey<PIXEL_FORMATS_A8>(static_cast<uint8_t>(0x80), 0x1280, static_cast<uint8_t>(1), Zelm::BM_ALPHA8);

  // A key with bits above the colour never matches.
  Zelm_PixelARGB32 auiPix[4] = {0xFF102030, 0xFF102030, 0xFF102030, 0xFF102030};
  auto pkBmp = PixelFormatsOver(Zelm::BM_ARGB32, 2, 2, auiPix);
  Zelm_PixelARGB32 p1, p2, p3, p4;
  // Pixels and key are both 0xFF102030. The match still fails because the key has bits above the
  // 24-bit colour, so the test reports clear.
  EXPECT_TRUE(A32::ColorKeyTest4(pkBmp.get(), auiPix, 0xFF102030, p1, p2, p3, p4));
  uint16_t ausPix[4] = {0xFABC, 0xFABC, 0xFABC, 0xFABC};
  auto pkBmp4 = PixelFormatsOver(Zelm::BM_ARGB4444, 2, 2, ausPix);
  uint16_t q1, q2, q3, q4;
  // Same with ARGB4444: key 0xFABC has the alpha nibble set, so it never equals a 12-bit colour.
  EXPECT_TRUE(A4::ColorKeyTest4(pkBmp4.get(), ausPix, 0xFABC, q1, q2, q3, q4));
}

// =============================================================================
// RGB32 pixel access

TEST(ZelmPixelRGB32, ConversionsIgnoreTheTopByte) {
  EXPECT_EQ(R32::PixelFromRGB(1, 2, 3), 0x00010203u);
  EXPECT_EQ(R32::PixelToColor(0xAB010203), 0x00010203u);
  // Converting to an ARGB32 colour sets alpha 0xFF, whatever top byte the pixel carries.
  EXPECT_EQ(R32::ColorARGB32FromPixel(0x00010203), 0xFF010203u);
  EXPECT_EQ(R32::ColorARGB32FromPixel(0x12010203), 0xFF010203u);
  for (uint32_t p : {0x00000000u, 0x00FFFFFFu, 0xFF123456u}) EXPECT_EQ(R32::AlphaFromPixel(p), 255) << "always opaque";
  // The result's top byte is 0 although the first input's is 0xFF; red clamps at 0xFF.
  EXPECT_EQ(R32::MixAdditive(0xFFF01020, 0x00203040), 0x00FF4060u);
}

TEST(ZelmPixelRGB32, MixesAreTheARGB32ArithmeticOnTheColour) {
  std::mt19937 rng(13);
  for (int i = 0; i < 100000; ++i) {
    const uint32_t d = rng(), s = rng(), c3 = rng(), c4 = rng();
    const unsigned a = rng() & 0xFF, ay = rng() & 0xFF;
    // Mixes of the random 32-bit words must equal the ARGB32 references with the top byte cleared,
    // whatever the inputs' top bytes were.
    ASSERT_EQ(R32::MixLinear(d, s, static_cast<Zov_UByte>(a)), RefMixLinear32(d, s, a) & 0x00FFFFFF);
    ASSERT_EQ(R32::MixBilinear(d, s, c3, c4, static_cast<Zov_UByte>(a), static_cast<Zov_UByte>(ay)),
              RefMixBilinear32(d, s, c3, c4, a, ay) & 0x00FFFFFF);
  }
  // 255 reaches c1 + floor((c2 - c1) x 127 / 128), top byte 0 whatever came in.
  EXPECT_EQ(R32::MixLinear(0xFF000000, 0xFFFFFFFF, 255), 0x00FDFDFDu);
  // The source's top byte is no alpha: BlendPixelSrcAlpha is BlendPixel.
  Zelm_PixelRGB32 uiA = 0x00102030, uiB = 0x00102030;
  R32::BlendPixel(&uiA, 0x00F0E0D0, 128);
  R32::BlendPixelSrcAlpha(&uiB, 0x00F0E0D0, 128);
  EXPECT_EQ(uiA, uiB);
}

TEST(ZelmPixelRGB32, TextureOffsetFallsBackToTheRowStartForWildCoordinates) {
  // 20008 texels, so the texel at 20000 used below is inside the vector.
  std::vector<Zelm_PixelRGB32> kTex(20008);
  Zelm_PixelRGB32* auiTex = kTex.data();
  Zelm_OffsetRGB32 p;
  // Shift 3 means rows of 8: texel (3, 2) is 3 + 2 x 8 = 19.
  R32::TextureOffset(auiTex, 3, 2, 3, p);
  EXPECT_EQ(p, &auiTex[19]);
  R32::TextureOffset(auiTex, 20000, 0, 3, p);
  EXPECT_EQ(p, &auiTex[20000]) << "20000 itself is still taken";
  // An x above 20000 is dropped, leaving the start of row 2: 2 x 8 = 16.
  R32::TextureOffset(auiTex, 20001, 2, 3, p);
  EXPECT_EQ(p, &auiTex[16]) << "first texel of row 2";
}

// =============================================================================
// RGB565 bilinear sample

TEST(ZelmPixelRGB565, Blend4MatchesTheWidenedChannelMix) {
  std::mt19937 rng(17);
  uint16_t ausPix[4];
  // The bitmap wraps ausPix once; every iteration refills the same four pixels in place.
  auto pkBmp = PixelFormatsOver(Zelm::BM_RGB565, 2, 2, ausPix);
  for (int i = 0; i < 100000; ++i) {
    for (uint16_t& p : ausPix) p = static_cast<uint16_t>(rng());
    const unsigned ax = rng() & 0xFF, ay = rng() & 0xFF;
    // ausPix is passed as the offset of pixel (0, 0), so the four samples are the whole 2 x 2
    // bitmap.
    ASSERT_EQ(Zelm_PixelRGB565_Blend4(pkBmp.get(), ausPix, static_cast<Zov_UByte>(ax), static_cast<Zov_UByte>(ay)),
              RefBlend565(ausPix[0], ausPix[1], ausPix[2], ausPix[3], ax, ay));
  }
  ausPix[0] = 0x1234, ausPix[1] = 0xFFFF, ausPix[2] = 0x0000, ausPix[3] = 0xA5C3;
  // Weight 255 rounds up to 256 in both directions, which lands exactly on the lower-right pixel.
  EXPECT_EQ(Zelm_PixelRGB565_Blend4(pkBmp.get(), ausPix, 255, 255), 0xA5C3) << "both 255: the lower-right pixel";
  EXPECT_EQ(Zelm_PixelRGB565_Blend4(pkBmp.get(), ausPix, 0, 0), 0x1234);
}

TEST(ZelmPixelRGB565, Blend4StaysInsideAnExactBuffer) {
  const Zov_UInt w = 3, h = 2;
  // Exactly 3 x 2 pixels, so a read past element 5 is caught by the address sanitizer.
  std::unique_ptr<uint16_t[]> pkPix(new uint16_t[w * h]{0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0xFFFF});
  auto pkBmp = PixelFormatsOver(Zelm::BM_RGB565, w, h, pkPix.get());
  // Last pixel: it is its own neighbourhood.
  EXPECT_EQ(Zelm_PixelRGB565_Blend4(pkBmp.get(), &pkPix[5], 200, 200), 0xFFFF);
  // Last row: the row below is the row itself.
  EXPECT_EQ(Zelm_PixelRGB565_Blend4(pkBmp.get(), &pkPix[4], 255, 128),
            RefBlend565(0x0005, 0xFFFF, 0x0005, 0xFFFF, 255, 128));
}

// =============================================================================
// ARGB4444 pixel access

TEST(ZelmPixelARGB4444, EveryPixelSurvivesWideningAndNarrowing) {
  // All 65536 ARGB4444 pixels, each widened by x 17 per nibble and then narrowed back.
  for (Zov_UInt v = 0; v < 65536; ++v) {
    const uint16_t p = static_cast<uint16_t>(v);
    const Zov_UInt argb =
        Pack32(PixelFormatsW4(p, 3), PixelFormatsW4(p, 2), PixelFormatsW4(p, 1), PixelFormatsW4(p, 0));
    ASSERT_EQ(A4::AlphaFromPixel(p), PixelFormatsW4(p, 3));
    ASSERT_EQ(A4::RedFromPixel(p), PixelFormatsW4(p, 2));
    ASSERT_EQ(A4::GreenFromPixel(p), PixelFormatsW4(p, 1));
    ASSERT_EQ(A4::BlueFromPixel(p), PixelFormatsW4(p, 0));
    // Narrowing keeps top nibbles, so a widened value such as 0x88 returns exactly 8.
    ASSERT_EQ(A4::PixelFromColorARGB32(argb), p);
    ASSERT_EQ(A4::ColorARGB32FromPixel(p), argb | 0xFF000000u) << "always opaque";
    ASSERT_EQ(A4::RedBlueFromPixel(p), (PixelFormatsW4(p, 2) << 16) | PixelFormatsW4(p, 0));
    ASSERT_EQ(
        A4::PixelFromRGB(static_cast<Zov_UByte>(PixelFormatsW4(p, 2)), static_cast<Zov_UByte>(PixelFormatsW4(p, 1)),
                         static_cast<Zov_UByte>(PixelFormatsW4(p, 0))),
        p | 0xF000);
    // Giving the pixel's own widened alpha back reproduces the pixel, so the colour argument's
    // alpha nibble is replaced, not combined.
    ASSERT_EQ(A4::ColorAndAlphaToPixel(p, static_cast<Zov_UByte>(PixelFormatsW4(p, 3))), p);
    ASSERT_EQ(A4::PixelToColor(p), p & 0x0FFFu);
  }
}

TEST(ZelmPixelARGB4444, WorkedConversions) {
  // Top nibbles of 0x80, 0xFF, 0x7F and 0x01 are 8, F, 7 and 0.
  EXPECT_EQ(A4::PixelFromColorARGB32(0x80FF7F01), 0x8F70);
  // Each nibble is replicated (A to AA, 5 to 55, F to FF) and the result is opaque although the
  // pixel's alpha nibble is 0.
  EXPECT_EQ(A4::ColorARGB32FromPixel(0x0A5F), 0xFFAA55FFu);
  // The red and blue nibbles of 0xFAFA are kept (mask 0x0F0F), green is the top nibble of 0x5C and
  // alpha is 0.
  EXPECT_EQ(A4::PixelFromParts(0xFAFA, 0x5C), 0x0A5A);
  // Nibble sums 8 + 9 = 17 clamp to F, and alpha F + F stays F.
  EXPECT_EQ(A4::MixAdditive(0xF888, 0xF999), 0xFFFF);
}

// 300000 random cases against the widened-nibble references, including the bilinear quirk of red
// and blue.
TEST(ZelmPixelARGB4444, MixesMatchTheChannelFormulas) {
  std::mt19937 rng(19);
  for (int i = 0; i < 300000; ++i) {
    const uint16_t d = static_cast<uint16_t>(rng()), s = static_cast<uint16_t>(rng());
    const uint16_t c3 = static_cast<uint16_t>(rng()), c4 = static_cast<uint16_t>(rng());
    const unsigned a = rng() & 0xFF, ay = rng() & 0xFF;
    ASSERT_EQ(A4::MixLinear(d, s, static_cast<Zov_UByte>(a)), RefMixLinear4444(d, s, a));
    ASSERT_EQ(A4::MixLinearSrcAlpha(d, s, static_cast<Zov_UByte>(a)), RefMixLinearSrcAlpha4444(d, s, a));
    ASSERT_EQ(A4::MixBilinear(d, s, c3, c4, static_cast<Zov_UByte>(a), static_cast<Zov_UByte>(ay)),
              RefMixBilinear4444(d, s, c3, c4, a, ay));
  }
}

TEST(ZelmPixelARGB4444, WorkedMixValues) {
  // Weight 0: the destination exactly, its alpha included.
  for (Zov_UInt v = 0; v < 65536; v += 257) EXPECT_EQ(A4::MixLinear(static_cast<uint16_t>(v), 0xFFFF, 0), v);
  // 255 is halved: 253 before narrowing, which still narrows to 15.
  EXPECT_EQ(A4::MixLinear(0xF000, 0xFFFF, 255), 0xFFFF);
  // A pixel mixed with itself keeps its colour; its alpha grows by a.
  EXPECT_EQ(A4::MixLinear(0x4123, 0x4123, 128), PixelFormatsPack4444(128 + 127 * 68 / 255, 0x11, 0x22, 0x33));
  // A transparent source over an opaque destination changes nothing.
  EXPECT_EQ(A4::MixLinearSrcAlpha(0xF369, 0x0FFF, 255), 0xF369);
  // ... and none over a translucent one either.
  EXPECT_EQ(A4::MixLinearSrcAlpha(0x8369, 0x0FFF, 255), 0x8369);
}

TEST(ZelmPixelARGB4444, NegativeCoordinatesAddressTheFirstPixel) {
  uint16_t ausPix[4 * 3] = {};
  auto pkBmp = PixelFormatsOver(Zelm::BM_ARGB4444, 4, 3, ausPix);
  Zelm_OffsetARGB4444 p;
  // Rows of 4 pixels: (3, 2) is 2 x 4 + 3 = 11.
  A4::GetOffset(pkBmp.get(), 3, 2, p);
  EXPECT_EQ(p, &ausPix[11]);
  A4::GetOffset(pkBmp.get(), -1, 1, p);
  EXPECT_EQ(p, &ausPix[0]);
  A4::GetOffset(pkBmp.get(), 1, -1, p);
  EXPECT_EQ(p, &ausPix[0]);
}

// =============================================================================
// A8 pixel access

TEST(ZelmPixelA8, EveryValue) {
  for (Zov_UInt v = 0; v < 256; ++v) {
    const uint8_t p = static_cast<uint8_t>(v);
    ASSERT_EQ(PIXEL_FORMATS_A8::RedFromPixel(p), p);
    ASSERT_EQ(PIXEL_FORMATS_A8::GreenFromPixel(p), p);
    ASSERT_EQ(PIXEL_FORMATS_A8::BlueFromPixel(p), p);
    ASSERT_EQ(PIXEL_FORMATS_A8::AlphaFromPixel(p), p);
    ASSERT_EQ(PIXEL_FORMATS_A8::PixelToColor(p), v);
    // Only the low byte of the colour is taken, so 0xABCD00 | v gives v.
    ASSERT_EQ(PIXEL_FORMATS_A8::ColorToPixel(0xABCD00 | v), p);
    ASSERT_EQ(PIXEL_FORMATS_A8::ColorARGB32FromPixel(p), Pack32(255, v, v, v));
    // An equal-channel grey maps back to the same value, and the colour's alpha byte 0 plays no
    // part.
    ASSERT_EQ(PIXEL_FORMATS_A8::PixelFromColorARGB32(Pack32(0, v, v, v)), p) << "a grey survives";
  }
}

TEST(ZelmPixelA8, GreyOfAColour) {
  for (unsigned r = 0; r < 256; r += 5)
    for (unsigned g = 0; g < 256; g += 3)
      for (unsigned b = 0; b < 256; b += 7) {
        // Grey weighs green twice and truncates: 255, 0, 0 gives 63 and 0, 255, 0 gives 127.
        const unsigned grey = (r + 2 * g + b) / 4;
        ASSERT_EQ(PIXEL_FORMATS_A8::PixelFromRGB(static_cast<Zov_UByte>(r), static_cast<Zov_UByte>(g),
                                                 static_cast<Zov_UByte>(b)),
                  grey);
        ASSERT_EQ(PIXEL_FORMATS_A8::PixelFromColorARGB32(Pack32(0x12, r, g, b)), grey) << "alpha ignored";
      }
  EXPECT_EQ(PIXEL_FORMATS_A8::PixelFromRGB(255, 255, 255), 255);
  EXPECT_EQ(PIXEL_FORMATS_A8::PixelFromRGB(255, 0, 0), 63);
  EXPECT_EQ(PIXEL_FORMATS_A8::PixelFromRGB(0, 255, 0), 127);
  EXPECT_EQ(PIXEL_FORMATS_A8::PixelFromRGB(0, 0, 255), 63);
}

TEST(ZelmPixelA8, MixLinearAndAdditiveForEveryInput) {
  for (unsigned c1 = 0; c1 < 256; ++c1)
    for (unsigned c2 = 0; c2 < 256; ++c2) {
      ASSERT_EQ(PIXEL_FORMATS_A8::MixAdditive(static_cast<uint8_t>(c1), static_cast<uint8_t>(c2)),
                c1 + c2 > 255 ? 255 : c1 + c2);
      // Every c1, c2 and weight, about 16.7 million checks, against a floored lerp with the weight
      // out of 256.
      for (unsigned a = 0; a < 256; ++a)
        ASSERT_EQ(
            PIXEL_FORMATS_A8::MixLinear(static_cast<uint8_t>(c1), static_cast<uint8_t>(c2), static_cast<Zov_UByte>(a)),
            PixelFormatsLerp(c1, c2, a, 256));
    }
  // 255 x 255 / 256 = 254.004, floored to 254.
  EXPECT_EQ(PIXEL_FORMATS_A8::MixLinear(0, 255, 255), 254) << "toward a larger value 255 stops one short";
  // -100 x 255 / 256 = -99.6 floors to -100, so the value reaches 100 exactly.
  EXPECT_EQ(PIXEL_FORMATS_A8::MixLinear(200, 100, 255), 100) << "toward a smaller value it arrives";
  EXPECT_EQ(PIXEL_FORMATS_A8::MixLinear(200, 100, 128), 150);
  EXPECT_EQ(PIXEL_FORMATS_A8::MixAdditive(200, 100), 255);
}

TEST(ZelmPixelA8, AddressingAndBlends) {
  uint8_t aubPix[4 * 3] = {};
  auto pkBmp = PixelFormatsOver(Zelm::BM_ALPHA8, 4, 3, aubPix);
  Zelm_OffsetA8 p;
  PIXEL_FORMATS_A8::GetOffset(pkBmp.get(), 3, 2, p);
  EXPECT_EQ(p, &aubPix[11]);
  PIXEL_FORMATS_A8::GetOffset(pkBmp.get(), -1, 2, p);
  EXPECT_EQ(p, &aubPix[0]);
  // From element 5, dx = +2 and dy = -1 row of 4: 5 + 2 - 4 = 3.
  PIXEL_FORMATS_A8::AddOffset(pkBmp.get(), &aubPix[5], 2, -1, p);
  EXPECT_EQ(p, &aubPix[3]);
  PIXEL_FORMATS_A8::TextureOffset(aubPix, 3, 1, 2, p);
  EXPECT_EQ(p, &aubPix[7]) << "texel (3, 1) of rows 4 bytes long";
  aubPix[0] = 200;
  // 200 + floor(-100 x 128 / 256) = 150.
  PIXEL_FORMATS_A8::BlendPixel(aubPix, 100, 128);
  EXPECT_EQ(aubPix[0], 150);
  // 150 + 100 x 128 / 256 = 200: the weight 128 is applied as it is, and the source value 250 does
  // not scale it.
  PIXEL_FORMATS_A8::BlendPixelSrcAlpha(aubPix, 250, 128);
  EXPECT_EQ(aubPix[0], 200);
  // 200 + 100 saturates at 255.
  PIXEL_FORMATS_A8::AddPixel(aubPix, 100);
  EXPECT_EQ(aubPix[0], 255);
}

// =============================================================================
// Bitmap classes

// Test access to the protected construction of the ARGB4444 bitmap.
class TestBitmapARGB4444 : public Zelm_BitmapARGB4444 {
 public:
  TestBitmapARGB4444(Zelm_Screen* pkScreen, Zov_UInt w, Zov_UInt h, Zov_UByte ubBBT, void* pBuffer)
      : Zelm_BitmapARGB4444(pkScreen, w, h, ubBBT, pBuffer) {}
};

// Each test gets a fresh library instance and a 16 x 16 ARGB32 screen, and every bitmap below is
// created through that screen.
class ZelmFormatBitmaps : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(Zelm::Init(), nullptr);
    m_pkScreen = Zelm::GetInstance()->CreateScreen(Zelm::SL_DEFAULT, Zelm::BM_ARGB32, 16, 16, 1, 0);
    ASSERT_NE(m_pkScreen, nullptr);
  }
  void TearDown() override {
    // Exit is repeated until GetInstance returns null, so the next test's SetUp starts with no
    // instance left.
    if (m_pkScreen) m_pkScreen->Release();
    while (Zelm::GetInstance()) Zelm::Exit();
  }
  // By default the library allocates the pixel memory (BBT_ZELM). Callers pass BBT_RAM or BBT_ROM
  // together with their own buffer.
  Zelm_Bitmap* Create(Zov_UInt uiType, Zov_UInt w, Zov_UInt h, Zov_UByte ubBBT = Zelm::BBT_ZELM,
                      void* pBuffer = nullptr) {
    return m_pkScreen->CreateBitmap(static_cast<Zelm::BitmapType>(uiType), w, h, ubBBT, pBuffer);
  }
  // A font whose glyph 'A' is 3 x 8 with ink in the left column and the
  // whole first row; no other glyph.
  static void LoadFont() {
    // chardef slots indexed by character code. Every slot is reset to {0, 0} on each load, and
    // only 'A' gets {3, 0}.
    static chardef akDefs[DEBUGFONT_CHARS];
    for (chardef& d : akDefs) d = {0, 0};
    akDefs[static_cast<unsigned char>('A')] = {3, 0};
    // One byte per pixel, 3 per row, 8 rows, row by row.
    Zov_UByte aubGfx[24] = {1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
    ASSERT_TRUE(DebugFont_Load(akDefs, aubGfx, sizeof(aubGfx)));
  }

  Zelm_Screen* m_pkScreen = nullptr;
};

// uiBytes is the pixel size the pitch is checked against; bHasAlpha is what HasAlpha reports for a
// fresh bitmap.
struct FormatCase {
  Zov_UInt uiType;
  Zov_UInt uiBytes;
  bool bHasAlpha;
};
const FormatCase kFormats[] = {
    {Zelm::BM_ARGB32, 4, true}, {Zelm::BM_RGB32, 4, false}, {Zelm::BM_ARGB4444, 2, true}, {Zelm::BM_ALPHA8, 1, false}};

TEST_F(ZelmFormatBitmaps, FactoryCreatesEachFormat) {
  for (const FormatCase& c : kFormats) {
    Zelm_Bitmap* pkBmp = Create(c.uiType, 7, 5);
    ASSERT_NE(pkBmp, nullptr) << c.uiType;
    EXPECT_EQ(pkBmp->GetType(), c.uiType);
    EXPECT_EQ(pkBmp->GetWidth(), 7u);
    EXPECT_EQ(pkBmp->GetHeight(), 5u);
    // The pitch carries no padding: width x bytes per pixel.
    EXPECT_EQ(pkBmp->GetPitch(), 7 * c.uiBytes);
    EXPECT_EQ(pkBmp->GetScreen(), m_pkScreen);
    EXPECT_NE(pkBmp->GetData(), nullptr);
    EXPECT_EQ(pkBmp->HasAlpha(), c.bHasAlpha) << "before any Unlock";
    EXPECT_EQ(pkBmp->Lock(), pkBmp->GetData());
    EXPECT_TRUE(pkBmp->IsLocked());
    // Unlock takes a rectangle; the tests pass (0, 0, 0, 0) throughout.
    pkBmp->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(pkBmp->IsLocked());
    // Clear writes every pixel whatever the clip rectangle: the library
    // buffer is exactly width x height pixels, so the sanitizer sees any
    // write past it.
    pkBmp->SetCliprect(2, 2, 3, 3);
    pkBmp->Clear(0xFFFFFFFF);
    const Zov_UByte* pub = static_cast<const Zov_UByte*>(pkBmp->GetData());
    // Every byte of the 7 x 5 buffer, including those outside the 2..3 clip, must be 0xFF.
    for (Zov_UInt i = 0; i < 7 * 5 * c.uiBytes; ++i) ASSERT_EQ(pub[i], 0xFF) << c.uiType << " byte " << i;
    pkBmp->Release();
  }
  // Caller memory missing for a non-library buffer type: no bitmap.
  EXPECT_EQ(Create(Zelm::BM_ARGB32, 4, 4, Zelm::BBT_RAM, nullptr), nullptr);
  EXPECT_EQ(Create(Zelm::BM_ARGB4444, 4, 4, Zelm::BBT_ROM, nullptr), nullptr);
}

TEST_F(ZelmFormatBitmaps, ClearWritesTheLowBitsOfTheColour) {
  // Each array has one guard element behind the bitmap's pixels, set to 0x5A bytes, which Clear
  // must leave alone.
  uint32_t auiA[2 * 2 + 1], auiR[2 * 2 + 1];
  uint16_t ausC[3 * 3 + 1];
  uint8_t aubC[3 * 2 + 1];
  auiA[4] = auiR[4] = 0x5A5A5A5A;
  ausC[9] = 0x5A5A;
  aubC[6] = 0x5A;
  Zelm_Bitmap* pkA = Create(Zelm::BM_ARGB32, 2, 2, Zelm::BBT_RAM, auiA);
  Zelm_Bitmap* pkR = Create(Zelm::BM_RGB32, 2, 2, Zelm::BBT_RAM, auiR);
  Zelm_Bitmap* pkC = Create(Zelm::BM_ARGB4444, 3, 3, Zelm::BBT_RAM, ausC);
  Zelm_Bitmap* pkG = Create(Zelm::BM_ALPHA8, 3, 2, Zelm::BBT_RAM, aubC);
  // The same colour word goes to each format: the 32-bit ones store it whole, ARGB4444 its low 16
  // bits and A8 its low byte.
  pkA->Clear(0x12345678);
  pkR->Clear(0x12345678);
  pkC->Clear(0x12345678);
  pkG->Clear(0x12345678);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(auiA[i], 0x12345678u) << "colour word unchanged, top byte included";
  for (int i = 0; i < 4; ++i) EXPECT_EQ(auiR[i], 0x12345678u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(ausC[i], 0x5678) << "exactly 3 x 3 pixels";
  for (int i = 0; i < 6; ++i) EXPECT_EQ(aubC[i], 0x78);
  EXPECT_EQ(auiA[4], 0x5A5A5A5Au);
  EXPECT_EQ(auiR[4], 0x5A5A5A5Au);
  EXPECT_EQ(ausC[9], 0x5A5A);
  EXPECT_EQ(aubC[6], 0x5A);
  for (Zelm_Bitmap* p : {pkA, pkR, pkC, pkG}) p->Release();
}

TEST_F(ZelmFormatBitmaps, UnlockScansForTranslucentPixels) {
  Zelm_Bitmap* pkA = Create(Zelm::BM_ARGB32, 3, 2);
  // Opaque black. The flag is still the fresh bitmap's true until Unlock scans the pixels.
  pkA->Clear(0xFF000000);
  EXPECT_TRUE(pkA->HasAlpha()) << "only Unlock recomputes the flag";
  pkA->Unlock(0, 0, 0, 0);
  EXPECT_FALSE(pkA->HasAlpha());
  // Element 5 of a 3 x 2 bitmap is the very last pixel, so the scan must reach the end of the
  // buffer.
  static_cast<uint32_t*>(pkA->Lock())[5] = 0xFEFFFFFF;  // last pixel of the last row
  pkA->Unlock(0, 0, 0, 0);
  EXPECT_TRUE(pkA->HasAlpha());
  pkA->Release();

  Zelm_Bitmap* pkC = Create(Zelm::BM_ARGB4444, 3, 2);
  pkC->Clear(0xFFFF);
  pkC->Unlock(0, 0, 0, 0);
  EXPECT_FALSE(pkC->HasAlpha());
  static_cast<uint16_t*>(pkC->Lock())[5] = 0xEFFF;  // alpha 14
  pkC->Unlock(0, 0, 0, 0);
  EXPECT_TRUE(pkC->HasAlpha());
  pkC->Release();

  Zelm_Bitmap* pkR = Create(Zelm::BM_RGB32, 2, 2);
  // Even pixels whose top byte is 0 do not make RGB32 report alpha.
  pkR->Clear(0x00000000);
  pkR->Unlock(0, 0, 0, 0);
  EXPECT_FALSE(pkR->HasAlpha()) << "RGB32 is always opaque";
  pkR->Release();
}

TEST_F(ZelmFormatBitmaps, ColourConversions) {
  Zelm_Bitmap* pkA = Create(Zelm::BM_ARGB32, 1, 1);
  Zelm_Bitmap* pkR = Create(Zelm::BM_RGB32, 1, 1);
  Zelm_Bitmap* pkC = Create(Zelm::BM_ARGB4444, 1, 1);
  Zelm_Bitmap* pkG = Create(Zelm::BM_ALPHA8, 1, 1);
  Zov_UByte r, g, b;

  EXPECT_EQ(pkA->ColorFromRGB(1, 2, 3), 0xFF010203u);
  EXPECT_EQ(pkA->ColorFromARGB(0x80, 1, 2, 3), 0x80010203u);
  EXPECT_TRUE(pkA->ColorToRGB(0x12345678, r, g, b));
  EXPECT_EQ(r, 0x34);
  EXPECT_EQ(g, 0x56);
  EXPECT_EQ(b, 0x78);

  EXPECT_EQ(pkR->ColorFromRGB(1, 2, 3), 0x00010203u);
  EXPECT_EQ(pkR->ColorFromARGB(0x80, 1, 2, 3), 0x00010203u) << "alpha dropped";
  EXPECT_TRUE(pkR->ColorToRGB(0x12345678, r, g, b));
  EXPECT_EQ(r, 0x34);

  EXPECT_EQ(pkC->ColorFromRGB(255, 255, 255), 0xFFFFu);
  // Top nibbles 1, 3 and 5 with alpha nibble F give 0xF135.
  EXPECT_EQ(pkC->ColorFromRGB(0x12, 0x34, 0x56), 0xF135u);
  EXPECT_EQ(pkC->ColorFromARGB(0x80, 0x12, 0x34, 0x56), 0x8135u);
  EXPECT_TRUE(pkC->ColorToRGB(0x0A5F, r, g, b));
  EXPECT_EQ(r, 0xAA);
  EXPECT_EQ(g, 0x55);
  EXPECT_EQ(b, 0xFF);
  // The numbers agree with colour x alpha / 255 truncated: 255 x 128 / 255 = 128, 64 x 128 / 255 =
  // 32 and 1 x 128 / 255 = 0. Alpha stays 0x80.
  EXPECT_EQ(Zelm_BitmapARGB4444::Premultiply(0x80FF4001), 0x80802000u);

  EXPECT_EQ(pkG->ColorFromRGB(255, 255, 255), 255u);
  EXPECT_EQ(pkG->ColorFromRGB(255, 0, 0), 63u);
  EXPECT_EQ(pkG->ColorFromRGB(0, 255, 0), 127u);
  EXPECT_EQ(pkG->ColorFromARGB(0, 0, 255, 0), 127u) << "alpha ignored";
  // A8 takes the colour's low byte, 0x34, as all three channels.
  EXPECT_TRUE(pkG->ColorToRGB(0x1234, r, g, b));
  EXPECT_EQ(r, 0x34);
  EXPECT_EQ(g, 0x34);
  EXPECT_EQ(b, 0x34);
  for (Zelm_Bitmap* p : {pkA, pkR, pkC, pkG}) p->Release();
}

// Glyph 'A' (3 wide): drawn only when it ends before the clip maximum; the
// colour is stored as the format's pixel, unblended.
TEST_F(ZelmFormatBitmaps, DebugFontChar) {
  LoadFont();
  uint32_t auiPix[10 * 10];
  Zelm_Bitmap* pkA = Create(Zelm::BM_ARGB32, 10, 10, Zelm::BBT_RAM, auiPix);
  pkA->Clear(0xFF000000);
  // A character with no glyph draws nothing and advances 0.
  EXPECT_EQ(pkA->DebugFontChar('B', 0, 0, 0x00FFFFFF), 0) << "no glyph";
  EXPECT_EQ(pkA->DebugFontChar('A', 1, 1, 0x00FFFFFF), 3);
  EXPECT_EQ(auiPix[1 * 10 + 1], 0x00FFFFFFu) << "alpha 0 stored as given";
  // Pixel (3, 1) is the glyph's top row, third column: ink.
  EXPECT_EQ(auiPix[1 * 10 + 3], 0x00FFFFFFu);
  EXPECT_EQ(auiPix[2 * 10 + 2], 0xFF000000u) << "no ink, pixel kept";
  // Glyph row 7 (pixel row 8), column 0: ink.
  EXPECT_EQ(auiPix[8 * 10 + 1], 0x00FFFFFFu);

  // Clip maximum 9: x = 7 puts the last column on 9 (not drawn), x = 6 on 8.
  pkA->Clear(0xFF000000);
  // The glyph is clipped as a whole: one column on the clip maximum suppresses every pixel, but
  // the advance is still returned.
  EXPECT_EQ(pkA->DebugFontChar('A', 7, 0, 0xFFFFFFFF), 3);
  EXPECT_EQ(auiPix[7], 0xFF000000u);
  EXPECT_EQ(pkA->DebugFontChar('A', 6, 0, 0xFFFFFFFF), 3);
  EXPECT_EQ(auiPix[6], 0xFFFFFFFFu);
  EXPECT_EQ(pkA->DebugFontChar('A', 0, 2, 0xFFFFFFFF), 3) << "rows 2..9 end on the clip maximum";
  EXPECT_EQ(auiPix[2 * 10], 0xFF000000u);
  // A position whose sum wraps 32 bits is outside, not at the origin.
  EXPECT_EQ(pkA->DebugFontChar('A', 0xFFFFFFFE, 0, 0x12345678), 3);
  EXPECT_EQ(pkA->DebugFontChar('A', 0, 0xFFFFFFFC, 0x12345678), 3);
  for (uint32_t p : auiPix) EXPECT_NE(p, 0x12345678u);
  pkA->Release();

  uint16_t ausPix[10 * 10] = {};
  Zelm_Bitmap* pkC = Create(Zelm::BM_ARGB4444, 10, 10, Zelm::BBT_RAM, ausPix);
  EXPECT_EQ(pkC->DebugFontChar('A', 0, 0, 0x12345678), 3);
  // ARGB4444 stores the colour's low 16 bits directly, without converting from ARGB32.
  EXPECT_EQ(ausPix[0], 0x5678);
  pkC->Release();
  uint8_t aubPix[10 * 10] = {};
  Zelm_Bitmap* pkG = Create(Zelm::BM_ALPHA8, 10, 10, Zelm::BBT_RAM, aubPix);
  EXPECT_EQ(pkG->DebugFontChar('A', 0, 0, 0x1234), 3);
  EXPECT_EQ(aubPix[0], 0x34);
  pkG->Release();
  uint32_t auiRgb[10 * 10] = {};
  Zelm_Bitmap* pkR = Create(Zelm::BM_RGB32, 10, 10, Zelm::BBT_RAM, auiRgb);
  EXPECT_EQ(pkR->DebugFontChar('A', 0, 0, 0xAB010203), 3);
  // RGB32 stores the whole word, top byte 0xAB included.
  EXPECT_EQ(auiRgb[0], 0xAB010203u);
  pkR->Release();
}

// The firmware build's 32-bit bitmaps have no two-colour blits (the desktop
// build's are tested in test_a5_2_two_colour.cpp).
#ifndef ONDRIVEL_DESKTOP
TEST_F(ZelmFormatBitmaps, TwoColourBlitsDrawNothing) {
  Zelm_Bitmap* pkMask = Create(Zelm::BM_ALPHA8, 4, 4);
  pkMask->Clear(0xFF);
  for (Zov_UInt uiType : {static_cast<Zov_UInt>(Zelm::BM_ARGB32), static_cast<Zov_UInt>(Zelm::BM_RGB32)}) {
    Zelm_Bitmap* pkDst = Create(uiType, 4, 4);
    pkDst->Clear(0x11223344);
    pkDst->Blit2Color(pkMask, 4, 4, 0, 0, 0, 0, 0xFFFFFFFF, 0xFF000000, 0, 255);
    // BLIT_NOCLIP at a position partly outside the destination must write nothing either.
    pkDst->Blit2Color(pkMask, 4, 4, 0, 0, -2, -2, 0xFFFFFFFF, 0xFF000000, Zelm_Bitmap::BLIT_NOCLIP, 255);
    pkDst->StretchBlit2Color(pkMask, 4, 4, 0, 0, 8, 8, 0, 0, 0xFFFFFFFF, 0xFF000000, 0, 255);
    pkDst->RotBlit2Color(pkMask, 4, 4, 0, 0, 1, 1, 0xFFFFFFFF, 0xFF000000, 0.5f, 0, 1, 1, 0, 0, 255);
    const uint32_t* pui = static_cast<const uint32_t*>(pkDst->GetData());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(pui[i], 0x11223344u) << uiType;
    pkDst->Release();
  }
  pkMask->Release();
}
#endif

// ARGB32 into ARGB32 at global alpha 255 without a key copies the pixels
// (alpha included) inside the clip rectangle; every other combination draws
// nothing yet.
TEST_F(ZelmFormatBitmaps, ARGB32PlainCopyIntoARGB32) {
  Zelm_Bitmap* pkSrc = Create(Zelm::BM_ARGB32, 5, 4);
  Zelm_Bitmap* pkDst = Create(Zelm::BM_ARGB32, 6, 5);
  uint32_t* puiSrc = static_cast<uint32_t*>(pkSrc->GetData());
  for (Zov_UInt y = 0; y < 4; ++y)
    for (Zov_UInt x = 0; x < 5; ++x) puiSrc[y * (pkSrc->GetPitch() / 4) + x] = 0x01000000u * (y + 1) + x * 0x10101;
  const uint32_t* puiDst = static_cast<const uint32_t*>(pkDst->GetData());
  const Zov_UInt uiDstRow = pkDst->GetPitch() / 4;
  pkDst->Clear(0xDEADBEEF);
  // Inclusive corners (1, 1) and (4, 3) cover 4 x 3 destination pixels. The 5 x 4 source at (0, 0)
  // covers all of them.
  pkDst->SetCliprect(1, 1, 4, 3);  // inclusive
  pkDst->Blit(pkSrc, 5, 4, 0, 0, 0, 0, 0, 255, 0);
  for (Zov_UInt y = 0; y < 5; ++y) {
    for (Zov_UInt x = 0; x < 6; ++x) {
      const bool bIn = x >= 1 && x <= 4 && y >= 1 && y <= 3 && x < 5 && y < 4;
      // The source is addressed with its own pitch, so copied pixels must equal the source at the
      // same coordinates.
      EXPECT_EQ(puiDst[y * uiDstRow + x], bIn ? puiSrc[y * (pkSrc->GetPitch() / 4) + x] : 0xDEADBEEFu)
          << x << "," << y;
    }
  }
  // Blends, keys and the other sources: test_argb32_blit.cpp.
  pkSrc->Release();
  pkDst->Release();
}

// Pixels in constant memory are never stored to: a write to this read-only
// array would fault.
TEST_F(ZelmFormatBitmaps, ConstantMemoryIsNeverWritten) {
  // Only the first element of each array is nonzero; the rest are zero-initialised.
  static const uint32_t kauiRom[4 * 4] = {0xFF000001};
  static const uint16_t kausRom[4 * 4] = {0xF001};
  static const uint8_t kaubRom[4 * 4] = {1};
  LoadFont();
  // const_cast only passes the read-only arrays through the void* parameter. BBT_ROM must keep the
  // bitmaps from storing into them.
  Zelm_Bitmap* apk[] = {Create(Zelm::BM_ARGB32, 4, 4, Zelm::BBT_ROM, const_cast<uint32_t*>(kauiRom)),
                        Create(Zelm::BM_RGB32, 4, 4, Zelm::BBT_ROM, const_cast<uint32_t*>(kauiRom)),
                        Create(Zelm::BM_ARGB4444, 4, 4, Zelm::BBT_ROM, const_cast<uint16_t*>(kausRom)),
                        Create(Zelm::BM_ALPHA8, 4, 4, Zelm::BBT_ROM, const_cast<uint8_t*>(kaubRom))};
  for (Zelm_Bitmap* pk : apk) {
    ASSERT_NE(pk, nullptr);
    pk->SetCliprect(0, 0, 3, 3);
    pk->Clear(0);
    // A glyph on a read-only bitmap still reports its 3-pixel advance although nothing is stored.
    EXPECT_EQ(pk->DebugFontChar('A', 0, 0, 0), 3) << "the advance is still reported";
    pk->Unlock(0, 0, 0, 0);  // reading is allowed
    pk->Release();           // and the caller's memory is not freed
  }
  // First elements unchanged; a stored pixel would have faulted before this point.
  EXPECT_EQ(kauiRom[0], 0xFF000001u);
  EXPECT_EQ(kausRom[0], 0xF001);
  EXPECT_EQ(kaubRom[0], 1);
}

// Bitmaps built directly, without memory: nothing is read or written.
TEST_F(ZelmFormatBitmaps, BitmapsWithoutMemoryAreInert) {
  LoadFont();
  // Built directly with null memory, one of them without a screen. Each call below must cope with
  // having no pixels.
  Zelm_Bitmap* apk[] = {new Zelm_BitmapARGB32(m_pkScreen, 4, 4, Zelm::BBT_RAM, nullptr),
                        new Zelm_BitmapRGB32(m_pkScreen, 4, 4, Zelm::BBT_ROM, nullptr),
                        new TestBitmapARGB4444(m_pkScreen, 4, 4, Zelm::BBT_RAM, nullptr),
                        new Zelm_BitmapA8(nullptr, 4, 4, Zelm::BBT_RAM, nullptr)};
  for (Zelm_Bitmap* pk : apk) {
    EXPECT_EQ(pk->GetData(), nullptr);
    EXPECT_EQ(pk->Lock(), nullptr);
    pk->Clear(0x12345678);
    EXPECT_EQ(pk->DebugFontChar('A', 0, 0, 0), 3);
    pk->Unlock(0, 0, 0, 0);
    // The Unlock scan over no pixels finds nothing translucent, even for the ARGB formats.
    EXPECT_FALSE(pk->HasAlpha()) << "no pixels, nothing translucent";
    pk->Release();
  }
}

// Ownership follows the buffer type: library-type memory handed in is freed
// with the bitmap (the leak checker would report it otherwise), caller memory
// is not (freeing it afterwards would be a double free).
TEST_F(ZelmFormatBitmaps, ReleaseFreesOnlyLibraryMemory) {
  for (const FormatCase& c : kFormats) {
    // Memory from Zov_Malloc handed over as BBT_ZELM becomes the bitmap's, and Release frees it.
    void* pOwned = Zov_Malloc(4 * 4 * c.uiBytes);
    Zelm_Bitmap* pk = Create(c.uiType, 4, 4, Zelm::BBT_ZELM, pOwned);
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ(pk->GetData(), pOwned);
    pk->Release();

    void* pCallers = Zov_Malloc(4 * 4 * c.uiBytes);
    // The same allocation as BBT_RAM stays the caller's, hence the Zov_Free after Release.
    pk = Create(c.uiType, 4, 4, Zelm::BBT_RAM, pCallers);
    pk->Clear(0);
    pk->Release();
    Zov_Free(pCallers);
  }
}

// A size whose byte count the 32-bit offsets of the loops cannot address
// gets no memory; a library buffer handed over for it is freed at once.
TEST_F(ZelmFormatBitmaps, UnaddressableSizesGetNoMemory) {
  // 0x10000 x 0x10000 x 4 bytes is 2^34, beyond 32 bits, so creation fails.
  EXPECT_EQ(Create(Zelm::BM_ARGB32, 0x10000, 0x10000), nullptr);
  void* pOwned = Zov_Malloc(64);
  // 0x40000000 x 2 x 4 is 2^33 bytes. pOwned is not freed here because creation takes it and frees
  // it.
  EXPECT_EQ(Create(Zelm::BM_ARGB32, 0x40000000, 2, Zelm::BBT_ZELM, pOwned), nullptr);
  uint8_t aubCallers[16];
  // 0x80000000 x 2 x 1 byte is exactly 2^32. The bitmap exists but gets no memory, and the
  // caller's array is never used.
  Zelm_BitmapA8* pk = new Zelm_BitmapA8(m_pkScreen, 0x80000000u, 2, Zelm::BBT_RAM, aubCallers);
  EXPECT_EQ(pk->GetData(), nullptr);
  pk->Release();
}

// In memory a row's last pixel is followed by the next row's first one. A
// source rectangle that ends at the bitmap's right edge, of one value except
// in column 0 (outside the rectangle, right behind each row's last pixel),
// magnified and turned with bilinear sampling into every format: the drawn
// pixels are all alike, so no sample mixes in a pixel of the next row.
TEST_F(ZelmFormatBitmaps, BilinearBlitsNeverMixInTheNextRow) {
  // uiInside fills columns 1 to 3 of each source row; uiBehind fills column 0, which lies right
  // behind the previous row's last pixel.
  const struct {
    Zov_UInt uiType;
    uint32_t uiInside, uiBehind;
  } aSources[] = {{Zelm::BM_ARGB32, 0xFF204060u, 0x10E0C0A0u}, {Zelm::BM_RGB32, 0x00204060u, 0x00E0C0A0u},
                  {Zelm::BM_ALPHA8, 0x60, 0xE0},          {Zelm::BM_RGB565, 0x2208, 0xE71C},
                  {Zelm::BM_ARGB4444, 0xF246, 0x1ECA}};
  const Zov_UInt aDests[] = {Zelm::BM_ARGB32,   Zelm::BM_RGB32,  Zelm::BM_RGB565,
                             Zelm::BM_ARGB4444, Zelm::BM_ALPHA8, Zelm::BM_RGB555};
  const Zov_Flag F = Zelm_Bitmap::BLIT_BILINEAR;
  for (const auto& k : aSources) {
    Zelm_Bitmap* pkSrc = Create(k.uiType, 4, 3);
    ASSERT_NE(pkSrc, nullptr);
    // Bytes per source pixel, as the pitch of these bitmaps is width x bytes and the width is 4.
    const Zov_UInt uiBytes = pkSrc->GetPitch() / 4;
    for (Zov_UInt i = 0; i < 12; ++i) {
      // Column 0 of each row gets the behind value.
      const uint32_t v = i % 4 ? k.uiInside : k.uiBehind;
      // Copies only the pixel's own bytes of v into element (i % 4, i / 4).
      std::memcpy(static_cast<uint8_t*>(pkSrc->GetData()) + (i / 4) * pkSrc->GetPitch() + (i % 4) * uiBytes, &v,
                  uiBytes);
    }
    for (Zov_UInt uiDst : aDests) {
      Zelm_Bitmap* pkDst = Create(uiDst, 24, 24);
      // Create returns null for a destination format that this build lacks; the loop then moves to
      // the next one.
      if (!pkDst) continue;  // a format of the desktop build only
      const Zov_UInt uiDstBytes = pkDst->GetPitch() / 24;
      for (int iOp = 0; iOp < 4; ++iOp) {
        SCOPED_TRACE(::testing::Message() << "source " << k.uiType << " destination " << uiDst << " op " << iOp);
        // Clearing to 0 before each operation lets the scan below treat 0 as not drawn.
        pkDst->Clear(0);
        // The source rectangle starts at column 1 with width 3, ending on the right edge; column 0
        // is outside it.
        if (iOp == 0) pkDst->StretchBlit(pkSrc, 3, 3, 1, 0, 17, 13, 2, 3, F, 255, 0);
        if (iOp == 1) pkDst->RotBlit(pkSrc, 3, 3, 1, 0, 12.0f, 12.0f, -0.7f, F, 5.0f, 4.0f, 1.5f, 1.5f, 255, 0);
        if (iOp == 2) pkDst->StretchBlitColor(pkSrc, 3, 3, 1, 0, 17, 13, 2, 3, 0xFF3070B0u, F, 255);
        if (iOp == 3) pkDst->RotBlitColor(pkSrc, 3, 3, 1, 0, 12.0f, 12.0f, 0xFF3070B0u, -0.7f, F, 5.0f, 4.0f, 1.5f,
                                          1.5f, 255);
        std::vector<uint32_t> aDrawn;
        for (Zov_UInt i = 0; i < 24 * 24; ++i) {
          uint32_t v = 0;
          std::memcpy(&v, static_cast<const uint8_t*>(pkDst->GetData()) + (i / 24) * pkDst->GetPitch() +
                              (i % 24) * uiDstBytes, uiDstBytes);
          // Collects the values of drawn pixels, skipping repeats of the previous value to keep
          // the list short before sorting.
          if (v != 0 && (aDrawn.empty() || v != aDrawn.back())) aDrawn.push_back(v);
        }
        std::sort(aDrawn.begin(), aDrawn.end());
        aDrawn.erase(std::unique(aDrawn.begin(), aDrawn.end()), aDrawn.end());
        // More than one distinct drawn value would mean some sample took colour from the behind
        // column of the next row.
        EXPECT_LE(aDrawn.size(), 1u);
      }
      pkDst->Release();
    }
    pkSrc->Release();
  }
}

}  // namespace
