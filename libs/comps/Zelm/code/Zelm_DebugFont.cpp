/*
 * Holds one loaded debug font as two static heap copies: the 256 glyph records and the pixel
 * block. DebugFont_Load checks each record against the block size and stores it, DebugFont_GetChar
 * hands out pointers into the copies, and DebugFont_Shutdown frees them. Load calls Shutdown
 * first, so a failed load leaves no font.
 */
#include "Zelm_DebugFont.h"

#include <cstdint>

#include "Zov_Platform.h"

static chardef* gs_pkDebugFontData = nullptr;
static Zov_UByte* gs_pubDebugFontGfx = nullptr;

Zov_UInt DebugFont_GetHeight() { return DEBUGFONT_HEIGHT; }

bool DebugFont_GetChar(Zov_UByte ubChar, const Zov_UByte** ppData, Zov_UInt& ruiWidth, Zov_UInt& ruiHeight) {
  if (!gs_pkDebugFontData || !gs_pubDebugFontGfx || !ppData) return false;
  // A byte always indexes within the 256 records.
  const chardef& rkChar = gs_pkDebugFontData[ubChar];
  ruiWidth = static_cast<Zov_UInt>(rkChar.xsize);
  ruiHeight = DEBUGFONT_HEIGHT;
  // Records rejected at load time arrive here with xsize 0.
  if (rkChar.xsize <= 0) {
    ruiWidth = 0;
    *ppData = nullptr;
    return false;
  }
  *ppData = gs_pubDebugFontGfx + rkChar.xoffset;
  return true;
}

bool DebugFont_Load(const chardef* pkData, const Zov_UByte* pubGfx, Zov_UInt uiGfxSize) {
  DebugFont_Shutdown();
  if (!pkData || !pubGfx || uiGfxSize == 0) return false;

  chardef* pkCopy = static_cast<chardef*>(Zov_Malloc(sizeof(chardef) * DEBUGFONT_CHARS));
  Zov_UByte* pubCopy = static_cast<Zov_UByte*>(Zov_Malloc(uiGfxSize));
  if (!pkCopy || !pubCopy) {
    Zov_Free(pkCopy);
    Zov_Free(pubCopy);
    return false;
  }
  Zov_Memcpy(pubCopy, pubGfx, uiGfxSize);
  for (int i = 0; i < DEBUGFONT_CHARS; ++i) {
    const chardef& rkIn = pkData[i];
    // Computed in 64 bits so the end cannot overflow. For example, xoffset 100 and xsize 5 end at
    // 140, which must not exceed uiGfxSize.
    const int64_t lEnd = static_cast<int64_t>(rkIn.xoffset) + static_cast<int64_t>(rkIn.xsize) * DEBUGFONT_HEIGHT;
    const bool bInside = rkIn.xsize > 0 && rkIn.xoffset >= 0 && lEnd <= static_cast<int64_t>(uiGfxSize);
    pkCopy[i].xsize = bInside ? rkIn.xsize : 0;
    pkCopy[i].xoffset = bInside ? rkIn.xoffset : 0;
  }
  gs_pkDebugFontData = pkCopy;
  gs_pubDebugFontGfx = pubCopy;
  return true;
}

void DebugFont_Shutdown() {
  Zov_Free(gs_pkDebugFontData);
  Zov_Free(gs_pubDebugFontGfx);
  // Nulling the pointers makes GetChar report no font and keeps a later call from freeing the same
  // blocks again.
  gs_pkDebugFontData = nullptr;
  gs_pubDebugFontGfx = nullptr;
}
