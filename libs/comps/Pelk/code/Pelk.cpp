#include "Pelk.h"

#include "Pelk_Bitmap.h"
#include "Pelk_Decoder.h"
#include "Pelk_RAW.h"
#include "Pelk_RLE.h"
#include "Pelk_WYX.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Screen.h"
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

}  // namespace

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
  Pelk_Decoder* pkDecoder = CheckDecoder(pkFile, DECODERTYPE_RLE);
  return pkDecoder && pkDecoder->AttachColorsAndAlphaMaskToBitmap(pkScreen, pkImg);
}

bool Pelk::Load_ImgRAW(Zov_File* pkFile, Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg, Zov_UInt, Zov_UInt, Zov_Flag) {
  Pelk_Decoder* pkDecoder = CheckDecoder(pkFile, DECODERTYPE_RAW);
  return pkDecoder && pkImg && pkDecoder->AttachColorsAndAlphaMaskToBitmap(pkScreen, pkImg);
}

bool Pelk::Load_ImgWYX(Zov_File* pkFile, Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg, Zov_UInt, Zov_UInt, Zov_Flag) {
  Pelk_Decoder* pkDecoder = CheckDecoder(pkFile, DECODERTYPE_WYX);
  return pkDecoder && pkImg && pkDecoder->AttachColorsAndAlphaMaskToBitmap(pkScreen, pkImg);
}

bool Pelk::Load_Img(Zov_File* pkFile, Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg, Zelm::BitmapType eBitmapFormat,
                    Zelm::BitmapType eAlphaFormat, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Flag ulFlags) {
  if (!pkImg) return false;
  if (Load_ImgRLE(pkFile, pkScreen, pkImg, uiWidth, uiHeight, ulFlags) ||
      Load_ImgRAW(pkFile, pkScreen, pkImg, uiWidth, uiHeight, ulFlags) ||
      Load_ImgWYX(pkFile, pkScreen, pkImg, uiWidth, uiHeight, ulFlags)) {
    return true;
  }
  Zelm_Bitmap* pkColor = nullptr;
  Zelm_Bitmap* pkAlpha = nullptr;
  const bool bResult = Load_ImgExt(pkFile, pkScreen, &pkColor, eAlphaFormat == Zelm::BM_ALPHA8 ? &pkAlpha : nullptr,
                                   eBitmapFormat, eAlphaFormat, uiWidth, uiHeight, ulFlags);
  pkImg->m_pkBitmap = pkColor;
  pkImg->m_pkAlpha = pkAlpha;
  return bResult;
}

Zelm_Bitmap* Pelk::Load_Img(Zov_File* pkFile, Zelm_Screen* pkScreen, Zelm::BitmapType eFormat, Zov_UInt uiWidth,
                            Zov_UInt uiHeight, Zov_Flag ulFlags) {
  if (!pkScreen) return nullptr;
  Pelk_Decoder* pkDecoder = FindDecoder(pkFile);
  if (!pkDecoder) return nullptr;
  if (uiWidth == 0) uiWidth = pkDecoder->GetWidth();
  if (uiHeight == 0) uiHeight = pkDecoder->GetHeight();
  Zelm_Bitmap* pkBitmap = pkScreen->CreateBitmap(eFormat, uiWidth, uiHeight, Zelm::BBT_ZELM, nullptr);
  if (!pkBitmap) {
    pkDecoder->Release();
    return nullptr;
  }
  pkBitmap->Lock();
  if (Load_ImgExt(pkFile, pkScreen, pkBitmap, nullptr, ulFlags, pkDecoder)) {
    pkBitmap->Unlock(0, 0, 0, 0);
  } else {
    pkBitmap->Release();
    pkBitmap = nullptr;
  }
  pkDecoder->Release();
  return pkBitmap;
}

bool Pelk::Load_ImgExt(Zov_File* pkFile, Zelm_Screen* pkScreen, Zelm_Bitmap** ppkBitmap, Zelm_Bitmap** ppkAlpha,
                       Zelm::BitmapType eBitmapFormat, Zelm::BitmapType eAlphaFormat, Zov_UInt uiWidth,
                       Zov_UInt uiHeight, Zov_Flag ulFlags) {
  if (!ppkBitmap && !ppkAlpha) return false;
  if (ppkBitmap) *ppkBitmap = nullptr;
  if (ppkAlpha) *ppkAlpha = nullptr;
  if (!pkScreen) return false;
  Pelk_Decoder* pkDecoder = FindDecoder(pkFile);
  if (!pkDecoder) return false;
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
  // Neither target to decode into (alpha asked for alone, image without
  // alpha) is a load without a result.
  if (bCreated && !pkColor && !pkAlpha) bCreated = false;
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
    return false;
  }
  if (pkColor) pkColor->Unlock(0, 0, 0, 0);
  if (pkAlpha) pkAlpha->Unlock(0, 0, 0, 0);
  if (ppkBitmap) *ppkBitmap = pkColor;
  if (ppkAlpha) *ppkAlpha = pkAlpha;
  return true;
}

bool Pelk::Load_ImgExt(Zov_File* pkFile, Zelm_Screen* pkScreen, Zelm_Bitmap* pkBitmap, Zelm_Bitmap* pkAlpha,
                       Zov_Flag ulFlags, Pelk_Decoder* pkDecoder) {
  if (!pkScreen || (!pkBitmap && !pkAlpha)) return false;
  const bool bOwnDecoder = pkDecoder == nullptr;
  if (bOwnDecoder) pkDecoder = FindDecoder(pkFile);
  if (!pkDecoder) return false;
  const bool bResult = [&]() {
    const Zov_UInt uiImageW = pkDecoder->GetWidth(), uiImageH = pkDecoder->GetHeight();
    Zov_UInt uiTempW = uiImageW, uiTempH = uiImageH;
    const bool bUnstretched = (ulFlags & LOAD_UNSTRETCHED) != 0;
    if (bUnstretched) {
      if (!pkBitmap) return false;
      // Decoders write the whole image at the top-left: a target smaller
      // than the image gets a temporary bitmap that holds both, cropped by
      // the final blit.
      uiTempW = pkBitmap->GetWidth() > uiImageW ? pkBitmap->GetWidth() : uiImageW;
      uiTempH = pkBitmap->GetHeight() > uiImageH ? pkBitmap->GetHeight() : uiImageH;
    }
    Zelm_Bitmap* pkTemp = pkScreen->CreateBitmap(Zelm::BM_ARGB32, uiTempW, uiTempH, Zelm::BBT_ZELM, nullptr);
    if (!pkTemp) return false;
    pkTemp->Lock();
    const bool bLoaded = pkDecoder->Load(pkTemp);
    pkTemp->Unlock(0, 0, 0, 0);
    if (!bLoaded) {
      pkTemp->Release();
      return false;
    }
    if (ulFlags & DITHER_ORDERED15) Dither_Img(pkTemp, 0);

    Zelm_Bitmap* pkTarget = pkBitmap ? pkBitmap : pkAlpha;
    const Zov_UInt uiW = pkTarget->GetWidth(), uiH = pkTarget->GetHeight();
    const Zov_Flag ulStretchFlags = (ulFlags & 0xFFFF0000u) | Zelm_Bitmap::BLIT_NOCLIP;
    // Unstretched loads copy the target's part of the temporary bitmap.
    const bool bSameSize = bUnstretched || (uiW == pkTemp->GetWidth() && uiH == pkTemp->GetHeight());

    if (pkAlpha && pkDecoder->HasAlpha()) {
      Zelm_Bitmap* pkA8 = pkScreen->CreateBitmap(Zelm::BM_ALPHA8, pkTemp->GetWidth(), pkTemp->GetHeight(),
                                                 Zelm::BBT_ZELM, nullptr);
      // Without the plane the alpha target would keep undefined pixels.
      if (!pkA8) {
        pkTemp->Release();
        return false;
      }
      const Zov_UByte* pubSrc = static_cast<const Zov_UByte*>(pkTemp->Lock());
      Zov_UByte* pubDst = static_cast<Zov_UByte*>(pkA8->Lock());
      for (Zov_UInt y = 0; y < pkTemp->GetHeight(); ++y) {
        const Zov_UByte* pubRow = pubSrc + static_cast<size_t>(y) * pkTemp->GetPitch();
        Zov_UByte* pubOut = pubDst + static_cast<size_t>(y) * pkA8->GetPitch();
        for (Zov_UInt x = 0; x < pkTemp->GetWidth(); ++x) pubOut[x] = static_cast<Zov_UByte>(
            reinterpret_cast<const Zov_UInt*>(pubRow)[x] >> 24);
      }
      if (bSameSize) {
        pkAlpha->Blit(pkA8, uiW, uiH, 0, 0, 0, 0, Zelm_Bitmap::BLIT_NOCLIP, 255, 0);
      } else {
        pkAlpha->StretchBlit(pkA8, pkA8->GetWidth(), pkA8->GetHeight(), 0, 0, uiW, uiH, 0, 0, ulStretchFlags, 255,
                             0);
      }
      pkA8->Unlock(0, 0, 0, 0);
      pkTemp->Unlock(0, 0, 0, 0);
      pkA8->Release();
    } else if (pkDecoder->HasAlpha() && pkBitmap && pkBitmap->GetType() != Zelm::BM_ARGB32) {
      Zov_UByte* pubSrc = static_cast<Zov_UByte*>(pkTemp->Lock());
      for (Zov_UInt y = 0; y < pkTemp->GetHeight(); ++y) {
        Zov_UInt* puiRow = reinterpret_cast<Zov_UInt*>(pubSrc + static_cast<size_t>(y) * pkTemp->GetPitch());
        for (Zov_UInt x = 0; x < pkTemp->GetWidth(); ++x) puiRow[x] &= 0x00FFFFFFu;
      }
      pkTemp->Unlock(0, 0, 0, 0);
    }
    if (pkBitmap) {
      if (bSameSize) {
        pkBitmap->Blit(pkTemp, uiW, uiH, 0, 0, 0, 0, Zelm_Bitmap::BLIT_NOCLIP, 255, 0);
      } else {
        pkBitmap->StretchBlit(pkTemp, pkTemp->GetWidth(), pkTemp->GetHeight(), 0, 0, uiW, uiH, 0, 0, ulStretchFlags,
                              255, 0);
      }
    }
    pkTemp->Release();
    return true;
  }();
  if (bOwnDecoder) pkDecoder->Release();
  return bResult;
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
