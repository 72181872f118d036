// The stretched blits of the RGB565 bitmap: each picks, by the source's
// format, the instance of the stretch loop families that draws it into this
// bitmap. Geometry, clipping and the refusal of hostile rectangles are the
// loops' (Zelm_StretchBlitParam); what is checked here is what the loops
// cannot see: the format of each bitmap, that there are pixels to read and
// write, and that an alpha bitmap read as bytes really holds a byte a pixel.
#include "Zelm_BitmapARGB32.h"
#include "Zelm_BitmapRGB565.h"
#include "Zelm_PixelA5_2_Access.h"
#include "Zelm_PixelA8_Access.h"
#include "Zelm_PixelARGB32_Access.h"
#include "Zelm_PixelARGB4444_Access.h"
#include "Zelm_PixelRGB32_Access.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zelm_RGB565Loops.h"
#include "Zelm_RLECompressedBlits.h"
#include "Zelm_RenderState.h"
#include "Zelm_StretchBlit.h"
#include "neonloops_rgb565.h"

namespace {

typedef Zelm_PixelRGB565_Access A565;
typedef Zelm_PixelA8_Access AA8;
typedef Zelm_PixelARGB32_Access AARGB32;
typedef Zelm_PixelARGB4444_Access AARGB4444;

// Instances with an RGB565 destination, by source (and alpha) policy.
template <class tSrc>
using StretchFrom =
    Zelm_StretchBlit<typename tSrc::Pixel, typename tSrc::Offset, tSrc, A565::Pixel, A565::Offset, A565>;
template <class tSrc, class tAlpha>
using StretchAlphaFrom = Zelm_StretchBlitAlpha<typename tSrc::Pixel, typename tSrc::Offset, tSrc, A565::Pixel,
                                               A565::Offset, A565, typename tAlpha::Pixel, typename tAlpha::Offset,
                                               tAlpha>;

// The firmware's optimised stretch loops (a table of row loops for RGB565
// and ARGB32 sources and A8 coverage) take over when the render state's
// OPTIMIZED_BLIT selects them and no colour key is asked for. Each call site
// names the loop it hands its rectangle to; the table validates the source
// rectangle as the template loops do. The desktop build has no table: there
// every request reports "not taken" and the template loops run. The table's
// ARGB32 loops blend through the source's own alpha, where the template
// StretchBlit ignores it.
enum StretchTableLoop {
  STL_FILL = NEON565S_FILL,                        // one source pixel, opaque: a rectangle fill
  STL_FILL_AG = NEON565S_FILL_AG,                  // one source pixel, global alpha
  STL_RGB565 = NEON565S_RGB565,                    // nearest or bilinear by BLIT_BILINEAR
  STL_RGB565_AG = NEON565S_RGB565_AG,
  STL_ARGB32_AS_AG = NEON565S_ARGB32_AS_AG,        // ARGB32 through its own alpha and the global alpha
  STL_RGB565_A8_AS_AG = NEON565S_RGB565_A8_AS_AG,  // RGB565 through an A8 alpha bitmap
  STL_COLOR_A8_AG = NEON565S_COLOR_A8_AG           // colour through A8 coverage
};

bool RunStretchTableLoop(Zelm_Bitmap* pkDest, Zov_Flag ulFlags, StretchTableLoop eLoop,
                         const NeonRGB565Stretch& rkArgs) {
  if (!ZelmRGB565_TableLoopAllowed(pkDest, ulFlags)) return false;
#ifdef ONDRIVEL_FIRMWARE
  return neonloops_rgb565_stretch(pkDest, static_cast<NeonRGB565StretchLoop>(eLoop), rkArgs);
#else
  (void)eLoop;
  (void)rkArgs;
  return false;
#endif
}

// A bitmap whose memory is rows of whole pixels of at least uiBytes bytes,
// each row at least its width of such pixels: what a policy of uiBytes bytes
// a pixel may read over the bitmap's width and height. Run-length images
// (far fewer bytes than their rows suggest) and 1-bit bitmaps are not.
bool ReadableAs(const Zelm_Bitmap* pkBitmap, Zov_UInt uiBytes) {
  if (!pkBitmap || !pkBitmap->m_pkData) return false;
  switch (pkBitmap->m_uiType) {
    case Zelm::BM_RGB32:
    case Zelm::BM_ARGB32:
    case Zelm::BM_ALPHA8:
    case Zelm::BM_RGB565:
    case Zelm::BM_RGB555:
    case Zelm::BM_ALPHA5_2:
    case Zelm::BM_ARGB4444:
      break;
    default:
      return false;
  }
  return static_cast<uint64_t>(pkBitmap->m_uiWidth) * uiBytes <= pkBitmap->m_uiPitch;
}

// A source the loops can read through its own policy.
bool ReadableSource(const Zelm_Bitmap* pkSource) {
  const Zov_UInt uiBytes = ZelmRGB565_SourceBytes(pkSource->m_uiType);
  return uiBytes != 0 && ReadableAs(pkSource, uiBytes);
}

// Source positions arrive unsigned; one beyond the signed range becomes
// negative and is refused with the rest of the geometry.
inline Zov_Int Pos(Zov_UInt uiValue) { return static_cast<Zov_Int>(uiValue); }

}  // namespace

void Zelm_BitmapRGB565::StretchBlit(Zelm_Bitmap* pkSource, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                    Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight,
                                    Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha,
                                    Zelm_Color cColorKey) {
  if (!pkSource || !ZelmFormat_CanWrite(this)) return;
  // Run-length sources are drawn magnified by whole multiples of their size,
  // with neither filter nor colour key.
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::StretchBlitFromRunLength<A565>(this, pkSource, false, uiSrcWidth, uiSrcHeight, uiSrcX,
                                                           uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ubAlpha);
    return;
  }
  // RGB555, A1 and unknown sources have no loop.
  if (!ReadableSource(pkSource)) return;
  const Zov_Int iSrcX = Pos(uiSrcX), iSrcY = Pos(uiSrcY);
  const NeonRGB565Stretch kTable = {pkSource, nullptr, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth,
                                    uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, 0};
  switch (pkSource->m_uiType) {
    case Zelm::BM_RGB565:
      if (uiSrcWidth <= 1 && uiSrcHeight <= 1) {
        if (RunStretchTableLoop(this, ulFlags, ubAlpha == 255 ? STL_FILL : STL_FILL_AG, kTable)) return;
      } else if (RunStretchTableLoop(this, ulFlags, ubAlpha == 255 ? STL_RGB565 : STL_RGB565_AG, kTable)) {
        return;
      }
      StretchFrom<A565>::StretchBlit_Int(pkSource, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                         uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
      break;
    case Zelm::BM_ARGB32:
      if (RunStretchTableLoop(this, ulFlags, STL_ARGB32_AS_AG, kTable)) return;
      StretchFrom<AARGB32>::StretchBlit_RGB(pkSource, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                            uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
      break;
    case Zelm::BM_RGB32:
      StretchFrom<Zelm_PixelRGB32_Access>::StretchBlit_RGB(pkSource, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY,
                                                           uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha,
                                                           cColorKey);
      break;
    case Zelm::BM_ALPHA8:
      StretchFrom<AA8>::StretchBlit_RGB(pkSource, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                        uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      StretchFrom<Zelm_PixelA5_2_Decoded>::StretchBlit_RGB(pkSource, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY,
                                                           uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha,
                                                           cColorKey);
      break;
#endif
    case Zelm::BM_ARGB4444:
      StretchFrom<AARGB4444>::StretchBlit_RGB(pkSource, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                              uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
      break;
    default:
      break;
  }
}

void Zelm_BitmapRGB565::StretchBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth,
                                         Zov_UInt uiSrcHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
                                         Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY,
                                         Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (!pkSource || !ZelmFormat_CanWrite(this)) return;
  // Run-length sources blend by their palette alpha; an alpha bitmap plays
  // no part.
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::StretchBlitFromRunLength<A565>(this, pkSource, true, uiSrcWidth, uiSrcHeight, uiSrcX,
                                                           uiSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ubAlpha);
    return;
  }
  if (!ReadableSource(pkSource)) return;
  const Zov_Int iSrcX = Pos(uiSrcX), iSrcY = Pos(uiSrcY);
  const Zov_UInt uiType = pkSource->m_uiType;
  // ARGB32 and ARGB4444 sources carry their own alpha when no alpha bitmap
  // is given; every other source needs one.
  if (!pkAlpha && (uiType == Zelm::BM_ARGB32 || uiType == Zelm::BM_ARGB4444)) pkAlpha = pkSource;
  if (!pkAlpha) return;
  const NeonRGB565Stretch kTable = {pkSource, pkAlpha, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth,
                                    uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, 0};
  switch (uiType) {
    case Zelm::BM_RGB32:
      if (!ReadableAs(pkAlpha, 1)) return;
      StretchAlphaFrom<Zelm_PixelRGB32_Access, AA8>::StretchBlit_RGBAlpha(pkSource, pkAlpha, this, uiSrcWidth,
                                                                          uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                                                          uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha);
      break;
    case Zelm::BM_ALPHA8:
      if (!ReadableAs(pkAlpha, 1)) return;
      StretchAlphaFrom<AA8, AA8>::StretchBlit_RGBAlpha(pkSource, pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX,
                                                       iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      // The mask's raw bytes (an A5_2 mask is not decoded), from bitmaps of
      // one byte a pixel only.
      if (pkAlpha->m_uiType != Zelm::BM_ALPHA8 && pkAlpha->m_uiType != Zelm::BM_ALPHA5_2) return;
      if (!ReadableAs(pkAlpha, 1)) return;
      StretchAlphaFrom<Zelm_PixelA5_2_Decoded, AA8>::StretchBlit_RGBAlpha(pkSource, pkAlpha, this, uiSrcWidth,
                                                                          uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                                                          uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha);
      break;
#endif
    case Zelm::BM_RGB565:
      if (!ReadableAs(pkAlpha, 1)) return;
      if (RunStretchTableLoop(this, ulFlags, STL_RGB565_A8_AS_AG, kTable)) return;
      StretchAlphaFrom<A565, AA8>::StretchBlit_IntAlpha(pkSource, pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX,
                                                        iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha);
      break;
    case Zelm::BM_ARGB32:
      if (pkAlpha->m_uiType != Zelm::BM_ARGB32) {
        if (!ReadableAs(pkAlpha, 1)) return;
        StretchAlphaFrom<AARGB32, AA8>::StretchBlit_RGBAlpha(pkSource, pkAlpha, this, uiSrcWidth, uiSrcHeight,
                                                             iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
                                                             ulFlags, ubAlpha);
      } else {
        if (!ReadableAs(pkAlpha, 4)) return;
        if (pkAlpha == pkSource && RunStretchTableLoop(this, ulFlags, STL_ARGB32_AS_AG, kTable)) return;
        StretchAlphaFrom<AARGB32, AARGB32>::StretchBlit_RGBAlpha(pkSource, pkAlpha, this, uiSrcWidth, uiSrcHeight,
                                                                 iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
                                                                 ulFlags, ubAlpha);
      }
      break;
    case Zelm::BM_ARGB4444:
      if (pkAlpha->m_uiType != Zelm::BM_ARGB4444) {
        if (!ReadableAs(pkAlpha, 1)) return;
        StretchAlphaFrom<AARGB4444, AA8>::StretchBlit_RGBAlpha(pkSource, pkAlpha, this, uiSrcWidth, uiSrcHeight,
                                                               iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
                                                               ulFlags, ubAlpha);
      } else {
        if (!ReadableAs(pkAlpha, 2)) return;
        StretchAlphaFrom<AARGB4444, AARGB4444>::StretchBlit_RGBAlpha(pkSource, pkAlpha, this, uiSrcWidth,
                                                                     uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                                                     uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha);
      }
      break;
    default:
      break;
  }
}

void Zelm_BitmapRGB565::StretchBlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                         Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth,
                                         Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 cCol,
                                         Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (!pkAlpha || !ZelmFormat_CanWrite(this) || !ReadableSource(pkAlpha)) return;
  const Zov_Int iSrcX = Pos(uiSrcX), iSrcY = Pos(uiSrcY);
  const Zelm_Color colRGB = A565::PixelFromColorARGB32(cCol);
  switch (pkAlpha->m_uiType) {
    case Zelm::BM_ALPHA8:
      if (RunStretchTableLoop(this, ulFlags, STL_COLOR_A8_AG,
                              {pkAlpha, nullptr, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, uiDstWidth,
                               uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha, colRGB}))
        return;
      StretchFrom<AA8>::StretchBlit_IntCol(pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                           uiDstHeight, iDstX, iDstY, colRGB, ulFlags, ubAlpha);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      StretchFrom<Zelm_PixelA5_2_Decoded>::StretchBlit_IntCol(pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY,
                                                              uiDstWidth, uiDstHeight, iDstX, iDstY, colRGB, ulFlags,
                                                              ubAlpha);
      break;
#endif
    case Zelm::BM_ARGB32:
      StretchFrom<AARGB32>::StretchBlit_IntCol(pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                               uiDstHeight, iDstX, iDstY, colRGB, ulFlags, ubAlpha);
      break;
    case Zelm::BM_ARGB4444:
      StretchFrom<AARGB4444>::StretchBlit_IntCol(pkAlpha, this, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                                 uiDstHeight, iDstX, iDstY, colRGB, ulFlags, ubAlpha);
      break;
    default:
      break;
  }
}

void Zelm_BitmapRGB565::StretchBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,
                                          Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth,
                                          Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY,
                                          Zelm_ColorARGB32 cCol1, Zelm_ColorARGB32 cCol2, Zov_Flag ulFlags,
                                          Zov_UByte ubAlpha) {
  if (!pkAlpha || !ZelmFormat_CanWrite(this) || !ReadableSource(pkAlpha)) return;
  // A8 and (desktop build) A5_2 bytes, read alike as two-colour bytes.
  if (pkAlpha->m_uiType != Zelm::BM_ALPHA8 && ZelmRGB565_SourceBytes(pkAlpha->m_uiType) != 1) return;
  StretchFrom<AA8>::StretchBlit_Int2Col(pkAlpha, this, uiSrcWidth, uiSrcHeight, Pos(uiSrcX), Pos(uiSrcY),
                                        uiDstWidth, uiDstHeight, iDstX, iDstY, A565::PixelFromColorARGB32(cCol1),
                                        A565::PixelFromColorARGB32(cCol2), ulFlags, ubAlpha);
}
