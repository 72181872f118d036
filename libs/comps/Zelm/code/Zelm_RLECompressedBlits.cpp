#include "Zelm_RLECompressedBlits.h"

namespace {

const Zov_UInt kuiMagicZelm = 0x6D6C655Au;  // "Zelm" as a little-endian word
const Zov_UInt kuiMagicRLE = 0x454C525Fu;   // "_RLE"

}  // namespace

bool Zelm_RLECompressedBlits::OpenImage(const void* pvImage, Zov_UInt uiSize, Zov_UInt uiUnitBytes, ImageView& rkView) {
  if (!pvImage || uiSize < ZELM_RLE_PALETTE_OFFSET || (uiUnitBytes != 1 && uiUnitBytes != 2)) return false;
  // The header is used in place, so its 32-bit fields need their alignment
  // (the image decoder copies data that lacks it). Only the fields before the
  // palette are read: a header of 40 bytes is whole.
  if (reinterpret_cast<uintptr_t>(pvImage) % alignof(Zelm_PrecompiledImageInfo) != 0) return false;
  const Zelm_PrecompiledImageInfo* pkInfo = static_cast<const Zelm_PrecompiledImageInfo*>(pvImage);
  if (pkInfo->uiZelm != kuiMagicZelm || pkInfo->ui_RLE != kuiMagicRLE) return false;
  // The unit width the source's type promises must be the image's.
  if (pkInfo->ubRLEBits != uiUnitBytes * 8) return false;
  const Zov_UInt uiColors = pkInfo->uiPaletteColorCount, uiStart = pkInfo->uiStartIndexOfColorIndices;
  const uint64_t ulPaletteEnd = ZELM_RLE_PALETTE_OFFSET + static_cast<uint64_t>(uiColors) * 4;
  if (ulPaletteEnd > uiSize || uiStart < ulPaletteEnd || uiStart > uiSize) return false;
  const Zov_UByte* pubStream = pkInfo->GetRLEDataBytes();
  // 16-bit units are read as words.
  if ((reinterpret_cast<uintptr_t>(pubStream) % uiUnitBytes) != 0) return false;
  rkView.pubPalette = static_cast<const Zov_UByte*>(pvImage) + ZELM_RLE_PALETTE_OFFSET;
  rkView.uiPaletteColorCount = uiColors;
  rkView.pubStream = pubStream;
  rkView.tStreamUnits = (uiSize - uiStart) / uiUnitBytes;
  rkView.uiWidth = pkInfo->uiWidth;
  rkView.uiHeight = pkInfo->uiHeight;
  return true;
}
