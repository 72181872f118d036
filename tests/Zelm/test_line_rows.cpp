// Solid anti-aliased lines along an axis draw the columns away from their
// ends a line's width at a time (RenderFullRows2Edge) instead of column by
// column: against the per-column span renderer (RenderSpan2Edge), for both
// orientations, fractional edges, clip ranges, columns partly outside the
// bitmap, RGB565 (whose blend ends are exact) and ARGB32 (which blends at
// full weight too).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

// One trial: n columns of one span, drawn by both renderers into copies of
// the same random pixels.
// Counts the trials that drew something.
template <class P, class A, bool tpl_bH>
void Trial(Zelm_Bitmap* pkA, Zelm_Bitmap* pkB, std::mt19937& rng, bool bClip, int& riDrawn) {
  typedef Zelm_SpanRenderAA<P, P*, P, A, tpl_bH> R;
  const size_t uiBytes = static_cast<size_t>(pkA->m_uiPitch) * pkA->m_uiHeight;
  for (size_t i = 0; i < uiBytes; ++i) static_cast<uint8_t*>(pkA->m_pkData)[i] = static_cast<uint8_t>(rng());
  std::memcpy(pkB->m_pkData, pkA->m_pkData, uiBytes);
  const std::vector<uint8_t> kBefore(static_cast<uint8_t*>(pkA->m_pkData), static_cast<uint8_t*>(pkA->m_pkData) + uiBytes);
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

}  // namespace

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
