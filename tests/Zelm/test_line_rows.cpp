// Solid anti-aliased lines along an axis draw the columns away from their
// ends a line's width at a time (RenderFullRows2Edge) instead of column by
// column: against the per-column span renderer (RenderSpan2Edge), for both
// orientations, fractional edges, clip ranges, columns partly outside the
// bitmap, RGB565 (whose blend ends are exact) and ARGB32 (which blends at
// full weight too). Thin lines along an axis take their steps as runs
// (RenderPixels) instead of step by step (RenderPixel): against the steps,
// the same way; and RGB565's column loop against its pixel blend.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Linedraw.h"
#include "Zelm_PixelARGB32_Access.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zelm_Screen.h"
#include "ZelmTestFixture.h"

namespace {

using LineRowsTest = ZelmTestScreenFixture<Zelm::BM_RGB565, 8, 8>;

// Fills pkA with random bytes, copies them into pkB (of the same size) and
// returns them.
std::vector<uint8_t> RandomTwins(Zelm_Bitmap* pkA, Zelm_Bitmap* pkB, std::mt19937& rng) {
  const size_t uiBytes = static_cast<size_t>(pkA->m_uiPitch) * pkA->m_uiHeight;
  for (size_t i = 0; i < uiBytes; ++i) static_cast<uint8_t*>(pkA->m_pkData)[i] = static_cast<uint8_t>(rng());
  std::memcpy(pkB->m_pkData, pkA->m_pkData, uiBytes);
  return std::vector<uint8_t>(static_cast<uint8_t*>(pkA->m_pkData), static_cast<uint8_t*>(pkA->m_pkData) + uiBytes);
}

// One trial: n columns of one span, drawn by both renderers into copies of
// the same random pixels.
// Counts the trials that drew something.
template <class P, class A, bool tpl_bH>
void Trial(Zelm_Bitmap* pkA, Zelm_Bitmap* pkB, std::mt19937& rng, bool bClip, int& riDrawn) {
  typedef Zelm_SpanRenderAA<P, P*, P, A, tpl_bH> R;
  const std::vector<uint8_t> kBefore = RandomTwins(pkA, pkB, rng);
  const size_t uiBytes = kBefore.size();
  const Zov_Int iMajN = static_cast<Zov_Int>(tpl_bH ? pkA->m_uiHeight : pkA->m_uiWidth);
  const Zov_Int iMinN = static_cast<Zov_Int>(tpl_bH ? pkA->m_uiWidth : pkA->m_uiHeight);
  Zelm_Line_span s;
  s.iMaj = static_cast<Zov_Int>(rng() % (iMajN + 6)) - 3;
  s.fxTop = static_cast<Zov_Fixed>(rng() % ((iMinN + 4) << 16)) - (2 << 16);
  s.fxBottom = s.fxTop + static_cast<Zov_Fixed>(rng() % (9 << 16));
  if (rng() % 4 == 0) s.fxBottom &= ~0xFFFF;  // a last row without coverage
  s.fxD0 = 5 << 16;
  s.fxStepD = 0;
  const Zov_Int n = 1 + static_cast<Zov_Int>(rng() % (iMajN + 4));
  const Zelm_Line_clipRange kClip = {static_cast<Zov_Fixed>(rng() % (6 << 16)),
                                     static_cast<Zov_Fixed>((iMinN - 3) << 16) + static_cast<Zov_Fixed>(rng() % 0x20000)};
  const P c = static_cast<P>(rng());
  const Zov_Fixed fxL = 100 << 16;  // every column's coverage by the ends is full
  for (Zov_Int i = 0; i < n; ++i) {
    Zelm_Line_span t = s;
    t.iMaj = s.iMaj + i;
    if (bClip)
      R::RenderSpan2Edge(pkA, c, t, fxL, kClip);
    else
      R::RenderSpan2Edge(pkA, c, t, fxL);
  }
  Zov_Int y0 = s.fxTop >> 16, y1 = s.fxBottom >> 16;
  if (y1 > y0 && (!bClip || R::ClipRows(s, kClip, y0, y1))) R::RenderFullRows2Edge(pkB, c, s, n, y0, y1);
  if (std::memcmp(pkA->m_pkData, kBefore.data(), uiBytes) != 0) ++riDrawn;
  ASSERT_EQ(std::memcmp(pkA->m_pkData, pkB->m_pkData, uiBytes), 0)
      << "H " << tpl_bH << " clip " << bClip << " maj " << s.iMaj << " n " << n << " top " << s.fxTop << " bottom "
      << s.fxBottom;
}

// One trial of a thin line's steps at one minor position: n steps of the
// per-step renderer (RenderPixel) against the run form (RenderPixels), with
// and without the clipped rows' limits, the minor fraction 0 in a quarter of
// the trials, and the colour's channels at their ends now and then.
template <class P, class A, bool tpl_bH>
void ThinTrial(Zelm_Bitmap* pkA, Zelm_Bitmap* pkB, std::mt19937& rng, bool bClip, int& riDrawn) {
  typedef Zelm_SpanRenderAA<P, P*, P, A, tpl_bH> R;
  const std::vector<uint8_t> kBefore = RandomTwins(pkA, pkB, rng);
  const size_t uiBytes = kBefore.size();
  const Zov_Int iMajN = static_cast<Zov_Int>(tpl_bH ? pkA->m_uiHeight : pkA->m_uiWidth);
  const Zov_Int iMinN = static_cast<Zov_Int>(tpl_bH ? pkA->m_uiWidth : pkA->m_uiHeight);
  const Zov_Int iMaj = static_cast<Zov_Int>(rng() % iMajN);
  const Zov_Int n = 1 + static_cast<Zov_Int>(rng() % (iMajN - iMaj));
  // Unclipped steps stay inside: the lower row only where it exists.
  Zov_Fixed fxPos = static_cast<Zov_Fixed>(rng() % ((iMinN - (bClip ? 0 : 1)) << 16));
  if (rng() % 4 == 0) fxPos &= ~0xFFFF;
  const Zov_Int iMinRow = static_cast<Zov_Int>(rng() % 4), iMaxRow = iMinN - 1 - static_cast<Zov_Int>(rng() % 4);
  const P aEnds[] = {0, static_cast<P>(~static_cast<P>(0))};
  const P c = rng() % 5 == 0 ? aEnds[rng() % 2] : static_cast<P>(rng());
  for (Zov_Int i = 0; i < n; ++i) {
    if (bClip)
      R::RenderPixel(pkA, c, iMaj + i, fxPos, iMinRow, iMaxRow);
    else
      R::RenderPixel(pkA, c, iMaj + i, fxPos);
  }
  if (bClip)
    R::RenderPixels(pkB, c, iMaj, static_cast<size_t>(n), fxPos, iMinRow, iMaxRow);
  else
    R::RenderPixels(pkB, c, iMaj, static_cast<size_t>(n), fxPos);
  if (std::memcmp(pkA->m_pkData, kBefore.data(), uiBytes) != 0) ++riDrawn;
  ASSERT_EQ(std::memcmp(pkA->m_pkData, pkB->m_pkData, uiBytes), 0)
      << "H " << tpl_bH << " clip " << bClip << " maj " << iMaj << " n " << n << " pos " << fxPos << " rows "
      << iMinRow << "-" << iMaxRow;
}

// One span of a wide line (rows y0 to y1 of column iMaj) as the short-run
// renderer draws it, against its per-pixel form written out: each row's
// coverage by the line's ends (Zelm_LineCov of its distance d) limits the
// coverage by the span's own edges, a last row on the span's lower boundary
// is left alone. Distances that stay a pixel inside both ends, that cross an
// end, and that lie wholly outside, with steps of either sign.
template <class P, class A, bool tpl_bH>
void SpanTrial(Zelm_Bitmap* pkA, Zelm_Bitmap* pkB, std::mt19937& rng, bool bClip, int& riDrawn) {
  typedef Zelm_SpanRenderAA<P, P*, P, A, tpl_bH> R;
  const std::vector<uint8_t> kBefore = RandomTwins(pkA, pkB, rng);
  const size_t uiBytes = kBefore.size();
  const Zov_Int iMajN = static_cast<Zov_Int>(tpl_bH ? pkA->m_uiHeight : pkA->m_uiWidth);
  const Zov_Int iMinN = static_cast<Zov_Int>(tpl_bH ? pkA->m_uiWidth : pkA->m_uiHeight);
  Zelm_Line_span s;
  s.iMaj = static_cast<Zov_Int>(rng() % iMajN);
  s.fxTop = static_cast<Zov_Fixed>(rng() % ((iMinN + 4) << 16)) - (2 << 16);
  s.fxBottom = s.fxTop + 0x10000 + static_cast<Zov_Fixed>(rng() % (8 << 16));
  if (rng() % 4 == 0) s.fxBottom &= ~0xFFFF;
  const Zov_Fixed fxL = static_cast<Zov_Fixed>(rng() % (12 << 16)) + 0x100;
  s.fxD0 = static_cast<Zov_Fixed>(rng() % (16 << 16)) - (2 << 16);
  s.fxStepD = static_cast<Zov_Fixed>(rng() % 0x20000) - 0x10000;
  if (rng() % 3 == 0) s.fxStepD >>= 6;  // steep lines: d changes little over a span
  const Zelm_Line_clipRange kClip = {static_cast<Zov_Fixed>(rng() % (6 << 16)),
                                     static_cast<Zov_Fixed>((iMinN - 3) << 16) + static_cast<Zov_Fixed>(rng() % 0x20000)};
  const P c = static_cast<P>(rng());
  if (bClip)
    R::RenderSpan2Edge(pkB, c, s, fxL, kClip);
  else
    R::RenderSpan2Edge(pkB, c, s, fxL);
  // The per-pixel form.
  const Zov_Int yt = s.fxTop >> 16, yb = s.fxBottom >> 16;
  Zov_Int y0 = yt, y1 = yb;
  if (!bClip || R::ClipRows(s, kClip, y0, y1)) {
    for (Zov_Int y = y0 < 0 ? 0 : y0; y <= y1 && y < iMinN; ++y) {
      const Zov_Int iCov = Zelm_LineCov(R::RowDistance(s, y), fxL);
      if (iCov < 0 || (y == yb && (s.fxBottom & 0xFF00) == 0)) continue;
      Zov_Int iEdge = 255;
      if (y == yt) iEdge = 255 - static_cast<Zov_Int>((s.fxTop >> 8) & 255);
      else if (y == yb) iEdge = (s.fxBottom >> 8) & 255;
      P* p = nullptr;
      A::GetOffset(pkA, tpl_bH ? y : s.iMaj, tpl_bH ? s.iMaj : y, p);
      R::Mix(p, c, iEdge < iCov ? iEdge : iCov);
    }
  }
  if (std::memcmp(pkA->m_pkData, kBefore.data(), uiBytes) != 0) ++riDrawn;
  ASSERT_EQ(std::memcmp(pkA->m_pkData, pkB->m_pkData, uiBytes), 0)
      << "H " << tpl_bH << " clip " << bClip << " top " << s.fxTop << " bottom " << s.fxBottom << " d0 " << s.fxD0
      << " step " << s.fxStepD << " L " << fxL;
}

}  // namespace

namespace {

// Runs a trial in both orientations, clipped and not, on two RGB565 and two
// ARGB32 bitmaps that kMake makes, and asks for enough trials that changed
// pixels.
template <template <class, class, bool> class tpl_Trial>
void RunTrials(const std::function<ZelmTestBitmapPtr(Zov_UInt)>& kMake, unsigned int uiSeed, int iTrials,
               int iMinDrawn) {
  std::mt19937 rng(uiSeed);
  for (Zov_UInt uiType : {Zelm::BM_RGB565, Zelm::BM_ARGB32}) {
    ZelmTestBitmapPtr pkA = kMake(uiType), pkB = kMake(uiType);
    ASSERT_TRUE(pkA && pkB);
    int iDrawn = 0;
    for (int k = 0; k < iTrials; ++k) {
      const bool bClip = k % 2 != 0;
      if (uiType == Zelm::BM_RGB565) {
        tpl_Trial<uint16_t, Zelm_PixelRGB565_Access, false>::Run(pkA.get(), pkB.get(), rng, bClip, iDrawn);
        tpl_Trial<uint16_t, Zelm_PixelRGB565_Access, true>::Run(pkA.get(), pkB.get(), rng, bClip, iDrawn);
      } else {
        tpl_Trial<Zov_UInt, Zelm_PixelARGB32_Access, false>::Run(pkA.get(), pkB.get(), rng, bClip, iDrawn);
        tpl_Trial<Zov_UInt, Zelm_PixelARGB32_Access, true>::Run(pkA.get(), pkB.get(), rng, bClip, iDrawn);
      }
      if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(iDrawn, iMinDrawn) << "type " << uiType;
  }
}

template <class P, class A, bool tpl_bH>
struct SpanTrials {
  static void Run(Zelm_Bitmap* pkA, Zelm_Bitmap* pkB, std::mt19937& rng, bool bClip, int& riDrawn) {
    SpanTrial<P, A, tpl_bH>(pkA, pkB, rng, bClip, riDrawn);
  }
};

template <class P, class A, bool tpl_bH>
struct ThinTrials {
  static void Run(Zelm_Bitmap* pkA, Zelm_Bitmap* pkB, std::mt19937& rng, bool bClip, int& riDrawn) {
    ThinTrial<P, A, tpl_bH>(pkA, pkB, rng, bClip, riDrawn);
  }
};

}  // namespace

TEST_F(LineRowsTest, ShortRunSpansGiveThePixelsOfTheirPerPixelForm) {
  RunTrials<SpanTrials>([this](Zov_UInt uiType) { return MakeBitmap(uiType, 37, 23); }, 53, 600, 300);
}

TEST_F(LineRowsTest, ThinLineRunsGiveThePixelsOfItsSteps) {
  RunTrials<ThinTrials>([this](Zov_UInt uiType) { return MakeBitmap(uiType, 37, 23); }, 43, 300, 500);
}

// The RGB565 column loop against the format's own blend, pixel by pixel, at
// the weights' ends and between, into rows with spare pixels between them.
TEST(LineRowsColumn, RGB565ColumnMixesAsThePixelBlend) {
  std::mt19937 rng(47);
  const size_t uiPitch = 7 * 2, n = 33;
  for (int iAlpha : {0, 1, 2, 127, 128, 129, 254, 255}) {
    for (int k = 0; k < 20; ++k) {
      std::vector<uint16_t> kA(7 * n), kB;
      for (uint16_t& us : kA) us = static_cast<uint16_t>(rng());
      kB = kA;
      const uint16_t c = static_cast<uint16_t>(k == 0 ? 0 : (k == 1 ? 0xFFFF : rng()));
      const size_t m = 1 + rng() % n;
      ZelmRGB565Rows::BlendColumn(kA.data() + 3, uiPitch, m, c, static_cast<uint8_t>(iAlpha));
      for (size_t i = 0; i < m; ++i)
        Zelm_PixelRGB565_Access::BlendPixel(kB.data() + 3 + i * 7, c, static_cast<Zov_UByte>(iAlpha));
      ASSERT_EQ(kA, kB) << "alpha " << iAlpha << " colour " << c << " rows " << m;
    }
  }
}

TEST_F(LineRowsTest, RowsGiveThePixelsOfTheColumns) {
  std::mt19937 rng(41);
  for (Zov_UInt uiType : {Zelm::BM_RGB565, Zelm::BM_ARGB32}) {
    ZelmTestBitmapPtr pkA = MakeBitmap(uiType, 37, 23), pkB = MakeBitmap(uiType, 37, 23);
    ASSERT_TRUE(pkA && pkB);
    int iDrawn = 0;
    for (int k = 0; k < 300; ++k) {
      const bool bClip = k % 2 != 0;
      if (uiType == Zelm::BM_RGB565) {
        Trial<uint16_t, Zelm_PixelRGB565_Access, false>(pkA.get(), pkB.get(), rng, bClip, iDrawn);
        Trial<uint16_t, Zelm_PixelRGB565_Access, true>(pkA.get(), pkB.get(), rng, bClip, iDrawn);
      } else {
        Trial<Zov_UInt, Zelm_PixelARGB32_Access, false>(pkA.get(), pkB.get(), rng, bClip, iDrawn);
        Trial<Zov_UInt, Zelm_PixelARGB32_Access, true>(pkA.get(), pkB.get(), rng, bClip, iDrawn);
      }
      if (HasFatalFailure()) return;
    }
    EXPECT_GT(iDrawn, 300) << "type " << uiType;
  }
}
