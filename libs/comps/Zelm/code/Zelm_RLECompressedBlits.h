// Drawing of precompiled run-length images straight from their token stream
// into a destination bitmap, without expanding them into pixels first.
//
// The lowest layer reads tokens (SkipPixels steps over source pixels,
// WritePixels decodes and writes them, every source pixel as a block of
// whole destination pixels, WritePixel writes one block under the alpha
// rules). Above it the driver Blit_ARGB32RLE clips a blit, optionally
// magnified by whole multiples, against the destination's clip rectangle
// and draws the visible part row by row; the entry operations lock the
// source and pick the driver instance from the global alpha; the destination
// formats reach all of it through BlitFromRunLength and
// StretchBlitFromRunLength.
//
// The stream is read as untrusted: the image is checked before anything is
// drawn (header, unit width, palette and token start inside the data), and
// the cursor carries the end of the data and the palette size, so a token
// that would run past the data or a palette index outside the palette ends
// the decoding there: what was drawn stays, the rest of the area keeps its
// pixels.
#ifndef ZELM_RLECOMPRESSEDBLITS_H
#define ZELM_RLECOMPRESSEDBLITS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_BitmapRGB32RLE.h"
#include "Zelm_PixelARGB32_Access.h"

enum RLECurDecompresstoken : Zov_UByte {
  RLECURDECOMPRESSTOKEN_GETNEXT = 0,  // the next token must be read first
  RLECURDECOMPRESSTOKEN_ABS = 1,      // a literal is current
  RLECURDECOMPRESSTOKEN_RLE = 2,      // a run is current
  RLECURDECOMPRESSTOKEN_END = 3       // the end (or a broken token) was read: nothing more is read or written
};

// The decoding position of one blit. Between calls a current token always
// has position < count; a used-up token is dropped at once.
template <class tUnit>
struct Zelm_RLECursor {
  typedef tUnit Unit;
  // Next unit to read; on a run its palette index, on a literal its first
  // index.
  const tUnit* pubyCurRLEDataByte;
  RLECurDecompresstoken eCurrentToken;
  Zov_UInt CurrentTokenDataposition;  // pixels of the token already consumed
  Zov_UInt CurrentTokenDatacount;     // pixels in the token
  const tUnit* pubyEnd;               // one behind the last whole unit of the image data
  const Zov_UByte* pubPalette;        // 0xAARRGGBB entries, little-endian
  Zov_UInt uiPaletteColorCount;
};
typedef Zelm_RLECursor<uint8_t> RLE8CurDecompressInfo;
typedef Zelm_RLECursor<uint16_t> RLE16CurDecompressInfo;

class Zelm_RLECompressedBlits {
 public:
  // What the drawing needs of an image, taken from its header once the
  // header has been checked against the data's size.
  struct ImageView {
    const Zov_UByte* pubPalette;
    Zov_UInt uiPaletteColorCount;
    const Zov_UByte* pubStream;  // first token unit
    size_t tStreamUnits;         // whole units between the stream start and the data's end
    Zov_UInt uiWidth;
    Zov_UInt uiHeight;
  };

  // True when uiSize bytes at pvImage, on a 32-bit boundary, start with a
  // run-length header with both magics and a unit width of uiUnitBytes (1 or 2) bytes, whose palette
  // lies inside the data and whose token stream starts behind the palette,
  // inside the data, on a whole unit. Nothing of the stream is read here.
  static bool OpenImage(const void* pvImage, Zov_UInt uiSize, Zov_UInt uiUnitBytes, ImageView& rkView);

  // The size of the image data of a run-length source bitmap (0 when it is
  // not one of the run-length classes or its size was never given).
  static Zov_UInt ImageSizeOf(const Zelm_Bitmap* pkSource) {
    const Zelm_BitmapRGB32RLE* pkRLE = dynamic_cast<const Zelm_BitmapRGB32RLE*>(pkSource);
    return pkRLE ? pkRLE->GetImageSize() : 0;
  }

  static bool IsRunLength(const Zelm_Bitmap* pkSource) {
    return pkSource && (pkSource->m_uiType == Zelm::BM_RGB32RLE8 || pkSource->m_uiType == Zelm::BM_RGB32RLE16);
  }

  template <class tCursor>
  static void InitCursor(const ImageView& rkView, tCursor& rkCursor) {
    rkCursor.pubyCurRLEDataByte = reinterpret_cast<const typename tCursor::Unit*>(rkView.pubStream);
    rkCursor.eCurrentToken = RLECURDECOMPRESSTOKEN_GETNEXT;
    rkCursor.CurrentTokenDataposition = 0;
    rkCursor.CurrentTokenDatacount = 0;
    rkCursor.pubyEnd = rkCursor.pubyCurRLEDataByte + rkView.tStreamUnits;
    rkCursor.pubPalette = rkView.pubPalette;
    rkCursor.uiPaletteColorCount = rkView.uiPaletteColorCount;
  }

  // --- Tokens ----------------------------------------------------------------

  // Consumes ulCount source pixels without writing anything. A count of 0
  // reads nothing.
  template <class RLECurDecompressInfo>
  static void SkipPixels(uint64_t ulCount, RLECurDecompressInfo& rkCur) {
    if (rkCur.eCurrentToken == RLECURDECOMPRESSTOKEN_END) return;
    while (ulCount > 0) {
      if (rkCur.eCurrentToken == RLECURDECOMPRESSTOKEN_GETNEXT && !ReadToken(rkCur)) return;
      const Zov_UInt uiAvail = rkCur.CurrentTokenDatacount - rkCur.CurrentTokenDataposition;
      if (ulCount < uiAvail) {
        rkCur.CurrentTokenDataposition += static_cast<Zov_UInt>(ulCount);
        return;
      }
      ulCount -= uiAvail;
      DropToken(rkCur);
    }
  }

  // Consumes uiCount source pixels exactly as SkipPixels does and writes
  // each as a block of usXMag x usYMag destination pixels, the first with
  // its top-left pixel at (uiX, uiY), each further one usXMag pixels right
  // of the one before. The caller keeps every block inside the destination.
  template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class RLECurDecompressInfo, class P2, class O2, class A2>
  static void WritePixels(Zov_UInt uiCount, RLECurDecompressInfo& rkCur, Zelm_Bitmap* pkDest, Zov_UInt uiX,
                          Zov_UInt uiY, Zov_UByte ubAlpha, uint16_t usXMag, uint16_t usYMag) {
    if (rkCur.eCurrentToken == RLECURDECOMPRESSTOKEN_END || uiCount == 0) return;
    O2 kLine =
        reinterpret_cast<O2>(static_cast<Zov_UByte*>(pkDest->m_pkData) + static_cast<size_t>(uiY) * pkDest->m_uiPitch +
                             static_cast<size_t>(uiX) * sizeof(P2));
    while (uiCount > 0) {
      if (rkCur.eCurrentToken == RLECURDECOMPRESSTOKEN_GETNEXT && !ReadToken(rkCur)) return;
      const Zov_UInt uiPos = rkCur.CurrentTokenDataposition;
      const Zov_UInt uiAvail = rkCur.CurrentTokenDatacount - uiPos;
      const Zov_UInt uiNow = uiCount < uiAvail ? uiCount : uiAvail;
      if (rkCur.eCurrentToken == RLECURDECOMPRESSTOKEN_RLE) {
        // One colour for the whole run: looked up once.
        Zov_UInt uiARGB;
        if (!PaletteColor(rkCur, *rkCur.pubyCurRLEDataByte, uiARGB)) return;
        const P2 kColor = ColorToPixel<P2, A2>(uiARGB);
        const Zov_UByte ubPixelAlpha = static_cast<Zov_UByte>(uiARGB >> 24);
        const Zov_UInt a = EffectiveAlpha<tpl_bApplyGlobalAlpha>(ubPixelAlpha, ubAlpha);
        if (a == 0) {
          kLine += static_cast<size_t>(uiNow) * usXMag;
        } else if (a == 255 && usXMag == 1 && usYMag == 1) {
          for (Zov_UInt i = 0; i < uiNow; ++i) A2::PutPixel(kLine++, kColor);
        } else {
          for (Zov_UInt i = 0; i < uiNow; ++i)
            kLine = WritePixel<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, P2, O2, A2>(pkDest, kLine, kColor, ubPixelAlpha,
                                                                                    ubAlpha, usXMag, usYMag);
        }
      } else {
        const typename RLECurDecompressInfo::Unit* pIndex = rkCur.pubyCurRLEDataByte + uiPos;
        for (Zov_UInt i = 0; i < uiNow; ++i) {
          Zov_UInt uiARGB;
          if (!PaletteColor(rkCur, pIndex[i], uiARGB)) return;
          kLine = WritePixel<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, P2, O2, A2>(
              pkDest, kLine, ColorToPixel<P2, A2>(uiARGB), static_cast<Zov_UByte>(uiARGB >> 24), ubAlpha, usXMag,
              usYMag);
        }
      }
      if (uiCount < uiAvail) {
        rkCur.CurrentTokenDataposition += uiCount;
        return;
      }
      uiCount -= uiAvail;
      DropToken(rkCur);
    }
  }

  // One block of usXMag x usYMag pixels at kDstLine. The effective alpha is
  // the palette alpha, times the global alpha when that is applied; 0 leaves
  // the block, 255 stores the colour without reading the destination, other
  // values blend. Returns the address usXMag pixels right of kDstLine.
  template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class P2, class O2, class A2>
  static O2 WritePixel(Zelm_Bitmap* pkDest, O2 kDstLine, P2 BlendColor, Zov_UByte ubPixelAlpha, Zov_UByte ubGlobalAlpha,
                       uint16_t usXMag, uint16_t usYMag) {
    const Zov_UInt a = EffectiveAlpha<tpl_bApplyGlobalAlpha>(ubPixelAlpha, ubGlobalAlpha);
    if (a == 0) return kDstLine + usXMag;
    if (usXMag == 1 && usYMag == 1) {
      if (a == 255)
        A2::PutPixel(kDstLine, BlendColor);
      else
        Blend<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, P2, O2, A2>(kDstLine, BlendColor, a, ubGlobalAlpha);
      return kDstLine + 1;
    }
    Zov_UByte* pubRow = reinterpret_cast<Zov_UByte*>(kDstLine);
    for (Zov_UInt r = 0; r < usYMag; ++r, pubRow += pkDest->m_uiPitch) {
      O2 kPixel = reinterpret_cast<O2>(pubRow);
      for (Zov_UInt c = 0; c < usXMag; ++c, ++kPixel) {
        if (a == 255)
          A2::PutPixel(kPixel, BlendColor);
        else
          Blend<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, P2, O2, A2>(kPixel, BlendColor, a, ubGlobalAlpha);
      }
    }
    return kDstLine + usXMag;
  }

  // A palette colour as a destination pixel (its alpha left out).
  template <class P2, class A2>
  static P2 ColorToPixel(Zov_UInt uiARGB) {
    return static_cast<P2>(A2::PixelFromRGB(static_cast<Zov_UByte>(uiARGB >> 16), static_cast<Zov_UByte>(uiARGB >> 8),
                                            static_cast<Zov_UByte>(uiARGB)));
  }

  // The palette alpha, times the global alpha when that is applied
  // (floor of the product / 255).
  template <bool tpl_bApplyGlobalAlpha>
  static Zov_UInt EffectiveAlpha(Zov_UByte ubPixelAlpha, Zov_UByte ubGlobalAlpha) {
    return tpl_bApplyGlobalAlpha ? Zelm_div255(static_cast<Zov_UInt>(ubPixelAlpha) * ubGlobalAlpha) : ubPixelAlpha;
  }

  // A translucent effective alpha a (1 to 254).
  template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class P2, class O2, class A2>
  static void Blend(O2 kPixel, P2 BlendColor, Zov_UInt a, Zov_UByte ubGlobalAlpha) {
    if (!tpl_bApplyGlobalAlpha && !tpl_bBlendPixels)
      // A plain blit at full global alpha: the colour at full strength.
      A2::BlendPixelSrcAlpha(kPixel, BlendColor, ubGlobalAlpha);
    else
      A2::BlendPixel(kPixel, BlendColor, static_cast<Zov_UByte>(a));
  }

  // --- The driver --------------------------------------------------------------

  // Draws the uiWidth x uiHeight source rectangle at (uiSrcX, uiSrcY) of the
  // image (uiImageSize bytes at pvImage) with the block of its first pixel
  // at (iDstX, iDstY), every source pixel a block of usXMag x usYMag
  // destination pixels, clipped exactly at the destination's clip rectangle
  // (and its pixels). A source rectangle not wholly inside the image, a
  // magnification of 0 and an image that fails OpenImage draw nothing. All
  // geometry is computed in 64 bits.
  template <bool tpl_bApplyGlobalAlpha, bool tpl_bBlendPixels, class RLECurDecompressInfo, class RLEDataType, class P2,
            class O2, class A2>
  static void Blit_ARGB32RLE(const void* pvImage, Zov_UInt uiImageSize, Zelm_Bitmap* pkDest, Zov_UInt uiWidth,
                             Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                             Zov_UByte ubAlpha, uint16_t usXMag, uint16_t usYMag) {
    ImageView kView;
    if (!OpenImage(pvImage, uiImageSize, sizeof(RLEDataType), kView)) return;
    if (!DestinationWritable(pkDest, sizeof(P2))) return;
    if (usXMag == 0 || usYMag == 0 || uiWidth == 0 || uiHeight == 0) return;
    // The source rectangle is tested, not clipped.
    if ((uiSrcX & 0x80000000u) || (uiSrcY & 0x80000000u)) return;
    if (static_cast<uint64_t>(uiSrcX) + uiWidth > kView.uiWidth ||
        static_cast<uint64_t>(uiSrcY) + uiHeight > kView.uiHeight)
      return;
    Axis kX, kY;
    if (!ClipAxis(iDstX, uiWidth, usXMag, ClipMin(pkDest->m_uiClipMinX),
                  ClipMax(pkDest->m_uiClipMaxX, pkDest->m_uiWidth), kX) ||
        !ClipAxis(iDstY, uiHeight, usYMag, ClipMin(pkDest->m_uiClipMinY),
                  ClipMax(pkDest->m_uiClipMaxY, pkDest->m_uiHeight), kY))
      return;

    RLECurDecompressInfo kCur;
    InitCursor(kView, kCur);
    // No row index: the first visible pixel is reached by skipping every
    // pixel before it, and so is the start of each next visible row.
    const uint64_t ulImageWidth = kView.uiWidth;
    SkipPixels((static_cast<uint64_t>(uiSrcY) + kY.uiFirst) * ulImageWidth + uiSrcX + kX.uiFirst, kCur);
    const uint64_t ulRowSkip = ulImageWidth - kX.uiCount;
    Zov_UInt uiY = kY.uiPos;
    auto Band = [&](uint16_t usHeight) {
      Zov_UInt uiX = kX.uiPos;
      if (kX.usHead) {
        WritePixels<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, RLECurDecompressInfo, P2, O2, A2>(
            1, kCur, pkDest, uiX, uiY, ubAlpha, kX.usHead, usHeight);
        uiX += kX.usHead;
      }
      WritePixels<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, RLECurDecompressInfo, P2, O2, A2>(
          kX.uiFull, kCur, pkDest, uiX, uiY, ubAlpha, usXMag, usHeight);
      uiX += kX.uiFull * usXMag;
      if (kX.usTail)
        WritePixels<tpl_bApplyGlobalAlpha, tpl_bBlendPixels, RLECurDecompressInfo, P2, O2, A2>(
            1, kCur, pkDest, uiX, uiY, ubAlpha, kX.usTail, usHeight);
      uiY += usHeight;
    };
    if (kY.usHead) {
      Band(kY.usHead);
      SkipPixels(ulRowSkip, kCur);
    }
    for (Zov_UInt r = 0; r < kY.uiFull && kCur.eCurrentToken != RLECURDECOMPRESSTOKEN_END; ++r) {
      Band(usYMag);
      SkipPixels(ulRowSkip, kCur);
    }
    if (kY.usTail) Band(kY.usTail);
  }

  // --- Entry operations ----------------------------------------------------------
  // Lock the source, draw with the instance that applies the global alpha
  // unless it is 255, unlock with (0, 0, 0, 0). A source whose image cannot
  // be locked draws nothing and is unlocked all the same.

  template <class P2, class O2, class A2>
  static void Blit_ARGB32RLE8(Zelm_Bitmap* pkSourceRGB32RLE8, Zelm_Bitmap* pkDestRGB32, Zov_UInt uiWidth,
                              Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                              Zov_UByte ubAlpha) {
    Entry<false, RLE8CurDecompressInfo, P2, O2, A2>(pkSourceRGB32RLE8, pkDestRGB32, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                    iDstX, iDstY, ubAlpha, 1, 1);
  }
  template <class P2, class O2, class A2>
  static void Blit_ARGB32RLE16(Zelm_Bitmap* pkSourceRGB32RLE16, Zelm_Bitmap* pkDestRGB32, Zov_UInt uiWidth,
                               Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                               Zov_UByte ubAlpha) {
    Entry<false, RLE16CurDecompressInfo, P2, O2, A2>(pkSourceRGB32RLE16, pkDestRGB32, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                     iDstX, iDstY, ubAlpha, 1, 1);
  }
  template <class P2, class O2, class A2>
  static void BlitAlpha_ARGB32RLE8(Zelm_Bitmap* pkSourceRGB32RLE8, Zelm_Bitmap* pkDestRGB32, Zov_UInt uiWidth,
                                   Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                                   Zov_UByte ubAlpha) {
    Entry<true, RLE8CurDecompressInfo, P2, O2, A2>(pkSourceRGB32RLE8, pkDestRGB32, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                   iDstX, iDstY, ubAlpha, 1, 1);
  }
  template <class P2, class O2, class A2>
  static void BlitAlpha_ARGB32RLE16(Zelm_Bitmap* pkSourceRGB32RLE16, Zelm_Bitmap* pkDestRGB32, Zov_UInt uiWidth,
                                    Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                                    Zov_UByte ubAlpha) {
    Entry<true, RLE16CurDecompressInfo, P2, O2, A2>(pkSourceRGB32RLE16, pkDestRGB32, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                    iDstX, iDstY, ubAlpha, 1, 1);
  }
  template <class P2, class O2, class A2>
  static void BlitMag_ARGB32RLE8(Zelm_Bitmap* pkSourceRGB32RLE8, Zelm_Bitmap* pkDestRGB32, Zov_UInt uiWidth,
                                 Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                                 Zov_UByte ubAlpha, uint16_t usXMag, uint16_t usYMag) {
    Entry<false, RLE8CurDecompressInfo, P2, O2, A2>(pkSourceRGB32RLE8, pkDestRGB32, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                    iDstX, iDstY, ubAlpha, usXMag, usYMag);
  }
  template <class P2, class O2, class A2>
  static void BlitMag_ARGB32RLE16(Zelm_Bitmap* pkSourceRGB32RLE16, Zelm_Bitmap* pkDestRGB32, Zov_UInt uiWidth,
                                  Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                                  Zov_UByte ubAlpha, uint16_t usXMag, uint16_t usYMag) {
    Entry<false, RLE16CurDecompressInfo, P2, O2, A2>(pkSourceRGB32RLE16, pkDestRGB32, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                     iDstX, iDstY, ubAlpha, usXMag, usYMag);
  }
  template <class P2, class O2, class A2>
  static void BlitMagAlpha_ARGB32RLE8(Zelm_Bitmap* pkSourceRGB32RLE8, Zelm_Bitmap* pkDestRGB32, Zov_UInt uiWidth,
                                      Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                                      Zov_UByte ubAlpha, uint16_t usXMag, uint16_t usYMag) {
    Entry<true, RLE8CurDecompressInfo, P2, O2, A2>(pkSourceRGB32RLE8, pkDestRGB32, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                   iDstX, iDstY, ubAlpha, usXMag, usYMag);
  }
  template <class P2, class O2, class A2>
  static void BlitMagAlpha_ARGB32RLE16(Zelm_Bitmap* pkSourceRGB32RLE16, Zelm_Bitmap* pkDestRGB32, Zov_UInt uiWidth,
                                       Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX,
                                       Zov_Int iDstY, Zov_UByte ubAlpha, uint16_t usXMag, uint16_t usYMag) {
    Entry<true, RLE16CurDecompressInfo, P2, O2, A2>(pkSourceRGB32RLE16, pkDestRGB32, uiWidth, uiHeight, uiSrcX, uiSrcY,
                                                    iDstX, iDstY, ubAlpha, usXMag, usYMag);
  }

  // --- What the destination formats call ---------------------------------------

  // Blit (bBlendPixels false) and BlitAlpha (true) of a run-length source:
  // clipped by ClipBlitrect unless BLIT_NOCLIP is given (a failed clip does
  // not lock the source); the colour key, the other flags and an alpha
  // bitmap play no part.
  template <class A2>
  static void BlitFromRunLength(Zelm_Bitmap* pkDest, Zelm_Bitmap* pkSource, bool bBlendPixels, Zov_UInt uiWidth,
                                Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                                Zov_Flag ulFlags, Zov_UByte ubAlpha) {
    if (!(ulFlags & Zelm_Bitmap::BLIT_NOCLIP) &&
        !pkDest->ClipBlitrect(pkSource, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY))
      return;
    Dispatch<A2>(pkDest, pkSource, bBlendPixels, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, 1, 1);
  }

  // StretchBlit (bBlendPixels false) and StretchBlitAlpha (true) of a
  // run-length source: every source pixel becomes a block of the whole
  // multiples uiDstWidth / uiSrcWidth by uiDstHeight / uiSrcHeight (up to
  // 65535 each); a zero source size draws nothing and locks nothing. The
  // driver clips.
  template <class A2>
  static void StretchBlitFromRunLength(Zelm_Bitmap* pkDest, Zelm_Bitmap* pkSource, bool bBlendPixels,
                                       Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
                                       Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY,
                                       Zov_UByte ubAlpha) {
    if (uiSrcWidth == 0 || uiSrcHeight == 0) return;
    Dispatch<A2>(pkDest, pkSource, bBlendPixels, uiSrcWidth, uiSrcHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha,
                 Magnification(uiDstWidth, uiSrcWidth), Magnification(uiDstHeight, uiSrcHeight));
  }

  // The whole multiple of uiSrc that fits in uiDst, saturated at 65535
  // (cutting it to 16 bits would turn 65536 into 0).
  static uint16_t Magnification(Zov_UInt uiDst, Zov_UInt uiSrc) {
    const Zov_UInt uiMag = uiDst / uiSrc;
    return static_cast<uint16_t>(uiMag > 0xFFFFu ? 0xFFFFu : uiMag);
  }

 private:
  // One axis of the clipped blit: the first visible source pixel of the
  // rectangle (uiFirst), how many are visible (uiCount), the destination
  // coordinate of the first visible destination pixel (uiPos), the visible
  // size of a partly clipped first (usHead) and last (usTail) source pixel
  // (0 = whole or absent), and the number of whole blocks between them.
  struct Axis {
    Zov_UInt uiFirst;
    Zov_UInt uiCount;
    Zov_UInt uiPos;
    uint16_t usHead;
    uint16_t usTail;
    Zov_UInt uiFull;
  };

  static int64_t ClipMin(Zov_UInt uiClip) {
    const int64_t l = static_cast<Zov_Int>(uiClip);
    return l < 0 ? 0 : l;
  }
  static int64_t ClipMax(Zov_UInt uiClip, Zov_UInt uiSize) {
    const int64_t l = static_cast<Zov_Int>(uiClip);
    return l < static_cast<int64_t>(uiSize) ? l : static_cast<int64_t>(uiSize) - 1;
  }

  // False when nothing of the uiCount blocks of size uiMag from lStart lies
  // in lMin..lMax.
  static bool ClipAxis(int64_t lStart, Zov_UInt uiCount, Zov_UInt uiMag, int64_t lMin, int64_t lMax, Axis& rk) {
    const int64_t lMag = uiMag;
    const int64_t lEnd = lStart + static_cast<int64_t>(uiCount) * lMag - 1;
    const int64_t lLeft = lStart > lMin ? lStart : lMin;
    const int64_t lRight = lEnd < lMax ? lEnd : lMax;
    if (lLeft > lRight) return false;
    const int64_t lFirst = (lLeft - lStart) / lMag, lLast = (lRight - lStart) / lMag;
    const int64_t lFirstStart = lStart + lFirst * lMag, lLastStart = lStart + lLast * lMag;
    rk.uiFirst = static_cast<Zov_UInt>(lFirst);
    rk.uiCount = static_cast<Zov_UInt>(lLast - lFirst + 1);
    rk.uiPos = static_cast<Zov_UInt>(lLeft);
    rk.usHead = 0;
    rk.usTail = 0;
    if (lFirst == lLast) {
      // One source pixel, possibly cut on both sides.
      if (lLeft != lFirstStart || lRight != lFirstStart + lMag - 1)
        rk.usHead = static_cast<uint16_t>(lRight - lLeft + 1);
    } else {
      if (lLeft != lFirstStart) rk.usHead = static_cast<uint16_t>(lFirstStart + lMag - lLeft);
      if (lRight != lLastStart + lMag - 1) rk.usTail = static_cast<uint16_t>(lRight - lLastStart + 1);
    }
    rk.uiFull = rk.uiCount - (rk.usHead ? 1u : 0u) - (rk.usTail ? 1u : 0u);
    return true;
  }

  static bool DestinationWritable(const Zelm_Bitmap* pkDest, size_t tPixelBytes) {
    return pkDest && pkDest->m_pkData && pkDest->m_ubBBT != Zelm::BBT_ROM &&
           static_cast<uint64_t>(pkDest->m_uiWidth) * tPixelBytes <= pkDest->m_uiPitch;
  }

  // Reads the token at the cursor. A token that does not fit in the data
  // ends the decoding like the end marker.
  template <class RLECurDecompressInfo>
  static bool ReadToken(RLECurDecompressInfo& rkCur) {
    const typename RLECurDecompressInfo::Unit* p = rkCur.pubyCurRLEDataByte;
    const size_t tLeft = static_cast<size_t>(rkCur.pubyEnd - p);
    rkCur.CurrentTokenDataposition = 0;
    rkCur.CurrentTokenDatacount = 0;
    // Every token, the end marker included, has at least two units.
    if (tLeft < 2) {
      rkCur.eCurrentToken = RLECURDECOMPRESSTOKEN_END;
      return false;
    }
    if (p[0] != 0) {
      rkCur.eCurrentToken = RLECURDECOMPRESSTOKEN_RLE;
      rkCur.CurrentTokenDatacount = p[0];
      rkCur.pubyCurRLEDataByte = p + 1;
      return true;
    }
    if (p[1] == 0 || p[1] > tLeft - 2) {
      rkCur.eCurrentToken = RLECURDECOMPRESSTOKEN_END;
      rkCur.pubyCurRLEDataByte = p + 1;
      return false;
    }
    rkCur.eCurrentToken = RLECURDECOMPRESSTOKEN_ABS;
    rkCur.CurrentTokenDatacount = p[1];
    rkCur.pubyCurRLEDataByte = p + 2;
    return true;
  }

  template <class RLECurDecompressInfo>
  static void DropToken(RLECurDecompressInfo& rkCur) {
    rkCur.pubyCurRLEDataByte +=
        rkCur.eCurrentToken == RLECURDECOMPRESSTOKEN_ABS ? static_cast<size_t>(rkCur.CurrentTokenDatacount) : 1u;
    rkCur.eCurrentToken = RLECURDECOMPRESSTOKEN_GETNEXT;
    rkCur.CurrentTokenDataposition = 0;
    rkCur.CurrentTokenDatacount = 0;
  }

  // The palette colour of uiIndex; an index outside the palette ends the
  // decoding.
  template <class RLECurDecompressInfo>
  static bool PaletteColor(RLECurDecompressInfo& rkCur, Zov_UInt uiIndex, Zov_UInt& ruiARGB) {
    if (uiIndex >= rkCur.uiPaletteColorCount) {
      rkCur.eCurrentToken = RLECURDECOMPRESSTOKEN_END;
      return false;
    }
    // The palette need not be 4-byte aligned in the image's memory.
    std::memcpy(&ruiARGB, rkCur.pubPalette + static_cast<size_t>(uiIndex) * 4, 4);
    return true;
  }

  template <bool tpl_bBlendPixels, class RLECurDecompressInfo, class P2, class O2, class A2>
  static void Entry(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkDest, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                    Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_UByte ubAlpha, uint16_t usXMag,
                    uint16_t usYMag) {
    typedef typename RLECurDecompressInfo::Unit Unit;
    const void* pvImage = pkSource->Lock();
    if (pvImage) {
      const Zov_UInt uiSize = ImageSizeOf(pkSource);
      if (ubAlpha == 255)
        Blit_ARGB32RLE<false, tpl_bBlendPixels, RLECurDecompressInfo, Unit, P2, O2, A2>(
            pvImage, uiSize, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, usXMag, usYMag);
      else
        Blit_ARGB32RLE<true, tpl_bBlendPixels, RLECurDecompressInfo, Unit, P2, O2, A2>(
            pvImage, uiSize, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha, usXMag, usYMag);
    }
    pkSource->Unlock(0, 0, 0, 0);
  }

  template <class A2>
  static void Dispatch(Zelm_Bitmap* pkDest, Zelm_Bitmap* pkSource, bool bBlendPixels, Zov_UInt uiWidth,
                       Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY,
                       Zov_UByte ubAlpha, uint16_t usXMag, uint16_t usYMag) {
    typedef typename A2::Pixel P2;
    typedef typename A2::Offset O2;
    const bool b16 = pkSource->m_uiType == Zelm::BM_RGB32RLE16;
    if (bBlendPixels) {
      if (b16)
        BlitMagAlpha_ARGB32RLE16<P2, O2, A2>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha,
                                             usXMag, usYMag);
      else
        BlitMagAlpha_ARGB32RLE8<P2, O2, A2>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha,
                                            usXMag, usYMag);
    } else {
      if (b16)
        BlitMag_ARGB32RLE16<P2, O2, A2>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha,
                                        usXMag, usYMag);
      else
        BlitMag_ARGB32RLE8<P2, O2, A2>(pkSource, pkDest, uiWidth, uiHeight, uiSrcX, uiSrcY, iDstX, iDstY, ubAlpha,
                                       usXMag, usYMag);
    }
  }
};

#endif
