// Polygons into RGB32: the polygon entry with its solid, anti-aliased and
// textured fills, instantiated with the RGB32 pixel access. The format has no
// alpha channel, so the interior runs of the anti-aliased fill are stored
// plainly when opaque.
#include "Zelm_BitmapRGB32.h"
#include "Zelm_PixelRGB32_Access.h"
#include "Zelm_PolygonFill.h"
#include "Zelm_TexturedPolygon.h"

namespace {
typedef Zelm_Polydraw<unsigned int, unsigned int*, Zelm_PixelRGB32_Access, false> PolydrawRGB32;
}

void Zelm_BitmapRGB32::DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor,
                                   Zov_Flag ulFlags) {
  RenderPrimitivePoly(pkVertices, uiCount, sizeof(Zelm_Coord2D), ulFlags, kColor);
}

void Zelm_BitmapRGB32::RenderPrimitivePoly(const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch,
                                           Zov_Flag ulFlags, Zelm_Color kColor) {
  PolydrawRGB32::DrawPolygon(this, pvValues, uiCount, uiPitch, ulFlags, kColor);
}
