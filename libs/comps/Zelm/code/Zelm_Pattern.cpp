/*
 * Builds a 256-entry colour ramp by stepping a position through the colour list and blending each
 * colour toward the next one with a table weight. Each entry is converted to the bitmap's pixel
 * format, and the ramp is then copied in reverse order into the second table.
 */
#include "Zelm_Pattern.h"

#include "Zelm_Bitmap.h"

const Zov_Fixed Zelm_Pattern::g_fxWeights[64] = {
    0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     1,     3,
    5,     10,    17,    29,    46,    71,    106,   156,   223,   313,   431,   584,   779,
    1023,  1325,  1695,  2144,  2679,  3312,  4053,  4913,  5900,  7023,  8291,  9707,  11278,
    13004, 14887, 16924, 19109, 21436, 23893, 26463, 29137, 31890, 34703, 37548, 40399, 43232,
    46019, 48726, 51324, 53786, 56076, 58169, 60047, 61673, 63041, 64120, 64904, 65375};

Zelm_Pattern::Zelm_Pattern(const Zelm_ColorARGB32* pColors, Zov_UInt uiNbOfColors, Zelm_Bitmap* pkBitmap)
    : m_bValid(false) {
  for (Zov_UInt i = 0; i < ENTRIES; ++i) {
    aclColors[i] = 0;
    aclColors2[i] = 0;
  }
  if (!pColors || !pkBitmap || uiNbOfColors == 0 || uiNbOfColors > ENTRIES) return;

  // Each entry advances the position by count/256, so with 4 colours each colour spans 64 entries.
  const float fStep = static_cast<float>(uiNbOfColors) * 0.00390625f;
  float f = 0.0f;
  for (Zov_UInt i = 0; i < ENTRIES; ++i) {
    // f stays below the colour count: every step is a multiple of 1/256 with
    // few significant bits, so the sum is exact.
    const Zov_UInt n = static_cast<Zov_UInt>(f) % uiNbOfColors;
    const Zelm_ColorARGB32 c0 = pColors[n];
    const Zelm_ColorARGB32 c1 = pColors[(n + 1) % uiNbOfColors];
    // The top six fraction bits of f pick the weight: f = 2.5 gives index 32, weight 4053,
    // blending colour 2 toward colour 3.
    const Zov_Int w = g_fxWeights[(static_cast<Zov_Int>(f * 65536.0f) >> 10) & 63];
    Zov_UByte aubChannel[4];
    for (int k = 0; k < 4; ++k) {
      const int iShift = 24 - 8 * k;  // A, R, G, B
      const Zov_Int iCh0 = static_cast<Zov_Int>((c0 >> iShift) & 0xFF);
      const Zov_Int iCh1 = static_cast<Zov_Int>((c1 >> iShift) & 0xFF);
      // Each channel is ch0 + w·(ch1 − ch0)/65536: 0 toward 255 at w = 4053 gives 15.
      aubChannel[k] = static_cast<Zov_UByte>(((iCh0 << 16) + w * (iCh1 - iCh0)) >> 16);
    }
    aclColors[i] = pkBitmap->ColorFromARGB(aubChannel[0], aubChannel[1], aubChannel[2], aubChannel[3]);
    f += fStep;
  }
  for (Zov_UInt i = 0; i < ENTRIES; ++i) aclColors2[ENTRIES - 1 - i] = aclColors[i];
  m_bValid = true;
}

Zelm_Pattern::~Zelm_Pattern() {}
