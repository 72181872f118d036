// Drawing run-length images: the token decoder, the alpha rules of the pixel
// writers in every destination format, the clipped and magnified driver, and
// streams that would lead the decoder out of the image data.
//
// References are independent of the library: an encoder and an expander
// written here, alpha formulas written out channel by channel, and the
// library's plain blit of the expanded image where the two must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../Pelk/PelkFixtures.h"
#include "RGB565Mix.h"
#include "ZelmTestFixture.h"
#include "Zelm_BitmapRGB32RLE.h"
#include "Zelm_BitmapRGB32RLE8.h"
#include "Zelm_PixelARGB32_Access.h"
#include "Zelm_PixelRGB32_Access.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zelm_RLECompressedBlits.h"

using PelkFixture::Bytes;
using PelkFixture::Rle;

namespace {

typedef std::vector<uint32_t> Units;

// A run-length bitmap without image data (the screen makes none).
struct NoDataRLE8 : Zelm_BitmapRGB32RLE8 {
  explicit NoDataRLE8(Zelm_Screen* s) : Zelm_BitmapRGB32RLE8(s, 2, 2, Zelm::BBT_ZELM, nullptr) {}
};

// --- Test-side encoder and expander ----------------------------------------------

// Tokens of random lengths over a row-major index array, paying no attention
// to row ends; runs and literals up to the unit width's limit.
Units Encode(const std::vector<uint32_t>& aIdx, int iBits, std::mt19937& rkRng) {
  const size_t tMax = iBits == 8 ? 255 : 65535;
  Units u;
  size_t i = 0;
  while (i < aIdx.size()) {
    size_t tRun = 1;
    while (i + tRun < aIdx.size() && aIdx[i + tRun] == aIdx[i] && tRun < tMax) ++tRun;
    if (tRun > 1 || rkRng() % 3 == 0) {
      const size_t tTake = tRun > 1 ? 1 + rkRng() % tRun : 1;
      u.push_back(static_cast<uint32_t>(tTake));
      u.push_back(aIdx[i]);
      i += tTake;
    } else {
      const size_t tTake = 1 + rkRng() % std::min<size_t>(std::min<size_t>(9, tMax), aIdx.size() - i);
      u.push_back(0);
      u.push_back(static_cast<uint32_t>(tTake));
      for (size_t k = 0; k < tTake; ++k) u.push_back(aIdx[i + k]);
      i += tTake;
    }
  }
  u.push_back(0);
  u.push_back(0);
  return u;
}

// The indices a stream stands for, as far as it goes.
std::vector<uint32_t> Expand(const Units& u) {
  std::vector<uint32_t> a;
  for (size_t p = 0; p + 1 < u.size();) {
    if (u[p] != 0) {
      a.insert(a.end(), u[p], u[p + 1]);
      p += 2;
    } else if (u[p + 1] == 0) {
      break;
    } else {
      a.insert(a.end(), u.begin() + p + 2, u.begin() + p + 2 + u[p + 1]);
      p += 2 + u[p + 1];
    }
  }
  return a;
}

// --- Pixel access and alpha formulas ------------------------------------------------

uint32_t RleBlitGet(const Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y) {
  const uint8_t* p = static_cast<const uint8_t*>(pk->m_pkData) + static_cast<size_t>(y) * pk->m_uiPitch;
  const size_t tBytes = pk->m_uiPitch / pk->m_uiWidth >= 4 ? 4 : 2;
  uint32_t v = 0;
  std::memcpy(&v, p + x * tBytes, tBytes);
  return v;
}
void RleBlitPut(Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y, uint32_t v) {
  uint8_t* p = static_cast<uint8_t*>(pk->m_pkData) + static_cast<size_t>(y) * pk->m_uiPitch;
  const size_t tBytes = pk->m_uiPitch / pk->m_uiWidth >= 4 ? 4 : 2;
  std::memcpy(p + x * tBytes, &v, tBytes);
}
std::vector<uint32_t> Snapshot(const Zelm_Bitmap* pk) {
  std::vector<uint32_t> a;
  for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y)
    for (Zov_UInt x = 0; x < pk->m_uiWidth; ++x) a.push_back(RleBlitGet(pk, x, y));
  return a;
}

enum Dest { D_RGB565, D_ARGB32, D_RGB32, D_ARGB4444 };
const char* const s_aacDest[] = {"RGB565", "ARGB32", "RGB32", "ARGB4444"};

uint32_t RleBlitCh(uint32_t v, int iShift) { return (v >> iShift) & 255u; }
// d + floor((s - d) x k / den)
uint32_t RleBlitLerp(uint32_t d, uint32_t s, int k, int den) {
  const int v = (static_cast<int>(s) - static_cast<int>(d)) * k;
  return static_cast<uint32_t>(static_cast<int>(d) + (v >= 0 ? v / den : -((-v + den - 1) / den)));
}
uint32_t RleBlitOver(uint32_t a, uint32_t dA) { return a + (255 - a) * dA / 255; }
uint32_t RleBlitWiden4444(uint32_t p) {
  return (((p >> 12) & 15) * 17) << 24 | (((p >> 8) & 15) * 17) << 16 | (((p >> 4) & 15) * 17) << 8 | (p & 15) * 17;
}
uint32_t Narrow4444(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
}

// The destination pixel a palette colour becomes.
uint32_t ColourIn(Dest e, uint32_t c) {
  switch (e) {
    case D_RGB565:
      return ((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F);
    case D_ARGB32:
      return c | 0xFF000000u;
    case D_RGB32:
      return c & 0x00FFFFFFu;
    default:
      return 0xF000 | (RleBlitCh(c, 16) >> 4) << 8 | (RleBlitCh(c, 8) >> 4) << 4 | RleBlitCh(c, 0) >> 4;
  }
}

// Destination pixel d after one source pixel of palette colour c, for the
// flag pair (global alpha applied, blending by palette alpha) at global g.
uint32_t Expected(Dest e, uint32_t d, uint32_t c, bool bGlobal, bool bBlend, uint32_t g) {
  const uint32_t p = c >> 24, a = bGlobal ? p * g / 255 : p, s = ColourIn(e, c);
  if (a == 0) return d;
  if (a == 255) return s;
  // A plain blit at full global alpha writes the colour at full strength:
  // exactly for RGB565, by a 127/128 step (alpha opaque) for the others.
  const bool bFull = !bGlobal && !bBlend;
  const int k = bFull ? 127 : static_cast<int>(a >> 1);
  switch (e) {
    case D_RGB565:
      return bFull ? s : TestSupport::Mix565(d, s, static_cast<int>(a));
    case D_ARGB32:
      return (bFull ? 255u : RleBlitOver(a, RleBlitCh(d, 24))) << 24 |
             RleBlitLerp(RleBlitCh(d, 16), RleBlitCh(s, 16), k, 128) << 16 |
             RleBlitLerp(RleBlitCh(d, 8), RleBlitCh(s, 8), k, 128) << 8 |
             RleBlitLerp(RleBlitCh(d, 0), RleBlitCh(s, 0), k, 128);
    case D_RGB32:
      return RleBlitLerp(RleBlitCh(d, 16), RleBlitCh(s, 16), k, 128) << 16 |
             RleBlitLerp(RleBlitCh(d, 8), RleBlitCh(s, 8), k, 128) << 8 |
             RleBlitLerp(RleBlitCh(d, 0), RleBlitCh(s, 0), k, 128);
    default: {
      const uint32_t wd = RleBlitWiden4444(d), ws = RleBlitWiden4444(s);
      return Narrow4444(bFull ? 255u : RleBlitOver(a, RleBlitCh(wd, 24)),
                        RleBlitLerp(RleBlitCh(wd, 16), RleBlitCh(ws, 16), k, 128),
                        RleBlitLerp(RleBlitCh(wd, 8), RleBlitCh(ws, 8), k, 128),
                        RleBlitLerp(RleBlitCh(wd, 0), RleBlitCh(ws, 0), k, 128));
    }
  }
}

// --- Fixture -------------------------------------------------------------------------

class RleBlitTest : public ZelmTestScreenFixture<Zelm::BM_RGB565> {
 protected:
  // A run-length bitmap over rkData (kept by the caller), which the blits
  // may read to its last byte.
  ZelmTestBitmapPtr MakeRle(Bytes& rkData, Zov_UInt uiType = 0) {
    if (uiType == 0) uiType = rkData.size() > 8 && rkData[8] == 16 ? Zelm::BM_RGB32RLE16 : Zelm::BM_RGB32RLE8;
    ZelmTestBitmapPtr pk(
        m_pkScreen->CreateBitmap(static_cast<Zelm::BitmapType>(uiType), 1, 1, Zelm::BBT_ROM, rkData.data()));
    dynamic_cast<Zelm_BitmapRGB32RLE*>(pk.get())->SetImageSize(static_cast<Zov_UInt>(rkData.size()));
    return pk;
  }
  // A destination of the format with a recognisable pattern that no blit
  // here produces.
  ZelmTestBitmapPtr MakeDest(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    ZelmTestBitmapPtr pk = MakeBitmap(uiType, w, h);
    for (Zov_UInt y = 0; y < h; ++y)
      for (Zov_UInt x = 0; x < w; ++x) RleBlitPut(pk.get(), x, y, 0x5A3C1E0Fu ^ (x * 0x01030507u) ^ (y * 0x0B0D1113u));
    return pk;
  }
};

// Opaque palette whose entry i is recognisable in every destination format.
std::vector<uint32_t> OpaquePalette(size_t n) {
  std::vector<uint32_t> a;
  for (size_t i = 0; i < n; ++i)
    a.push_back(0xFF000000u |
                static_cast<uint32_t>((i * 0x2F + 1) % 256 << 16 | (i * 0x53) % 256 << 8 | (i * 0x71) % 256));
  return a;
}

// --- Tokens ------------------------------------------------------------------------

// Whole-image blits into RGB32 compared cell by cell: each expectation is
// the palette index of the pixel, or -1 for untouched.
TEST_F(RleBlitTest, TokenTable) {
  const std::vector<uint32_t> kPal = OpaquePalette(10);
  const struct {
    const char* acName;
    uint8_t ubBits;
    Zov_UInt w, h;
    Units kUnits;
    Zov_UInt sx, sy, sw, sh;
    std::vector<int> aiWant;
  } akCases[] = {
      {"run, literal, end", 8, 5, 1, {3, 5, 0, 2, 7, 1, 0, 0}, 0, 0, 5, 1, {5, 5, 5, 7, 1}},
      {"run crossing rows", 8, 3, 2, {4, 1, 0, 2, 2, 3, 0, 0}, 0, 0, 3, 2, {1, 1, 1, 1, 2, 3}},
      {"literal split by the rows and the rectangle",
       8,
       3,
       3,
       {0, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0},
       1,
       0,
       2,
       3,
       {1, 2, 4, 5, 7, 8}},
      {"run cut on both sides", 8, 4, 2, {8, 6, 0, 0}, 1, 1, 2, 1, {6, 6}},
      {"early end", 8, 4, 2, {3, 1, 0, 1, 4, 0, 0}, 0, 0, 4, 2, {1, 1, 1, 4, -1, -1, -1, -1}},
      {"last row only", 8, 3, 3, {0, 3, 1, 2, 3, 5, 4, 1, 9, 0, 0}, 0, 2, 3, 1, {4, 4, 9}},
      {"16-bit literal", 16, 3, 1, {0, 3, 9, 8, 7, 0, 0}, 0, 0, 3, 1, {9, 8, 7}},
      {"count 0 draws nothing", 8, 3, 1, {3, 1, 0, 0}, 0, 0, 0, 1, {-1, -1, -1}},
  };
  for (const auto& k : akCases) {
    SCOPED_TRACE(k.acName);
    Bytes kData = Rle(k.ubBits, k.w, k.h, kPal, k.kUnits);
    ZelmTestBitmapPtr pkSrc = MakeRle(kData);
    ZelmTestBitmapPtr pkDst = MakeDest(Zelm::BM_RGB32, 8, 4);
    const std::vector<uint32_t> aBefore = Snapshot(pkDst.get());
    pkDst->Blit(pkSrc.get(), k.sw, k.sh, k.sx, k.sy, 2, 1, Zelm_Bitmap::BLIT_NOCLIP, 255, 0);
    for (Zov_UInt y = 0; y < 4; ++y)
      for (Zov_UInt x = 0; x < 8; ++x) {
        uint32_t e = aBefore[y * 8 + x];
        const Zov_Int cx = static_cast<Zov_Int>(x) - 2, cy = static_cast<Zov_Int>(y) - 1;
        if (cx >= 0 && cy >= 0 && cx < static_cast<Zov_Int>(k.sw) && cy < static_cast<Zov_Int>(k.sh)) {
          const int i = k.aiWant[cy * k.sw + cx];
          if (i >= 0) e = kPal[i] & 0xFFFFFFu;
        }
        ASSERT_EQ(RleBlitGet(pkDst.get(), x, y), e) << x << "," << y;
      }
    EXPECT_FALSE(pkSrc->IsLocked());
  }
}

// The cursor between calls: runs and literals resumed, a used-up token
// dropped, the end final, and a count of 0 reading nothing.
TEST_F(RleBlitTest, CursorResumesTokensAcrossCalls) {
  const std::vector<uint32_t> kPal = OpaquePalette(10);
  Bytes kData = Rle(8, 5, 1, kPal, {3, 5, 0, 2, 7, 1, 0, 0});
  Zelm_RLECompressedBlits::ImageView kView;
  ASSERT_TRUE(Zelm_RLECompressedBlits::OpenImage(kData.data(), static_cast<Zov_UInt>(kData.size()), 1, kView));
  ZelmTestBitmapPtr pkDst = MakeDest(Zelm::BM_RGB32, 8, 1);
  typedef Zelm_PixelRGB32_Access A;
  auto Write = [&](RLE8CurDecompressInfo& c, Zov_UInt n, Zov_UInt x) {
    Zelm_RLECompressedBlits::WritePixels<false, false, RLE8CurDecompressInfo, A::Pixel, A::Offset, A>(n, c, pkDst.get(),
                                                                                                      x, 0, 255, 1, 1);
  };
  RLE8CurDecompressInfo c;
  Zelm_RLECompressedBlits::InitCursor(kView, c);
  const uint8_t* pubStart = c.pubyCurRLEDataByte;
  // A count of 0 reads no unit, not even the first token.
  Zelm_RLECompressedBlits::SkipPixels(0, c);
  Write(c, 0, 0);
  EXPECT_EQ(c.eCurrentToken, RLECURDECOMPRESSTOKEN_GETNEXT);
  EXPECT_EQ(c.pubyCurRLEDataByte, pubStart);
  // Skip 2 of the run, write its last pixel and the literal's first.
  Zelm_RLECompressedBlits::SkipPixels(2, c);
  EXPECT_EQ(c.eCurrentToken, RLECURDECOMPRESSTOKEN_RLE);
  EXPECT_EQ(c.pubyCurRLEDataByte, pubStart + 1);  // on the run's index
  Write(c, 2, 0);
  EXPECT_EQ(c.eCurrentToken, RLECURDECOMPRESSTOKEN_ABS);
  EXPECT_EQ(c.CurrentTokenDataposition, 1u);
  EXPECT_EQ(c.CurrentTokenDatacount, 2u);
  EXPECT_EQ(*c.pubyCurRLEDataByte, 7);
  Write(c, 1, 2);
  EXPECT_EQ(c.eCurrentToken, RLECURDECOMPRESSTOKEN_GETNEXT);
  // More than is left: the end is read and stays.
  const uint32_t uiRest = RleBlitGet(pkDst.get(), 3, 0);
  Write(c, 10, 3);
  EXPECT_EQ(c.eCurrentToken, RLECURDECOMPRESSTOKEN_END);
  Write(c, 1, 3);
  const uint32_t aWant[] = {5, 7, 1};
  for (Zov_UInt x = 0; x < 3; ++x) EXPECT_EQ(RleBlitGet(pkDst.get(), x, 0), kPal[aWant[x]] & 0xFFFFFFu) << x;
  EXPECT_EQ(RleBlitGet(pkDst.get(), 3, 0), uiRest);

  // With 16-bit units a run of 300 is one token of two units.
  Bytes k16 = Rle(16, 300, 2, kPal, {300, 4, 300, 6, 0, 0});
  ZelmTestBitmapPtr pkSrc = MakeRle(k16);
  ZelmTestBitmapPtr pkWide = MakeDest(Zelm::BM_RGB32, 300, 2);
  pkWide->Blit(pkSrc.get(), 300, 2, 0, 0, 0, 0, 0, 255, 0);
  for (Zov_UInt y = 0; y < 2; ++y)
    for (Zov_UInt x = 0; x < 300; ++x) ASSERT_EQ(RleBlitGet(pkWide.get(), x, y), kPal[y ? 6 : 4] & 0xFFFFFFu);
}

// --- Alpha ---------------------------------------------------------------------------

// Every palette alpha against every global alpha, for the four flag pairs
// (Blit and BlitAlpha at 255 and below) and the four destination formats,
// compared with the formulas above; the stretched forms at magnification 1
// must write the same.
TEST_F(RleBlitTest, AlphaTable) {
  const uint32_t aAlpha[] = {0, 1, 64, 127, 128, 200, 254, 255};
  std::vector<uint32_t> kPal;
  Units kUnits = {0, 8};
  for (uint32_t i = 0; i < 8; ++i) {
    kPal.push_back(aAlpha[i] << 24 | (0x13 + 0x1F * i) << 16 | (0xF0 - 0x17 * i) << 8 | (0x55 + 0x23 * i));
    kUnits.push_back(i);
  }
  kUnits.insert(kUnits.end(), {0, 0});
  Bytes kData = Rle(8, 8, 1, kPal, kUnits);
  Bytes kData16 = Rle(16, 8, 1, kPal, kUnits);
  ZelmTestBitmapPtr pk8 = MakeRle(kData), pk16 = MakeRle(kData16);
  const Zov_UInt aTypes[] = {Zelm::BM_RGB565, Zelm::BM_ARGB32, Zelm::BM_RGB32, Zelm::BM_ARGB4444};
  for (int e = D_RGB565; e <= D_ARGB4444; ++e)
    for (bool bBlend : {false, true})
      for (uint32_t g : {255u, 254u, 128u, 1u, 0u})
        for (int iOp = 0; iOp < 4; ++iOp) {  // 8- and 16-bit units, plain and stretched
          SCOPED_TRACE(std::string(s_aacDest[e]) + (bBlend ? " alpha blit" : " blit") + " g " + std::to_string(g) +
                       " op " + std::to_string(iOp));
          Zelm_Bitmap* pkSrc = iOp % 2 ? pk16.get() : pk8.get();
          ZelmTestBitmapPtr pkDst = MakeDest(aTypes[e], 8, 2);
          const std::vector<uint32_t> aBefore = Snapshot(pkDst.get());
          if (iOp < 2) {
            if (bBlend)
              pkDst->BlitAlpha(pkSrc, nullptr, 8, 1, 0, 0, 0, 0, 0, static_cast<Zov_UByte>(g));
            else
              pkDst->Blit(pkSrc, 8, 1, 0, 0, 0, 0, Zelm_Bitmap::BLIT_COLORKEY, static_cast<Zov_UByte>(g), 0);
          } else if (bBlend) {
            pkDst->StretchBlitAlpha(pkSrc, nullptr, 8, 1, 0, 0, 8, 1, 0, 0, Zelm_Bitmap::BLIT_BILINEAR,
                                    static_cast<Zov_UByte>(g));
          } else {
            pkDst->StretchBlit(pkSrc, 8, 1, 0, 0, 9, 1, 0, 0, Zelm_Bitmap::BLIT_COLORKEY, static_cast<Zov_UByte>(g), 0);
          }
          for (Zov_UInt x = 0; x < 8; ++x) {
            ASSERT_EQ(RleBlitGet(pkDst.get(), x, 0),
                      Expected(static_cast<Dest>(e), aBefore[x], kPal[x], g != 255, bBlend, g))
                << std::hex << "palette alpha " << std::dec << aAlpha[x];
            ASSERT_EQ(RleBlitGet(pkDst.get(), x, 1), aBefore[8 + x]);
          }
          EXPECT_FALSE(pkSrc->IsLocked());
        }
}

// --- Clipping and magnification ------------------------------------------------------------

class RleClipTest : public RleBlitTest {
 protected:
  void SetUp() override {
    RleBlitTest::SetUp();
    if (HasFatalFailure()) return;
    // 5 x 4 image, every pixel its own palette entry.
    std::vector<uint32_t> aIdx(20);
    for (uint32_t i = 0; i < 20; ++i) aIdx[i] = i;
    m_kPal = OpaquePalette(20);
    std::mt19937 kRng(3);
    m_kData = Rle(8, 5, 4, m_kPal, Encode(aIdx, 8, kRng));
    m_pkSrc = MakeRle(m_kData);
    ResetDest();
  }
  // A fresh 32 x 24 destination, its pixels remembered.
  void ResetDest() {
    m_pkDst = MakeDest(Zelm::BM_RGB32, 32, 24);
    m_aBefore = Snapshot(m_pkDst.get());
  }
  void TearDown() override {
    m_pkSrc.reset();
    m_pkDst.reset();
    RleBlitTest::TearDown();
  }
  // Source pixel (cx, cy) of the image magnified to M x N blocks from
  // (x0, y0), inside the clip rectangle only; the rest untouched.
  void ExpectBlocks(Zov_UInt sx, Zov_UInt sy, Zov_UInt sw, Zov_UInt sh, Zov_Int x0, Zov_Int y0, Zov_UInt m,
                    Zov_UInt n) {
    Zelm_Bitmap* pk = m_pkDst.get();
    for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < pk->m_uiWidth; ++x) {
        uint32_t e = m_aBefore[y * pk->m_uiWidth + x];
        const int64_t dx = static_cast<int64_t>(x) - x0, dy = static_cast<int64_t>(y) - y0;
        const bool bClip =
            x >= pk->m_uiClipMinX && x <= pk->m_uiClipMaxX && y >= pk->m_uiClipMinY && y <= pk->m_uiClipMaxY;
        if (bClip && m && n && dx >= 0 && dy >= 0 && dx < int64_t(sw) * m && dy < int64_t(sh) * n)
          e = m_kPal[(sy + dy / n) * 5 + sx + dx / m] & 0xFFFFFFu;
        ASSERT_EQ(RleBlitGet(pk, x, y), e) << x << "," << y;
      }
  }
  std::vector<uint32_t> m_kPal;
  Bytes m_kData;
  ZelmTestBitmapPtr m_pkSrc, m_pkDst;
  std::vector<uint32_t> m_aBefore;
};

TEST_F(RleClipTest, CutBlocksAtTheClipEdges) {
  typedef Zelm_PixelRGB32_Access A;
  // Magnification 3, clip x 10..20, from x = 6: source column 1 is 2 pixels
  // wide at x = 10 and 11, columns 2 to 4 fill x = 12 to 20.
  m_pkDst->SetCliprect(10, 0, 20, 23);
  Zelm_RLECompressedBlits::BlitMag_ARGB32RLE8<A::Pixel, A::Offset, A>(m_pkSrc.get(), m_pkDst.get(), 5, 1, 0, 0, 6, 0,
                                                                      255, 3, 1);
  ExpectBlocks(0, 0, 5, 1, 6, 0, 3, 1);
  EXPECT_EQ(RleBlitGet(m_pkDst.get(), 10, 0), m_kPal[1] & 0xFFFFFF);
  EXPECT_EQ(RleBlitGet(m_pkDst.get(), 12, 0), m_kPal[2] & 0xFFFFFF);

  // Magnification 4 from minX - 2 into a clip one column wide: that column
  // gets the first source pixel, its block cut on both sides; the same
  // vertically.
  ResetDest();
  m_pkDst->SetCliprect(7, 9, 7, 9);
  Zelm_RLECompressedBlits::BlitMag_ARGB32RLE8<A::Pixel, A::Offset, A>(m_pkSrc.get(), m_pkDst.get(), 3, 3, 1, 1, 5, 7,
                                                                      255, 4, 4);
  ExpectBlocks(1, 1, 3, 3, 5, 7, 4, 4);
  EXPECT_EQ(RleBlitGet(m_pkDst.get(), 7, 9), m_kPal[6] & 0xFFFFFF);

  // Blocks cut on all four sides by a clip inside the image's area.
  ResetDest();
  m_pkDst->SetCliprect(4, 5, 17, 13);
  m_pkDst->StretchBlit(m_pkSrc.get(), 5, 4, 0, 0, 17, 15, 1, 2, 0, 255, 0);
  ExpectBlocks(0, 0, 5, 4, 1, 2, 3, 3);
}

TEST_F(RleClipTest, RefusedAndEmptyBlitsDrawNothing) {
  typedef Zelm_PixelRGB32_Access A;
  typedef Zelm_RLECompressedBlits R;
  const struct {
    const char* acName;
    Zov_UInt sx, sy, sw, sh;
    Zov_Int x, y;
    uint16_t m, n;
  } akCases[] = {
      {"one pixel past the right edge", 1, 0, 5, 2, 0, 0, 1, 1},
      {"one pixel past the bottom edge", 0, 1, 2, 4, 0, 0, 2, 2},
      {"source x with bit 31", 0x80000000u, 0, 1, 1, 0, 0, 1, 1},
      {"magnification 0 across", 0, 0, 5, 4, -3, 0, 0, 2},
      {"magnification 0 down", 0, 0, 5, 4, 0, -3, 2, 0},
      {"width 0", 0, 0, 0, 4, 0, 0, 1, 1},
      {"wholly left", 0, 0, 5, 4, -15, 0, 3, 1},
      {"wholly below", 0, 0, 5, 4, 0, 24, 1, 1},
      {"huge blocks ending left", 0, 0, 1, 1, -70000, 0, 65535, 1},
  };
  for (const auto& k : akCases) {
    SCOPED_TRACE(k.acName);
    R::BlitMag_ARGB32RLE8<A::Pixel, A::Offset, A>(m_pkSrc.get(), m_pkDst.get(), k.sw, k.sh, k.sx, k.sy, k.x, k.y, 255,
                                                  k.m, k.n);
    ASSERT_EQ(Snapshot(m_pkDst.get()), m_aBefore);
    EXPECT_FALSE(m_pkSrc->IsLocked());
  }
  // Stretching to less than the source size gives magnification 0.
  m_pkDst->StretchBlit(m_pkSrc.get(), 5, 4, 0, 0, 4, 30, 0, 0, 0, 255, 0);
  m_pkDst->StretchBlitAlpha(m_pkSrc.get(), nullptr, 0, 4, 0, 0, 10, 30, 0, 0, 0, 255);
  EXPECT_EQ(Snapshot(m_pkDst.get()), m_aBefore);
  // An empty clip rectangle.
  m_pkDst->m_uiClipMinX = 5;
  m_pkDst->m_uiClipMaxX = 4;
  m_pkDst->Blit(m_pkSrc.get(), 5, 4, 0, 0, 0, 0, Zelm_Bitmap::BLIT_NOCLIP, 255, 0);
  m_pkDst->StretchBlit(m_pkSrc.get(), 5, 4, 0, 0, 10, 8, 0, 0, 0, 255, 0);
  EXPECT_EQ(Snapshot(m_pkDst.get()), m_aBefore);
}

TEST_F(RleClipTest, StretchByWholeMultiples) {
  // 5 x 4 to 12 x 13: blocks of 2 x 3, the rest of the rectangle untouched.
  m_pkDst->StretchBlit(m_pkSrc.get(), 5, 4, 0, 0, 12, 13, 3, 4, Zelm_Bitmap::BLIT_BILINEAR, 255, 0);
  ExpectBlocks(0, 0, 5, 4, 3, 4, 2, 3);
  // One pixel to 40000 x 40000: only its part inside the clip is written.
  ResetDest();
  m_pkDst->SetCliprect(3, 2, 30, 20);
  m_pkDst->StretchBlit(m_pkSrc.get(), 1, 1, 2, 1, 40000, 40000, -20000, -100, 0, 255, 0);
  ExpectBlocks(2, 1, 1, 1, -20000, -100, 40000, 40000);
  // 65536 times saturates at 65535 instead of wrapping to 0.
  ResetDest();
  m_pkDst->StretchBlitAlpha(m_pkSrc.get(), nullptr, 1, 1, 4, 3, 65536, 65536, 0, 0, 0, 255);
  ExpectBlocks(4, 3, 1, 1, 0, 0, 65535, 65535);
}

TEST_F(RleClipTest, BlitClipsExactlyWithAndWithoutNoClip) {
  // Without BLIT_NOCLIP the rectangle is clipped to the image and the clip
  // rectangle first; with it, the driver still clips at the clip rectangle.
  m_pkDst->SetCliprect(4, 3, 9, 6);
  m_pkDst->Blit(m_pkSrc.get(), 9, 9, 1, 0, 2, 2, 0, 255, 0);
  ExpectBlocks(1, 0, 4, 4, 2, 2, 1, 1);
  ResetDest();
  m_pkDst->SetCliprect(4, 3, 9, 6);
  m_pkDst->BlitAlpha(m_pkSrc.get(), nullptr, 4, 4, 1, 0, 2, 2, Zelm_Bitmap::BLIT_NOCLIP, 255);
  ExpectBlocks(1, 0, 4, 4, 2, 2, 1, 1);
  // A clip rectangle reaching past the pixels: nothing is written outside
  // the bitmap.
  ResetDest();
  m_pkDst->m_uiClipMaxX = 1000;
  m_pkDst->m_uiClipMaxY = 1000;
  m_pkDst->StretchBlit(m_pkSrc.get(), 5, 4, 0, 0, 50, 40, 20, 18, Zelm_Bitmap::BLIT_NOCLIP, 255, 0);
  m_pkDst->SetCliprect(0, 0, 31, 23);
  ExpectBlocks(0, 0, 5, 4, 20, 18, 10, 10);
}

// --- Against an expansion of the image ------------------------------------------------

// Random images, encoded here, drawn from random source rectangles at
// random places and clip rectangles: at magnification 1 equal to the
// expanded image's plain blit, magnified equal to the expansion's blocks.
TEST_F(RleBlitTest, MatchesTheExpandedImage) {
  std::mt19937 kRng(20261214);
  for (int iRound = 0; iRound < 300; ++iRound) {
    const Zov_UInt w = 1 + kRng() % 40, h = 1 + kRng() % 12;
    const int iBits = kRng() % 2 ? 16 : 8;
    // Opaque colours and one transparent entry, in runs of random length.
    std::vector<uint32_t> kPal = OpaquePalette(iBits == 16 ? 300 : 40);
    kPal[3] &= 0x00FFFFFFu;
    std::vector<uint32_t> aIdx;
    while (aIdx.size() < size_t(w) * h) aIdx.insert(aIdx.end(), 1 + kRng() % 7, kRng() % kPal.size());
    aIdx.resize(size_t(w) * h);
    const Units kUnits = Encode(aIdx, iBits, kRng);
    ASSERT_EQ(Expand(kUnits), aIdx);
    Bytes kData = Rle(static_cast<uint8_t>(iBits), w, h, kPal, kUnits);
    ZelmTestBitmapPtr pkSrc = MakeRle(kData);

    const Zov_UInt sx = kRng() % w, sy = kRng() % h, sw = 1 + kRng() % (w - sx), sh = 1 + kRng() % (h - sy);
    const Zov_Int x = static_cast<Zov_Int>(kRng() % 40) - 10, y = static_cast<Zov_Int>(kRng() % 20) - 5;
    const Zov_UInt cx = kRng() % 24, cy = kRng() % 12;
    const Zov_UInt m = kRng() % 3 ? 1 : 1 + kRng() % 4, n = m == 1 ? 1 : 1 + kRng() % 4;
    SCOPED_TRACE(::testing::Message() << "round " << iRound << " image " << w << "x" << h << "/" << iBits << " src "
                                      << sx << "," << sy << " " << sw << "x" << sh << " at " << x << "," << y << " mag "
                                      << m << "x" << n);
    ZelmTestBitmapPtr pkGot = MakeDest(Zelm::BM_RGB565, 40, 20), pkWant = MakeDest(Zelm::BM_RGB565, 40, 20);
    pkGot->SetCliprect(cx, cy, cx + kRng() % 24, cy + kRng() % 12);
    pkWant->SetCliprect(pkGot->m_uiClipMinX, pkGot->m_uiClipMinY, pkGot->m_uiClipMaxX, pkGot->m_uiClipMaxY);
    if (m == 1) {
      pkGot->Blit(pkSrc.get(), sw, sh, sx, sy, x, y, 0, 255, 0);
      // The expansion as ARGB32, drawn by its own alpha.
      ZelmTestBitmapPtr pkExp = MakeBitmap(Zelm::BM_ARGB32, w, h);
      for (Zov_UInt i = 0; i < w * h; ++i) RleBlitPut(pkExp.get(), i % w, i / w, kPal[aIdx[i]]);
      pkWant->BlitAlpha(pkExp.get(), nullptr, sw, sh, sx, sy, x, y, 0, 255);
    } else {
      // A destination size a little above the multiple gives the same blocks.
      pkGot->StretchBlit(pkSrc.get(), sw, sh, sx, sy, sw * m + kRng() % sw, sh * n + kRng() % sh, x, y, 0, 255, 0);
      for (Zov_UInt dy = 0; dy < sh * n; ++dy)
        for (Zov_UInt dx = 0; dx < sw * m; ++dx) {
          const int64_t px = int64_t(x) + dx, py = int64_t(y) + dy;
          if (px < pkWant->m_uiClipMinX || px > pkWant->m_uiClipMaxX || py < pkWant->m_uiClipMinY ||
              py > pkWant->m_uiClipMaxY)
            continue;
          const uint32_t c = kPal[aIdx[(sy + dy / n) * w + sx + dx / m]];
          if (c >> 24) RleBlitPut(pkWant.get(), Zov_UInt(px), Zov_UInt(py), ColourIn(D_RGB565, c));
        }
    }
    ASSERT_EQ(Snapshot(pkGot.get()), Snapshot(pkWant.get()));
  }
}

// --- Hostile images -------------------------------------------------------------------

// Streams that end, point or count outside the data: the decoding stops
// where the data ends or the index is bad, what came before is drawn, and
// nothing is read past the data (each image is held in memory of exactly
// its size, so the sanitizers see any such read).
TEST_F(RleBlitTest, HostileStreamsStopInsideTheData) {
  const std::vector<uint32_t> kPal = OpaquePalette(4);
  auto With32 = [](Bytes v, size_t at, uint32_t x) {
    PelkFixture::Set32(v, at, x);
    return v;
  };
  const Bytes kGood = Rle(8, 4, 2, kPal, {3, 1, 0, 3, 2, 3, 0, 4, 2, 0, 0});
  const struct {
    const char* acName;
    Bytes kData;
    int iDrawn;  // pixels drawn from the start (-1: all eight as in kGood)
  } akCases[] = {
      {"whole image", kGood, -1},
      {"run index outside the palette", Rle(8, 4, 2, kPal, {3, 4, 5, 1, 0, 0}), 0},
      {"literal index outside the palette", Rle(8, 4, 2, kPal, {2, 1, 0, 3, 2, 9, 1, 0, 0}), 3},
      {"literal longer than the data", Rle(8, 4, 2, kPal, {2, 1, 0, 200, 2, 3}), 2},
      {"run without its index", Rle(8, 4, 2, kPal, {2, 1, 5}), 2},
      {"no end marker", Rle(8, 4, 2, kPal, {5, 2}), 5},
      {"empty stream", Rle(8, 4, 2, kPal, {}), 0},
      {"16-bit literal past the data", Rle(16, 4, 2, kPal, {1, 3, 0, 65535, 1}), 1},
      {"16-bit index 65535", Rle(16, 4, 2, kPal, {1, 1, 7, 65535, 0, 0}), 1},
      {"header wider than the tokens", With32(Rle(8, 4, 2, kPal, {8, 1, 0, 0}), PelkFixture::RLE_WIDTH, 0x7FFFFFFF), 4},
      {"palette past the data", With32(kGood, PelkFixture::RLE_COLORS, 0x40000000), 0},
      {"tokens start past the data", With32(kGood, PelkFixture::RLE_START, 0x7FFFFFFF), 0},
      {"tokens start inside the palette", With32(kGood, PelkFixture::RLE_START, 44), 0},
      {"16-bit units on an odd offset",
       [] {
         Bytes v = Rle(16, 4, 2, OpaquePalette(4), {8, 1, 0, 0});
         v.insert(v.begin() + 56, 0);
         PelkFixture::Set32(v, PelkFixture::RLE_START, 57);
         return v;
       }(),
       0},
  };
  for (const auto& k : akCases) {
    for (Zov_UInt uiCut : {0u, 1u}) {
      SCOPED_TRACE(std::string(k.acName) + (uiCut ? " cut by a byte" : ""));
      if (uiCut && k.kData.size() <= 44) continue;
      Bytes kExact(k.kData.begin(), k.kData.end() - uiCut);
      kExact.shrink_to_fit();
      ZelmTestBitmapPtr pkSrc = MakeRle(kExact);
      for (Zov_UInt uiMag : {1u, 3u}) {
        ZelmTestBitmapPtr pkDst = MakeDest(Zelm::BM_RGB32, 16, 8);
        const std::vector<uint32_t> aBefore = Snapshot(pkDst.get());
        pkDst->StretchBlitAlpha(pkSrc.get(), nullptr, 4, 2, 0, 0, 4 * uiMag, 2 * uiMag, 0, 0, 0, 200);
        pkDst->StretchBlit(pkSrc.get(), 4, 2, 0, 0, 4 * uiMag, 2 * uiMag, 0, 0, 0, 255, 0);
        EXPECT_FALSE(pkSrc->IsLocked());
        if (uiCut) continue;  // what a cut image draws depends on where the cut falls
        const std::vector<uint32_t> aIdx = Expand(Units(kGood.begin() + 56, kGood.end()));
        for (Zov_UInt i = 0; i < 8; ++i) {
          const bool bDrawn = k.iDrawn < 0 || static_cast<int>(i) < k.iDrawn;
          const Zov_UInt x = (i % 4) * uiMag, y = (i / 4) * uiMag;
          if (k.iDrawn < 0) {
            ASSERT_EQ(RleBlitGet(pkDst.get(), x, y), kPal[aIdx[i]] & 0xFFFFFFu) << i;
          } else if (!bDrawn) {
            ASSERT_EQ(RleBlitGet(pkDst.get(), x, y), aBefore[y * 16 + x]) << i;
          } else {
            ASSERT_NE(RleBlitGet(pkDst.get(), x, y), aBefore[y * 16 + x]) << i;
          }
        }
      }
    }
  }
}

TEST_F(RleBlitTest, SourcesWithoutUsableDataDrawNothingAndUnlock) {
  Bytes kImage = Rle(8, 2, 2, OpaquePalette(2), {4, 1, 0, 0});
  ZelmTestBitmapPtr pkDst = MakeDest(Zelm::BM_RGB565, 4, 4);
  const std::vector<uint32_t> aBefore = Snapshot(pkDst.get());
  // No image data: Lock hands out null.
  ZelmTestBitmapPtr pkNoData(new NoDataRLE8(m_pkScreen));
  // Data of unknown size, a 16-bit type over an 8-bit image, and a size
  // smaller than the header.
  ZelmTestBitmapPtr pkNoSize(m_pkScreen->CreateBitmap(Zelm::BM_RGB32RLE8, 2, 2, Zelm::BBT_ROM, kImage.data()));
  ZelmTestBitmapPtr pkWrongUnit = MakeRle(kImage, Zelm::BM_RGB32RLE16);
  ZelmTestBitmapPtr pkShort = MakeRle(kImage);
  dynamic_cast<Zelm_BitmapRGB32RLE*>(pkShort.get())->SetImageSize(30);
  for (Zelm_Bitmap* pk : {pkNoData.get(), pkNoSize.get(), pkWrongUnit.get(), pkShort.get()}) {
    pkDst->Blit(pk, 2, 2, 0, 0, 0, 0, 0, 255, 0);
    pkDst->BlitAlpha(pk, nullptr, 2, 2, 0, 0, 0, 0, 0, 128);
    pkDst->StretchBlit(pk, 2, 2, 0, 0, 4, 4, 0, 0, 0, 255, 0);
    EXPECT_FALSE(pk->IsLocked());
  }
  EXPECT_EQ(Snapshot(pkDst.get()), aBefore);
  // The same image with its size draws (the cases above failed for their
  // own reason only).
  ZelmTestBitmapPtr pkGood = MakeRle(kImage);
  pkDst->Blit(pkGood.get(), 2, 2, 0, 0, 0, 0, 0, 255, 0);
  EXPECT_NE(Snapshot(pkDst.get()), aBefore);
}

}  // namespace
