// UTF-16 and UTF-8 for the stand-in's own use: Windows hands text around in
// UTF-16, the host (file names, SDL, test output) wants UTF-8.
#ifndef SIM_WIN32_TEXT_H
#define SIM_WIN32_TEXT_H

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace SimWin32Text {

// The first tUnits code units (fewer at a 0) to UTF-8; false, with the
// output cut there, at an unpaired surrogate.
inline bool ToUtf8(const char16_t* pcText, size_t tUnits, std::string& kOut) {
  kOut.clear();
  for (size_t i = 0; i < tUnits && pcText[i] != 0; ++i) {
    uint32_t c = pcText[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      const uint32_t d = i + 1 < tUnits ? pcText[i + 1] : 0;
      if (d < 0xDC00 || d > 0xDFFF) return false;
      c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
    if (c < 0x80) {
      kOut += static_cast<char>(c);
    } else if (c < 0x800) {
      kOut += static_cast<char>(0xC0 | (c >> 6));
      kOut += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      kOut += static_cast<char>(0xE0 | (c >> 12));
      kOut += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      kOut += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      kOut += static_cast<char>(0xF0 | (c >> 18));
      kOut += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      kOut += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      kOut += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

// UTF-8 (as SDL and the host give it) to UTF-16; a broken sequence gives
// U+FFFD and reading goes on at the byte that broke it.
inline std::u16string FromUtf8(const std::string& kText) {
  std::u16string kOut;
  size_t i = 0;
  while (i < kText.size()) {
    const unsigned char c = static_cast<unsigned char>(kText[i++]);
    uint32_t u = c;
    size_t n = 0;
    if (c >= 0xF0 && c <= 0xF4) {
      u = c & 0x07;
      n = 3;
    } else if (c >= 0xE0) {
      u = c & 0x0F;
      n = 2;
    } else if (c >= 0xC2 && c < 0xE0) {
      u = c & 0x1F;
      n = 1;
    } else if (c >= 0x80) {
      kOut += static_cast<char16_t>(0xFFFD);
      continue;
    }
    for (; n > 0; --n) {
      if (i >= kText.size() || (static_cast<unsigned char>(kText[i]) & 0xC0) != 0x80) break;
      u = (u << 6) | (static_cast<unsigned char>(kText[i++]) & 0x3F);
    }
    if (n > 0 || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
      kOut += static_cast<char16_t>(0xFFFD);
    } else if (u >= 0x10000) {
      u -= 0x10000;
      kOut += static_cast<char16_t>(0xD800 + (u >> 10));
      kOut += static_cast<char16_t>(0xDC00 + (u & 0x3FF));
    } else {
      kOut += static_cast<char16_t>(u);
    }
  }
  return kOut;
}

}  // namespace SimWin32Text

#endif
