// What the RGB565 bitmap's blit and stretch dispatch share: the pixel size
// of the sources its template loops read, and when the firmware's optimised
// row loops may take a request over.
#ifndef ZELM_RGB565LOOPS_H
#define ZELM_RGB565LOOPS_H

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

// The firmware's optimised loops may be asked to draw into pkDest when its
// render state's OPTIMIZED_BLIT selects them and no colour key is asked for.
inline bool ZelmRGB565_TableLoopAllowed(const Zelm_Bitmap* pkDest, Zov_Flag ulFlags) {
  if (ulFlags & Zelm_Bitmap::BLIT_COLORKEY) return false;
  return pkDest->GetState(Zelm_RenderState::OPTIMIZED_BLIT).uiValue == Zelm_RenderState::OB_NEON;
}

#endif
