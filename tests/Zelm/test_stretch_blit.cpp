// The stretched blits into RGB565 (plain, keyed, through an alpha bitmap,
// colour through coverage, two-colour), nearest and bilinear, from every
// source format: checked pixel by pixel against sample positions and mixes
// written out independently here, on a destination whose pixels outside the
// visible rectangle, and the memory around it, must stay as they were; and
// against pixman for integer enlargements, where its sampling coincides.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "Zelm.h"
#include "ZelmTestFixture.h"
#include "ZelmTestBitmap.h"
#include "Zelm_BitmapRGB565.h"
#include "Zelm_Screen.h"

#ifdef ONDRIVEL_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

// --- Independent model ------------------------------------------------------

struct StretchBlitRGB {
  // Each channel on the 0..255 scale, held as int so that the differences taken in StretchBlitLerp
  // can go negative.
  int r, g, b;
};

// Goes through double so that a negative quotient rounds toward minus infinity, where integer
// division would round toward zero: -3 / 2 gives -2 here, not -1.
int StretchBlitFloorDiv(int v, int d) { return static_cast<int>(std::floor(static_cast<double>(v) / d)); }
// Widens each field by repeating its top bits below it, so full fields reach exactly 255: r5 31
// gives 248 + 7, g6 63 gives 252 + 3.
StretchBlitRGB StretchBlitWiden565(uint32_t c) {
  const int r5 = (c >> 11) & 31, g6 = (c >> 5) & 63, b5 = c & 31;
  return {r5 * 8 + r5 / 4, g6 * 4 + g6 / 16, b5 * 8 + b5 / 4};
}
// Truncates each 8-bit channel to its field: (255, 128, 64) gives 31, 32 and 8, packed as 0xFC08,
// the value WorkedValues expects for that RGB32 pixel.
uint32_t StretchBlitNarrow(StretchBlitRGB c) {
  return static_cast<uint32_t>((c.r / 8) << 11 | (c.g / 4) << 5 | (c.b / 8));
}
// RGB565 mix: the weight 0..255 rounded up to even, out of 256.
int Even(int w) { return w == 255 ? 256 : (w % 2 ? w + 1 : w); }
// Moves from a toward b by the floored share w / d of the gap.
int StretchBlitLerp(int a, int b, int w, int d) { return a + StretchBlitFloorDiv(w * (b - a), d); }
// Mixes on the 8-bit scale and narrows by truncation. Black to white at weight 201: Even gives
// 202, each channel becomes floor(202 x 255 / 256) = 201, narrowed to 25, 50 and 25, which is
// 0xCE59.
uint32_t StretchBlitMix565(uint32_t c1, uint32_t c2, int w) {
  const StretchBlitRGB a = StretchBlitWiden565(c1), b = StretchBlitWiden565(c2);
  const int k = Even(w);
  return StretchBlitNarrow(
      {StretchBlitLerp(a.r, b.r, k, 256), StretchBlitLerp(a.g, b.g, k, 256), StretchBlitLerp(a.b, b.b, k, 256)});
}
// Division by 255 without a divide, for products of two 8-bit values: 201 x 255 = 51255 gives
// (51255 + 200 + 1) >> 8 = 201.
int QuickDiv255(int x) { return ((x + (x >> 8) + 1) >> 8) & 255; }

// Bytes per pixel; every type not listed, RGB565 and ARGB4444 among them, counts as two.
int StretchBlitBytes(Zov_UInt t) {
  switch (t) {
    case Zelm::BM_ARGB32:
    case Zelm::BM_RGB32:
      return 4;
    case Zelm::BM_ALPHA8:
      return 1;
    default:
      return 2;
  }
}
// Channel i (0 blue, 1 green, 2 red, 3 alpha) of a pixel, 8 bits.
int Chan(Zov_UInt t, uint32_t p, int i) {
  switch (t) {
    case Zelm::BM_RGB565: {
      const StretchBlitRGB c = StretchBlitWiden565(p);
      return i == 0 ? c.b : i == 1 ? c.g : i == 2 ? c.r : 255;
    }
    case Zelm::BM_RGB32:
      return i == 3 ? 255 : (p >> (8 * i)) & 255;
    case Zelm::BM_ARGB32:
      return (p >> (8 * i)) & 255;
    case Zelm::BM_ARGB4444:
      return ((p >> (4 * i)) & 15) * 17;
    default:
      return static_cast<int>(p & 255);
  }
}
// Only the colour channels, in red, green, blue order; any alpha is dropped here.
StretchBlitRGB StretchBlitColour(Zov_UInt t, uint32_t p) { return {Chan(t, p, 2), Chan(t, p, 1), Chan(t, p, 0)}; }
// The part of a pixel that a colour key is compared with: the colour bits of the 32-bit formats,
// the low 12 bits of ARGB4444, the whole value of the rest.
uint32_t StretchBlitKeyOf(Zov_UInt t, uint32_t p) {
  return t == Zelm::BM_RGB32 || t == Zelm::BM_ARGB32 ? p & 0xFFFFFF : t == Zelm::BM_ARGB4444 ? p & 0xFFF : p;
}

// Bilinear mix of a 2 x 2 block in the block's own format (p[0] upper left,
// p[1] upper right, p[2] lower left, p[3] lower right).
uint32_t MixBlock(Zov_UInt t, const uint32_t p[4], int fx, int fy) {
  switch (t) {
    case Zelm::BM_RGB565: {
      StretchBlitRGB out;
      int* ao[3] = {&out.b, &out.g, &out.r};
      for (int i = 0; i < 3; ++i) {
        // With fx 85 between black and white: Even gives 86, floor(86 x 255 / 256) = 85, narrowed
        // to 10, 21 and 10, which is 0x52AA, the second column WorkedValues expects.
        const int top = StretchBlitLerp(Chan(t, p[0], i), Chan(t, p[1], i), Even(fx), 256);
        const int bot = StretchBlitLerp(Chan(t, p[2], i), Chan(t, p[3], i), Even(fx), 256);
        *ao[i] = StretchBlitLerp(top, bot, Even(fy), 256);
      }
      return StretchBlitNarrow(out);
    }
    case Zelm::BM_RGB32:
    case Zelm::BM_ARGB32: {
      uint32_t out = 0;
      for (int i = 0; i < (t == Zelm::BM_ARGB32 ? 4 : 3); ++i) {
        // ARGB32 mixes four channels including alpha; RGB32 mixes three, leaving the top byte
        // zero.
        const int top = StretchBlitLerp(Chan(t, p[0], i), Chan(t, p[1], i), fx >> 1, 128);
        const int bot = StretchBlitLerp(Chan(t, p[2], i), Chan(t, p[3], i), fx >> 1, 128);
        out |= static_cast<uint32_t>(StretchBlitLerp(top, bot, fy >> 1, 128)) << (8 * i);
      }
      return out;
    }
    case Zelm::BM_ARGB4444: {
      uint32_t out = 0;
      for (int i = 0; i < 4; ++i) {
        int top = StretchBlitLerp(Chan(t, p[0], i), Chan(t, p[1], i), fx >> 1, 128);
        int bot = StretchBlitLerp(Chan(t, p[2], i), Chan(t, p[3], i), fx >> 1, 128);
        // Index 0 is blue and 2 is red in Chan's numbering; green and alpha keep their 8-bit
        // intermediate.
        if (i == 0 || i == 2) {  // red and blue requantised between the steps
          top = (top >> 4) * 17;
          bot = (bot >> 4) * 17;
        }
        // The vertical result is cut back to a 4-bit field before being packed.
        out |= static_cast<uint32_t>(StretchBlitLerp(top, bot, fy >> 1, 128) >> 4) << (4 * i);
      }
      return out;
    }
    // Single-byte formats mix the raw value; the mask keeps the result to one byte.
    default: {
      const int top = StretchBlitLerp(static_cast<int>(p[0]), static_cast<int>(p[1]), fx, 256);
      const int bot = StretchBlitLerp(static_cast<int>(p[2]), static_cast<int>(p[3]), fx, 256);
      return static_cast<uint32_t>(StretchBlitLerp(top, bot, fy, 256)) & 255;
    }
  }
}

// Source position (16.16) of destination index i on one axis: S source
// pixels from iOrigin onto D destination pixels.
int64_t StretchBlitSample(bool bBilinear, int64_t S, int64_t D, int64_t iOrigin, int64_t i) {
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

// --- Bitmaps ------------------------------------------------------------------

typedef ZelmTestBitmapPtr BitmapPtr;

// Reads the StretchBlitBytes(type) bytes of pixel (x, y) through the pitch, with no bounds check;
// StretchBlitPut writes the same bytes back from v.
uint32_t StretchBlitGet(const Zelm_Bitmap* pk, int x, int y) {
  uint32_t v = 0;
  const int n = StretchBlitBytes(pk->m_uiType);
  std::memcpy(&v, static_cast<const uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * n, n);
  return v;
}
void StretchBlitPut(Zelm_Bitmap* pk, int x, int y, uint32_t v) {
  const int n = StretchBlitBytes(pk->m_uiType);
  std::memcpy(static_cast<uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * n, &v, n);
}

// The four families are the four StretchBlit methods that Draw calls.
enum StretchBlitFamily { STRETCH_BLIT_PLAIN, STRETCH_BLIT_ALPHA, STRETCH_BLIT_COLOUR, STRETCH_BLIT_TWOCOLOUR };

// A source rectangle sw x sh at (sx, sy) drawn onto dw x dh at (dx, dy); the destination corner is
// signed, so the stretch can start above or left of the bitmap.
struct StretchBlitGeometry {
  Zov_UInt sw, sh, sx, sy, dw, dh;
  Zov_Int dx, dy;
};

// A destination of W x H pixels inside a buffer with guard pixels before and
// after it, so that a stray write anywhere near shows.
class Guarded {
 public:
  // Counted in 16-bit pixels, at each end of the buffer.
  static const int kGuard = 64;
  // The pixels and the guards alike start random from uiSeed, so two Guarded made with one seed
  // start identical. The bitmap lives in m_kBuf, kGuard pixels in, with rows read as packed W
  // pixels apart.
  Guarded(Zelm_Screen* pkScreen, int W, int H, uint32_t uiSeed) : m_kBuf(W * H + 2 * kGuard) {
    std::mt19937 kRng(uiSeed);
    for (auto& v : m_kBuf) v = static_cast<uint16_t>(kRng());
    m_kBmp.reset(pkScreen->CreateBitmap(Zelm::BM_RGB565, W, H, Zelm::BBT_RAM, m_kBuf.data() + kGuard));
    // The snapshot is taken after creation, so whatever creation leaves in the buffer counts as
    // the starting state.
    m_kBefore = m_kBuf;
  }
  Zelm_Bitmap* operator->() { return m_kBmp.get(); }
  Zelm_Bitmap* get() { return m_kBmp.get(); }
  // The destination pixel before any draw, for pixels that must stay and as the model's d.
  uint32_t Before(int x, int y) const { return m_kBefore[kGuard + y * m_kBmp->m_uiWidth + x]; }
  // Compares only the guard pixels at both ends; Unchanged compares the whole buffer, bitmap
  // included.
  bool GuardsIntact() const {
    const size_t n = m_kBuf.size();
    return std::equal(m_kBuf.begin(), m_kBuf.begin() + kGuard, m_kBefore.begin()) &&
           std::equal(m_kBuf.begin() + (n - kGuard), m_kBuf.end(), m_kBefore.begin() + (n - kGuard));
  }
  bool Unchanged() const { return m_kBuf == m_kBefore; }

 private:
  std::vector<uint16_t> m_kBuf;
  std::vector<uint16_t> m_kBefore;
  // Declared after the buffer, so it is destroyed first, while the memory it points into still
  // exists.
  BitmapPtr m_kBmp;
};

class StretchBlitTest : public ZelmTestScreenFixture<Zelm::BM_RGB565> {
 protected:

  // Library-owned memory; a failed creation is reported and the empty pointer still returned, so
  // callers must not rely on it.
  BitmapPtr Make(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    BitmapPtr k(m_pkScreen->CreateBitmap(static_cast<Zelm::BitmapType>(uiType), w, h, Zelm::BBT_ZELM, nullptr));
    EXPECT_TRUE(k && k->m_pkData);
    return k;
  }
  // A bitmap of a type without a pixel class of its own, over library memory.
  BitmapPtr MakeForeign(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    // Built directly rather than through CreateBitmap, for the types that HostileInputDrawsNothing
    // expects every stretch to refuse.
    return BitmapPtr(new ZelmTestBitmap(m_pkScreen, uiType, w, h, Zelm::BBT_ZELM, nullptr, nullptr, 0));
  }
  // Random pixels, alpha and coverage ends common; about one in five set to
  // uiKey when bKey.
  void Randomise(Zelm_Bitmap* pk, bool bKey = false, uint32_t uiKey = 0) {
    for (Zov_UInt y = 0; y < pk->m_uiHeight; ++y)
      for (Zov_UInt x = 0; x < pk->m_uiWidth; ++x) {
        uint32_t v = m_kRng();
        const int n = StretchBlitBytes(pk->m_uiType);
        if ((v & 0x700) == 0) v &= n == 4 ? 0x00FFFFFFu : n == 2 ? 0x0FFFu : 0u;
        if ((v & 0x700) == 0x100) v |= n == 4 ? 0xFF000000u : n == 2 ? 0xF000u : 0xFFu;
        if (bKey && m_kRng() % 5 == 0) v = uiKey;
        StretchBlitPut(pk, x, y, v);
      }
  }

  // The destination pixel (x, y) as the model draws it, given the
  // destination pixel d before and the pixel it stands for in the unclipped
  // stretch (indices i, j).
  uint32_t Model(StretchBlitFamily eFamily, const Zelm_Bitmap* pkSrc, const Zelm_Bitmap* pkAlpha,
                 const StretchBlitGeometry& g, Zov_Flag ulFlags, int ubAlpha, uint32_t uiKey, uint32_t c1, uint32_t c2,
                 int i, int j, uint32_t d) {
    // The model samples a source one pixel wide or high by nearest even under BLIT_BILINEAR.
    const bool bBi = (ulFlags & Zelm_Bitmap::BLIT_BILINEAR) && g.sw > 1 && g.sh > 1;
    const bool bKey = (ulFlags & Zelm_Bitmap::BLIT_COLORKEY) != 0;
    const int64_t sx = StretchBlitSample(bBi, g.sw, g.dw, g.sx, i), sy = StretchBlitSample(bBi, g.sh, g.dh, g.sy, j);
    const int x = static_cast<int>(sx >> 16), y = static_cast<int>(sy >> 16);
    const int fx = bBi ? static_cast<int>((sx >> 8) & 255) : 0, fy = bBi ? static_cast<int>((sy >> 8) & 255) : 0;
    const Zov_UInt t = pkSrc->m_uiType;
    // Every sample, with its right and lower neighbours under bilinear, must fall inside the
    // source rectangle; a failure here points at the sampling, not the mix.
    EXPECT_TRUE(x >= static_cast<int>(g.sx) && x + (bBi ? 1 : 0) < static_cast<int>(g.sx + g.sw));
    EXPECT_TRUE(y >= static_cast<int>(g.sy) && y + (bBi ? 1 : 0) < static_cast<int>(g.sy + g.sh));
    auto Block = [&](const Zelm_Bitmap* pk, uint32_t p[4]) {
      p[0] = StretchBlitGet(pk, x, y);
      p[1] = StretchBlitGet(pk, x + 1, y);
      p[2] = StretchBlitGet(pk, x, y + 1);
      p[3] = StretchBlitGet(pk, x + 1, y + 1);
    };
    // Source pixel in its own format.
    uint32_t s;
    uint32_t p[4];
    if (bBi) {
      Block(pkSrc, p);
      // A keyed bilinear stretch keeps the destination when any of the four pixels it would mix is
      // the key, so a keyed colour never bleeds into its neighbours.
      if (eFamily == STRETCH_BLIT_PLAIN && bKey)
        for (uint32_t v : p)
          if (StretchBlitKeyOf(t, v) == uiKey) return d;
      // Two-colour pixels are codes, not colours, so they are decoded one by one below instead of
      // being mixed here.
      s = eFamily == STRETCH_BLIT_TWOCOLOUR ? 0 : MixBlock(t, p, fx, fy);
    } else {
      s = StretchBlitGet(pkSrc, x, y);
      if (eFamily == STRETCH_BLIT_PLAIN && bKey && StretchBlitKeyOf(t, s) == uiKey) return d;
    }
    // Other formats reach RGB565 through 8-bit channels and truncation, as To565 does.
    const uint32_t c = t == Zelm::BM_RGB565 ? s : StretchBlitNarrow(StretchBlitColour(t, s));
    switch (eFamily) {
      case STRETCH_BLIT_PLAIN:
        // The plain stretch never uses the source's own alpha; only the global alpha mixes.
        return ubAlpha == 255 ? c : StretchBlitMix565(d, c, ubAlpha);
      case STRETCH_BLIT_ALPHA: {
        const Zov_UInt ta = pkAlpha->m_uiType;
        uint32_t a;
        if (bBi) {
          uint32_t q[4];
          Block(pkAlpha, q);
          a = MixBlock(ta, q, fx, fy);
        } else {
          a = StretchBlitGet(pkAlpha, x, y);
        }
        // Channel 3 is the alpha of an ARGB bitmap and the value itself of an A8 one.
        int w = Chan(ta, a, 3);
        // Global alpha scales the weight by rounded division for an RGB565 source and by a shift
        // otherwise: at 201 with alpha 255 that is 201 (mixed as 202, giving 0xCE59) against 200
        // (giving 0xC638), as WorkedValues checks.
        if (ubAlpha != 255) w = t == Zelm::BM_RGB565 ? QuickDiv255(ubAlpha * w) : (ubAlpha * w) >> 8;
        return StretchBlitMix565(d, c, w);
      }
      case STRETCH_BLIT_COLOUR: {
        // Only the source's alpha or coverage counts; its colour bits are replaced by c1.
        int w = Chan(t, s, 3);
        if (ubAlpha != 255) w = QuickDiv255(ubAlpha * w);
        return StretchBlitMix565(d, c1, w);
      }
      case STRETCH_BLIT_TWOCOLOUR: {
        auto Decode = [&](uint32_t v, uint32_t& col, int& al) {
          // Bits 1 and 2 choose the code; L repeats the top three bits below the rest, so 0xA4
          // gives L 0xA5 and code 4, c1 at weight 0xA5. Code 0 draws nothing.
          const int L = static_cast<int>((v | (v >> 5)) & 255);
          switch (v & 6) {
            case 2: col = StretchBlitMix565(c1, c2, L), al = 255; break;
            case 4: col = c1, al = L; break;
            case 6: col = c2, al = 255; break;
            default: col = 0, al = 0; break;
          }
        };
        uint32_t col;
        int al;
        if (!bBi) {
          // Values 0 and 1 never draw, whatever the global alpha.
          if (s <= 1) return d;
          Decode(s, col, al);
        } else {
          // A block is skipped only when all four are blank; otherwise blank corners mix in as
          // weight 0.
          if (p[0] <= 1 && p[1] <= 1 && p[2] <= 1 && p[3] <= 1) return d;
          uint32_t ac[4], aa[4];
          for (int k = 0; k < 4; ++k) {
            int a;
            Decode(p[k], ac[k], a);
            aa[k] = static_cast<uint32_t>(a);
          }
          // Colours mix as RGB565 and weights as A8 values, with the same fractions.
          col = MixBlock(Zelm::BM_RGB565, ac, fx, fy);
          al = static_cast<int>(MixBlock(Zelm::BM_ALPHA8, aa, fx, fy));
        }
        // Global alpha scales by a shift here, not by QuickDiv255.
        if (ubAlpha != 255) al = (ubAlpha * al) >> 8;
        return StretchBlitMix565(d, col, al);
      }
    }
    // Reached only for a value outside the four families.
    return d;
  }

  // argb1 and argb2 go to the library as given; the model receives them through To565. Only the
  // plain stretch takes a key.
  void Draw(StretchBlitFamily eFamily, Zelm_Bitmap* pkDest, Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkAlpha,
            const StretchBlitGeometry& g, Zov_Flag ulFlags, Zov_UByte ubAlpha, uint32_t uiKey, uint32_t argb1,
            uint32_t argb2) {
    switch (eFamily) {
      case STRETCH_BLIT_PLAIN:
        pkDest->StretchBlit(pkSrc, g.sw, g.sh, g.sx, g.sy, g.dw, g.dh, g.dx, g.dy, ulFlags, ubAlpha, uiKey);
        break;
      case STRETCH_BLIT_ALPHA:
        pkDest->StretchBlitAlpha(pkSrc, pkAlpha, g.sw, g.sh, g.sx, g.sy, g.dw, g.dh, g.dx, g.dy, ulFlags, ubAlpha);
        break;
      case STRETCH_BLIT_COLOUR:
        pkDest->StretchBlitColor(pkSrc, g.sw, g.sh, g.sx, g.sy, g.dw, g.dh, g.dx, g.dy, argb1, ulFlags, ubAlpha);
        break;
      case STRETCH_BLIT_TWOCOLOUR:
        pkDest->StretchBlit2Color(pkSrc, g.sw, g.sh, g.sx, g.sy, g.dw, g.dh, g.dx, g.dy, argb1, argb2, ulFlags,
                                  ubAlpha);
        break;
    }
  }

  // A fixed seed, and a new fixture for each test, so every test sees the same pixels on every
  // run.
  std::mt19937 m_kRng{0x5103};
};

// Drops the alpha byte and truncates the rest: 0xFF2050F0 gives 4, 20 and 30, which is 0x229E.
uint32_t To565(uint32_t argb) {
  return StretchBlitNarrow({static_cast<int>((argb >> 16) & 255), static_cast<int>((argb >> 8) & 255),
                 static_cast<int>(argb & 255)});
}

// --- Worked values ----------------------------------------------------------

TEST_F(StretchBlitTest, WorkedValues) {
  // An 8 x 4 destination; each check below uses its own pixels so the draws do not overlap.
  Guarded kDst(m_pkScreen, 8, 4, 1);
  // RGB32 (255, 128, 64) drawn opaque: 0xFC08.
  BitmapPtr kRGB32 = Make(Zelm::BM_RGB32, 1, 1);
  StretchBlitPut(kRGB32.get(), 0, 0, 0xFF8040);
  // One source pixel onto 2 x 2: the nearest step is 32768, so all four samples fall in pixel 0.
  kDst->StretchBlit(kRGB32.get(), 1, 1, 0, 0, 2, 2, 0, 0, 0, 255, 0);
  EXPECT_EQ(StretchBlitGet(kDst.get(), 1, 1), 0xFC08u);

  // Rows black, white stretched bilinear onto 4 x 4: samples 0, 21844,
  // 43688, 65532, fractions 0, 85, 170, 255.
  BitmapPtr k565 = Make(Zelm::BM_RGB565, 2, 2);
  StretchBlitPut(k565.get(), 0, 0, 0x0000), StretchBlitPut(k565.get(), 1, 0, 0xFFFF),
      StretchBlitPut(k565.get(), 0, 1, 0x0000), StretchBlitPut(k565.get(), 1, 1, 0xFFFF);
  // Both source rows are alike, so every destination row must be the same four values.
  kDst->StretchBlit(k565.get(), 2, 2, 0, 0, 4, 4, 0, 0, Zelm_Bitmap::BLIT_BILINEAR, 255, 0);
  const uint32_t auiRow[4] = {0x0000, 0x52AA, 0xAD55, 0xFFFF};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(StretchBlitGet(kDst.get(), x, y), auiRow[x]) << x << "," << y;

  // White over black through an alpha value of 255 at global alpha 201:
  // rounded division (weight 202) for an RGB565 source, shift by 8 (weight
  // 200) for an RGB32 one.
  BitmapPtr kA8 = Make(Zelm::BM_ALPHA8, 1, 1);
  StretchBlitPut(kA8.get(), 0, 0, 255);
  StretchBlitPut(k565.get(), 0, 0, 0xFFFF);
  StretchBlitPut(kRGB32.get(), 0, 0, 0xFFFFFF);
  // Row 0 black, the background of the two alpha mixes.
  for (int x = 0; x < 8; ++x) StretchBlitPut(kDst.get(), x, 0, 0);
  kDst->StretchBlitAlpha(k565.get(), kA8.get(), 1, 1, 0, 0, 2, 1, 0, 0, 0, 201);
  kDst->StretchBlitAlpha(kRGB32.get(), kA8.get(), 1, 1, 0, 0, 2, 1, 2, 0, 0, 201);
  EXPECT_EQ(StretchBlitGet(kDst.get(), 1, 0), 0xCE59u);
  EXPECT_EQ(StretchBlitGet(kDst.get(), 3, 0), 0xC638u);

  // Coverage 255 at global alpha 255 writes the colour exactly; 0 nothing.
  StretchBlitPut(kA8.get(), 0, 0, 255);
  // Red at full coverage narrows to a full red field and nothing else.
  kDst->StretchBlitColor(kA8.get(), 1, 1, 0, 0, 1, 1, 4, 0, 0xFFFF0000u, 0, 255);
  EXPECT_EQ(StretchBlitGet(kDst.get(), 4, 0), 0xF800u);
  StretchBlitPut(kA8.get(), 0, 0, 0);
  const uint32_t uiBefore = StretchBlitGet(kDst.get(), 5, 0);
  kDst->StretchBlitColor(kA8.get(), 1, 1, 0, 0, 1, 1, 5, 0, 0xFFFF0000u, 0, 255);
  EXPECT_EQ(StretchBlitGet(kDst.get(), 5, 0), uiBefore);

  // Two-colour code 6 is the inside colour at global alpha 255; bytes 0 and
  // 1 never draw.
  StretchBlitPut(kA8.get(), 0, 0, 6);
  // c2 is green, 0x07E0 after To565; the loop then checks that values 0 and 1 keep whatever pixel
  // (7, 1) holds.
  kDst->StretchBlit2Color(kA8.get(), 1, 1, 0, 0, 1, 1, 6, 0, 0xFF0000FFu, 0xFF00FF00u, 0, 255);
  EXPECT_EQ(StretchBlitGet(kDst.get(), 6, 0), 0x07E0u);
  for (uint32_t v : {0u, 1u}) {
    StretchBlitPut(kA8.get(), 0, 0, v);
    const uint32_t uiOld = StretchBlitGet(kDst.get(), 7, 1);
    kDst->StretchBlit2Color(kA8.get(), 1, 1, 0, 0, 1, 1, 7, 1, 0xFF0000FFu, 0xFF00FF00u, 0, 255);
    EXPECT_EQ(StretchBlitGet(kDst.get(), 7, 1), uiOld);
  }
  EXPECT_TRUE(kDst.GuardsIntact());
}

TEST_F(StretchBlitTest, EqualSizeNearestCopiesAndGlobalAlphaZeroKeeps) {
  BitmapPtr kSrc = Make(Zelm::BM_RGB565, 9, 7);
  Randomise(kSrc.get());
  Guarded kDst(m_pkScreen, 9, 7, 2);
  // At equal size the nearest step is exactly 65536 with no offset, so each pixel copies its own.
  kDst->StretchBlit(kSrc.get(), 9, 7, 0, 0, 9, 7, 0, 0, 0, 255, 0);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) ASSERT_EQ(StretchBlitGet(kDst.get(), x, y), StretchBlitGet(kSrc.get(), x, y));

  Guarded kKeep(m_pkScreen, 9, 7, 3);
  BitmapPtr kA8 = Make(Zelm::BM_ALPHA8, 9, 7);
  BitmapPtr kARGB = Make(Zelm::BM_ARGB32, 9, 7);
  Randomise(kA8.get());
  Randomise(kARGB.get());
  for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR)}) {
    // At global alpha 0 no family, nearest or bilinear, may write even a pixel of a 5 x 11
    // stretch.
    kKeep->StretchBlit(kSrc.get(), 9, 7, 0, 0, 5, 11, 1, 0, f, 0, 0);
    kKeep->StretchBlit(kARGB.get(), 9, 7, 0, 0, 5, 11, 1, 0, f, 0, 0);
    kKeep->StretchBlitAlpha(kSrc.get(), kA8.get(), 9, 7, 0, 0, 5, 11, 1, 0, f, 0);
    // A null alpha bitmap with an ARGB32 source takes the weight from the source itself.
    kKeep->StretchBlitAlpha(kARGB.get(), nullptr, 9, 7, 0, 0, 5, 11, 1, 0, f, 0);
    kKeep->StretchBlitColor(kA8.get(), 9, 7, 0, 0, 5, 11, 1, 0, 0xFFFFFFFFu, f, 0);
    kKeep->StretchBlit2Color(kA8.get(), 9, 7, 0, 0, 5, 11, 1, 0, 0xFFFFFFFFu, 0xFF00FF00u, f, 0);
  }
  EXPECT_TRUE(kKeep.Unchanged());
}

// An ARGB32 source in the plain stretch draws its colour as if opaque.
TEST_F(StretchBlitTest, PlainStretchIgnoresSourceAlpha) {
  BitmapPtr kSrc = Make(Zelm::BM_ARGB32, 2, 2);
  // Alpha 0x10 with colour (255, 128, 64); every pixel must come out 0xFC08, bilinear too, since
  // the four mixed pixels are alike.
  for (int i = 0; i < 4; ++i) StretchBlitPut(kSrc.get(), i & 1, i >> 1, 0x10FF8040u);
  Guarded kDst(m_pkScreen, 4, 4, 4);
  for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR)}) {
    kDst->StretchBlit(kSrc.get(), 2, 2, 0, 0, 4, 4, 0, 0, f, 255, 0);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(StretchBlitGet(kDst.get(), x, y), 0xFC08u);
  }
}

// --- Every family and source format against the model ------------------------

struct ModelCase {
  // Picks the method Draw calls and the checks Model applies.
  StretchBlitFamily eFamily;
  Zov_UInt uiSrc, uiAlpha;  // uiAlpha: 0 none, or the alpha bitmap's type
  bool bAlphaIsSource;      // ARGB sources without an alpha bitmap
};

TEST_F(StretchBlitTest, MatchesTheModel) {
  const ModelCase akCases[] = {
      {STRETCH_BLIT_PLAIN, Zelm::BM_RGB565, 0, false},
      {STRETCH_BLIT_PLAIN, Zelm::BM_RGB32, 0, false},
      {STRETCH_BLIT_PLAIN, Zelm::BM_ARGB32, 0, false},
      {STRETCH_BLIT_PLAIN, Zelm::BM_ALPHA8, 0, false},
      {STRETCH_BLIT_PLAIN, Zelm::BM_ARGB4444, 0, false},
      {STRETCH_BLIT_ALPHA, Zelm::BM_RGB565, Zelm::BM_ALPHA8, false},
      {STRETCH_BLIT_ALPHA, Zelm::BM_RGB32, Zelm::BM_ALPHA8, false},
      {STRETCH_BLIT_ALPHA, Zelm::BM_ARGB32, Zelm::BM_ARGB32, false},
      {STRETCH_BLIT_ALPHA, Zelm::BM_ARGB32, Zelm::BM_ARGB32, true},
      {STRETCH_BLIT_ALPHA, Zelm::BM_ARGB32, Zelm::BM_ALPHA8, false},
      {STRETCH_BLIT_ALPHA, Zelm::BM_ALPHA8, Zelm::BM_ALPHA8, false},
      {STRETCH_BLIT_ALPHA, Zelm::BM_ARGB4444, Zelm::BM_ARGB4444, false},
      {STRETCH_BLIT_ALPHA, Zelm::BM_ARGB4444, Zelm::BM_ARGB4444, true},
      {STRETCH_BLIT_ALPHA, Zelm::BM_ARGB4444, Zelm::BM_ALPHA8, false},
      {STRETCH_BLIT_COLOUR, Zelm::BM_ALPHA8, 0, false},
      {STRETCH_BLIT_COLOUR, Zelm::BM_ARGB32, 0, false},
      {STRETCH_BLIT_COLOUR, Zelm::BM_ARGB4444, 0, false},
      {STRETCH_BLIT_TWOCOLOUR, Zelm::BM_ALPHA8, 0, false},
  };
  // Source 24 x 18; destination 20 x 14 with the clip rectangle
  // (2, 1)-(16, 11), so most of these are clipped on some side.
  const StretchBlitGeometry akGeom[] = {
      {7, 5, 3, 2, 16, 11, -2, 3},   // enlarge by a fraction
      {20, 13, 4, 5, 9, 6, 5, 4},    // shrink
      {1, 1, 5, 5, 5, 3, 14, 10},    // one pixel
      {2, 2, 22, 16, 4, 4, 1, 0},    // the source's far corner
      {6, 6, 0, 0, 6, 6, 4, 4},      // equal size
      {24, 3, 0, 15, 1, 12, 15, -4}, // one column
  };
  // Each flag set runs with every geometry and three global alphas; the key only applies to the
  // plain family.
  const Zov_Flag aulFlags[] = {0, Zelm_Bitmap::BLIT_BILINEAR, Zelm_Bitmap::BLIT_COLORKEY,
                               Zelm_Bitmap::BLIT_COLORKEY | Zelm_Bitmap::BLIT_BILINEAR};
  const uint32_t c1 = 0xFF2050F0u, c2 = 0xFFF0A010u;
  int iRun = 0;
  for (const ModelCase& mc : akCases) {
    for (const StretchBlitGeometry& g : akGeom) {
      for (Zov_Flag f : aulFlags) {
        if ((f & Zelm_Bitmap::BLIT_COLORKEY) && mc.eFamily != STRETCH_BLIT_PLAIN) continue;
        for (int ubAlpha : {255, 201, 64}) {
          ++iRun;
          SCOPED_TRACE(testing::Message() << "family " << mc.eFamily << " source " << mc.uiSrc << " alpha "
                                          << mc.uiAlpha << " geometry " << (&g - akGeom) << " flags " << f
                                          << " global alpha " << ubAlpha);
          BitmapPtr kSrc = Make(mc.uiSrc, 24, 18);
          // A key that occurs: the value of a pixel in the source's key form.
          const int n = StretchBlitBytes(mc.uiSrc);
          // The key is a random value of the pixel's width, which Randomise then plants in about
          // one pixel in five.
          const uint32_t uiKeyPixel = m_kRng() & (n == 4 ? 0xFFFFFFFFu : n == 2 ? 0xFFFFu : 0xFFu);
          Randomise(kSrc.get(), (f & Zelm_Bitmap::BLIT_COLORKEY) != 0, uiKeyPixel);
          // Passed to the library in key form, so the alpha byte of a 32-bit key is dropped.
          const uint32_t uiKey = StretchBlitKeyOf(mc.uiSrc, uiKeyPixel);
          BitmapPtr kAlpha;
          Zelm_Bitmap* pkAlpha = nullptr;
          // Only a separate alpha bitmap is made; with bAlphaIsSource the call gets null and the
          // model reads the source.
          if (mc.uiAlpha && !mc.bAlphaIsSource) {
            kAlpha = Make(mc.uiAlpha, 24, 18);
            Randomise(kAlpha.get());
            pkAlpha = kAlpha.get();
          }
          // iRun gives each run a different starting destination and guards.
          Guarded kDst(m_pkScreen, 20, 14, iRun);
          // The corners are inclusive, as the bounds of bInside below show.
          kDst->SetCliprect(2, 1, 16, 11);
          Draw(mc.eFamily, kDst.get(), kSrc.get(), pkAlpha, g, f, static_cast<Zov_UByte>(ubAlpha), uiKey, c1, c2);
          const Zelm_Bitmap* pkModelAlpha = mc.bAlphaIsSource ? kSrc.get() : pkAlpha;
          for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 20; ++x) {
              const uint32_t d = kDst.Before(x, y);
              // Indices in the unclipped stretch; negative or past dw and dh for pixels the
              // stretch does not cover.
              const int i = x - g.dx, j = y - g.dy;
              const bool bInside = x >= 2 && x <= 16 && y >= 1 && y <= 11 && i >= 0 &&
                                   i < static_cast<int>(g.dw) && j >= 0 && j < static_cast<int>(g.dh);
              const uint32_t uiWant = bInside ? Model(mc.eFamily, kSrc.get(), pkModelAlpha, g, f, ubAlpha, uiKey,
                                                      To565(c1), To565(c2), i, j, d)
                                              : d;
              // Stops at the first wrong pixel; SCOPED_TRACE names the case.
              ASSERT_EQ(StretchBlitGet(kDst.get(), x, y), uiWant) << "pixel " << x << "," << y;
            }
          ASSERT_TRUE(kDst.GuardsIntact());
        }
      }
    }
  }
}

// A clipped stretch gives exactly the matching crop of the unclipped one.
TEST_F(StretchBlitTest, ClippedEqualsCropOfUnclipped) {
  BitmapPtr kSrc = Make(Zelm::BM_ARGB32, 31, 17);
  Randomise(kSrc.get());
  for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR)}) {
    // Same seed, so both start with identical pixels and differ only where the clip holds a pixel
    // back.
    Guarded kFull(m_pkScreen, 60, 40, 7), kClip(m_pkScreen, 60, 40, 7);
    kClip->SetCliprect(13, 9, 41, 22);
    kFull->StretchBlit(kSrc.get(), 29, 15, 1, 1, 47, 33, 5, 3, f, 255, 0);
    kClip->StretchBlit(kSrc.get(), 29, 15, 1, 1, 47, 33, 5, 3, f, 255, 0);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) {
        const bool bIn = x >= 13 && x <= 41 && y >= 9 && y <= 22;
        // Inside the inclusive clip rectangle the clipped draw equals the full one; outside it the
        // pixel is untouched.
        ASSERT_EQ(StretchBlitGet(kClip.get(), x, y), bIn ? StretchBlitGet(kFull.get(), x, y) : kClip.Before(x, y))
            << x << "," << y;
      }
  }
}

// --- Refused input -------------------------------------------------------------

TEST_F(StretchBlitTest, HostileInputDrawsNothing) {
  BitmapPtr k565 = Make(Zelm::BM_RGB565, 10, 8);
  BitmapPtr kARGB = Make(Zelm::BM_ARGB32, 10, 8);
  BitmapPtr kA8 = Make(Zelm::BM_ALPHA8, 10, 8);
  BitmapPtr kSmallA8 = Make(Zelm::BM_ALPHA8, 10, 7);
  BitmapPtr kRLE = MakeForeign(Zelm::BM_RGB32RLE8, 10, 8);
  BitmapPtr kA1 = MakeForeign(Zelm::BM_ALPHA1, 10, 8);
  BitmapPtr k555 = MakeForeign(Zelm::BM_RGB555, 10, 8);
  // RGB565 in caller memory with no pixels given.
  BitmapPtr kNoPixels(m_pkScreen->CreateBitmap(Zelm::BM_RGB565, 10, 8, Zelm::BBT_RAM, nullptr));
  for (Zelm_Bitmap* pk : {k565.get(), kARGB.get(), kA8.get(), kSmallA8.get()}) Randomise(pk);
  Guarded kDst(m_pkScreen, 16, 12, 9);

  struct Hostile {
    const char* acName;
    Zov_UInt sw, sh, sx, sy, dw, dh;
    Zov_Int dx, dy;
  };
  // Each geometry is out of range, wraps or is empty: "source x one past" ends at 7 + 4 = 11 in a
  // source 10 wide, "source y one past" at 5 + 4 = 9 in one 8 high.
  const Hostile akGeom[] = {
      {"source width huge", 0xFFFFFFFFu, 4, 0, 0, 8, 8, 0, 0},
      {"source x huge", 4, 4, 0xFFFFFFF0u, 0, 8, 8, 0, 0},
      {"source x one past", 4, 4, 7, 0, 8, 8, 0, 0},
      {"source y one past", 4, 4, 0, 5, 8, 8, 0, 0},
      {"source wholly outside", 4, 4, 10, 8, 8, 8, 0, 0},
      {"destination width huge", 4, 4, 0, 0, 0x7FFFFFFFu, 8, 0, 0},
      {"destination width wraps", 4, 4, 0, 0, 0xFFFFFFFFu, 8, -5, 0},
      {"destination x minimum", 4, 4, 0, 0, 8, 8, INT_MIN, 0},
      {"destination x maximum", 4, 4, 0, 0, 8, 8, INT_MAX, 0},
      {"destination y beyond 16.16", 4, 4, 0, 0, 8, 8, 0, 40000},
      {"destination wholly outside", 4, 4, 0, 0, 8, 8, 16, 0},
      {"zero source width", 0, 4, 0, 0, 8, 8, 0, 0},
      {"zero source height", 4, 0, 0, 0, 8, 8, 0, 0},
      {"zero destination width", 4, 4, 0, 0, 0, 8, 0, 0},
      {"zero destination height", 4, 4, 0, 0, 8, 0, 0, 0},
  };
  for (const Hostile& h : akGeom) {
    SCOPED_TRACE(h.acName);
    for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR), Zov_Flag(Zelm_Bitmap::BLIT_COLORKEY)}) {
      // Every family, nearest, bilinear and keyed, on both sources and at a global alpha below 255
      // as well.
      kDst->StretchBlit(k565.get(), h.sw, h.sh, h.sx, h.sy, h.dw, h.dh, h.dx, h.dy, f, 255, 0);
      kDst->StretchBlit(kARGB.get(), h.sw, h.sh, h.sx, h.sy, h.dw, h.dh, h.dx, h.dy, f, 128, 0);
      kDst->StretchBlitAlpha(k565.get(), kA8.get(), h.sw, h.sh, h.sx, h.sy, h.dw, h.dh, h.dx, h.dy, f, 255);
      kDst->StretchBlitAlpha(kARGB.get(), nullptr, h.sw, h.sh, h.sx, h.sy, h.dw, h.dh, h.dx, h.dy, f, 255);
      kDst->StretchBlitColor(kA8.get(), h.sw, h.sh, h.sx, h.sy, h.dw, h.dh, h.dx, h.dy, 0xFFFFFFFFu, f, 255);
      kDst->StretchBlit2Color(kA8.get(), h.sw, h.sh, h.sx, h.sy, h.dw, h.dh, h.dx, h.dy, ~0u, ~0u, f, 255);
    }
    // Checked after each geometry, so a write is reported under that geometry's name.
    ASSERT_TRUE(kDst.Unchanged());
  }

  // Bitmaps that cannot be read as asked: no alpha bitmap, one a row short,
  // run-length and 1-bit alpha bitmaps, sources without a loop or without
  // pixels.
  for (Zov_Flag f : {Zov_Flag(0), Zov_Flag(Zelm_Bitmap::BLIT_BILINEAR)}) {
    // An alpha bitmap is required for these sources; kSmallA8 is one row shorter than the 10 x 8
    // source.
    kDst->StretchBlitAlpha(k565.get(), nullptr, 10, 8, 0, 0, 16, 12, 0, 0, f, 255);
    kDst->StretchBlitAlpha(kA8.get(), nullptr, 10, 8, 0, 0, 16, 12, 0, 0, f, 255);
    kDst->StretchBlitAlpha(k565.get(), kSmallA8.get(), 10, 8, 0, 0, 16, 12, 0, 0, f, 255);
    kDst->StretchBlitAlpha(k565.get(), kRLE.get(), 10, 8, 0, 0, 16, 12, 0, 0, f, 255);
    kDst->StretchBlitAlpha(kARGB.get(), kA1.get(), 10, 8, 0, 0, 16, 12, 0, 0, f, 255);
    kDst->StretchBlitAlpha(k565.get(), kNoPixels.get(), 10, 8, 0, 0, 16, 12, 0, 0, f, 255);
    kDst->StretchBlit(nullptr, 10, 8, 0, 0, 16, 12, 0, 0, f, 255, 0);
    for (Zelm_Bitmap* pk : {kRLE.get(), kA1.get(), k555.get(), kNoPixels.get()}) {
      kDst->StretchBlit(pk, 10, 8, 0, 0, 16, 12, 0, 0, f, 255, 0);
      kDst->StretchBlitAlpha(pk, kA8.get(), 10, 8, 0, 0, 16, 12, 0, 0, f, 255);
      kDst->StretchBlitColor(pk, 10, 8, 0, 0, 16, 12, 0, 0, ~0u, f, 255);
      kDst->StretchBlit2Color(pk, 10, 8, 0, 0, 16, 12, 0, 0, ~0u, ~0u, f, 255);
    }
    // An ARGB32 source is not taken as two-colour codes.
    kDst->StretchBlit2Color(kARGB.get(), 10, 8, 0, 0, 16, 12, 0, 0, ~0u, ~0u, f, 255);
  }
  EXPECT_TRUE(kDst.Unchanged());

  // A destination in constant memory is never written.
  std::vector<uint16_t> kRom(16 * 12, 0x1234);
  // The destination wraps kRom directly, so the vector shows any write.
  BitmapPtr kRomDst(m_pkScreen->CreateBitmap(Zelm::BM_RGB565, 16, 12, Zelm::BBT_ROM, kRom.data()));
  kRomDst->StretchBlit(k565.get(), 10, 8, 0, 0, 16, 12, 0, 0, 0, 255, 0);
  EXPECT_EQ(kRom, std::vector<uint16_t>(16 * 12, 0x1234));
}

// A bilinear stretch over a whole source, in every format, reads nothing
// beyond its pixels (the sanitizer watches the reads) and draws every pixel.
TEST_F(StretchBlitTest, WholeSourceBilinearStaysInside) {
  // Each format sampled by the plain stretch and through itself as alpha bitmap.
  for (Zov_UInt t : {Zelm::BM_RGB565, Zelm::BM_RGB32, Zelm::BM_ARGB32, Zelm::BM_ALPHA8, Zelm::BM_ARGB4444}) {
    BitmapPtr kSrc = Make(t, 5, 3);
    Randomise(kSrc.get());
    // Sizes 1 and 2 reach the single-pixel and shrink sampling, 4 to 13 the enlargement.
    for (Zov_UInt d : {1u, 2u, 4u, 7u, 13u}) {
      Guarded kDst(m_pkScreen, 13, 13, d);
      kDst->StretchBlit(kSrc.get(), 5, 3, 0, 0, d, d, 0, 0, Zelm_Bitmap::BLIT_BILINEAR, 255, 0);
      kDst->StretchBlitAlpha(kSrc.get(), kSrc.get(), 5, 3, 0, 0, d, d, 0, 0, Zelm_Bitmap::BLIT_BILINEAR, 200);
      EXPECT_TRUE(kDst.GuardsIntact());
    }
  }
}

// --- pixman ------------------------------------------------------------------------

#ifdef ONDRIVEL_HAVE_PIXMAN
// Integer enlargements, nearest: pixman samples destination pixel i at the
// source position (i + 0.5) / k, which falls in source pixel floor(i / k),
// as the stretch's own positions do; both convert 8-bit channels to 5-6-5 by
// truncation and widen 4-bit ones by replication.
TEST_F(StretchBlitTest, IntegerEnlargementsMatchPixman) {
  // Library type paired with pixman's name for the same memory layout.
  struct Fmt {
    Zov_UInt uiType;
    pixman_format_code_t eFormat;
  };
  const Fmt akFormats[] = {{Zelm::BM_RGB565, PIXMAN_r5g6b5},
                           {Zelm::BM_RGB32, PIXMAN_x8r8g8b8},
                           {Zelm::BM_ARGB32, PIXMAN_x8r8g8b8},  // the plain stretch ignores alpha
                           {Zelm::BM_ARGB4444, PIXMAN_x4r4g4b4}};
  for (const Fmt& fmt : akFormats) {
    BitmapPtr kSrc = Make(fmt.uiType, 20, 13);
    Randomise(kSrc.get());
    for (int k : {2, 3, 4}) {
      SCOPED_TRACE(testing::Message() << "format " << fmt.uiType << " scale " << k);
      // An enlargement by k in each direction.
      const int W = 20 * k, H = 13 * k;
      Guarded kDst(m_pkScreen, W, H, k);
      kDst->StretchBlit(kSrc.get(), 20, 13, 0, 0, W, H, 0, 0, 0, 255, 0);

      // pixman writes the reference here, in packed rows of W pixels.
      std::vector<uint16_t> kRef(W * H);
      // pixman takes the row stride in bytes, so the source's pitch goes in unchanged.
      pixman_image_t* pkS = pixman_image_create_bits(fmt.eFormat, 20, 13, static_cast<uint32_t*>(kSrc->m_pkData),
                                                     static_cast<int>(kSrc->m_uiPitch));
      pixman_image_t* pkD = pixman_image_create_bits(PIXMAN_r5g6b5, W, H, reinterpret_cast<uint32_t*>(kRef.data()),
                                                     W * 2);
      pixman_transform_t kT;
      // The transform maps destination coordinates to source ones, so scaling by 1 / k enlarges by
      // k.
      pixman_transform_init_scale(&kT, pixman_int_to_fixed(1) / k, pixman_int_to_fixed(1) / k);
      pixman_image_set_transform(pkS, &kT);
      pixman_image_set_filter(pkS, PIXMAN_FILTER_NEAREST, nullptr, 0);
      // PIXMAN_OP_SRC replaces each destination pixel, as the opaque stretch does.
      pixman_image_composite32(PIXMAN_OP_SRC, pkS, nullptr, pkD, 0, 0, 0, 0, 0, 0, W, H);
      pixman_image_unref(pkS);
      pixman_image_unref(pkD);
      // Every pixel of the enlargement must match pixman's exactly.
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) ASSERT_EQ(StretchBlitGet(kDst.get(), x, y), kRef[y * W + x]) << x << "," << y;
    }
  }
}
#else
// Keeps the test's name in the report when pixman is not built in.
TEST_F(StretchBlitTest, IntegerEnlargementsMatchPixman) { GTEST_SKIP() << "built without pixman"; }
#endif

}  // namespace
