/*
 * Constructs the 8-bit-unit run-length bitmap by passing type BM_RGB32RLE8 to the shared base,
 * which holds all its behaviour.
 */
#include "Zelm_BitmapRGB32RLE8.h"

Zelm_BitmapRGB32RLE8::Zelm_BitmapRGB32RLE8(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                           Zov_UByte ubBBT, void* pBitmapBuffer)
    : Zelm_BitmapRGB32RLE(Zelm::BM_RGB32RLE8, pkScreen, uiWidth, uiHeight, ubBBT, pBitmapBuffer) {}

Zelm_BitmapRGB32RLE8::~Zelm_BitmapRGB32RLE8() {}
