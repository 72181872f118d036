// How the RGB565 bitmap's fills, blits and stretched blits hand their work to
// the optimised loop table of the firmware build. The bitmap operation
// decides that the table may be used (render state OPTIMIZED_BLIT is OB_NEON,
// no colour key) and which loop its case needs; these functions compute the
// addresses, pick the table entry and run it. They return false when the
// table cannot take the call (no table, or not filled yet), so that the
// template loop runs instead.
//
// The loop names are declared in both builds so the bitmap code can name
// them; the functions exist in the firmware build only.
#ifndef ZELM_NEON_NEONLOOPS_RGB565_H
#define ZELM_NEON_NEONLOOPS_RGB565_H

#include "Zov_Types.h"

class Zelm_Bitmap;

// Unscaled operations into RGB565.
enum NeonRGB565Loop {
  NEON565_FILL,     // colour: RGB565 pixel
  NEON565_FILL_AG,  // colour blended by the global alpha
  NEON565_BLIT_RGB565,
  NEON565_BLIT_RGB565_AG,
  NEON565_BLIT_ARGB32,  // ARGB32 or RGB32 source, its alpha not used
  NEON565_BLIT_ARGB32_AG,
  NEON565_BLIT_RGB565_A8,  // RGB565 through an A8 alpha bitmap
  NEON565_BLIT_RGB565_A8_AG,
  NEON565_BLIT_ARGB32_AS,  // ARGB32 through its own alpha
  NEON565_BLIT_ARGB32_AS_AG,
  NEON565_BLITCOLOR_A8,  // colour through A8 coverage
  NEON565_BLITCOLOR_A8_AG
};

// An unscaled rectangle already clipped to both bitmaps.
struct NeonRGB565Blit {
  Zelm_Bitmap* pkSource;  // the coverage bitmap for colour blits; unused by fills
  Zelm_Bitmap* pkAlpha;   // A8 alpha bitmap of NEON565_BLIT_RGB565_A8(_AG)
  Zov_UInt uiWidth, uiHeight, uiSrcX, uiSrcY;
  Zov_Int iDstX, iDstY;
  Zov_UByte ubAlpha;
  Zov_UInt uiColor;  // RGB565 pixel of fills and colour blits
};

// Stretched operations into RGB565.
enum NeonRGB565StretchLoop {
  NEON565S_FILL,  // one source pixel: a rectangle fill
  NEON565S_FILL_AG,
  NEON565S_RGB565,  // nearest or bilinear by BLIT_BILINEAR
  NEON565S_RGB565_AG,
  NEON565S_ARGB32_AS_AG,     // ARGB32 through its own alpha and the global alpha
  NEON565S_RGB565_A8_AS_AG,  // RGB565 through an A8 alpha bitmap
  NEON565S_COLOR_A8_AG       // colour through A8 coverage (pkSource is the coverage)
};

// A stretched blit as the bitmap operation received it (unclipped).
struct NeonRGB565Stretch {
  Zelm_Bitmap* pkSource;
  Zelm_Bitmap* pkAlpha;
  Zov_UInt uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth, uiDstHeight;
  Zov_Int iDstX, iDstY;
  Zov_Flag ulFlags;
  Zov_UByte ubAlpha;
  Zov_UInt uiColor;  // RGB565 pixel of colour stretches
};

#ifdef ONDRIVEL_FIRMWARE
bool neonloops_rgb565_blit(Zelm_Bitmap* pkDest, NeonRGB565Loop eLoop, const NeonRGB565Blit& rk);
// Validates the source rectangle as the template stretch loops do (the same
// geometry check, plus rows that really hold their pixels) before any table
// loop reads a pixel; a refused geometry is taken and draws nothing.
bool neonloops_rgb565_stretch(Zelm_Bitmap* pkDest, NeonRGB565StretchLoop eLoop, const NeonRGB565Stretch& rk);
#endif

#endif
