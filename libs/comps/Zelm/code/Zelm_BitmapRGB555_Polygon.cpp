// Polygons into RGB555: the polygon entry with its solid, anti-aliased and
// textured fills, instantiated with the RGB555 pixel access. The textures of
// the plain, alpha and additive write-backs must be RGB555 bitmaps; the
// colour write-backs read A8 textures.
#ifdef ONDRIVEL_DESKTOP

#include "Zelm_BitmapRGB555.h"
#include "Zelm_PixelRGB555_Access.h"
#include "Zelm_PolygonFill.h"
#include "Zelm_TexturedPolygon.h"

namespace {
typedef Zelm_Polydraw<unsigned short, unsigned short*, Zelm_PixelRGB555_Access, false> PolydrawRGB555;
}

void Zelm_BitmapRGB555::DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor,
                                    Zov_Flag ulFlags) {
  RenderPrimitivePoly(pkVertices, uiCount, sizeof(Zelm_Coord2D), ulFlags, kColor);
}

void Zelm_BitmapRGB555::RenderPrimitivePoly(const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch, Zov_Flag ulFlags,
                                            Zelm_Color kColor) {
  PolydrawRGB555::DrawPolygon(this, pvValues, uiCount, uiPitch, ulFlags, kColor);
}

#endif  // ONDRIVEL_DESKTOP
