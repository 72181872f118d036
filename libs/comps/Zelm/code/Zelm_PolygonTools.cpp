#include "Zelm_PolygonTools.h"

#include <cstring>

#include "Zelm_Bitmap.h"

namespace {

// Reader of x and y from records of any stride (no alignment assumed).
struct StridedXY {
  const unsigned char* pub;
  size_t tStride;
  Zelm_Vector2 Get(Zov_UInt i) const {
    Zov_Float av[2];
    std::memcpy(av, pub + static_cast<size_t>(i) * tStride, sizeof(av));
    return Zelm_Vector2(av[0], av[1]);
  }
};

// Truncation toward zero that saturates instead of being undefined for huge
// or non-finite coordinates (NaN gives 0).
Zov_Int TruncToInt(Zov_Float v) {
  const double d = v;
  if (!(d == d)) return 0;
  if (d >= 2147483647.0) return INT32_MAX;
  if (d <= -2147483648.0) return INT32_MIN;
  return static_cast<Zov_Int>(d);
}

// The shoelace sum in 32-bit integer arithmetic. It wraps on overflow, as the
// firmware's arithmetic does; unsigned arithmetic keeps that defined here.
Zov_Int Orientation(const StridedXY& kV, Zov_UInt uiCount) {
  if (uiCount < 3) return 0;
  uint32_t uSum = 0;
  for (Zov_UInt i = 0; i < uiCount; ++i) {
    const Zelm_Vector2 kPrev = kV.Get(i == 0 ? uiCount - 1 : i - 1);
    const Zelm_Vector2 kCur = kV.Get(i);
    const Zelm_Vector2 kNext = kV.Get(i + 1 == uiCount ? 0 : i + 1);
    const uint32_t uX = static_cast<uint32_t>(TruncToInt(kCur.x));
    const uint32_t uDy = static_cast<uint32_t>(TruncToInt(kNext.y)) - static_cast<uint32_t>(TruncToInt(kPrev.y));
    uSum += uX * uDy;
  }
  return (uSum & 0x80000000u) ? 1 : 0;
}

bool PointIn(const StridedXY& kV, Zov_UInt uiCount, const Zelm_Vector2& kP) {
  if (uiCount == 0) return false;
  const Zov_Float s = 1.0f / 256.0f;
  int iWinding = 0;
  Zelm_Vector2 kV1 = kV.Get(uiCount - 1);
  for (Zov_UInt i = 0; i < uiCount; ++i) {
    const Zelm_Vector2 kV2 = kV.Get(i);
    const Zov_Float c = ((kV2.x - kV1.x) * s) * ((kP.y - kV1.y) * s) - ((kV2.y - kV1.y) * s) * ((kP.x - kV1.x) * s);
    if (kV1.y <= kP.y) {
      if (kP.y < kV2.y && c > 0.0f) ++iWinding;
    } else {
      if (kP.y >= kV2.y && c < 0.0f) --iWinding;
    }
    kV1 = kV2;
  }
  return iWinding != 0;
}

// Normal of the edge from A to B: the unit direction turned to (uy, -ux).
Zelm_Vector2 EdgeNormal(const Zelm_Vector2& kA, const Zelm_Vector2& kB) {
  const Zelm_Vector2 kU = (kB - kA).Unitize(1e-6f);
  return Zelm_Vector2(kU.y, -kU.x);
}

}  // namespace

Zov_Int Zelm_Orientation2D_Polygon(Zov_UInt uiCount, const Zelm_Vector2* akVertices) {
  if (!akVertices) return 0;
  return Orientation(StridedXY{reinterpret_cast<const unsigned char*>(akVertices), sizeof(Zelm_Vector2)}, uiCount);
}

Zov_Int Zelm_Orientation2D_Polygon(Zov_UInt uiCount, const Zelm_Vector3* akVertices) {
  if (!akVertices) return 0;
  return Orientation(StridedXY{reinterpret_cast<const unsigned char*>(akVertices), sizeof(Zelm_Vector3)}, uiCount);
}

bool Zelm_PointIn2D_Polygon(Zov_UInt uiCount, const Zelm_Vector2* akVertices, const Zelm_Vector2& kPoint) {
  if (!akVertices) return false;
  return PointIn(StridedXY{reinterpret_cast<const unsigned char*>(akVertices), sizeof(Zelm_Vector2)}, uiCount, kPoint);
}

bool Zelm_PointIn2D_Polygon(Zov_UInt uiCount, const Zelm_Vector3* akVertices, const Zelm_Vector2& kPoint) {
  if (!akVertices) return false;
  return PointIn(StridedXY{reinterpret_cast<const unsigned char*>(akVertices), sizeof(Zelm_Vector3)}, uiCount, kPoint);
}

void Zelm_Extrude_Polygon(void* pubValue, Zov_UInt uiPitch, Zov_UInt uiNb, Zov_Flag ulFlags) {
  // Records shorter than x and y would overlap one another.
  if (!pubValue || uiNb == 0 || uiPitch < 2 * sizeof(Zov_Float)) return;
  unsigned char* pub = static_cast<unsigned char*>(pubValue);
  const StridedXY kV{pub, uiPitch};

  Zov_Float f;
  if (ulFlags & (Zelm_Bitmap::POLY_HINT_CW | Zelm_Bitmap::POLY_HINT_CCW)) {
    f = (ulFlags & Zelm_Bitmap::POLY_HINT_CW) ? -1.0f : 1.0f;
  } else {
    // The winding is taken from the records at their own stride, whatever it
    // is (a 2D or 3D vertex or a longer primitive record).
    f = Orientation(kV, uiNb) == 1 ? -1.0f : 1.0f;
  }

  // Every edge is taken from the outline as it was before the call: the
  // predecessor's and the first vertex's original positions are kept aside.
  const Zelm_Vector2 kFirst = kV.Get(0);
  Zelm_Vector2 kPrev = kV.Get(uiNb - 1);
  for (Zov_UInt i = 0; i < uiNb; ++i) {
    const Zelm_Vector2 kCur = kV.Get(i);
    const Zelm_Vector2 kNext = (i + 1 < uiNb) ? kV.Get(i + 1) : kFirst;
    const Zelm_Vector2 kT = (EdgeNormal(kPrev, kCur) + EdgeNormal(kCur, kNext)).Unitize(1e-6f);
    const Zov_Float av[2] = {kCur.x + f * kT.x, kCur.y + f * kT.y};
    std::memcpy(pub + static_cast<size_t>(i) * uiPitch, av, sizeof(av));
    kPrev = kCur;
  }
}
