// Unscaled blits, alpha and colour blits and fills into RGB32: every source
// format, alpha bitmap, flag and global alpha checked pixel by pixel against
// the formulas written out here (RGB32 pixels count as opaque; the top byte
// each path stores is checked too), with every pixel outside the drawn
// rectangle unchanged; guard bands on all four clip edges; the optimised
// path; pixman for copies and fills.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Zelm.h"
#include "ZelmTestBitmap.h"
#include "Zelm_BitmapRGB32.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"

#ifdef ONDRIVEL_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

// --- Independent model of the ARGB32 compositing ----------------------------

uint32_t Rgb32Blit_Ch(uint32_t p, int iShift) { return (p >> iShift) & 255u; }
uint32_t Rgb32Blit_Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
// c1 + floor((c2 - c1) x k / den).
uint32_t Rgb32Blit_Lerp(uint32_t c1, uint32_t c2, int k, int den) {
  const int v = (static_cast<int>(c2) - static_cast<int>(c1)) * k;
  const int q = v >= 0 ? v / den : -((-v + den - 1) / den);
  return static_cast<uint32_t>(static_cast<int>(c1) + q);
}
uint32_t Rgb32Blit_Colour(uint32_t d, uint32_t s, int k, int den, uint32_t a) {
  return Rgb32Blit_Pack(a, Rgb32Blit_Lerp(Rgb32Blit_Ch(d, 16), Rgb32Blit_Ch(s, 16), k, den),
                         Rgb32Blit_Lerp(Rgb32Blit_Ch(d, 8), Rgb32Blit_Ch(s, 8), k, den),
                         Rgb32Blit_Lerp(Rgb32Blit_Ch(d, 0), Rgb32Blit_Ch(s, 0), k, den));
}
uint32_t Rgb32Blit_Over(uint32_t a, uint32_t d) { return a + (255 - a) * Rgb32Blit_Ch(d, 24) / 255; }
// MixLinear: 7-bit weight, source alpha ignored.
uint32_t Rgb32Blit_Mix(uint32_t d, uint32_t s, uint32_t a) {
  return Rgb32Blit_Colour(d, s, static_cast<int>(a >> 1), 128, Rgb32Blit_Over(a, d));
}
// MixLinearSrcAlpha, with an invisible source leaving the pixel.
uint32_t Rgb32Blit_SrcOver(uint32_t d, uint32_t s, uint32_t a) {
  const uint32_t e = a * Rgb32Blit_Ch(s, 24) / 255;
  if (e == 0) return d;
  const uint32_t r = Rgb32Blit_Over(e, d);
  return Rgb32Blit_Colour(d, s, static_cast<int>(r == 255 ? e >> 1 : a >> 1), 128, r);
}
// The fills' and colour blits' mix: 8-bit weight, 255 gives the colour.
uint32_t Rgb32Blit_FillMix(uint32_t d, uint32_t c, uint32_t a) {
  return a == 255 ? c : Rgb32Blit_Colour(d, c, static_cast<int>(a), 256, Rgb32Blit_Over(a, d));
}
uint32_t Rgb32Blit_Div255(uint32_t t) { return t / 255; }
uint32_t Rgb32Blit_Widen565(uint32_t p) {
  const uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
  return Rgb32Blit_Pack(255, r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
}

// The RGB32 mix: colour channels by a 7-bit weight, top byte 0.
uint32_t Rgb32Blit_Mix32(uint32_t d, uint32_t s, uint32_t a) {
  return Rgb32Blit_Colour(d, s, static_cast<int>(a >> 1), 128, 0);
}
// ARGB4444 widened: every nibble n becomes n x 17.
uint32_t Rgb32Blit_Widen4444(uint32_t p) {
  return Rgb32Blit_Pack(((p >> 12) & 15) * 17, ((p >> 8) & 15) * 17, ((p >> 4) & 15) * 17, (p & 15) * 17);
}
uint32_t Rgb32Blit_Opaque(uint32_t p) { return p | 0xFF000000u; }

// --- Fixture -------------------------------------------------------------------

struct Rgb32BlitRelease {
  void operator()(Zelm_Bitmap* p) const {
    if (p) p->Release();
  }
};
typedef std::unique_ptr<Zelm_Bitmap, Rgb32BlitRelease> Rgb32BlitPtr;

Zov_UInt Rgb32Blit_Bytes(Zov_UInt t) {
  switch (t) {
    case Zelm::BM_RGB32:
    case Zelm::BM_ARGB32:
      return 4;
    case Zelm::BM_RGB565:
    case Zelm::BM_ARGB4444:
      return 2;
    default:
      return 1;
  }
}
uint32_t Rgb32Blit_Get(const Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y) {
  uint32_t v = 0;
  const Zov_UInt n = Rgb32Blit_Bytes(pk->m_uiType);
  if (!pk->m_pkData) return 0;  // a run-length type holds no plain pixels
  std::memcpy(&v, static_cast<const uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * n, n);
  return v;
}
void Rgb32Blit_Put(Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y, uint32_t v) {
  const Zov_UInt n = Rgb32Blit_Bytes(pk->m_uiType);
  if (!pk->m_pkData) return;
  std::memcpy(static_cast<uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * n, &v, n);
}

enum Rgb32BlitOp { RGB32BLIT_PLAIN, RGB32BLIT_ALPHA, RGB32BLIT_COLOUR };

const Zov_UInt kRgb32BlitW = 4, kRgb32BlitH = 3;  // source rectangle
const Zov_Int kRgb32BlitX = 3, kRgb32BlitY = 2;   // its destination corner

class Rgb32BlitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB32, 8, 8, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
    m_pkDst = Make(Zelm::BM_RGB32, 10, 8);
    ASSERT_TRUE(m_pkDst);
  }
  void TearDown() override {
    m_pkDst.reset();
    if (m_pkScreen) m_pkScreen->Release();
    Zelm::Exit();
  }
  Rgb32BlitPtr Make(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    if (uiType == Zelm::BM_RGB32RLE8)  // a run-length type over plain memory: must never be read
      return Rgb32BlitPtr(new ZelmTestBitmap(m_pkScreen, uiType, w, h, Zelm::BBT_ZELM, nullptr, nullptr, 0));
    return Rgb32BlitPtr(
        m_pkScreen->CreateBitmap(static_cast<Zelm::BitmapType>(uiType), w, h, Zelm::BBT_ZELM, nullptr));
  }
  // Destination pixels of every kind: opaque, translucent, transparent.
  void FillDest() {
    std::mt19937 kRng(7);
    static const uint32_t s_auiAlpha[] = {0xFF, 0x80, 0x00, 0x40, 0xFF, 0xC8};
    for (Zov_UInt y = 0; y < m_pkDst->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < m_pkDst->m_uiWidth; ++x)
        Rgb32Blit_Put(m_pkDst.get(), x, y, (kRng() & 0xFFFFFFu) | s_auiAlpha[(x + 2 * y) % 6] << 24);
  }
  // Source pixels with the values that matter: alpha 0, 1, half and full;
  // A8 bytes 0, 1 and 255; RGB32 words with top bytes that must not count.
  Rgb32BlitPtr MakeSource(Zov_UInt uiType, unsigned uiSeed) {
    Rgb32BlitPtr p = Make(uiType, kRgb32BlitW + 1, kRgb32BlitH + 1);
    std::mt19937 kRng(uiSeed);
    static const uint32_t s_auiSpecial[] = {0x00, 0x01, 0xFF, 0x80, 0x33, 0xFE};
    for (Zov_UInt y = 0; y < p->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < p->m_uiWidth; ++x) {
        uint32_t v = kRng();
        const uint32_t uiSpecial = s_auiSpecial[(x + 3 * y) % 6];
        if (uiType == Zelm::BM_ARGB32) v = (v & 0xFFFFFFu) | uiSpecial << 24;
        if (uiType == Zelm::BM_ALPHA8) v = (x + y) % 2 ? uiSpecial : v;
        Rgb32Blit_Put(p.get(), x, y, v);
      }
    return p;
  }
  std::vector<uint32_t> Snapshot() const {
    std::vector<uint32_t> v;
    for (Zov_UInt y = 0; y < m_pkDst->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < m_pkDst->m_uiWidth; ++x) v.push_back(Rgb32Blit_Get(m_pkDst.get(), x, y));
    return v;
  }

  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
  Rgb32BlitPtr m_pkDst;
};

// One request of the dispatch table.
struct Rgb32BlitCase {
  Rgb32BlitOp eOp;
  Zov_UInt uiSrc;   // source (coverage for colour blits) type
  Zov_UInt uiMask;  // alpha bitmap type, 0 for none (the source stands in)
  Zov_Flag ulFlags;
  Zov_UByte ubAlpha;
  bool bKeyMatches;  // with BLIT_COLORKEY: the key is a pixel's value, else a value no pixel has
  std::string Name() const {
    std::ostringstream k;
    k << "op " << eOp << " src " << uiSrc << " mask " << uiMask << " flags 0x" << std::hex << ulFlags << std::dec
      << " alpha " << +ubAlpha << " keyhit " << bKeyMatches;
    return k.str();
  }
};

// The colour-key value compared for a source pixel.
uint32_t Rgb32Blit_KeyOf(Zov_UInt t, uint32_t s) {
  if (t == Zelm::BM_RGB32 || t == Zelm::BM_ARGB32) return s & 0xFFFFFFu;
  return t == Zelm::BM_ARGB4444 ? (s & 0xFFFu) : s;
}

// The mask value of an alpha or coverage pixel.
uint32_t Rgb32Blit_MaskOf(Zov_UInt t, uint32_t v) {
  if (t == Zelm::BM_ARGB32) return v >> 24;
  if (t == Zelm::BM_ARGB4444) return ((v >> 12) & 15) * 17;
  return v & 255;
}

// What one destination pixel d becomes from source pixel s and alpha value m.
// A zero weight leaves the pixel as it was (top byte included).
uint32_t Rgb32Blit_Expect(const Rgb32BlitCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t uiKey,
                          uint32_t uiColour) {
  const uint32_t a = c.ubAlpha;
  switch (c.eOp) {
    case RGB32BLIT_PLAIN: {
      if ((c.ulFlags & Zelm_Bitmap::BLIT_COLORKEY) && Rgb32Blit_KeyOf(c.uiSrc, s) == uiKey) return d;
      switch (c.uiSrc) {
        case Zelm::BM_RGB32:
        case Zelm::BM_ARGB32:
          // Whole words copied; the source alpha is not applied.
          return a == 255 ? s : Rgb32Blit_Mix32(d, s, a);
        case Zelm::BM_ALPHA8:
          return a == 255 ? s * 0x010101u : Rgb32Blit_Mix32(d, s * 0x010101u, a);
        case Zelm::BM_RGB565:
          // ARGB32 arithmetic over an opaque destination: top byte 255.
          return a == 255 ? Rgb32Blit_Widen565(s) : Rgb32Blit_SrcOver(Rgb32Blit_Opaque(d), Rgb32Blit_Widen565(s), a);
        case Zelm::BM_ARGB4444:
          return a == 255 ? Rgb32Blit_Opaque(Rgb32Blit_Widen4444(s))
                          : Rgb32Blit_SrcOver(Rgb32Blit_Opaque(d), Rgb32Blit_Widen4444(s), a);
        default:
          return d;
      }
    }
    case RGB32BLIT_ALPHA: {
      const Zov_UInt uiMask = c.uiMask ? c.uiMask : c.uiSrc;
      bool bServed = false;
      if (c.uiSrc == Zelm::BM_RGB32 || c.uiSrc == Zelm::BM_ARGB32)
        bServed = uiMask == Zelm::BM_ARGB32 || uiMask == Zelm::BM_ALPHA8;
      if (c.uiSrc == Zelm::BM_ALPHA8 || c.uiSrc == Zelm::BM_RGB565) bServed = uiMask == Zelm::BM_ALPHA8;
      if (c.uiSrc == Zelm::BM_ARGB4444) bServed = uiMask == Zelm::BM_ARGB4444;
      if (!bServed) return d;
      if (c.uiSrc == Zelm::BM_RGB32 || c.uiSrc == Zelm::BM_ARGB32) {
        const uint32_t w = a == 255 ? m : Rgb32Blit_Div255(a * m);
        return w ? Rgb32Blit_Mix32(d, s, w) : d;
      }
      uint32_t g = Rgb32Blit_Opaque(s * 0x010101u);
      if (c.uiSrc == Zelm::BM_RGB565) g = Rgb32Blit_Widen565(s);
      if (c.uiSrc == Zelm::BM_ARGB4444) g = Rgb32Blit_Opaque(Rgb32Blit_Widen4444(s));
      if (a == 255) return m ? Rgb32Blit_FillMix(Rgb32Blit_Opaque(d), g, m) : d;
      const uint32_t w8 = (a * m) >> 8;
      return w8 ? Rgb32Blit_Mix32(d, g, w8) : d;
    }
    case RGB32BLIT_COLOUR: {
      if (c.uiSrc != Zelm::BM_ARGB32 && c.uiSrc != Zelm::BM_ALPHA8 && c.uiSrc != Zelm::BM_ARGB4444) return d;
      const uint32_t w = a == 255 ? m : Rgb32Blit_Div255(a * m);
      return w ? Rgb32Blit_FillMix(Rgb32Blit_Opaque(d), uiColour, w) : d;
    }
  }
  return d;
}

// The table: source format x alpha bitmap x flags x global alpha, each drawn
// at (3, 2) from (1, 1) of the source and compared with the model at every
// destination pixel (outside the rectangle: untouched).
TEST_F(Rgb32BlitTest, DispatchTableMatchesTheFormulas) {
  const Zov_UInt aSources[] = {Zelm::BM_RGB32, Zelm::BM_ARGB32, Zelm::BM_ALPHA8, Zelm::BM_RGB565, Zelm::BM_ARGB4444,
                               Zelm::BM_RGB32RLE8};
  const Zov_UByte aAlphas[] = {255, 254, 128, 0};
  std::vector<Rgb32BlitCase> aCases;
  for (Zov_UInt t : aSources)
    for (Zov_UByte a : aAlphas) {
      for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_NOCLIP), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR)})
        aCases.push_back({RGB32BLIT_PLAIN, t, 0, f, a, false});
      aCases.push_back({RGB32BLIT_PLAIN, t, 0, Zelm_Bitmap::BLIT_COLORKEY, a, true});
      aCases.push_back({RGB32BLIT_PLAIN, t, 0, Zelm_Bitmap::BLIT_COLORKEY, a, false});
      for (Zov_UInt m : {Zov_UInt(0), Zov_UInt(Zelm::BM_ARGB32), Zov_UInt(Zelm::BM_ALPHA8),
                         Zov_UInt(Zelm::BM_ARGB4444), Zov_UInt(Zelm::BM_RGB32)}) {
        aCases.push_back({RGB32BLIT_ALPHA, t, m, 0, a, false});
        aCases.push_back({RGB32BLIT_ALPHA, t, m, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA, a, false});
      }
      aCases.push_back({RGB32BLIT_COLOUR, t, 0, 0, a, false});
    }
  const uint32_t uiColour = 0x7A3C9E51u;
  for (const Rgb32BlitCase& c : aCases) {
    SCOPED_TRACE(c.Name());
    FillDest();
    const std::vector<uint32_t> aBefore = Snapshot();
    Rgb32BlitPtr pkSrc = MakeSource(c.uiSrc, 11 + c.uiSrc);
    Rgb32BlitPtr pkMask = c.uiMask ? MakeSource(c.uiMask, 29 + c.uiMask) : nullptr;
    Zelm_Bitmap* pkM = pkMask ? pkMask.get() : pkSrc.get();
    // A key that is the value of source pixel (2, 1), or one that only a
    // value with a top byte could have.
    uint32_t uiKey = Rgb32Blit_KeyOf(c.uiSrc, Rgb32Blit_Get(pkSrc.get(), 2, 1));
    if (!c.bKeyMatches) uiKey |= 0x01000000u;
    switch (c.eOp) {
      case RGB32BLIT_PLAIN:
        m_pkDst->Blit(pkSrc.get(), kRgb32BlitW, kRgb32BlitH, 1, 1, kRgb32BlitX, kRgb32BlitY, c.ulFlags, c.ubAlpha,
                      uiKey);
        break;
      case RGB32BLIT_ALPHA:
        m_pkDst->BlitAlpha(pkSrc.get(), pkMask.get(), kRgb32BlitW, kRgb32BlitH, 1, 1, kRgb32BlitX, kRgb32BlitY,
                           c.ulFlags, c.ubAlpha);
        break;
      case RGB32BLIT_COLOUR:
        m_pkDst->BlitColor(pkSrc.get(), kRgb32BlitW, kRgb32BlitH, 1, 1, kRgb32BlitX, kRgb32BlitY, uiColour,
                           c.ulFlags, c.ubAlpha);
        break;
    }
    const bool bReadable = c.uiSrc != Zelm::BM_RGB32RLE8;
    for (Zov_UInt y = 0; y < m_pkDst->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < m_pkDst->m_uiWidth; ++x) {
        const uint32_t d = aBefore[y * m_pkDst->m_uiWidth + x];
        const Zov_Int sx = static_cast<Zov_Int>(x) - kRgb32BlitX + 1, sy = static_cast<Zov_Int>(y) - kRgb32BlitY + 1;
        uint32_t e = d;
        if (bReadable && sx >= 1 && sy >= 1 && sx < 1 + static_cast<Zov_Int>(kRgb32BlitW) &&
            sy < 1 + static_cast<Zov_Int>(kRgb32BlitH)) {
          const uint32_t s = Rgb32Blit_Get(pkSrc.get(), sx, sy);
          const uint32_t mv = Rgb32Blit_Get(pkM, sx, sy);
          const uint32_t m = Rgb32Blit_MaskOf(pkM->m_uiType, mv);
          e = Rgb32Blit_Expect(c, d, s, m, uiKey, uiColour);
        }
        ASSERT_EQ(Rgb32Blit_Get(m_pkDst.get(), x, y), e) << std::hex << "at " << x << "," << y;
      }
  }
}

TEST_F(Rgb32BlitTest, FillRectCopiesBlendsOrPunchesHoles) {
  struct {
    uint32_t uiColour;
    Zov_Flag ulFlags;
  } aCases[] = {{0xFF123456u, 0},
                {0x80FF8040u, 0},
                {0x00FFFFFFu, 0},
                {0x00FFFFFFu, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA},
                {0x80FF8040u, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA},
                {0x01000000u, 0}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.uiColour);
    FillDest();
    const std::vector<uint32_t> aBefore = Snapshot();
    m_pkDst->FillRect(4, 3, 2, 3, c.uiColour, c.ulFlags);
    const uint32_t a = c.uiColour >> 24;
    const bool bCopy = a == 255 || (a == 0 && (c.ulFlags & Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA));
    for (Zov_UInt y = 0; y < 8; ++y)
      for (Zov_UInt x = 0; x < 10; ++x) {
        const uint32_t d = aBefore[y * 10 + x];
        const bool bIn = x >= 2 && x < 6 && y >= 3 && y < 6;
        const uint32_t e = !bIn ? d : (bCopy ? c.uiColour : (a == 0 ? d : Rgb32Blit_FillMix(Rgb32Blit_Opaque(d), c.uiColour, a)));
        ASSERT_EQ(Rgb32Blit_Get(m_pkDst.get(), x, y), e) << x << "," << y;
      }
  }
}

// Rectangles across each edge of a clip rectangle with a guard band of
// pixels around it: only the pixels inside both the clip rectangle and the
// rectangle change. BLIT_NOCLIP reaching outside the bitmap is clipped too.
TEST_F(Rgb32BlitTest, ClippingKeepsTheGuardBands) {
  m_pkDst = Make(Zelm::BM_RGB32, 16, 12);
  Rgb32BlitPtr pkSrc = MakeSource(Zelm::BM_ARGB32, 5);
  const int x0 = 3, y0 = 2, x1 = 12, y1 = 9;  // inclusive clip
  struct {
    Zov_Int x, y;
    Zov_Flag f;
  } aPlaces[] = {{1, 4, 0},  {10, 4, 0},  {6, 0, 0},  {6, 8, 0},   {-2, -1, 0}, {14, 10, 0},
                 {1, 4, Zelm_Bitmap::BLIT_NOCLIP}, {-3, 10, Zelm_Bitmap::BLIT_NOCLIP}, {14, -2, Zelm_Bitmap::BLIT_NOCLIP}};
  for (const auto& p : aPlaces) {
    for (int iOp = 0; iOp < 3; ++iOp) {
      SCOPED_TRACE(::testing::Message() << p.x << "," << p.y << " flags " << p.f << " op " << iOp);
      m_pkDst->SetCliprect(x0, y0, x1, y1);
      FillDest();
      const std::vector<uint32_t> aBefore = Snapshot();
      if (iOp == 0) m_pkDst->Blit(pkSrc.get(), 4, 3, 0, 0, p.x, p.y, p.f, 255, 0);
      if (iOp == 1) m_pkDst->BlitColor(pkSrc.get(), 4, 3, 0, 0, p.x, p.y, 0xFF00FF00u, p.f, 255);
      if (iOp == 2) m_pkDst->FillRect(4, 3, p.x, p.y, 0xFF00FF00u, p.f);
      // A NOCLIP request inside the bitmap is drawn unclipped; one that
      // reaches outside it is clipped to the clip rectangle.
      const bool bInsideBitmap = p.x >= 0 && p.y >= 0 && p.x + 4 <= 16 && p.y + 3 <= 12;
      const bool bUnclipped = (p.f & Zelm_Bitmap::BLIT_NOCLIP) && bInsideBitmap;
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
          const uint32_t d = aBefore[y * 16 + x];
          const bool bIn = x >= p.x && x < p.x + 4 && y >= p.y && y < p.y + 3 &&
                           (bUnclipped || (x >= x0 && x <= x1 && y >= y0 && y <= y1));
          uint32_t e = d;
          if (bIn) {
            const uint32_t s = Rgb32Blit_Get(pkSrc.get(), x - p.x, y - p.y);
            e = iOp == 0 ? s : (iOp == 1 ? ((s >> 24) ? Rgb32Blit_FillMix(Rgb32Blit_Opaque(d), 0xFF00FF00u, s >> 24) : d) : 0xFF00FF00u);
          }
          ASSERT_EQ(Rgb32Blit_Get(m_pkDst.get(), x, y), e) << x << "," << y;
        }
    }
  }
}

TEST_F(Rgb32BlitTest, EmptyAndSinglePixelSources) {
  Rgb32BlitPtr pkOne = Make(Zelm::BM_ARGB32, 1, 1);
  Rgb32Blit_Put(pkOne.get(), 0, 0, 0x80C0FFEEu);
  Rgb32BlitPtr pkNone = Make(Zelm::BM_ARGB32, 0, 0);
  FillDest();
  std::vector<uint32_t> aBefore = Snapshot();
  m_pkDst->Blit(pkOne.get(), 0, 0, 0, 0, 2, 2, 0, 255, 0);
  m_pkDst->Blit(pkOne.get(), 1, 1, 1, 0, 2, 2, 0, 255, 0);  // outside the source
  if (pkNone) {
    m_pkDst->Blit(pkNone.get(), 1, 1, 0, 0, 2, 2, 0, 255, 0);
    m_pkDst->BlitAlpha(pkNone.get(), nullptr, 1, 1, 0, 0, 2, 2, 0, 128);
  }
  EXPECT_EQ(Snapshot(), aBefore);
  m_pkDst->Blit(pkOne.get(), 5, 5, 0, 0, 2, 2, 0, 255, 0);  // more than the source has: one pixel
  aBefore[2 * 10 + 2] = 0x80C0FFEEu;
  EXPECT_EQ(Snapshot(), aBefore);
}

// The optimised loops take only the copies, where they store what the
// template loops store: the same requests with OB_NEON give the same pixels.
TEST_F(Rgb32BlitTest, OptimisedPathStoresTheReferenceValues) {
  Rgb32BlitPtr pkSrc = MakeSource(Zelm::BM_ARGB32, 3);
  Rgb32BlitPtr pkA8 = MakeSource(Zelm::BM_ALPHA8, 4);
  Rgb32BlitPtr pk565 = MakeSource(Zelm::BM_RGB565, 5);
  auto kDraw = [&]() {
    FillDest();
    m_pkDst->Blit(pkSrc.get(), 4, 3, 0, 0, 1, 1, 0, 255, 0);
    m_pkDst->Blit(pkSrc.get(), 4, 3, 0, 0, 5, 1, Zelm_Bitmap::BLIT_BILINEAR, 255, 0);
    m_pkDst->Blit(pkSrc.get(), 4, 3, 0, 0, 2, 4, 0, 100, 0);
    m_pkDst->Blit(pk565.get(), 4, 3, 0, 0, 6, 4, 0, 255, 0);
    m_pkDst->BlitColor(pkA8.get(), 4, 3, 0, 0, 0, 5, 0xFF336699u, 0, 200);
    m_pkDst->FillRect(3, 2, 0, 0, 0xFF102030u, 0);
    m_pkDst->FillRect(3, 2, 7, 0, 0x80102030u, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA);
    return Snapshot();
  };
  const std::vector<uint32_t> aReference = kDraw();
  m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT, static_cast<Zov_UInt>(Zelm_RenderState::OB_NEON));
  EXPECT_EQ(kDraw(), aReference);
}

#ifdef ONDRIVEL_HAVE_PIXMAN
// pixman's images over our buffers: SRC copies and solid fills must match
// exactly; the global-alpha mix within the rounding of its 7-bit weight.
TEST_F(Rgb32BlitTest, PixmanAgrees) {
  Rgb32BlitPtr pkSrc = MakeSource(Zelm::BM_ARGB32, 9);
  for (int iOp = 0; iOp < 3; ++iOp) {
    SCOPED_TRACE(iOp);
    FillDest();
    // Opaque destination for the blends.
    for (Zov_UInt y = 0; y < 8; ++y)
      for (Zov_UInt x = 0; x < 10; ++x)
        Rgb32Blit_Put(m_pkDst.get(), x, y, Rgb32Blit_Get(m_pkDst.get(), x, y) | 0xFF000000u);
    std::vector<uint32_t> aRef = Snapshot();
    pixman_image_t* pRef = pixman_image_create_bits(PIXMAN_a8r8g8b8, 10, 8, aRef.data(), 40);
    pixman_image_t* pSrc = pixman_image_create_bits(PIXMAN_a8r8g8b8, pkSrc->m_uiWidth, pkSrc->m_uiHeight,
                                                    static_cast<uint32_t*>(pkSrc->m_pkData), pkSrc->m_uiPitch);
    int iTolerance = 0;
    if (iOp == 0) {
      m_pkDst->Blit(pkSrc.get(), 4, 3, 1, 1, 3, 2, 0, 255, 0);
      pixman_image_composite32(PIXMAN_OP_SRC, pSrc, nullptr, pRef, 1, 1, 0, 0, 3, 2, 4, 3);
    } else if (iOp == 1) {
      m_pkDst->FillRect(5, 4, 2, 3, 0xFF4080C0u, 0);
      const pixman_color_t kC = {0x4040, 0x8080, 0xC0C0, 0xFFFF};
      pixman_image_t* pSolid = pixman_image_create_solid_fill(&kC);
      pixman_image_composite32(PIXMAN_OP_SRC, pSolid, nullptr, pRef, 0, 0, 0, 0, 2, 3, 5, 4);
      pixman_image_unref(pSolid);
    } else {
      // An RGB32 source mixed by the global alpha: pixman's OVER of an
      // opaque x8r8g8b8 image through a solid mask of that alpha.
      Rgb32BlitPtr pkRgb = MakeSource(Zelm::BM_RGB32, 10);
      m_pkDst->Blit(pkRgb.get(), 4, 3, 1, 1, 3, 2, 0, 200, 0);
      pixman_image_unref(pSrc);
      pSrc = pixman_image_create_bits(PIXMAN_x8r8g8b8, pkRgb->m_uiWidth, pkRgb->m_uiHeight,
                                      static_cast<uint32_t*>(pkRgb->m_pkData), pkRgb->m_uiPitch);
      const pixman_color_t kM = {0, 0, 0, 200 * 257};
      pixman_image_t* pMask = pixman_image_create_solid_fill(&kM);
      pixman_image_composite32(PIXMAN_OP_OVER, pSrc, pMask, pRef, 1, 1, 0, 0, 3, 2, 4, 3);
      pixman_image_unref(pMask);
      pixman_image_unref(pSrc);
      pSrc = nullptr;
      iTolerance = 2;
    }
    if (pSrc) pixman_image_unref(pSrc);
    pixman_image_unref(pRef);
    for (Zov_UInt y = 0; y < 8; ++y)
      for (Zov_UInt x = 0; x < 10; ++x)
        for (int sh = 0; sh < (iOp == 2 ? 24 : 32); sh += 8) {  // blends: the colour only
          const int iGot = static_cast<int>(Rgb32Blit_Ch(Rgb32Blit_Get(m_pkDst.get(), x, y), sh));
          const int iWant = static_cast<int>(Rgb32Blit_Ch(aRef[y * 10 + x], sh));
          ASSERT_LE(std::abs(iGot - iWant), iTolerance) << x << "," << y << " shift " << sh;
        }
  }
}
#endif

}  // namespace
