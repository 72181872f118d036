// The RGB555 arithmetic written out for the tests of the format, from its
// definition and independently of the library: channels (0 blue, 1 green,
// 2 red) of five bits, the mix by an 8-bit factor with the floor of the
// exact quotient, the top five bits of 8-bit channels, greys, the decoded
// value of a two-colour byte, and the 32-bit colour mix of the fills and
// colour blits.
#ifndef TEST_RGB555_MODEL_H
#define TEST_RGB555_MODEL_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Zelm.h"
#include "Zelm_Bitmap.h"

namespace Rgb555Model {

inline int Ch555(uint32_t p, int n) { return static_cast<int>((p >> (5 * n)) & 31u); }
inline uint32_t Pack555(int r, int g, int b) { return static_cast<uint32_t>((r << 10) | (g << 5) | b); }
inline int Lerp555(int a, int b, int f) { return a + static_cast<int>(std::floor((b - a) * f / 256.0)); }
// The format's mix: per 5-bit channel, the factor as given.
inline uint32_t Mix555(uint32_t p1, uint32_t p2, int f) {
  return Pack555(Lerp555(Ch555(p1, 2), Ch555(p2, 2), f), Lerp555(Ch555(p1, 1), Ch555(p2, 1), f),
                 Lerp555(Ch555(p1, 0), Ch555(p2, 0), f));
}
// The same on channels widened by three bits (one row of a bilinear mix).
inline uint32_t Mix8(uint32_t p1, uint32_t p2, int f) {
  auto ch = [&](int n) { return Lerp555(Ch555(p1, n) << 3, Ch555(p2, n) << 3, f) >> 3; };
  return Pack555(ch(2), ch(1), ch(0));
}
// The top five bits of each 8-bit channel of 0xAARRGGBB.
inline uint32_t From32(uint32_t c) { return Pack555((c >> 19) & 31, (c >> 11) & 31, (c >> 3) & 31); }
inline uint32_t Grey(int v) { return static_cast<uint32_t>(v >> 3) * 0x421u; }
inline int Decoded(int v) { return (v & 6) == 2 ? (v | (v >> 5)) & 255 : (v & 6) == 6 ? 255 : 0; }
// m x a / 255, rounded as (t + (t >> 8) + 1) >> 8.
inline int Round255(int m, int a) {
  const int t = m * a;
  return (t + (t >> 8) + 1) >> 8;
}
// The colour blits' mix in ARGB form: the destination widened by a shift of
// three, moved toward c by k, narrowed back; the colour itself at 255.
inline uint32_t ColourMix(uint32_t d, uint32_t c, int k) {
  if (k == 255) return From32(c);
  auto ch = [&](int n) { return Lerp555(Ch555(d, n) << 3, static_cast<int>((c >> (8 * n)) & 255), k) >> 3; };
  return Pack555(ch(2), ch(1), ch(0));
}

// The image sources of the format's blits: each pixel as a function of its
// position, the RGB555 pixel it becomes, and its colour-key value (the
// colour of a 32-bit pixel, the byte of an A8 one, the decoded value of an
// A5_2 one, the whole 16 bits of an RGB555 one, bit 15 included).
struct ImageSource {
  uint32_t uiType;
  uint32_t (*pfnPixel)(uint32_t, uint32_t);
  uint32_t (*pfnConvert)(uint32_t);
  uint32_t (*pfnKey)(uint32_t);
};
inline std::vector<ImageSource> ImageSources() {
  return {
      {Zelm::BM_RGB32, [](uint32_t x, uint32_t y) { return 0x7F000000u | (x * 0x3F1A07u + y * 0x102030u); },
       [](uint32_t v) { return From32(v); }, [](uint32_t v) { return v & 0xFFFFFFu; }},
      {Zelm::BM_ARGB32, [](uint32_t x, uint32_t y) { return x * 0x11F1A07u + y * 0x3102030u; },
       [](uint32_t v) { return From32(v); }, [](uint32_t v) { return v & 0xFFFFFFu; }},
      {Zelm::BM_ALPHA8, [](uint32_t x, uint32_t y) { return (x * 53u + y * 17u) & 0xFFu; },
       [](uint32_t v) { return Grey(static_cast<int>(v)); }, [](uint32_t v) { return v; }},
      {Zelm::BM_ALPHA5_2, [](uint32_t x, uint32_t y) { return (x * 0x35u + y * 0x62u) & 0xFFu; },
       [](uint32_t v) { return Grey(Decoded(static_cast<int>(v))); },
       [](uint32_t v) { return static_cast<uint32_t>(Decoded(static_cast<int>(v))); }},
      {Zelm::BM_RGB555, [](uint32_t x, uint32_t y) { return (x * 0x2345u + y * 0x8111u) & 0xFFFFu; },
       [](uint32_t v) { return v; }, [](uint32_t v) { return v; }},
  };
}

// Every pixel of a bitmap from f(x, y), stored in the bitmap's pixel width
// (1, 2 or 4 bytes); a bitmap of less than a byte a pixel (A1) is filled
// with 0x5A bytes.
template <class F>
inline void FillPixels(Zelm_Bitmap* pk, F f) {
  const uint32_t uiBytes = pk->m_uiPitch / pk->m_uiWidth;
  if (uiBytes == 0) {
    std::memset(pk->m_pkData, 0x5A, static_cast<size_t>(pk->m_uiPitch) * pk->m_uiHeight);
    return;
  }
  for (uint32_t y = 0; y < pk->m_uiHeight; ++y)
    for (uint32_t x = 0; x < pk->m_uiWidth; ++x) {
      uint8_t* p = static_cast<uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * uiBytes;
      const uint32_t v = f(x, y);
      if (uiBytes == 1) *p = static_cast<uint8_t>(v);
      if (uiBytes == 2) *reinterpret_cast<uint16_t*>(p) = static_cast<uint16_t>(v);
      if (uiBytes == 4) *reinterpret_cast<uint32_t*>(p) = v;
    }
}
// The pixel (x, y) of a bitmap of 1, 2 or 4 bytes a pixel.
inline uint32_t PixelAt(const Zelm_Bitmap* pk, uint32_t x, uint32_t y) {
  const uint32_t uiBytes = pk->m_uiPitch / pk->m_uiWidth;
  const uint8_t* p = static_cast<const uint8_t*>(pk->m_pkData) + y * pk->m_uiPitch + x * uiBytes;
  if (uiBytes == 1) return *p;
  if (uiBytes == 2) return *reinterpret_cast<const uint16_t*>(p);
  return *reinterpret_cast<const uint32_t*>(p);
}

}  // namespace Rgb555Model

#endif
