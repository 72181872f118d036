// The RGB565 rows that are compiled once rather than in every caller.
#include "Zelm_RGB565Rows.h"

namespace ZelmRGB565Rows {

void FillRows(uint16_t* p, size_t uiPitch, size_t w, size_t h, uint16_t us) {
  if (w == 0 || h == 0) return;
  if (uiPitch == w * 2) {
    FillSpan(p, us, w * h);
    return;
  }
  uint8_t* pub = reinterpret_cast<uint8_t*>(p);
  if (w >= FILL_LONG) {
    for (size_t y = 0; y < h; ++y, pub += uiPitch) FillSpanOf<true>(reinterpret_cast<uint16_t*>(pub), us, w);
  } else {
    for (size_t y = 0; y < h; ++y, pub += uiPitch) FillSpanOf<false>(reinterpret_cast<uint16_t*>(pub), us, w);
  }
}

}  // namespace ZelmRGB565Rows
