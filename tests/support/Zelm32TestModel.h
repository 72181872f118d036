// An independent model of the 32-bit (ARGB32 and RGB32) compositing, written
// out from the formulas, and the fixtures the 32-bit blit tests share: raw
// pixel access of every format by its byte size, the destination bitmap of
// the format under test, and the source bitmaps of the unscaled blit tests.
#ifndef ZELM_32_TEST_MODEL_H
#define ZELM_32_TEST_MODEL_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_RenderState.h"
#include "Zelm_Screen.h"
#include "ZelmTestBitmap.h"
#include "ZelmTestFixture.h"

#ifdef ONDRIVEL_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace Zelm32Model {

inline uint32_t Ch(uint32_t p, int iShift) { return (p >> iShift) & 255u; }
inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
// c1 + floor((c2 - c1) x k / den).
inline int Lerp(int c1, int c2, int k, int den) {
  const int v = (c2 - c1) * k;
  return c1 + (v >= 0 ? v / den : -((-v + den - 1) / den));
}
inline uint32_t LerpCh(uint32_t d, uint32_t s, int iShift, int k, int den) {
  return static_cast<uint32_t>(Lerp(static_cast<int>(Ch(d, iShift)), static_cast<int>(Ch(s, iShift)), k, den));
}
// The colour channels of d moved towards s by k / den; alpha a on top.
inline uint32_t Map(uint32_t d, uint32_t s, int k, int den, uint32_t a) {
  return Pack(a, LerpCh(d, s, 16, k, den), LerpCh(d, s, 8, k, den), LerpCh(d, s, 0, k, den));
}
inline uint32_t Over(uint32_t a, uint32_t d) { return a + (255 - a) * Ch(d, 24) / 255; }
// MixLinear: 7-bit weight, source alpha ignored.
inline uint32_t Mix(uint32_t d, uint32_t s, uint32_t a) { return Map(d, s, static_cast<int>(a >> 1), 128, Over(a, d)); }
// MixLinearSrcAlpha, with an invisible source leaving the pixel.
inline uint32_t SrcOver(uint32_t d, uint32_t s, uint32_t a) {
  const uint32_t e = a * Ch(s, 24) / 255;
  if (e == 0) return d;
  const uint32_t r = Over(e, d);
  return Map(d, s, static_cast<int>(r == 255 ? e >> 1 : a >> 1), 128, r);
}
// The fills' and colour blits' mix: 8-bit weight, 255 gives the colour.
inline uint32_t FillMix(uint32_t d, uint32_t c, uint32_t a) {
  return a == 255 ? c : Map(d, c, static_cast<int>(a), 256, Over(a, d));
}
// The RGB32 mix: colour channels by a 7-bit weight, top byte 0.
inline uint32_t Mix32(uint32_t d, uint32_t s, uint32_t a) { return Map(d, s, static_cast<int>(a >> 1), 128, 0); }
inline uint32_t Div255(uint32_t t) { return t / 255; }
inline uint32_t Opaque(uint32_t p) { return p | 0xFF000000u; }
inline uint32_t Widen565To32(uint32_t p) {
  const uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
  return Pack(255, r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
}
// The opaque colour of an RGB565 pixel that keeps greys grey: widened, and
// when the widened red equals the widened blue and the top five bits of red
// and green agree, red and blue take the widened green.
inline uint32_t Opaque565KeepingGrey(uint32_t p) {
  const uint32_t w = Widen565To32(p);
  const uint32_t r = Ch(w, 16), g = Ch(w, 8), b = Ch(w, 0);
  return r == b && (r >> 3) == (g >> 3) ? Pack(255, g, g, g) : w;
}
// ARGB4444 widened: every nibble n becomes n x 17.
inline uint32_t Widen4444(uint32_t p) {
  return Pack(((p >> 12) & 15) * 17, ((p >> 8) & 15) * 17, ((p >> 4) & 15) * 17, (p & 15) * 17);
}

// The colour-key value compared for a source pixel of type t.
inline uint32_t KeyOf(Zov_UInt t, uint32_t s) {
  if (t == Zelm::BM_RGB32 || t == Zelm::BM_ARGB32) return s & 0xFFFFFFu;
  return t == Zelm::BM_ARGB4444 ? (s & 0xFFFu) : s;
}
// The mask value of an alpha or coverage pixel of type t.
inline uint32_t MaskOf(Zov_UInt t, uint32_t v) {
  if (t == Zelm::BM_ARGB32) return v >> 24;
  if (t == Zelm::BM_ARGB4444) return ((v >> 12) & 15) * 17;
  return v & 255;
}
// A source pixel (or block mix) of type t as an opaque colour word.
inline uint32_t Colour(Zov_UInt t, uint32_t s) {
  switch (t) {
    case Zelm::BM_RGB565:
      return Widen565To32(s);
    case Zelm::BM_ALPHA8:
      return 0xFF000000u | s * 0x010101u;
    case Zelm::BM_ARGB4444:
      return 0xFF000000u | Widen4444(s);
    default:
      return 0xFF000000u | s;
  }
}

// The bilinear mix of a 2 x 2 block in the source's format.
inline uint32_t Block(Zov_UInt t, const uint32_t p[4], int fx, int fy) {
  if (t == Zelm::BM_ALPHA8) {
    const int top = Lerp(static_cast<int>(p[0]), static_cast<int>(p[1]), fx, 256);
    const int bot = Lerp(static_cast<int>(p[2]), static_cast<int>(p[3]), fx, 256);
    return static_cast<uint32_t>(Lerp(top, bot, fy, 256));
  }
  if (t == Zelm::BM_RGB565) {
    const int wx = (fx + 1) & 0x1FE, wy = (fy + 1) & 0x1FE;
    uint32_t w[4];
    for (int k = 0; k < 4; ++k) w[k] = Widen565To32(p[k]);
    int c[3];
    for (int i = 0; i < 3; ++i) {
      const int top = static_cast<int>(LerpCh(w[0], w[1], 8 * i, wx, 256));
      const int bot = static_cast<int>(LerpCh(w[2], w[3], 8 * i, wx, 256));
      c[i] = Lerp(top, bot, wy, 256);
    }
    return static_cast<uint32_t>((c[2] >> 3) << 11 | (c[1] >> 2) << 5 | (c[0] >> 3));
  }
  uint32_t out = 0;  // 32-bit formats: 7-bit weights, alpha included (RGB32: top byte 0)
  for (int i = 0; i < (t == Zelm::BM_ARGB32 ? 4 : 3); ++i) {
    const int top = static_cast<int>(LerpCh(p[0], p[1], 8 * i, fx >> 1, 128));
    const int bot = static_cast<int>(LerpCh(p[2], p[3], 8 * i, fx >> 1, 128));
    out |= static_cast<uint32_t>(Lerp(top, bot, fy >> 1, 128)) << (8 * i);
  }
  return out;
}

// Source position (16.16) of destination index i on one axis of a stretch:
// S source pixels from iOrigin onto D destination pixels.
inline int64_t Sample(bool bBilinear, int64_t S, int64_t D, int64_t iOrigin, int64_t i) {
  int64_t step, off;
  if (!bBilinear) {
    step = (65536 * S) / D;
    off = 65536 * S - D * step;
  } else if (D <= 1) {
    step = off = 0;
  } else if (S > D) {
    off = 65536 - (65536 * D) / S;
    step = (65536 * (S - 1) - 2 * off) / (D - 1);
  } else {
    off = 0;
    step = (65536 * (S - 1)) / (D - 1) - 1;
  }
  return iOrigin * 65536 + off + i * step;
}

// --- Raw pixels ------------------------------------------------------------------

inline Zov_UInt BytesPerPixel(Zov_UInt t) {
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
inline uint32_t Get(const Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y) {
  uint32_t v = 0;
  const Zov_UInt n = BytesPerPixel(pk->m_uiType);
  if (!pk->m_pkData) return 0;  // a run-length type holds no plain pixels
  std::memcpy(&v, static_cast<const uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * n, n);
  return v;
}
inline void Put(Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y, uint32_t v) {
  const Zov_UInt n = BytesPerPixel(pk->m_uiType);
  if (!pk->m_pkData) return;
  std::memcpy(static_cast<uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * n, &v, n);
}

}  // namespace Zelm32Model

// --- Fixtures ----------------------------------------------------------------------

// A screen and a destination bitmap, both of tpl_uiFormat; the destination
// tpl_uiW x tpl_uiH.
template <Zov_UInt tpl_uiFormat, Zov_UInt tpl_uiW, Zov_UInt tpl_uiH>
class Zelm32TestFixture : public ZelmTestScreenFixture<tpl_uiFormat> {
 protected:
  void SetUp() override {
    ZelmTestScreenFixture<tpl_uiFormat>::SetUp();
    if (this->HasFatalFailure()) return;
    m_pkDst = this->MakeBitmap(tpl_uiFormat, tpl_uiW, tpl_uiH);
    ASSERT_TRUE(m_pkDst && m_pkDst->m_pkData);
  }
  void TearDown() override {
    m_pkDst.reset();
    ZelmTestScreenFixture<tpl_uiFormat>::TearDown();
  }
  std::vector<uint32_t> Snapshot() const {
    std::vector<uint32_t> v;
    for (Zov_UInt y = 0; y < m_pkDst->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < m_pkDst->m_uiWidth; ++x) v.push_back(Zelm32Model::Get(m_pkDst.get(), x, y));
    return v;
  }

  ZelmTestBitmapPtr m_pkDst;
};

// One request of the unscaled blit tables.
enum Zelm32BlitOp { ZELM32BLIT_PLAIN, ZELM32BLIT_ALPHA, ZELM32BLIT_COLOUR };
struct Zelm32BlitCase {
  Zelm32BlitOp eOp;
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
// What one destination pixel d becomes from source pixel s, alpha value m,
// colour key uiKey and colour uiColour, in the destination format's model.
typedef uint32_t (*Zelm32BlitExpect)(const Zelm32BlitCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t uiKey,
                                     uint32_t uiColour);
// What a destination pixel d becomes under colour c at weight w (the fills'
// and colour blits' mix) in the destination format's model.
typedef uint32_t (*Zelm32ColourBlend)(uint32_t d, uint32_t c, uint32_t w);

// The unscaled blit tests: a 10 x 8 destination, sources of every format
// with the pixel values that matter, and a run-length type that must never
// be read.
template <Zov_UInt tpl_uiFormat>
class Zelm32BlitFixture : public Zelm32TestFixture<tpl_uiFormat, 10, 8> {
 protected:
  static constexpr Zov_UInt kW = 4, kH = 3;  // source rectangle
  static constexpr Zov_Int kX = 3, kY = 2;  // its destination corner

  ZelmTestBitmapPtr Make(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    if (uiType == Zelm::BM_RGB32RLE8)  // a run-length type over plain memory: must never be read
      return ZelmTestBitmapPtr(new ZelmTestBitmap(this->m_pkScreen, uiType, w, h, Zelm::BBT_ZELM, nullptr, nullptr, 0));
    return this->MakeBitmap(uiType, w, h);
  }
  // Destination pixels of every kind: opaque, translucent, transparent.
  void FillDest() {
    std::mt19937 kRng(7);
    static const uint32_t s_auiAlpha[] = {0xFF, 0x80, 0x00, 0x40, 0xFF, 0xC8};
    Zelm_Bitmap* pkDst = this->m_pkDst.get();
    for (Zov_UInt y = 0; y < pkDst->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < pkDst->m_uiWidth; ++x)
        Zelm32Model::Put(pkDst, x, y, (kRng() & 0xFFFFFFu) | s_auiAlpha[(x + 2 * y) % 6] << 24);
  }
  // Source pixels with the values that matter: alpha 0, 1, half and full;
  // A8 bytes 0, 1 and 255; RGB32 words with top bytes that must not count.
  ZelmTestBitmapPtr MakeSource(Zov_UInt uiType, unsigned uiSeed) {
    ZelmTestBitmapPtr p = Make(uiType, kW + 1, kH + 1);
    std::mt19937 kRng(uiSeed);
    static const uint32_t s_auiSpecial[] = {0x00, 0x01, 0xFF, 0x80, 0x33, 0xFE};
    for (Zov_UInt y = 0; y < p->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < p->m_uiWidth; ++x) {
        uint32_t v = kRng();
        const uint32_t uiSpecial = s_auiSpecial[(x + 3 * y) % 6];
        if (uiType == Zelm::BM_ARGB32) v = (v & 0xFFFFFFu) | uiSpecial << 24;
        if (uiType == Zelm::BM_ALPHA8) v = (x + y) % 2 ? uiSpecial : v;
        // RGB565 greys (red and blue equal, green's top five bits theirs),
        // and one whose blue is one step off.
        if (uiType == Zelm::BM_RGB565 && (x + 2 * y) % 3 == 0) {
          const uint32_t l = v & 31;
          v = l << 11 | ((l << 1) | ((v >> 5) & 1)) << 5 | (x % 2 ? l : (l ^ 1));
        }
        Zelm32Model::Put(p.get(), x, y, v);
      }
    return p;
  }

#ifdef ONDRIVEL_HAVE_PIXMAN
  // pixman's a8r8g8b8 image over a copy of an opaque destination: an SRC copy
  // and an SRC solid fill must match exactly; the blend, which fnBlend(pkSrc,
  // pRef) both draws into the destination and composes into pixman's image,
  // within iBlendTolerance on the channels below bit iBlendShifts.
  template <class tBlend>
  void CheckPixmanAgrees(tBlend fnBlend, int iBlendTolerance, int iBlendShifts) {
    ZelmTestBitmapPtr pkSrc = MakeSource(Zelm::BM_ARGB32, 9);
    Zelm_Bitmap* pkDst = this->m_pkDst.get();
    for (int iOp = 0; iOp < 3; ++iOp) {
      SCOPED_TRACE(iOp);
      FillDest();
      // Opaque destination for the blends.
      for (Zov_UInt y = 0; y < 8; ++y)
        for (Zov_UInt x = 0; x < 10; ++x) Zelm32Model::Put(pkDst, x, y, Zelm32Model::Get(pkDst, x, y) | 0xFF000000u);
      std::vector<uint32_t> aRef = this->Snapshot();
      pixman_image_t* pRef = pixman_image_create_bits(PIXMAN_a8r8g8b8, 10, 8, aRef.data(), 40);
      int iTolerance = 0;
      if (iOp == 0) {
        pixman_image_t* pSrc = pixman_image_create_bits(PIXMAN_a8r8g8b8, pkSrc->m_uiWidth, pkSrc->m_uiHeight,
                                                        static_cast<uint32_t*>(pkSrc->m_pkData), pkSrc->m_uiPitch);
        pkDst->Blit(pkSrc.get(), 4, 3, 1, 1, 3, 2, 0, 255, 0);
        pixman_image_composite32(PIXMAN_OP_SRC, pSrc, nullptr, pRef, 1, 1, 0, 0, 3, 2, 4, 3);
        pixman_image_unref(pSrc);
      } else if (iOp == 1) {
        pkDst->FillRect(5, 4, 2, 3, 0xFF4080C0u, 0);
        const pixman_color_t kC = {0x4040, 0x8080, 0xC0C0, 0xFFFF};
        pixman_image_t* pSolid = pixman_image_create_solid_fill(&kC);
        pixman_image_composite32(PIXMAN_OP_SRC, pSolid, nullptr, pRef, 0, 0, 0, 0, 2, 3, 5, 4);
        pixman_image_unref(pSolid);
      } else {
        fnBlend(pkSrc.get(), pRef);
        iTolerance = iBlendTolerance;
      }
      pixman_image_unref(pRef);
      for (Zov_UInt y = 0; y < 8; ++y)
        for (Zov_UInt x = 0; x < 10; ++x)
          for (int sh = 0; sh < (iOp == 2 ? iBlendShifts : 32); sh += 8) {
            const int iGot = static_cast<int>(Zelm32Model::Ch(Zelm32Model::Get(pkDst, x, y), sh));
            const int iWant = static_cast<int>(Zelm32Model::Ch(aRef[y * 10 + x], sh));
            ASSERT_LE(std::abs(iGot - iWant), iTolerance) << x << "," << y << " shift " << sh;
          }
    }
  }
#endif

  // The table: source format x alpha bitmap x flags x global alpha, each
  // drawn at (3, 2) from (1, 1) of the source and compared with the model
  // at every destination pixel (outside the rectangle: untouched).
  void CheckDispatchTable(Zelm32BlitExpect pfExpect) {
    Zelm_Bitmap* pkDst = this->m_pkDst.get();
    const Zov_UInt aSources[] = {Zelm::BM_RGB32,  Zelm::BM_ARGB32,   Zelm::BM_ALPHA8,
                                 Zelm::BM_RGB565, Zelm::BM_ARGB4444, Zelm::BM_RGB32RLE8};
    const Zov_UByte aAlphas[] = {255, 254, 128, 0};
    std::vector<Zelm32BlitCase> aCases;
    for (Zov_UInt t : aSources)
      for (Zov_UByte a : aAlphas) {
        for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_NOCLIP), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR)})
          aCases.push_back({ZELM32BLIT_PLAIN, t, 0, f, a, false});
        aCases.push_back({ZELM32BLIT_PLAIN, t, 0, Zelm_Bitmap::BLIT_COLORKEY, a, true});
        aCases.push_back({ZELM32BLIT_PLAIN, t, 0, Zelm_Bitmap::BLIT_COLORKEY, a, false});
        for (Zov_UInt m : {Zov_UInt(0), Zov_UInt(Zelm::BM_ARGB32), Zov_UInt(Zelm::BM_ALPHA8),
                           Zov_UInt(Zelm::BM_ARGB4444), Zov_UInt(Zelm::BM_RGB32)}) {
          aCases.push_back({ZELM32BLIT_ALPHA, t, m, 0, a, false});
          aCases.push_back({ZELM32BLIT_ALPHA, t, m, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA, a, false});
        }
        aCases.push_back({ZELM32BLIT_COLOUR, t, 0, 0, a, false});
      }
    const uint32_t uiColour = 0x7A3C9E51u;
    for (const Zelm32BlitCase& c : aCases) {
      SCOPED_TRACE(c.Name());
      FillDest();
      const std::vector<uint32_t> aBefore = this->Snapshot();
      ZelmTestBitmapPtr pkSrc = MakeSource(c.uiSrc, 11 + c.uiSrc);
      ZelmTestBitmapPtr pkMask = c.uiMask ? MakeSource(c.uiMask, 29 + c.uiMask) : nullptr;
      Zelm_Bitmap* pkM = pkMask ? pkMask.get() : pkSrc.get();
      // A key that is the value of source pixel (2, 1), or one that only a
      // value with a top byte could have.
      uint32_t uiKey = Zelm32Model::KeyOf(c.uiSrc, Zelm32Model::Get(pkSrc.get(), 2, 1));
      if (!c.bKeyMatches) uiKey |= 0x01000000u;
      switch (c.eOp) {
        case ZELM32BLIT_PLAIN:
          pkDst->Blit(pkSrc.get(), kW, kH, 1, 1, kX, kY, c.ulFlags, c.ubAlpha, uiKey);
          break;
        case ZELM32BLIT_ALPHA:
          pkDst->BlitAlpha(pkSrc.get(), pkMask.get(), kW, kH, 1, 1, kX, kY, c.ulFlags, c.ubAlpha);
          break;
        case ZELM32BLIT_COLOUR:
          pkDst->BlitColor(pkSrc.get(), kW, kH, 1, 1, kX, kY, uiColour, c.ulFlags, c.ubAlpha);
          break;
      }
      const bool bReadable = c.uiSrc != Zelm::BM_RGB32RLE8;
      for (Zov_UInt y = 0; y < pkDst->m_uiHeight; ++y)
        for (Zov_UInt x = 0; x < pkDst->m_uiWidth; ++x) {
          const uint32_t d = aBefore[y * pkDst->m_uiWidth + x];
          const Zov_Int sx = static_cast<Zov_Int>(x) - kX + 1, sy = static_cast<Zov_Int>(y) - kY + 1;
          uint32_t e = d;
          if (bReadable && sx >= 1 && sy >= 1 && sx < 1 + static_cast<Zov_Int>(kW) &&
              sy < 1 + static_cast<Zov_Int>(kH)) {
            const uint32_t s = Zelm32Model::Get(pkSrc.get(), sx, sy);
            const uint32_t mv = Zelm32Model::Get(pkM, sx, sy);
            const uint32_t m = Zelm32Model::MaskOf(pkM->m_uiType, mv);
            e = pfExpect(c, d, s, m, uiKey, uiColour);
          }
          ASSERT_EQ(Zelm32Model::Get(pkDst, x, y), e) << std::hex << "at " << x << "," << y;
        }
    }
  }

  // Fills that copy (opaque colours, and the transparent colour that punches
  // a hole with BLIT_COPY_ONLY_ALPHA) or blend by pfBlend. A copy stores the
  // colour word, or what pfCopy makes of it in a narrower format.
  void CheckFillRect(Zelm32ColourBlend pfBlend, uint32_t (*pfCopy)(uint32_t) = nullptr) {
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
      const std::vector<uint32_t> aBefore = this->Snapshot();
      this->m_pkDst->FillRect(4, 3, 2, 3, c.uiColour, c.ulFlags);
      const uint32_t a = c.uiColour >> 24;
      const bool bCopy = a == 255 || (a == 0 && (c.ulFlags & Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA));
      for (Zov_UInt y = 0; y < 8; ++y)
        for (Zov_UInt x = 0; x < 10; ++x) {
          const uint32_t d = aBefore[y * 10 + x];
          const bool bIn = x >= 2 && x < 6 && y >= 3 && y < 6;
          const uint32_t e = !bIn ? d : (bCopy ? (pfCopy ? pfCopy(c.uiColour) : c.uiColour) : pfBlend(d, c.uiColour, a));
          ASSERT_EQ(Zelm32Model::Get(this->m_pkDst.get(), x, y), e) << x << "," << y;
        }
    }
  }

  // Rectangles across each edge of a clip rectangle with a guard band of
  // pixels around it: only the pixels inside both the clip rectangle and the
  // rectangle change. BLIT_NOCLIP reaching outside the bitmap is clipped too.
  // Colour blits mix by pfBlend.
  void CheckClipping(Zelm32ColourBlend pfBlend) {
    this->m_pkDst = Make(tpl_uiFormat, 16, 12);
    Zelm_Bitmap* pkDst = this->m_pkDst.get();
    ZelmTestBitmapPtr pkSrc = MakeSource(Zelm::BM_ARGB32, 5);
    const int x0 = 3, y0 = 2, x1 = 12, y1 = 9;  // inclusive clip
    struct {
      Zov_Int x, y;
      Zov_Flag f;
    } aPlaces[] = {{1, 4, 0},   {10, 4, 0},  {6, 0, 0},
                   {6, 8, 0},   {-2, -1, 0}, {14, 10, 0},
                   {1, 4, Zelm_Bitmap::BLIT_NOCLIP}, {-3, 10, Zelm_Bitmap::BLIT_NOCLIP}, {14, -2, Zelm_Bitmap::BLIT_NOCLIP}};
    for (const auto& p : aPlaces) {
      for (int iOp = 0; iOp < 3; ++iOp) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y << " flags " << p.f << " op " << iOp);
        pkDst->SetCliprect(x0, y0, x1, y1);
        FillDest();
        const std::vector<uint32_t> aBefore = this->Snapshot();
        if (iOp == 0) pkDst->Blit(pkSrc.get(), 4, 3, 0, 0, p.x, p.y, p.f, 255, 0);
        if (iOp == 1) pkDst->BlitColor(pkSrc.get(), 4, 3, 0, 0, p.x, p.y, 0xFF00FF00u, p.f, 255);
        if (iOp == 2) pkDst->FillRect(4, 3, p.x, p.y, 0xFF00FF00u, p.f);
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
              const uint32_t s = Zelm32Model::Get(pkSrc.get(), x - p.x, y - p.y);
              e = iOp == 0 ? s : (iOp == 1 ? pfBlend(d, 0xFF00FF00u, s >> 24) : 0xFF00FF00u);
            }
            ASSERT_EQ(Zelm32Model::Get(pkDst, x, y), e) << x << "," << y;
          }
      }
    }
  }

  void CheckEmptyAndSinglePixelSources() {
    Zelm_Bitmap* pkDst = this->m_pkDst.get();
    ZelmTestBitmapPtr pkOne = Make(Zelm::BM_ARGB32, 1, 1);
    Zelm32Model::Put(pkOne.get(), 0, 0, 0x80C0FFEEu);
    ZelmTestBitmapPtr pkNone = Make(Zelm::BM_ARGB32, 0, 0);
    FillDest();
    std::vector<uint32_t> aBefore = this->Snapshot();
    pkDst->Blit(pkOne.get(), 0, 0, 0, 0, 2, 2, 0, 255, 0);
    pkDst->Blit(pkOne.get(), 1, 1, 1, 0, 2, 2, 0, 255, 0);  // outside the source
    if (pkNone) {
      pkDst->Blit(pkNone.get(), 1, 1, 0, 0, 2, 2, 0, 255, 0);
      pkDst->BlitAlpha(pkNone.get(), nullptr, 1, 1, 0, 0, 2, 2, 0, 128);
    }
    EXPECT_EQ(this->Snapshot(), aBefore);
    pkDst->Blit(pkOne.get(), 5, 5, 0, 0, 2, 2, 0, 255, 0);  // more than the source has: one pixel
    aBefore[2 * 10 + 2] = 0x80C0FFEEu;
    EXPECT_EQ(this->Snapshot(), aBefore);
  }

  // The optimised loops take only the copies, where they store what the
  // template loops store: the same requests with OB_NEON give the same
  // pixels.
  void CheckOptimisedPath() {
    Zelm_Bitmap* pkDst = this->m_pkDst.get();
    ZelmTestBitmapPtr pkSrc = MakeSource(Zelm::BM_ARGB32, 3);
    ZelmTestBitmapPtr pkA8 = MakeSource(Zelm::BM_ALPHA8, 4);
    ZelmTestBitmapPtr pk565 = MakeSource(Zelm::BM_RGB565, 5);
    auto kDraw = [&]() {
      FillDest();
      pkDst->Blit(pkSrc.get(), 4, 3, 0, 0, 1, 1, 0, 255, 0);
      pkDst->Blit(pkSrc.get(), 4, 3, 0, 0, 5, 1, Zelm_Bitmap::BLIT_BILINEAR, 255, 0);
      pkDst->Blit(pkSrc.get(), 4, 3, 0, 0, 2, 4, 0, 100, 0);
      pkDst->Blit(pk565.get(), 4, 3, 0, 0, 6, 4, 0, 255, 0);
      pkDst->BlitColor(pkA8.get(), 4, 3, 0, 0, 0, 5, 0xFF336699u, 0, 200);
      pkDst->FillRect(3, 2, 0, 0, 0xFF102030u, 0);
      pkDst->FillRect(3, 2, 7, 0, 0x80102030u, Zelm_Bitmap::BLIT_COPY_ONLY_ALPHA);
      return this->Snapshot();
    };
    const std::vector<uint32_t> aReference = kDraw();
    this->m_pkScreen->RenderState.Set(Zelm_RenderState::OPTIMIZED_BLIT,
                                      static_cast<Zov_UInt>(Zelm_RenderState::OB_NEON));
    EXPECT_EQ(kDraw(), aReference);
  }
};

// The requests of the scaled blit tables.
enum Zelm32ScaledFamily { ZELM32SCALED_PLAIN, ZELM32SCALED_ALPHA, ZELM32SCALED_COLOUR };
struct Zelm32ScaledCase {
  Zelm32ScaledFamily eFamily;
  Zov_UInt uiSrc, uiMask;
};
struct Zelm32ScaledGeometry {
  Zov_UInt sw, sh, sx, sy, dw, dh;
  Zov_Int dx, dy;
};
// What destination pixel d becomes from the stretch's sample s of the source
// (the mix of its 2 x 2 block where bBilinear) and, for the alpha family,
// the mask value m read at the same place, in the destination format's
// model; bKey tells a colour-keyed request (its sample matched no key).
typedef uint32_t (*Zelm32StretchRule)(const Zelm32ScaledCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t a,
                                      uint32_t uiCol, bool bBilinear, bool bKey);
struct Zelm32RotCase {
  int iOp;  // 0 RotBlit, 1 RotBlitAlpha, 2 RotBlitColor
  Zov_UInt uiSrc, uiMask;
};
// The per-pixel rule of a rotated blit for sample s (source format) and mask
// value m, in the destination format's model.
typedef uint32_t (*Zelm32RotRule)(const Zelm32RotCase& c, uint32_t d, uint32_t s, uint32_t m, uint32_t a,
                                  uint32_t uiKey, bool bKey, uint32_t uiCol);

// A worked example of the scaled blits: every pixel of a 2 x 2 source (and
// mask) holds one value, so that a nearest and a filtered sample are that
// value, drawn 2 x 2 at (3, 3) of a destination whose pixels all hold uiDst,
// by a stretch or (bRotate) an unturned rotation.
struct Zelm32ScaledExample {
  const char* acWhat;
  bool bRotate;
  Zelm32ScaledFamily eFamily;
  Zov_UInt uiSrc;
  uint32_t uiSrcPixel;
  Zov_UInt uiMask;  // 0: no alpha bitmap
  uint32_t uiMaskPixel;
  uint32_t uiDst;
  Zov_Flag ulFlags;
  Zov_UByte ubAlpha;
  uint32_t uiKeyOrColour;  // the colour key of plain requests, the colour of colour requests
  uint32_t uiExpect;       // the four drawn pixels
};

// The scaled blit tests: a 24 x 18 destination and random pixels.
template <Zov_UInt tpl_uiFormat>
class Zelm32ScaledFixture : public Zelm32TestFixture<tpl_uiFormat, 24, 18> {
 protected:
  ZelmTestBitmapPtr Make(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    ZelmTestBitmapPtr k = this->MakeBitmap(uiType, w, h);
    EXPECT_TRUE(k && k->m_pkData);
    return k;
  }
  // Random pixels with the ends of alpha and coverage common.
  void Randomise(Zelm_Bitmap* pk) {
    for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < pk->m_uiWidth; ++x) {
        uint32_t v = m_kRng();
        if ((v & 0x700) == 0) v &= 0x00FFFFFFu;
        if ((v & 0x700) == 0x100) v |= 0xFF000000u;
        if (pk->m_uiType == Zelm::BM_ALPHA8 && (v & 0x3000) == 0) v = (v & 0x4000) ? 255 : 0;
        Zelm32Model::Put(pk, x, y, v);
      }
  }

  // Each example drawn and checked at every destination pixel.
  template <size_t N>
  void CheckExamples(const Zelm32ScaledExample (&aExamples)[N]) {
    for (const Zelm32ScaledExample& e : aExamples) {
      SCOPED_TRACE(e.acWhat);
      this->m_pkDst = Make(tpl_uiFormat, 8, 8);
      Zelm_Bitmap* pkDst = this->m_pkDst.get();
      ZelmTestBitmapPtr pkSrc = Make(e.uiSrc, 2, 2);
      ZelmTestBitmapPtr pkMask = e.uiMask ? Make(e.uiMask, 2, 2) : nullptr;
      for (Zov_UInt i = 0; i < 4; ++i) {
        Zelm32Model::Put(pkSrc.get(), i % 2, i / 2, e.uiSrcPixel);
        if (pkMask) Zelm32Model::Put(pkMask.get(), i % 2, i / 2, e.uiMaskPixel);
      }
      for (Zov_UInt i = 0; i < 64; ++i) Zelm32Model::Put(pkDst, i % 8, i / 8, e.uiDst);
      const uint32_t k = e.uiKeyOrColour;
      if (!e.bRotate) {
        if (e.eFamily == ZELM32SCALED_PLAIN)
          pkDst->StretchBlit(pkSrc.get(), 2, 2, 0, 0, 2, 2, 3, 3, e.ulFlags, e.ubAlpha, k);
        else if (e.eFamily == ZELM32SCALED_ALPHA)
          pkDst->StretchBlitAlpha(pkSrc.get(), pkMask.get(), 2, 2, 0, 0, 2, 2, 3, 3, e.ulFlags, e.ubAlpha);
        else
          pkDst->StretchBlitColor(pkSrc.get(), 2, 2, 0, 0, 2, 2, 3, 3, k, e.ulFlags, e.ubAlpha);
      } else if (e.eFamily == ZELM32SCALED_PLAIN) {
        pkDst->RotBlit(pkSrc.get(), 2, 2, 0, 0, 3.0f, 3.0f, 0.0f, e.ulFlags, 1.0f, 1.0f, 0.0f, 0.0f, e.ubAlpha, k);
      } else if (e.eFamily == ZELM32SCALED_ALPHA) {
        pkDst->RotBlitAlpha(pkSrc.get(), pkMask.get(), 2, 2, 0, 0, 3.0f, 3.0f, 0.0f, e.ulFlags, 1.0f, 1.0f, 0.0f,
                            0.0f, e.ubAlpha);
      } else {
        pkDst->RotBlitColor(pkSrc.get(), 2, 2, 0, 0, 3.0f, 3.0f, k, 0.0f, e.ulFlags, 1.0f, 1.0f, 0.0f, 0.0f,
                            e.ubAlpha);
      }
      for (Zov_UInt y = 0; y < 8; ++y)
        for (Zov_UInt x = 0; x < 8; ++x) {
          const bool bIn = x >= 3 && x < 5 && y >= 3 && y < 5;
          ASSERT_EQ(Zelm32Model::Get(pkDst, x, y), bIn ? e.uiExpect : e.uiDst) << std::hex << x << "," << y;
        }
    }
  }

  // What destination pixel d becomes at stretch index (i, j): the sample
  // positions of the stretch, the colour key tested on every pixel the
  // sample reads, then pfRule.
  static uint32_t StretchExpect(const Zelm32ScaledCase& c, const Zelm_Bitmap* pkSrc, const Zelm_Bitmap* pkMask,
                                const Zelm32ScaledGeometry& g, Zov_Flag f, uint32_t a, uint32_t uiKey, uint32_t uiCol,
                                int i, int j, uint32_t d, Zelm32StretchRule pfRule) {
    const bool bBi = (f & Zelm_Bitmap::BLIT_BILINEAR) && g.sw > 1 && g.sh > 1;
    const bool bKey = c.eFamily == ZELM32SCALED_PLAIN && (f & Zelm_Bitmap::BLIT_COLORKEY);
    const int64_t sx = Zelm32Model::Sample(bBi, g.sw, g.dw, g.sx, i);
    const int64_t sy = Zelm32Model::Sample(bBi, g.sh, g.dh, g.sy, j);
    const int x = static_cast<int>(sx >> 16), y = static_cast<int>(sy >> 16);
    const int fx = static_cast<int>((sx >> 8) & 255), fy = static_cast<int>((sy >> 8) & 255);
    auto Read = [&](const Zelm_Bitmap* pk) {
      if (!bBi) return Zelm32Model::Get(pk, x, y);
      const uint32_t p[4] = {Zelm32Model::Get(pk, x, y), Zelm32Model::Get(pk, x + 1, y),
                             Zelm32Model::Get(pk, x, y + 1), Zelm32Model::Get(pk, x + 1, y + 1)};
      return Zelm32Model::Block(pk->m_uiType, p, fx, fy);
    };
    if (bKey) {
      for (int k = 0; k < (bBi ? 4 : 1); ++k)
        if (Zelm32Model::KeyOf(c.uiSrc, Zelm32Model::Get(pkSrc, x + k % 2, y + k / 2)) == uiKey) return d;
    }
    const uint32_t m =
        c.eFamily == ZELM32SCALED_ALPHA ? Zelm32Model::MaskOf(pkMask->m_uiType, Read(pkMask)) : 0;
    return pfRule(c, d, Read(pkSrc), m, a, uiCol, bBi, bKey);
  }

  // Every case stretched over each geometry, flag set and global alpha and
  // compared with pfModel at every destination pixel; the clip rectangle and
  // everything outside the drawn area keep their pixels. Source 16 x 12;
  // destination 24 x 18 with the clip rectangle (2, 1)-(19, 14).
  template <size_t N>
  void CheckStretch(const Zelm32ScaledCase (&aCases)[N], Zelm32StretchRule pfRule) {
    const Zelm32ScaledGeometry aGeom[] = {
        {5, 4, 3, 2, 15, 12, -2, 3},  // magnify 3x (clipped left)
        {14, 11, 1, 1, 6, 5, 4, 4},   // shrink
        {1, 1, 5, 5, 5, 3, 16, 12},   // one pixel (clipped right and below)
        {2, 2, 14, 10, 4, 4, 1, 0},   // the source's far corner (clipped above)
        {7, 5, 0, 0, 7, 5, 6, 6},     // equal size
    };
    const Zov_Flag aFlags[] = {0, Zelm_Bitmap::BLIT_BILINEAR, Zelm_Bitmap::BLIT_COLORKEY,
                               Zelm_Bitmap::BLIT_COLORKEY | Zelm_Bitmap::BLIT_BILINEAR};
    const int x0 = 2, y0 = 1, x1 = 19, y1 = 14;
    Zelm_Bitmap* pkDst = this->m_pkDst.get();
    for (const Zelm32ScaledCase& c : aCases) {
      ZelmTestBitmapPtr pkSrc = Make(c.uiSrc, 16, 12);
      ZelmTestBitmapPtr pkMask = c.uiMask ? Make(c.uiMask, 16, 12) : nullptr;
      for (const Zelm32ScaledGeometry& g : aGeom)
        for (Zov_Flag f : aFlags)
          for (Zov_UByte a : {Zov_UByte(255), Zov_UByte(160), Zov_UByte(0)}) {
            if ((f & Zelm_Bitmap::BLIT_COLORKEY) && c.eFamily != ZELM32SCALED_PLAIN) continue;
            // The ARGB4444 bilinear mix requantises; its sample is checked
            // with that format, here only where the filter is off.
            if ((f & Zelm_Bitmap::BLIT_BILINEAR) && (c.uiSrc == Zelm::BM_ARGB4444 || c.uiMask == Zelm::BM_ARGB4444))
              continue;
            SCOPED_TRACE(::testing::Message() << "family " << c.eFamily << " src " << c.uiSrc << " mask " << c.uiMask
                                              << " geometry " << (&g - aGeom) << " flags " << f << " alpha " << +a);
            Randomise(pkSrc.get());
            if (pkMask) Randomise(pkMask.get());
            Randomise(pkDst);
            pkDst->SetCliprect(x0, y0, x1, y1);
            const uint32_t uiKey = Zelm32Model::KeyOf(c.uiSrc, Zelm32Model::Get(pkSrc.get(), g.sx, g.sy));
            const uint32_t uiCol = 0x40E08020u;
            const std::vector<uint32_t> aBefore = this->Snapshot();
            if (c.eFamily == ZELM32SCALED_PLAIN)
              pkDst->StretchBlit(pkSrc.get(), g.sw, g.sh, g.sx, g.sy, g.dw, g.dh, g.dx, g.dy, f, a, uiKey);
            else if (c.eFamily == ZELM32SCALED_ALPHA)
              pkDst->StretchBlitAlpha(pkSrc.get(), pkMask.get(), g.sw, g.sh, g.sx, g.sy, g.dw, g.dh, g.dx, g.dy, f, a);
            else
              pkDst->StretchBlitColor(pkSrc.get(), g.sw, g.sh, g.sx, g.sy, g.dw, g.dh, g.dx, g.dy, uiCol, f, a);
            for (int y = 0; y < 18; ++y)
              for (int x = 0; x < 24; ++x) {
                const uint32_t d = aBefore[y * 24 + x];
                const bool bIn = x >= g.dx && x < g.dx + static_cast<int>(g.dw) && y >= g.dy &&
                                 y < g.dy + static_cast<int>(g.dh) && x >= x0 && x <= x1 && y >= y0 && y <= y1;
                const uint32_t e =
                    bIn ? StretchExpect(c, pkSrc.get(), pkMask.get(), g, f, a, uiKey, uiCol, x - g.dx, y - g.dy, d, pfRule)
                        : d;
                ASSERT_EQ(Zelm32Model::Get(pkDst, x, y), e) << std::hex << x << "," << y;
              }
          }
    }
  }

  // Unturned, unscaled blits at (10, 20): each destination pixel takes its
  // source pixel (nearest) or the mix of the block at the sample positions
  // of the rotate loops (bilinear), through pfRule.
  template <size_t N>
  void CheckUnturnedRotations(const Zelm32RotCase (&aCases)[N], Zelm32RotRule pfRule) {
    // Bilinear sample positions of a 4 x 3 unturned blit (see the RGB565 tests).
    const int aiV[4] = {0, 0xC000, 0x18000, 0x24000};
    const int aiU[3] = {0xAAA9, 0x15553, 0x1FFFD};
    const uint32_t uiCol = 0x00FF4020u;
    for (const Zelm32RotCase& c : aCases)
      for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR), Zov_Flag(Zelm_Bitmap::BLIT_COLORKEY)})
        for (Zov_UByte a : {Zov_UByte(255), Zov_UByte(254), Zov_UByte(90), Zov_UByte(0)}) {
          // ARGB4444 with a key draws nothing (checked with the refused
          // requests); its bilinear mix is checked with that format.
          if (c.uiSrc == Zelm::BM_ARGB4444 && f != 0) continue;
          SCOPED_TRACE(::testing::Message() << "op " << c.iOp << " src " << c.uiSrc << " mask " << c.uiMask
                                            << " flags " << f << " alpha " << +a);
          this->m_pkDst = Make(tpl_uiFormat, 24, 30);
          Zelm_Bitmap* pkDst = this->m_pkDst.get();
          ZelmTestBitmapPtr pkSrc = Make(c.uiSrc, 4, 3);
          ZelmTestBitmapPtr pkMask = c.uiMask ? Make(c.uiMask, 4, 3) : nullptr;
          Randomise(pkSrc.get());
          if (pkMask) Randomise(pkMask.get());
          Randomise(pkDst);
          const Zelm_Bitmap* pkM = pkMask ? pkMask.get() : pkSrc.get();
          const uint32_t uiKey = Zelm32Model::Get(pkSrc.get(), 1, 1) & 0xFFFFFFu;
          const std::vector<uint32_t> aBefore = this->Snapshot();
          if (c.iOp == 0)
            pkDst->RotBlit(pkSrc.get(), 4, 3, 0, 0, 10.0f, 20.0f, 0.0f, f, 1.0f, 1.0f, 0.0f, 0.0f, a, uiKey);
          else if (c.iOp == 1)
            pkDst->RotBlitAlpha(pkSrc.get(), pkMask.get(), 4, 3, 0, 0, 10.0f, 20.0f, 0.0f, f, 1.0f, 1.0f, 0.0f, 0.0f,
                                a);
          else
            pkDst->RotBlitColor(pkSrc.get(), 4, 3, 0, 0, 10.0f, 20.0f, uiCol, 0.0f, f, 1.0f, 1.0f, 0.0f, 0.0f, a);
          const bool bBi = (f & Zelm_Bitmap::BLIT_BILINEAR) != 0;
          const bool bKey = (f & Zelm_Bitmap::BLIT_COLORKEY) != 0;
          for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 24; ++x) {
              const uint32_t d = aBefore[y * 24 + x];
              uint32_t e = d;
              const int i = x - 10, j = y - 20;
              if (i >= 0 && i < 4 && j >= 0 && j < 3) {
                uint32_t s, mv;
                if (!bBi) {
                  s = Zelm32Model::Get(pkSrc.get(), i, j);
                  mv = Zelm32Model::Get(pkM, i, j);
                } else {
                  const int sx = aiV[i] >> 16, sy = aiU[j] >> 16, fx = (aiV[i] >> 8) & 255, fy = (aiU[j] >> 8) & 255;
                  const int sx1 = sx + 1 < 4 ? sx + 1 : sx, sy1 = sy + 1 < 3 ? sy + 1 : sy;
                  auto Mix = [&](const Zelm_Bitmap* pk) {
                    const uint32_t p[4] = {Zelm32Model::Get(pk, sx, sy), Zelm32Model::Get(pk, sx1, sy),
                                           Zelm32Model::Get(pk, sx, sy1), Zelm32Model::Get(pk, sx1, sy1)};
                    return Zelm32Model::Block(pk->m_uiType, p, fx, fy);
                  };
                  s = Mix(pkSrc.get());
                  mv = Mix(pkM);
                }
                e = pfRule(c, d, s, Zelm32Model::MaskOf(pkM->m_uiType, mv), a, uiKey, bKey, uiCol);
              }
              ASSERT_EQ(Zelm32Model::Get(pkDst, x, y), e) << std::hex << x << "," << y;
            }
        }
  }

  // Quarter and half turns place every source pixel exactly (nearest, opaque
  // copies of the destination's own format), and nothing else changes.
  void CheckTurns() {
    const float fPi = 3.14159265358979f;
    ZelmTestBitmapPtr pkSrc = Make(tpl_uiFormat, 4, 3);
    struct {
      float fAngle;
      int x0, y0, x1, y1;  // covered rectangle, exclusive end
    } aTurns[] = {{0.0f, 10, 20, 14, 23}, {fPi / 2, 7, 20, 10, 24}, {fPi, 6, 17, 10, 20}};
    for (const auto& t : aTurns) {
      SCOPED_TRACE(t.fAngle);
      this->m_pkDst = Make(tpl_uiFormat, 24, 30);
      Zelm_Bitmap* pkDst = this->m_pkDst.get();
      Randomise(pkSrc.get());
      Randomise(pkDst);
      const std::vector<uint32_t> aBefore = this->Snapshot();
      pkDst->RotBlit(pkSrc.get(), 4, 3, 0, 0, 10.0f, 20.0f, t.fAngle, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255, 0);
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 24; ++x) {
          uint32_t e = aBefore[y * 24 + x];
          if (x >= t.x0 && x < t.x1 && y >= t.y0 && y < t.y1) {
            if (t.x0 == 10) e = Zelm32Model::Get(pkSrc.get(), x - 10, y - 20);
            if (t.x0 == 7) e = Zelm32Model::Get(pkSrc.get(), y - 20, 9 - x);
            if (t.x0 == 6) e = Zelm32Model::Get(pkSrc.get(), 9 - x, 19 - y);
          }
          ASSERT_EQ(Zelm32Model::Get(pkDst, x, y), e) << x << "," << y;
        }
    }
  }

  std::mt19937 m_kRng{31};
};

#endif
