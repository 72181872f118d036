// Dots, lines and polygons into the RGB555 bitmap. The geometry is the shared
// templates': every case is drawn twice, into RGB555 and into an A8 bitmap
// (black background, colour 255), and the A8 result gives each pixel's
// coverage, from which the RGB555 pixel follows by the format's own mix
// written out here. Plain spans store the colour exactly (bit 15 included),
// anti-aliased ones mix even at full coverage. Then the five texture
// write-backs and the textures they refuse.
#ifdef ONDRIVEL_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "Zelm.h"
#include "ZelmTestFixture.h"
#include "Zelm_Bitmap.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"
#include "Zelm_Texture.h"
#include "Zelm_Vector2.h"
#include "test_rgb555_model.h"

namespace {

typedef Zelm_RenderState RS;

using namespace Rgb555Model;

uint32_t Add(uint32_t p1, uint32_t p2) {
  auto s = [&](int n) { return std::min(31, Ch555(p1, n) + Ch555(p2, n)); };
  return Pack555(s(2), s(1), s(0));
}

const int W = 24, H = 20;

class Rgb555Draw : public ZelmTestScreenFixture<Zelm::BM_RGB555, W, H> {
 protected:
  void SetUp() override {
    ZelmTestScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    m_pk555 = MakeBitmap(Zelm::BM_RGB555, W, H);
    m_pkA8 = MakeBitmap(Zelm::BM_ALPHA8, W, H);
    ASSERT_TRUE(m_pk555 && m_pkA8);
  }
  void TearDown() override {
    State().Set(RS::TEXTURE, static_cast<void*>(nullptr));
    for (Zelm_Texture* pk : m_kTextures) pk->Release();
    m_pk555.reset();
    m_pkA8.reset();
    ZelmTestScreenFixture::TearDown();
  }
  Zelm_RenderState& State() { return m_pkScreen->RenderState; }
  uint16_t& Px(int x, int y) {
    return reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(m_pk555->m_pkData) + y * m_pk555->m_uiPitch)[x];
  }
  uint8_t Cov(int x, int y) const { return static_cast<const uint8_t*>(m_pkA8->m_pkData)[y * m_pkA8->m_uiPitch + x]; }

  // draw(bitmap, colour) into both bitmaps, RGB555 on background uiBack
  // with colour uiColour; then every RGB555 pixel checked against the A8
  // coverage: 255 (a plain store) gives the colour itself, 0 the background,
  // any other value v the mix by v + 1 (A8's mix of 0 toward 255 by w is
  // w - 1). bPlain: every covered pixel must be a plain store. Returns the
  // number of covered pixels.
  int DrawBoth(uint32_t uiBack, uint32_t uiColour, bool bPlain,
               const std::function<void(Zelm_Bitmap*, Zelm_Color)>& fnDraw) {
    m_pk555->Clear(uiBack);
    m_pkA8->Clear(0);
    fnDraw(m_pk555.get(), uiColour);
    fnDraw(m_pkA8.get(), 255);
    int iCovered = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int v = Cov(x, y);
        if (v) ++iCovered;
        const uint32_t want = v == 255 ? uiColour : v == 0 ? uiBack : Mix555(uiBack, uiColour, v + 1);
        if ((bPlain && v != 0 && v != 255) || Px(x, y) != want) {
          ADD_FAILURE() << x << "," << y << " coverage " << v << ": " << Px(x, y) << ", expected " << want;
          return iCovered;
        }
      }
    return iCovered;
  }

  Zelm_Texture* Texture(Zelm::BitmapType eType, const std::function<uint32_t(int, int)>& f) {
    Zelm_Texture* pk = m_pkScreen->CreateTexture(eType, 8, 8, 0);
    EXPECT_NE(pk, nullptr);
    if (!pk) return nullptr;
    m_kTextures.push_back(pk);
    Zelm_Bitmap* pkLevel = pk->GetBitmap(0);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        uint8_t* pRow = static_cast<uint8_t*>(pkLevel->m_pkData) + y * pkLevel->m_uiPitch;
        if (eType == Zelm::BM_ALPHA8)
          pRow[x] = static_cast<uint8_t>(f(x, y));
        else
          reinterpret_cast<uint16_t*>(pRow)[x] = static_cast<uint16_t>(f(x, y));
      }
    State().Set(RS::TEXTURE, static_cast<void*>(pk));
    return pk;
  }
  // The texture spread over 8 x 8 pixels from the origin, repeating.
  void Plane2D() {
    State().Set(RS::TEXTUREMODE, static_cast<int>(RS::TM_PLANE2D));
    const float a[9] = {0, 0, 0, 8, 0, 0, 0, 8, 0};
    const RS::RenderStates e[9] = {RS::TEXORIGINX, RS::TEXORIGINY, RS::TEXORIGINZ, RS::TEXUAXISX, RS::TEXUAXISY,
                                   RS::TEXUAXISZ,  RS::TEXVAXISX,  RS::TEXVAXISY,  RS::TEXVAXISZ};
    for (int i = 0; i < 9; ++i) State().Set(e[i], a[i]);
  }

  ZelmTestBitmapPtr m_pk555, m_pkA8;
  std::vector<Zelm_Texture*> m_kTextures;
};

TEST_F(Rgb555Draw, PlainLinesAndDotsStoreTheColour) {
  const uint32_t c = 0x8000u | 0x1A2Bu;  // bit 15 is stored as given
  struct {
    float x0, y0, x1, y1, w;
  } aLines[] = {{1.5f, 2.5f, 20.5f, 9.5f, 1}, {3, 18, 4, 1, 1},    {2, 5, 21, 5, 4},
                {20, 2, 3, 17, 2.6f},         {-5, -5, 30, 25, 1}, {12, 10, 12, 10, 1}};
  for (const auto& l : aLines) {
    SCOPED_TRACE(::testing::Message() << l.x0 << "," << l.y0 << " to " << l.x1 << "," << l.y1 << " width " << l.w);
    EXPECT_GT(DrawBoth(0x0421, c, true,
                       [&](Zelm_Bitmap* pk, Zelm_Color k) {
                         pk->DrawLine(Zelm_Vector2(l.x0, l.y0), Zelm_Vector2(l.x1, l.y1), k, 0, l.w, l.w);
                       }),
              0);
  }
  EXPECT_GT(DrawBoth(0x0421, c, true, [&](Zelm_Bitmap* pk, Zelm_Color k) { pk->DrawDot(7.3f, 6.8f, 0.7f, k, 0); }), 0);
  EXPECT_EQ(Px(7, 6), c);
  EXPECT_GT(DrawBoth(0x0421, c, true, [&](Zelm_Bitmap* pk, Zelm_Color k) { pk->DrawDot(11, 9, 4.5f, k, 0); }), 9);
  // A plain white line writes white; an end width of 0 is the start width.
  DrawBoth(0, 0x7FFF, true,
           [&](Zelm_Bitmap* pk, Zelm_Color k) { pk->DrawLine(Zelm_Vector2(2, 3), Zelm_Vector2(19, 15), k, 0, 5, 0); });
  EXPECT_EQ(
      *std::max_element(static_cast<uint16_t*>(m_pk555->m_pkData), static_cast<uint16_t*>(m_pk555->m_pkData) + W * H),
      0x7FFF);
  const std::vector<uint16_t> aZero(static_cast<uint16_t*>(m_pk555->m_pkData),
                                    static_cast<uint16_t*>(m_pk555->m_pkData) + W * H);
  m_pk555->Clear(0);
  m_pk555->DrawLine(Zelm_Vector2(2, 3), Zelm_Vector2(19, 15), 0x7FFF, 0, 5, 5);
  EXPECT_EQ(std::vector<uint16_t>(static_cast<uint16_t*>(m_pk555->m_pkData),
                                  static_cast<uint16_t*>(m_pk555->m_pkData) + W * H),
            aZero);
}

TEST_F(Rgb555Draw, AntiAliasedLinesAndDotsMix) {
  const Zov_Flag AA = Zelm_Bitmap::LINE_ANTIALIAS, HQ = Zelm_Bitmap::LINE_HQAA;
  struct {
    float x0, y0, x1, y1, w;
    Zov_Flag f;
  } aLines[] = {{1.5f, 2.5f, 20.5f, 9.5f, 1, AA}, {3.2f, 18.7f, 4.9f, 1.1f, 1, AA}, {2, 5.5f, 21, 5.5f, 1, AA},
                {1.5f, 2.5f, 20.5f, 9.5f, 1, HQ}, {20, 2, 3, 17, 3.5f, AA},         {4, 4, 18, 12, 6, AA}};
  for (const auto& l : aLines) {
    SCOPED_TRACE(::testing::Message() << l.x0 << "," << l.y0 << " to " << l.x1 << "," << l.y1 << " width " << l.w
                                      << " flags " << l.f);
    EXPECT_GT(DrawBoth(0x2D6B, 0x7C1F, false,
                       [&](Zelm_Bitmap* pk, Zelm_Color k) {
                         pk->DrawLine(Zelm_Vector2(l.x0, l.y0), Zelm_Vector2(l.x1, l.y1), k, l.f, l.w, l.w);
                       }),
              0);
  }
  // A thin anti-aliased white line over black: even full coverage is a mix,
  // one step short of white.
  DrawBoth(0, 0x7FFF, false,
           [&](Zelm_Bitmap* pk, Zelm_Color k) { pk->DrawLine(Zelm_Vector2(2, 5), Zelm_Vector2(21, 5), k, AA, 1, 1); });
  uint16_t usMax = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) usMax = std::max(usMax, Px(x, y));
  EXPECT_EQ(usMax, 0x7BDE);
  EXPECT_GT(
      DrawBoth(0x2D6B, 0x7C1F, false,
               [&](Zelm_Bitmap* pk, Zelm_Color k) { pk->DrawDot(7.3f, 6.8f, 0.7f, k, Zelm_Bitmap::DOT_ANTIALIAS); }),
      1);
  EXPECT_GT(
      DrawBoth(0x2D6B, 0x7C1F, false,
               [&](Zelm_Bitmap* pk, Zelm_Color k) { pk->DrawDot(11.4f, 9.2f, 5.2f, k, Zelm_Bitmap::DOT_ANTIALIAS); }),
      20);
}

TEST_F(Rgb555Draw, Polygons) {
  const std::vector<Zelm_Coord2D> kTri = {{2.3f, 1.7f}, {21.6f, 6.2f}, {7.1f, 18.4f}};
  const uint32_t c = 0x8000u | 0x5E31u;
  auto Poly = [&](Zov_Flag f) {
    return [&kTri, f](Zelm_Bitmap* pk, Zelm_Color k) { pk->DrawPolygon(kTri.data(), 3, k, f); };
  };
  // Opaque and plain: the colour as given.
  EXPECT_GT(DrawBoth(0x0C63, c, true, Poly(0)), 50);
  EXPECT_GT(DrawBoth(0x0C63, 0x7FFF, false, Poly(Zelm_Bitmap::POLY_ANTIALIAS)), 50);
  // The render state's alpha mixes every covered pixel by it.
  State().Set(RS::ALPHAENABLE, true);
  State().Set(RS::ALPHA, 100);
  m_pk555->Clear(0x0C63);
  m_pkA8->Clear(0);
  m_pk555->DrawPolygon(kTri.data(), 3, c, Zelm_Bitmap::POLY_USE_RENDERSTATE);
  m_pkA8->DrawPolygon(kTri.data(), 3, 255, 0);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) ASSERT_EQ(Px(x, y), Cov(x, y) ? Mix555(0x0C63, c, 100) : 0x0C63u) << x << "," << y;
  State().Set(RS::ALPHAENABLE, false);
}

TEST_F(Rgb555Draw, TextureWritebacks) {
  std::mt19937 kRng(12);
  std::vector<uint32_t> aTex(64);
  for (auto& t : aTex) t = kRng() & 0xFFFF;
  aTex[0] = 0x7C00;  // drawn over 0x4000 below: red saturates
  std::vector<uint32_t> aA8(64);
  for (auto& t : aA8) t = kRng() & 0xFF;
  aA8[1] = 0;
  aA8[2] = 1;
  aA8[3] = 255;
  const std::vector<Zelm_Coord2D> kRect = {{0, 0}, {16, 0}, {16, 16}, {0, 16}};
  const uint32_t uiColor1 = 0x03FF;
  struct Case {
    int iBlending;
    bool bAlpha;
    int iAlpha;
    bool bA8;
  } aCases[] = {{RS::TB_NORMAL, false, 0, false}, {RS::TB_NORMAL, true, 77, false}, {RS::TB_NORMAL, true, 255, false},
                {RS::TB_ADD, false, 0, false},    {RS::TB_ADD, true, 9, false},     {RS::TB_COLOR, false, 0, true},
                {RS::TB_COLOR, true, 200, true},  {RS::TB_COLOR, true, 1, true}};
  State().Set(RS::TEXTUREENABLE, true);
  State().Set(RS::COLOR1, uiColor1);
  for (const Case& c : aCases) {
    SCOPED_TRACE(::testing::Message() << "blending " << c.iBlending << " alpha " << c.bAlpha << " " << c.iAlpha);
    if (c.bA8)
      Texture(Zelm::BM_ALPHA8, [&](int x, int y) { return aA8[static_cast<size_t>(y * 8 + x)]; });
    else
      Texture(Zelm::BM_RGB555, [&](int x, int y) { return aTex[static_cast<size_t>(y * 8 + x)]; });
    Plane2D();
    State().Set(RS::TEXTUREBLENDING, c.iBlending);
    State().Set(RS::ALPHAENABLE, c.bAlpha);
    State().Set(RS::ALPHA, c.iAlpha);
    std::vector<uint16_t> aBefore(static_cast<size_t>(W * H));
    for (auto& d : aBefore) d = static_cast<uint16_t>(kRng() & 0x7FFF);
    aBefore[0] = 0x4000;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) Px(x, y) = aBefore[static_cast<size_t>(y * W + x)];
    m_pk555->DrawPolygon(kRect.data(), 4, 0x1234, Zelm_Bitmap::POLY_USE_RENDERSTATE);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const uint32_t d = aBefore[static_cast<size_t>(y * W + x)];
        uint32_t want = d;
        if (x < 16 && y < 16) {
          const size_t t = static_cast<size_t>((y % 8) * 8 + x % 8);
          if (c.iBlending == RS::TB_ADD)
            want = Add(d, aTex[t]);
          else if (c.iBlending == RS::TB_NORMAL)
            want = c.bAlpha ? Mix555(d, aTex[t], c.iAlpha) : aTex[t];
          else if (!c.bAlpha)
            want = aA8[t] ? Mix555(d, uiColor1, static_cast<int>(aA8[t])) : d;
          else
            want = (aA8[t] * c.iAlpha) >> 8 ? Mix555(d, uiColor1, static_cast<int>((aA8[t] * c.iAlpha) >> 8)) : d;
        }
        ASSERT_EQ(Px(x, y), want) << x << "," << y;
      }
    if (c.iBlending == RS::TB_ADD && !c.bAlpha)
    {
      EXPECT_EQ(Px(0, 0), 0x7C00);
    }
  }
  // Textures of the wrong kind draw nothing: an A8 texture for the plain,
  // alpha and additive write-backs, an RGB565 one for any, an unknown
  // blending.
  struct {
    Zelm::BitmapType eType;
    int iBlending;
  } aRefused[] = {{Zelm::BM_ALPHA8, RS::TB_NORMAL},
                  {Zelm::BM_ALPHA8, RS::TB_ADD},
                  {Zelm::BM_RGB565, RS::TB_NORMAL},
                  {Zelm::BM_RGB565, RS::TB_COLOR},
                  {Zelm::BM_RGB555, 7}};
  for (const auto& r : aRefused) {
    Texture(r.eType, [](int x, int y) { return static_cast<uint32_t>(x * 31 + y * 7 + 1); });
    Plane2D();
    State().Set(RS::TEXTUREBLENDING, r.iBlending);
    State().Set(RS::ALPHAENABLE, false);
    m_pk555->Clear(0x1111);
    m_pk555->DrawPolygon(kRect.data(), 4, 0x1234, Zelm_Bitmap::POLY_USE_RENDERSTATE);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) ASSERT_EQ(Px(x, y), 0x1111) << "type " << r.eType << " blending " << r.iBlending;
  }
  // With an A8 texture and the colour blending, COLOR1 painted by the texels.
  Texture(Zelm::BM_ALPHA8, [](int, int) { return 255u; });
  Plane2D();
  State().Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_COLOR));
  m_pk555->Clear(0);
  m_pk555->DrawPolygon(kRect.data(), 4, 0x1234, Zelm_Bitmap::POLY_USE_RENDERSTATE);
  EXPECT_EQ(Px(3, 3), Mix555(0, uiColor1, 255));
  State().Set(RS::TEXTUREENABLE, false);
}

}  // namespace

#endif  // ONDRIVEL_DESKTOP
