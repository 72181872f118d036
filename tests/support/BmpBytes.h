// Windows bitmap files built in memory, for tests that feed images to the
// decoders or serve them as image files.
#ifndef ONDRIVEL_TEST_BMP_BYTES_H
#define ONDRIVEL_TEST_BMP_BYTES_H

#include <cstdint>
#include <functional>
#include <vector>

namespace TestSupport
{

/// Appends the value little-endian in uiBytes bytes.
inline void PutLE(std::vector<uint8_t>& v, uint32_t uiValue, unsigned int uiBytes)
{
    for (unsigned int i = 0; i < uiBytes; ++i) v.push_back(static_cast<uint8_t>(uiValue >> (8 * i)));
}

/// A BMP with a 40-byte info header, the palette (if any) right behind it and
/// the pixel rows as given (already padded).
inline std::vector<uint8_t> MakeBmp(int32_t w, int32_t h, uint16_t bits, const std::vector<uint8_t>& kPalette,
                                    const std::vector<uint8_t>& kRows)
{
    std::vector<uint8_t> v = {'B', 'M'};
    const uint32_t off = 54 + uint32_t(kPalette.size());
    PutLE(v, off + uint32_t(kRows.size()), 4);
    PutLE(v, 0, 4);
    PutLE(v, off, 4);
    PutLE(v, 40, 4);
    PutLE(v, uint32_t(w), 4);
    PutLE(v, uint32_t(h), 4);
    PutLE(v, 1, 2);
    PutLE(v, bits, 2);
    for (int i = 0; i < 6; ++i) PutLE(v, i == 4 ? uint32_t(kPalette.size() / 4) : 0, 4);
    v.insert(v.end(), kPalette.begin(), kPalette.end());
    v.insert(v.end(), kRows.begin(), kRows.end());
    return v;
}

/// A 24-bit top-down BMP of w x h pixels, pixel (x, y) being fnRGB(x, y) as 0xRRGGBB.
inline std::vector<uint8_t> MakeBmp24(unsigned int w, unsigned int h,
                                      const std::function<uint32_t(unsigned int, unsigned int)>& fnRGB)
{
    std::vector<uint8_t> kRows;
    const unsigned int uiPad = (4 - (3 * w) % 4) % 4;
    kRows.reserve(static_cast<size_t>(3 * w + uiPad) * h);
    for (unsigned int y = 0; y < h; ++y)
    {
        for (unsigned int x = 0; x < w; ++x) PutLE(kRows, fnRGB(x, y), 3);  // blue, green, red
        kRows.insert(kRows.end(), uiPad, 0);
    }
    return MakeBmp(static_cast<int32_t>(w), -static_cast<int32_t>(h), 24, {}, kRows);
}

/// The width and height a BMP's header states; false for no BMP header.
inline bool BmpSize(const std::vector<uint8_t>& kFile, unsigned int& uiWidth, unsigned int& uiHeight)
{
    if (kFile.size() < 26 || kFile[0] != 'B' || kFile[1] != 'M') return false;
    auto fnLE = [&kFile](size_t t) {
        return static_cast<int32_t>(kFile[t] | kFile[t + 1] << 8 | kFile[t + 2] << 16 | uint32_t(kFile[t + 3]) << 24);
    };
    const int32_t iW = fnLE(18);
    const int32_t iH = fnLE(22);
    uiWidth = static_cast<unsigned int>(iW < 0 ? -static_cast<int64_t>(iW) : iW);
    uiHeight = static_cast<unsigned int>(iH < 0 ? -static_cast<int64_t>(iH) : iH);
    return true;
}

} // namespace TestSupport

#endif // ONDRIVEL_TEST_BMP_BYTES_H
