#include "Zelm_PolygonBuffers.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "Zov_Platform.h"

Zov_UByte g_Zelm_ubFilter[65];
Zov_UByte g_Zelm_ubGammaRamp[256];
Zov_UByte g_aucPoplookup[31];

Zelm_Polygon_Edge* g_pkEdges = nullptr;
Zov_UInt g_pkEdges_count = 0;
Zelm_Polygon_EdgeBucket* g_pkBuckets = nullptr;
Zov_UInt g_pkBuckets_count = 0;
Zelm_AAEdgeBucket* g_pkAABuckets = nullptr;
Zov_UInt g_pkAABuckets_count = 0;
Zelm_Polygon_ActiveEdge* g_pkAEs = nullptr;
Zov_UInt g_pkAEs_count = 0;
Zelm_Coord2D* g_pkClipped1 = nullptr;
Zov_UInt g_pkClipped1_count = 0;
Zelm_Coord2D* g_pkClipped2 = nullptr;
Zov_UInt g_pkClipped2_count = 0;
Zelm_AAEdgeBucket** g_pkScans = nullptr;
Zov_UInt g_pkScans_count = 0;
Zelm_Coord2D* g_pkExtruded = nullptr;
Zov_UInt g_pkExtruded_count = 0;

namespace {

// Saturating float-to-int conversions: the vertex data comes from callers and
// may be huge or not a number, and a C++ conversion of such a value would be
// undefined. NaN gives 0.
Zov_Int SatToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<Zov_Int>(v);
}

Zov_Int FloorToInt(Zov_Value v) { return SatToInt(std::floor(static_cast<double>(v))); }

// Value with 26 fraction bits, truncated toward zero.
Zov_Int ToFix26(Zov_Value v) { return SatToInt(static_cast<double>(v) * 67108864.0); }

// The common growth rule of the work buffers. A request not larger than the
// capacity keeps the block; a larger one replaces it by exactly uiQuantity
// elements. On failure (no memory, or a byte count that does not fit in
// size_t) the buffer is left null with capacity 0, so that the pointer and the
// capacity never disagree.
void* GrowBuffer(void*& rpvBuffer, Zov_UInt& ruiCapacity, Zov_UInt uiQuantity, size_t tElementSize, bool bZero) {
  if (rpvBuffer && ruiCapacity >= uiQuantity) return rpvBuffer;
  Zov_Free(rpvBuffer);
  rpvBuffer = nullptr;
  ruiCapacity = 0;
  if (uiQuantity == 0 || uiQuantity > SIZE_MAX / tElementSize) return nullptr;
  const size_t tBytes = static_cast<size_t>(uiQuantity) * tElementSize;
  void* pvBlock = Zov_Malloc(tBytes);
  if (!pvBlock) return nullptr;
  if (bZero) Zov_Memset(pvBlock, 0, tBytes);
  rpvBuffer = pvBlock;
  ruiCapacity = uiQuantity;
  return pvBlock;
}

template <class T>
T* Grow(T*& rpkBuffer, Zov_UInt& ruiCapacity, Zov_UInt uiQuantity, bool bZero = false) {
  void* pv = rpkBuffer;
  void* pvResult = GrowBuffer(pv, ruiCapacity, uiQuantity, sizeof(T), bZero);
  rpkBuffer = static_cast<T*>(pv);
  return static_cast<T*>(pvResult);
}

template <class T>
void Release(T*& rpkBuffer, Zov_UInt& ruiCapacity) {
  Zov_Free(rpkBuffer);
  rpkBuffer = nullptr;
  ruiCapacity = 0;
}

}  // namespace

void Zelm_InitLineFilter() {
  for (int i = 0; i <= 64; ++i) {
    const float fD = static_cast<float>(i) / 32.0f;
    const float fV = 255.0f / std::exp(fD * fD);
    g_Zelm_ubFilter[i] = static_cast<Zov_UByte>(fV);
  }
}

void Zelm_InitGammaRamp(Zov_Value vGamma) {
  const bool bValid = vGamma > 0.0f && std::isfinite(vGamma);
  const float fExp = bValid ? 1.0f / vGamma : 1.0f;
  for (int i = 0; i < 256; ++i) {
    float fV = std::pow(static_cast<float>(i) / 255.0f, fExp) * 255.0f + 0.5f;
    if (!(fV >= 0.0f)) fV = 0.0f;  // also catches NaN
    if (fV > 255.0f) fV = 255.0f;
    g_Zelm_ubGammaRamp[i] = static_cast<Zov_UByte>(fV);
  }
}

void InitAAPolydraw() {
  for (int n = 0; n <= 30; ++n) g_aucPoplookup[n] = static_cast<Zov_UByte>(n * 255 / 30);
}

void Zelm_InitPolyDraw() {
  // A second start without a release in between must not leak the first
  // set of buffers.
  Zelm_ExitPolyDraw();
  Grow(g_pkEdges, g_pkEdges_count, 16, true);
  Grow(g_pkBuckets, g_pkBuckets_count, 16, true);
  Grow(g_pkAABuckets, g_pkAABuckets_count, 16, true);
  Grow(g_pkAEs, g_pkAEs_count, 16, true);
  Grow(g_pkClipped1, g_pkClipped1_count, 16, true);
  Grow(g_pkClipped2, g_pkClipped2_count, 16, true);
  Grow(g_pkScans, g_pkScans_count, 256, true);
  InitAAPolydraw();
}

void Zelm_ExitPolyDraw() {
  Release(g_pkEdges, g_pkEdges_count);
  Release(g_pkBuckets, g_pkBuckets_count);
  Release(g_pkAABuckets, g_pkAABuckets_count);
  Release(g_pkAEs, g_pkAEs_count);
  Release(g_pkClipped1, g_pkClipped1_count);
  Release(g_pkClipped2, g_pkClipped2_count);
  Release(g_pkScans, g_pkScans_count);
  Release(g_pkExtruded, g_pkExtruded_count);
}

Zelm_Polygon_Edge* Zelm_PolyGetEdgeBuffer(Zov_UInt uiQuantity) { return Grow(g_pkEdges, g_pkEdges_count, uiQuantity); }

Zelm_Polygon_EdgeBucket* Zelm_PolyGetBucketBuffer(Zov_UInt uiQuantity) {
  return Grow(g_pkBuckets, g_pkBuckets_count, uiQuantity);
}

Zelm_AAEdgeBucket* Zelm_PolyGetAABucketBuffer(Zov_UInt uiQuantity) {
  return Grow(g_pkAABuckets, g_pkAABuckets_count, uiQuantity);
}

Zelm_Polygon_ActiveEdge* Zelm_PolyGetAETBuffer(Zov_UInt uiQuantity) { return Grow(g_pkAEs, g_pkAEs_count, uiQuantity); }

Zelm_Coord2D* Zelm_PolyGetClippedBuffer1(Zov_UInt uiQuantity) {
  return Grow(g_pkClipped1, g_pkClipped1_count, uiQuantity);
}

Zelm_Coord2D* Zelm_PolyGetClippedBuffer2(Zov_UInt uiQuantity) {
  return Grow(g_pkClipped2, g_pkClipped2_count, uiQuantity);
}

Zelm_AAEdgeBucket** Zelm_PolyGetScanBuffer(Zov_UInt uiQuantity) {
  // Every list head of a new block is null: the fill relies on it.
  return Grow(g_pkScans, g_pkScans_count, uiQuantity, true);
}

Zelm_Coord2D* Zelm_PolyGetExtrudedBuffer(Zov_UInt uiQuantity) {
  return Grow(g_pkExtruded, g_pkExtruded_count, uiQuantity);
}

bool SetupAAPolygon(Zov_Int iMaxY, Zov_Int iMaxX, Zelm_AAEdgeBucket* Buckets, const Zelm_Coord2D* pkCoords,
                    Zov_UInt uiPitch, Zelm_AAEdgeBucket** ScanList, Zov_Int& ystart, Zov_UInt uiNb) {
  ystart = 32767;
  if (!Buckets || !pkCoords || !ScanList || uiNb == 0) return false;
  // The scan list is indexed up to iMaxY + 1; keep that addressable.
  if (iMaxY < 0 || iMaxX < 0 || iMaxY > INT32_MAX - 2 || iMaxX > INT32_MAX - 2) return false;

  const unsigned char* pubBase = reinterpret_cast<const unsigned char*>(pkCoords);
  auto read = [&](Zov_UInt i, Zov_Value& rx, Zov_Value& ry) {
    Zov_Value av[2];
    std::memcpy(av, pubBase + static_cast<size_t>(i) * uiPitch, sizeof(av));
    rx = av[0];
    ry = av[1];
  };

  // Every vertex is checked before any edge is filed, so a refused outline
  // leaves the scan list untouched. The comparisons are written so that a NaN
  // fails them.
  const Zov_Value vLimX = static_cast<Zov_Value>(iMaxX) + 1.0f;
  const Zov_Value vLimY = static_cast<Zov_Value>(iMaxY) + 1.0f;
  for (Zov_UInt i = 0; i < uiNb; ++i) {
    Zov_Value x, y;
    read(i, x, y);
    if (!(x >= 0.0f && x <= vLimX && y >= 0.0f && y <= vLimY)) return false;
  }

  // The last column's right border itself would address the column after it.
  const Zov_Value vMaxX = static_cast<Zov_Value>(iMaxX) + 0.99f;
  Zov_Value vPrevX, vPrevY;
  read(uiNb - 1, vPrevX, vPrevY);
  if (vPrevX > vMaxX) vPrevX = vMaxX;

  Zov_UInt uiEdges = 0;
  for (Zov_UInt i = 0; i < uiNb; ++i) {
    Zov_Value x, y;
    read(i, x, y);
    if (x > vMaxX) x = vMaxX;
    if (x == vPrevX && y == vPrevY) continue;

    Zelm_AAEdgeBucket& e = Buckets[uiEdges++];
    Zov_Value X0, Y0, X1, Y1;
    if (y < vPrevY) {
      X0 = x; Y0 = y; X1 = vPrevX; Y1 = vPrevY;
    } else if (vPrevY < y) {
      X0 = vPrevX; Y0 = vPrevY; X1 = x; Y1 = y;
    } else {
      X0 = x; Y0 = y; X1 = vPrevX; Y1 = vPrevY;
    }

    const Zov_Int ytop = FloorToInt(Y0);
    const Zov_Int ybot = FloorToInt(Y1);
    e.X1 = X1;
    e.ybot = ybot;

    const Zov_Value Dx = X1 - X0;
    const Zov_Value Dy = Y1 - Y0;
    const Zov_Value len = std::sqrt(Dx * Dx + Dy * Dy);
    Zov_Value nx, ny;
    const Zov_Value vScaled = 0.8f * len;
    if (vScaled != 0.0f) {
      nx = -Dy / vScaled;
      ny = Dx / vScaled;
    } else if (len != 0.0f) {
      nx = -Dy / len;
      ny = Dx / len;
    } else {
      nx = 0.0f;
      ny = 1.0f;
    }

    Zov_Int iTopIndex = SatToInt(16.0 * static_cast<double>(Y0 - static_cast<Zov_Value>(ytop)));
    Zov_Int iBotIndex = SatToInt(16.0 * static_cast<double>(Y1 - static_cast<Zov_Value>(ybot)));
    iTopIndex = iTopIndex < 0 ? 0 : (iTopIndex > 15 ? 15 : iTopIndex);
    iBotIndex = iBotIndex < 0 ? 0 : (iBotIndex > 15 ? 15 : iBotIndex);
    e.cliptop = static_cast<Zov_Int>(g_auiClipmasks[iTopIndex]);
    e.clipbot = static_cast<Zov_Int>(~g_auiClipmasks[iBotIndex] & 0x3FFFFFFFu);

    Zov_Int xsend;
    if (ytop != ybot) {
      e.xslope = Dx / Dy;
      e.xipol = X0 + (1.0f - (Y0 - static_cast<Zov_Value>(ytop))) * e.xslope;
      xsend = FloorToInt(e.xipol);
      e.edgeflags = 1;
    } else {
      e.xslope = X0 > X1 ? -1.0f : 1.0f;
      e.xipol = 0.0f;
      xsend = FloorToInt(X1);
      e.edgeflags = 3;
    }
    if (e.xslope > 0.0f) {
      e.xsleft = FloorToInt(X0);
      e.xsright = xsend;
    } else {
      e.xsleft = xsend;
      e.xsright = FloorToInt(X0);
    }

    e.nx = ToFix26(nx);
    e.ny = ToFix26(ny);
    const Zov_Value vDist = (static_cast<Zov_Value>(ytop) + 0.5f - Y0) * ny +
                            (static_cast<Zov_Value>(e.xsleft) + 0.5f - X0) * nx + 1.0f;
    e.dist = ToFix26(vDist);

    const Zov_Value a = std::fabs(nx);
    const Zov_Value b = std::fabs(ny);
    Zov_Value m;
    Zov_Int oct;
    if (b < a) {
      m = b;
      oct = 1;
    } else {
      m = a;
      oct = 0;
    }
    if (ny >= 0.0f) oct += 2;
    Zov_Int s = SatToInt(16.0 * static_cast<double>(m));
    if (s > 15) s = 15;
    e.normalmask = (s + 16 * oct) * 32;

    e.AEnext = nullptr;
    e.next = ScanList[ytop];
    ScanList[ytop] = &e;
    if (ytop < ystart) ystart = ytop;

    vPrevX = x;
    vPrevY = y;
  }

  if (ystart <= iMaxY && uiEdges >= 3 && ystart != 32767) return true;

  // Nothing will be drawn: give the scan list back all null, whatever the
  // caller does next. Every edge was filed between ystart and iMaxY + 1.
  if (uiEdges > 0) {
    for (Zov_Int iRow = ystart; iRow <= iMaxY + 1; ++iRow) ScanList[iRow] = nullptr;
  }
  return false;
}
