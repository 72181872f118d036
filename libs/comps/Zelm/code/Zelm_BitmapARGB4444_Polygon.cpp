// Polygons into ARGB4444: the polygon entry with its solid, anti-aliased and
// textured fills, instantiated with the ARGB4444 pixel access. The pixels
// carry alpha, so the interior runs of the anti-aliased fill are always
// blended with the colour's own alpha, never stored.
#include "Zelm_BitmapARGB4444.h"
#include "Zelm_PixelARGB4444_Access.h"
#include "Zelm_PolygonFill.h"
#include "Zelm_TexturedPolygon.h"

namespace {
typedef Zelm_Polydraw<unsigned short, unsigned short*, Zelm_PixelARGB4444_Access, true> PolydrawARGB4444;
}

void Zelm_BitmapARGB4444::DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor,
                                      Zov_Flag ulFlags) {
  RenderPrimitivePoly(pkVertices, uiCount, sizeof(Zelm_Coord2D), ulFlags, kColor);
}

void Zelm_BitmapARGB4444::RenderPrimitivePoly(const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch,
                                              Zov_Flag ulFlags, Zelm_Color kColor) {
  PolydrawARGB4444::DrawPolygon(this, pvValues, uiCount, uiPitch, ulFlags, kColor);
}
