/*
 * Helpers shared by the decoders: reading a byte block or a little-endian word header from the
 * file, choosing pixel data either in place in the file's constant data or as a copied block,
 * creating a bitmap over that data, and reporting pixels that run past the file's end. PixelData's
 * BBT tag tells CreateOver whether a refused block must be freed.
 */
#include "Pelk_Decoder.h"

#include <cstdint>

#include "Pelk_Bitmap.h"
#include "Zelm_Screen.h"
#include "Zov_File.h"
#include "Zov_Platform.h"

// Null on a null file, zero bytes, failed allocation or short read; otherwise the caller owns the
// block and frees it with Zov_Free.
Zov_UByte* Pelk_Decoder::ReadBlock(Zov_File* pkFile, Zov_UInt uiOffset, Zov_UInt uiBytes) {
  if (!pkFile || uiBytes == 0) return nullptr;
  Zov_UByte* pubBlock = static_cast<Zov_UByte*>(Zov_Malloc(uiBytes));
  if (!pubBlock) return nullptr;
  if (!pkFile->Reset() || !pkFile->Seek(uiOffset, 0) || pkFile->Read8(pubBlock, uiBytes) != uiBytes) {
    Zov_Free(pubBlock);
    return nullptr;
  }
  return pubBlock;
}

bool Pelk_Decoder::ReadLE32Header(Zov_File* pkFile, Zov_UInt (&auiWords)[LE32_HEADER_WORDS]) {
  if (!pkFile) return false;
  Zov_UByte aubHeader[LE32_HEADER_WORDS * 4];
  if (!pkFile->Seek(0, 0) || pkFile->Read8(aubHeader, sizeof(aubHeader)) != sizeof(aubHeader)) return false;
  for (Zov_UInt i = 0; i < LE32_HEADER_WORDS; ++i) auiWords[i] = ReadLE32(aubHeader + 4 * i);
  return true;
}

// An alignment of 0 or 1 accepts any address.
bool Pelk_Decoder::IsAligned(const void* pv, Zov_UInt uiAlignment) {
  return uiAlignment <= 1 || (reinterpret_cast<uintptr_t>(pv) % uiAlignment) == 0;
}

// rubBBT is set even when ReadBlock then fails and returns null.
Zov_UByte* Pelk_Decoder::PixelData(Zov_File* pkFile, Zov_UInt uiOffset, Zov_UInt uiBytes, Zov_UInt uiAlignment,
                                    bool bInPlace, Zov_UByte& rubBBT) {
  const unsigned char* pubData = pkFile->GetConstantData();
  if (bInPlace && pubData && IsAligned(pubData + uiOffset, uiAlignment)) {
    rubBBT = Zelm::BBT_ROM;
    return const_cast<Zov_UByte*>(pubData) + uiOffset;
  }
  rubBBT = Zelm::BBT_ZELM;
  return ReadBlock(pkFile, uiOffset, uiBytes);
}

Zelm_Bitmap* Pelk_Decoder::CreateOver(Zelm_Screen* pkScreen, Zelm::BitmapType eType, Zov_UInt uiWidth,
                                      Zov_UInt uiHeight, Zov_UByte ubBBT, void* pData) {
  Zelm_Bitmap* pkBitmap = pkScreen->CreateBitmap(eType, uiWidth, uiHeight, ubBBT, pData);
  // The callers have checked the size against the format, so a bitmap that
  // was refused has not taken the block: it is still ours to free.
  if (!pkBitmap && ubBBT == Zelm::BBT_ZELM) Zov_Free(pData);
  return pkBitmap;
}

void Pelk_Decoder::NotePixelsPastTheEnd(const char* acFormat, uint64_t ulEnd, uint64_t ulFileSize) {
  // A refused size has already been noted by ImageSizeAccepted as the limit it breaks, so no
  // second account is made.
  if (!Pelk::ImageSizeAccepted(this)) return;
  Pelk::NoteError("%s: the pixels of the %u x %u image end at byte %llu of a file of %llu bytes", acFormat, GetWidth(),
                  GetHeight(), static_cast<unsigned long long>(ulEnd), static_cast<unsigned long long>(ulFileSize));
}
