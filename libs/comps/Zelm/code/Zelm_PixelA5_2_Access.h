// Two-colour coverage bytes read as single 8-bit values, for every use but
// the two-colour blits (which read the raw bytes through
// Zelm_PixelA5_2_Access): a pixel is its decoded value d (mode 2 its
// expanded level b | b >> 5, mode 6 full, modes 0 and 4 nothing), its colour
// the grey (d, d, d) and its alpha d. Apart from the reads this is the A8
// policy, so every loop draws an A5_2 operand exactly as an A8 operand of
// the decoded values. GetRawPixel still gives the stored byte.
#ifndef ZELM_PIXELA5_2_ACCESS_H
#define ZELM_PIXELA5_2_ACCESS_H

#include <cstddef>

#include "Zelm_PixelA8_Access.h"
#include "Zelm_PixelRGB565_Access.h"

class Zelm_PixelA5_2_Decoded : public Zelm_PixelA8_Access {
 public:
  static inline Zelm_PixelA8 Decode(Zov_UInt b) {
    return static_cast<Zelm_PixelA8>(Zelm_PixelA5_2_Access::AlphaFromPixel(b));
  }
  static inline Zelm_PixelA8 GetPixel(const Zelm_PixelA8* kOffset) { return Decode(*kOffset); }
  // The four bytes decoded, then mixed with the raw weights (the top row,
  // the bottom row, then between them; arithmetic shifts). A pixel of the
  // last column or row is its own right or lower neighbour: the read never
  // wraps into the next row nor leaves the pixel memory.
  static inline Zelm_PixelA8 Blend4(const Zelm_Bitmap* pkBitmap, const Zelm_PixelA8* kOffset, Zov_UByte ax,
                                    Zov_UByte ay) {
    const Zelm_PixelA8 *pR, *pB, *pBR;
    if (!Zelm_SampleNeighbours(pkBitmap, kOffset, pR, pB, pBR)) return 0;
    const Zov_UInt uiPitch = pkBitmap->m_uiPitch;
    const size_t tOffset = static_cast<size_t>(kOffset - static_cast<const Zelm_PixelA8*>(pkBitmap->m_pkData));
    if (uiPitch != 0 && tOffset % uiPitch + 1 >= pkBitmap->m_uiWidth) {
      pR = kOffset;
      pBR = pB;
    }
    const Zov_Int d00 = Decode(*kOffset), d10 = Decode(*pR), d01 = Decode(*pB), d11 = Decode(*pBR);
    const Zov_Int iTop = d00 + ((ax * (d10 - d00)) >> 8);
    const Zov_Int iBottom = d01 + ((ax * (d11 - d01)) >> 8);
    return static_cast<Zelm_PixelA8>((iTop + ((ay * (iBottom - iTop)) >> 8)) & 0xFF);
  }
  // The keyed bilinear read of Zelm_PixelA8_Access on decoded values.
  static inline bool ColorKeyTest4(const Zelm_Bitmap* pkBitmap, const Zelm_PixelA8* kOffset, Zelm_Color kKey,
                                   Zelm_PixelA8& rp1, Zelm_PixelA8& rp2, Zelm_PixelA8& rp3, Zelm_PixelA8& rp4) {
    const Zelm_PixelA8 *pR, *pB, *pBR;
    if (!Zelm_SampleNeighbours(pkBitmap, kOffset, pR, pB, pBR)) return false;
    // The whole key word is compared: a key above 255 matches no value.
    if (kKey > 255) {
      rp1 = Decode(*kOffset), rp2 = Decode(*pR), rp3 = Decode(*pB), rp4 = Decode(*pBR);
      return true;
    }
    const Zelm_PixelA8 ubKey = static_cast<Zelm_PixelA8>(kKey);
    rp1 = Decode(*kOffset);
    if (rp1 == ubKey) return false;
    rp3 = Decode(*pB);
    if (rp3 == ubKey) return false;
    rp2 = Decode(*pR);
    if (rp2 == ubKey) return false;
    rp4 = Decode(*pBR);
    return rp4 != ubKey;
  }
};

#endif
