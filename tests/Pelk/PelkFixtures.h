// Builders of in-house image files, written from the formats' byte layouts
// (all little-endian), for the decoder tests and the fuzz targets.
#ifndef PELK_FIXTURES_H
#define PELK_FIXTURES_H

#include <cstdint>
#include <vector>

namespace PelkFixture {

typedef std::vector<uint8_t> Bytes;

inline void Put16(Bytes& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
inline void Put32(Bytes& v, uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}
inline void Set32(Bytes& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// WYX: "WYX" + free byte, width, height, colour byte count, alpha flag;
// RGB565 pixels; A8 pixels when alpha is given.
inline Bytes Wyx(uint32_t w, uint32_t h, const std::vector<uint16_t>& aPixels, const Bytes* pAlpha = nullptr) {
  Bytes v = {'W', 'Y', 'X', '_'};
  Put32(v, w);
  Put32(v, h);
  Put32(v, static_cast<uint32_t>(aPixels.size() * 2));
  Put32(v, pAlpha ? 1 : 0);
  for (uint16_t p : aPixels) Put16(v, p);
  if (pAlpha) v.insert(v.end(), pAlpha->begin(), pAlpha->end());
  return v;
}

// RAW: "RAW ", width, height, colour type, alpha type, then the planes as
// given (already in their stored byte order).
inline Bytes Raw(uint32_t w, uint32_t h, uint32_t eColor, uint32_t eAlpha, const Bytes& kPlanes) {
  Bytes v = {'R', 'A', 'W', ' '};
  Put32(v, w);
  Put32(v, h);
  Put32(v, eColor);
  Put32(v, eAlpha);
  v.insert(v.end(), kPlanes.begin(), kPlanes.end());
  return v;
}

// Run-length image: 40 header bytes, the palette right behind them, the
// token units right behind the palette (uiBits 8 or 16 per unit).
inline Bytes Rle(uint8_t ubBits, uint32_t w, uint32_t h, const std::vector<uint32_t>& aPalette,
                 const std::vector<uint32_t>& aUnits, uint8_t ubOpaque = 0) {
  Bytes v = {'Z', 'e', 'l', 'm', '_', 'R', 'L', 'E'};
  v.push_back(ubBits);
  v.push_back(1);        // version
  v.push_back(ubOpaque);
  v.push_back(0);        // reserved
  v.push_back(8);        // bits A, R, G, B
  v.push_back(8);
  v.push_back(8);
  v.push_back(8);
  Put32(v, w);
  Put32(v, h);
  Put32(v, static_cast<uint32_t>(aPalette.size()));
  Put32(v, 0);
  Put32(v, 0);
  Put32(v, static_cast<uint32_t>(40 + 4 * aPalette.size()));
  for (uint32_t c : aPalette) Put32(v, c);
  for (uint32_t u : aUnits) {
    if (ubBits == 16) {
      Put16(v, u);
    } else {
      v.push_back(static_cast<uint8_t>(u));
    }
  }
  return v;
}

// Header offsets used by the hostile cases.
enum {
  RLE_BITS = 8,
  RLE_WIDTH = 16,
  RLE_HEIGHT = 20,
  RLE_COLORS = 24,
  RLE_START = 36,
  WYX_WIDTH = 4,
  WYX_HEIGHT = 8,
  WYX_BYTES = 12,
  WYX_ALPHA = 16,
  RAW_WIDTH = 4,
  RAW_HEIGHT = 8,
  RAW_COLOR = 12,
  RAW_ALPHA = 16
};

}  // namespace PelkFixture

#endif
