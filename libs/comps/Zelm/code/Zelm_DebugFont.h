// The library's debug font: 8-pixel-high glyphs behind Zelm_Bitmap::DebugText.
// Nothing loads a font by default, so debug text advances its pen and draws
// nothing until DebugFont_Load supplies one.
#ifndef ZELM_DEBUGFONT_H
#define ZELM_DEBUGFONT_H

#include "Zov_Types.h"

// One record per byte value: glyph width in pixels (0 = no glyph) and the
// offset of the glyph's pixels in the graphics block. A glyph is xsize bytes
// per row, 8 rows, one byte per pixel, non-zero = ink.
struct chardef {
  Zov_Int xsize;
  Zov_Int xoffset;
};

enum { DEBUGFONT_HEIGHT = 8, DEBUGFONT_CHARS = 256 };

Zov_UInt DebugFont_GetHeight();

// False when no font is loaded or ppData is null; false with *ppData null when
// the font has no glyph for ubChar; otherwise the glyph's pixels, width and
// height (8) and true.
bool DebugFont_GetChar(Zov_UByte ubChar, const Zov_UByte** ppData, Zov_UInt& ruiWidth, Zov_UInt& ruiHeight);

// Copies a font into library memory: 256 records and a graphics block of
// uiGfxSize bytes. A record whose glyph does not lie wholly inside the block,
// or a negative width, is taken as "no glyph". Replaces a loaded font.
// Returns false (and leaves no font loaded) when memory runs out or the
// arguments are null.
bool DebugFont_Load(const chardef* pkData, const Zov_UByte* pubGfx, Zov_UInt uiGfxSize);

// Frees the font; called by the library's final Exit.
void DebugFont_Shutdown();

#endif
