// Reference arithmetic of the RGB565 line and dot tests, written out channel
// by channel: widening to 8 bits by bit replication and the mix of two pixels
// by an 8-bit weight (odd weights rounded up to even, 255 as 256).
#ifndef ONDRIVEL_TEST_RGB565_MIX_H
#define ONDRIVEL_TEST_RGB565_MIX_H

#include <cmath>
#include <cstdint>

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

}  // namespace TestSupport

#endif
