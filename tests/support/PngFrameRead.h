// Reads a PNG file written by a run (a simulator's frame, a screenshot) back
// as 0x00RRGGBB pixels, for tests that check regions of what was shown.
#ifndef ONDRIVEL_TEST_PNG_FRAME_READ_H
#define ONDRIVEL_TEST_PNG_FRAME_READ_H

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport
{

/// The picture in kPath, row after row, into the size and pixels given;
/// false (the outputs left as they are) when it cannot be read.
inline bool ReadPngFrame(const std::string& kPath, unsigned int& ruiWidth, unsigned int& ruiHeight,
                         std::vector<uint32_t>& rauiPixels)
{
    png_image kImage = {};
    kImage.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&kImage, kPath.c_str()) == 0)
    {
        return false;
    }
    kImage.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> aubRGB(PNG_IMAGE_SIZE(kImage));
    if (png_image_finish_read(&kImage, nullptr, aubRGB.data(), 0, nullptr) == 0)
    {
        return false;
    }
    ruiWidth = kImage.width;
    ruiHeight = kImage.height;
    rauiPixels.resize(static_cast<size_t>(kImage.width) * kImage.height);
    for (size_t t = 0; t < rauiPixels.size(); ++t)
    {
        rauiPixels[t] = (static_cast<uint32_t>(aubRGB[3 * t]) << 16) | (static_cast<uint32_t>(aubRGB[3 * t + 1]) << 8) |
                        aubRGB[3 * t + 2];
    }
    return true;
}

} // namespace TestSupport

#endif // ONDRIVEL_TEST_PNG_FRAME_READ_H
