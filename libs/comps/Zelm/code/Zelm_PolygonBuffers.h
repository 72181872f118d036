// Library-wide state shared by every pixel format's polygon and anti-aliased
// line code: the line filter and gamma ramp, the work buffers that polygon
// fills and the polygon clipper borrow instead of allocating per call, the edge
// records of the fills, and the edge setup of the anti-aliased fill.
//
// Everything here is process-wide and unlocked: polygon drawing, polygon
// clipping and anti-aliased lines run on one thread at a time, and a fill
// holds its buffers for the whole call.
#ifndef ZELM_POLYGONBUFFERS_H
#define ZELM_POLYGONBUFFERS_H

#include "Zelm_AATables.h"
#include "Zelm_Vector2.h"
#include "Zov_Types.h"

// Line filter of the high-quality anti-aliased lines: entry i is
// 255 / e^((i/32)^2) for a distance of i/32 pixel from the line's centre.
extern Zov_UByte g_Zelm_ubFilter[65];
// Coverage 0..255 to blend alpha of anti-aliased lines and dots.
extern Zov_UByte g_Zelm_ubGammaRamp[256];
// Coverage 0..255 from a count of covered samples (0..30).
extern Zov_UByte g_aucPoplookup[31];

// Edge of the solid and textured scan-line fills. Coordinates are shifted
// (x + 0.1, y + 0.5) so that row r is sampled at shifted y = r + 1.
struct Zelm_Polygon_Edge {
  Zov_Value m_vX1;  // upper end
  Zov_Value m_vY1;
  Zov_Value m_vX2;  // lower end
  Zov_Value m_vY2;
  Zov_Value m_vDx;  // m_vX2 - m_vX1
  union {
    Zov_Value m_vDy;    // while the edge is built: m_vY2 - m_vY1 (positive)
    Zov_Value m_vSpan;  // while it is active: its x on the current row, held inside its x range
  };
  Zov_Value m_vX;     // x at the current row's sampling line
  Zov_Value m_vY;     // first sampling line strictly below the upper end
  Zov_Value m_vIncX;  // m_vDx / m_vDy
  Zov_Bool m_bLeft;   // 1 when the edge runs upward in vertex order
};

// A local top of the outline, where an upward and a downward edge meet.
struct Zelm_Polygon_EdgeBucket {
  Zelm_Polygon_EdgeBucket* m_pkNext;  // list kept by rising m_iTop
  Zov_Int m_iTop;                     // first row
  Zelm_Polygon_Edge* m_pkLeftEdge;
  Zelm_Polygon_Edge* m_pkRightEdge;
};

// Entry of the active-edge list of the scan-line fills.
struct Zelm_Polygon_ActiveEdge {
  Zelm_Polygon_ActiveEdge* m_pkNext;
  Zelm_Polygon_Edge* m_pkEdge;  // the edge now followed
  Zov_Int m_iBottom;            // row at which the entry moves on: trunc(m_vY2)
};

// One edge of the anti-aliased fill. dist, nx and ny carry 26 fraction bits.
struct Zelm_AAEdgeBucket {
  Zov_Int ybot;        // last row: floor of the lower end's y
  Zov_Value X1;        // x of the lower end
  Zov_Int normalmask;  // first index of the edge's row in the edge tables
  Zov_Int dist;        // centre of (xsleft, current row) from the edge, in normal units, plus 1.0
  Zov_Int nx;          // edge normal, length 1.25
  Zov_Int ny;
  Zov_Value xslope;    // x change per row; +-1 for an edge inside one row
  Zov_Value xipol;     // x at the lower border of the current row
  Zov_Int xsleft;      // first and last column the edge touches in the current row
  Zov_Int xsright;
  Zelm_AAEdgeBucket* next;    // next edge starting in the same row
  Zelm_AAEdgeBucket* AEnext;  // next edge of the active list (set by the fill)
  Zov_Int cliptop;     // samples below the upper end, for the first row
  Zov_Int clipbot;     // samples above the lower end, for the last row
  Zov_Int edgeflags;   // bit 0: cliptop applies; bit 1: clipbot applies; bit 2: shared a pixel this row
};

// Work buffers: pointer and capacity in elements (null and 0 before start-up,
// after release and after a failed allocation).
extern Zelm_Polygon_Edge* g_pkEdges;
extern Zov_UInt g_pkEdges_count;
extern Zelm_Polygon_EdgeBucket* g_pkBuckets;
extern Zov_UInt g_pkBuckets_count;
extern Zelm_AAEdgeBucket* g_pkAABuckets;
extern Zov_UInt g_pkAABuckets_count;
extern Zelm_Polygon_ActiveEdge* g_pkAEs;
extern Zov_UInt g_pkAEs_count;
extern Zelm_Coord2D* g_pkClipped1;
extern Zov_UInt g_pkClipped1_count;
extern Zelm_Coord2D* g_pkClipped2;
extern Zov_UInt g_pkClipped2_count;
extern Zelm_AAEdgeBucket** g_pkScans;
extern Zov_UInt g_pkScans_count;
extern Zelm_Coord2D* g_pkExtruded;
extern Zov_UInt g_pkExtruded_count;

void Zelm_InitLineFilter();
// Fills the gamma ramp for exponent 1/vGamma. A gamma that is not a positive
// finite number gives the identity ramp.
void Zelm_InitGammaRamp(Zov_Value vGamma);
// Allocates the work buffers at their initial capacities (16 elements, the
// scan buffer 256 null entries) and fills g_aucPoplookup.
void Zelm_InitPolyDraw();
void InitAAPolydraw();
// Frees the work buffers; every pointer becomes null and every capacity 0.
void Zelm_ExitPolyDraw();

// Each getter returns its buffer with room for at least uiQuantity elements.
// A larger request replaces the buffer by one of exactly uiQuantity elements
// (contents discarded; the scan buffer's new block is all null). When the
// memory cannot be had the getter returns null and the capacity is 0; callers
// then draw nothing. A buffer stays valid until the next request for it.
Zelm_Polygon_Edge* Zelm_PolyGetEdgeBuffer(Zov_UInt uiQuantity);
Zelm_Polygon_EdgeBucket* Zelm_PolyGetBucketBuffer(Zov_UInt uiQuantity);
Zelm_AAEdgeBucket* Zelm_PolyGetAABucketBuffer(Zov_UInt uiQuantity);
Zelm_Polygon_ActiveEdge* Zelm_PolyGetAETBuffer(Zov_UInt uiQuantity);
Zelm_Coord2D* Zelm_PolyGetClippedBuffer1(Zov_UInt uiQuantity);
Zelm_Coord2D* Zelm_PolyGetClippedBuffer2(Zov_UInt uiQuantity);
Zelm_AAEdgeBucket** Zelm_PolyGetScanBuffer(Zov_UInt uiQuantity);
// The extruded copy of a caller's outline (the caller's vertices stay as
// they are).
Zelm_Coord2D* Zelm_PolyGetExtrudedBuffer(Zov_UInt uiQuantity);

// Builds one anti-aliased edge per non-degenerate edge of the closed outline
// (uiNb vertex records uiPitch bytes apart, each starting with x and y floats)
// into Buckets (room for uiNb edges) and files it in ScanList under its first
// row. ScanList needs iMaxY + 2 entries, all null. iMaxX and iMaxY are the
// inclusive bottom-right clip corner. ystart receives the first row.
//
// Returns false (nothing to draw) when a vertex is not finite or lies outside
// [0, iMaxX + 1] x [0, iMaxY + 1], when fewer than 3 edges remain, or when the
// first row lies below iMaxY; ScanList is then all null again.
bool SetupAAPolygon(Zov_Int iMaxY, Zov_Int iMaxX, Zelm_AAEdgeBucket* Buckets, const Zelm_Coord2D* pkCoords,
                    Zov_UInt uiPitch, Zelm_AAEdgeBucket** ScanList, Zov_Int& ystart, Zov_UInt uiNb);

#endif
