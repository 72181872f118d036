// Pixel arithmetic shared by the optimised row loops (firmware build only).
// Blends work on packed values: RGB565 red and blue together under 0xF81F
// and green under 0x07E0, ARGB32 two channels at a time under 0x00FF00FF.
// A product's spill between channels is always a multiple of the lower
// channel's range and lands in the gap bits the mask drops, so each channel
// comes out exactly as x_d + floor(w * (x_c - x_d) / 2^k).
#ifndef ZELM_NEON_NEONLOOPS_MATH_H
#define ZELM_NEON_NEONLOOPS_MATH_H

#ifdef ONDRIVEL_FIRMWARE

#include <cstdint>
#include <cstring>

namespace neonloops_math {

// Unaligned-safe loads and stores: bitmaps handed in by callers need not be
// aligned to their pixel size.
inline uint32_t Load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void Store16(uint8_t* p, uint32_t v) {
  const uint16_t s = static_cast<uint16_t>(v);
  std::memcpy(p, &s, 2);
}
inline void Store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// Even weight out of 256: e(0) = 0, e(255) = 256.
inline uint32_t E(uint32_t x) { return (x + 1) & 0xFFFEu; }

// RGB565 widened to opaque ARGB32 by replicating the low bits.
inline uint32_t W(uint32_t p) {
  const uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
  return 0xFF000000u | (((r << 3) | (r & 7)) << 16) | (((g << 2) | (g & 3)) << 8) | ((b << 3) | (b & 7));
}

// ARGB32 narrowed to RGB565 by truncation.
inline uint32_t T(uint32_t c) { return ((c >> 8) & 0xF800u) | ((c >> 5) & 0x07E0u) | ((c >> 3) & 0x1Fu); }

// c made opaque.
inline uint32_t O(uint32_t c) { return c | 0xFF000000u; }

// RGB565 mix of the raw channels, w out of 2^uiShift (uiShift 5 or 6).
inline uint32_t Mix565(uint32_t d, uint32_t c, int32_t w, unsigned uiShift) {
  const int32_t rbD = static_cast<int32_t>(d & 0xF81Fu), rbC = static_cast<int32_t>(c & 0xF81Fu);
  const int32_t gD = static_cast<int32_t>(d & 0x07E0u), gC = static_cast<int32_t>(c & 0x07E0u);
  const uint32_t rb = static_cast<uint32_t>(rbD + ((w * (rbC - rbD)) >> uiShift)) & 0xF81Fu;
  const uint32_t g = static_cast<uint32_t>(gD + ((w * (gC - gD)) >> uiShift)) & 0x07E0u;
  return rb | g;
}

// K6: RGB565 blend with a weight of 0..64.
inline uint32_t K6(uint32_t d, uint32_t c, uint32_t w) { return Mix565(d, c, static_cast<int32_t>(w), 6); }

// Mix of all four 8-bit channels, w out of 256 (0..256). Written as
// (x_d * (256 - w) + x_c * w) / 256, which equals x_d + floor(w * (x_c - x_d)
// / 256) because 256 * x_d divides exactly; each channel's sum stays below
// 2^16, so two channels share one 32-bit multiply without a carry between
// them and without 64-bit arithmetic.
inline uint32_t Mix8888(uint32_t d, uint32_t c, uint32_t w) {
  const uint32_t iw = 256 - w;
  const uint32_t rb = (((d & 0x00FF00FFu) * iw + (c & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const uint32_t ag = (((d >> 8) & 0x00FF00FFu) * iw + ((c >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

// K8: ARGB32 blend with a weight of 0..256, alpha included.
inline uint32_t K8(uint32_t d, uint32_t c, uint32_t w) { return Mix8888(d, c, w); }

// KZ: RGB565 destination blended with an ARGB32 source, w out of 256; the
// destination's channels sit at the top of 8 bits with zero low bits.
inline uint32_t KZ(uint32_t d, uint32_t s, uint32_t w) {
  const uint32_t dz = ((d & 0xF800u) << 8) | ((d & 0x07E0u) << 5) | ((d & 0x1Fu) << 3);
  return T(Mix8888(dz, s, w));
}

// One byte mixed toward another, w out of 256.
inline uint32_t Mix8(uint32_t d, uint32_t c, uint32_t w) {
  return static_cast<uint32_t>(static_cast<int32_t>(d) +
                               ((static_cast<int32_t>(w) * (static_cast<int32_t>(c) - static_cast<int32_t>(d))) >> 8));
}

}  // namespace neonloops_math

#endif  // ONDRIVEL_FIRMWARE

#endif
