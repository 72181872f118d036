// The unscaled blits and the rectangle fill of the ARGB4444 bitmap: each picks,
// by the source's (and the alpha bitmap's) format, the flags and the global
// alpha, the instance of the shared blit loops (Zelm_Blit.h) that draws it,
// with this format's policy (or a view of it) as the destination. Every bitmap
// a loop reads is checked against its memory first, and is read in its own
// format only; a format or pair without a loop draws nothing.
#include "Zelm_BitmapARGB4444.h"
#include "Zelm_BitmapARGB4444_Policies.h"
#include "Zelm_RLECompressedBlits.h"
#include "Zelm_Blit.h"

namespace {

using namespace ZelmSmallFormat;

// A colour key wider than the source's pixels matches none of them (the
// loops compare it cut to the pixel's width otherwise).
template <class tSrc>
Zov_Flag KeyFlags(Zov_Flag ulFlags, Zelm_Color cColorKey) {
  if (static_cast<Zelm_Color>(static_cast<typename tSrc::Pixel>(cColorKey)) != cColorKey)
    ulFlags &= ~static_cast<Zov_Flag>(Zelm_Bitmap::BLIT_COLORKEY);
  return ulFlags;
}

// A source of another format converted pixel by pixel.
template <class tSrc>
void BlitConverted(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                   Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha,
                   Zelm_Color cColorKey) {
  BlitFrom<tSrc, ZelmARGB4444_From<tSrc>>::Blit_Int(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY,
                                                    KeyFlags<tSrc>(ulFlags, cColorKey), ubAlpha, cColorKey);
}

}  // namespace

void Zelm_BitmapARGB4444::Blit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                               Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha,
                               Zelm_Color cColorKey) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::BlitFromRunLength<A4444>(this, pkSource, false, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX,
                                                      iDstY, ulFlags, ubAlpha);
    return;
  }
  if (!ZelmBitmap32_PrepareBlit(this, pkSource, ZelmBitmap32_SourceBytes(uiType), ulFlags, uiWidth, uiHeight, uiSrcX,
                                uiSrcY, iDstX, iDstY, 2))
    return;
#define ZELM_ARGS pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ulFlags, ubAlpha, cColorKey
  switch (uiType) {
    case Zelm::BM_RGB32:
      BlitConverted<A_RGB32>(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB32:
      BlitConverted<A32>(ZELM_ARGS);
      break;
    case Zelm::BM_ALPHA8:
      BlitConverted<AA8>(ZELM_ARGS);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      // Drawn as an A8 byte of the decoded value.
      BlitConverted<A52>(ZELM_ARGS);
      break;
#endif
    case Zelm::BM_RGB565:
      BlitConverted<A565>(ZELM_ARGS);
      break;
    case Zelm::BM_ARGB4444:
      if (ubAlpha == 255 && (ulFlags & ~static_cast<Zov_Flag>(BLIT_NOCLIP)) == 0)
        BlitFrom<A4444, A4444>::Blit_Cpy(pkSource, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY);
      else
        BlitFrom<A4444, A4444>::Blit_Int(ZELM_ARGS);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapARGB4444::BlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                    Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                    Zov_UByte ubAlpha) {
  if (!pkSource) return;
  const Zov_UInt uiType = pkSource->m_uiType;
  // Run-length sources carry their own alpha in the palette; an alpha
  // bitmap plays no part.
  if (Zelm_RLECompressedBlits::IsRunLength(pkSource)) {
    Zelm_RLECompressedBlits::BlitFromRunLength<A4444>(this, pkSource, true, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX,
                                                      iDstY, ulFlags, ubAlpha);
    return;
  }
  // Only an ARGB32 source stands in for a missing alpha bitmap: the other
  // formats have no alpha of their own to read.
  if (!pkAlpha && uiType == Zelm::BM_ARGB32) pkAlpha = pkSource;
  if (!pkAlpha) return;
  const Zov_UInt uiMask = pkAlpha->m_uiType;
  const bool b565 = uiType == Zelm::BM_RGB565;
  // The alpha bitmaps of each source: ARGB32 alpha bytes and A8 bytes, and
  // for RGB565 also ARGB4444 alpha nibbles; each read in its own format.
  const bool bMaskA5_2 = ZelmBitmap32_IsA5_2(uiMask);
  if (uiMask != Zelm::BM_ARGB32 && uiMask != Zelm::BM_ALPHA8 && !bMaskA5_2 && !(b565 && uiMask == Zelm::BM_ARGB4444))
    return;
  const Zov_UInt uiMaskBytes = ZelmBitmap32_SourceBytes(uiMask);
  if (!ZelmBitmap32_ReadableAs(pkAlpha, uiMaskBytes)) return;
  if (uiType == Zelm::BM_ARGB4444) return;  // no loop reads an ARGB4444 source through an alpha bitmap
  if (!ZelmBitmap32_PrepareBlit(this, pkSource, ZelmBitmap32_SourceBytes(uiType), ulFlags, uiWidth, uiHeight, uiSrcX,
                                uiSrcY, iDstX, iDstY, 2))
    return;
  // The alpha bitmap is read at the source position: where it is smaller
  // than the source rectangle, the blit ends with it.
  if (!ZelmBlit_ClipToReadable(pkAlpha, uiMaskBytes, uiSrcX, uiSrcY, uiWidth, uiHeight)) return;
  typedef ZelmARGB4444_RealAlpha D;
#define ZELM_ARGS pkSource, pkAlpha, this, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha
  switch (uiType) {
    case Zelm::BM_RGB32:
      WithMask(
          uiMask, [&](auto kMask) { AlphaBlitFrom<A_RGB32, decltype(kMask), D>::Blit_RGB(ZELM_ARGS); }, false, true);
      break;
    case Zelm::BM_ARGB32:
      WithMask(
          uiMask, [&](auto kMask) { AlphaBlitFrom<A32, decltype(kMask), D>::Blit_RGB(ZELM_ARGS); }, false, true);
      break;
    case Zelm::BM_ALPHA8:
      WithMask(
          uiMask, [&](auto kMask) { AlphaBlitFrom<AA8, decltype(kMask), D>::Blit_RGB(ZELM_ARGS); }, false, true);
      break;
#ifdef ONDRIVEL_DESKTOP
    case Zelm::BM_ALPHA5_2:
      WithMask(
          uiMask, [&](auto kMask) { AlphaBlitFrom<A52, decltype(kMask), D>::Blit_RGB(ZELM_ARGS); }, false, true);
      break;
#endif
    case Zelm::BM_RGB565:
      if (uiMask == Zelm::BM_ALPHA8 && (ulFlags & BLIT_COPY_ONLY_ALPHA))
        AlphaBlitFrom<A565, AA8, D>::Blit_RGBCopyAlpha(ZELM_ARGS);
      else
        WithMask(
            uiMask, [&](auto kMask) { AlphaBlitFrom<A565, decltype(kMask), D>::Blit_RGB(ZELM_ARGS); }, true, true);
      break;
    default:
      break;
  }
#undef ZELM_ARGS
}

void Zelm_BitmapARGB4444::BlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                                    Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol,
                                    Zov_Flag ulFlags, Zov_UByte ubAlpha) {
  if (!pkAlpha) return;
  const Zov_UInt uiType = pkAlpha->m_uiType;
  if (uiType != Zelm::BM_ARGB32 && uiType != Zelm::BM_ALPHA8 && !ZelmBitmap32_IsA5_2(uiType)) return;
  if (!ZelmBitmap32_PrepareBlit(this, pkAlpha, ZelmBitmap32_SourceBytes(uiType), ulFlags, uiWidth, uiHeight, uiSrcX,
                                uiSrcY, iDstX, iDstY, 2))
    return;
  // A coverage of 0 leaves the pixel; elsewhere the colour lies over the
  // pixel's own alpha.
  WithMask(
      uiType,
      [&](auto kCoverage) {
        BlitFrom<decltype(kCoverage), ZelmARGB4444_RealAlpha>::Blit_ColorInt(pkAlpha, this, uiWidth, uiHeight, uiSrcX,
                                                                             uiSrcY, iDstX, iDstY, clCol, ubAlpha);
      },
      false, true);
}

void Zelm_BitmapARGB4444::FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1,
                                   Zelm_ColorARGB32 clColor, Zov_Flag ulFlags) {
  if (!ZelmBitmap32_PrepareFill(this, ulFlags, uiWidth, uiHeight, iX1, iY1, 2)) return;
  // A transparent colour without BLIT_COPY_ONLY_ALPHA leaves the pixels as
  // they are; translucent ones lie over the pixels' own alpha.
  BlitFrom<A4444, ZelmARGB4444_RealAlpha>::Fill_Color(this, uiWidth, uiHeight, iX1, iY1, clColor, ulFlags);
}
