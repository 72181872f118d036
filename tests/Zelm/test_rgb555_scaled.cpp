// The stretched and rotated blits of the RGB555 bitmap: how each source
// format becomes an RGB555 pixel, the nearest two-fold enlargement of every
// source written out pixel by pixel, the keyed bilinear rule (three pixels
// tested, the top-right one standing in for the lower-right one, the same
// format's sample mixed in also at 255), the colour keys of the rotated
// blits, the coverage scaling of each loop family, the sub-pixel start of a
// rotated span, and the sources and maps every operation refuses.
#ifdef ONDRIVEL_DESKTOP

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "Zelm.h"
#include "ZelmTestFixture.h"
#include "Zelm_Bitmap.h"
#include "Zelm_PixelRGB555_Access.h"
#include "Zelm_Screen.h"
#include "test_rgb555_model.h"

namespace {

using namespace Rgb555Model;

const Zov_Flag KEY = Zelm_Bitmap::BLIT_COLORKEY, BI = Zelm_Bitmap::BLIT_BILINEAR;

class Rgb555Scaled : public ZelmTestScreenFixture<Zelm::BM_RGB555, 16, 16> {
 protected:
  ZelmTestBitmapPtr Make(Zov_UInt uiType, Zov_UInt w, Zov_UInt h,
                         const std::function<uint32_t(Zov_UInt, Zov_UInt)>& f) {
    ZelmTestBitmapPtr p = MakeBitmap(uiType, w, h);
    EXPECT_TRUE(p && p->m_pkData) << "type " << uiType;
    if (!p || !p->m_pkData) return p;
    FillPixels(p.get(), f);
    return p;
  }
  ZelmTestBitmapPtr Uniform(Zov_UInt uiType, Zov_UInt w, Zov_UInt h, uint32_t v) {
    return Make(uiType, w, h, [v](Zov_UInt, Zov_UInt) { return v; });
  }
  ZelmTestBitmapPtr Dest(Zov_UInt w, Zov_UInt h, uint16_t usBack) { return Uniform(Zelm::BM_RGB555, w, h, usBack); }
  static uint16_t At(const Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y) { return static_cast<uint16_t>(PixelAt(pk, x, y)); }
  // The values of the pixels that differ from usBack.
  static std::vector<uint16_t> Changed(const Zelm_Bitmap* pk, uint16_t usBack) {
    std::vector<uint16_t> v;
    for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < pk->m_uiWidth; ++x)
        if (At(pk, x, y) != usBack) v.push_back(At(pk, x, y));
    return v;
  }
  // A rotation by a small angle of the whole source, at (4, 4).
  static void Rot(Zelm_Bitmap* pkDst, Zelm_Bitmap* pkSrc, Zov_Flag f, Zov_UByte a, Zelm_Color k = 0) {
    pkDst->RotBlit(pkSrc, pkSrc->m_uiWidth, pkSrc->m_uiHeight, 0, 0, 4.0f, 4.0f, 0.2f, f, 1.0f, 1.0f, 0, 0, a, k);
  }
};

// One source pixel as an RGB555 pixel, in the plain stretch and rotation.
TEST_F(Rgb555Scaled, SourceConversions) {
  struct {
    Zov_UInt uiType;
    uint32_t v, want;
  } aCases[] = {
      {Zelm::BM_ALPHA8, 200, 0x6739},        {Zelm::BM_ARGB32, 0x00102030, 0x0886},
      {Zelm::BM_ARGB32, 0x80102030, 0x0886}, {Zelm::BM_ARGB32, 0xFF102030, 0x0886},
      {Zelm::BM_RGB32, 0xFF102030, 0x0886},  {Zelm::BM_ALPHA5_2, 0x06, 0x7FFF},
      {Zelm::BM_ALPHA5_2, 0xFE, 0x7FFF},     {Zelm::BM_ALPHA5_2, 0x00, 0x0000},
      {Zelm::BM_ALPHA5_2, 0xFC, 0x0000},     {Zelm::BM_ALPHA5_2, 0x52, 0x294A},
      {Zelm::BM_RGB555, 0x8123, 0x8123},  // a plain copy keeps bit 15
  };
  for (const auto& c : aCases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.uiType << " value " << std::hex << c.v);
    ZelmTestBitmapPtr pkSrc = Uniform(c.uiType, 3, 3, c.v);
    ZelmTestBitmapPtr pkDst = Dest(12, 12, 0x1111);
    pkDst->StretchBlit(pkSrc.get(), 1, 1, 1, 1, 1, 1, 2, 3, 0, 255, 0);
    EXPECT_EQ(At(pkDst.get(), 2, 3), c.want);
    EXPECT_EQ(Changed(pkDst.get(), 0x1111).size(), c.want == 0x1111 ? 0u : 1u);
    pkDst = Dest(12, 12, 0x1111);
    Rot(pkDst.get(), pkSrc.get(), 0, 255);
    const std::vector<uint16_t> v = Changed(pkDst.get(), 0x1111);
    EXPECT_GE(v.size(), 4u);
    for (uint16_t p : v) ASSERT_EQ(p, c.want);
  }
}

// Every source enlarged two-fold without filtering: destination pixel
// (x, y) takes source pixel (x / 2, y / 2), stored at 255 and mixed below
// it, keyed in the source's own format.
TEST_F(Rgb555Scaled, NearestEnlargementTable) {
  for (const ImageSource& s : ImageSources()) {
    ZelmTestBitmapPtr pkSrc = Make(s.uiType, 4, 3, s.pfnPixel);
    const uint32_t uiKey = s.pfnKey(s.pfnPixel(1, 1));
    for (int iAlpha : {255, 90})
      for (Zov_Flag f : {Zov_Flag(0), KEY}) {
        SCOPED_TRACE(::testing::Message() << "type " << s.uiType << " alpha " << iAlpha << " flags " << f);
        ZelmTestBitmapPtr pkDst =
            Make(Zelm::BM_RGB555, 10, 8, [](Zov_UInt x, Zov_UInt y) { return x * 0x0C63u ^ y * 0x1111u; });
        pkDst->StretchBlit(pkSrc.get(), 4, 3, 0, 0, 8, 6, 1, 1, f, static_cast<Zov_UByte>(iAlpha), uiKey);
        for (Zov_UInt y = 0; y < 8; ++y)
          for (Zov_UInt x = 0; x < 10; ++x) {
            const uint32_t d = x * 0x0C63u ^ y * 0x1111u;
            uint32_t want = d & 0xFFFF;
            if (x >= 1 && x < 9 && y >= 1 && y < 7) {
              const uint32_t v = s.pfnPixel((x - 1) / 2, (y - 1) / 2);
              if (!(f && s.pfnKey(v) == uiKey))
                want = iAlpha == 255 ? s.pfnConvert(v) : Mix555(d, s.pfnConvert(v), iAlpha);
            }
            ASSERT_EQ(At(pkDst.get(), x, y), want) << x << "," << y;
          }
      }
  }
}

// A destination rectangle partly outside the clip rectangle is cut exactly
// at its edges; one wholly outside draws nothing.
TEST_F(Rgb555Scaled, StretchIsClipped) {
  ZelmTestBitmapPtr pkSrc =
      Make(Zelm::BM_RGB555, 4, 3, [](Zov_UInt x, Zov_UInt y) { return 0x0421u * (x + 4 * y + 1); });
  ZelmTestBitmapPtr pkFull = Dest(10, 8, 0), pkClipped = Dest(10, 8, 0);
  pkFull->StretchBlit(pkSrc.get(), 4, 3, 0, 0, 8, 6, 1, 1, 0, 255, 0);
  pkClipped->SetCliprect(3, 2, 6, 9);
  pkClipped->StretchBlit(pkSrc.get(), 4, 3, 0, 0, 8, 6, 1, 1, 0, 255, 0);
  for (Zov_UInt y = 0; y < 8; ++y)
    for (Zov_UInt x = 0; x < 10; ++x)
      ASSERT_EQ(At(pkClipped.get(), x, y), x >= 3 && x <= 6 && y >= 2 ? At(pkFull.get(), x, y) : 0u) << x << "," << y;
  ZelmTestBitmapPtr pkOut = Dest(10, 8, 0);
  pkOut->SetCliprect(0, 0, 3, 3);
  pkOut->StretchBlit(pkSrc.get(), 4, 3, 0, 0, 4, 3, 5, 5, 0, 255, 0);
  pkOut->RotBlit(pkSrc.get(), 4, 3, 0, 0, 6.0f, 6.0f, 0.1f, 0, 1.0f, 1.0f, 0, 0, 255, 0);
  EXPECT_TRUE(Changed(pkOut.get(), 0).empty());
}

// A source one pixel wide or high is sampled nearest even when filtering is
// asked for.
TEST_F(Rgb555Scaled, BilinearNeedsTwoPixelsEachWay) {
  ZelmTestBitmapPtr pkColumn = Make(Zelm::BM_RGB555, 1, 3, [](Zov_UInt, Zov_UInt y) { return 0x7C00u >> (5 * y); });
  ZelmTestBitmapPtr pkA = Dest(6, 9, 0), pkB = Dest(6, 9, 0);
  pkA->StretchBlit(pkColumn.get(), 1, 3, 0, 0, 5, 9, 0, 0, BI, 255, 0);
  pkB->StretchBlit(pkColumn.get(), 1, 3, 0, 0, 5, 9, 0, 0, 0, 255, 0);
  for (Zov_UInt y = 0; y < 9; ++y)
    for (Zov_UInt x = 0; x < 6; ++x) ASSERT_EQ(At(pkA.get(), x, y), At(pkB.get(), x, y)) << x << "," << y;
  EXPECT_EQ(At(pkA.get(), 0, 0), 0x7C00);
  EXPECT_EQ(At(pkA.get(), 4, 8), 0x001F);
}

// The keyed bilinear stretch tests the top-left, the lower-left and the
// top-right pixel of each 2 x 2 block and mixes the top-right one in place of
// the lower-right one; an RGB555 source's sample is mixed in also at 255.
TEST_F(Rgb555Scaled, KeyedBilinearRule) {
  const uint32_t X = 0x7FFF, K = 0x2222, Y = 0x0010;
  // Key in each corner of a 2 x 2 source: the first destination pixel
  // samples the block at its top-left corner.
  for (int iCorner = 0; iCorner < 4; ++iCorner) {
    ZelmTestBitmapPtr pkSrc = Make(
        Zelm::BM_RGB555, 2, 2, [&](Zov_UInt x, Zov_UInt y) { return static_cast<int>(y * 2 + x) == iCorner ? K : X; });
    ZelmTestBitmapPtr pkDst = Dest(4, 4, 0);
    pkDst->StretchBlit(pkSrc.get(), 2, 2, 0, 0, 3, 3, 0, 0, KEY | BI, 255, K);
    // Skipped where the key lies top-left, top-right or lower-left;
    // otherwise X itself (the lower-right pixel is not read), mixed at 255.
    EXPECT_EQ(At(pkDst.get(), 0, 0), iCorner == 3 ? Mix555(0, X, 255) : 0u) << "key at corner " << iCorner;
  }
  // The lower-right pixel takes no part: with X elsewhere every destination
  // pixel is X mixed in at 255, whatever the weights; unkeyed, Y shows.
  ZelmTestBitmapPtr pkSrc = Make(Zelm::BM_RGB555, 2, 2, [&](Zov_UInt x, Zov_UInt y) { return x && y ? Y : X; });
  ZelmTestBitmapPtr pkDst = Dest(5, 5, 0);
  pkDst->StretchBlit(pkSrc.get(), 2, 2, 0, 0, 5, 5, 0, 0, KEY | BI, 255, K);
  for (Zov_UInt y = 0; y < 5; ++y)
    for (Zov_UInt x = 0; x < 5; ++x) ASSERT_EQ(At(pkDst.get(), x, y), 0x7BDE) << x << "," << y;
  pkDst->StretchBlit(pkSrc.get(), 2, 2, 0, 0, 5, 5, 0, 0, KEY | BI, 100, K);
  EXPECT_EQ(At(pkDst.get(), 4, 4), Mix555(0x7BDE, X, 100));
  pkDst = Dest(5, 5, 0);
  pkDst->StretchBlit(pkSrc.get(), 2, 2, 0, 0, 5, 5, 0, 0, BI, 255, K);
  EXPECT_EQ(At(pkDst.get(), 0, 0), X);
  EXPECT_EQ(At(pkDst.get(), 4, 4), Y);
  // Sources of other formats follow the same rule and store at 255.
  for (Zov_UInt t : {Zov_UInt(Zelm::BM_RGB32), Zov_UInt(Zelm::BM_ALPHA8)}) {
    const uint32_t uiWhite = t == Zelm::BM_RGB32 ? 0xFFFFFFu : 255u, uiKey = t == Zelm::BM_RGB32 ? 0x102030u : 7u;
    ZelmTestBitmapPtr pkOther = Make(t, 2, 2, [&](Zov_UInt x, Zov_UInt y) { return x && y ? uiKey : uiWhite; });
    pkDst = Dest(5, 5, 0);
    pkDst->StretchBlit(pkOther.get(), 2, 2, 0, 0, 5, 5, 0, 0, KEY | BI, 255, uiKey);
    for (Zov_UInt y = 0; y < 5; ++y)
      for (Zov_UInt x = 0; x < 5; ++x) ASSERT_EQ(At(pkDst.get(), x, y), 0x7FFF) << "type " << t << " " << x << "," << y;
  }
}

// Rotated colour keys: none for the 32-bit sources (nothing is drawn), the
// 8-bit ones ignore the key, RGB555 skips the pixels equal to it.
TEST_F(Rgb555Scaled, RotatedColourKeys) {
  for (Zov_UInt t : {Zov_UInt(Zelm::BM_RGB32), Zov_UInt(Zelm::BM_ARGB32)}) {
    ZelmTestBitmapPtr pkSrc = Uniform(t, 4, 4, 0xFF102030u), pkDst = Dest(12, 12, 0x1111);
    Rot(pkDst.get(), pkSrc.get(), KEY, 255, 0x5555);
    EXPECT_TRUE(Changed(pkDst.get(), 0x1111).empty()) << "type " << t;
    Rot(pkDst.get(), pkSrc.get(), 0, 255);
    EXPECT_FALSE(Changed(pkDst.get(), 0x1111).empty()) << "type " << t;
  }
  for (Zov_UInt t : {Zov_UInt(Zelm::BM_ALPHA8), Zov_UInt(Zelm::BM_ALPHA5_2)}) {
    ZelmTestBitmapPtr pkSrc = Uniform(t, 4, 4, 0xFE), pkDst = Dest(12, 12, 0x1111);
    Rot(pkDst.get(), pkSrc.get(), KEY, 255, t == Zelm::BM_ALPHA8 ? 0xFE : 0xFF);
    EXPECT_FALSE(Changed(pkDst.get(), 0x1111).empty()) << "type " << t;
  }
  // Left half the key, right half white: only white is drawn, nearest and
  // filtered (the filtered sample is compared after mixing: only blocks of
  // key alone are left out). The key is compared as 16 bits.
  ZelmTestBitmapPtr pkSrc = Make(Zelm::BM_RGB555, 6, 4, [](Zov_UInt x, Zov_UInt) { return x < 3 ? 0x2222u : 0x7FFFu; });
  for (Zov_Flag f : {KEY, Zov_Flag(KEY | BI)}) {
    ZelmTestBitmapPtr pkDst = Dest(14, 14, 0x1111);
    pkDst->RotBlit(pkSrc.get(), 6, 4, 0, 0, 4.0f, 4.0f, 0.0f, f, 1.0f, 1.0f, 0, 0, 255, 0xABCD2222u);
    const std::vector<uint16_t> v = Changed(pkDst.get(), 0x1111);
    EXPECT_GE(v.size(), 9u) << "flags " << f;
    for (uint16_t p : v) ASSERT_NE(p, 0x2222) << "flags " << f;
  }
}

// Coverage 255 under global alpha 128: 128 in the loops that round the
// product, 127 in the converting stretch through a map and the two-colour
// loops; at 255 all mix by 255. A map other than A8 draws nothing.
TEST_F(Rgb555Scaled, CoverageScaling) {
  const uint32_t S = 0x7BDE;  // 30 in each channel: 128 and 127 differ
  ZelmTestBitmapPtr pk555 = Uniform(Zelm::BM_RGB555, 4, 4, S), pk32 = Uniform(Zelm::BM_RGB32, 4, 4, 0xF0F0F0),
                    pkA8 = Uniform(Zelm::BM_ALPHA8, 4, 4, 255), pkTwo = Uniform(Zelm::BM_ALPHA5_2, 4, 4, 0xFE),
                    pkARGB = Uniform(Zelm::BM_ARGB32, 4, 4, 0xFF000000u),
                    pkA52 = Uniform(Zelm::BM_ALPHA5_2, 4, 4, 0x06);
  struct Op {
    const char* acName;
    bool bRounded;
    std::function<void(Zelm_Bitmap*, Zov_UByte)> fn;
  };
  const Op aOps[] = {
      {"StretchBlitAlpha 555", true,
       [&](Zelm_Bitmap* pk, Zov_UByte a) {
         pk->StretchBlitAlpha(pk555.get(), pkA8.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0, a);
       }},
      {"StretchBlitAlpha RGB32", false,
       [&](Zelm_Bitmap* pk, Zov_UByte a) {
         pk->StretchBlitAlpha(pk32.get(), pkA8.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0, a);
       }},
      {"StretchBlitColor", true,
       [&](Zelm_Bitmap* pk, Zov_UByte a) { pk->StretchBlitColor(pkA8.get(), 4, 4, 0, 0, 8, 8, 0, 0, S, 0, a); }},
      {"StretchBlitColor ARGB32", true,
       [&](Zelm_Bitmap* pk, Zov_UByte a) { pk->StretchBlitColor(pkARGB.get(), 4, 4, 0, 0, 8, 8, 0, 0, S, 0, a); }},
      {"RotBlitColor ARGB32", true,
       [&](Zelm_Bitmap* pk, Zov_UByte a) {
         pk->RotBlitColor(pkARGB.get(), 4, 4, 0, 0, 2.0f, 2.0f, S, 0.3f, 0, 1.0f, 1.0f, 0, 0, a);
       }},
      {"StretchBlit2Color", false,
       [&](Zelm_Bitmap* pk, Zov_UByte a) {
         pk->StretchBlit2Color(pkTwo.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0x1234, S, 0, a);
       }},
      {"RotBlitAlpha 555", true,
       [&](Zelm_Bitmap* pk, Zov_UByte a) {
         pk->RotBlitAlpha(pk555.get(), pkA8.get(), 4, 4, 0, 0, 2.0f, 2.0f, 0.3f, 0, 1.0f, 1.0f, 0, 0, a);
       }},
      {"RotBlitAlpha RGB32", true,
       [&](Zelm_Bitmap* pk, Zov_UByte a) {
         pk->RotBlitAlpha(pk32.get(), pkA8.get(), 4, 4, 0, 0, 2.0f, 2.0f, 0.3f, 0, 1.0f, 1.0f, 0, 0, a);
       }},
      {"RotBlitColor", true,
       [&](Zelm_Bitmap* pk, Zov_UByte a) {
         pk->RotBlitColor(pkA52.get(), 4, 4, 0, 0, 2.0f, 2.0f, S, 0.3f, 0, 1.0f, 1.0f, 0, 0, a);
       }},
      {"RotBlit2Color", false,
       [&](Zelm_Bitmap* pk, Zov_UByte a) {
         pk->RotBlit2Color(pkTwo.get(), 4, 4, 0, 0, 2.0f, 2.0f, 0x1234, S, 0.3f, 0, 1.0f, 1.0f, 0, 0, a);
       }},
  };
  for (const Op& op : aOps)
    for (int iAlpha : {128, 255, 0}) {
      ZelmTestBitmapPtr pkDst = Dest(10, 10, 0);
      op.fn(pkDst.get(), static_cast<Zov_UByte>(iAlpha));
      const std::vector<uint16_t> v = Changed(pkDst.get(), 0);
      if (iAlpha == 0) {
        EXPECT_TRUE(v.empty()) << op.acName;
        continue;
      }
      const int w = iAlpha == 255 ? 255 : op.bRounded ? 128 : 127;
      EXPECT_GE(v.size(), 9u) << op.acName;
      for (uint16_t p : v) ASSERT_EQ(p, Mix555(0, S, w)) << op.acName << " alpha " << iAlpha;
    }
  // An ARGB32 coverage of alpha 0 leaves the pixels, whatever its colour.
  ZelmTestBitmapPtr pkClear = Uniform(Zelm::BM_ARGB32, 4, 4, 0x00FFFFFFu), pkTint = Dest(10, 10, 0x1111);
  pkTint->StretchBlitColor(pkClear.get(), 4, 4, 0, 0, 8, 8, 0, 0, S, 0, 255);
  pkTint->RotBlitColor(pkClear.get(), 4, 4, 0, 0, 2.0f, 2.0f, S, 0.3f, 0, 1.0f, 1.0f, 0, 0, 255);
  pkTint->StretchBlitColor(pkClear.get(), 4, 4, 0, 0, 8, 8, 0, 0, S, BI, 255);
  EXPECT_TRUE(Changed(pkTint.get(), 0x1111).empty());
  // The opaque copy is the only path that stores.
  ZelmTestBitmapPtr pkDst = Dest(10, 10, 0);
  pkDst->StretchBlit(pk555.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0, 255, 0);
  EXPECT_EQ(At(pkDst.get(), 3, 3), S);
  // Maps the operations do not read as A8.
  for (Zelm_Bitmap* pkMap : {pkARGB.get(), pkA52.get(), static_cast<Zelm_Bitmap*>(nullptr)}) {
    pkDst = Dest(10, 10, 0);
    pkDst->StretchBlitAlpha(pk555.get(), pkMap, 4, 4, 0, 0, 8, 8, 0, 0, 0, 255);
    pkDst->RotBlitAlpha(pk555.get(), pkMap, 4, 4, 0, 0, 2.0f, 2.0f, 0.3f, 0, 1.0f, 1.0f, 0, 0, 255);
    EXPECT_TRUE(Changed(pkDst.get(), 0).empty());
  }
}

// A rotated span whose left edge lies at x = 10.5 with a column step of 1:
// the first pixel samples at the edge's column c, the second at c + 0.5, the
// third at c + 1.5.
TEST_F(Rgb555Scaled, SpanStartsHalfAPixelIn) {
  const uint32_t aRow[] = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x4210, 0x0000};
  ZelmTestBitmapPtr pkSrc = Make(Zelm::BM_RGB555, 6, 2, [&](Zov_UInt x, Zov_UInt) { return aRow[x]; });
  ZelmTestBitmapPtr pkDst = Dest(20, 6, 0x1111);
  pkDst->RotBlit(pkSrc.get(), 6, 2, 0, 0, 10.5f, 2.0f, 0.0f, 0, 1.0f, 1.0f, 0, 0, 255, 0);
  EXPECT_EQ(At(pkDst.get(), 9, 2), 0x1111);
  EXPECT_EQ(At(pkDst.get(), 10, 2), aRow[0]);
  EXPECT_EQ(At(pkDst.get(), 11, 2), aRow[0]);
  EXPECT_EQ(At(pkDst.get(), 12, 2), aRow[1]);
  EXPECT_EQ(At(pkDst.get(), 13, 2), aRow[2]);
  // Filtered, the column step is 5/6 (the six columns span five steps):
  // the second pixel lies half a step in, the third one step further, and
  // the fractions show as the weights of the mixes (rows alike).
  const int iStep = (5 << 16) / 6, iSecond = iStep / 2, iThird = iSecond + iStep;
  pkDst = Dest(20, 6, 0x1111);
  pkDst->RotBlit(pkSrc.get(), 6, 2, 0, 0, 10.5f, 2.0f, 0.0f, BI, 1.0f, 1.0f, 0, 0, 255, 0);
  EXPECT_EQ(At(pkDst.get(), 10, 2), aRow[0]);
  EXPECT_EQ(At(pkDst.get(), 11, 2), Mix8(aRow[0], aRow[1], (iSecond >> 8) & 255));
  EXPECT_EQ(At(pkDst.get(), 12, 2), Mix8(aRow[iThird >> 16], aRow[(iThird >> 16) + 1], (iThird >> 8) & 255));
  // The start step is truncated toward zero (a leftward step of 3/65536
  // half-way gives -1/65536, not the floor -2/65536).
  EXPECT_EQ(Zelm_PixelRGB555_Access::RotSpanStart(-3, 0x8000), -1);
  EXPECT_EQ(Zelm_PixelRGB555_Access::RotSpanStart(3, 0x8000), 1);
  EXPECT_EQ(Zelm_PixelRGB555_Access::RotSpanStart(-0x10000, 0x10000), -0x10000);
}

// Sources no stretched or rotated operation takes draw nothing.
TEST_F(Rgb555Scaled, RejectedSources) {
  ZelmTestBitmapPtr pkA8 = Uniform(Zelm::BM_ALPHA8, 4, 4, 0xFE);
  for (Zov_UInt t : {Zov_UInt(Zelm::BM_RGB565), Zov_UInt(Zelm::BM_ARGB4444), Zov_UInt(Zelm::BM_ALPHA1),
                     Zov_UInt(Zelm::BM_RGB32), Zov_UInt(Zelm::BM_RGB555)}) {
    ZelmTestBitmapPtr pkSrc = Uniform(t, 4, 4, 0xA7A7A7A7u), pkDst = Dest(10, 10, 0x1111);
    const bool bImage = t == Zelm::BM_RGB32 || t == Zelm::BM_RGB555;
    auto Drew = [&]() {
      const bool b = !Changed(pkDst.get(), 0x1111).empty();
      pkDst = Dest(10, 10, 0x1111);
      return b;
    };
    pkDst->StretchBlit(pkSrc.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0, 255, 0);
    EXPECT_EQ(Drew(), bImage) << "type " << t;
    pkDst->StretchBlitAlpha(pkSrc.get(), pkA8.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0, 255);
    EXPECT_EQ(Drew(), bImage) << "type " << t;
    pkDst->RotBlit(pkSrc.get(), 4, 4, 0, 0, 2.0f, 2.0f, 0.3f, 0, 1.0f, 1.0f, 0, 0, 255, 0);
    EXPECT_EQ(Drew(), bImage) << "type " << t;
    pkDst->RotBlitAlpha(pkSrc.get(), pkA8.get(), 4, 4, 0, 0, 2.0f, 2.0f, 0.3f, 0, 1.0f, 1.0f, 0, 0, 255);
    EXPECT_EQ(Drew(), bImage) << "type " << t;
    pkDst->StretchBlitColor(pkSrc.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0x7C00, 0, 255);
    EXPECT_FALSE(Drew()) << "type " << t;
    pkDst->RotBlitColor(pkSrc.get(), 4, 4, 0, 0, 2.0f, 2.0f, 0x7C00, 0.3f, 0, 1.0f, 1.0f, 0, 0, 255);
    EXPECT_FALSE(Drew()) << "type " << t;
    pkDst->StretchBlit2Color(pkSrc.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0x7C00, 0x03E0, 0, 255);
    EXPECT_FALSE(Drew()) << "type " << t;
    pkDst->RotBlit2Color(pkSrc.get(), 4, 4, 0, 0, 2.0f, 2.0f, 0x7C00, 0x03E0, 0.3f, 0, 1.0f, 1.0f, 0, 0, 255);
    EXPECT_FALSE(Drew()) << "type " << t;
  }
  // The two-colour loops take A8 as well as A5_2 bytes.
  ZelmTestBitmapPtr pkDst = Dest(10, 10, 0x1111);
  pkDst->StretchBlit2Color(pkA8.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0x7C00, 0x03E0, 0, 255);
  EXPECT_FALSE(Changed(pkDst.get(), 0x1111).empty());
}

}  // namespace

#endif  // ONDRIVEL_DESKTOP
