// Textured polygons into RGB565: the mapping of the texture states (plane in
// 2D, plane in 3D through the bitmap's perspective, direct coefficients),
// nearest-texel sampling with repeat, the five write-backs and the frame
// cache. Expected texels come from the mapping formulas evaluated here in
// double precision; expected pixels from the RGB565 blend written out here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_PolygonBuffers.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"
#include "Zelm_Texture.h"
#include "Zelm_TextureFrame.h"
#include "Zelm_Vector2.h"

namespace {

typedef Zelm_RenderState RS;
typedef std::vector<Zelm_Coord2D> Outline;

// Texels of the coordinate texture carry their own column (bits 0-4) and row
// (bits 11-15); bits 5-10 stay 0, so the background kBack is no texel.
const uint16_t kTexturedPolygonBack = 0x07E0;
// Packs a column into the low five bits and a row into the top five, so CoordTexel(3, 2) is
// 0x1003. ColOf and RowOf read them back. Neither uses bits 5-10, so a pixel equal to
// kTexturedPolygonBack or to 0xFFFF can never be a texel.
uint16_t CoordTexel(int col, int row) { return static_cast<uint16_t>((row << 11) | col); }
int ColOf(uint16_t p) { return p & 31; }
int RowOf(uint16_t p) { return p >> 11; }

// Widens a 5- or 6-bit channel to 8 bits by repeating its top bits at the low end, so full scale
// maps to 255: 31 gives 248 | 7 and 63 gives 252 | 3.
int TexturedPolygonWiden(int v, int bits) { return bits == 5 ? (v << 3) | (v >> 2) : (v << 2) | (v >> 4); }
// Expected result of blending c2 over c1 with weight a in 0..255. Each channel is widened, moved
// toward c2 by floor(w * (x2 - x1) / 256), and cut back to its own width.
uint16_t TexturedPolygonMix565(uint16_t c1, uint16_t c2, int a) {
  // Rounds a up to an even weight out of 256. So a = 0 gives w = 0 and keeps c1 exactly, a = 255
  // gives w = 256 and thus c2 exactly, and a = 77 gives 78.
  const int w = (a + 1) & 0x1FE;
  auto ch = [&](int shift, int bits) {
    const int mask = (1 << bits) - 1;
    const int x1 = TexturedPolygonWiden((c1 >> shift) & mask, bits),
              x2 = TexturedPolygonWiden((c2 >> shift) & mask, bits);
    // Uses floor, not truncation, so a negative difference rounds toward minus infinity. For
    // example x1 = 255, x2 = 0, w = 78 gives 255 + floor(-77.7) = 177.
    const int v = x1 + static_cast<int>(std::floor(w * (x2 - x1) / 256.0));
    return (v >> (8 - bits)) << shift;
  };
  return static_cast<uint16_t>(ch(11, 5) | ch(5, 6) | ch(0, 5));
}
// Expected additive write-back: the channels are widened to 8 bits, summed and clamped at 255
// before narrowing, so white plus anything stays white.
uint16_t Add565(uint16_t c1, uint16_t c2) {
  auto ch = [&](int shift, int bits) {
    const int mask = (1 << bits) - 1;
    const int v = std::min(
        255, TexturedPolygonWiden((c1 >> shift) & mask, bits) + TexturedPolygonWiden((c2 >> shift) & mask, bits));
    return (v >> (8 - bits)) << shift;
  };
  return static_cast<uint16_t>(ch(11, 5) | ch(5, 6) | ch(0, 5));
}

// An axis-aligned rectangle as a four-vertex outline, its corners in order from (x0, y0).
Outline TexturedPolygonRect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Fixture whose drawing target is buffer 0 of a single-buffer RGB565 screen of W x H, cleared to
// the background, with texturing on in normal blending. Each test then picks a texture and a
// mapping through the render state before calling Draw.
class TexturedPolygonTest : public ::testing::Test {
 protected:
  static const int W = 64, H = 48;

  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, W, H, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
    m_pkBmp = m_pkScreen->GetBuffer(0);
    ASSERT_NE(m_pkBmp, nullptr);
    // Every test starts from the background, so Untouched and the per-pixel checks can tell
    // written pixels from the rest.
    Clear(kTexturedPolygonBack);
    State().Set(RS::TEXTUREENABLE, true);
    State().Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_NORMAL));
  }
  void TearDown() override {
    // The texture state is cleared before the textures are released, so the render state holds no
    // pointer to a released texture.
    State().Set(RS::TEXTURE, static_cast<void*>(nullptr));
    for (Zelm_Texture* pk : m_kTextures) pk->Release();
    if (m_pkScreen) m_pkScreen->Release();
    Zelm::Exit();
  }

  Zelm_RenderState& State() { return m_pkScreen->RenderState; }
  void Clear(uint16_t c) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) Px(x, y) = c;
  }
  uint16_t& Px(int x, int y) {
    // Rows lie m_uiPitch bytes apart, so the row address is worked out in bytes before indexing
    // 16-bit pixels.
    return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(m_pkBmp->m_pkData) + y * m_pkBmp->m_uiPitch)[x];
  }

  // A texture of w x h texels, level 0 filled by f(col, row), made current.
  template <class F>
  Zelm_Texture* MakeTexture(Zelm::BitmapType eType, int w, int h, F f) {
    Zelm_Texture* pk = m_pkScreen->CreateTexture(eType, w, h, 0);
    EXPECT_NE(pk, nullptr);
    // On failure the EXPECT has already recorded the error, and returning null lets the test go
    // on.
    if (!pk) return nullptr;
    // Kept in the list so TearDown releases it.
    m_kTextures.push_back(pk);
    Zelm_Bitmap* pkLevel = pk->GetBitmap(0);
    EXPECT_NE(pkLevel, nullptr);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* pRow = static_cast<uint8_t*>(pkLevel->m_pkData) + y * pkLevel->m_uiPitch;
        const uint32_t v = f(x, y);
        // Writes 1 byte per texel for A8 and 4 for ARGB32; every other format is written as
        // 16-bit.
        if (eType == Zelm::BM_ALPHA8)
          pRow[x] = static_cast<uint8_t>(v);
        else if (eType == Zelm::BM_ARGB32)
          reinterpret_cast<uint32_t*>(pRow)[x] = v;
        else
          reinterpret_cast<uint16_t*>(pRow)[x] = static_cast<uint16_t>(v);
      }
    // The new texture replaces the current one in the render state.
    State().Set(RS::TEXTURE, static_cast<void*>(pk));
    return pk;
  }
  Zelm_Texture* CoordTexture(int w, int h) {
    return MakeTexture(Zelm::BM_RGB565, w, h, [](int x, int y) { return CoordTexel(x, y); });
  }
  // The origin is the pixel position of texel (0, 0), and each axis is the pixel-space vector that
  // spans the whole texture once in u or in v, as the formulas of the mapping tests assume. The z
  // parts are zero.
  void Plane2D(float ox, float oy, float ux, float uy, float vx, float vy) {
    State().Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_PLANE2D));
    SetAxes(ox, oy, 0, ux, uy, 0, vx, vy, 0);
  }
  void SetAxes(float ox, float oy, float oz, float ux, float uy, float uz, float vx, float vy, float vz) {
    State().Set(RS::TEXORIGINX, ox);
    State().Set(RS::TEXORIGINY, oy);
    State().Set(RS::TEXORIGINZ, oz);
    State().Set(RS::TEXUAXISX, ux);
    State().Set(RS::TEXUAXISY, uy);
    State().Set(RS::TEXUAXISZ, uz);
    State().Set(RS::TEXVAXISX, vx);
    State().Set(RS::TEXVAXISY, vy);
    State().Set(RS::TEXVAXISZ, vz);
  }
  // POLY_USE_RENDERSTATE is the default, so the texture states take effect; callers may add other
  // flags.
  void Draw(const Outline& k, Zov_Flag ulFlags = Zelm_Bitmap::POLY_USE_RENDERSTATE) {
    m_pkBmp->DrawPolygon(k.data(), static_cast<Zov_UInt>(k.size()), 0x1234, ulFlags);
  }
  bool Untouched() {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (Px(x, y) != kTexturedPolygonBack) return false;
    // True only when every pixel still holds the background.
    return true;
  }

  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
  Zelm_Bitmap* m_pkBmp = nullptr;
  std::vector<Zelm_Texture*> m_kTextures;
};

// --- Mapping -------------------------------------------------------------------

TEST_F(TexturedPolygonTest, IdentityPlaneReproducesTheTexture) {
  // The u axis (8, 0) and the v axis (0, 8) stretch the 8 x 8 texture over 8 pixels each way, one
  // texel per pixel. So pixel (x, y) shows texel (x, y), and nothing outside the square is
  // written.
  CoordTexture(8, 8);
  Plane2D(0, 0, 8, 0, 0, 8);
  Draw(TexturedPolygonRect(0, 0, 8, 8));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      ASSERT_EQ(Px(x, y), x < 8 && y < 8 ? CoordTexel(x, y) : kTexturedPolygonBack) << x << "," << y;
}

TEST_F(TexturedPolygonTest, TextureRepeatsInBothDirections) {
  // Not square, so that a swapped mask or shift shows; the origin lies
  // inside the polygon, so it repeats left of and above it too.
  CoordTexture(8, 4);
  Plane2D(13, 6, 8, 0, 0, 4);
  Draw(TexturedPolygonRect(0, 0, W, H));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Adding the period before the second % keeps the index non-negative left of and above the
      // origin: x = 0 gives (-13 % 8 + 8) % 8 = 3.
      const int c = ((x - 13) % 8 + 8) % 8, r = ((y - 6) % 4 + 4) % 4;
      ASSERT_EQ(Px(x, y), CoordTexel(c, r)) << x << "," << y;
    }
}

TEST_F(TexturedPolygonTest, RotatedScaledPlaneFollowsTheFormula) {
  const int w = 16, h = 8;
  CoordTexture(w, h);
  const double Ox = 20.3, Oy = 7.1, Ux = 10, Uy = 6, Vx = -5, Vy = 12;
  Plane2D(static_cast<float>(Ox), static_cast<float>(Oy), static_cast<float>(Ux), static_cast<float>(Uy),
          static_cast<float>(Vx), static_cast<float>(Vy));
  Draw(TexturedPolygonRect(2.5f, 1.5f, 60.5f, 44.5f));
  // n is the cross product of the axes, 10 * 12 - 6 * (-5) = 150. The u and v below come from
  // Cramer's rule applied to centre = O + (u / w) U + (v / h) V.
  const double n = Ux * Vy - Uy * Vx;
  int iChecked = 0;
  for (int y = 2; y <= 44; ++y)
    for (int x = 3; x <= 59; ++x) {
      // The texel whose cell holds the pixel centre.
      const double u = w * ((x + 0.5 - Ox) * Vy - (y + 0.5 - Oy) * Vx) / n;
      const double v = h * ((y + 0.5 - Oy) * Ux - (x + 0.5 - Ox) * Uy) / n;
      // Centres within 0.01 of a texel edge are skipped, since float rounding may place them on
      // either side of it.
      if (std::fabs(u - std::round(u)) < 0.01 || std::fabs(v - std::round(v)) < 0.01) continue;
      // floor followed by the doubled modulo wraps negative u and v into the texture, because
      // sampling repeats.
      const int c = ((static_cast<int>(std::floor(u)) % w) + w) % w, r = ((static_cast<int>(std::floor(v)) % h) + h) % h;
      ASSERT_EQ(ColOf(Px(x, y)), c) << x << "," << y;
      ASSERT_EQ(RowOf(Px(x, y)), r) << x << "," << y;
      ++iChecked;
    }
  // The skips must still leave most pixels checked.
  EXPECT_GT(iChecked, 2000);
}

TEST_F(TexturedPolygonTest, DirectCoefficients) {
  CoordTexture(8, 8);
  State().Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_DIRECT));
  // With zero axes, u and v stay at the origin's 3.5 and 5.25 for every pixel, so every pixel
  // shows texel (3, 5).
  SetAxes(3.5f, 5.25f, 0, 0, 0, 0, 0, 0, 0);
  Draw(TexturedPolygonRect(10, 10, 30, 20));
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 30; ++x) ASSERT_EQ(Px(x, y), CoordTexel(3, 5)) << x << "," << y;
  // u = 3.5 + x, v = 5.25 - 0.5 y.
  Clear(kTexturedPolygonBack);
  SetAxes(3.5f, 5.25f, 0, 1, 0, 0, 0, -0.5f, 0);
  Draw(TexturedPolygonRect(10, 10, 30, 20));
  for (int y = 10; y < 20; ++y)
    for (int x = 10; x < 30; ++x) {
      // Worked: y = 10 gives 0.25, which is row 0; y = 11 gives -0.25, whose floor -1 wraps to row
      // 7. The column, floor(3.5 + x), is 3 + x.
      const int r = ((static_cast<int>(std::floor(5.25 - 0.5 * y)) % 8) + 8) % 8;
      ASSERT_EQ(Px(x, y), CoordTexel((3 + x) % 8, r)) << x << "," << y;
    }
}

// Each draw up to the A8 texture must leave the bitmap as it was: multiply blending, blending
// value 7, TM_UV, mode 0, no texture, and an ARGB32 texture in both normal and colour blending.
TEST_F(TexturedPolygonTest, UnsupportedCombinationsDrawNothing) {
  CoordTexture(8, 8);
  Plane2D(0, 0, 8, 0, 0, 8);
  const Outline k = TexturedPolygonRect(4, 4, 40, 30);
  State().Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_MULTIPLY));
  Draw(k);
  State().Set(RS::TEXTUREBLENDING, 7);
  Draw(k);
  State().Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_NORMAL));
  State().Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_UV));
  Draw(k);
  State().Set(RS::TEXTUREMODE, 0);
  Draw(k);
  // Restores the plane mode that mode 0 replaced, so the later draws differ only in texture and
  // blending.
  Plane2D(0, 0, 8, 0, 0, 8);
  State().Set(RS::TEXTURE, static_cast<void*>(nullptr));
  Draw(k);
  // A texture of another format than the bitmap's; read as coverage, only
  // an A8 texture.
  MakeTexture(Zelm::BM_ARGB32, 8, 8, [](int, int) { return 0xFF00FF00u; });
  Draw(k);
  EXPECT_TRUE(Untouched());
  State().Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_COLOR));
  State().Set(RS::COLOR1, 0xF800u);
  Draw(k);
  EXPECT_TRUE(Untouched());
  MakeTexture(Zelm::BM_ALPHA8, 8, 8, [](int, int) { return 0xFFu; });
  Draw(k);
  EXPECT_FALSE(Untouched());
}

// --- Write-backs -------------------------------------------------------------

TEST_F(TexturedPolygonTest, AlphaAndAdditiveWritebacks) {
  // Fixed seeds keep the random texels and destination pixels the same on every run.
  std::mt19937 rng(5);
  std::vector<uint16_t> kTex(64);
  for (auto& t : kTex) t = static_cast<uint16_t>(rng());
  // Texel (1, 1) is white, so pixel (1, 1) adds white to its destination.
  kTex[9] = 0xFFFF;
  MakeTexture(Zelm::BM_RGB565, 8, 8, [&](int x, int y) { return kTex[static_cast<size_t>(y * 8 + x)]; });
  Plane2D(0, 0, 8, 0, 0, 8);
  std::vector<uint16_t> kDst(static_cast<size_t>(W * H));
  for (auto& d : kDst) d = static_cast<uint16_t>(rng());
  // Destination pixel (9, 8) is white, so adding any texel to it must stay white.
  kDst[8 * W + 9] = 0xFFFF;
  // Every write-back reads the destination, so it is restored before each case.
  auto Reset = [&]() {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) Px(x, y) = kDst[static_cast<size_t>(y * W + x)];
  };
  const Outline k = TexturedPolygonRect(0, 0, 32, 24);
  struct Case {
    int blending;
    bool alpha;
    int a;
  };
  // Normal blending at alpha 0, 77 and 255, and with alpha off, where the texel is copied whatever
  // ALPHA holds. Additive blending with alpha off and on, whose expected value does not depend on
  // alpha.
  const Case aCases[] = {{RS::TB_NORMAL, true, 0},   {RS::TB_NORMAL, true, 77}, {RS::TB_NORMAL, true, 255},
                         {RS::TB_NORMAL, false, 77}, {RS::TB_ADD, false, 0},    {RS::TB_ADD, true, 3}};
  for (const Case& c : aCases) {
    SCOPED_TRACE(testing::Message() << "blending " << c.blending << " alpha " << c.alpha << " " << c.a);
    Reset();
    State().Set(RS::ALPHAENABLE, c.alpha);
    State().Set(RS::ALPHA, c.a);
    State().Set(RS::TEXTUREBLENDING, c.blending);
    Draw(k);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        // The 8 x 8 texture maps one texel per pixel and repeats, so the texel index is (y % 8) *
        // 8 + x % 8.
        const uint16_t d = kDst[static_cast<size_t>(y * W + x)], t = kTex[static_cast<size_t>((y % 8) * 8 + x % 8)];
        uint16_t want = d;
        // Only pixels inside the 32 x 24 rectangle may change.
        if (x < 32 && y < 24) {
          if (c.blending == RS::TB_ADD)
            want = Add565(d, t);
          else
            want = c.alpha ? TexturedPolygonMix565(d, t, c.a) : t;
        }
        ASSERT_EQ(Px(x, y), want) << x << "," << y;
      }
    if (c.blending == RS::TB_ADD) {
      EXPECT_EQ(Px(9, 8), 0xFFFF);  // white plus anything stays white
      EXPECT_EQ(Px(1, 1), 0xFFFF);  // anything plus white
    }
  }
  State().Set(RS::ALPHAENABLE, false);
}

TEST_F(TexturedPolygonTest, ColorWritebacksReadCoverageTexels) {
  // Texel = its column times 37 (0 at column 0, 255 at column 7 would be 259:
  // the last column is set to 255).
  auto Texel = [](int x) { return x == 7 ? 255 : x == 1 ? 1 : x * 37; };
  MakeTexture(Zelm::BM_ALPHA8, 8, 8, [&](int x, int) { return static_cast<uint32_t>(Texel(x)); });
  Plane2D(0, 0, 8, 0, 0, 8);
  const uint16_t kCol = 0xF81F;
  State().Set(RS::COLOR1, static_cast<Zov_UInt>(kCol));
  State().Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_COLOR));
  // The rectangle is 16 pixels wide, two repeats of the 8-wide texture, and every row shows the
  // same texels.
  const Outline k = TexturedPolygonRect(0, 0, 16, 8);
  for (int a : {-1, 255, 128, 40}) {  // -1: alpha off
    SCOPED_TRACE(a);
    Clear(kTexturedPolygonBack);
    State().Set(RS::ALPHAENABLE, a >= 0);
    State().Set(RS::ALPHA, a < 0 ? 0 : a);
    Draw(k);
    for (int x = 0; x < 16; ++x) {
      const int t = Texel(x % 8);
      uint16_t want = kTexturedPolygonBack;
      // With alpha off, the texel itself is the mix weight, and texel 0 leaves the pixel alone.
      if (a < 0) {
        if (t != 0) want = TexturedPolygonMix565(kTexturedPolygonBack, kCol, t);
      } else if (a * t >= 256) {
        want = TexturedPolygonMix565(kTexturedPolygonBack, kCol, (a * t) >> 8);
      }
      ASSERT_EQ(Px(x, 3), want) << x;
    }
    if (a < 0) {
      EXPECT_EQ(Px(0, 0), kTexturedPolygonBack);  // texel 0 leaves the pixel
      // Weight 255 rounds up to 256 in the mix, which gives the colour exactly.
      EXPECT_EQ(Px(7, 0), kCol);   // texel 255 writes the colour
    }
    if (a == 255) {
      EXPECT_EQ(Px(1, 0), kTexturedPolygonBack);  // 255 x 1 < 256
    }
    if (a == 128) {
      // 128 * 255 = 32640, and 32640 >> 8 = 127.
      EXPECT_EQ(Px(7, 0), TexturedPolygonMix565(kTexturedPolygonBack, kCol, 127));
    }
  }
  State().Set(RS::ALPHAENABLE, false);
}

// --- Perspective ---------------------------------------------------------------

// The plane's texel at pixel (x, y) with exact values every 8 pixels of a span
// from x1 and linear steps (truncated toward zero) in between, in 16.16.
struct PerspectiveModel {
  // A, B and C give the plane parameters from a pixel's ray. cx and cy are the bitmap centre; w
  // and h are the texture size.
  double A[3], B[3], C[3], cx, cy, w, h;
  // u = w * (A . r) / (C . r), and V likewise with B and h, where r is the ray given by Dot.
  double U(double x, double y) const { return w * Dot(A, x, y) / Dot(C, x, y); }
  double V(double x, double y) const { return h * Dot(B, x, y) / Dot(C, x, y); }
  // Evaluates a . (x - cx, y - cy, 1).
  double Dot(const double* a, double x, double y) const { return a[0] * (x - cx) + a[1] * (y - cy) + a[2]; }
  // 16.16 u and v of every pixel of the span.
  void Span(int y, int x1, int x2, std::vector<double>& ru, std::vector<double>& rv) const {
    ru.clear();
    rv.clear();
    // The span runs in blocks of 8, then a rest: 17 pixels run 8, 8 and 1.
    const int n = x2 - x1 + 1;
    double ul = std::trunc(U(x1, y) * 65536), vl = std::trunc(V(x1, y) * 65536);
    int x = x1;
    for (int left = n; left > 0;) {
      const int len = left >= 8 ? 8 : left;
      // The block's right end is evaluated one past its last pixel, at x + len, and becomes the
      // left end of the next block.
      const double ur = std::trunc(U(x + len, y) * 65536), vr = std::trunc(V(x + len, y) * 65536);
      // The per-pixel step is the block's difference divided by its length and truncated, so pixel
      // i of a block gets ul + i * du.
      const double du = std::trunc((ur - ul) / len), dv = std::trunc((vr - vl) / len);
      for (int i = 0; i < len; ++i) {
        ru.push_back(ul + i * du);
        rv.push_back(vl + i * dv);
      }
      ul = ur;
      vl = vr;
      x += len;
      left -= len;
    }
  }
};

TEST_F(TexturedPolygonTest, PerspectivePlaneIsExactEveryEightPixels) {
  const int w = 32, h = 32;
  CoordTexture(w, h);
  State().Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_PLANE3D));
  // A square in view space, tilted away to the right.
  const double b[3] = {-1, -1, 2}, u[3] = {2, 0, 1.5}, v[3] = {0, 2, 0};
  SetAxes(static_cast<float>(b[0]), static_cast<float>(b[1]), static_cast<float>(b[2]), static_cast<float>(u[0]),
          static_cast<float>(u[1]), static_cast<float>(u[2]), static_cast<float>(v[0]), static_cast<float>(v[1]),
          static_cast<float>(v[2]));
  const Zelm_Matrix3& P = m_pkBmp->GetPrescaleMatrix();
  PerspectiveModel m;
  // Only the diagonal of the prescale matrix is used. Each component is scaled after rounding to
  // float, as SetAxes passes floats.
  const double p[3] = {P.m_aafEntry[0][0], P.m_aafEntry[1][1], P.m_aafEntry[2][2]};
  double sb[3], su[3], sv[3];
  for (int i = 0; i < 3; ++i) {
    sb[i] = p[i] * static_cast<float>(b[i]);
    su[i] = p[i] * static_cast<float>(u[i]);
    sv[i] = p[i] * static_cast<float>(v[i]);
  }
  auto cross = [](const double* a, const double* c, double* r) {
    r[0] = a[1] * c[2] - a[2] * c[1];
    r[1] = a[2] * c[0] - a[0] * c[2];
    r[2] = a[0] * c[1] - a[1] * c[0];
  };
  // For a ray r through a plane point b + s u + t v: s = r . (v x b) / r . (u x v) and t = r . (b
  // x u) / r . (u x v). So A, B and C give s and t.
  cross(sv, sb, m.A);
  cross(sb, su, m.B);
  cross(su, sv, m.C);
  m.cx = m_pkBmp->m_vCenterX;
  m.cy = m_pkBmp->m_vCenterY;
  m.w = w;
  m.h = h;

  // The outline is the square's projection; spans of 7, 8 and 17 pixels
  // besides (one rest only, one block only, two blocks and a rest of 1).
  auto Project = [&](double s, double t) {
    double q[3];
    for (int i = 0; i < 3; ++i) q[i] = b[i] + s * u[i] + t * v[i];
    Zelm_Vector2 k;
    EXPECT_TRUE(m_pkBmp->ProjectPoint(Zelm_Vector3(static_cast<float>(q[0]), static_cast<float>(q[1]),
                                                   static_cast<float>(q[2])),
                                      k));
    return Zelm_Coord2D{k.x, k.y};
  };
  const Outline kQuad = {Project(0, 0), Project(1, 0), Project(1, 1), Project(0, 1)};
  const Outline aShapes[] = {kQuad, TexturedPolygonRect(20, 20, 27, 22), TexturedPolygonRect(20, 20, 28, 22),
                             TexturedPolygonRect(20, 20, 37, 22)};
  for (const Outline& k : aShapes) {
    // White marks unwritten pixels, since no coordinate texel has bits 5-10 set.
    Clear(0xFFFF);
    Draw(k);
    int iChecked = 0;
    std::vector<double> ku, kv;
    for (int y = 0; y < H; ++y) {
      // x1 < 0 marks a row with no written pixel; otherwise the span runs from the first to the
      // last written pixel.
      int x1 = -1, x2 = -2;
      for (int x = 0; x < W; ++x)
        if (Px(x, y) != 0xFFFF) {
          if (x1 < 0) x1 = x;
          x2 = x;
        }
      if (x1 < 0) continue;
      m.Span(y, x1, x2, ku, kv);
      for (int x = x1; x <= x2; ++x) {
        const double fu = ku[static_cast<size_t>(x - x1)], fv = kv[static_cast<size_t>(x - x1)];
        // Float and double may part by a few 16.16 units.
        const double du = std::fmod(std::fabs(fu), 65536.0), dv = std::fmod(std::fabs(fv), 65536.0);
        // Within 64 units (16.16) of a texel edge, the float draw and this double model may part,
        // so those pixels are skipped.
        if (du < 64 || du > 65536 - 64 || dv < 64 || dv > 65536 - 64) continue;
        // Casting to int64 before masking with w - 1 wraps negatives for the power-of-two size: a
        // floor of -1 gives 31.
        const int c = static_cast<int>(static_cast<int64_t>(std::floor(fu / 65536)) & (w - 1));
        const int r = static_cast<int>(static_cast<int64_t>(std::floor(fv / 65536)) & (h - 1));
        ASSERT_EQ(ColOf(Px(x, y)), c) << x << "," << y << " span " << x1 << ".." << x2;
        ASSERT_EQ(RowOf(Px(x, y)), r) << x << "," << y << " span " << x1 << ".." << x2;
        ++iChecked;
      }
    }
    EXPECT_GT(iChecked, 10);
  }

  // The geometry itself: the square's centre shows the texture's centre.
  Clear(0xFFFF);
  Draw(kQuad);
  // The centre (0.5, 0.5) must show texel near (16, 16), and (0.1, 0.1) near 3.2, within 2 texels
  // each.
  const Zelm_Coord2D kMid = Project(0.5, 0.5);
  const uint16_t t = Px(static_cast<int>(kMid.x), static_cast<int>(kMid.y));
  EXPECT_NEAR(ColOf(t), w / 2, 2);
  EXPECT_NEAR(RowOf(t), h / 2, 2);
  const Zelm_Coord2D kNear = Project(0.1, 0.1);
  const uint16_t t2 = Px(static_cast<int>(kNear.x), static_cast<int>(kNear.y));
  EXPECT_NEAR(ColOf(t2), w / 10, 2);
  EXPECT_NEAR(RowOf(t2), h / 10, 2);
}

// --- Frame cache ----------------------------------------------------------------

TEST_F(TexturedPolygonTest, FrameCacheFollowsTheStates) {
  CoordTexture(8, 8);
  Plane2D(0, 0, 8, 0, 0, 8);
  const Outline k = TexturedPolygonRect(0, 0, 16, 8);
  Draw(k);
  // A draw leaves the frame cache valid.
  EXPECT_TRUE(State().GetBool(RS::I_TEXMATVALID));
  EXPECT_EQ(Px(3, 2), CoordTexel(3, 2));

  // A new origin is used by the next polygon.
  State().Set(RS::TEXORIGINX, 2.0f);
  // Setting the origin marks the cache stale at once.
  EXPECT_FALSE(State().GetBool(RS::I_TEXMATVALID));
  Draw(k);
  // Origin x = 2 shifts the columns: pixel 3 shows column 1, and pixel 0 shows (0 - 2) mod 8 = 6.
  EXPECT_EQ(Px(3, 2), CoordTexel(1, 2));
  EXPECT_EQ(Px(0, 2), CoordTexel(6, 2));

  // Without a change the cached frame is used as it stands.
  auto* pkFrame = static_cast<Zelm_Polygon_TextureFrame*>(State().GetPtr(RS::I_TEXMATCACHE));
  ASSERT_NE(pkFrame, nullptr);
  // Moves the cached u origin by 5 texels in 16.16. No state changed, so the next draw reads it as
  // it stands, and pixel 3 shows 1 + 5 = 6.
  pkFrame->fixed.m_fxU0 += 5 << 16;
  Draw(k);
  EXPECT_EQ(Px(3, 2), CoordTexel(6, 2));

  // A new view makes it stale as well.
  m_pkBmp->SetView(1.0f, Zelm_Vector2(1.0f, 1.0f), Zelm_Vector2(0.0f, 0.0f), 1.0f, 100.0f, 90.0f);
  Draw(k);
  EXPECT_EQ(Px(3, 2), CoordTexel(1, 2));
  EXPECT_TRUE(State().GetBool(RS::I_TEXMATVALID));
}

// --- Faults -------------------------------------------------------------------

TEST_F(TexturedPolygonTest, RandomTexturedPolygonsStayInsideTheClipRectangle) {
  CoordTexture(16, 8);
  // Inclusive bounds: the check below treats only x > x1 and y > y1 as outside.
  const int x0 = 9, y0 = 4, x1 = 47, y1 = 40;
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> ux(-30, W + 30), uy(-30, H + 30), ua(-40, 40);
  for (int iCase = 0; iCase < 200; ++iCase) {
    Clear(kTexturedPolygonBack);
    m_pkBmp->SetCliprect(x0, y0, x1, y1);
    // Cases cycle through a 2D plane, direct coefficients with origins up to 40000, and a 3D plane
    // with arbitrary axes.
    switch (iCase % 3) {
      case 0:
        Plane2D(ua(rng), ua(rng), ua(rng), ua(rng), ua(rng), ua(rng));
        break;
      case 1:
        State().Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_DIRECT));
        SetAxes(ua(rng) * 1000, ua(rng) * 1000, 0, ua(rng), ua(rng), 0, ua(rng), ua(rng), 0);
        break;
      default:
        State().Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_PLANE3D));
        SetAxes(ua(rng), ua(rng), ua(rng), ua(rng), ua(rng), ua(rng), ua(rng), ua(rng), ua(rng));
        break;
    }
    Outline k;
    // 3 to 10 vertices, scattered up to 30 pixels beyond each screen edge.
    for (int i = 0, n = 3 + iCase % 8; i < n; ++i) k.push_back({ux(rng), uy(rng)});
    // Also no-clip outlines that break the promise.
    Draw(k, Zelm_Bitmap::POLY_USE_RENDERSTATE | (iCase % 2 ? Zelm_Bitmap::POLY_NOCLIP : 0));
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (x < x0 || x > x1 || y < y0 || y > y1) {
          ASSERT_EQ(Px(x, y), kTexturedPolygonBack) << "case " << iCase << " (" << x << ", " << y << ")";
        } else if (Px(x, y) != kTexturedPolygonBack) {
          ASSERT_LT(ColOf(Px(x, y)), 16);
          ASSERT_LT(RowOf(Px(x, y)), 8);
        }
  }
}

}  // namespace
