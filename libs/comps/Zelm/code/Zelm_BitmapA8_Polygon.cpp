// Polygons into A8: the polygon entry with its solid, anti-aliased and
// textured fills, instantiated with the A8 pixel access. A value carries no
// alpha of its own, so the interior runs of the anti-aliased fill are stored
// plainly when opaque.
#include "Zelm_BitmapA8.h"
#include "Zelm_PixelA8_Access.h"
#include "Zelm_PolygonFill.h"
#include "Zelm_TexturedPolygon.h"

namespace {
typedef Zelm_Polydraw<unsigned char, unsigned char*, Zelm_PixelA8_Access, false> PolydrawA8;
}

void Zelm_BitmapA8::DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor,
                                Zov_Flag ulFlags) {
  RenderPrimitivePoly(pkVertices, uiCount, sizeof(Zelm_Coord2D), ulFlags, kColor);
}

void Zelm_BitmapA8::RenderPrimitivePoly(const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch,
                                        Zov_Flag ulFlags, Zelm_Color kColor) {
  PolydrawA8::DrawPolygon(this, pvValues, uiCount, uiPitch, ulFlags, kColor);
}
