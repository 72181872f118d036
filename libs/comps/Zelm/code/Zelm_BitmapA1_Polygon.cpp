// Polygons of the one-bit bitmap: the polygon entry with its solid,
// anti-aliased and textured fills, instantiated with the one-bit pixel
// access. A global alpha below 255 and the edge pixels of the anti-aliased
// fill leave the pixels as they are.
#ifdef ONDRIVEL_DESKTOP

#include "Zelm_BitmapA1.h"
#include "Zelm_BitmapARGB32.h"
#include "Zelm_PixelA1_Access.h"
#include "Zelm_PolygonFill.h"
#include "Zelm_TexturedPolygon.h"

namespace {
typedef Zelm_Polydraw<Zelm_PixelA1, Zelm_OffsetA1, Zelm_PixelA1_Access, false> PolydrawA1;
}  // namespace

void Zelm_BitmapA1::DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor,
                                Zov_Flag ulFlags) {
  RenderPrimitivePoly(pkVertices, uiCount, sizeof(Zelm_Coord2D), ulFlags, kColor);
}

void Zelm_BitmapA1::RenderPrimitivePoly(const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch, Zov_Flag ulFlags,
                                        Zelm_Color kColor) {
  if (!ZelmFormat_CanWrite(this)) return;
  PolydrawA1::DrawPolygon(this, pvValues, uiCount, uiPitch, ulFlags, kColor != 0 ? 1u : 0u);
}

#endif  // ONDRIVEL_DESKTOP
