/*
 * Constructs the 16-bit-unit run-length bitmap by passing type BM_RGB32RLE16 to the shared base,
 * which holds all its behaviour.
 */
#include "Zelm_BitmapRGB32RLE16.h"

Zelm_BitmapRGB32RLE16::Zelm_BitmapRGB32RLE16(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                             Zov_UByte ubBBT, void* pBitmapBuffer)
    : Zelm_BitmapRGB32RLE(Zelm::BM_RGB32RLE16, pkScreen, uiWidth, uiHeight, ubBBT, pBitmapBuffer) {}

Zelm_BitmapRGB32RLE16::~Zelm_BitmapRGB32RLE16() {}
