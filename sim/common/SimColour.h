// How the stand-ins widen a colour channel of fewer than 8 bits for the
// host's 8-bit pixels: the channel's bits repeated from the top, so that 0
// stays 0, the largest value becomes 255, and both simulators show a
// configured colour alike.
#ifndef SIM_COLOUR_H
#define SIM_COLOUR_H

#include <cstdint>

// uiValue holds uiBits bits (1 to 8 widen, more are cut to their top 8).
inline uint32_t SimWidenChannel(uint32_t uiValue, unsigned uiBits) {
  if (uiBits == 0) return 0;
  if (uiBits >= 8) return (uiValue >> (uiBits - 8)) & 0xFFu;
  uint32_t uiWide = 0;
  unsigned uiFilled = 0;
  while (uiFilled < 8) {
    uiWide = (uiWide << uiBits) | uiValue;
    uiFilled += uiBits;
  }
  return (uiWide >> (uiFilled - 8)) & 0xFFu;
}

// An RGB565 pixel as 0x00RRGGBB.
inline uint32_t SimWiden565(uint16_t uwPixel) {
  return (SimWidenChannel((uwPixel >> 11) & 0x1Fu, 5) << 16) | (SimWidenChannel((uwPixel >> 5) & 0x3Fu, 6) << 8) |
         SimWidenChannel(uwPixel & 0x1Fu, 5);
}

#endif
