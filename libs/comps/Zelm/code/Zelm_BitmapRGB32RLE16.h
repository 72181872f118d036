// Run-length image bitmap with 16-bit token units (type BM_RGB32RLE16).
#ifndef ZELM_BITMAPRGB32RLE16_H
#define ZELM_BITMAPRGB32RLE16_H

#include "Zelm_BitmapRGB32RLE.h"

class Zelm_BitmapRGB32RLE16 : public Zelm_BitmapRGB32RLE {
 public:
  ~Zelm_BitmapRGB32RLE16() override;

 protected:
  friend class Zelm_Screen;  // its CreateBitmap is the only maker
  Zelm_BitmapRGB32RLE16(Zelm_Screen* pkScreen, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT,
                        void* pBitmapBuffer);
};

#endif
