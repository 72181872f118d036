// The A5_2 two-colour coverage format as a source, coverage and alpha
// bitmap of the desktop build's RGB32, ARGB32, ARGB4444 and RGB565 bitmaps:
// its decoding, its bilinear read, the direct blits against the formulas,
// and every other operation against the same operation on an A8 bitmap
// holding the decoded values. The firmware build has no A5_2 bitmap.
#ifdef ONDRIVEL_DESKTOP

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "RGB565Mix.h"
#include "Zelm.h"
#include "Zelm32TestModel.h"
#include "ZelmTestFixture.h"
#include "Zelm_Bitmap.h"
#include "Zelm_BitmapA5_2.h"
#include "Zelm_PixelA5_2_Access.h"
#include "Zelm_Screen.h"

namespace {

using namespace Zelm32Model;

// The decoded value of a coded byte, written out from its definition.
uint32_t Decode(uint32_t v) {
  if ((v & 6) == 2) return (v | (v >> 5)) & 255;
  return (v & 6) == 6 ? 255 : 0;
}
// Global alpha on a coverage value, rounded.
uint32_t R(uint32_t x, uint32_t a) { return (x * a + ((x * a) >> 8) + 1) >> 8; }
uint32_t Grey565(uint32_t s) { return (s >> 3) << 11 | (s >> 2) << 5 | (s >> 3); }

// Bytes of every kind: each mode, the alphas of the examples, bit 0 set.
const uint8_t kBytes[] = {0x00, 0x04, 0xFC, 0x06, 0x02, 0x03, 0x82, 0x83, 0xFA, 0xC2, 0xF8, 0x0E, 0x5B, 0x7E};
constexpr Zov_UInt kN = sizeof(kBytes);

class ZelmA5_2Test : public ZelmTestScreenFixture<Zelm::BM_RGB32, 8, 8> {
 protected:
  // A bitmap of uiType, w x h, with random contents.
  ZelmTestBitmapPtr Random(Zov_UInt uiType, Zov_UInt w, Zov_UInt h, unsigned uiSeed, bool bOpaque = false) {
    ZelmTestBitmapPtr p = MakeBitmap(uiType, w, h);
    EXPECT_TRUE(p && p->m_pkData);
    std::mt19937 kRng(uiSeed);
    for (Zov_UInt y = 0; y < h; ++y)
      for (Zov_UInt x = 0; x < w; ++x) Put(p.get(), x, y, bOpaque ? (kRng() | 0xFF000000u) : kRng());
    return p;
  }
  // An A5_2 bitmap of the coded bytes (row after row, cycling through
  // kBytes) and the A8 bitmap of their decoded values.
  void Coded(Zov_UInt w, Zov_UInt h, ZelmTestBitmapPtr& rpA52, ZelmTestBitmapPtr& rpA8) {
    rpA52 = MakeBitmap(Zelm::BM_ALPHA5_2, w, h);
    rpA8 = MakeBitmap(Zelm::BM_ALPHA8, w, h);
    ASSERT_TRUE(rpA52 && rpA8);
    for (Zov_UInt i = 0; i < w * h; ++i) {
      const uint8_t b = kBytes[(i * 5 + i / w) % kN];
      Put(rpA52.get(), i % w, i / w, b);
      Put(rpA8.get(), i % w, i / w, Decode(b));
    }
  }
  std::vector<uint32_t> Pixels(const Zelm_Bitmap* pk) {
    std::vector<uint32_t> v;
    for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < pk->m_uiWidth; ++x) v.push_back(Get(pk, x, y));
    return v;
  }
};

// --- The format -------------------------------------------------------------------

TEST_F(ZelmA5_2Test, DecodeTable) {
  const struct {
    uint8_t b, d;
  } akCases[] = {{0x00, 0},   {0x04, 0},   {0xFC, 0},   {0x06, 255}, {0x02, 2},   {0x03, 3},
                 {0x82, 134}, {0x83, 135}, {0xFA, 255}, {0x0A, 10},  {0xC2, 198}, {0xFE, 255}};
  for (const auto& c : akCases) {
    EXPECT_EQ(Zelm_PixelA5_2_Decoded::GetPixel(&c.b), c.d) << std::hex << +c.b;
    EXPECT_EQ(Zelm_PixelA5_2_Decoded::GetRawPixel(&c.b), c.b);
  }
  for (uint32_t b = 0; b < 256; ++b) {
    const uint8_t ub = static_cast<uint8_t>(b);
    ASSERT_EQ(Zelm_PixelA5_2_Decoded::GetPixel(&ub), Decode(b)) << b;
  }
}

TEST_F(ZelmA5_2Test, Blend4Cases) {
  ZelmTestBitmapPtr p = MakeBitmap(Zelm::BM_ALPHA5_2, 2, 2);
  ASSERT_TRUE(p);
  uint8_t* pub = static_cast<uint8_t*>(p->m_pkData);
  const struct {
    uint8_t b[4];
    Zov_UByte fx, fy;
    uint32_t uiExpected;
  } akCases[] = {
      {{0x00, 0xFE, 0x00, 0xFE}, 128, 0, 127},    // the upper pair halfway
      {{0x00, 0xFE, 0x06, 0x06}, 128, 128, 191},  // then halfway to the full lower row
      {{0x06, 0x00, 0x06, 0x00}, 1, 0, 254},      // a falling step rounds down
      {{0x82, 0x04, 0xFC, 0x06}, 0, 0, 134},      // the pixel itself
      {{0x04, 0x04, 0xFC, 0xFC}, 200, 200, 0},    // edges toward the background count as empty
  };
  for (const auto& c : akCases) {
    std::memcpy(pub, c.b, 4);
    EXPECT_EQ(Zelm_PixelA5_2_Decoded::Blend4(p.get(), pub, c.fx, c.fy), c.uiExpected);
  }
  // The last row and column read themselves: no read behind the bitmap,
  // and none into the first pixel of the next row.
  std::memcpy(pub, akCases[0].b, 4);
  EXPECT_EQ(Zelm_PixelA5_2_Decoded::Blend4(p.get(), pub + 3, 255, 255), 255u);
  const uint8_t abWrap[] = {0x06, 0x06, 0x00, 0x00};
  std::memcpy(pub, abWrap, 4);
  EXPECT_EQ(Zelm_PixelA5_2_Decoded::Blend4(p.get(), pub + 1, 255, 0), 255u);
}

TEST_F(ZelmA5_2Test, ClassOperations) {
  ZelmTestBitmapPtr p = MakeBitmap(Zelm::BM_ALPHA5_2, 5, 3);
  ASSERT_TRUE(p && p->m_pkData);
  EXPECT_EQ(p->m_uiType, static_cast<Zov_UInt>(Zelm::BM_ALPHA5_2));
  EXPECT_EQ(p->m_uiPitch, 5u);
  EXPECT_EQ(p->Lock(), p->m_pkData);
  EXPECT_TRUE(p->m_bLocked);
  p->Unlock(0, 0, 0, 0);
  EXPECT_FALSE(p->m_bLocked);
  p->Clear(0x1234);  // the raw low byte, no coding
  for (uint32_t v : Pixels(p.get())) EXPECT_EQ(v, 0x34u);
  EXPECT_EQ(p->ColorFromRGB(10, 20, 30), (10u + 40 + 30) >> 2);
  Zov_UByte r, g, b;
  EXPECT_TRUE(p->ColorToRGB(0x1FC, r, g, b));
  EXPECT_EQ(r, 0xFC);  // not decoded
  EXPECT_EQ(g, 0xFC);
  EXPECT_EQ(b, 0xFC);
  // Its own drawing operations leave it alone.
  p->FillRect(5, 3, 0, 0, 0xFFFFFFFFu, 0);
  p->DrawDot(1.0f, 1.0f, 2.0f, 0xFF, 0);
  p->DrawLine(Zelm_Vector2(0, 0), Zelm_Vector2(4, 2), 0xFF, 0, 1, 1);
  ZelmTestBitmapPtr pkSrc = MakeBitmap(Zelm::BM_ALPHA8, 5, 3);
  p->Blit(pkSrc.get(), 5, 3, 0, 0, 0, 0, 0, 255, 0);
  for (uint32_t v : Pixels(p.get())) EXPECT_EQ(v, 0x34u);
  // Without memory of its own for an external buffer type: refused.
  EXPECT_EQ(m_pkScreen->CreateBitmap(Zelm::BM_ALPHA5_2, 4, 4, Zelm::BBT_RAM, nullptr), nullptr);
}

// --- Direct blits against the formulas --------------------------------------------

// What a destination pixel d of type uiDst becomes from Blit of source value
// s (the decoded byte) at global alpha a, where a formula is stated; 0 for
// cases left to the A8 comparison below.
uint32_t ExpectBlit(Zov_UInt uiDst, uint32_t d, uint32_t s, uint32_t a) {
  switch (uiDst) {
    case Zelm::BM_RGB32:
      return a == 255 ? s * 0x010101u : Mix32(d, s * 0x010101u, a);
    case Zelm::BM_ARGB32:
      return a == 255 ? 0xFF000000u | s * 0x010101u : SrcOver(d, s * 0x01010101u, a);
    case Zelm::BM_ARGB4444:
      return 0xF000u | (s >> 4) * 0x111u;
    default:
      return a == 255 ? Grey565(s) : TestSupport::Mix565(d, Grey565(s), static_cast<int>(a));
  }
}

TEST_F(ZelmA5_2Test, DirectBlitPerDestination) {
  ZelmTestBitmapPtr pkA52 = MakeBitmap(Zelm::BM_ALPHA5_2, kN, 1);
  for (Zov_UInt i = 0; i < kN; ++i) Put(pkA52.get(), i, 0, kBytes[i]);
  for (Zov_UInt uiDst : {Zelm::BM_RGB32, Zelm::BM_ARGB32, Zelm::BM_ARGB4444, Zelm::BM_RGB565}) {
    for (uint32_t a : {255u, 128u}) {
      if (uiDst == Zelm::BM_ARGB4444 && a != 255) continue;  // below: the A8 comparison
      ZelmTestBitmapPtr pkDst = Random(uiDst, kN, 1, 3, true);
      const std::vector<uint32_t> kBefore = Pixels(pkDst.get());
      pkDst->Blit(pkA52.get(), kN, 1, 0, 0, 0, 0, 0, static_cast<Zov_UByte>(a), 0);
      for (Zov_UInt i = 0; i < kN; ++i)
        EXPECT_EQ(Get(pkDst.get(), i, 0), ExpectBlit(uiDst, kBefore[i], Decode(kBytes[i]), a))
            << "dst " << uiDst << " alpha " << a << " byte 0x" << std::hex << +kBytes[i];
    }
  }
  // The examples: full, background edge (black, not left out), level 134.
  ZelmTestBitmapPtr pkRGB32 = Random(Zelm::BM_RGB32, kN, 1, 4);
  pkRGB32->Blit(pkA52.get(), 3, 1, 3, 0, 0, 0, 0, 255, 0);
  pkRGB32->Blit(pkA52.get(), 1, 1, 1, 0, 1, 0, 0, 255, 0);
  pkRGB32->Blit(pkA52.get(), 1, 1, 6, 0, 2, 0, 0, 255, 0);
  EXPECT_EQ(Get(pkRGB32.get(), 0, 0), 0x00FFFFFFu);
  EXPECT_EQ(Get(pkRGB32.get(), 1, 0), 0x00000000u);
  EXPECT_EQ(Get(pkRGB32.get(), 2, 0), 0x00868686u);
}

TEST_F(ZelmA5_2Test, BlitColorPerDestination) {
  ZelmTestBitmapPtr pkA52 = MakeBitmap(Zelm::BM_ALPHA5_2, kN, 1);
  for (Zov_UInt i = 0; i < kN; ++i) Put(pkA52.get(), i, 0, kBytes[i]);
  const uint32_t clCol = 0x80C03010u;
  for (Zov_UInt uiDst : {Zelm::BM_RGB32, Zelm::BM_ARGB32, Zelm::BM_RGB565}) {
    for (uint32_t a : {255u, 100u}) {
      ZelmTestBitmapPtr pkDst = Random(uiDst, kN, 1, 5);
      const std::vector<uint32_t> kBefore = Pixels(pkDst.get());
      pkDst->BlitColor(pkA52.get(), kN, 1, 0, 0, 0, 0, clCol, 0, static_cast<Zov_UByte>(a));
      for (Zov_UInt i = 0; i < kN; ++i) {
        const uint32_t c = Decode(kBytes[i]), k = a == 255 ? c : R(c, a), d = kBefore[i];
        uint32_t e;
        if (uiDst == Zelm::BM_RGB565) {
          const uint32_t w = Widen565To32(d), m = k == 0 ? w : FillMix(w, clCol, k);
          e = k == 0 ? d : ((Ch(m, 16) >> 3) << 11 | (Ch(m, 8) >> 2) << 5 | Ch(m, 0) >> 3);
        } else if (uiDst == Zelm::BM_RGB32) {
          e = k == 0 ? d : FillMix(d | 0xFF000000u, clCol, k);
        } else {
          e = k == 0 ? d : FillMix(d, clCol, k);
        }
        EXPECT_EQ(Get(pkDst.get(), i, 0), e) << "dst " << uiDst << " alpha " << a << " byte 0x" << std::hex
                                             << +kBytes[i];
      }
    }
  }
}

TEST_F(ZelmA5_2Test, MaskedBlitsPerDestination) {
  ZelmTestBitmapPtr pkA52 = MakeBitmap(Zelm::BM_ALPHA5_2, kN, 1);
  for (Zov_UInt i = 0; i < kN; ++i) Put(pkA52.get(), i, 0, kBytes[i]);
  ZelmTestBitmapPtr pkSrc = Random(Zelm::BM_RGB32, kN, 1, 6);
  for (uint32_t a : {255u, 77u}) {
    // An A5_2 mask over an RGB32 source: MixLinear by the decoded value.
    for (Zov_UInt uiDst : {Zelm::BM_RGB32, Zelm::BM_ARGB32}) {
      ZelmTestBitmapPtr pkDst = Random(uiDst, kN, 1, 7);
      const std::vector<uint32_t> kBefore = Pixels(pkDst.get());
      pkDst->BlitAlpha(pkSrc.get(), pkA52.get(), kN, 1, 0, 0, 0, 0, 0, static_cast<Zov_UByte>(a));
      for (Zov_UInt i = 0; i < kN; ++i) {
        const uint32_t m = Decode(kBytes[i]), k = a == 255 ? m : R(m, a), d = kBefore[i];
        const uint32_t s = Get(pkSrc.get(), i, 0);
        const uint32_t e = k == 0 ? d : (uiDst == Zelm::BM_RGB32 ? Mix32(d, s, k) : Mix(d, s, k));
        EXPECT_EQ(Get(pkDst.get(), i, 0), e) << "dst " << uiDst << " alpha " << a << " i " << i;
      }
    }
    // An A5_2 source that is its own mask on ARGB32: the grey by its value.
    ZelmTestBitmapPtr pkDst = Random(Zelm::BM_ARGB32, kN, 1, 8);
    const std::vector<uint32_t> kBefore = Pixels(pkDst.get());
    pkDst->BlitAlpha(pkA52.get(), nullptr, kN, 1, 0, 0, 0, 0, 0, static_cast<Zov_UByte>(a));
    for (Zov_UInt i = 0; i < kN; ++i) {
      const uint32_t s = Decode(kBytes[i]), d = kBefore[i], g = s * a;
      uint32_t e;
      if (a == 255)
        e = s == 0 ? d : FillMix(d, 0xFF000000u | s * 0x010101u, s);
      else
        e = g < 256 ? d : Mix(d, 0xFF000000u | s * 0x010101u, g >> 8);
      EXPECT_EQ(Get(pkDst.get(), i, 0), e) << "alpha " << a << " byte 0x" << std::hex << +kBytes[i];
    }
  }
  // The examples at 255: inside writes white, edges toward the background
  // keep the pixel.
  ZelmTestBitmapPtr pkDst = Random(Zelm::BM_ARGB32, kN, 1, 9);
  const uint32_t uiBefore = Get(pkDst.get(), 1, 0);
  pkDst->BlitAlpha(pkA52.get(), nullptr, kN, 1, 0, 0, 0, 0, 0, 255);
  EXPECT_EQ(Get(pkDst.get(), 3, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Get(pkDst.get(), 1, 0), uiBefore);
}

TEST_F(ZelmA5_2Test, SourceMaskedBlitsReadTheirMaskRaw) {
  // RGB32 and RGB565 read the mask of an A5_2 source as plain bytes: a mask
  // byte 0x86 (mode 3, decoded 255) is the weight 134.
  ZelmTestBitmapPtr pkSrc = MakeBitmap(Zelm::BM_ALPHA5_2, 1, 1);
  ZelmTestBitmapPtr pkMask = MakeBitmap(Zelm::BM_ALPHA5_2, 1, 1);
  Put(pkSrc.get(), 0, 0, 0x06);
  Put(pkMask.get(), 0, 0, 0x86);
  ZelmTestBitmapPtr pkRGB32 = MakeBitmap(Zelm::BM_RGB32, 1, 1);
  Put(pkRGB32.get(), 0, 0, 0x00000000u);
  pkRGB32->BlitAlpha(pkSrc.get(), pkMask.get(), 1, 1, 0, 0, 0, 0, 0, 255);
  EXPECT_EQ(Get(pkRGB32.get(), 0, 0), FillMix(0xFF000000u, 0xFFFFFFFFu, 134));
  ZelmTestBitmapPtr pk565 = MakeBitmap(Zelm::BM_RGB565, 1, 1);
  Put(pk565.get(), 0, 0, 0);
  pk565->BlitAlpha(pkSrc.get(), pkMask.get(), 1, 1, 0, 0, 0, 0, 0, 255);
  EXPECT_EQ(Get(pk565.get(), 0, 0), (133u >> 3) << 11 | (133u >> 2) << 5 | (133u >> 3));
  // An A1 or RGB32 bitmap is no byte mask: nothing is drawn.
  ZelmTestBitmapPtr pkA1 = MakeBitmap(Zelm::BM_ALPHA1, 8, 1);
  std::memset(pkA1->m_pkData, 0xFF, 1);
  Put(pkRGB32.get(), 0, 0, 0x123456u);
  Put(pk565.get(), 0, 0, 0x1234);
  pkRGB32->BlitAlpha(pkSrc.get(), pkA1.get(), 1, 1, 0, 0, 0, 0, 0, 255);
  pk565->BlitAlpha(pkSrc.get(), pkA1.get(), 1, 1, 0, 0, 0, 0, 0, 255);
  EXPECT_EQ(Get(pkRGB32.get(), 0, 0), 0x123456u);
  EXPECT_EQ(Get(pk565.get(), 0, 0), 0x1234u);
}

TEST_F(ZelmA5_2Test, ColourKeys) {
  ZelmTestBitmapPtr pkA52 = MakeBitmap(Zelm::BM_ALPHA5_2, kN, 1);
  for (Zov_UInt i = 0; i < kN; ++i) Put(pkA52.get(), i, 0, kBytes[i]);
  for (Zov_UInt uiDst : {Zelm::BM_RGB32, Zelm::BM_ARGB32, Zelm::BM_ARGB4444, Zelm::BM_RGB565}) {
    for (uint32_t uiKey : {0u, 255u, 134u, 300u}) {
      for (bool bStretch : {false, true}) {
        ZelmTestBitmapPtr pkDst = Random(uiDst, kN, 1, 10);
        const std::vector<uint32_t> kBefore = Pixels(pkDst.get());
        if (bStretch)
          pkDst->StretchBlit(pkA52.get(), kN, 1, 0, 0, kN, 1, 0, 0, Zelm_Bitmap::BLIT_COLORKEY, 255, uiKey);
        else
          pkDst->Blit(pkA52.get(), kN, 1, 0, 0, 0, 0, Zelm_Bitmap::BLIT_COLORKEY, 255, uiKey);
        for (Zov_UInt i = 0; i < kN; ++i) {
          const bool bKeyed = Decode(kBytes[i]) == uiKey;
          EXPECT_EQ(Get(pkDst.get(), i, 0) == kBefore[i], bKeyed || ExpectBlit(uiDst, 0, Decode(kBytes[i]), 255) ==
                                                                        kBefore[i])
              << "dst " << uiDst << " key " << uiKey << " stretch " << bStretch << " i " << i;
        }
      }
    }
  }
}

TEST_F(ZelmA5_2Test, RotBlitIgnoresTheColourKey) {
  ZelmTestBitmapPtr pkA52, pkA8;
  Coded(6, 6, pkA52, pkA8);
  for (Zov_UInt uiDst : {Zelm::BM_RGB32, Zelm::BM_ARGB32, Zelm::BM_ARGB4444, Zelm::BM_RGB565}) {
    ZelmTestBitmapPtr pkKeyed = Random(uiDst, 10, 10, 11), pkPlain = Random(uiDst, 10, 10, 11);
    pkKeyed->RotBlit(pkA52.get(), 6, 6, 0, 0, 5.0f, 5.0f, 0.4f, Zelm_Bitmap::BLIT_COLORKEY, 1.0f, 1.0f, 0.5f, 0.5f,
                     255, 0);
    pkPlain->RotBlit(pkA52.get(), 6, 6, 0, 0, 5.0f, 5.0f, 0.4f, 0, 1.0f, 1.0f, 0.5f, 0.5f, 255, 0);
    EXPECT_EQ(Pixels(pkKeyed.get()), Pixels(pkPlain.get())) << "dst " << uiDst;
    EXPECT_NE(Pixels(pkKeyed.get()), Pixels(Random(uiDst, 10, 10, 11).get())) << "dst " << uiDst;
  }
}

// --- Every other operation: as an A8 operand of the decoded values ---------------

// One drawing request with the operand under test (pkOp) in its role.
struct OpCase {
  const char* acName;
  std::function<void(Zelm_Bitmap* pkDst, Zelm_Bitmap* pkOp, Zelm_Bitmap* pkOther, Zov_Flag f, Zov_UByte a)> fn;
  Zov_UInt uiOther;  // type of the other operand (0: none)
};

TEST_F(ZelmA5_2Test, ScaledAndMaskedOperationsMatchA8OfDecodedValues) {
  const Zov_Flag fBi = Zelm_Bitmap::BLIT_BILINEAR;
  const std::vector<OpCase> akOps = {
      {"Blit", [](Zelm_Bitmap* d, Zelm_Bitmap* o, Zelm_Bitmap*, Zov_Flag f, Zov_UByte a) {
         d->Blit(o, 7, 6, 0, 0, 1, 1, f, a, 0);
       }, 0},
      {"BlitColor", [](Zelm_Bitmap* d, Zelm_Bitmap* o, Zelm_Bitmap*, Zov_Flag f, Zov_UByte a) {
         d->BlitColor(o, 7, 6, 0, 0, 1, 1, 0xFF20A0E0u, f, a);
       }, 0},
      {"BlitAlpha source, A8 mask", [](Zelm_Bitmap* d, Zelm_Bitmap* o, Zelm_Bitmap* m, Zov_Flag f, Zov_UByte a) {
         d->BlitAlpha(o, m, 7, 6, 0, 0, 1, 1, f, a);
       }, Zelm::BM_ALPHA8},
      {"BlitAlpha mask, ARGB32 source", [](Zelm_Bitmap* d, Zelm_Bitmap* o, Zelm_Bitmap* s, Zov_Flag f, Zov_UByte a) {
         d->BlitAlpha(s, o, 7, 6, 0, 0, 1, 1, f, a);
       }, Zelm::BM_ARGB32},
      {"StretchBlit", [](Zelm_Bitmap* d, Zelm_Bitmap* o, Zelm_Bitmap*, Zov_Flag f, Zov_UByte a) {
         d->StretchBlit(o, 7, 6, 0, 0, 11, 9, -1, 0, f, a, 0);
       }, 0},
      {"StretchBlitColor", [](Zelm_Bitmap* d, Zelm_Bitmap* o, Zelm_Bitmap*, Zov_Flag f, Zov_UByte a) {
         d->StretchBlitColor(o, 7, 6, 0, 0, 11, 9, 0, -1, 0xFF20A0E0u, f, a);
       }, 0},
      {"StretchBlitAlpha source, A8 mask", [](Zelm_Bitmap* d, Zelm_Bitmap* o, Zelm_Bitmap* m, Zov_Flag f, Zov_UByte a) {
         d->StretchBlitAlpha(o, m, 7, 6, 0, 0, 5, 4, 2, 2, f, a);
       }, Zelm::BM_ALPHA8},
      {"StretchBlitAlpha mask, RGB32 source", [](Zelm_Bitmap* d, Zelm_Bitmap* o, Zelm_Bitmap* s, Zov_Flag f,
                                                 Zov_UByte a) { d->StretchBlitAlpha(s, o, 7, 6, 0, 0, 12, 10, 0, 0, f, a); },
       Zelm::BM_RGB32},
      {"StretchBlitAlpha mask, ARGB32 source", [](Zelm_Bitmap* d, Zelm_Bitmap* o, Zelm_Bitmap* s, Zov_Flag f,
                                                  Zov_UByte a) { d->StretchBlitAlpha(s, o, 7, 6, 0, 0, 12, 10, 0, 0, f, a); },
       Zelm::BM_ARGB32},
      {"RotBlit", [](Zelm_Bitmap* d, Zelm_Bitmap* o, Zelm_Bitmap*, Zov_Flag f, Zov_UByte a) {
         d->RotBlit(o, 7, 6, 0, 0, 6.0f, 5.0f, 0.5f, f, 1.3f, 1.1f, 0.5f, 0.5f, a, 0);
       }, 0},
      {"RotBlitColor", [](Zelm_Bitmap* d, Zelm_Bitmap* o, Zelm_Bitmap*, Zov_Flag f, Zov_UByte a) {
         d->RotBlitColor(o, 7, 6, 0, 0, 6.0f, 5.0f, 0xFF20A0E0u, -0.7f, f, 1.2f, 1.2f, 0.5f, 0.5f, a);
       }, 0},
      {"RotBlitAlpha source, A8 mask", [](Zelm_Bitmap* d, Zelm_Bitmap* o, Zelm_Bitmap* m, Zov_Flag f, Zov_UByte a) {
         d->RotBlitAlpha(o, m, 7, 6, 0, 0, 6.0f, 5.0f, 0.3f, f, 1.0f, 1.0f, 0.5f, 0.5f, a);
       }, Zelm::BM_ALPHA8},
      {"RotBlitAlpha mask, RGB32 source", [](Zelm_Bitmap* d, Zelm_Bitmap* o, Zelm_Bitmap* s, Zov_Flag f, Zov_UByte a) {
         d->RotBlitAlpha(s, o, 7, 6, 0, 0, 6.0f, 5.0f, 0.3f, f, 1.0f, 1.0f, 0.5f, 0.5f, a);
       }, Zelm::BM_RGB32},
  };
  ZelmTestBitmapPtr pkA52, pkA8;
  Coded(7, 6, pkA52, pkA8);
  int iDrawn = 0;
  for (Zov_UInt uiDst : {Zelm::BM_RGB32, Zelm::BM_ARGB32, Zelm::BM_ARGB4444, Zelm::BM_RGB565}) {
    for (const OpCase& op : akOps) {
      // RGB565 reads no A5_2 mask (its masks are bytes of any type).
      if (uiDst == Zelm::BM_RGB565 && std::string(op.acName).find(" mask,") != std::string::npos) continue;
      ZelmTestBitmapPtr pkOther = op.uiOther ? Random(op.uiOther, 7, 6, 12) : nullptr;
      for (Zov_Flag f : {Zov_Flag(0), fBi}) {
        for (Zov_UByte a : {Zov_UByte(255), Zov_UByte(140)}) {
          ZelmTestBitmapPtr pkWith52 = Random(uiDst, 12, 10, 13), pkWith8 = Random(uiDst, 12, 10, 13);
          op.fn(pkWith52.get(), pkA52.get(), pkOther.get(), f, a);
          op.fn(pkWith8.get(), pkA8.get(), pkOther.get(), f, a);
          EXPECT_EQ(Pixels(pkWith52.get()), Pixels(pkWith8.get()))
              << op.acName << " dst " << uiDst << " flags 0x" << std::hex << f << " alpha " << std::dec << +a;
          if (Pixels(pkWith52.get()) != Pixels(Random(uiDst, 12, 10, 13).get())) ++iDrawn;
        }
      }
    }
  }
  EXPECT_GT(iDrawn, 150);  // the cases draw, not merely agree on nothing
}

TEST_F(ZelmA5_2Test, StretchBlitOnARGB32NearestOpaqueBilinearWithLevelAlpha) {
  ZelmTestBitmapPtr pkA52 = MakeBitmap(Zelm::BM_ALPHA5_2, 2, 2);
  for (Zov_UInt i = 0; i < 4; ++i) Put(pkA52.get(), i % 2, i / 2, 0x82);
  ZelmTestBitmapPtr pkDst = Random(Zelm::BM_ARGB32, 4, 4, 14);
  pkDst->StretchBlit(pkA52.get(), 2, 2, 0, 0, 4, 4, 0, 0, 0, 255, 0);
  EXPECT_EQ(Get(pkDst.get(), 1, 1), 0xFF868686u);
  pkDst->StretchBlit(pkA52.get(), 2, 2, 0, 0, 4, 4, 0, 0, Zelm_Bitmap::BLIT_BILINEAR, 255, 0);
  EXPECT_EQ(Get(pkDst.get(), 1, 1), 0x86868686u);
}

TEST_F(ZelmA5_2Test, RefusedOperandsDrawNothing) {
  ZelmTestBitmapPtr pkA52, pkA8;
  Coded(4, 4, pkA52, pkA8);
  ZelmTestBitmapPtr pkA1 = MakeBitmap(Zelm::BM_ALPHA1, 4, 4);
  ZelmTestBitmapPtr pkRGB32 = Random(Zelm::BM_RGB32, 4, 4, 15);
  std::memset(pkA1->m_pkData, 0xFF, pkA1->m_uiPitch * 4);
  // An A8 destination takes no A5_2 source; ARGB4444 takes no A5_2 source
  // without a mask in the unscaled masked blit; an A1 bitmap is no mask.
  ZelmTestBitmapPtr pkA8Dst = Random(Zelm::BM_ALPHA8, 4, 4, 16);
  const std::vector<uint32_t> kA8 = Pixels(pkA8Dst.get());
  pkA8Dst->Blit(pkA52.get(), 4, 4, 0, 0, 0, 0, 0, 255, 0);
  pkA8Dst->StretchBlit(pkA52.get(), 4, 4, 0, 0, 4, 4, 0, 0, 0, 255, 0);
  EXPECT_EQ(Pixels(pkA8Dst.get()), kA8);
  for (Zov_UInt uiDst : {Zelm::BM_RGB32, Zelm::BM_ARGB32, Zelm::BM_ARGB4444}) {
    ZelmTestBitmapPtr pkDst = Random(uiDst, 4, 4, 17);
    const std::vector<uint32_t> kBefore = Pixels(pkDst.get());
    // ARGB4444 and RGB32 take no A5_2 source as its own mask.
    if (uiDst != Zelm::BM_ARGB32) pkDst->BlitAlpha(pkA52.get(), nullptr, 4, 4, 0, 0, 0, 0, 0, 255);
    if (uiDst == Zelm::BM_RGB32) pkDst->StretchBlitAlpha(pkA52.get(), nullptr, 4, 4, 0, 0, 4, 4, 0, 0, 0, 255);
    pkDst->BlitAlpha(pkRGB32.get(), pkA1.get(), 4, 4, 0, 0, 0, 0, 0, 255);
    pkDst->StretchBlitAlpha(pkRGB32.get(), pkA1.get(), 4, 4, 0, 0, 4, 4, 0, 0, 0, 255);
    pkDst->RotBlitAlpha(pkRGB32.get(), pkA1.get(), 4, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 255);
    EXPECT_EQ(Pixels(pkDst.get()), kBefore) << "dst " << uiDst;
  }
}

}  // namespace

#endif  // ONDRIVEL_DESKTOP
