// Polygons into ARGB32, RGB32, ARGB4444 and A8, one table of formats run
// through the same cases: the two entry points, the solid and anti-aliased
// fills with and without global alpha, the textured fill with its five
// write-backs and its refusals, and the faults the entry guards against.
// Expected pixels come from each format's blend written out here from its
// formulas; the anti-aliased coverage is compared with pixman's trapezoid
// rasteriser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_PolygonBuffers.h"
#include "Zelm_PolygonTools.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"
#include "Zelm_Texture.h"
#include "Zelm32TestModel.h"

namespace {

typedef Zelm_RenderState RS;
typedef Zelm_Bitmap B;
typedef std::vector<Zelm_Coord2D> Outline;
using Zelm32Model::Ch;
using Zelm32Model::Lerp;
using Zelm32Model::Pack;

// --- The formats' blends ------------------------------------------------------

// ARGB4444: nibbles widened to n x 17, colours moved by a 7-bit weight,
// narrowed to their high nibble.
uint32_t PolygonsFormatsW4(uint32_t p, int iShift) { return ((p >> iShift) & 15u) * 17u; }
uint32_t Pack4(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a >> 4) << 12 | (r >> 4) << 8 | (g & 0xF0u) | (b >> 4);
}
uint32_t Lerp4(uint32_t d, uint32_t s, int iShift, uint32_t f) {
  return static_cast<uint32_t>(Lerp(static_cast<int>(PolygonsFormatsW4(d, iShift)),
                                    static_cast<int>(PolygonsFormatsW4(s, iShift)), static_cast<int>(f), 128));
}
uint32_t Mix4444(uint32_t d, uint32_t s, uint32_t a) {
  const uint32_t f = a >> 1;
  return Pack4(a + (255 - a) * PolygonsFormatsW4(d, 12) / 255, Lerp4(d, s, 8, f), Lerp4(d, s, 4, f), Lerp4(d, s, 0, f));
}
uint32_t SrcOver4444(uint32_t d, uint32_t s, uint32_t a) {
  const uint32_t as = a * PolygonsFormatsW4(s, 12) / 255;
  if (as == 0) return d;  // an invisible source leaves the pixel as it is
  const uint32_t r = as + (255 - as) * PolygonsFormatsW4(d, 12) / 255;
  const uint32_t f = r == 255 ? as >> 1 : a >> 1;
  return Pack4(r, Lerp4(d, s, 8, f), Lerp4(d, s, 4, f), Lerp4(d, s, 0, f));
}
uint32_t Add4444(uint32_t d, uint32_t t) {
  auto sum = [&](int iShift) { return std::min(255u, PolygonsFormatsW4(d, iShift) + PolygonsFormatsW4(t, iShift)); };
  return Pack4(255, sum(8), sum(4), sum(0));
}
// A8: d + floor((s - d) x a / 256).
uint32_t PolygonsFormatsMix8(uint32_t d, uint32_t s, uint32_t a) {
  return static_cast<uint32_t>(Lerp(static_cast<int>(d), static_cast<int>(s), static_cast<int>(a), 256));
}
uint32_t Add8(uint32_t d, uint32_t t) { return std::min(255u, d + t); }
// The 32-bit formats: the shared model; the sums saturate per colour channel.
uint32_t Sat(uint32_t d, uint32_t t, int iShift) { return std::min(255u, Ch(d, iShift) + Ch(t, iShift)); }
uint32_t Add32(uint32_t d, uint32_t t) { return Pack(255, Sat(d, t, 16), Sat(d, t, 8), Sat(d, t, 0)); }
uint32_t AddRGB32(uint32_t d, uint32_t t) { return Add32(d, t) & 0x00FFFFFFu; }

struct Format {
  const char* pszName;
  Zelm::BitmapType eType;
  int iBytes;
  bool bMustBlendAA;                               // anti-aliased interior blended, never stored
  uint32_t (*Blend)(uint32_t d, uint32_t s, uint32_t a);      // BlendPixel
  uint32_t (*SrcAlpha)(uint32_t d, uint32_t s, uint32_t a);   // BlendPixelSrcAlpha
  uint32_t (*Add)(uint32_t d, uint32_t t);
  uint32_t (*ColourAlpha)(uint32_t c);             // the alpha a colour argument carries
  uint32_t uiBack, uiInk;                          // opaque black and white
  uint32_t uiColour;                               // a translucent colour where the format has alpha
  Zelm::BitmapType eOther;                         // a texture type the format does not read
};

uint32_t AlphaTop(uint32_t c) { return c >> 24; }
uint32_t AlphaNibble(uint32_t c) { return PolygonsFormatsW4(c, 12); }
uint32_t PolygonsFormatsOpaque(uint32_t) { return 255; }

const Format g_akFormats[] = {
    {"ARGB32", Zelm::BM_ARGB32, 4, true, Zelm32Model::Mix, Zelm32Model::SrcOver, Add32, AlphaTop, 0xFF000000u,
     0xFFFFFFFFu, 0x80336699u, Zelm::BM_ALPHA8},
    {"RGB32", Zelm::BM_RGB32, 4, false, Zelm32Model::Mix32, Zelm32Model::Mix32, AddRGB32, PolygonsFormatsOpaque,
     0x00000000u, 0x00FFFFFFu, 0x55336699u, Zelm::BM_ARGB32},
    {"ARGB4444", Zelm::BM_ARGB4444, 2, true, Mix4444, SrcOver4444, Add4444, AlphaNibble, 0xF000u, 0xFFFFu, 0x8369u,
     Zelm::BM_ALPHA8},
    {"A8", Zelm::BM_ALPHA8, 1, false, PolygonsFormatsMix8, PolygonsFormatsMix8, Add8, PolygonsFormatsOpaque, 0x00u,
     0xFFu, 0x99u, Zelm::BM_RGB565},
};

void PrintTo(const Format& f, std::ostream* pkOut) { *pkOut << f.pszName; }

uint32_t PixelMask(const Format& f) { return f.iBytes == 4 ? 0xFFFFFFFFu : (1u << (8 * f.iBytes)) - 1; }

Outline PolygonsFormatsRect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// --- Fixture ---------------------------------------------------------------------

class PolygonFormats : public ::testing::TestWithParam<Format> {
 protected:
  static const int W = 64, H = 48;

  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(F().eType, W, H, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
    m_pkBmp = m_pkScreen->GetBuffer(0);
    ASSERT_NE(m_pkBmp, nullptr);
    ASSERT_EQ(m_pkBmp->GetType(), static_cast<Zov_UInt>(F().eType));
    Fill(F().uiBack);
  }
  void TearDown() override {
    if (m_pkScreen) {
      State().Set(RS::TEXTURE, static_cast<void*>(nullptr));
      for (Zelm_Texture* pk : m_kTextures) pk->Release();
      m_pkScreen->Release();
    }
    Zelm::Exit();
  }

  const Format& F() const { return GetParam(); }
  Zelm_RenderState& State() { return m_pkScreen->RenderState; }

  static uint32_t Get(const Zelm_Bitmap* pk, int iBytes, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * iBytes;
    if (iBytes == 1) return *p;
    if (iBytes == 2) return *reinterpret_cast<const uint16_t*>(p);
    return *reinterpret_cast<const uint32_t*>(p);
  }
  static void Set(Zelm_Bitmap* pk, int iBytes, int x, int y, uint32_t v) {
    uint8_t* p = static_cast<uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * iBytes;
    if (iBytes == 1)
      *p = static_cast<uint8_t>(v);
    else if (iBytes == 2)
      *reinterpret_cast<uint16_t*>(p) = static_cast<uint16_t>(v);
    else
      *reinterpret_cast<uint32_t*>(p) = v;
  }
  uint32_t Px(int x, int y) const { return Get(m_pkBmp, F().iBytes, x, y); }
  void SetPx(int x, int y, uint32_t v) { Set(m_pkBmp, F().iBytes, x, y, v); }
  void Fill(uint32_t v) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) SetPx(x, y, v);
  }
  std::vector<uint32_t> Pixels() const {
    std::vector<uint32_t> v;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) v.push_back(Px(x, y));
    return v;
  }
  void Restore(const std::vector<uint32_t>& k) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) SetPx(x, y, k[static_cast<size_t>(y * W + x)]);
  }
  // Random pixels; an RGB32 pixel's top byte, no channel, is 0 as every
  // blend leaves it.
  std::vector<uint32_t> RandomPixels(std::mt19937& rng) const {
    const uint32_t uiMask = F().eType == Zelm::BM_RGB32 ? 0x00FFFFFFu : PixelMask(F());
    std::vector<uint32_t> v(static_cast<size_t>(W * H));
    for (auto& p : v) p = static_cast<uint32_t>(rng()) & uiMask;
    return v;
  }
  bool Untouched(uint32_t uiBack) const {
    for (uint32_t p : Pixels())
      if (p != uiBack) return false;
    return true;
  }
  void Draw(const Outline& k, Zov_Flag ulFlags, uint32_t uiColour) {
    m_pkBmp->DrawPolygon(k.data(), static_cast<Zov_UInt>(k.size()), uiColour, ulFlags);
  }
  void SetAlpha(bool bOn, int a) {
    State().Set(RS::ALPHAENABLE, bOn);
    State().Set(RS::ALPHA, a);
  }
  static bool ScanBufferClear() {
    for (Zov_UInt i = 0; i < g_pkScans_count; ++i)
      if (g_pkScans[i]) return false;
    return true;
  }

  // A w x h texture of type e, texel (x, y) = f(x, y), made current.
  template <class Fn>
  Zelm_Texture* MakeTexture(Zelm::BitmapType e, int w, int h, Fn f) {
    Zelm_Texture* pk = m_pkScreen->CreateTexture(e, w, h, 0);
    EXPECT_NE(pk, nullptr);
    if (!pk) return nullptr;
    m_kTextures.push_back(pk);
    Zelm_Bitmap* pkLevel = pk->GetBitmap(0);
    const int iBytes = e == Zelm::BM_ALPHA8 ? 1 : (e == Zelm::BM_ARGB32 || e == Zelm::BM_RGB32) ? 4 : 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) Set(pkLevel, iBytes, x, y, f(x, y));
    State().Set(RS::TEXTURE, static_cast<void*>(pk));
    return pk;
  }
  void Textured(int iMode, int iBlending) {
    State().Set(RS::TEXTUREENABLE, true);
    State().Set(RS::TEXTUREMODE, iMode);
    State().Set(RS::TEXTUREBLENDING, iBlending);
  }
  void Axes(float ox, float oy, float ux, float uy, float vx, float vy) {
    State().Set(RS::TEXORIGINX, ox);
    State().Set(RS::TEXORIGINY, oy);
    State().Set(RS::TEXUAXISX, ux);
    State().Set(RS::TEXUAXISY, uy);
    State().Set(RS::TEXVAXISX, vx);
    State().Set(RS::TEXVAXISY, vy);
  }

  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
  Zelm_Bitmap* m_pkBmp = nullptr;
  std::vector<Zelm_Texture*> m_kTextures;
};

// --- Entry points ----------------------------------------------------------------

TEST_P(PolygonFormats, DrawPolygonAndRenderPrimitivePolyAgree) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> ux(-10, W + 10), uy(-10, H + 10), junk(-1e6f, 1e6f);
  const Zov_Flag aFlags[] = {B::POLY_NONE, B::POLY_ANTIALIAS, B::POLY_USE_RENDERSTATE,
                             B::POLY_USE_RENDERSTATE | B::POLY_ANTIALIAS | B::POLY_EXTRUDE};
  SetAlpha(true, 100);
  int iDrawn = 0;
  for (int iCase = 0; iCase < 40; ++iCase) {
    Outline k;
    std::vector<float> kRecords;  // x, y and three more floats per vertex
    for (int i = 0, n = 3 + iCase % 7; i < n; ++i) {
      k.push_back({ux(rng), uy(rng)});
      for (float v : {k.back().x, k.back().y, junk(rng), junk(rng), junk(rng)}) kRecords.push_back(v);
    }
    const Zov_Flag f = aFlags[iCase % 4];
    const uint32_t c = static_cast<uint32_t>(rng());
    const std::vector<uint32_t> kBack = RandomPixels(rng);
    Restore(kBack);
    Draw(k, f, c);
    const std::vector<uint32_t> kDrawn = Pixels();
    Restore(kBack);
    m_pkBmp->RenderPrimitivePoly(kRecords.data(), static_cast<Zov_UInt>(k.size()), 5 * sizeof(float), f, c);
    ASSERT_EQ(Pixels(), kDrawn) << "case " << iCase;
    if (kDrawn != kBack) ++iDrawn;
  }
  EXPECT_GT(iDrawn, 30);
}

// --- Solid and anti-aliased fills --------------------------------------------------

// Inside a rectangle with integer corners: the solid fill covers it exactly;
// the anti-aliased fill's interior is every pixel off its border.
TEST_P(PolygonFormats, SolidAndAntiAliasedFillsByGlobalAlpha) {
  const Format& f = F();
  std::mt19937 rng(11);
  const Outline k = PolygonsFormatsRect(10, 8, 30, 20);
  for (int iAlpha : {-1, 0, 1, 128, 254, 255}) {  // -1: ALPHAENABLE off (ALPHA holds 77)
    SetAlpha(iAlpha >= 0, iAlpha >= 0 ? iAlpha : 77);
    const int a = iAlpha >= 0 ? iAlpha : 255;
    for (bool bAA : {false, true}) {
      SCOPED_TRACE(testing::Message() << "alpha " << iAlpha << (bAA ? " anti-aliased" : " solid"));
      const std::vector<uint32_t> kBack = RandomPixels(rng);
      const uint32_t c = static_cast<uint32_t>(rng());
      const uint32_t px = c & PixelMask(f);
      Restore(kBack);
      Draw(k, B::POLY_USE_RENDERSTATE | (bAA ? B::POLY_ANTIALIAS : 0), c);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
          const uint32_t d = kBack[static_cast<size_t>(y * W + x)];
          // The anti-aliased fill's edge pixels (a ring of two pixels at the
          // far edges, where rounding may give a corner a trace of coverage)
          // are left to the coverage test below.
          if (bAA && x >= 10 && x <= 30 && y >= 8 && y <= 20 && (x == 10 || x >= 29 || y == 8 || y >= 19)) continue;
          if (!(x >= 10 && x < 30 && y >= 8 && y < 20)) {
            ASSERT_EQ(Px(x, y), d) << x << "," << y;
            continue;
          }
          uint32_t want;
          if (a == 0)
            want = d;  // weight 0 changes nothing
          else if (a == 255 && !(bAA && f.bMustBlendAA))
            want = px;  // stored, alpha or top byte included
          else
            want = f.SrcAlpha(d, px, static_cast<uint32_t>(a));
          ASSERT_EQ(Px(x, y), want) << x << "," << y << std::hex << " d " << d << " c " << px;
        }
    }
  }
  // Without the render-state flag neither ALPHA nor texturing is read.
  SetAlpha(true, 10);
  State().Set(RS::TEXTUREENABLE, true);
  Fill(f.uiBack);
  Draw(k, B::POLY_NONE, f.uiInk);
  EXPECT_EQ(Px(20, 14), f.uiInk);
}

// Values the formats' own descriptions give, as goldens.
TEST(PolygonFormatGoldens, InteriorPixels) {
  struct Case {
    Zelm::BitmapType eType;
    Zov_Flag ulFlags;
    int iAlpha;  // -1: off
    uint32_t uiColour, uiBack, uiWant;
  };
  const Zov_Flag AA = B::POLY_ANTIALIAS, RSF = B::POLY_USE_RENDERSTATE;
  const Case aCases[] = {
      {Zelm::BM_ARGB32, B::POLY_NONE, -1, 0x80FF0000u, 0xFF00FF00u, 0x80FF0000u},
      {Zelm::BM_ARGB32, RSF, 255, 0x80FF0000u, 0x12345678u, 0x80FF0000u},
      {Zelm::BM_ARGB32, AA, -1, 0x80FF0000u, 0xFF000000u, 0xFF7F0000u},
      {Zelm::BM_ARGB32, AA, -1, 0xFFFFFFFFu, 0xFF000000u, 0xFFFDFDFDu},
      {Zelm::BM_ARGB32, AA, -1, 0xFF000000u, 0xFFFFFFFFu, 0xFF010101u},
      {Zelm::BM_ARGB32, RSF, 128, 0xFFFF0000u, 0xFF000000u, 0xFF7F0000u},
      {Zelm::BM_ARGB32, AA | RSF, 0, 0xFFFF0000u, 0xFF000000u, 0xFF000000u},
      {Zelm::BM_RGB32, AA, -1, 0x00FFFFFFu, 0x00000000u, 0x00FFFFFFu},
      {Zelm::BM_RGB32, RSF, 128, 0x00FFFFFFu, 0x00000000u, 0x007F7F7Fu},
      {Zelm::BM_RGB32, B::POLY_NONE, -1, 0xFFFF0000u, 0x00000000u, 0xFFFF0000u},
      {Zelm::BM_RGB32, AA | RSF, 128, 0xFFFF0000u, 0x00000000u, 0x007F0000u},
      {Zelm::BM_ARGB4444, B::POLY_NONE, -1, 0x12345678u, 0x0000u, 0x5678u},
      {Zelm::BM_ARGB4444, B::POLY_NONE, -1, 0x0FFFu, 0xF000u, 0x0FFFu},
      {Zelm::BM_ARGB4444, AA, -1, 0xFFFFu, 0xF000u, 0xFFFFu},
      {Zelm::BM_ARGB4444, AA, -1, 0x0FFFu, 0xF000u, 0xF000u},
      {Zelm::BM_ALPHA8, B::POLY_NONE, -1, 0x1234u, 0x00u, 0x34u},
      {Zelm::BM_ALPHA8, RSF, 128, 100, 200, 150},
      {Zelm::BM_ALPHA8, RSF, 128, 200, 100, 150},
      {Zelm::BM_ALPHA8, AA, -1, 200, 10, 200},
  };
  Zelm* pkZelm = Zelm::Init();
  ASSERT_NE(pkZelm, nullptr);
  for (const Case& c : aCases) {
    SCOPED_TRACE(testing::Message() << "type " << c.eType << std::hex << " colour " << c.uiColour << " over "
                                    << c.uiBack);
    Zelm_Screen* pkScreen = pkZelm->CreateScreen(c.eType, 16, 16, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(pkScreen, nullptr);
    Zelm_Bitmap* pk = pkScreen->GetBuffer(0);
    pk->Clear(c.uiBack);
    pkScreen->RenderState.Set(RS::ALPHAENABLE, c.iAlpha >= 0);
    pkScreen->RenderState.Set(RS::ALPHA, c.iAlpha);
    const Outline k = PolygonsFormatsRect(2, 2, 14, 14);
    pk->DrawPolygon(k.data(), 4, c.uiColour, c.ulFlags);
    const int iBytes = c.eType == Zelm::BM_ALPHA8 ? 1 : c.eType == Zelm::BM_ARGB4444 ? 2 : 4;
    const uint8_t* p = static_cast<const uint8_t*>(pk->m_pkData) + 8 * pk->m_uiPitch + 8 * iBytes;
    uint32_t v = 0;
    std::memcpy(&v, p, static_cast<size_t>(iBytes));
    EXPECT_EQ(v, c.uiWant);
    pkScreen->Release();
  }
  Zelm::Exit();
}

// Total coverage of random convex outlines against pixman's rasteriser of
// the same outline cut into trapezoids; per pixel within the two samplings'
// reach. (The fill's distance steps of 1/16 pixel cost up to 1/16 of the
// perimeter in area, so the outlines are large enough for 1%.)
#ifdef ONDRIVEL_HAVE_PIXMAN
std::vector<double> PixmanCoverage(const Outline& k, int w, int h) {
  std::vector<double> ys;
  for (const auto& v : k) ys.push_back(v.y);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<pixman_trapezoid_t> kTraps;
  for (size_t s = 0; s + 1 < ys.size(); ++s) {
    const double ya = ys[s], yb = ys[s + 1], ym = (ya + yb) / 2;
    // The convex outline crosses the slab on exactly two edges.
    std::vector<std::pair<double, pixman_line_fixed_t> > kEdges;
    for (size_t i = 0; i < k.size(); ++i) {
      const Zelm_Coord2D &a = k[i], &b = k[(i + 1) % k.size()];
      if (!((a.y <= ya && b.y >= yb) || (b.y <= ya && a.y >= yb))) continue;
      const double xm = a.x + (b.x - a.x) * (ym - a.y) / (b.y - a.y);
      pixman_line_fixed_t l;
      l.p1.x = pixman_double_to_fixed(a.x);
      l.p1.y = pixman_double_to_fixed(a.y);
      l.p2.x = pixman_double_to_fixed(b.x);
      l.p2.y = pixman_double_to_fixed(b.y);
      if (l.p1.y > l.p2.y) std::swap(l.p1, l.p2);
      kEdges.push_back({xm, l});
    }
    if (kEdges.size() != 2) continue;
    if (kEdges[0].first > kEdges[1].first) std::swap(kEdges[0], kEdges[1]);
    pixman_trapezoid_t t;
    t.top = pixman_double_to_fixed(ya);
    t.bottom = pixman_double_to_fixed(yb);
    t.left = kEdges[0].second;
    t.right = kEdges[1].second;
    kTraps.push_back(t);
  }
  std::vector<uint8_t> kMask(static_cast<size_t>(w * h), 0);
  pixman_image_t* pkImg = pixman_image_create_bits(PIXMAN_a8, w, h, reinterpret_cast<uint32_t*>(kMask.data()), w);
  pixman_add_trapezoids(pkImg, 0, 0, static_cast<int>(kTraps.size()), kTraps.data());
  pixman_image_unref(pkImg);
  std::vector<double> v;
  for (uint8_t m : kMask) v.push_back(m / 255.0);
  return v;
}

TEST_P(PolygonFormats, AntiAliasedCoverageMatchesPixmanTrapezoids) {
  const Format& f = F();
  // Pixel value -> mean coverage of the edge blends that give it; the
  // interior value is full coverage.
  std::map<uint32_t, std::pair<double, int> > kSums;
  for (uint32_t c = 0; c <= 255; ++c) {
    auto& e = kSums[f.SrcAlpha(f.uiBack, f.uiInk, c)];
    e.first += c / 255.0;
    ++e.second;
  }
  const uint32_t uiInterior = f.bMustBlendAA ? f.SrcAlpha(f.uiBack, f.uiInk, 255) : f.uiInk;
  auto Coverage = [&](uint32_t p) {
    if (p == f.uiBack) return 0.0;
    if (p == uiInterior) return 1.0;
    auto it = kSums.find(p);
    return it == kSums.end() ? -1.0 : it->second.first / it->second.second;
  };
  const int S = 128;
  ZelmTestBitmapPtr pk(m_pkScreen->CreateBitmap(f.eType, S, S, Zelm::BBT_ZELM, nullptr));
  ASSERT_NE(pk, nullptr);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> centre(50, S - 50), rad(25, 48), jitter(-0.4, 0.4);
  std::uniform_int_distribution<int> nv(3, 14);
  for (int iCase = 0; iCase < 30; ++iCase) {
    // Corners spread round an ellipse, none of them crowded.
    const double cx = centre(rng), cy = centre(rng), rx = rad(rng), ry = rad(rng);
    const int n = nv(rng);
    Outline k;
    for (int i = 0; i < n; ++i) {
      const double t = 2 * M_PI * (i + jitter(rng)) / n;
      k.push_back({static_cast<float>(cx + rx * std::cos(t)), static_cast<float>(cy + ry * std::sin(t))});
    }
    for (int y = 0; y < S; ++y)
      for (int x = 0; x < S; ++x) Set(pk.get(), f.iBytes, x, y, f.uiBack);
    pk->DrawPolygon(k.data(), static_cast<Zov_UInt>(k.size()), f.uiInk, B::POLY_ANTIALIAS);
    ASSERT_TRUE(ScanBufferClear());
    const std::vector<double> kRef = PixmanCoverage(k, S, S);
    double got = 0, want = 0;
    for (int y = 0; y < S; ++y)
      for (int x = 0; x < S; ++x) {
        const uint32_t p = Get(pk.get(), f.iBytes, x, y);
        const double g = Coverage(p), r = kRef[static_cast<size_t>(y * S + x)];
        ASSERT_GE(g, 0.0) << "not a blend of ink over background: " << std::hex << p;
        ASSERT_NEAR(g, r, 0.3) << "case " << iCase << " (" << x << ", " << y << ")";
        got += g;
        want += r;
      }
    ASSERT_NEAR(got, want, 0.01 * want) << "case " << iCase;
  }
}
#endif

// --- Textured fill ------------------------------------------------------------------

TEST_P(PolygonFormats, TextureTypesAndModesThatAreRefused) {
  const Format& f = F();
  const Outline k = PolygonsFormatsRect(4, 4, 40, 30);
  const Zov_Flag RSF = B::POLY_USE_RENDERSTATE;
  Textured(RS::TM_PLANE2D, RS::TB_NORMAL);
  Axes(0, 0, 8, 0, 0, 8);
  // A texture of a type the format does not read, for the blendings that
  // read the format's own texels.
  MakeTexture(f.eOther, 8, 8, [](int, int) { return 0xFFFFFFFFu; });
  for (int iBlending : {RS::TB_NORMAL, RS::TB_ADD}) {
    State().Set(RS::TEXTUREBLENDING, iBlending);
    Draw(k, RSF, f.uiInk);
  }
  EXPECT_TRUE(Untouched(f.uiBack));
  // The colour blendings read coverage bytes: from an A8 texture only.
  MakeTexture(f.eType == Zelm::BM_ALPHA8 ? Zelm::BM_RGB565 : f.eType, 8, 8, [](int, int) { return 0xFFFFFFFFu; });
  State().Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_COLOR));
  State().Set(RS::COLOR1, f.uiInk);
  for (bool bAlpha : {false, true}) {
    SetAlpha(bAlpha, 255);
    Draw(k, RSF, f.uiInk);
  }
  EXPECT_TRUE(Untouched(f.uiBack));
  // No texture, a multiplying blending (its frame is still cached) and a
  // mode without a frame.
  State().Set(RS::TEXTURE, static_cast<void*>(nullptr));
  Draw(k, RSF, f.uiInk);
  MakeTexture(f.eType, 8, 8, [](int, int) { return 0xFFFFFFFFu; });
  State().Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_MULTIPLY));
  EXPECT_FALSE(State().GetBool(RS::I_TEXMATVALID));
  Draw(k, RSF, f.uiInk);
  EXPECT_TRUE(State().GetBool(RS::I_TEXMATVALID));
  State().Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_NORMAL));
  State().Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_UV));
  Draw(k, RSF, f.uiInk);
  EXPECT_TRUE(Untouched(f.uiBack));
  // The same outline with a texture the format reads is drawn, and the
  // texture wins over anti-aliasing and the colour.
  State().Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_PLANE2D));
  SetAlpha(false, 0);
  MakeTexture(f.eType, 8, 8, [&](int, int) { return f.uiColour; });
  Draw(k, RSF | B::POLY_ANTIALIAS, f.uiInk);
  EXPECT_EQ(Px(4, 4), f.uiColour & PixelMask(f));
  EXPECT_EQ(Px(39, 29), f.uiColour & PixelMask(f));
  EXPECT_EQ(Px(40, 29), f.uiBack);
  // Without the render-state flag the polygon is not textured.
  Draw(k, B::POLY_NONE, f.uiInk);
  EXPECT_EQ(Px(4, 4), f.uiInk);
}

// The five write-backs on random pixels and texels: texel (x mod 8, y mod 8)
// lands on pixel (x, y).
TEST_P(PolygonFormats, FiveWritebacks) {
  const Format& f = F();
  std::mt19937 rng(23);
  const Outline k = PolygonsFormatsRect(0, 0, 32, 24);
  std::vector<uint32_t> kTexels(64), kCover(64);
  for (auto& t : kTexels) t = static_cast<uint32_t>(rng()) & PixelMask(f);
  for (auto& t : kCover) t = static_cast<uint32_t>(rng()) & 255;
  kCover[0] = 0;
  kCover[1] = 255;
  kCover[2] = 1;
  Zelm_Texture* pkOwn =
      MakeTexture(f.eType, 8, 8, [&](int x, int y) { return kTexels[static_cast<size_t>(y * 8 + x)]; });
  Zelm_Texture* pkCover =
      MakeTexture(Zelm::BM_ALPHA8, 8, 8, [&](int x, int y) { return kCover[static_cast<size_t>(y * 8 + x)]; });
  Textured(RS::TM_PLANE2D, RS::TB_NORMAL);
  Axes(0, 0, 8, 0, 0, 8);
  const uint32_t c = f.uiColour;  // COLOR1, a colour of the format
  State().Set(RS::COLOR1, c);
  struct Case {
    int iBlending;
    int iAlpha;  // -1: off
  };
  const Case aCases[] = {{RS::TB_NORMAL, -1}, {RS::TB_NORMAL, 0},   {RS::TB_NORMAL, 77}, {RS::TB_NORMAL, 255},
                         {RS::TB_ADD, -1},    {RS::TB_ADD, 3},      {RS::TB_COLOR, -1},  {RS::TB_COLOR, 255},
                         {RS::TB_COLOR, 200}, {RS::TB_COLOR, 1}};
  for (const Case& kCase : aCases) {
    SCOPED_TRACE(testing::Message() << "blending " << kCase.iBlending << " alpha " << kCase.iAlpha);
    const bool bColour = kCase.iBlending == RS::TB_COLOR;
    State().Set(RS::TEXTURE, static_cast<void*>(bColour ? pkCover : pkOwn));
    SetAlpha(kCase.iAlpha >= 0, kCase.iAlpha >= 0 ? kCase.iAlpha : 99);
    State().Set(RS::TEXTUREBLENDING, kCase.iBlending);
    const std::vector<uint32_t> kBack = RandomPixels(rng);
    Restore(kBack);
    // Neither the colour argument nor anti-aliasing plays a part.
    Draw(k, B::POLY_USE_RENDERSTATE | B::POLY_ANTIALIAS, f.uiInk);
    // The colour's own alpha times the global alpha weights a coverage texel.
    const uint32_t g = kCase.iAlpha < 0 ? 0 : f.ColourAlpha(c) * static_cast<uint32_t>(kCase.iAlpha) / 255;
    const uint32_t cpx = c & PixelMask(f);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const uint32_t d = kBack[static_cast<size_t>(y * W + x)];
        const size_t i = static_cast<size_t>((y % 8) * 8 + x % 8);
        const uint32_t t = kTexels[i], v = kCover[i];
        uint32_t want = d;
        if (x < 32 && y < 24) {
          if (kCase.iBlending == RS::TB_ADD)
            want = f.Add(d, t);
          else if (!bColour)
            want = kCase.iAlpha < 0 ? t : f.Blend(d, t, static_cast<uint32_t>(kCase.iAlpha));
          else if (kCase.iAlpha < 0)
            want = v == 0 ? d : f.Blend(d, cpx, v);
          else
            want = (g * v) >> 8 == 0 ? d : f.Blend(d, cpx, (g * v) >> 8);
        }
        ASSERT_EQ(Px(x, y), want) << x << "," << y << std::hex << " d " << d << " t " << t << " cover " << v;
      }
  }
  // Goldens of the additive write-back.
  struct Add {
    Zelm::BitmapType eType;
    uint32_t d, t, want;
  };
  const Add aAdd[] = {{Zelm::BM_ARGB32, 0x80F00010u, 0x00200020u, 0xFFFF0030u},
                      {Zelm::BM_RGB32, 0x00F00010u, 0x00200020u, 0x00FF0030u},
                      {Zelm::BM_ARGB4444, 0x0111u, 0x0111u, 0xF222u},
                      {Zelm::BM_ARGB4444, 0xF123u, 0x0FFFu, 0xFFFFu},
                      {Zelm::BM_ALPHA8, 200, 100, 255}};
  for (const Add& a : aAdd)
    if (a.eType == f.eType) {
      EXPECT_EQ(f.Add(a.d, a.t), a.want);
    }
}

// Texture coordinates below 0 wrap into the texture: column (x - 3) mod 16,
// row (y - 5) mod 8 of a 16 x 8 texture whose texels name their place.
TEST_P(PolygonFormats, TextureWrapsAtNegativeCoordinates) {
  const Format& f = F();
  MakeTexture(f.eType, 16, 8, [](int x, int y) { return static_cast<uint32_t>(x + 16 * y); });
  Textured(RS::TM_DIRECT, RS::TB_NORMAL);
  Axes(-3, -5, 1, 0, 0, 1);
  Draw(PolygonsFormatsRect(0, 0, 40, 30), B::POLY_USE_RENDERSTATE, f.uiInk);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(Px(x, y), static_cast<uint32_t>(((x - 3) & 15) + 16 * ((y - 5) & 7)));
  EXPECT_EQ(Px(2, 0), 15u + 16 * 3);  // u = -1.0 reads the last column
}

TEST_P(PolygonFormats, FrameCacheFollowsTheTexture) {
  const Format& f = F();
  auto Coord = [](int x, int y) { return static_cast<uint32_t>(x + 16 * y); };
  MakeTexture(f.eType, 8, 8, Coord);
  Textured(RS::TM_PLANE2D, RS::TB_NORMAL);
  Axes(0, 0, 8, 0, 0, 8);  // one texel per pixel on the 8 x 8 texture
  const Outline k = PolygonsFormatsRect(0, 0, 16, 8);
  Draw(k, B::POLY_USE_RENDERSTATE, f.uiInk);
  EXPECT_EQ(Px(3, 2), Coord(3, 2));
  EXPECT_TRUE(State().GetBool(RS::I_TEXMATVALID));
  // A texture of twice the size spreads over the same plane: two texels per
  // pixel.
  MakeTexture(f.eType, 16, 16, Coord);
  EXPECT_FALSE(State().GetBool(RS::I_TEXMATVALID));
  Draw(k, B::POLY_USE_RENDERSTATE, f.uiInk);
  EXPECT_EQ(Px(3, 2), Coord(7, 5));
  EXPECT_EQ(Px(7, 1), Coord(15, 3));
}

// --- Faults ------------------------------------------------------------------------

// An outline of fewer than three vertices is refused before a record is
// read: the heap block holds one vertex (the sanitizer reports any read past
// it), the count says two.
TEST_P(PolygonFormats, FewerThanThreeVerticesAreNotRead) {
  const Format& f = F();
  std::vector<Zelm_Coord2D> kOne = {{5, 5}};
  const Zov_Flag aFlags[] = {B::POLY_NONE,
                             B::POLY_NOCLIP,
                             B::POLY_NOCLIP | B::POLY_ANTIALIAS,
                             B::POLY_EXTRUDE,
                             B::POLY_NOCLIP | B::POLY_EXTRUDE,
                             B::POLY_USE_RENDERSTATE | B::POLY_NOCLIP};
  State().Set(RS::TEXTUREENABLE, true);
  for (Zov_Flag fl : aFlags) {
    for (Zov_UInt n : {0u, 1u, 2u}) {
      m_pkBmp->DrawPolygon(kOne.data(), n, f.uiInk, fl);
      m_pkBmp->RenderPrimitivePoly(kOne.data(), n, 8, fl, f.uiInk);
    }
  }
  EXPECT_TRUE(Untouched(f.uiBack));
}

// The vertex list is constant to the polygon: extrusion works on a copy, so
// even a list in read-only memory is drawn extruded and stays as it was.
const Zelm_Coord2D g_akReadOnlySquare[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
struct Record3 {
  float x, y, z;
};
const Record3 g_akReadOnlyRecords[4] = {{10, 10, 1}, {20, 10, 1}, {20, 20, 1}, {10, 20, 1}};

TEST_P(PolygonFormats, ExtrusionLeavesTheCallersVerticesAlone) {
  const Format& f = F();
  Zelm_Coord2D akMoved[4];
  std::memcpy(akMoved, g_akReadOnlySquare, sizeof(akMoved));
  Zelm_Extrude_Polygon(akMoved, sizeof(Zelm_Coord2D), 4, 0);
  for (Zov_Flag fl : {Zov_Flag(B::POLY_NONE), Zov_Flag(B::POLY_ANTIALIAS), Zov_Flag(B::POLY_NOCLIP)}) {
    SCOPED_TRACE(fl);
    Fill(f.uiBack);
    m_pkBmp->DrawPolygon(akMoved, 4, f.uiInk, fl);
    const std::vector<uint32_t> kWant = Pixels();
    Fill(f.uiBack);
    m_pkBmp->DrawPolygon(g_akReadOnlySquare, 4, f.uiInk, fl | B::POLY_EXTRUDE);
    EXPECT_EQ(Pixels(), kWant);
    Fill(f.uiBack);
    m_pkBmp->RenderPrimitivePoly(g_akReadOnlyRecords, 4, sizeof(Record3), fl | B::POLY_EXTRUDE, f.uiInk);
    EXPECT_EQ(Pixels(), kWant);
  }
  EXPECT_EQ(Px(9, 9), f.uiInk);  // the square grew by about a pixel
  EXPECT_EQ(g_akReadOnlySquare[0].x, 10.0f);
}

// Work memory that cannot be had draws nothing: a scan list for a bitmap
// claiming 2^32 rows (only the first rows are real and the clip keeps to
// them).
TEST_P(PolygonFormats, ScanListThatCannotBeHadDrawsNothing) {
#if defined(__SANITIZE_ADDRESS__)
  const Format& f = F();
  const Outline k = {{4.5f, 3.2f}, {50.1f, 20.7f}, {12.3f, 40.9f}};
  const Zov_UInt uiHeight = m_pkBmp->m_uiHeight;
  for (Zov_UInt uiClaimed : {0xFFFFFFF0u, 0xFFFFFFFEu, 0xFFFFFFFFu}) {
    m_pkBmp->m_uiHeight = uiClaimed;
    Draw(k, B::POLY_ANTIALIAS, f.uiInk);
  }
  m_pkBmp->m_uiHeight = uiHeight;
  EXPECT_TRUE(ScanBufferClear());
  EXPECT_TRUE(Untouched(f.uiBack));
  Draw(k, B::POLY_ANTIALIAS, f.uiInk);
  EXPECT_EQ(Px(20, 20), f.bMustBlendAA ? f.SrcAlpha(f.uiBack, f.uiInk, 255) : f.uiInk);
#else
  GTEST_SKIP() << "needs the sanitizer's allocator to refuse huge blocks";
#endif
}

// Random outlines, many with vertices exactly on the clip edges or far
// beyond them, never write outside the clip rectangle: the right column and
// the bottom row of the clip are reached, the ones after them not.
TEST_P(PolygonFormats, GuardBandsAroundTheClipRectangle) {
  const Format& f = F();
  const uint32_t uiSentinel = 0xA5A5A5A5u & PixelMask(f);
  const int x0 = 7, y0 = 5, x1 = 50, y1 = 37;
  MakeTexture(f.eType, 16, 8, [](int x, int y) { return static_cast<uint32_t>(x + 16 * y + 1); });
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> ux(-40, W + 40), uy(-40, H + 40), unit(0, 1);
  const Zov_Flag RSF = B::POLY_USE_RENDERSTATE;
  const Zov_Flag aFlags[] = {B::POLY_NONE, B::POLY_ANTIALIAS, B::POLY_EXTRUDE, B::POLY_ANTIALIAS | RSF, RSF,
                             B::POLY_NOCLIP, B::POLY_NOCLIP | B::POLY_ANTIALIAS};
  bool bRight = false, bBottom = false;
  for (int iCase = 0; iCase < 280; ++iCase) {
    const Zov_Flag fl = aFlags[iCase % 7];
    // Every seventh case is textured (alpha on, so the blend shows), by turns
    // through the plane in 2D and a random plane in 3D.
    Textured(iCase % 14 < 7 ? RS::TM_PLANE2D : RS::TM_PLANE3D, RS::TB_NORMAL);
    if (iCase % 14 >= 7) {
      std::uniform_real_distribution<float> ua(-40, 40);
      Axes(ua(rng), ua(rng), ua(rng), ua(rng), ua(rng), ua(rng));
      State().Set(RS::TEXORIGINZ, ua(rng));
      State().Set(RS::TEXUAXISZ, ua(rng));
      State().Set(RS::TEXVAXISZ, ua(rng));
    } else {
      Axes(0.5f, -2.25f, 16, 3, -4, 8);
    }
    State().Set(RS::TEXTUREENABLE, fl == RSF);
    SetAlpha(true, 200);
    Fill(uiSentinel);
    m_pkBmp->SetCliprect(x0, y0, x1, y1);
    Outline k;
    // The anti-aliased no-clip outlines keep to the bitmap, so that the edge
    // setup's own bounds do not refuse them first.
    const bool bInBitmap = fl == (B::POLY_NOCLIP | B::POLY_ANTIALIAS);
    for (int i = 0, n = 3 + iCase % 13; i < n; ++i) {
      float x = bInBitmap ? unit(rng) * W : ux(rng), y = bInBitmap ? unit(rng) * H : uy(rng);
      if (unit(rng) < 0.2f) x = unit(rng) < 0.5f ? x0 : x1 + 1.0f;
      if (unit(rng) < 0.2f) y = unit(rng) < 0.5f ? y0 : y1 + 1.0f;
      k.push_back({x, y});
    }
    // No-clip with outside vertices (also between the bitmap's edge and the
    // clip's) breaks the caller's promise: clipped after all, or
    // (anti-aliased) refused.
    Draw(k, fl, f.uiInk);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (x < x0 || x > x1 || y < y0 || y > y1) {
          ASSERT_EQ(Px(x, y), uiSentinel) << "case " << iCase << " (" << x << ", " << y << ")";
        }
    ASSERT_TRUE(ScanBufferClear()) << iCase;
    for (int y = y0; y <= y1; ++y) bRight = bRight || Px(x1, y) != uiSentinel;
    for (int x = x0; x <= x1; ++x) bBottom = bBottom || Px(x, y1) != uiSentinel;
  }
  EXPECT_TRUE(bRight);
  EXPECT_TRUE(bBottom);
  // A polygon over the whole bitmap fills the clip rectangle exactly.
  Textured(RS::TM_PLANE2D, RS::TB_NORMAL);
  Axes(0.5f, -2.25f, 16, 3, -4, 8);
  for (Zov_Flag fl : {Zov_Flag(B::POLY_NONE), Zov_Flag(B::POLY_ANTIALIAS), RSF}) {
    State().Set(RS::TEXTUREENABLE, fl == RSF);
    Fill(uiSentinel);
    Draw(PolygonsFormatsRect(-5, -5, W + 5, H + 5), fl, f.uiInk);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const bool bIn = x >= x0 && x <= x1 && y >= y0 && y <= y1;
        ASSERT_EQ(Px(x, y) != uiSentinel, bIn) << fl << " (" << x << ", " << y << ")";
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, PolygonFormats, ::testing::ValuesIn(g_akFormats),
                         [](const ::testing::TestParamInfo<Format>& i) { return std::string(i.param.pszName); });

}  // namespace
