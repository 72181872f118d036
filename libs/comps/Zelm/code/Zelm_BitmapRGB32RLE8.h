// Run-length image bitmap with 8-bit token units (type BM_RGB32RLE8).
#ifndef ZELM_BITMAPRGB32RLE8_H
#define ZELM_BITMAPRGB32RLE8_H

#include "Zelm_BitmapRGB32RLE.h"

class Zelm_BitmapRGB32RLE8 : public Zelm_BitmapRGB32RLE {
 public:
  ~Zelm_BitmapRGB32RLE8() override;

 protected:
  friend class Zelm_Screen;  // its CreateBitmap is the only maker
  Zelm_BitmapRGB32RLE8(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT,
                       void* pBitmapBuffer);
};

#endif
