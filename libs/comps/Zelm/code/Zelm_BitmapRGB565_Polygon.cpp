// Polygons into RGB565: the polygon entry with its solid, anti-aliased and
// textured fills, instantiated with the RGB565 pixel access. The format has
// no alpha channel, so the interior runs of the anti-aliased fill are stored
// plainly when opaque.
#include "Zelm_BitmapRGB565.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zelm_PolygonFill.h"
#include "Zelm_TexturedPolygon.h"

namespace {
typedef Zelm_Polydraw<unsigned short, unsigned short*, Zelm_PixelRGB565_Access, false> Polydraw565;
}

void Zelm_BitmapRGB565::DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor,
                                    Zov_Flag ulFlags) {
  RenderPrimitivePoly(pkVertices, uiCount, sizeof(Zelm_Coord2D), ulFlags, kColor);
}

void Zelm_BitmapRGB565::RenderPrimitivePoly(const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch,
                                            Zov_Flag ulFlags, Zelm_Color kColor) {
  Polydraw565::DrawPolygon(this, pvValues, uiCount, uiPitch, ulFlags, kColor);
}
