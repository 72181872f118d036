// A line pattern: a 256-entry colour ramp through the pattern's colours in
// the pixel format of the bitmap it is made for, followed by the same ramp in
// reverse order for lines drawn backwards. Immutable after construction.
#ifndef ZELM_PATTERN_H
#define ZELM_PATTERN_H

#include "Zelm.h"
#include "Zov_Types.h"

class Zelm_Bitmap;

class Zelm_Pattern {
 public:
  enum { ENTRIES = 256 };

  // Each of uiNbOfColors colours 0xAARRGGBB holds over its share of the 256
  // entries and blends into the next one near the share's end; the last
  // blends back into the first. 1 to 256 colours are accepted; any other
  // count, or a null argument, leaves both tables 0 and the pattern invalid.
  Zelm_Pattern(const Zelm_ColorARGB32* pColors, Zov_UInt uiNbOfColors, Zelm_Bitmap* pkBitmap);
  virtual ~Zelm_Pattern();

  // The ramp (256 entries), immediately followed by the reversed ramp.
  const Zelm_Color* GetColors() const { return aclColors; }
  void Release() { delete this; }
  bool IsValid() const { return m_bValid; }

  // Blend weights of one colour towards the next, in 16.16 fixed point,
  // indexed by the position inside a colour's share in 64 steps.
  static const Zov_Fixed g_fxWeights[64];

  // aclColors2 must directly follow aclColors: the line code reads entry
  // 256 + i of GetColors() as the reversed entry 255 - i.
  Zelm_Color aclColors[ENTRIES];
  Zelm_Color aclColors2[ENTRIES];

 private:
  bool m_bValid;
};

#endif
