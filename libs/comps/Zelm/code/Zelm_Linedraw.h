// Line drawing of the software renderer, written once for every destination
// format: Zelm_Linedraw holds the entry points of one format (line, dot, thin
// and wide lines), Zelm_Linedraw_Octant the inner loops of one octant class
// and one span renderer. Everything is static; the only shared things a line
// touches are the clipper's region and, for advancing patterns, the pattern
// offset of the screen's render state.
//
// Coordinates are floats in pixels (integer values are pixel positions); the
// loops run on Zov_Fixed 16.16 values. A 16.16 coordinate becomes a pixel by
// adding 0x7FFF and clearing the fraction (halves round down).
//
// Colours (the line colour and the pattern's table entries) are pixel values
// of the destination format, cut to the width of its pixel: the low byte for
// A8, the low 16 bits for RGB565 and ARGB4444, the whole word for the 32-bit
// formats (RGB32 keeps the top byte on plain stores; its blends clear it).
#ifndef ZELM_LINEDRAW_H
#define ZELM_LINEDRAW_H

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Pattern.h"
#include "Zelm_Vector2.h"
#include "Zov_Math.h"
#include "Zov_Types.h"

// The line code's own flag word: the values of Zelm_Bitmap::DrawLine_Flags
// plus two internal bits.
enum Zelm_Lineflags {
  Zelm_LF_NONE = 0,
  Zelm_LF_ROUND_START = 0x1,
  Zelm_LF_ROUND_END = 0x2,
  Zelm_LF_ANTIALIAS = 0x10000,
  Zelm_LF_HQ_AA = 0x20000,
  Zelm_LF_DO_NOT_CLIP = 0x100000,
  Zelm_LF_WIDE_S = 0x1000000,
  Zelm_LF_WIDE_T = 0x2000000,
  Zelm_LF_WIDE = 0x3000000,
  Zelm_LF_WIDE_2 = 0x4000000,
  Zelm_LF_PATTERN = 0x8000000,
  Zelm_LF_ADVANCEPATTERN = 0x10000000,
  Zelm_LF_RESCALEPATTERN = 0x20000000,
  Zelm_LF_AA_CLIP_END_PART_CORRECTION = 0x40000000
};

// Drawable range on one axis, both ends inclusive, 16.16.
struct Zelm_Line_clipRange {
  Zov_Fixed fxMin;
  Zov_Fixed fxMax;
};

// A line in octant coordinates (major axis: the one advanced one pixel a
// step). fxNormalMaj/Min is the unit vector along the line.
struct Zelm_Line_octantData {
  Zov_Fixed fxStartMaj;
  Zov_Fixed fxStartMin;
  Zov_Fixed fxDeltaMaj;  // never negative
  Zov_Fixed fxDeltaMin;
  Zov_Fixed fxNormalMaj;
  Zov_Fixed fxNormalMin;
  Zov_Fixed fxLen;
  Zelm_Line_clipRange kMajClip;  // read by the clipping raster loops only
  Zelm_Line_clipRange kMinClip;
};

// One run of spans, one span per major column.
struct Zelm_Line_rasterData {
  Zov_Fixed fxPosMaj;   // first column (whole)
  Zov_Fixed fxMid1Maj;  // last column of the start part (whole)
  Zov_Fixed fxMid2Maj;  // first column of the end part (whole)
  Zov_Fixed fxEndMaj;   // end of the run
  Zov_Fixed fxPosMin;   // span centre at the first column
  Zov_Fixed fxIncMin;   // its change per column
  Zov_Fixed fxSpan;     // half span height at the first column
  Zov_Fixed fxSpanInc;  // its change per column
};

// Colours along a patterned line. Texture coordinates are 16.16 with one
// pattern period per 0x10000; coordinate t picks aclColors[(t >> 8) & 255].
struct Zelm_Line_patternStyle {
  Zelm_Pattern* pkPattern;
  const Zelm_Color* aclColorBase;  // the pattern's first table
  const Zelm_Color* aclColors;     // the table in use (the reversed one for flipped lines)
  Zov_Fixed fxTex;                 // texture coordinate at distance 0
  Zov_Fixed fxTexInc;              // change per minor step
  Zov_Fixed fxTexMul;              // texture units per pixel of distance along the line
  Zov_Fixed fxTexOffset;           // pattern offset, fraction of one period
  Zov_Bool bFlip;                  // the wide-line code reversed the line
  const Zelm_Vector2& kStart;      // the start point as the caller gave it
};

#include "Zelm_Clipping.h"
#include "Zelm_Dotdraw.h"
#include "Zelm_Spandraw.h"

template <class P1, class P2, class A1, bool bMustBlendAA>
class Zelm_Linedraw {
 public:
  // Thin, wide or patterned line with optional round caps; clipped to the
  // bitmap's clip rectangle unless LINE_NOCLIP vouches for the whole line
  // lying inside the bitmap (a line that does not is clipped all the same).
  static void DrawLine(Zelm_Bitmap* pBitmap, const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd,
                       Zelm_Color kColor, Zov_Flag ulFlags, Zov_Value vStartWidth, Zov_Value vEndWidth);
  // DrawLine as the bitmaps' DrawLine offers it: an end width of exactly 0
  // stands for the start width.
  static void DrawBitmapLine(Zelm_Bitmap* pBitmap, const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd,
                             Zelm_Color kColor, Zov_Flag ulFlags, Zov_Value vStartWidth, Zov_Value vEndWidth) {
    DrawLine(pBitmap, kStart, kEnd, kColor, ulFlags, vStartWidth, vEndWidth == 0.0f ? vStartWidth : vEndWidth);
  }
  // Fully covered pixels of anti-aliased dots are blended at full weight
  // when bMustBlendAA is set, else stored.
  static void DrawDot(Zelm_Bitmap* pkDest, Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius,
                      Zelm_Color kColor, Zov_Flag uiFlag) {
    Zelm_DrawDot<P1, P2, A1, bMustBlendAA>(pkDest, vCenterX, vCenterY, vRadius, kColor, uiFlag);
  }
  // A one-pixel line whose end points are already clipped; the pixels set
  // stay within [vXmin, vXmax] x [vYmin, vYmax] whenever uiCode asks for
  // tests (bits 1 to 3).
  static void ThinLineClipped(Zelm_Bitmap* pBitmap, const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd,
                              Zelm_Color kColor, Zov_Flag ulFlags, void* pvStyle, Zov_Value vXmax, Zov_Value vYmax,
                              Zov_Value vXmin, Zov_Value vYmin, Zov_UInt uiCode);
  // Wide line without any clipping.
  static void WideLineClipped(Zelm_Bitmap* pBitmap, const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd,
                              Zelm_Color kColor, Zov_Value vStartWidth, Zov_Value vEndWidth, Zov_Flag ulFlags,
                              void* pvStyle);
  // Wide line cut to the bitmap's clip rectangle column by column.
  static void WideLineOnEdge(Zelm_Bitmap* pBitmap, const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd,
                             Zelm_Color kColor, Zov_Value vStartWidth, Zov_Value vEndWidth, Zov_Flag ulFlags,
                             void* pvStyle);

 private:
  template <bool tpl_bClip>
  static void WideLine(Zelm_Bitmap* pBitmap, const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd,
                       Zelm_Color kColor, Zov_Value vStartWidth, Zov_Value vEndWidth, Zov_Flag ulFlags,
                       void* pvStyle);
  template <bool tpl_bClip, class L1, template <class, class, class, class> class SV,
            template <class, class, class, class> class SH>
  static void WideLineDispatch(Zelm_Bitmap* pBitmap, bool bXMajor, Zov_Value vStartMaj, Zov_Value vStartMin,
                               Zov_Value vDeltaMaj, Zov_Value vDeltaMin, const L1& kStyle, Zov_Value vStartWidth,
                               Zov_Value vDeltaWidth, Zov_Flag ulFlags, const Zelm_Line_clipRange& kXclip,
                               const Zelm_Line_clipRange& kYclip);
};

template <class L1, class S1>
class Zelm_Linedraw_Octant {
 public:
  typedef Zelm_Line_octantData octantData;
  typedef Zelm_Line_rasterData rasterData;
  typedef Zelm_Line_clipRange clipRange;
  typedef void (*rasterLoop)(Zelm_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                             const octantData& kPos, const Zov_Flag& flags);

  static void ThinLineInner(Zelm_Bitmap* pBitmap, Zov_Fixed fxStartMaj, Zov_Fixed fxStartMin, Zov_Fixed fxIncMin,
                            Zov_Fixed fxDeltaMaj, Zov_Fixed fxDeltaMin, const L1& kStyle, Zov_Flag ulFlags,
                            Zov_Fixed fxMaxMaj, Zov_Fixed fxMaxMin, Zov_Fixed fxMinMaj, Zov_Fixed fxMinMin,
                            Zov_UInt uiCode);

  // Raster loops: both ends tested on every span (short lines), start part,
  // middle and end part (long lines), both ends and the clip ranges (lines
  // near the clip edge), and the patterned forms of the first and last.
  static void rasterShort(Zelm_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData, const octantData& kPos,
                          const Zov_Flag& flags);
  static void rasterLongV(Zelm_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData, const octantData& kPos,
                          const Zov_Flag& flags);
  static void rasterShortClip(Zelm_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                              const octantData& kPos, const Zov_Flag& flags);
  static void rasterPatternV(Zelm_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                             const octantData& kPos, const Zov_Flag& flags);
  static void rasterPatternClip(Zelm_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                                const octantData& kPos, const Zov_Flag& flags);

  static void WideLineOctant(Zelm_Bitmap* pBitmap, Zov_Value vStartMaj, Zov_Value vStartMin, Zov_Value vDeltaMaj,
                             Zov_Value vDeltaMin, const L1& kStyle, Zov_Value vStartWidth, Zov_Value vDeltaWidth,
                             Zov_Flag ulFlags);
  static void WideLineOctantClip(Zelm_Bitmap* pBitmap, Zov_Value vStartMaj, Zov_Value vStartMin,
                                 Zov_Value vDeltaMaj, Zov_Value vDeltaMin, const L1& kStyle, Zov_Value vStartWidth,
                                 Zov_Value vDeltaWidth, Zov_Flag ulFlags, const clipRange& kMajClip,
                                 const clipRange& kMinClip);
  static void WideLineInner(Zelm_Bitmap* pBitmap, octantData& kPos, Zov_Fixed fxIncMin, const L1& kStyle,
                            Zov_Fixed fxLineWidth, Zov_Fixed fxWidthFactor, Zov_Flag ulFlags, rasterLoop pRaster);

 private:
  static bool WideLineSetup(Zov_Value vStartMaj, Zov_Value vStartMin, Zov_Value vDeltaMaj, Zov_Value vDeltaMin,
                            Zov_Value vStartWidth, Zov_Value vDeltaWidth, octantData& kPos, Zov_Fixed& fxIncMin,
                            Zov_Fixed& fxWidth, Zov_Fixed& fxFactor, bool& bShort);
  template <bool tpl_bClip>
  static void rasterTwoEnds(Zelm_Bitmap* pBitmap, const L1& kStyle, const rasterData& kData,
                            const octantData& kPos);
  static void PatternSetup(Zelm_Line_patternStyle& kStyle, const rasterData& kData, const octantData& kPos);
};

#include "Zelm_Thinline.h"
#include "Zelm_Wideline.h"
#include "Zelm_Rasterline.h"

#endif
