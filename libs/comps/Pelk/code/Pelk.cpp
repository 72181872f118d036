#include "Pelk.h"

#include <cstdarg>
#include <cstdio>

#include "Pelk_Bitmap.h"
#include "Pelk_Decoder.h"
#include "Pelk_RAW.h"
#include "Pelk_RLE.h"
#include "Pelk_WYX.h"
#include "Zelm_Bitmap.h"
#include "Zelm_PixelA8_Access.h"
#include "Zelm_Screen.h"
#include "Zelm_StretchBlitParam.h"
#include "Zov_File.h"
#include "Zov_Platform.h"

#include "Pelk_Bmp.h"
#include "Pelk_Jpeg.h"
#include "Pelk_Png.h"
#include "Pelk_Tga.h"

Pelk_Decoder* Pelk::apkDecoders[DECODERTYPE_QUANTITY] = {};

namespace {

// Creates a decoder in its own slot; a refused allocation leaves it empty.
template <class T>
void Create(Pelk::DecoderType eType) {
  Pelk::apkDecoders[eType] = new T();
}

Zov_UInt g_uiPelkMaxPixels = PELK_MAX_PIXELS;
Pelk::ErrorOutput g_pfnPelkErrorOutput = nullptr;
char g_acPelkLastError[256] = "";
int g_iPelkLoadDepth = 0;  // public load calls in progress (they nest)

// Zelm's blits and stretch parameters take coordinates below 32768.
const Zov_UInt kPelkMaxSide = 32767;

// One public load call. The outermost one starts with an empty reason. A
// failing one gives its own reason when none was noted yet, so the innermost
// account stands (a decoder's, else the call nearest to the failure); the
// outermost hands it to the error output.
class PelkLoadScope {
 public:
  PelkLoadScope() {
    if (g_iPelkLoadDepth++ == 0) g_acPelkLastError[0] = '\0';
  }
  ~PelkLoadScope() { --g_iPelkLoadDepth; }
  bool Result(bool bResult, const char* acFallback) {
    if (!bResult) {
      if (g_acPelkLastError[0] == '\0') Pelk::NoteError("%s", acFallback);
      if (g_iPelkLoadDepth == 1 && g_pfnPelkErrorOutput) g_pfnPelkErrorOutput(g_acPelkLastError);
    }
    return bResult;
  }

 private:
  PelkLoadScope(const PelkLoadScope&) = delete;
  PelkLoadScope& operator=(const PelkLoadScope&) = delete;
};

const char* PelkDecoderName(Pelk_Decoder* pkDecoder) {
  static const char* const aacNames[Pelk::DECODERTYPE_QUANTITY] = {"JPEG", "PNG", "BMP", "TGA",
                                                                   "RLE",  "RAW", "WYX"};
  const Zov_UInt uiType = static_cast<Zov_UInt>(pkDecoder->GetDecoderType());
  return uiType < Pelk::DECODERTYPE_QUANTITY ? aacNames[uiType] : "image";
}

const Zov_UInt* PelkRow(const Zelm_Bitmap* pkBitmap, const Zov_UByte* pubData, Zov_UInt y) {
  return reinterpret_cast<const Zov_UInt*>(pubData + static_cast<size_t>(y) * pkBitmap->GetPitch());
}

// Writes the alpha bytes of the decoded ARGB32 image into the A8 plane:
// copied pixel for pixel from the top-left when bUnscaled, else stretched
// with the sampling of Zelm's stretch blits (nearest, or bilinear with
// BLIT_BILINEAR in ulStretchFlags). False when no pixel could be written.
bool PelkCopyAlpha(Zelm_Bitmap* pkImage, const Zov_UByte* pubImage, Zelm_Bitmap* pkAlpha, bool bUnscaled,
                   Zov_Flag ulStretchFlags) {
  Zov_UByte* pubAlpha = static_cast<Zov_UByte*>(pkAlpha->Lock());
  if (!pubAlpha) return false;
  const Zov_UInt uiPitch = pkAlpha->GetPitch();
  const Zov_UInt uiSrcW = pkImage->GetWidth(), uiSrcH = pkImage->GetHeight();
  if (bUnscaled) {
    // Pixel for pixel from the top-left; a plane larger than the image is
    // transparent beyond it.
    for (Zov_UInt y = 0; y < pkAlpha->GetHeight(); ++y) {
      Zov_UByte* pubDst = pubAlpha + static_cast<size_t>(y) * uiPitch;
      const Zov_UInt* puiSrc = y < uiSrcH ? PelkRow(pkImage, pubImage, y) : nullptr;
      for (Zov_UInt x = 0; x < pkAlpha->GetWidth(); ++x) {
        pubDst[x] = puiSrc && x < uiSrcW ? static_cast<Zov_UByte>(puiSrc[x] >> 24) : 0;
      }
    }
    return true;
  }
  Zov_Fixed fxLeft, fxTop, fxRight, fxBottom, fxDstLeft, fxDstTop, fxDstRight, fxDstBottom, fxDx, fxDy;
  Zov_Int iWidth, iHeight;
  if (!Zelm_StretchBlitParam::CalcParams(pkImage, nullptr, pkAlpha, uiSrcW, uiSrcH, 0, 0, pkAlpha->GetWidth(),
                                         pkAlpha->GetHeight(), 0, 0, ulStretchFlags, fxLeft, fxTop, fxRight,
                                         fxBottom, fxDstLeft, fxDstTop, fxDstRight, fxDstBottom, fxDx, fxDy, iWidth,
                                         iHeight)) {
    return false;
  }
  const bool bBilinear = (ulStretchFlags & Zelm_Bitmap::BLIT_BILINEAR) && uiSrcW > 1 && uiSrcH > 1;
  Zov_Fixed fxY = fxTop;
  for (Zov_Int r = 0; r < iHeight; ++r, fxY += fxDy) {
    const Zov_UInt y0 = static_cast<Zov_UInt>(fxY >> 16);
    const Zov_UInt y1 = y0 + 1 < uiSrcH ? y0 + 1 : y0;
    const Zov_UInt* puiRow0 = PelkRow(pkImage, pubImage, y0);
    const Zov_UInt* puiRow1 = PelkRow(pkImage, pubImage, y1);
    Zov_UByte* pubDst = pubAlpha + static_cast<size_t>((fxDstTop >> 16) + r) * uiPitch + (fxDstLeft >> 16);
    Zov_Fixed fxX = fxLeft;
    for (Zov_Int c = 0; c < iWidth; ++c, fxX += fxDx) {
      const Zov_UInt x0 = static_cast<Zov_UInt>(fxX >> 16);
      if (!bBilinear) {
        pubDst[c] = static_cast<Zov_UByte>(puiRow0[x0] >> 24);
        continue;
      }
      const Zov_UInt x1 = x0 + 1 < uiSrcW ? x0 + 1 : x0;
      pubDst[c] = Zelm_PixelA8_Access::MixBilinear(
          static_cast<Zov_UByte>(puiRow0[x0] >> 24), static_cast<Zov_UByte>(puiRow0[x1] >> 24),
          static_cast<Zov_UByte>(puiRow1[x0] >> 24), static_cast<Zov_UByte>(puiRow1[x1] >> 24),
          static_cast<Zov_UByte>(fxX >> 8), static_cast<Zov_UByte>(fxY >> 8));
    }
  }
  return true;
}

// An image without alpha is opaque in every pixel of its plane.
bool PelkFillAlpha(Zelm_Bitmap* pkAlpha, Zov_UByte ubValue) {
  Zov_UByte* pubAlpha = static_cast<Zov_UByte*>(pkAlpha->Lock());
  if (!pubAlpha) return false;
  for (Zov_UInt y = 0; y < pkAlpha->GetHeight(); ++y) {
    Zov_Memset(pubAlpha + static_cast<size_t>(y) * pkAlpha->GetPitch(), ubValue, pkAlpha->GetWidth());
  }
  return true;
}

// Whether an alpha plane of the bitmap type draws an A8 image in every
// pixel: the formats whose blits and stretches take an A8 source. The
// others (A1, A5_2, run-length) would keep undefined pixels.
bool PelkAlphaTakesA8(Zov_UInt uiType) {
  switch (uiType) {
    case Zelm::BM_ALPHA8:
    case Zelm::BM_ARGB32:
    case Zelm::BM_RGB32:
    case Zelm::BM_RGB565:
    case Zelm::BM_ARGB4444:
    case Zelm::BM_RGB555:
      return true;
    default:
      return false;
  }
}

// The decoded alpha into a plane of another type than A8, as that format
// draws an A8 image: an A8 plane of the image's alpha (opaque for an image
// without alpha) blitted onto it when unscaled, else of the decoded image's
// size and stretched onto it. False when the A8 plane cannot be made.
bool PelkBlitAlpha(Zelm_Screen* pkScreen, Zelm_Bitmap* pkImage, const Zov_UByte* pubImage, bool bImageAlpha,
                   Zelm_Bitmap* pkAlpha, bool bUnscaled, Zov_Flag ulStretchFlags) {
  const Zov_UInt uiW = pkAlpha->GetWidth(), uiH = pkAlpha->GetHeight();
  const Zov_UInt uiPlaneW = bUnscaled ? uiW : pkImage->GetWidth();
  const Zov_UInt uiPlaneH = bUnscaled ? uiH : pkImage->GetHeight();
  Zelm_Bitmap* pkPlane = pkScreen->CreateBitmap(Zelm::BM_ALPHA8, uiPlaneW, uiPlaneH, Zelm::BBT_ZELM, nullptr);
  if (!pkPlane) return false;
  // Unscaled, the plane pads what the image does not cover with 0.
  const bool bWritten =
      bImageAlpha ? PelkCopyAlpha(pkImage, pubImage, pkPlane, true, 0) : PelkFillAlpha(pkPlane, 255);
  if (bWritten) {
    if (bUnscaled) {
      pkAlpha->Blit(pkPlane, uiW, uiH, 0, 0, 0, 0, Zelm_Bitmap::BLIT_NOCLIP, 255, 0);
    } else {
      pkAlpha->StretchBlit(pkPlane, uiPlaneW, uiPlaneH, 0, 0, uiW, uiH, 0, 0, ulStretchFlags, 255, 0);
    }
  }
  pkPlane->Unlock(0, 0, 0, 0);
  pkPlane->Release();
  return bWritten;
}

}  // namespace

void Pelk::SetMaxPixels(Zov_UInt uiMaxPixels) { g_uiPelkMaxPixels = uiMaxPixels; }
Zov_UInt Pelk::GetMaxPixels() { return g_uiPelkMaxPixels; }

bool Pelk::ImageSizeAccepted(Pelk_Decoder* pkDecoder) {
  const Zov_UInt uiW = pkDecoder->GetWidth(), uiH = pkDecoder->GetHeight();
  if (uiW == 0 || uiH == 0) {
    NoteError("%s image of %u x %u pixels has no pixels", PelkDecoderName(pkDecoder), uiW, uiH);
    return false;
  }
  // Each refusal names the limit it broke: the side limit holds also while
  // the pixel limit is off (0).
  if (uiW > kPelkMaxSide || uiH > kPelkMaxSide) {
    NoteError("%s image of %u x %u pixels is larger than the limit of %u pixels per side",
              PelkDecoderName(pkDecoder), uiW, uiH, kPelkMaxSide);
    return false;
  }
  if (g_uiPelkMaxPixels && static_cast<unsigned long long>(uiW) * uiH > g_uiPelkMaxPixels) {
    NoteError("%s image of %u x %u pixels is larger than the limit of %u pixels", PelkDecoderName(pkDecoder), uiW,
              uiH, g_uiPelkMaxPixels);
    return false;
  }
  return true;
}

void Pelk::SetErrorOutput(ErrorOutput pfnOutput) { g_pfnPelkErrorOutput = pfnOutput; }
const char* Pelk::GetLastError() { return g_acPelkLastError; }

void Pelk::NoteError(const char* acFormat, ...) {
  if (g_iPelkLoadDepth > 0 && g_acPelkLastError[0] != '\0') return;
  std::va_list kArgs;
  va_start(kArgs, acFormat);
  std::vsnprintf(g_acPelkLastError, sizeof(g_acPelkLastError), acFormat, kArgs);
  va_end(kArgs);
}

void Pelk::Init() {
  // Started once, without counting. Any decoder present tells (not only the
  // first entry, which is empty in a build without that decoder: a second
  // Init would otherwise replace and lose the decoders).
  for (Pelk_Decoder* pkDecoder : apkDecoders) {
    if (pkDecoder) return;
  }
  Create<Pelk_RLE>(DECODERTYPE_RLE);
  Create<Pelk_RAW>(DECODERTYPE_RAW);
  Create<Pelk_Png>(DECODERTYPE_PNG);
  Create<Pelk_Jpeg>(DECODERTYPE_JPEG);
  Create<Pelk_Bmp>(DECODERTYPE_BMP);
  Create<Pelk_Tga>(DECODERTYPE_TGA);
  Create<Pelk_WYX>(DECODERTYPE_WYX);
}

void Pelk::Exit() {
  for (Pelk_Decoder*& rpkDecoder : apkDecoders) {
    delete rpkDecoder;
    rpkDecoder = nullptr;
  }
}

Pelk_Decoder* Pelk::FindDecoder(Zov_File* pkFile) {
  if (!pkFile) return nullptr;
  for (Pelk_Decoder* pkDecoder : apkDecoders) {
    if (!pkDecoder) continue;
    pkFile->Reset();
    if (pkDecoder->Init(pkFile)) return pkDecoder;
  }
  return nullptr;
}

Pelk_Decoder* Pelk::CheckDecoder(Zov_File* pkFile, DecoderType eType) {
  if (static_cast<Zov_UInt>(eType) >= DECODERTYPE_QUANTITY || !pkFile) return nullptr;
  Pelk_Decoder* pkDecoder = apkDecoders[eType];
  if (!pkDecoder) return nullptr;
  pkFile->Reset();
  return pkDecoder->Init(pkFile) ? pkDecoder : nullptr;
}

bool Pelk::Load_ImgRLE(Zov_File* pkFile, Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg, Zov_UInt, Zov_UInt, Zov_Flag) {
  PelkLoadScope kScope;
  Pelk_Decoder* pkDecoder = CheckDecoder(pkFile, DECODERTYPE_RLE);
  return kScope.Result(pkDecoder && pkDecoder->AttachColorsAndAlphaMaskToBitmap(pkScreen, pkImg),
                       "not a usable RLE image");
}

bool Pelk::Load_ImgRAW(Zov_File* pkFile, Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg, Zov_UInt, Zov_UInt, Zov_Flag) {
  PelkLoadScope kScope;
  Pelk_Decoder* pkDecoder = CheckDecoder(pkFile, DECODERTYPE_RAW);
  return kScope.Result(pkDecoder && pkImg && pkDecoder->AttachColorsAndAlphaMaskToBitmap(pkScreen, pkImg),
                       "not a usable RAW image");
}

bool Pelk::Load_ImgWYX(Zov_File* pkFile, Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg, Zov_UInt, Zov_UInt, Zov_Flag) {
  PelkLoadScope kScope;
  Pelk_Decoder* pkDecoder = CheckDecoder(pkFile, DECODERTYPE_WYX);
  return kScope.Result(pkDecoder && pkImg && pkDecoder->AttachColorsAndAlphaMaskToBitmap(pkScreen, pkImg),
                       "not a usable WYX image");
}

bool Pelk::Load_Img(Zov_File* pkFile, Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg, Zelm::BitmapType eBitmapFormat,
                    Zelm::BitmapType eAlphaFormat, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Flag ulFlags) {
  PelkLoadScope kScope;
  if (!pkImg) return kScope.Result(false, "no image to load into");
  const bool bInHouse = Load_ImgRLE(pkFile, pkScreen, pkImg, uiWidth, uiHeight, ulFlags) ||
                        Load_ImgRAW(pkFile, pkScreen, pkImg, uiWidth, uiHeight, ulFlags) ||
                        Load_ImgWYX(pkFile, pkScreen, pkImg, uiWidth, uiHeight, ulFlags);
  // The in-house formats were only probed: their refusals are no reason.
  g_acPelkLastError[0] = '\0';
  if (bInHouse) return true;
  Zelm_Bitmap* pkColor = nullptr;
  Zelm_Bitmap* pkAlpha = nullptr;
  const bool bResult = Load_ImgExt(pkFile, pkScreen, &pkColor, eAlphaFormat == Zelm::BM_ALPHA8 ? &pkAlpha : nullptr,
                                   eBitmapFormat, eAlphaFormat, uiWidth, uiHeight, ulFlags);
  pkImg->m_pkBitmap = pkColor;
  pkImg->m_pkAlpha = pkAlpha;
  return kScope.Result(bResult, "the image could not be loaded");
}

Zelm_Bitmap* Pelk::Load_Img(Zov_File* pkFile, Zelm_Screen* pkScreen, Zelm::BitmapType eFormat, Zov_UInt uiWidth,
                            Zov_UInt uiHeight, Zov_Flag ulFlags) {
  PelkLoadScope kScope;
  Pelk_Decoder* pkDecoder = pkScreen ? FindDecoder(pkFile) : nullptr;
  Zelm_Bitmap* pkBitmap = nullptr;
  if (!pkScreen) {
    NoteError("no screen to create the bitmap");
  } else if (!pkDecoder) {
    NoteError("no decoder takes the file");
  } else if (ImageSizeAccepted(pkDecoder)) {
    if (uiWidth == 0) uiWidth = pkDecoder->GetWidth();
    if (uiHeight == 0) uiHeight = pkDecoder->GetHeight();
    pkBitmap = pkScreen->CreateBitmap(eFormat, uiWidth, uiHeight, Zelm::BBT_ZELM, nullptr);
    if (!pkBitmap) {
      NoteError("no bitmap of %u x %u pixels could be created", uiWidth, uiHeight);
    } else {
      pkBitmap->Lock();
      if (Load_ImgExt(pkFile, pkScreen, pkBitmap, nullptr, ulFlags, pkDecoder)) {
        pkBitmap->Unlock(0, 0, 0, 0);
      } else {
        pkBitmap->Release();
        pkBitmap = nullptr;
      }
    }
  }
  if (pkDecoder) pkDecoder->Release();
  kScope.Result(pkBitmap != nullptr, "the image could not be loaded");
  return pkBitmap;
}

bool Pelk::Load_ImgExt(Zov_File* pkFile, Zelm_Screen* pkScreen, Zelm_Bitmap** ppkBitmap, Zelm_Bitmap** ppkAlpha,
                       Zelm::BitmapType eBitmapFormat, Zelm::BitmapType eAlphaFormat, Zov_UInt uiWidth,
                       Zov_UInt uiHeight, Zov_Flag ulFlags) {
  PelkLoadScope kScope;
  if (!ppkBitmap && !ppkAlpha) return kScope.Result(false, "no bitmap asked for");
  if (ppkBitmap) *ppkBitmap = nullptr;
  if (ppkAlpha) *ppkAlpha = nullptr;
  if (!pkScreen) return kScope.Result(false, "no screen to create the bitmaps");
  Pelk_Decoder* pkDecoder = FindDecoder(pkFile);
  if (!pkDecoder) return kScope.Result(false, "no decoder takes the file");
  // Nothing is allocated for an image whose header claims too much.
  if (!ImageSizeAccepted(pkDecoder)) {
    pkDecoder->Release();
    return kScope.Result(false, "image size refused");
  }
  if (uiWidth == 0) uiWidth = pkDecoder->GetWidth();
  if (uiHeight == 0) uiHeight = pkDecoder->GetHeight();

  Zelm_Bitmap* pkColor = nullptr;
  Zelm_Bitmap* pkAlpha = nullptr;
  bool bCreated = true;
  if (ppkBitmap) {
    pkColor = pkScreen->CreateBitmap(eBitmapFormat, uiWidth, uiHeight, Zelm::BBT_ZELM, nullptr);
    bCreated = pkColor != nullptr;
  }
  if (bCreated && ppkAlpha && pkDecoder->HasAlpha()) {
    pkAlpha = pkScreen->CreateBitmap(eAlphaFormat, uiWidth, uiHeight, Zelm::BBT_ZELM, nullptr);
    bCreated = pkAlpha != nullptr;
  }
  if (!bCreated) NoteError("no bitmap of %u x %u pixels could be created", uiWidth, uiHeight);
  // Neither target to decode into (alpha asked for alone, image without
  // alpha) is a load without a result.
  if (bCreated && !pkColor && !pkAlpha) {
    NoteError("%s image has no alpha plane to load", PelkDecoderName(pkDecoder));
    bCreated = false;
  }
  bool bLoaded = false;
  if (bCreated) {
    if (pkColor) pkColor->Lock();
    if (pkAlpha) pkAlpha->Lock();
    bLoaded = Load_ImgExt(pkFile, pkScreen, pkColor, pkAlpha, ulFlags, pkDecoder);
  }
  pkDecoder->Release();
  if (!bLoaded) {
    if (pkColor) pkColor->Release();
    if (pkAlpha) pkAlpha->Release();
    return kScope.Result(false, "the image could not be loaded");
  }
  if (pkColor) pkColor->Unlock(0, 0, 0, 0);
  if (pkAlpha) pkAlpha->Unlock(0, 0, 0, 0);
  if (ppkBitmap) *ppkBitmap = pkColor;
  if (ppkAlpha) *ppkAlpha = pkAlpha;
  return true;
}

bool Pelk::Load_ImgExt(Zov_File* pkFile, Zelm_Screen* pkScreen, Zelm_Bitmap* pkBitmap, Zelm_Bitmap* pkAlpha,
                       Zov_Flag ulFlags, Pelk_Decoder* pkDecoder) {
  PelkLoadScope kScope;
  if (!pkScreen || (!pkBitmap && !pkAlpha)) return kScope.Result(false, "no bitmap to load into");
  const bool bOwnDecoder = pkDecoder == nullptr;
  if (bOwnDecoder) pkDecoder = FindDecoder(pkFile);
  if (!pkDecoder) return kScope.Result(false, "no decoder takes the file");
  const bool bResult = [&]() {
    if (!ImageSizeAccepted(pkDecoder)) return false;
    // An alpha plane whose format cannot draw the decoded alpha would keep
    // undefined pixels.
    if (pkAlpha && !PelkAlphaTakesA8(pkAlpha->GetType())) {
      NoteError("an alpha plane of bitmap type %u is not supported", pkAlpha->GetType());
      return false;
    }
    const Zov_UInt uiImageW = pkDecoder->GetWidth(), uiImageH = pkDecoder->GetHeight();
    Zov_UInt uiTempW = uiImageW, uiTempH = uiImageH;
    const bool bUnstretched = (ulFlags & LOAD_UNSTRETCHED) != 0;
    if (bUnstretched) {
      if (!pkBitmap) {
        NoteError("an unstretched load needs a colour bitmap");
        return false;
      }
      // Decoders write the whole image at the top-left: a target smaller
      // than the image gets a temporary bitmap that holds both, cropped by
      // the final blit.
      uiTempW = pkBitmap->GetWidth() > uiImageW ? pkBitmap->GetWidth() : uiImageW;
      uiTempH = pkBitmap->GetHeight() > uiImageH ? pkBitmap->GetHeight() : uiImageH;
    }
    // An ARGB32 target of the temporary bitmap's size is decoded into
    // directly: a second image-sized buffer would only be copied over.
    const bool bDirect = pkBitmap && pkBitmap->GetType() == Zelm::BM_ARGB32 && pkBitmap->GetWidth() == uiTempW &&
                         pkBitmap->GetHeight() == uiTempH && pkBitmap->GetPitch() == uiTempW * 4;
    const bool bWasLocked = bDirect && pkBitmap->IsLocked();
    Zelm_Bitmap* pkTemp =
        bDirect ? pkBitmap : pkScreen->CreateBitmap(Zelm::BM_ARGB32, uiTempW, uiTempH, Zelm::BBT_ZELM, nullptr);
    if (!pkTemp) {
      NoteError("no memory for the decoded image of %u x %u pixels", uiTempW, uiTempH);
      return false;
    }
    auto Finish = [&](bool bOk) {
      pkTemp->Unlock(0, 0, 0, 0);
      if (!bDirect) pkTemp->Release();
      if (bWasLocked) pkBitmap->Lock();
      return bOk;
    };
    Zov_UByte* pubTemp = static_cast<Zov_UByte*>(pkTemp->Lock());
    if (!pubTemp) {
      NoteError("the decoded image's bitmap has no pixels");
      return Finish(false);
    }
    // Pixels the image does not cover (an unstretched load into a larger
    // target) are transparent black, not whatever the memory held.
    if (uiTempW > uiImageW || uiTempH > uiImageH) {
      for (Zov_UInt y = 0; y < uiTempH; ++y) {
        Zov_Memset(pubTemp + static_cast<size_t>(y) * pkTemp->GetPitch(), 0, static_cast<size_t>(uiTempW) * 4);
      }
    }
    if (!pkDecoder->Load(pkTemp)) {
      NoteError("the %s data is damaged or incomplete", PelkDecoderName(pkDecoder));
      return Finish(false);
    }
    if (ulFlags & DITHER_ORDERED15) Dither_Img(pkTemp, 0);
    pubTemp = static_cast<Zov_UByte*>(pkTemp->Lock());  // the decoder and the dither unlock it

    Zelm_Bitmap* pkTarget = pkBitmap ? pkBitmap : pkAlpha;
    const Zov_UInt uiW = pkTarget->GetWidth(), uiH = pkTarget->GetHeight();
    const Zov_Flag ulStretchFlags = (ulFlags & 0xFFFF0000u) | Zelm_Bitmap::BLIT_NOCLIP;
    // Unstretched loads copy the target's part of the temporary bitmap.
    const bool bSameSize = bUnstretched || (uiW == uiTempW && uiH == uiTempH);

    if (pkAlpha) {
      // An A8 plane is written here rather than blitted, so that every pixel
      // of it is known to be set; the other formats draw an A8 plane.
      const bool bUnscaled = bUnstretched || (pkAlpha->GetWidth() == uiTempW && pkAlpha->GetHeight() == uiTempH);
      const bool bAlphaLocked = pkAlpha->IsLocked();
      bool bAlphaWritten;
      if (pkAlpha->GetType() != Zelm::BM_ALPHA8) {
        bAlphaWritten =
            PelkBlitAlpha(pkScreen, pkTemp, pubTemp, pkDecoder->HasAlpha(), pkAlpha, bUnscaled, ulStretchFlags);
      } else {
        bAlphaWritten = pkDecoder->HasAlpha() ? PelkCopyAlpha(pkTemp, pubTemp, pkAlpha, bUnscaled, ulStretchFlags)
                                              : PelkFillAlpha(pkAlpha, 255);
      }
      if (!bAlphaLocked) pkAlpha->Unlock(0, 0, 0, 0);
      if (!bAlphaWritten) {
        NoteError("the alpha plane of %u x %u pixels could not be written", pkAlpha->GetWidth(),
                  pkAlpha->GetHeight());
        return Finish(false);
      }
    } else if (pkDecoder->HasAlpha() && pkBitmap && pkBitmap->GetType() != Zelm::BM_ARGB32) {
      for (Zov_UInt y = 0; y < uiTempH; ++y) {
        Zov_UInt* puiRow = reinterpret_cast<Zov_UInt*>(pubTemp + static_cast<size_t>(y) * pkTemp->GetPitch());
        for (Zov_UInt x = 0; x < uiTempW; ++x) puiRow[x] &= 0x00FFFFFFu;
      }
    }
    if (pkBitmap && !bDirect) {
      if (bSameSize) {
        pkBitmap->Blit(pkTemp, uiW, uiH, 0, 0, 0, 0, Zelm_Bitmap::BLIT_NOCLIP, 255, 0);
      } else {
        pkBitmap->StretchBlit(pkTemp, uiTempW, uiTempH, 0, 0, uiW, uiH, 0, 0, ulStretchFlags, 255, 0);
      }
    }
    return Finish(true);
  }();
  if (bOwnDecoder) pkDecoder->Release();
  return kScope.Result(bResult, "the image could not be loaded");
}

bool Pelk::GetImageInfo(Zov_File* pkFile, Zov_UInt& uiWidth, Zov_UInt& uiHeight, Zov_UInt& uiColorBits,
                        bool& bHasAlpha) {
  Pelk_Decoder* pkDecoder = FindDecoder(pkFile);
  if (!pkDecoder) return false;
  uiWidth = pkDecoder->GetWidth();
  uiHeight = pkDecoder->GetHeight();
  uiColorBits = pkDecoder->GetColorBits();
  bHasAlpha = pkDecoder->HasAlpha();
  pkDecoder->Release();
  return true;
}

void Pelk::Dither_Img(Zelm_Bitmap* pkBitmap, Zov_Flag) {
  if (!pkBitmap || pkBitmap->GetType() != Zelm::BM_ARGB32) return;
  static const Zov_Int aaiMatrix[2][2] = {{4, -1}, {-4, 1}};
  Zov_UByte* pubData = static_cast<Zov_UByte*>(pkBitmap->Lock());
  if (pubData) {
    for (Zov_UInt y = 0; y < pkBitmap->GetHeight(); ++y) {
      Zov_UInt* puiRow = reinterpret_cast<Zov_UInt*>(pubData + static_cast<size_t>(y) * pkBitmap->GetPitch());
      for (Zov_UInt x = 0; x < pkBitmap->GetWidth(); ++x) {
        const Zov_Int d = aaiMatrix[y & 1][x & 1];
        // The colour channels are dithered; the alpha channel is kept.
        Zov_UInt uiOut = puiRow[x] & 0xFF000000u;
        for (Zov_UInt uiShift = 0; uiShift <= 16; uiShift += 8) {
          Zov_Int c = ((static_cast<Zov_Int>((puiRow[x] >> uiShift) & 0xFF) + d) & ~7);
          c = c < 0 ? 0 : (c > 255 ? 255 : c);
          uiOut |= static_cast<Zov_UInt>(c) << uiShift;
        }
        puiRow[x] = uiOut;
      }
    }
  }
  pkBitmap->Unlock(0, 0, 0, 0);
}
