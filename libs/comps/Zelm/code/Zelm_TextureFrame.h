// The texture mapping frame that textured polygon filling derives from the
// texture render states and caches in the screen (render state
// I_TEXMATCACHE). Nine 32-bit values seen either as 16.16 fixed point (the
// affine modes) or as floats (the perspective mode).
#ifndef ZELM_TEXTUREFRAME_H
#define ZELM_TEXTUREFRAME_H

#include "Zov_Types.h"

union Zelm_Polygon_TextureFrame {
  struct {
    Zov_Fixed m_fxU0, m_fxUX, m_fxUY;
    Zov_Fixed m_fxV0, m_fxVX, m_fxVY;
    Zov_Fixed m_fxZ0, m_fxZX, m_fxZY;
  } fixed;
  struct {
    Zov_Float m_fU0, m_fUX, m_fUY;
    Zov_Float m_fV0, m_fVX, m_fVY;
    Zov_Float m_fZ0, m_fZX, m_fZY;
  } floating;
};

static_assert(sizeof(Zelm_Polygon_TextureFrame) == 36, "nine 32-bit values");

#endif
