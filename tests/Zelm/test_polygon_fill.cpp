// Solid and anti-aliased polygon filling into RGB565, through the bitmap's
// DrawPolygon and RenderPrimitivePoly. The solid fill is compared pixel by
// pixel with a row-sampling model written here in double precision (pixels
// whose decision lies within a hair of a boundary are left out); the
// anti-aliased fill with the exact area of the polygon inside every pixel,
// computed here by clipping the polygon against the pixel square.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_BitmapRGB565.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zelm_PolygonBuffers.h"
#include "Zelm_PolygonFill.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"
#include "Zelm_Texture.h"
#include "Zelm_Vector2.h"

// Work buffers far beyond any real bitmap must fail softly instead of aborting
// the test program, so the allocator may say no.
// (allocator_may_return_null is set for every test program, in
// tests/support/SanitizerDefaults.cpp.)

namespace {

typedef Zelm_RenderState RS;
typedef std::vector<Zelm_Coord2D> Outline;

const uint16_t kBack = 0x0000;
const uint16_t kInk = 0xFFFF;

// --- Independent models -----------------------------------------------------

int Widen(int v, int bits) { return bits == 5 ? (v << 3) | (v >> 2) : (v << 2) | (v >> 4); }
// The blend of the RGB565 format: weight 0..255 rounded up to even out of
// 256, each widened channel moved by floor(w * (b - a) / 256), narrowed by
// truncation.
uint16_t PolygonFillMix565(uint16_t c1, uint16_t c2, int a) {
  const int w = (a + 1) & 0x1FE;
  auto ch = [&](int shift, int bits) {
    const int mask = (1 << bits) - 1;
    const int x1 = Widen((c1 >> shift) & mask, bits), x2 = Widen((c2 >> shift) & mask, bits);
    const int v = x1 + static_cast<int>(std::floor(w * (x2 - x1) / 256.0));
    return (v >> (8 - bits)) << shift;
  };
  return static_cast<uint16_t>(ch(11, 5) | ch(5, 6) | ch(0, 5));
}

enum Cover { OUT = 0, IN = 1, UNSURE = 2 };

// Row r of the solid fill samples y = r + 0.5: an edge from ya to yb (ya <
// yb) takes part when ya < r + 0.5 <= yb. Between a pair of crossings xl, xr
// (even-odd), columns floor(xl + 0.1) .. floor(xr - 0.4) are filled when xr -
// xl > 0.5. Clipping to columns x0 .. x1 moves every crossing into [x0, x1 +
// 1] (the clipped outline runs along the clip edge where the outline left
// it). A decision within 1e-3 of its boundary gives UNSURE.
std::vector<int> SolidModel(const Outline& kPoly, int w, int h, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  if (x1 < 0) x1 = w - 1;
  if (y1 < 0) y1 = h - 1;
  const double eps = 1e-3;
  std::vector<int> out(static_cast<size_t>(w * h), OUT);
  const size_t n = kPoly.size();
  for (int r = y0; r <= y1; ++r) {
    const double ys = r + 0.5;
    std::vector<double> xs;
    bool bRowUnsure = false;
    for (size_t i = 0; i < n; ++i) {
      const Zelm_Coord2D& a = kPoly[(i + n - 1) % n];
      const Zelm_Coord2D& b = kPoly[i];
      double ya = a.y, yb = b.y, xa = a.x, xb = b.x;
      if (ya > yb) {
        std::swap(ya, yb);
        std::swap(xa, xb);
      }
      if (std::fabs(ys - ya) < eps || std::fabs(ys - yb) < eps) bRowUnsure = true;
      // Where the edge meets a clip edge the clipped outline has a vertex.
      for (double xe : {static_cast<double>(x0), x1 + 1.0})
        if ((xa - xe) * (xb - xe) < 0 && std::fabs(ya + (yb - ya) * (xe - xa) / (xb - xa) - ys) < eps)
          bRowUnsure = true;
      if (!(ya < ys && ys <= yb)) continue;
      const double x = xa + (xb - xa) * (ys - ya) / (yb - ya);
      xs.push_back(std::min(std::max(x, static_cast<double>(x0)), x1 + 1.0));
    }
    int* row = &out[static_cast<size_t>(r * w)];
    if (bRowUnsure) {
      for (int c = x0; c <= x1; ++c) row[c] = UNSURE;
      continue;
    }
    std::sort(xs.begin(), xs.end());
    auto mark = [&](int c, int v) {
      if (c < x0 || c > x1) return;
      if (v == UNSURE || row[c] == UNSURE)
        row[c] = UNSURE;
      else if (v == IN)
        row[c] = IN;
    };
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      const double xl = xs[i], xr = xs[i + 1];
      const double lo = xl + 0.1, hi = xr - 0.4;
      if (std::fabs((xr - xl) - 0.5) < eps) {
        for (int c = static_cast<int>(std::floor(lo)) - 1; c <= static_cast<int>(std::floor(hi)) + 1; ++c)
          mark(c, UNSURE);
        continue;
      }
      if (xr - xl <= 0.5) continue;
      const int iLo = static_cast<int>(std::floor(lo)), iHi = static_cast<int>(std::floor(hi));
      for (int c = iLo; c <= iHi; ++c) mark(c, IN);
      if (std::fabs(lo - std::round(lo)) < eps) {
        mark(static_cast<int>(std::round(lo)) - 1, UNSURE);
        mark(static_cast<int>(std::round(lo)), UNSURE);
      }
      if (std::fabs(hi - std::round(hi)) < eps) {
        mark(static_cast<int>(std::round(hi)) - 1, UNSURE);
        mark(static_cast<int>(std::round(hi)), UNSURE);
      }
    }
  }
  return out;
}

// Area of a convex polygon inside the pixel [c, c + 1] x [r, r + 1].
double Shoelace(const std::vector<std::pair<double, double> >& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto& u = p[i];
    const auto& v = p[(i + 1) % p.size()];
    a += u.first * v.second - v.first * u.second;
  }
  return std::fabs(a) / 2;
}
double PixelArea(const Outline& kPoly, int c, int r) {
  typedef std::pair<double, double> P;
  std::vector<P> poly;
  for (const auto& v : kPoly) poly.push_back(P(v.x, v.y));
  auto clip = [&](int axis, double e, bool keepGreater) {
    std::vector<P> outv;
    for (size_t i = 0; i < poly.size(); ++i) {
      const P& a = poly[(i + poly.size() - 1) % poly.size()];
      const P& b = poly[i];
      const double va = axis ? a.second : a.first, vb = axis ? b.second : b.first;
      const bool ia = keepGreater ? va >= e : va <= e, ib = keepGreater ? vb >= e : vb <= e;
      if (ia != ib) {
        const double t = (e - va) / (vb - va);
        outv.push_back(P(a.first + t * (b.first - a.first), a.second + t * (b.second - a.second)));
      }
      if (ib) outv.push_back(b);
    }
    poly = outv;
  };
  clip(0, c, true);
  if (!poly.empty()) clip(0, c + 1, false);
  if (!poly.empty()) clip(1, r, true);
  if (!poly.empty()) clip(1, r + 1, false);
  return poly.size() < 3 ? 0.0 : Shoelace(poly);
}

// A random convex polygon: points on an ellipse at sorted random angles.
Outline RandomConvex(std::mt19937& rng, double cx, double cy, double rx, double ry, int n) {
  std::uniform_real_distribution<double> ang(0, 2 * M_PI);
  std::vector<double> a;
  for (int i = 0; i < n; ++i) a.push_back(ang(rng));
  std::sort(a.begin(), a.end());
  Outline p;
  for (double t : a)
    p.push_back({static_cast<float>(cx + rx * std::cos(t)), static_cast<float>(cy + ry * std::sin(t))});
  return p;
}

Outline Star(double cx, double cy, double r) {
  Outline p;
  for (int i = 0; i < 5; ++i) {
    const double t = -M_PI / 2 + i * 4 * M_PI / 5;  // every second point of a pentagon
    p.push_back({static_cast<float>(cx + r * std::cos(t)), static_cast<float>(cy + r * std::sin(t))});
  }
  return p;
}

Outline Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// --- Fixture ---------------------------------------------------------------

class PolygonFillTest : public ::testing::Test {
 protected:
  static const int W = 64, H = 48;

  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, W, H, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
    m_pkBmp = m_pkScreen->GetBuffer(0);
    ASSERT_NE(m_pkBmp, nullptr);
    ASSERT_EQ(m_pkBmp->GetType(), static_cast<Zov_UInt>(Zelm::BM_RGB565));
    Clear(kBack);
  }
  void TearDown() override {
    if (m_pkScreen) m_pkScreen->Release();
    Zelm::Exit();
  }

  void Clear(uint16_t c) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) Px(x, y) = c;
  }
  uint16_t& Px(int x, int y) {
    return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(m_pkBmp->m_pkData) + y * m_pkBmp->m_uiPitch)[x];
  }
  std::vector<uint16_t> Pixels() {
    std::vector<uint16_t> v;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) v.push_back(Px(x, y));
    return v;
  }
  void Draw(Outline kPoly, Zov_Flag ulFlags, uint16_t c = kInk) {
    m_pkBmp->DrawPolygon(kPoly.data(), static_cast<Zov_UInt>(kPoly.size()), c, ulFlags);
  }
  void SetAlpha(int a) {
    m_pkScreen->RenderState.Set(RS::ALPHAENABLE, true);
    m_pkScreen->RenderState.Set(RS::ALPHA, a);
  }
  // Compare the solid fill (ink on background) with the model; returns the
  // number of sure pixels that differ.
  int SolidMismatches(const Outline& kPoly, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
    const std::vector<int> model = SolidModel(kPoly, W, H, x0, y0, x1, y1);
    int iBad = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int m = model[static_cast<size_t>(y * W + x)];
        if (m == UNSURE) continue;
        const uint16_t want = m == IN ? kInk : kBack;
        if (Px(x, y) != want && iBad++ < 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << Px(x, y) << " want " << want;
      }
    return iBad;
  }
  static bool ScanBufferClear() {
    for (Zov_UInt i = 0; i < g_pkScans_count; ++i)
      if (g_pkScans[i]) return false;
    return true;
  }

  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
  Zelm_Bitmap* m_pkBmp = nullptr;
};

// --- Solid fill --------------------------------------------------------------

TEST_F(PolygonFillTest, SquaresAtIntegerAndHalfPixelPositions) {
  struct Case {
    float x0, y0, x1, y1;
    int cx0, cx1, cy0, cy1;  // filled columns and rows, inclusive
  };
  const Case aCases[] = {
      {10, 10, 20, 20, 10, 19, 10, 19},          // integer corners: 10 x 10 pixels
      {10, 10.5f, 20, 20.5f, 10, 19, 11, 20},    // centre on the top edge out, on the bottom edge in
      {10.5f, 10, 20.5f, 20, 10, 20, 10, 19},    // columns floor(xl + 0.1) .. floor(xr - 0.4)
      {10.3f, 10.2f, 20.7f, 20.8f, 10, 20, 10, 20},
      {0, 0, 64, 48, 0, 63, 0, 47},              // the whole bitmap
  };
  for (const Case& k : aCases) {
    SCOPED_TRACE(testing::Message() << k.x0 << "," << k.y0 << " - " << k.x1 << "," << k.y1);
    Clear(kBack);
    Draw(Rect(k.x0, k.y0, k.x1, k.y1), Zelm_Bitmap::POLY_NONE);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const bool bIn = x >= k.cx0 && x <= k.cx1 && y >= k.cy0 && y <= k.cy1;
        ASSERT_EQ(Px(x, y), bIn ? kInk : kBack) << "(" << x << ", " << y << ")";
      }
    EXPECT_EQ(SolidMismatches(Rect(k.x0, k.y0, k.x1, k.y1)), 0);
  }
}

TEST_F(PolygonFillTest, DegenerateOutlinesDrawNothing) {
  const Outline aCases[] = {
      {{5, 10.6f}, {30, 10.7f}, {12, 11.4f}},  // crosses no row centre
      {{5, 5}, {5.4f, 5}, {5.4f, 30}, {5, 30}},  // narrower than half a pixel
      {{5, 5}, {30, 30}},                        // two vertices
  };
  // (The anti-aliased fill covers the thin ones partly; only the solid fill
  // samples rows and spans.)
  for (const Outline& k : aCases) {
    Draw(k, Zelm_Bitmap::POLY_NONE);
    Draw(k, Zelm_Bitmap::POLY_NOCLIP);
  }
  Draw(aCases[2], Zelm_Bitmap::POLY_ANTIALIAS);
  m_pkBmp->DrawPolygon(nullptr, 4, kInk, Zelm_Bitmap::POLY_NONE);
  const Outline kSquare = Rect(1, 1, 9, 9);
  m_pkBmp->DrawPolygon(kSquare.data(), 0, kInk, Zelm_Bitmap::POLY_NONE);
  for (uint16_t p : Pixels()) ASSERT_EQ(p, kBack);
}

TEST_F(PolygonFillTest, StarIsFilledByEvenOdd) {
  const Outline kStar = Star(32, 24, 20);
  for (Zov_Flag f : {Zov_Flag(Zelm_Bitmap::POLY_NONE), Zov_Flag(Zelm_Bitmap::POLY_ANTIALIAS)}) {
    Clear(kBack);
    Draw(kStar, f);
    // The pentagon in the middle is covered twice: empty.
    for (int y = 21; y <= 26; ++y)
      for (int x = 29; x <= 34; ++x) EXPECT_EQ(Px(x, y), kBack) << f << " (" << x << ", " << y << ")";
    // The tips are filled.
    EXPECT_EQ(Px(32, 8), kInk) << f;
    EXPECT_NE(Px(14, 18), kBack) << f;
    if (f == Zelm_Bitmap::POLY_NONE) {
      EXPECT_EQ(SolidMismatches(kStar), 0);
    }
  }
}

TEST_F(PolygonFillTest, RandomOutlinesMatchTheRowModel) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> ux(-4, W + 4), uy(-4, H + 4);
  for (int iCase = 0; iCase < 150; ++iCase) {
    Outline k;
    const int n = 3 + iCase % 9;
    for (int i = 0; i < n; ++i) k.push_back({ux(rng), uy(rng)});
    Clear(kBack);
    Draw(k, Zelm_Bitmap::POLY_NONE);
    ASSERT_EQ(SolidMismatches(k), 0) << "case " << iCase;
  }
}

TEST_F(PolygonFillTest, GlobalAlphaOfTheRenderState) {
  const Outline kSquare = Rect(4, 4, 12, 12);
  const uint16_t kDst = 0x1234, kCol = 0xF81F;
  for (int a : {0, 1, 128, 254, 255}) {
    Clear(kDst);
    SetAlpha(a);
    Draw(kSquare, Zelm_Bitmap::POLY_USE_RENDERSTATE, kCol);
    EXPECT_EQ(Px(8, 8), a == 255 ? kCol : PolygonFillMix565(kDst, kCol, a)) << a;
    EXPECT_EQ(Px(3, 8), kDst);
    // Without the flag the render state is not read: opaque.
    Draw(kSquare, Zelm_Bitmap::POLY_NONE, kCol);
    EXPECT_EQ(Px(8, 8), kCol);
  }
  SetAlpha(0);
  Clear(kDst);
  Draw(kSquare, Zelm_Bitmap::POLY_USE_RENDERSTATE | Zelm_Bitmap::POLY_ANTIALIAS, kCol);
  for (uint16_t p : Pixels()) ASSERT_EQ(p, kDst);
}

// --- Flags -----------------------------------------------------------------

TEST_F(PolygonFillTest, FlagRouting) {
  const Outline kTri = {{5.3f, 3.7f}, {40.2f, 12.1f}, {17.6f, 40.4f}};
  auto bOnlyTwoValues = [&]() {
    for (uint16_t p : Pixels())
      if (p != kBack && p != kInk) return false;
    return true;
  };
  Draw(kTri, Zelm_Bitmap::POLY_HQAA);
  EXPECT_TRUE(bOnlyTwoValues()) << "HQAA alone is the solid fill";
  EXPECT_EQ(SolidMismatches(kTri), 0);
  Clear(kBack);
  Draw(kTri, Zelm_Bitmap::POLY_ANTIALIAS | Zelm_Bitmap::POLY_HQAA | Zelm_Bitmap::POLY_HINT_CW);
  EXPECT_FALSE(bOnlyTwoValues()) << "anti-aliased edges";

  // With texturing on, the render-state flag sends even an anti-aliased
  // polygon to the textured fill; without the flag texturing is not read.
  Zelm_Texture* pkTex = m_pkScreen->CreateTexture(Zelm::BM_RGB565, 4, 4, 0);
  ASSERT_NE(pkTex, nullptr);
  Zelm_Bitmap* pkLevel = pkTex->GetBitmap(0);
  ASSERT_NE(pkLevel, nullptr);
  for (int i = 0; i < 16; ++i) static_cast<uint16_t*>(pkLevel->m_pkData)[i] = 0x07E0;
  m_pkScreen->RenderState.Set(RS::TEXTURE, static_cast<void*>(pkTex));
  m_pkScreen->RenderState.Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_DIRECT));
  m_pkScreen->RenderState.Set(RS::TEXTUREENABLE, true);
  Clear(kBack);
  Draw(kTri, Zelm_Bitmap::POLY_ANTIALIAS);
  EXPECT_EQ(Px(20, 20), kInk);
  EXPECT_FALSE(bOnlyTwoValues());
  Clear(kBack);
  Draw(kTri, Zelm_Bitmap::POLY_ANTIALIAS | Zelm_Bitmap::POLY_USE_RENDERSTATE);
  for (uint16_t p : Pixels()) ASSERT_TRUE(p == kBack || p == 0x07E0) << std::hex << p;
  EXPECT_EQ(Px(20, 20), 0x07E0);
  m_pkScreen->RenderState.Set(RS::TEXTURE, static_cast<void*>(nullptr));
  pkTex->Release();
}

TEST_F(PolygonFillTest, ExtrudeDrawsTheOutlineMovedOutward) {
  Outline k = Rect(10, 10, 20, 20);  // clockwise on the screen
  const Outline kBefore = k;
  m_pkBmp->DrawPolygon(k.data(), 4, kInk, Zelm_Bitmap::POLY_EXTRUDE);
  // The caller's vertices stay as they were.
  for (size_t i = 0; i < k.size(); ++i) {
    EXPECT_EQ(k[i].x, kBefore[i].x);
    EXPECT_EQ(k[i].y, kBefore[i].y);
  }
  // The extruded outline (every corner moved by 1 / sqrt(2) in x and y) is
  // what was drawn.
  EXPECT_EQ(Px(9, 9), kInk);
  EXPECT_EQ(Px(20, 20), kInk);
  EXPECT_EQ(Px(8, 15), kBack);
}

TEST_F(PolygonFillTest, NoClipAntiAliasedOutsideTheClipRectangleDrawsNothing) {
  m_pkBmp->SetCliprect(0, 0, 40, 30);
  const Outline aCases[] = {
      {{-0.5f, 5}, {20, 5}, {20, 20}},
      {{5, 5}, {20, 5}, {20, 30 + 1.5f}},
      {{5, 5}, {41.2f, 5}, {20, 20}},
  };
  for (const Outline& k : aCases) {
    Draw(k, Zelm_Bitmap::POLY_ANTIALIAS | Zelm_Bitmap::POLY_NOCLIP);
    EXPECT_TRUE(ScanBufferClear());
  }
  for (uint16_t p : Pixels()) ASSERT_EQ(p, kBack);
  // On the clip rectangle's far edges the vertices are accepted.
  Draw({{0, 0}, {41, 0}, {41, 31}}, Zelm_Bitmap::POLY_ANTIALIAS | Zelm_Bitmap::POLY_NOCLIP);
  EXPECT_EQ(Px(39, 5), kInk);
  EXPECT_EQ(Px(41, 5), kBack);
  EXPECT_TRUE(ScanBufferClear());
}

// --- Faults ----------------------------------------------------------------

TEST_F(PolygonFillTest, NonFiniteVerticesAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Zov_Flag aFlags[] = {Zelm_Bitmap::POLY_NONE, Zelm_Bitmap::POLY_ANTIALIAS, Zelm_Bitmap::POLY_NOCLIP,
                             Zelm_Bitmap::POLY_NOCLIP | Zelm_Bitmap::POLY_ANTIALIAS, Zelm_Bitmap::POLY_EXTRUDE};
  for (float bad : {nan, inf, -inf}) {
    for (Zov_Flag f : aFlags) {
      Draw({{5, 5}, {30, 6}, {bad, 20}, {8, 25}}, f);
      Draw({{5, bad}, {30, 6}, {20, 20}}, f);
      EXPECT_TRUE(ScanBufferClear());
    }
  }
  for (uint16_t p : Pixels()) ASSERT_EQ(p, kBack);
  // A record shorter than x and y is no vertex list.
  const Outline kSquare = Rect(2, 2, 9, 9);
  m_pkBmp->RenderPrimitivePoly(kSquare.data(), 4, 4, Zelm_Bitmap::POLY_NONE, kInk);
  for (uint16_t p : Pixels()) ASSERT_EQ(p, kBack);
}

// With no-clip the caller promises the outline lies inside; a solid or
// anti-aliased fill that is lied to still never writes outside the bitmap.
TEST_F(PolygonFillTest, NoClipNeverWritesOutsideTheBitmap) {
  const int w = 20, h = 10, guard = 64;
  std::vector<uint16_t> kMem(static_cast<size_t>(w * h + 2 * guard), 0xBEEF);
  Zelm_Bitmap* pk = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, w, h, Zelm::BBT_RAM, kMem.data() + guard);
  ASSERT_NE(pk, nullptr);
  for (int i = 0; i < w * h; ++i) kMem[static_cast<size_t>(guard + i)] = kBack;
  const Outline aCases[] = {
      {{-30, -5}, {50, -3}, {45, 40}, {-10, 30}},
      {{-1e6f, 2}, {1e6f, 3}, {0, 8}},
      {{15, -1e7f}, {18, 1e7f}, {2, 5}},
      {{19.9f, 0}, {25, 0}, {25, 12}, {19.9f, 12}},
  };
  for (const Outline& k : aCases) {
    for (Zov_Flag f : {Zov_Flag(Zelm_Bitmap::POLY_NOCLIP), Zov_Flag(Zelm_Bitmap::POLY_NOCLIP | Zelm_Bitmap::POLY_ANTIALIAS)})
      pk->DrawPolygon(k.data(), static_cast<Zov_UInt>(k.size()), kInk, f);
  }
  for (int i = 0; i < guard; ++i) {
    ASSERT_EQ(kMem[static_cast<size_t>(i)], 0xBEEF) << "before the pixels";
    ASSERT_EQ(kMem[static_cast<size_t>(guard + w * h + i)], 0xBEEF) << "after the pixels";
  }
  // The broken promise is kept by clipping: the first case covers everything.
  for (int i = 0; i < w * h; ++i) ASSERT_EQ(kMem[static_cast<size_t>(guard + i)], kInk) << i;
  EXPECT_TRUE(ScanBufferClear());
  pk->Release();
}

TEST_F(PolygonFillTest, RandomPolygonsStayInsideTheClipRectangle) {
  const uint16_t kSentinel = 0xA5A5;
  const int x0 = 7, y0 = 5, x1 = 50, y1 = 37;
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> ux(-40, W + 40), uy(-40, H + 40), unit(0, 1);
  const Zov_Flag aFlags[] = {Zelm_Bitmap::POLY_NONE, Zelm_Bitmap::POLY_ANTIALIAS, Zelm_Bitmap::POLY_EXTRUDE,
                             Zelm_Bitmap::POLY_ANTIALIAS | Zelm_Bitmap::POLY_USE_RENDERSTATE};
  SetAlpha(200);
  for (int iCase = 0; iCase < 300; ++iCase) {
    Clear(kSentinel);
    m_pkBmp->SetCliprect(x0, y0, x1, y1);
    Outline k;
    const int n = 3 + iCase % 13;
    for (int i = 0; i < n; ++i) {
      // Some vertices on the clip edges exactly.
      float x = ux(rng), y = uy(rng);
      if (unit(rng) < 0.15f) x = unit(rng) < 0.5f ? x0 : x1 + 1.0f;
      if (unit(rng) < 0.15f) y = unit(rng) < 0.5f ? y0 : y1 + 1.0f;
      k.push_back({x, y});
    }
    Draw(k, aFlags[iCase % 4]);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (x < x0 || x > x1 || y < y0 || y > y1) {
          ASSERT_EQ(Px(x, y), kSentinel) << "case " << iCase << " (" << x << ", " << y << ")";
        }
    ASSERT_TRUE(ScanBufferClear()) << iCase;
    if (aFlags[iCase % 4] == Zelm_Bitmap::POLY_NONE) {
      // Inside the clip rectangle the clipped outline is the outline.
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
          if (Px(x, y) == kSentinel) Px(x, y) = kBack;
      ASSERT_EQ(SolidMismatches(k, x0, y0, x1, y1), 0) << iCase;
    }
  }
}

// --- Anti-aliased fill --------------------------------------------------------

// Coverage 0..1 read back from a white-on-black pixel: the mean of the
// coverages the blend maps to that pixel value (black is taken as empty and
// white as full: the interior is stored, not blended).
double PolygonFillCoverage(uint16_t p) {
  static std::vector<double> s_kTable;
  if (s_kTable.empty()) {
    std::vector<double> sum(65536, 0.0), count(65536, 0.0);
    for (int c = 0; c <= 255; ++c) {
      const uint16_t v = PolygonFillMix565(kBack, kInk, c);
      sum[v] += c / 255.0;
      count[v] += 1;
    }
    s_kTable.assign(65536, -1.0);
    for (int v = 0; v < 65536; ++v)
      if (count[static_cast<size_t>(v)] > 0) s_kTable[static_cast<size_t>(v)] = sum[static_cast<size_t>(v)] / count[static_cast<size_t>(v)];
  }
  return p == kBack ? 0.0 : (p == kInk ? 1.0 : s_kTable[p]);
}

TEST_F(PolygonFillTest, AntiAliasedCoverageMatchesTheExactArea) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> cx(20, W - 20), cy(16, H - 16), rad(4, 15);
  std::uniform_int_distribution<int> nv(3, 12);
  double worstSum = 0, sumErr = 0;
  int iEdgePixels = 0;
  for (int iCase = 0; iCase < 60; ++iCase) {
    const Outline k = RandomConvex(rng, cx(rng), cy(rng), rad(rng), rad(rng), nv(rng));
    Clear(kBack);
    Draw(k, Zelm_Bitmap::POLY_ANTIALIAS);
    ASSERT_TRUE(ScanBufferClear());
    double area = 0, perimeter = 0, covered = 0;
    for (size_t i = 0; i < k.size(); ++i) {
      const Zelm_Coord2D &a = k[i], &b = k[(i + 1) % k.size()];
      area += 0.5 * (static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y);
      perimeter += std::hypot(b.x - a.x, b.y - a.y);
    }
    area = std::fabs(area);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const double got = PolygonFillCoverage(Px(x, y));
        const double want = PixelArea(k, x, y);
        covered += got;
        // Per pixel within the sampling's reach: 30 samples and 16 distance
        // steps per pixel; vertex pixels are the coarsest.
        ASSERT_NEAR(got, want, 0.25) << "case " << iCase << " (" << x << ", " << y << ")";
        if (want > 0 && want < 1) {
          sumErr += std::fabs(got - want);
          ++iEdgePixels;
        }
        if (want == 0) {
          ASSERT_EQ(Px(x, y), kBack) << "case " << iCase << " (" << x << ", " << y << ")";
        }
      }
    worstSum = std::max(worstSum, std::fabs(covered - area) / perimeter);
    // The edge tables step the distance in 1/16 of a normal unit, which costs
    // up to about 1/16 pixel of area along every pixel of the outline.
    EXPECT_NEAR(covered, area, perimeter / 16 + 0.5) << "case " << iCase;
  }
  EXPECT_LT(sumErr / iEdgePixels, 0.05) << "mean error on edge pixels";
  EXPECT_LT(worstSum, 1.0 / 16);
}

TEST_F(PolygonFillTest, AntiAliasedInteriorIsStoredExactly) {
  const uint16_t kDst = 0x4208, kCol = 0x07E0;
  Clear(kDst);
  const Outline k = {{3.3f, 2.6f}, {60.7f, 3.2f}, {59.4f, 44.8f}, {2.9f, 45.1f}};
  Draw(k, Zelm_Bitmap::POLY_ANTIALIAS, kCol);
  int iBlended = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double a = PixelArea(k, x, y);
      if (a == 1.0 && x > 4 && x < 58 && y > 4 && y < 43) {
        ASSERT_EQ(Px(x, y), kCol) << x << "," << y;
      }
      if (a == 0.0) {
        ASSERT_EQ(Px(x, y), kDst) << x << "," << y;
      }
      if (Px(x, y) != kDst && Px(x, y) != kCol) ++iBlended;
    }
  EXPECT_GT(iBlended, 100);
  EXPECT_TRUE(ScanBufferClear());
}

TEST_F(PolygonFillTest, RefusedAntiAliasedPolygonLeavesNoTrace) {
  const Outline kGood = {{4.5f, 3.2f}, {50.1f, 20.7f}, {12.3f, 40.9f}};
  Draw(kGood, Zelm_Bitmap::POLY_ANTIALIAS);
  const std::vector<uint16_t> kAlone = Pixels();
  Clear(kBack);
  // Edges of this one are filed before the vertex below the bitmap refuses it.
  Draw({{10, 2}, {30, 12}, {20, 40}, {25, 200}}, Zelm_Bitmap::POLY_ANTIALIAS | Zelm_Bitmap::POLY_NOCLIP);
  EXPECT_TRUE(ScanBufferClear());
  for (uint16_t p : Pixels()) ASSERT_EQ(p, kBack);
  Draw(kGood, Zelm_Bitmap::POLY_ANTIALIAS);
  EXPECT_EQ(Pixels(), kAlone);
}

TEST_F(PolygonFillTest, WorkMemoryThatCannotBeHadDrawsNothing) {
#if defined(__SANITIZE_ADDRESS__)
  typedef Zelm_PixelRGB565_Access A;
  const Outline k = {{4.5f, 3.2f}, {50.1f, 20.7f}, {12.3f, 40.9f}};
  // Edge records for 2^31 vertices (the record stride 0 repeats one vertex).
  Zelm_Polydraw_AA<unsigned short, unsigned short*, A, false>::Polygon(m_pkBmp, k.data(), 0x7FFFFFFFu, 0, kInk, 255);
  Zelm_Polydraw_NoAA<unsigned short, Zelm_PolySpanRender<unsigned short, unsigned short*, unsigned short, A> >::Polygon(
      m_pkBmp, k.data(), 0x7FFFFFFFu, 0, kInk, 255);
  // A scan list for a bitmap claiming 2^32 rows.
  const Zov_UInt uiHeight = m_pkBmp->m_uiHeight;
  m_pkBmp->m_uiHeight = 0xFFFFFFF0u;
  Draw(k, Zelm_Bitmap::POLY_ANTIALIAS);
  m_pkBmp->m_uiHeight = uiHeight;
  EXPECT_TRUE(ScanBufferClear());
  for (uint16_t p : Pixels()) ASSERT_EQ(p, kBack);
  // The next polygon finds its buffers again.
  Draw(k, Zelm_Bitmap::POLY_ANTIALIAS);
  EXPECT_EQ(Px(20, 20), kInk);
  EXPECT_TRUE(ScanBufferClear());
#else
  GTEST_SKIP() << "needs the sanitizer's allocator to refuse huge blocks";
#endif
}

TEST_F(PolygonFillTest, LargeOutlinesGrowTheWorkBuffers) {
  // 200 vertices on a circle (more than the buffers' start capacities), on a
  // bitmap taller than the scan buffer's first size.
  Zelm_Bitmap* pk = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, 300, 300, Zelm::BBT_ZELM, nullptr);
  ASSERT_NE(pk, nullptr);
  std::memset(pk->m_pkData, 0, 300 * 300 * 2);
  Outline k;
  for (int i = 0; i < 200; ++i) {
    const double t = 2 * M_PI * i / 200;
    k.push_back({static_cast<float>(150 + 140 * std::cos(t)), static_cast<float>(150 + 140 * std::sin(t))});
  }
  pk->DrawPolygon(k.data(), 200, kInk, Zelm_Bitmap::POLY_ANTIALIAS);
  EXPECT_TRUE(ScanBufferClear());
  const uint16_t* p = static_cast<const uint16_t*>(pk->m_pkData);
  EXPECT_EQ(p[150 * 300 + 150], kInk);
  EXPECT_EQ(p[150 * 300 + 9], kBack);
  EXPECT_EQ(p[5 * 300 + 5], kBack);
  double covered = 0;
  for (int i = 0; i < 300 * 300; ++i) covered += PolygonFillCoverage(p[i]);
  const double area = 0.5 * 200 * 140 * 140 * std::sin(2 * M_PI / 200);
  EXPECT_NEAR(covered, area, 0.02 * 2 * M_PI * 140);
  pk->Release();
}

}  // namespace
