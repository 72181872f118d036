// The 32-bit destinations' row loops, several pixels a step, against the
// per-pixel forms of the independent model (Zelm32TestModel.h): random
// pixels over odd widths (the vector groups, their padded ends, rows of one
// pixel), unaligned starts, every alpha edge value, and coverage in runs of
// 0 and 255 as well as mixed, so that skipped and stored groups are met.
// The rows run in the form this processor takes (ZelmARGB32Rows::Variant).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "Zelm32TestModel.h"
#include "Zelm_ARGB32Rows.h"
#include "test_fast_loop_inputs.h"

namespace {

using namespace Zelm32Model;

using FastLoopInputs::Coverage;
using FastLoopInputs::kEdgeAlphas;
const size_t kWidths[] = {1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 33, 71, 257};
const size_t kStarts[] = {0, 1, 3};

// Pixels whose alpha is often 0 or 255.
std::vector<uint32_t> Words(std::mt19937& rng, size_t n) {
  std::vector<uint32_t> v(n);
  for (auto& p : v) {
    p = static_cast<uint32_t>(rng());
    const int k = static_cast<int>(rng() % 4);
    if (k == 0) p &= 0x00FFFFFFu;
    if (k == 1) p |= 0xFF000000u;
  }
  return v;
}
uint32_t Argb32FastLoopsWeight(uint32_t m, int ga) { return ga == 255 ? m : m * static_cast<uint32_t>(ga) / 255; }

}  // namespace

// The variant under test is named in the log, so that a failure says which
// instruction set computed it.
TEST(ARGB32FastRows, SourceByCoverageMatchesThePerPixelForm) {
  std::mt19937 rng(29);
  SCOPED_TRACE(ZelmARGB32Rows::Variant());
  for (size_t w : kWidths) {
    for (size_t x0 : kStarts) {
      for (int ga : kEdgeAlphas) {
        for (int iCase = 0; iCase < 4; ++iCase) {
          const bool bAlpha = iCase & 1, bA8 = iCase & 2;
          std::vector<uint32_t> d = Words(rng, w + 8), e = d;
          const std::vector<uint32_t> s = Words(rng, w + 8);
          const std::vector<uint8_t> m8 = Coverage(rng, w + 8);
          if (bA8)
            ZelmARGB32Rows::BlendBy(bAlpha, ga == 255, d.data() + x0, s.data() + 1, m8.data() + 2, w,
                                    static_cast<uint8_t>(ga));
          else
            ZelmARGB32Rows::BlendBy(bAlpha, ga == 255, d.data() + x0, s.data() + 1, s.data() + 1, w,
                                    static_cast<uint8_t>(ga));
          for (size_t i = 0; i < w; ++i) {
            const uint32_t wt = Argb32FastLoopsWeight(bA8 ? m8[2 + i] : s[1 + i] >> 24, ga);
            if (wt != 0) e[x0 + i] = bAlpha ? Mix(e[x0 + i], s[1 + i], wt) : Mix32(e[x0 + i], s[1 + i], wt);
          }
          ASSERT_EQ(d, e) << "w=" << w << " x0=" << x0 << " alpha=" << ga << " argb32=" << bAlpha
                          << " a8 mask=" << bA8;
        }
      }
    }
  }
}

TEST(ARGB32FastRows, ColourThroughA8AndFillBlendMatchThePerPixelForm) {
  std::mt19937 rng(31);
  SCOPED_TRACE(ZelmARGB32Rows::Variant());
  for (size_t w : kWidths) {
    for (size_t x0 : kStarts) {
      for (bool bOpaqueDest : {false, true}) {
        // What the destination's view reads: RGB32 pixels as opaque.
        auto kRead = [bOpaqueDest](uint32_t p) { return bOpaqueDest ? Opaque(p) : p; };
        for (int ga : kEdgeAlphas) {
          const uint32_t c = static_cast<uint32_t>(rng());
          std::vector<uint32_t> d = Words(rng, w + 8), e = d;
          const std::vector<uint8_t> m = Coverage(rng, w + 8);
          ZelmARGB32Rows::ColourBy(bOpaqueDest, ga == 255, d.data() + x0, m.data() + 1, w, c,
                                   static_cast<uint8_t>(ga));
          for (size_t i = 0; i < w; ++i) {
            const uint32_t wt = Argb32FastLoopsWeight(m[1 + i], ga);
            if (wt != 0) e[x0 + i] = FillMix(kRead(e[x0 + i]), c, wt);
          }
          ASSERT_EQ(d, e) << "colour w=" << w << " x0=" << x0 << " alpha=" << ga << " rgb32=" << bOpaqueDest;
        }
        for (int a : {1, 127, 128, 254, static_cast<int>(1 + rng() % 254)}) {
          const uint32_t c = static_cast<uint32_t>(rng());
          std::vector<uint32_t> d = Words(rng, w + 8), e = d;
          ZelmARGB32Rows::FillBlend(bOpaqueDest, d.data() + x0, w, c, static_cast<uint8_t>(a));
          for (size_t i = 0; i < w; ++i) e[x0 + i] = FillMix(kRead(e[x0 + i]), c, static_cast<uint32_t>(a));
          ASSERT_EQ(d, e) << "fill w=" << w << " x0=" << x0 << " a=" << a << " rgb32=" << bOpaqueDest;
        }
      }
    }
  }
}

// The filtered stretch of ARGB32 into ARGB32 at global alpha 255 goes by
// rows (the horizontal mixes of each source row shared between destination
// rows, in strips of 256 columns): every pixel against the model's sample
// positions and 2 x 2 mix, on rectangles wider than a strip, enlarged by
// exactly two, by an uneven factor and shrunk, with the rest untouched. The
// sources are random, one word a row, or one word over the source rectangle
// with others beside it (a row of one word is made once and copied).
namespace {
using ARGB32BilinearRows = ZelmTestScreenFixture<Zelm::BM_ARGB32, 8, 8>;
}  // namespace

TEST_F(ARGB32BilinearRows, StretchMatchesTheModelAcrossStrips) {
  using namespace Zelm32Model;
  std::mt19937 rng(37);
  ZelmTestBitmapPtr pkSrc = MakeBitmap(Zelm::BM_ARGB32, 300, 41), pkDst = MakeBitmap(Zelm::BM_ARGB32, 640, 90);
  ASSERT_TRUE(pkSrc && pkDst);
  struct Geometry {
    int sx, sy, sw, sh, dx, dy, dw, dh;
  };
  const Geometry aGeom[] = {
      {0, 0, 300, 41, 5, 3, 613, 83},  // uneven enlargement over three strips, the whole source
      {149, 6, 150, 30, 1, 2, 300, 60},  // exactly two, odd source start
      {3, 1, 297, 39, 0, 0, 211, 20},  // shrunk
  };
  for (int iContent = 0; iContent < 3; ++iContent) {
    for (const Geometry& g : aGeom) {
      SCOPED_TRACE(::testing::Message() << "geometry " << (&g - aGeom) << " content " << iContent);
      std::vector<uint32_t> s = Words(rng, 300 * 41);
      const std::vector<uint32_t> d = Words(rng, 640 * 90);
      for (int i = 0; i < 300 * 41; ++i) {
        const int x = i % 300, y = i / 300;
        if (iContent == 1) s[i] = s[y * 300];
        if (iContent == 2 && x >= g.sx && x < g.sx + g.sw && y >= g.sy && y < g.sy + g.sh) s[i] = s[0];
      }
      for (int i = 0; i < 300 * 41; ++i) Put(pkSrc.get(), i % 300, i / 300, s[i]);
      for (int i = 0; i < 640 * 90; ++i) Put(pkDst.get(), i % 640, i / 640, d[i]);
      pkDst->StretchBlit(pkSrc.get(), g.sw, g.sh, g.sx, g.sy, g.dw, g.dh, g.dx, g.dy, Zelm_Bitmap::BLIT_BILINEAR, 255,
                         0);
      for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 640; ++x) {
          uint32_t e = d[y * 640 + x];
          if (x >= g.dx && x < g.dx + g.dw && y >= g.dy && y < g.dy + g.dh) {
            const int64_t fx = Sample(true, g.sw, g.dw, g.sx, x - g.dx), fy = Sample(true, g.sh, g.dh, g.sy, y - g.dy);
            const int ix = static_cast<int>(fx >> 16), iy = static_cast<int>(fy >> 16);
            const uint32_t p[4] = {s[iy * 300 + ix], s[iy * 300 + ix + 1], s[(iy + 1) * 300 + ix],
                                   s[(iy + 1) * 300 + ix + 1]};
            e = Block(Zelm::BM_ARGB32, p, static_cast<int>((fx >> 8) & 255), static_cast<int>((fy >> 8) & 255));
          }
          ASSERT_EQ(Get(pkDst.get(), x, y), e) << x << "," << y;
        }
      }
    }
  }
}
