// What the RGB565 bitmap's blit and stretch dispatch share: the pixel size
// of the sources its template loops read, and when the firmware's optimised
// row loops may take a request over.
#ifndef ZELM_RGB565LOOPS_H
#define ZELM_RGB565LOOPS_H

#include <cstdint>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_RenderState.h"
#include "Zov_Types.h"

// Bytes a pixel of the source formats the RGB565 loops read through their
// own policy; 0 for a type they do not read that way.
inline Zov_UInt ZelmRGB565_SourceBytes(Zov_UInt uiType) {
  switch (uiType) {
    case Zelm::BM_RGB32:
    case Zelm::BM_ARGB32:
      return 4;
    case Zelm::BM_RGB565:
    case Zelm::BM_ARGB4444:
      return 2;
    case Zelm::BM_ALPHA8:
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
#endif
      return 1;
    default:
      return 0;
  }
}

// Keeps a rectangle inside the bitmap's pixels (a bitmap can be smaller than
// its clip rectangle); false when nothing of it is left. 64-bit arithmetic,
// so no corner can wrap.
inline bool Zelm_ClampToPixels(const Zelm_Bitmap* pkBitmap, Zov_UInt& ruiWidth, Zov_UInt& ruiHeight, Zov_Int& riX,
                               Zov_Int& riY) {
  int64_t lX = riX, lY = riY, lW = ruiWidth, lH = ruiHeight;
  if (lX < 0) {
    lW += lX;
    lX = 0;
  }
  if (lY < 0) {
    lH += lY;
    lY = 0;
  }
  if (lX + lW > pkBitmap->m_uiWidth) lW = static_cast<int64_t>(pkBitmap->m_uiWidth) - lX;
  if (lY + lH > pkBitmap->m_uiHeight) lH = static_cast<int64_t>(pkBitmap->m_uiHeight) - lY;
  if (lW <= 0 || lH <= 0) return false;
  ruiWidth = static_cast<Zov_UInt>(lW);
  ruiHeight = static_cast<Zov_UInt>(lH);
  riX = static_cast<Zov_Int>(lX);
  riY = static_cast<Zov_Int>(lY);
  return true;
}

// The firmware's optimised loops may be asked to draw into pkDest when its
// render state's OPTIMIZED_BLIT selects them and no colour key is asked for.
inline bool ZelmRGB565_TableLoopAllowed(const Zelm_Bitmap* pkDest, Zov_Flag ulFlags) {
  if (ulFlags & Zelm_Bitmap::BLIT_COLORKEY) return false;
  return pkDest->GetState(Zelm_RenderState::OPTIMIZED_BLIT).uiValue == Zelm_RenderState::OB_NEON;
}

#endif
