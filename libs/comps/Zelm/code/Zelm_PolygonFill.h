// The polygon family every pixel format instantiates with its pixel access:
// the entry that reads the flags and render states, extrudes and clips, and
// the two colour fills behind it:
//
//   Zelm_Polydraw       the entry (body of a format's RenderPrimitivePoly)
//   Zelm_Polydraw_NoAA  solid scan-line fill, even-odd rule, sampled at the
//                       centre of each pixel row
//   Zelm_Polydraw_AA    anti-aliased fill, even-odd rule over 30 samples per
//                       pixel (the edge setup and tables of Zelm_PolygonBuffers)
//   Zelm_PolySpanRender stores or blends one colour into a run of a row
//
// The textured fill the entry chooses when texturing is on lives in
// Zelm_TexturedPolygon.h, which defines Zelm_Polydraw::renderTextured; a format
// that instantiates the entry includes that header too.
//
// Vertex lists are a pointer to the first record, a count and a stride in
// bytes; every record starts with x and y as floats (pixel units, y down).
// The fills keep no state between calls; they borrow the process-wide work
// buffers, so all polygon drawing runs on one thread at a time.
#ifndef ZELM_POLYGONFILL_H
#define ZELM_POLYGONFILL_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Clipper.h"
#include "Zelm_PolygonBuffers.h"
#include "Zelm_PolygonTools.h"
#include "Zelm_RenderState.h"
#include "Zelm_RowLoops.h"
#include "Zov_Math.h"
#include "Zov_Types.h"

namespace Zelm_PolyFillDetail {

// x and y of vertex record i (records may be unaligned for a float).
inline void ReadVertex(const void* pvValues, Zov_UInt uiPitch, Zov_UInt i, Zov_Value& rx, Zov_Value& ry) {
  Zov_Value av[2];
  std::memcpy(av, static_cast<const unsigned char*>(pvValues) + static_cast<size_t>(i) * uiPitch, sizeof(av));
  rx = av[0];
  ry = av[1];
}

// Sums and products whose low 32 bits are all that matter (fixed-point
// distances and texture coordinates that are masked later) are computed
// without signed overflow.
inline Zov_Int WrapAdd(Zov_Int a, Zov_Int b) {
  return static_cast<Zov_Int>(static_cast<Zov_UInt>(a) + static_cast<Zov_UInt>(b));
}
inline Zov_Int WrapMul(Zov_Int a, Zov_Int b) {
  return static_cast<Zov_Int>(static_cast<Zov_UInt>(a) * static_cast<Zov_UInt>(b));
}

// A bool render state: its first byte, whatever kind it was written in.
inline bool StateBool(const Zelm_Bitmap* pkBitmap, Zov_UInt uiState) {
  Zov_UByte ub;
  std::memcpy(&ub, &pkBitmap->GetState(uiState), 1);
  return ub != 0;
}

inline Zov_Int FloorToInt(Zov_Value v) {
  const Zov_Value f = std::floor(v);
  if (!(f > -2147483648.0f)) return INT32_MIN;
  if (f >= 2147483647.0f) return INT32_MAX;
  return static_cast<Zov_Int>(f);
}

inline Zov_UInt PopCount(Zov_UInt v) {
#if defined(__GNUC__) || defined(__clang__)
  return static_cast<Zov_UInt>(__builtin_popcount(v));
#else
  v = v - ((v >> 1) & 0x55555555u);
  v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
  return (((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24;
#endif
}

// The drawable rectangle: the clip rectangle, cut to the pixels the bitmap
// has. False when there is nothing to draw into.
struct Area {
  Zov_Int iMinX, iMinY, iMaxX, iMaxY;
};
inline bool GetArea(const Zelm_Bitmap* pkBitmap, Area& rkArea) {
  if (!pkBitmap->m_pkData || pkBitmap->m_ubBBT == Zelm::BBT_ROM) return false;
  if (pkBitmap->m_uiWidth == 0 || pkBitmap->m_uiHeight == 0) return false;
  // Keep every row index and its 16.16 form representable.
  const Zov_UInt uiLimit = 0x7FFF;
  Zov_UInt uiMaxX = pkBitmap->m_uiClipMaxX, uiMaxY = pkBitmap->m_uiClipMaxY;
  if (uiMaxX >= pkBitmap->m_uiWidth) uiMaxX = pkBitmap->m_uiWidth - 1;
  if (uiMaxY >= pkBitmap->m_uiHeight) uiMaxY = pkBitmap->m_uiHeight - 1;
  if (uiMaxX > uiLimit) uiMaxX = uiLimit;
  if (uiMaxY > uiLimit) uiMaxY = uiLimit;
  if (pkBitmap->m_uiClipMinX > uiMaxX || pkBitmap->m_uiClipMinY > uiMaxY) return false;
  rkArea.iMinX = static_cast<Zov_Int>(pkBitmap->m_uiClipMinX);
  rkArea.iMinY = static_cast<Zov_Int>(pkBitmap->m_uiClipMinY);
  rkArea.iMaxX = static_cast<Zov_Int>(uiMaxX);
  rkArea.iMaxY = static_cast<Zov_Int>(uiMaxY);
  return true;
}

// Merges two lists sorted by m_vSpan; on ties pkA's entries come first.
inline Zelm_Polygon_ActiveEdge* MergeBySpan(Zelm_Polygon_ActiveEdge* pkA, Zelm_Polygon_ActiveEdge* pkB) {
  Zelm_Polygon_ActiveEdge* pkHead = nullptr;
  Zelm_Polygon_ActiveEdge** ppkTail = &pkHead;
  while (pkA && pkB) {
    if (pkB->m_pkEdge->m_vSpan < pkA->m_pkEdge->m_vSpan) {
      *ppkTail = pkB;
      ppkTail = &pkB->m_pkNext;
      pkB = pkB->m_pkNext;
    } else {
      *ppkTail = pkA;
      ppkTail = &pkA->m_pkNext;
      pkA = pkA->m_pkNext;
    }
  }
  *ppkTail = pkA ? pkA : pkB;
  return pkHead;
}

// Stable merge sort of an active list by m_vSpan in one pass over the list:
// akBins[i] holds a sorted run of 2^i entries (a binary counter of runs), so
// no memory is needed beyond a few pointers.
inline Zelm_Polygon_ActiveEdge* SortBySpan(Zelm_Polygon_ActiveEdge* pkList) {
  Zelm_Polygon_ActiveEdge* akBins[64] = {};
  int iTop = 0;
  while (pkList) {
    Zelm_Polygon_ActiveEdge* pkCarry = pkList;
    pkList = pkList->m_pkNext;
    pkCarry->m_pkNext = nullptr;
    int i = 0;
    for (; akBins[i]; ++i) {
      pkCarry = MergeBySpan(akBins[i], pkCarry);
      akBins[i] = nullptr;
    }
    akBins[i] = pkCarry;
    if (i >= iTop) iTop = i + 1;
  }
  Zelm_Polygon_ActiveEdge* pkSorted = nullptr;
  for (int i = 0; i < iTop; ++i)
    if (akBins[i]) pkSorted = MergeBySpan(akBins[i], pkSorted);
  return pkSorted;
}

// The scan-line walk shared by the solid and the textured fill: builds the
// edges (coordinates shifted by x + 0.1, y + 0.5 so that row r is sampled at
// shifted y = r + 1), files the local tops, steps the active edges row by row
// and hands every span to rkSink as 16.16 start and stop x:
//   rkSink.Start(iFirstRow), rkSink.Span(iRow, fxStart, fxStop),
//   rkSink.EndRow() after the spans of each row.
// Rows below kArea are never walked; a span is clamped by the sink.
template <class tSink>
void ScanPolygon(const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch, const Area& kArea, tSink& rkSink) {
  if (!pvValues || uiCount == 0 || uiCount == 0xFFFFFFFFu) return;
  Zelm_Polygon_Edge* akEdges = Zelm_PolyGetEdgeBuffer(uiCount + 1);
  if (!akEdges) return;

  // Beyond this range (reached only by outlines the entry has not clipped)
  // rows and columns would not fit the 16.16 spans.
  for (Zov_UInt i = 0; i < uiCount; ++i) {
    Zov_Value x, y;
    ReadVertex(pvValues, uiPitch, i, x, y);
    if (!(std::fabs(x) <= 32767.0f && std::fabs(y) <= 32767.0f)) return;
  }

  Zov_Value vX0, vY0;
  ReadVertex(pvValues, uiPitch, uiCount - 1, vX0, vY0);
  vX0 += 0.1f;
  vY0 += 0.5f;
  Zov_UInt uiEdges = 0;
  for (Zov_UInt i = 0; i < uiCount; ++i) {
    Zov_Value vX1, vY1;
    ReadVertex(pvValues, uiPitch, i, vX1, vY1);
    vX1 += 0.1f;
    vY1 += 0.5f;
    const Zov_Value vDx = vX0 - vX1, vDy = vY0 - vY1;
    // Every edge that crosses a row centre takes part in that row, however
    // flat: leaving one out would start or end the next edge of its chain a
    // row off. A flat edge crosses one centre only, so its steep slope is
    // stepped once and never used again.
    if (std::floor(vY0) != std::floor(vY1)) {
      Zelm_Polygon_Edge& e = akEdges[uiEdges++];
      if (vY0 > vY1) {
        e.m_bLeft = 1;
        e.m_vX1 = vX1;
        e.m_vY1 = vY1;
        e.m_vDx = vDx;
        e.m_vDy = vDy;
      } else {
        e.m_bLeft = 0;
        e.m_vX1 = vX0;
        e.m_vY1 = vY0;
        e.m_vDx = -vDx;
        e.m_vDy = -vDy;
      }
      e.m_vIncX = e.m_vDx / e.m_vDy;
      const Zov_Value f = 1.0f - (e.m_vY1 - std::floor(e.m_vY1));
      e.m_vX = e.m_vX1 + e.m_vIncX * f;
      e.m_vY = e.m_vY1 + f;
      e.m_vX2 = e.m_vX1 + e.m_vDx;
      e.m_vY2 = e.m_vY1 + e.m_vDy;
      if (e.m_vDx < 0.0f) {
        if (e.m_vX < e.m_vX2) e.m_vX = e.m_vX2;
      } else if (e.m_vX > e.m_vX2) {
        e.m_vX = e.m_vX2;
      }
    }
    vX0 = vX1;
    vY0 = vY1;
  }
  if (uiEdges < 2) return;

  // Local tops: an upward edge followed by a downward one.
  Zelm_Polygon_EdgeBucket* akBuckets = Zelm_PolyGetBucketBuffer(uiEdges);
  if (!akBuckets) return;
  Zov_UInt uiBuckets = 0;
  for (Zov_UInt i = 0; i < uiEdges; ++i) {
    Zelm_Polygon_Edge* pkA = &akEdges[i];
    Zelm_Polygon_Edge* pkB = &akEdges[i + 1 == uiEdges ? 0 : i + 1];
    if (pkA->m_bLeft != 1 || pkB->m_bLeft != 0) continue;
    Zelm_Polygon_EdgeBucket* pkNew = &akBuckets[uiBuckets++];
    pkNew->m_pkLeftEdge = pkA;
    pkNew->m_pkRightEdge = pkB;
    pkNew->m_iTop = static_cast<Zov_Int>(pkB->m_vY1);
  }
  if (uiBuckets == 0) return;
  // The list by rising top row (sorted once: inserting each top into a list
  // would be quadratic in the number of tops). Tops of one row may come in
  // any order, as the active list is sorted by x on every row.
  std::sort(akBuckets, akBuckets + uiBuckets,
            [](const Zelm_Polygon_EdgeBucket& a, const Zelm_Polygon_EdgeBucket& b) { return a.m_iTop < b.m_iTop; });
  for (Zov_UInt i = 0; i < uiBuckets; ++i) akBuckets[i].m_pkNext = i + 1 < uiBuckets ? &akBuckets[i + 1] : nullptr;
  Zelm_Polygon_EdgeBucket* pkBuckets = akBuckets;

  Zelm_Polygon_ActiveEdge* akActive = Zelm_PolyGetAETBuffer(uiEdges);
  if (!akActive) return;
  Zov_UInt uiActiveUsed = 0;
  Zelm_Polygon_ActiveEdge* pkActive = nullptr;

  Zov_Int iYpos = pkBuckets->m_iTop;
  rkSink.Start(iYpos);
  for (;;) {
    // Activate the local tops reached, the pair sorted left to right.
    while (pkBuckets && pkBuckets->m_iTop <= iYpos) {
      Zelm_Polygon_Edge* pkE1 = pkBuckets->m_pkLeftEdge;
      Zelm_Polygon_Edge* pkE2 = pkBuckets->m_pkRightEdge;
      if (pkE1->m_vX1 > pkE2->m_vX1 || (pkE1->m_vX1 == pkE2->m_vX1 && pkE1->m_vIncX > pkE2->m_vIncX)) {
        Zelm_Polygon_Edge* pkT = pkE1;
        pkE1 = pkE2;
        pkE2 = pkT;
      }
      Zelm_Polygon_ActiveEdge* pkA1 = &akActive[uiActiveUsed++];
      Zelm_Polygon_ActiveEdge* pkA2 = &akActive[uiActiveUsed++];
      pkA1->m_pkEdge = pkE1;
      pkA1->m_iBottom = static_cast<Zov_Int>(pkE1->m_vY2);
      pkA2->m_pkEdge = pkE2;
      pkA2->m_iBottom = static_cast<Zov_Int>(pkE2->m_vY2);
      // The whole list is sorted by this row's x below, so the pair can go
      // to the front.
      pkA1->m_pkNext = pkA2;
      pkA2->m_pkNext = pkActive;
      pkActive = pkA1;
      pkBuckets = pkBuckets->m_pkNext;
    }

    // Advance every entry (following its chain past the edges that ended)
    // and take its x on this row; then sort the list by it.
    Zelm_Polygon_ActiveEdge* pkPrev = nullptr;
    Zelm_Polygon_ActiveEdge* pkAE = pkActive;
    bool bSorted = true;
    while (pkAE) {
      Zelm_Polygon_ActiveEdge* pkNext = pkAE->m_pkNext;
      if (pkAE->m_iBottom <= iYpos) {
        const Zelm_Polygon_Edge* pkE = pkAE->m_pkEdge;
        const Zov_UInt uiIdx = static_cast<Zov_UInt>(pkE - akEdges);
        Zov_UInt uiNb;
        if (pkE->m_bLeft)
          uiNb = uiIdx == 0 ? uiEdges - 1 : uiIdx - 1;
        else
          uiNb = uiIdx + 1 == uiEdges ? 0 : uiIdx + 1;
        if (akEdges[uiNb].m_bLeft != pkE->m_bLeft) {
          if (pkPrev)
            pkPrev->m_pkNext = pkNext;
          else
            pkActive = pkNext;
          pkAE = pkNext;
          continue;
        }
        pkAE->m_pkEdge = &akEdges[uiNb];
        pkAE->m_iBottom = static_cast<Zov_Int>(akEdges[uiNb].m_vY2);
      }
      Zelm_Polygon_Edge* pkE = pkAE->m_pkEdge;
      Zov_Value vSpan = pkE->m_vX;
      if (pkE->m_vDx < 0.0f) {
        if (vSpan < pkE->m_vX2) vSpan = pkE->m_vX2;
      } else if (vSpan > pkE->m_vX2) {
        vSpan = pkE->m_vX2;
      }
      pkE->m_vSpan = vSpan;
      pkE->m_vX += pkE->m_vIncX;

      if (pkPrev && vSpan < pkPrev->m_pkEdge->m_vSpan) bSorted = false;
      pkPrev = pkAE;
      pkAE = pkNext;
    }
    // The spans pair the crossings in order of x, so any full sort gives the
    // same rows; a merge sort keeps rows with thousands of crossings in
    // n log n (an insertion per entry would be quadratic).
    if (!bSorted) pkActive = SortBySpan(pkActive);

    // Spans between the entries taken in pairs.
    if (iYpos >= kArea.iMinY) {
      for (Zelm_Polygon_ActiveEdge* pk = pkActive; pk && pk->m_pkNext; pk = pk->m_pkNext->m_pkNext) {
        Zov_Value vStartX = pk->m_pkEdge->m_vSpan;
        Zov_Value vStopX = pk->m_pkNext->m_pkEdge->m_vSpan - 0.5f;
        if (!(vStartX < vStopX)) continue;
        // Far outside the area a span only needs to stay outside it.
        const Zov_Value vLo = static_cast<Zov_Value>(kArea.iMinX) - 2.0f;
        const Zov_Value vHi = static_cast<Zov_Value>(kArea.iMaxX) + 2.0f;
        if (vStartX < vLo) vStartX = vLo;
        if (vStopX > vHi) vStopX = vHi;
        rkSink.Span(iYpos, Zov_FixFromFloat(vStartX), Zov_FixFromFloat(vStopX));
      }
    }
    rkSink.EndRow();
    ++iYpos;
    if (!pkActive || iYpos > kArea.iMaxY) break;
  }
}

}  // namespace Zelm_PolyFillDetail

// One colour into columns x1 >> 16 .. x2 >> 16 of row y >> 16 (16.16
// arguments), cut to the bitmap's drawable rectangle: a span never reaches
// outside it, whatever the caller's coordinates.
template <class P1, class P2, class P3, class A1>
class Zelm_PolySpanRender {
 public:
  static inline bool Cut(const Zelm_Bitmap* pBitmap, Zov_Fixed y, Zov_Fixed x1, Zov_Fixed x2, Zov_Int& riY,
                         Zov_Int& riX1, Zov_Int& riX2) {
    Zelm_PolyFillDetail::Area kArea;
    if (!Zelm_PolyFillDetail::GetArea(pBitmap, kArea)) return false;
    riY = y >> 16;
    riX1 = x1 >> 16;
    riX2 = x2 >> 16;
    if (riY < kArea.iMinY || riY > kArea.iMaxY) return false;
    if (riX1 < kArea.iMinX) riX1 = kArea.iMinX;
    if (riX2 > kArea.iMaxX) riX2 = kArea.iMaxX;
    return riX1 <= riX2;
  }
  static inline void RenderSpan(Zelm_Bitmap* pBitmap, Zov_Fixed y, Zov_Fixed x1, Zov_Fixed x2, P3 kStyle) {
    Zov_Int iY, iX1, iX2;
    if (!Cut(pBitmap, y, x1, x2, iY, iX1, iX2)) return;
    P2 p;
    A1::GetOffset(pBitmap, iX1, iY, p);
    A1::PutSpan(p, kStyle, iX2 - iX1 + 1);
  }
  static inline void RenderSpanAlpha(Zelm_Bitmap* pBitmap, Zov_Fixed y, Zov_Fixed x1, Zov_Fixed x2, P3 kStyle,
                                     Zov_UByte ubAlpha) {
    Zov_Int iY, iX1, iX2;
    if (!Cut(pBitmap, y, x1, x2, iY, iX1, iX2)) return;
    P2 p;
    A1::GetOffset(pBitmap, iX1, iY, p);
    if constexpr (Zelm_RowLoops<A1, A1>::BLEND_COLOUR) {
      Zelm_RowLoops<A1, A1>::BlendColour(p, static_cast<size_t>(iX2 - iX1 + 1), kStyle, ubAlpha);
      return;
    }
    for (Zov_Int i = iX1; i <= iX2; ++i, ++p) A1::BlendPixelSrcAlpha(p, kStyle, ubAlpha);
  }
};

// Solid scan-line fill (even-odd rule). Row r takes part for an edge from ya
// to yb when ya < r + 0.5 <= yb, at the edge's x there; between a pair's
// left and right x, columns floor(xl + 0.1) .. floor(xr - 0.4) are filled,
// nothing when xr - xl <= 0.5.
template <class P1, class S1>
class Zelm_Polydraw_NoAA {
 public:
  static void Polygon(Zelm_Bitmap* pBitmap, const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch, P1 pxColor,
                      Zov_UByte ubAlpha) {
    Zelm_PolyFillDetail::Area kArea;
    if (!pBitmap || !Zelm_PolyFillDetail::GetArea(pBitmap, kArea)) return;
    Sink kSink = {pBitmap, pxColor, ubAlpha};
    Zelm_PolyFillDetail::ScanPolygon(pvValues, uiCount, uiPitch, kArea, kSink);
  }

 private:
  struct Sink {
    Zelm_Bitmap* pBitmap;
    P1 pxColor;
    Zov_UByte ubAlpha;
    void Start(Zov_Int) {}
    void EndRow() {}
    void Span(Zov_Int iY, Zov_Fixed fxX1, Zov_Fixed fxX2) {
      if (ubAlpha == 255)
        S1::RenderSpan(pBitmap, iY << 16, fxX1, fxX2, pxColor);
      else
        S1::RenderSpanAlpha(pBitmap, iY << 16, fxX1, fxX2, pxColor, ubAlpha);
    }
  };
};

// Anti-aliased fill (even-odd rule over 30 samples per pixel). Each edge adds,
// per pixel it touches, the samples on one side of it (limited to its
// vertical extent by the clip masks); the running inside mask XOR these sets
// gives the covered samples. A pixel touched by a single edge that has not
// shared a pixel earlier in the row takes the exact area of the edge table
// instead. Runs between edges are filled when any sample is inside.
template <class P1, class O1, class A1, bool bMustBlendAA>
class Zelm_Polydraw_AA {
 public:
  static void Polygon(Zelm_Bitmap* pkBitmap, const void* pvValues, Zov_UInt uiNb, Zov_UInt uiPitch, P1 pxColor,
                      Zov_UByte ubAlpha) {
    using namespace Zelm_PolyFillDetail;
    Area kArea;
    if (!pkBitmap || !pvValues || uiNb == 0 || !GetArea(pkBitmap, kArea)) return;
    Zelm_AAEdgeBucket* Buckets = Zelm_PolyGetAABucketBuffer(uiNb);
    if (!Buckets) return;
    // One list head per row and two more; a height whose count would wrap
    // gets no scan list.
    if (pkBitmap->m_uiHeight > 0xFFFFFFFDu) return;
    const Zov_UInt uiScans = pkBitmap->m_uiHeight + 2;
    Zelm_AAEdgeBucket** ScanList = Zelm_PolyGetScanBuffer(uiScans);
    if (!ScanList) return;

    const Zov_Int iMaxY = kArea.iMaxY, iMaxX = kArea.iMaxX, iMinX = kArea.iMinX;
    Zov_Int ystart = 0;
    if (!SetupAAPolygon(iMaxY, iMaxX, Buckets, static_cast<const Zelm_Coord2D*>(pvValues), uiPitch, ScanList,
                        ystart, uiNb)) {
      std::memset(ScanList, 0, sizeof(*ScanList) * uiScans);
      return;
    }

    Zelm_AAEdgeBucket* pkActive = nullptr;
    Zov_Int currentY = ystart;
    for (;;) {
      // New edges of this row, behind every active edge not right of them.
      Zelm_AAEdgeBucket* pkNew = ScanList[currentY];
      ScanList[currentY] = nullptr;
      while (pkNew) {
        Zelm_AAEdgeBucket* pkNextNew = pkNew->next;
        // Rounding in the edge setup may reach a column past either side;
        // the distance belongs to the first column and moves with it.
        if (pkNew->xsleft < 0) {
          pkNew->dist = WrapAdd(pkNew->dist, WrapMul(pkNew->nx, -pkNew->xsleft));
          pkNew->xsleft = 0;
        }
        if (pkNew->xsleft > iMaxX) pkNew->xsleft = iMaxX;
        if (pkNew->xsright > iMaxX) pkNew->xsright = iMaxX;
        if (pkNew->xsright < pkNew->xsleft) pkNew->xsright = pkNew->xsleft;
        Zelm_AAEdgeBucket** ppk = &pkActive;
        while (*ppk && (*ppk)->xsleft <= pkNew->xsleft) ppk = &(*ppk)->AEnext;
        pkNew->AEnext = *ppk;
        *ppk = pkNew;
        pkNew = pkNextNew;
      }
      if (!pkActive) break;

      RenderRow(pkBitmap, pkActive, currentY, iMinX, pxColor, ubAlpha);

      // Step every edge to the next row.
      Zelm_AAEdgeBucket** ppk = &pkActive;
      while (*ppk) {
        Zelm_AAEdgeBucket* e = *ppk;
        if (e->ybot == currentY) {
          *ppk = e->AEnext;
          continue;
        }
        Zov_Int xsend;
        if (e->ybot == currentY + 1) {
          e->edgeflags = 2;
          xsend = FloorToInt(e->X1);
          if (e->xslope > 0.0f && e->xsright > xsend) {
            e->xsright -= 1;
            e->dist = WrapAdd(e->dist, -e->nx);
          }
          if (!(e->xslope > 0.0f) && e->xsleft < xsend) e->xsleft += 1;
        } else {
          e->edgeflags = 0;
          e->xipol += e->xslope;
          xsend = FloorToInt(e->xipol);
          if (xsend < 0) xsend = 0;
        }
        // Rounding in the stepped x must not reach past the last column.
        if (xsend > iMaxX) xsend = iMaxX;
        if (e->xslope > 0.0f) {
          e->xsleft = e->xsright;
          e->xsright = xsend;
          e->dist = WrapAdd(e->dist, WrapAdd(e->ny, -e->nx));
        } else {
          const Zov_Int stepback = e->xsright - xsend;
          e->xsright = e->xsleft;
          e->xsleft = xsend;
          e->dist = WrapAdd(e->dist, WrapAdd(e->ny, -WrapMul(e->nx, stepback + 1)));
        }
        ppk = &e->AEnext;
      }
      if (!pkActive) break;

      // Re-sort by xsleft.
      for (Zelm_AAEdgeBucket* e = pkActive; e && e->AEnext;) {
        Zelm_AAEdgeBucket* s = e->AEnext;
        if (s->xsleft >= e->xsleft) {
          e = s;
          continue;
        }
        e->AEnext = s->AEnext;
        Zelm_AAEdgeBucket** pp = &pkActive;
        while ((*pp)->xsleft <= s->xsleft) pp = &(*pp)->AEnext;
        s->AEnext = *pp;
        *pp = s;
      }

      ++currentY;
      if (currentY > iMaxY) break;
    }
    // Every list head is null again: what was not taken lies from currentY on.
    if (currentY <= iMaxY + 1)
      std::memset(ScanList + currentY, 0, sizeof(*ScanList) * static_cast<size_t>(iMaxY + 2 - currentY));
  }

 private:
  static inline Zov_UInt Toggle(const Zelm_AAEdgeBucket* e) {
    switch (e->edgeflags & 3) {
      case 0:
        return 0x3FFFFFFFu;
      case 1:
        return static_cast<Zov_UInt>(e->cliptop);
      case 2:
        return static_cast<Zov_UInt>(e->clipbot);
      default:
        return static_cast<Zov_UInt>(e->cliptop & e->clipbot);
    }
  }
  static inline Zov_UInt EdgeMask(const Zelm_AAEdgeBucket* e, Zov_Int d) {
    Zov_UInt m = g_auiEdgemasks[e->normalmask + d];
    if (e->edgeflags & 1) m &= static_cast<Zov_UInt>(e->cliptop);
    if (e->edgeflags & 2) m &= static_cast<Zov_UInt>(e->clipbot);
    return m;
  }
  static inline Zov_Int DistStep(const Zelm_AAEdgeBucket* e) { return (e->dist >> 22) & 31; }

  static void FillRun(Zelm_Bitmap* pkBitmap, O1& rkOff, Zov_Int iCount, P1 pxColor, Zov_UByte ubAlpha) {
    if (ubAlpha == 255 && !bMustBlendAA) {
      A1::PutSpan(rkOff, pxColor, iCount);
    } else if constexpr (Zelm_RowLoops<A1, A1>::BLEND_COLOUR) {
      if (iCount <= 0) return;
      Zelm_RowLoops<A1, A1>::BlendColour(rkOff, static_cast<size_t>(iCount), pxColor, ubAlpha);
      rkOff += iCount;
    } else {
      for (; iCount > 0; --iCount) {
        A1::BlendPixelSrcAlpha(rkOff, pxColor, ubAlpha);
        A1::IncX(pkBitmap, rkOff);
      }
    }
  }

  // One row of the active edges. Rounding may put an edge pixel one column
  // left of the drawable rectangle (a clipped outline lies on its left edge):
  // the walk passes that column, for its masks, but writes nothing there.
  static void RenderRow(Zelm_Bitmap* pkBitmap, Zelm_AAEdgeBucket* pkActive, Zov_Int currentY, Zov_Int iMinX,
                        P1 pxColor, Zov_UByte ubAlpha) {
    using namespace Zelm_PolyFillDetail;
    Zov_Int xpos = pkActive->xsleft;
    O1 kOff;
    A1::GetOffset(pkBitmap, xpos, currentY, kOff);
    Zov_UInt mask = 0;
    Zelm_AAEdgeBucket* cur = pkActive;
    while (cur) {
      if (cur->xsleft > xpos) {
        const Zov_Int iRun = cur->xsleft - xpos;
        const Zov_Int iSkip = mask ? std::min(iRun, std::max(0, iMinX - xpos)) : iRun;
        if (iSkip > 0) A1::AddOffset(pkBitmap, kOff, iSkip, 0, kOff);
        if (iRun > iSkip) FillRun(pkBitmap, kOff, iRun - iSkip, pxColor, ubAlpha);
        xpos = cur->xsleft;
      }
      // Another edge touching this pixel?
      Zelm_AAEdgeBucket* F = cur->AEnext;
      while (F && F->xsright < xpos && F->xsleft <= xpos) F = F->AEnext;
      const bool bShared = F && F->xsleft <= xpos;

      Zov_UInt newmask = mask;
      if (cur->xsright == xpos) newmask ^= Toggle(cur);
      Zov_Int d = DistStep(cur);
      cur->dist = WrapAdd(cur->dist, cur->nx);

      Zov_UInt c;
      if (!bShared) {
        if (!(cur->edgeflags & 4)) {
          if (mask) d = (-d) & 31;
          c = g_aucEdgeArea[cur->normalmask + d];
        } else {
          c = g_aucPoplookup[PopCount(mask ^ EdgeMask(cur, d))];
        }
      } else {
        Zov_UInt e = EdgeMask(cur, d);
        cur->edgeflags |= 4;
        for (Zelm_AAEdgeBucket* G = F; G && G->xsleft <= xpos; G = G->AEnext) {
          if (G->xsright < xpos) continue;
          e ^= EdgeMask(G, DistStep(G));
          if (G->xsright == xpos) newmask ^= Toggle(G);
          G->edgeflags |= 4;
          G->dist = WrapAdd(G->dist, G->nx);
        }
        c = g_aucPoplookup[PopCount(mask ^ e)];
      }
      if (ubAlpha < 255) c = (ubAlpha * c) >> 8;
      mask = newmask;
      while (cur && cur->xsright <= xpos) cur = cur->AEnext;
      if (xpos >= iMinX) A1::BlendPixelSrcAlpha(kOff, pxColor, static_cast<Zov_UByte>(c));
      A1::IncX(pkBitmap, kOff);
      ++xpos;
    }
  }
};

// The polygon entry of a pixel format: flags and render states, extrusion,
// clipping, then the solid, anti-aliased or textured fill.
template <class P1, class P2, class A1, bool bMustBlendAA>
class Zelm_Polydraw {
 public:
  typedef Zelm_PolySpanRender<P1, P2, P1, A1> SpanRender;

  static void DrawPolygon(Zelm_Bitmap* pBitmap, const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch,
                          Zov_Flag ulFlags, Zelm_Color kColor) {
    using namespace Zelm_PolyFillDetail;
    // A record must hold at least x and y. Fewer than three vertices enclose
    // nothing: the list is refused before one record is read.
    if (!pBitmap || !pvValues || uiCount < 3 || uiPitch < 2 * sizeof(Zov_Value)) return;
    // The colour word as the format's pixel, without conversion: what a span
    // stores (its alpha or top byte included) is exactly the caller's value.
    const P1 pxColor = static_cast<P1>(kColor);
    Area kArea;
    if (!GetArea(pBitmap, kArea)) return;

    Zov_UByte ubAlpha = 255;
    bool bTextured = false;
    if (ulFlags & Zelm_Bitmap::POLY_USE_RENDERSTATE) {
      if (StateBool(pBitmap, Zelm_RenderState::ALPHAENABLE))
        ubAlpha = static_cast<Zov_UByte>(pBitmap->GetState(Zelm_RenderState::ALPHA).uiValue & 0xFF);
      bTextured = pBitmap->GetScreen() && StateBool(pBitmap, Zelm_RenderState::TEXTUREENABLE);
    }

    // The extrusion, before any clipping, works on a copy: the caller's
    // vertices are constant to this call and may lie in read-only memory, and
    // a primitive drawn again must not grow each time.
    if (ulFlags & Zelm_Bitmap::POLY_EXTRUDE) {
      Zelm_Coord2D* akExtruded = Zelm_PolyGetExtrudedBuffer(uiCount);
      if (!akExtruded) return;
      for (Zov_UInt i = 0; i < uiCount; ++i) ReadVertex(pvValues, uiPitch, i, akExtruded[i].x, akExtruded[i].y);
      Zelm_Extrude_Polygon(akExtruded, sizeof(Zelm_Coord2D), uiCount, ulFlags & 0x300);
      pvValues = akExtruded;
      uiPitch = sizeof(Zelm_Coord2D);
    }

    const void* pvDraw = pvValues;
    Zov_UInt uiDrawCount = uiCount, uiDrawPitch = uiPitch;
    bool bClip = !(ulFlags & Zelm_Bitmap::POLY_NOCLIP);
    if (!bClip) {
      // No-clip is the caller's promise that the outline lies inside the clip
      // rectangle. Not-a-number and infinite vertices are refused here; an
      // outline that breaks the promise is clipped after all for the scan-line
      // fills and refused for the anti-aliased one (its edge setup refuses
      // vertices beyond the far edges itself).
      const bool bAA = !bTextured && (ulFlags & Zelm_Bitmap::POLY_ANTIALIAS);
      const Zov_Value vMinX = static_cast<Zov_Value>(kArea.iMinX), vMinY = static_cast<Zov_Value>(kArea.iMinY);
      const Zov_Value vMaxX = static_cast<Zov_Value>(kArea.iMaxX) + 1.0f;
      const Zov_Value vMaxY = static_cast<Zov_Value>(kArea.iMaxY) + 1.0f;
      for (Zov_UInt i = 0; i < uiCount; ++i) {
        Zov_Value x, y;
        ReadVertex(pvValues, uiPitch, i, x, y);
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        if (bAA && !(x >= vMinX && y >= vMinY)) return;
        if (!bAA && !(x >= vMinX && x <= vMaxX && y >= vMinY && y <= vMaxY)) bClip = true;
      }
    }
    if (bClip) {
      // The area's bounds are never negative.
      Zelm_Clipper::InitRegion(static_cast<Zov_UInt>(kArea.iMinX), static_cast<Zov_UInt>(kArea.iMinY),
                               static_cast<Zov_UInt>(kArea.iMaxX) + 1, static_cast<Zov_UInt>(kArea.iMaxY) + 1, 0.0001f);
      Zov_UInt uiNewCount = 0;
      const Zelm_Coord2D* pkClipped = Zelm_Clipper::ClipPolygon(pvValues, uiCount, uiPitch, uiNewCount);
      if (!pkClipped || uiNewCount == 0) return;
      pvDraw = pkClipped;
      uiDrawCount = uiNewCount;
      uiDrawPitch = sizeof(Zelm_Coord2D);
    }

    if (bTextured)
      renderTextured(pBitmap, pvDraw, uiDrawCount, uiDrawPitch, pxColor);
    else if (ulFlags & Zelm_Bitmap::POLY_ANTIALIAS)
      renderPlainAA(pBitmap, pvDraw, uiDrawCount, uiDrawPitch, pxColor, ubAlpha);
    else
      renderPlain(pBitmap, pvDraw, uiDrawCount, uiDrawPitch, pxColor, ubAlpha);
  }

  static void renderPlain(Zelm_Bitmap* pBitmap, const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch,
                          P1 pxColor, Zov_UByte ubAlpha) {
    // Weight 0 leaves every pixel as it is.
    if (ubAlpha == 0) return;
    Zelm_Polydraw_NoAA<P1, SpanRender>::Polygon(pBitmap, pvValues, uiCount, uiPitch, pxColor, ubAlpha);
  }
  static void renderPlainAA(Zelm_Bitmap* pBitmap, const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch,
                            P1 pxColor, Zov_UByte ubAlpha) {
    if (ubAlpha == 0) return;
    Zelm_Polydraw_AA<P1, P2, A1, bMustBlendAA>::Polygon(pBitmap, pvValues, uiCount, uiPitch, pxColor, ubAlpha);
  }
  // Defined in Zelm_TexturedPolygon.h.
  static void renderTextured(Zelm_Bitmap* pBitmap, const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch,
                             P1 pxColor);
};

#endif
