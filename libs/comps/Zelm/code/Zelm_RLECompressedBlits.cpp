#include "Zelm_RLECompressedBlits.h"

namespace {

const Zov_UInt kuiMagicZelm = 0x6D6C655Au;  // "Zelm" as a little-endian word
const Zov_UInt kuiMagicRLE = 0x454C525Fu;   // "_RLE"

// The header is read byte-wise: image data used in place need not be
// aligned for it.
Zov_UInt ReadLE32(const Zov_UByte* pub) {
  return static_cast<Zov_UInt>(pub[0]) | (static_cast<Zov_UInt>(pub[1]) << 8) | (static_cast<Zov_UInt>(pub[2]) << 16) |
         (static_cast<Zov_UInt>(pub[3]) << 24);
}

}  // namespace

bool Zelm_RLECompressedBlits::OpenImage(const void* pvImage, Zov_UInt uiSize, Zov_UInt uiUnitBytes, ImageView& rkView) {
  if (!pvImage || uiSize < ZELM_RLE_PALETTE_OFFSET || (uiUnitBytes != 1 && uiUnitBytes != 2)) return false;
  const Zov_UByte* pubImage = static_cast<const Zov_UByte*>(pvImage);
  if (ReadLE32(pubImage) != kuiMagicZelm || ReadLE32(pubImage + 4) != kuiMagicRLE) return false;
  // The unit width the source's type promises must be the image's.
  if (pubImage[8] != uiUnitBytes * 8) return false;
  const Zov_UInt uiColors = ReadLE32(pubImage + 24), uiStart = ReadLE32(pubImage + 36);
  const uint64_t ulPaletteEnd = ZELM_RLE_PALETTE_OFFSET + static_cast<uint64_t>(uiColors) * 4;
  if (ulPaletteEnd > uiSize || uiStart < ulPaletteEnd || uiStart > uiSize) return false;
  // 16-bit units are read as words.
  if ((reinterpret_cast<uintptr_t>(pubImage + uiStart) % uiUnitBytes) != 0) return false;
  rkView.pubPalette = pubImage + ZELM_RLE_PALETTE_OFFSET;
  rkView.uiPaletteColorCount = uiColors;
  rkView.pubStream = pubImage + uiStart;
  rkView.tStreamUnits = (uiSize - uiStart) / uiUnitBytes;
  rkView.uiWidth = ReadLE32(pubImage + 16);
  rkView.uiHeight = ReadLE32(pubImage + 20);
  return true;
}
