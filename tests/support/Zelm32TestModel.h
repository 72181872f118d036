// An independent model of the 32-bit (ARGB32 and RGB32) compositing, written
// out from the formulas, and the fixtures the 32-bit blit tests share: raw
// pixel access of every format by its byte size, the destination bitmap of
// the format under test, and the source bitmaps of the unscaled blit tests.
#ifndef ZELM_32_TEST_MODEL_H
#define ZELM_32_TEST_MODEL_H

#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "ZelmTestBitmap.h"
#include "ZelmTestFixture.h"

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
inline uint32_t Widen565(uint32_t p) {
  const uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
  return Pack(255, r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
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
      return Widen565(s);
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
    for (int k = 0; k < 4; ++k) w[k] = Widen565(p[k]);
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

inline Zov_UInt Bytes(Zov_UInt t) {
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
  const Zov_UInt n = Bytes(pk->m_uiType);
  if (!pk->m_pkData) return 0;  // a run-length type holds no plain pixels
  std::memcpy(&v, static_cast<const uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * n, n);
  return v;
}
inline void Put(Zelm_Bitmap* pk, Zov_UInt x, Zov_UInt y, uint32_t v) {
  const Zov_UInt n = Bytes(pk->m_uiType);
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
        Zelm32Model::Put(p.get(), x, y, v);
      }
    return p;
  }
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

  std::mt19937 m_kRng{31};
};

#endif
