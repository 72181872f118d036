// Reference arithmetic of the RGB565 line and dot tests, written out channel
// by channel: widening to 8 bits by bit replication and the mix of two pixels
// by an 8-bit weight (odd weights rounded up to even, 255 as 256); colours
// to and from 5-6-5 and the pixels of a 16-bit bitmap.
#ifndef ONDRIVEL_TEST_RGB565_MIX_H
#define ONDRIVEL_TEST_RGB565_MIX_H

#include <cmath>
#include <cstdint>
#include <cstring>

#include "Zelm_Bitmap.h"

namespace TestSupport {

struct RGB {
  int r, g, b;
};

inline RGB Widen565(uint32_t c) {
  const int r5 = (c >> 11) & 31, g6 = (c >> 5) & 63, b5 = c & 31;
  return {r5 * 8 + r5 / 4, g6 * 4 + g6 / 16, b5 * 8 + b5 / 4};
}

inline int FloorDiv256(int v) { return static_cast<int>(std::floor(v / 256.0)); }

inline uint16_t Mix565(uint32_t c1, uint32_t c2, int w) {
  const RGB a = Widen565(c1), b = Widen565(c2);
  const int k = w == 255 ? 256 : (w % 2 ? w + 1 : w);
  const int r = a.r + FloorDiv256(k * (b.r - a.r)), g = a.g + FloorDiv256(k * (b.g - a.g)),
            bl = a.b + FloorDiv256(k * (b.b - a.b));
  return static_cast<uint16_t>((r / 8) << 11 | (g / 4) << 5 | (bl / 8));
}

/// The 5-6-5 value of a colour given as 0xRRGGBB (any alpha byte ignored).
inline uint16_t To565(uint32_t uiRGB) {
  return static_cast<uint16_t>((((uiRGB >> 19) & 0x1F) << 11) | (((uiRGB >> 10) & 0x3F) << 5) | ((uiRGB >> 3) & 0x1F));
}

/// A 5-6-5 value widened to 0xRRGGBB.
inline uint32_t From565(uint16_t usPixel) {
  const RGB kRGB = Widen565(usPixel);
  return static_cast<uint32_t>(kRGB.r << 16 | kRGB.g << 8 | kRGB.b);
}

/// The pixel (x, y) of a 16-bit bitmap of the graphics library.
inline uint16_t Pixel565(const Zelm_Bitmap& rkBitmap, unsigned int x, unsigned int y) {
  uint16_t usValue = 0;
  std::memcpy(&usValue, static_cast<const uint8_t*>(rkBitmap.GetData()) + y * rkBitmap.GetPitch() + 2 * x, 2);
  return usValue;
}

}  // namespace TestSupport

#endif
