// The rule behind the anti-aliased fill's constant coverage tables: the clip
// masks, the edge masks and the edge areas. The generator (gen_aa_tables.cpp)
// prints the library's table source from it, and the tests re-derive every
// entry from it, so the committed tables can always be reproduced.
//
// Sampling pattern: 30 samples per pixel. Sample bit k = 5g + i (group g 0..5,
// position i 0..4) sits in sub-row 6i + g and sub-column 5g + 4 - i of a
// 30 x 30 grid, so every sample has a row and a column of its own. The rows are
// centred in their sub-rows; the columns sit two sub-columns left of centre,
// which is where the fill's established masks put them (a vertical edge through
// the pixel centre leaves 17 samples on its left and 13 on its right).
//
// An edge row of the tables is a quantised normal (length 1.25 "units" per
// pixel, x component never positive) and a column is a quantised distance of
// the pixel centre from the edge; each entry is evaluated at the start of its
// bin. Exact ties (a sample lying on the quantised edge) happen only for the
// axis-aligned rows; they are resolved by nudging each sample by an
// infinitesimal amount in a fixed direction, listed below.
#ifndef ZELM_AATABLERULE_H
#define ZELM_AATABLERULE_H

#include <cmath>
#include <cstdint>

namespace AATableRule {

const int kSamples = 30;
const uint32_t kFullMask = 0x3FFFFFFFu;

inline int SampleColumn(int k) { return 5 * (k / 5) + 4 - (k % 5); }
inline int SampleRow(int k) { return 6 * (k % 5) + (k / 5); }

// Sample position in pixel units, the pixel spanning [0, 1] x [0, 1].
inline double SampleX(int k) { return (SampleColumn(k) + 0.5 - 2.0) / 30.0; }
inline double SampleY(int k) { return (SampleRow(k) + 0.5) / 30.0; }

// Direction of the infinitesimal nudge of a sample, used only to break exact
// ties: +1 moves it right (x) or down (y), -1 left or up.
inline int NudgeX(int k) { return SampleColumn(k) == 6 ? -1 : 1; }
inline int NudgeY(int k) {
  switch (SampleRow(k)) {
    case 4: case 7: case 16: case 25: case 28:
      return -1;
    default:
      return 1;
  }
}

// Samples at or below height j/16 of the pixel (j = 0..15).
inline uint32_t ClipMask(int j) {
  const double h = j / 16.0;
  uint32_t m = 0;
  for (int k = 0; k < kSamples; ++k) {
    const double y = SampleY(k);
    const bool tie = std::fabs(y - h) < 1e-9;
    if (tie ? NudgeY(k) > 0 : y > h) m |= 1u << k;
  }
  return m;
}

// Normal of table row r = 16 * oct + s: oct bit 0 set when the edge is steeper
// than 45 degrees (|ny| < |nx|), bit 1 when ny >= 0; s / 16 is the smaller
// component's magnitude.
inline void RowNormal(int r, double& nx, double& ny) {
  const int oct = r / 16;
  const double small = (r % 16) / 16.0;
  const double large = std::sqrt(1.5625 - small * small);
  const double ax = (oct & 1) ? large : small;
  const double ay = (oct & 1) ? small : large;
  nx = -ax;
  ny = (oct & 2) ? ay : -ay;
}

// Distance of the pixel centre from the edge, in normal units, at the start of
// distance bin d (d = 16 puts the centre on the edge).
inline double BinDistance(int d) { return (d - 16) / 16.0; }

// Samples on the side opposite to the normal.
inline uint32_t EdgeMask(int r, int d) {
  double nx, ny;
  RowNormal(r, nx, ny);
  const double D = BinDistance(d);
  uint32_t m = 0;
  for (int k = 0; k < kSamples; ++k) {
    const double v = (SampleX(k) - 0.5) * nx + (SampleY(k) - 0.5) * ny + D;
    const bool tie = std::fabs(v) < 1e-9;
    const bool set = tie ? (NudgeX(k) * nx + NudgeY(k) * ny) < 0.0 : v < 0.0;
    if (set) m |= 1u << k;
  }
  return m;
}

// Part of the pixel on the side opposite to the normal, 0..255, counted on a
// 16 x 16 lattice at the pixel's sub-corners (a / 16, b / 16); lattice points
// on the edge count as outside. The lattice values are exact binary fractions,
// so the axis-aligned rows need no tie rule.
inline uint8_t EdgeArea(int r, int d) {
  double nx, ny;
  RowNormal(r, nx, ny);
  const double D = BinDistance(d);
  int count = 0;
  for (int b = 0; b < 16; ++b) {
    for (int a = 0; a < 16; ++a) {
      const double v = (a / 16.0 - 0.5) * nx + (b / 16.0 - 0.5) * ny + D;
      if (v < 0.0) ++count;
    }
  }
  return static_cast<uint8_t>((count * 255) >> 8);
}

}  // namespace AATableRule

#endif
