#include "Zelm_BitmapRGB565.h"

#include <cstdint>
#include <cstring>

#include "Zelm_BitmapARGB32.h"
#include "Zelm_Blit.h"
#include "Zelm_PixelA5_2_Access.h"
#include "Zelm_PixelA8_Access.h"
#include "Zelm_PixelARGB32_Access.h"
#include "Zelm_PixelARGB4444_Access.h"
#include "Zelm_PixelRGB32_Access.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zelm_RLECompressedBlits.h"
#include "Zelm_RGB565Loops.h"
#include "Zelm_RenderState.h"
#include "neonloops_rgb565.h"

namespace {

typedef Zelm_PixelRGB565_Access A565;
typedef A565::Pixel P565;
typedef A565::Offset O565;

// Instances with an RGB565 destination, by source (and alpha) policy.
template <class tSrc>
using BlitFrom = Zelm_Blit<typename tSrc::Pixel, typename tSrc::Offset, tSrc, P565, O565, A565>;
template <class tSrc, class tAlpha>
using AlphaBlitFrom = Zelm_AlphaBlit<typename tSrc::Pixel, typename tSrc::Offset, tSrc, typename tAlpha::Pixel,
                                     typename tAlpha::Offset, tAlpha, P565, O565, A565>;

// The firmware's optimised row loops take over fills and blits when the
// render state's OPTIMIZED_BLIT selects them and no colour key is asked for;
// each call site names the loop it hands its clipped rectangle to. The
// desktop build has no loop table: there every request reports "not taken"
// and the template loops run (they give the reference values).
enum TableLoop {
  TL_FILL = NEON565_FILL,
  TL_FILL_AG = NEON565_FILL_AG,
  TL_BLIT_RGB565 = NEON565_BLIT_RGB565,
  TL_BLIT_RGB565_AG = NEON565_BLIT_RGB565_AG,
  TL_BLIT_ARGB32 = NEON565_BLIT_ARGB32,
  TL_BLIT_ARGB32_AG = NEON565_BLIT_ARGB32_AG,
  TL_BLIT_RGB565_A8 = NEON565_BLIT_RGB565_A8,
  TL_BLIT_RGB565_A8_AG = NEON565_BLIT_RGB565_A8_AG,
  TL_BLIT_ARGB32_AS = NEON565_BLIT_ARGB32_AS,
  TL_BLIT_ARGB32_AS_AG = NEON565_BLIT_ARGB32_AS_AG,
  TL_BLITCOLOR_A8 = NEON565_BLITCOLOR_A8,
  TL_BLITCOLOR_A8_AG = NEON565_BLITCOLOR_A8_AG
};

bool RunTableLoop(Zelm_Bitmap* pkDest, Zov_Flag ulFlags, TableLoop eLoop, const NeonRGB565Blit& rkArgs) {
  if (!ZelmRGB565_TableLoopAllowed(pkDest, ulFlags)) return false;
#ifdef ONDRIVEL_FIRMWARE
  return neonloops_rgb565_blit(pkDest, static_cast<NeonRGB565Loop>(eLoop), rkArgs);
#else
  (void)eLoop;
  (void)rkArgs;
  return false;
#endif
}

TableLoop ByAlpha(Zov_UByte ubAlpha, TableLoop eOpaque, TableLoop eBlended) {
  return ubAlpha == 255 ? eOpaque : eBlended;
}

}  // namespace

// ---------------------------------------------------------------------------
// Out-of-line mixes.

Zov_UInt Zelm_RGB565_MixLinear(Zov_UInt c1, Zov_UInt c2, Zov_UByte ubWeight) {
  return A565::MixLinear(c1, c2, ubWeight);
}

uint16_t Zelm_PixelRGB565_Blend4(const Zelm_Bitmap* pkBitmap, const uint16_t* kOffset, Zov_UByte ubAlphaX,
                                 Zov_UByte ubAlphaY) {
  return static_cast<uint16_t>(A565::Blend4Inline(pkBitmap, kOffset, ubAlphaX, ubAlphaY));
}

Zov_UInt Zelm_RGB565_MixBilinear(Zov_UInt c00, Zov_UInt c01, Zov_UInt c10, Zov_UInt c11, Zov_UByte ubWX,
                                 Zov_UByte ubWY) {
  return A565::MixBilinear(c00, c01, c10, c11, ubWX, ubWY);
}

// ---------------------------------------------------------------------------
// Construction, memory, colours.

Zelm_BitmapRGB565::Zelm_BitmapRGB565(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                     Zov_UByte ubBitmapBufferType, void* pBitmapBuffer)
    : Zelm_Bitmap(uiWidth, uiHeight, ubBitmapBufferType) {
  m_uiType = Zelm::BM_RGB565;
  m_pkScreen = pkScreen;
  m_pkData = ZelmFormat_AttachPixels(this, pBitmapBuffer);
  m_uiPitch = uiWidth * 2;
}

Zelm_BitmapRGB565::~Zelm_BitmapRGB565() { ZelmFormat_ReleasePixels(this); }

void* Zelm_BitmapRGB565::Lock() {
  m_bLocked = true;
  return m_pkData;
}

void Zelm_BitmapRGB565::Unlock(Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt) { m_bLocked = false; }

Zelm_Color Zelm_BitmapRGB565::ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  return A565::PixelFromRGB(ubR, ubG, ubB);
}

Zelm_Color Zelm_BitmapRGB565::ColorFromARGB(Zov_UByte, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  return A565::PixelFromRGB(ubR, ubG, ubB);
}

bool Zelm_BitmapRGB565::ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) {
  rubR = static_cast<Zov_UByte>(A565::RedFromPixel(uiColor));
  rubG = static_cast<Zov_UByte>(A565::GreenFromPixel(uiColor));
  rubB = static_cast<Zov_UByte>(A565::BlueFromPixel(uiColor));
  return true;
}

Zov_Int Zelm_BitmapRGB565::DebugFontChar(Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY, Zelm_Color kColor) {
  return ZelmFormat_DebugFontChar<A565>(this, ubChar, uiX, uiY, static_cast<P565>(A565::ColorToPixel(kColor)));
}

// ---------------------------------------------------------------------------
// Clear and fill.

void Zelm_BitmapRGB565::Clear(Zelm_Color clColor) {
  if (!ZelmFormat_CanWrite(this)) return;
  const uint64_t ulPixels = static_cast<uint64_t>(m_uiWidth) * m_uiHeight;
  const uint32_t uiPattern = (clColor & 0xFFFFu) | ((clColor & 0xFFFFu) << 16);
  uint8_t* pub = static_cast<uint8_t*>(m_pkData);
  // The caller's buffer need only be 2-byte aligned: the 32-bit stores go
  // through memcpy, which the compiler turns into plain stores.
  for (uint64_t i = 0; i < ulPixels / 2; ++i, pub += 4) std::memcpy(pub, &uiPattern, 4);
  if (ulPixels & 1) {
    const uint16_t usPixel = static_cast<uint16_t>(clColor);
    std::memcpy(pub, &usPixel, 2);
  }
}

void Zelm_BitmapRGB565::FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1,
                                 Zelm_ColorARGB32 clColor, Zov_Flag ulFlags) {
  if (!ZelmFormat_CanWrite(this)) return;
  if (!(ulFlags & BLIT_NOCLIP) && !ClipFillrect(uiWidth, uiHeight, iX1, iY1)) return;
  // Unclipped, the rectangle must still stay on the pixels.
  if (!Zelm_ClampToPixels(this, uiWidth, uiHeight, iX1, iY1)) return;
  const Zov_UByte a = static_cast<Zov_UByte>(clColor >> 24);
  const bool bOpaque = a == 255 || (ulFlags & BLIT_COPY_ONLY_ALPHA);
  if (RunTableLoop(this, ulFlags, bOpaque ? TL_FILL : TL_FILL_AG,
                   {nullptr, nullptr, uiWidth, uiHeight, 0, 0, iX1, iY1, a, A565::PixelFromColorARGB32(clColor)}))
    return;
  BlitFrom<A565>::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor, ulFlags);
}

// ---------------------------------------------------------------------------
// Blits.

bool Zelm_BitmapRGB565::PrepareBlit(Zelm_Bitmap* pkSource, Zov_UInt uiSrcBytes, Zov_Flag ulFlags,
                                    Zov_UInt& ruiWidth, Zov_UInt& ruiHeight, Zov_UInt& ruiSrcX, Zov_UInt& ruiSrcY,
                                    Zov_Int& riDstX, Zov_Int& riDstY) {
  if (!pkSource || !ZelmFormat_CanWrite(this)) return false;
  if (!(ulFlags & BLIT_NOCLIP) && !ClipBlitrect(pkSource, ruiWidth, ruiHeight, ruiSrcX, ruiSrcY, riDstX, riDstY))
    return false;
  if (!ZelmBlit_ClipToBounds(pkSource, this, ruiWidth, ruiHeight, ruiSrcX, ruiSrcY, riDstX, riDstY)) return false;
  return ZelmBlit_ClipToReadable(pkSource, uiSrcBytes, ruiSrcX, ruiSrcY, ruiWidth, ruiHeight);
}

void Zelm_BitmapRGB565::Blit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                             Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha,
                             Zelm_Color cColorKey) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::BlitFromRunLength<A565>(this, pkSource, false, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha);
    return;
  }
  // RGB555, A1 and unknown sources have no loop.
  const Zov_UInt uiBytes = ZelmRGB565_SourceBytes(uiType);
  if (uiBytes == 0) return;
  if (!PrepareBlit(pkSource, uiBytes, ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)) return;
  const NeonRGB565Blit kTable = {pkSource, nullptr, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, 0};
  switch (uiType) {
    case Zelm::BM_RGB565:
      if (ubAlpha == 255 && (ulFlags & ~static_cast<Zov_Flag>(BLIT_NOCLIP)) == 0) {
        if (RunTableLoop(this, ulFlags, TL_BLIT_RGB565, kTable)) return;
        BlitFrom<A565>::Blit_Cpy(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
      } else {
        if (RunTableLoop(this, ulFlags, ByAlpha(ubAlpha, TL_BLIT_RGB565, TL_BLIT_RGB565_AG), kTable)) return;
        BlitFrom<A565>::Blit_Int(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha,
                                 cColorKey);
      }
      break;
    case Zelm::BM_ARGB32:
      if (RunTableLoop(this, ulFlags, ByAlpha(ubAlpha, TL_BLIT_ARGB32, TL_BLIT_ARGB32_AG), kTable)) return;
      BlitFrom<Zelm_PixelARGB32_Access>::Blit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                  ulFlags, ubAlpha, cColorKey);
      break;
    case Zelm::BM_RGB32:
      if (RunTableLoop(this, ulFlags, ByAlpha(ubAlpha, TL_BLIT_ARGB32, TL_BLIT_ARGB32_AG), kTable)) return;
      BlitFrom<Zelm_PixelRGB32_Access>::Blit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                 ulFlags, ubAlpha, cColorKey);
      break;
    case Zelm::BM_ALPHA8:
      BlitFrom<Zelm_PixelA8_Access>::Blit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                              ulFlags, ubAlpha, cColorKey);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      // The grey of the decoded value, keyed by that value.
      BlitFrom<Zelm_PixelA5_2_Decoded>::Blit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                 ulFlags, ubAlpha, cColorKey);
      break;
#endif
    case Zelm::BM_ARGB4444:
      BlitFrom<Zelm_PixelARGB4444_Access>::Blit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX,
                                                    iDstY, ulFlags, ubAlpha, cColorKey);
      break;
    default:
      break;
  }
}

void Zelm_BitmapRGB565::BlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth,
                                  Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                                  Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  // Run-length images blend by their palette alpha; an alpha bitmap plays
  // no part.
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::BlitFromRunLength<A565>(this, pkSource, true, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha);
    return;
  }
  // Other types without a loop draw nothing.
  const Zov_UInt uiBytes = ZelmRGB565_SourceBytes(uiType);
  if (uiBytes == 0) return;
  // ARGB32 and ARGB4444 carry their own alpha, read as the alpha bitmap when
  // none is given; the other sources need one. A separate alpha bitmap of an
  // ARGB source in the source's own format is read as such; any other alpha
  // bitmap is read as A8 coverage bytes, like the stretched blits do
  // (reading an A8 mask with the source's pixel size ran past its rows).
  Zov_UInt uiAlphaBytes = 1;
  bool bOwnFormatAlpha = false;
  if (uiType == Zelm::BM_ARGB32 || uiType == Zelm::BM_ARGB4444) {
    if (!pkAlpha) pkAlpha = pkSource;
    if (pkAlpha->m_uiType == uiType) {
      uiAlphaBytes = uiBytes;
      bOwnFormatAlpha = true;
    }
  }
  if (!pkAlpha) return;
#ifdef ONDRIVEL_DESKTOP
  // An A5_2 source reads its mask's raw bytes (an A5_2 mask is not decoded):
  // only bitmaps of one byte a pixel are read so.
  if (uiType == Zelm::BM_ALPHA5_2 && pkAlpha->m_uiType != Zelm::BM_ALPHA8 && pkAlpha->m_uiType != Zelm::BM_ALPHA5_2)
    return;
#endif
  if (!PrepareBlit(pkSource, uiBytes, ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)) return;
  // The alpha bitmap is read at the source position; where it is smaller
  // than the source rectangle, the blit ends with it.
  if (!ZelmBlit_ClipToReadable(pkAlpha, uiAlphaBytes, uiSrcX, uiSrcY, uiWidth, uiHeight)) return;
  switch (uiType) {
    case Zelm::BM_RGB565:
      if (RunTableLoop(this, ulFlags, ByAlpha(ubAlpha, TL_BLIT_RGB565_A8, TL_BLIT_RGB565_A8_AG),
                       {pkSource, pkAlpha, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, 0}))
        return;
      AlphaBlitFrom<A565, Zelm_PixelA8_Access>::Blit_Int(pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX,
                                                         uiSrcY, iDstX, iDstY, ubAlpha);
      break;
    case Zelm::BM_ARGB32:
      // The table loop blends by the source's own alpha: a separate alpha
      // bitmap takes effect on the template loop only.
      if (RunTableLoop(this, ulFlags, ByAlpha(ubAlpha, TL_BLIT_ARGB32_AS, TL_BLIT_ARGB32_AS_AG),
                       {pkSource, nullptr, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, 0}))
        return;
      if (bOwnFormatAlpha) {
        AlphaBlitFrom<Zelm_PixelARGB32_Access, Zelm_PixelARGB32_Access>::Blit_RGB(
            pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha);
      } else {
        AlphaBlitFrom<Zelm_PixelARGB32_Access, Zelm_PixelA8_Access>::Blit_RGB(
            pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha);
      }
      break;
    case Zelm::BM_RGB32:
      AlphaBlitFrom<Zelm_PixelRGB32_Access, Zelm_PixelA8_Access>::Blit_RGB(pkSource, pkAlpha, this, uiWidth,
                                                                           uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                                           ubAlpha);
      break;
    case Zelm::BM_ALPHA8:
      AlphaBlitFrom<Zelm_PixelA8_Access, Zelm_PixelA8_Access>::Blit_RGB(pkSource, pkAlpha, this, uiWidth, uiHeight,
                                                                        uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      AlphaBlitFrom<Zelm_PixelA5_2_Decoded, Zelm_PixelA8_Access>::Blit_RGB(pkSource, pkAlpha, this, uiWidth,
                                                                           uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                                           ubAlpha);
      break;
#endif
    case Zelm::BM_ARGB4444:
      if (bOwnFormatAlpha) {
        AlphaBlitFrom<Zelm_PixelARGB4444_Access, Zelm_PixelARGB4444_Access>::Blit_RGB(
            pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha);
      } else {
        AlphaBlitFrom<Zelm_PixelARGB4444_Access, Zelm_PixelA8_Access>::Blit_RGB(
            pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha);
      }
      break;
    default:
      break;
  }
}

void Zelm_BitmapRGB565::BlitColor(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                  Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol,
                                  Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  if (uiType != Zelm::BM_ALPHA8 && uiType != Zelm::BM_ARGB32 && uiType != Zelm::BM_ARGB4444 &&
      ZelmRGB565_SourceBytes(uiType) != 1)
    return;
  if (!PrepareBlit(pkSource, ZelmRGB565_SourceBytes(uiType), ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)) return;
  switch (uiType) {
    case Zelm::BM_ALPHA8:
      if (RunTableLoop(this, ulFlags, ByAlpha(ubAlpha, TL_BLITCOLOR_A8, TL_BLITCOLOR_A8_AG),
                       {pkSource, nullptr, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha,
                        A565::PixelFromColorARGB32(clCol)}))
        return;
      BlitFrom<Zelm_PixelA8_Access>::Blit_ColorInt(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                   clCol, ubAlpha);
      break;
    case Zelm::BM_ARGB32:
      BlitFrom<Zelm_PixelARGB32_Access>::Blit_ColorInt(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX,
                                                       iDstY, clCol, ubAlpha);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      BlitFrom<Zelm_PixelA5_2_Decoded>::Blit_ColorInt(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX,
                                                      iDstY, clCol, ubAlpha);
      break;
#endif
    default:
      BlitFrom<Zelm_PixelARGB4444_Access>::Blit_ColorInt(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX,
                                                         iDstY, clCol, ubAlpha);
      break;
  }
}

void Zelm_BitmapRGB565::Blit2Color(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                   Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol1,
                                   Zelm_ColorARGB32 clCol2, Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (!pkSource) return;
  // Any source is read as coverage bytes, except a run-length image: its
  // memory holds far fewer bytes than its rows suggest.
  if (pkSource->m_uiType == Zelm::BM_RGB32RLE8 || pkSource->m_uiType == Zelm::BM_RGB32RLE16) return;
  if (!PrepareBlit(pkSource, 1, ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY)) return;
  BlitFrom<Zelm_PixelA5_2_Access>::Blit_2ColorInt(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                  clCol1, clCol2, ubAlpha);
}

// ---------------------------------------------------------------------------
// Operations whose loop families are not part of this build yet.

// (The stretched blits are in Zelm_BitmapRGB565_Stretch.cpp, the rotated
// ones in Zelm_BitmapRGB565_Rotate.cpp.)
// (Lines and dots are in Zelm_BitmapRGB565_Line.cpp.)
