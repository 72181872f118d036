// The unscaled blits and the rectangle fill of the ARGB32 bitmap: each picks,
// by the source's (and the alpha bitmap's) format, the flags and the global
// alpha, the instance of the shared blit loops (Zelm_Blit.h) that draws it.
// Every bitmap a loop reads is checked against its memory first; a format
// without a loop draws nothing.
//
// The firmware's optimised loops take over only where they store exactly
// what the template loop stores (plain copies and opaque fills); their blends
// round differently, so the template loops stay the reference for those.
#include "Zelm_BitmapARGB32.h"
#include "Zelm_BitmapARGB32_Policies.h"
#include "Zelm_RLECompressedBlits.h"
#include "Zelm_Blit.h"
#ifdef ONDRIVEL_FIRMWARE
#include "neonloops.h"
#endif

namespace {

using namespace ZelmBitmap32;

// A8 grey whose alpha is its level; RGB565 widened and opaque.
typedef ZelmBitmap32_WideSource<AA8, false> GreyWithAlpha;
typedef ZelmBitmap32_WideSource<A565, false> Wide565;

// A source the ARGB32 operations read (ARGB4444 is not one of them).
Zov_UInt SourceBytes(Zov_UInt uiType) {
  return uiType == Zelm::BM_ARGB4444 ? 0 : ZelmBitmap32_SourceBytes(uiType);
}

}  // namespace

// Whole rows of 32-bit pixels copied by the firmware's loop table; false
// when there is no table (desktop build) or it is not filled, and for a
// bitmap copied onto itself, which only the template copy orders safely.
bool ZelmBitmap32_TableCopy(Zelm_Bitmap* pkDest, Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight,
                            Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY) {
#ifdef ONDRIVEL_FIRMWARE
  if (!neonloops_blit_argb32_argb32 || pkSource->m_pkData == pkDest->m_pkData) return false;
  Zelm_OffsetARGB32 pS, pD;
  A32::GetOffset(pkSource, static_cast<Zov_Int>(uiSrcX), static_cast<Zov_Int>(uiSrcY), pS);
  A32::GetOffset(pkDest, iDstX, iDstY, pD);
  neonloops_blit_argb32_argb32(pD, pS, pkDest->m_uiPitch, pkSource->m_uiPitch, uiWidth, uiHeight);
  return true;
#else
  (void)pkDest, (void)pkSource, (void)uiWidth, (void)uiHeight, (void)uiSrcX, (void)uiSrcY, (void)iDstX, (void)iDstY;
  return false;
#endif
}

// One colour word stored into every pixel of a rectangle by the loop table.
bool ZelmBitmap32_TableFill(Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX, Zov_Int iY,
                            Zov_UInt uiColor) {
#ifdef ONDRIVEL_FIRMWARE
  if (!neonloops_fill_argb32) return false;
  Zelm_OffsetARGB32 pD;
  A32::GetOffset(pkDest, iX, iY, pD);
  neonloops_fill_argb32(pD, pkDest->m_uiPitch, uiColor, uiWidth, uiHeight);
  return true;
#else
  (void)pkDest, (void)uiWidth, (void)uiHeight, (void)iX, (void)iY, (void)uiColor;
  return false;
#endif
}

void Zelm_BitmapARGB32::Blit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                             Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha,
                             Zelm_Color cColorKey) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::BlitFromRunLength<A32>(this, pkSource, false, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha);
    return;
  }
  const Zov_UInt uiBytes = SourceBytes(uiType);
  if (!ZelmBitmap32_PrepareBlit(this, pkSource, uiBytes, ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY))
    return;
  const Zov_Flag ulExtra = ulFlags & ~static_cast<Zov_Flag>(BLIT_NOCLIP);
  switch (uiType) {
    case Zelm::BM_RGB32:
      // Opaque whatever its top byte holds: 0xFF000000 | colour, blended by
      // the global alpha alone.
      BlitFrom<A_RGB32, A32>::Blit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags,
                                       ubAlpha, cColorKey);
      break;
    case Zelm::BM_ARGB32:
      if (ubAlpha == 255 && !(ulFlags & BLIT_COLORKEY)) {
        // A copy, alpha included (the template loop copies also when other
        // flags are set, and so does the table when the source is opaque).
        if ((ulExtra == 0 || !pkSource->HasAlpha()) && ZelmBitmap32_TableAllowed(this, ulFlags) &&
            ZelmBitmap32_TableCopy(this, pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY))
          return;
        BlitFrom<A32, A32>::Blit_Cpy(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
      } else {
        BlitFrom<A32, A32>::Blit_Int(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha,
                                     cColorKey);
      }
      break;
    case Zelm::BM_ALPHA8:
      // Opaque grey at 255; below it the grey is its own alpha.
      WideBlitFrom<GreyWithAlpha, ZelmBitmap32_OpaqueStore<false>>::Blit_Int(
          pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
      break;
    case Zelm::BM_RGB565:
      BlitFrom<A565, A32>::Blit_RGB(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha,
                                    cColorKey);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      // The decoded value drawn as an A8 grey of that value.
      WideBlitFrom<ZelmBitmap32_WideSource<A52, false>, ZelmBitmap32_OpaqueStore<false>>::Blit_Int(
          pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha, cColorKey);
      break;
#endif
    default:
      break;
  }
}

void Zelm_BitmapARGB32::BlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                  Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                  Zov_UByte ubAlpha) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  // Run-length sources carry their own alpha in the palette; an alpha
  // bitmap plays no part.
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::BlitFromRunLength<A32>(this, pkSource, true, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha);
    return;
  }
  if (!pkAlpha) pkAlpha = pkSource;
  const Zov_UInt uiMaskType = pkAlpha->m_uiType;
  // Only ARGB32 alpha bytes and A8 bytes are alpha bitmaps here; any other
  // type (an RGB32 or RGB565 source standing for its own missing alpha
  // bitmap among them) draws nothing rather than being read as one.
  if (uiMaskType != Zelm::BM_ARGB32 && uiMaskType != Zelm::BM_ALPHA8 && !ZelmBitmap32_IsA5_2(uiMaskType)) return;
  const Zov_UInt uiMaskBytes = uiMaskType == Zelm::BM_ARGB32 ? 4 : 1;
  if (!ZelmBitmap32_ReadableAs(pkAlpha, uiMaskBytes)) return;
  if (!ZelmBitmap32_PrepareBlit(this, pkSource, SourceBytes(uiType), ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                iDstX, iDstY))
    return;
  // The alpha bitmap is read at the source position: where it is smaller
  // than the source rectangle, the blit ends with it.
  if (!ZelmBlit_ClipToReadable(pkAlpha, uiMaskBytes, uiSrcX, uiSrcY, uiWidth, uiHeight)) return;
#define ZELM_ARGS pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha
  switch (uiType) {
    case Zelm::BM_RGB32:
      WithMaskOrA5_2(uiMaskType,
                     [&](auto kMask) { AlphaBlitFrom<A_RGB32, decltype(kMask), A32>::Blit_Int(ZELM_ARGS); });
      break;
    case Zelm::BM_ARGB32:
      WithMaskOrA5_2(uiMaskType, [&](auto kMask) { AlphaBlitFrom<A32, decltype(kMask), A32>::Blit_Int(ZELM_ARGS); });
      break;
    case Zelm::BM_ALPHA8:
      WithMaskOrA5_2(uiMaskType, [&](auto kMask) { AlphaBlitFrom<AA8, decltype(kMask), A32>::Blit_RGB(ZELM_ARGS); });
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      // The decoded grey through any alpha bitmap (itself when none).
      WithMaskOrA5_2(uiMaskType, [&](auto kMask) { AlphaBlitFrom<A52, decltype(kMask), A32>::Blit_RGB(ZELM_ARGS); });
      break;
#endif
    case Zelm::BM_RGB565:
      if (ZelmBitmap32_IsA5_2(uiMaskType))
        AlphaBlitFrom<A565, A52, A32>::Blit_RGB(ZELM_ARGS);
      else if (uiMaskType == Zelm::BM_ALPHA8 && (ulFlags & BLIT_COPY_ONLY_ALPHA))
        AlphaBlitFrom<A565, AA8, A32>::Blit_RGBCopyAlpha(ZELM_ARGS);
      else
        WithMask(uiMaskType, [&](auto kMask) {
          WideAlphaBlitFrom<Wide565, decltype(kMask), A32>::Blit_Int(ZELM_ARGS);
        });
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapARGB32::BlitColor(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                  Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol,
                                  Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  if (uiType != Zelm::BM_ARGB32 && uiType != Zelm::BM_ALPHA8 && !ZelmBitmap32_IsA5_2(uiType)) return;
  if (!ZelmBitmap32_PrepareBlit(this, pkSource, SourceBytes(uiType), ulFlags, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                iDstX, iDstY))
    return;
  if (ZelmBitmap32_IsA5_2(uiType))
    BlitFrom<A52, A32>::Blit_ColorInt(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol, ubAlpha);
  else if (uiType == Zelm::BM_ARGB32)
    BlitFrom<A32, A32>::Blit_ColorInt(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol, ubAlpha);
  else
    BlitFrom<AA8, A32>::Blit_ColorInt(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, clCol, ubAlpha);
}

void Zelm_BitmapARGB32::FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1,
                                 Zelm_ColorARGB32 clColor, Zov_Flag ulFlags) {
  if (!ZelmBitmap32_PrepareFill(this, ulFlags, uiWidth, uiHeight, iX1, iY1)) return;
  if (ZelmBitmap32_TableFillCopy(this, uiWidth, uiHeight, iX1, iY1, clColor, ulFlags)) return;
  BlitFrom<A32, A32>::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor, ulFlags);
}
