// What the blit dispatch of the RGB555 bitmap shares between its unscaled,
// stretched and rotated operations: the bytes a pixel of the sources it
// reads, and views of the source policies for its bilinear reads.
//
// The views change only how a 2 x 2 block is read: its neighbours are
// clamped to the bitmap (a pixel of the last column is its own right
// neighbour, one of the last row its own lower one), so no sample takes a
// pixel of the next row or of row padding, and a keyed read follows this
// format's rule (three pixels tested, the top-right one standing in for the
// lower-right one). Addressing and every other read stay the base policy's.
#ifndef ZELM_BITMAPRGB555_POLICIES_H
#define ZELM_BITMAPRGB555_POLICIES_H

#ifdef ONDRIVEL_DESKTOP

#include "Zelm_BitmapARGB4444_Policies.h"
#include "Zelm_PixelRGB555_Access.h"
#include "Zelm_RGB565Loops.h"

namespace ZelmRGB555 {

typedef Zelm_PixelRGB555_Access A555;
using ZelmSmallFormat::A32;
using ZelmSmallFormat::A52;
using ZelmSmallFormat::A_RGB32;
using ZelmSmallFormat::AA8;
using ZelmSmallFormat::AlphaBlitFrom;
using ZelmSmallFormat::BlitFrom;
using ZelmSmallFormat::RotAlphaFrom;
using ZelmSmallFormat::RotFrom;
using ZelmSmallFormat::StretchAlphaFrom;
using ZelmSmallFormat::StretchFrom;

// Bytes a pixel of the source formats the RGB555 loops read (RGB32,
// ARGB32, A8, A5_2 and RGB555 itself); 0 for the others.
inline Zov_UInt SourceBytes(Zov_UInt uiType) {
  switch (uiType) {
    case Zelm::BM_RGB555:
      return 2;
    case Zelm::BM_RGB565:
    case Zelm::BM_ARGB4444:
      return 0;
    default:
      return ZelmRGB565_SourceBytes(uiType);
  }
}

// A source (or mask) the loops can read as uiBytes a pixel: it has pixels
// and its rows hold its width of them.
inline bool ReadableAs(const Zelm_Bitmap* pkBitmap, Zov_UInt uiBytes) {
  return pkBitmap && pkBitmap->m_pkData && uiBytes != 0 &&
         static_cast<uint64_t>(pkBitmap->m_uiWidth) * uiBytes <= pkBitmap->m_uiPitch;
}
inline bool Readable(const Zelm_Bitmap* pkBitmap) {
  return pkBitmap && ReadableAs(pkBitmap, SourceBytes(pkBitmap->m_uiType));
}

// tBase with its bilinear reads clamped to the bitmap.
template <class tBase>
class Clamped : public tBase {
 public:
  typedef typename tBase::Pixel Pixel;
  static inline Pixel Blend4(const Zelm_Bitmap* pkBitmap, const Pixel* p, Zov_UByte ubWX, Zov_UByte ubWY) {
    const Pixel *pRight, *pBelow, *pBelowRight;
    if (!ZelmRGB555_Neighbours(pkBitmap, p, pRight, pBelow, pBelowRight)) return 0;
    return static_cast<Pixel>(tBase::MixBilinear(tBase::GetPixel(p), tBase::GetPixel(pRight), tBase::GetPixel(pBelow),
                                                 tBase::GetPixel(pBelowRight), ubWX, ubWY));
  }
  // The keyed bilinear read: false when the top-left, the lower-left or the
  // top-right pixel carries the key (compared as the base's colour-key
  // value against the whole key word); otherwise the block with the
  // top-right pixel in place of the lower-right one.
  static inline bool ColorKeyTest4(const Zelm_Bitmap* pkBitmap, const Pixel* p, Zelm_Color cKey, Pixel& rp00,
                                   Pixel& rp01, Pixel& rp10, Pixel& rp11) {
    const Pixel *pRight, *pBelow, *pBelowRight;
    if (!ZelmRGB555_Neighbours(pkBitmap, p, pRight, pBelow, pBelowRight)) return false;
    rp00 = tBase::GetPixel(p);
    rp10 = tBase::GetPixel(pBelow);
    rp01 = tBase::GetPixel(pRight);
    auto kIsKey = [cKey](Pixel px) { return static_cast<Zelm_Color>(tBase::PixelToColor(px)) == cKey; };
    if (kIsKey(rp00) || kIsKey(rp10) || kIsKey(rp01)) return false;
    rp11 = rp01;
    return true;
  }
};

// The alpha byte of ARGB32 words as a coverage value (nearest and clamped
// bilinear), for the rotated colour blit, which takes its coverage from the
// low byte of a sample.
class ARGB32Coverage : public Clamped<A32> {
 public:
  static inline Zov_UInt GetPixel(const Pixel* p) { return *p >> 24; }
  static inline Zov_UInt Blend4(const Zelm_Bitmap* pkBitmap, const Pixel* p, Zov_UByte ubWX, Zov_UByte ubWY) {
    return Clamped<A32>::Blend4(pkBitmap, p, ubWX, ubWY) >> 24;
  }
};

// The RGB555 destination of the keyed bilinear same-format stretch, whose
// mixed sample is written through MixLinear at the global alpha also when
// that is 255 (one step short of a brighter sample).
class MixAtFull : public A555 {
 public:
  static inline void PutPixel(Offset p, Zov_UInt c) { BlendPixel(p, c, 255); }
};

// Calls fn with the clamped policy of an image source of type uiType read
// converted into RGB555: RGB32, ARGB32 (its alpha is not used), A8 and A5_2
// (their greys). Any other type calls nothing.
template <class tFn>
inline void WithConvertedSource(Zov_UInt uiType, tFn&& fn) {
  switch (uiType) {
    case Zelm::BM_RGB32:
      fn(Clamped<A_RGB32>());
      break;
    case Zelm::BM_ARGB32:
      fn(Clamped<A32>());
      break;
    case Zelm::BM_ALPHA8:
      fn(Clamped<AA8>());
      break;
    case Zelm::BM_ALPHA5_2:
      fn(Clamped<A52>());
      break;
    default:
      break;
  }
}

}  // namespace ZelmRGB555

#endif  // ONDRIVEL_DESKTOP

#endif
