// Draws the desktop program's icons at build time, so that no picture is kept
// in the tree: "Korvanel.ico" (the window class's large icon) and "small.ico"
// (its small icon), each with images of 16, 32, 48 and 256 pixels. Every size
// is drawn from the same shapes (not scaled from another size), anti-aliased
// by 4 x 4 samples per pixel. The 16 to 48 pixel images are 32-bit DIBs with
// their AND mask, the 256 pixel one is a PNG: the layout Windows and the
// resource compiler read.
//
// Usage: KV_DrawProgramIcons <output folder>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

struct CColour
{
    double r, g, b, a; // premultiplied, 0 to 1
};

double Clamp01(double v)
{
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}

/// Signed distance from (x, y) to a rectangle with rounded corners (negative inside).
double RoundedBox(double x, double y, double x1, double y1, double x2, double y2, double r)
{
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double hx = (x2 - x1) / 2.0 - r, hy = (y2 - y1) / 2.0 - r;
    const double dx = std::fabs(x - cx) - hx, dy = std::fabs(y - cy) - hy;
    const double ox = dx > 0.0 ? dx : 0.0, oy = dy > 0.0 ? dy : 0.0;
    return std::sqrt(ox * ox + oy * oy) + (dx > dy ? (dx < 0.0 ? dx : 0.0) : (dy < 0.0 ? dy : 0.0)) - r;
}

/// Distance from (x, y) to the segment (ax, ay)-(bx, by).
double Segment(double x, double y, double ax, double ay, double bx, double by)
{
    const double vx = bx - ax, vy = by - ay;
    const double t = Clamp01(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy));
    const double dx = x - (ax + t * vx), dy = y - (ay + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

/// An opaque colour drawn over whatever the sample had.
void Over(CColour& rk, double r, double g, double b)
{
    rk = {r, g, b, 1.0};
}

/// The picture at (u, v) in [0, 1]: a display with a dark frame, a blue
/// screen and a white "K" on it. The small icon leaves out the stand and
/// draws the letter bolder, so that it stays legible at 16 pixels.
CColour Sample(double u, double v, bool bSmall)
{
    CColour k = {0.0, 0.0, 0.0, 0.0};
    const double dFrameBottom = bSmall ? 0.94 : 0.80;
    if (!bSmall && RoundedBox(u, v, 0.36, 0.78, 0.64, 0.94, 0.03) < 0.0)
    {
        Over(k, 0.32, 0.36, 0.42); // the stand
    }
    if (RoundedBox(u, v, 0.06, 0.06, 0.94, dFrameBottom, 0.10) < 0.0)
    {
        Over(k, 0.13, 0.16, 0.21); // the frame
    }
    const double dScreenBottom = dFrameBottom - (bSmall ? 0.10 : 0.09);
    if (RoundedBox(u, v, 0.15, 0.15, 0.85, dScreenBottom, 0.04) < 0.0)
    {
        const double t = Clamp01((v - 0.15) / (dScreenBottom - 0.15));
        Over(k, 0.10 + 0.05 * t, 0.55 - 0.25 * t, 0.85 - 0.20 * t); // the screen, a vertical gradient
    }
    const double dHalf = bSmall ? 0.075 : 0.05;
    const double y1 = 0.24, y2 = dScreenBottom - 0.09, ym = (y1 + y2) / 2.0;
    const double d = std::fmin(Segment(u, v, 0.36, y1, 0.36, y2),
                               std::fmin(Segment(u, v, 0.38, ym, 0.64, y1), Segment(u, v, 0.45, ym - 0.05, 0.66, y2)));
    if (d < dHalf)
    {
        Over(k, 1.0, 1.0, 1.0);
    }
    return k;
}

/// One image as straight-alpha RGBA bytes, rows from the top.
std::vector<uint8_t> Draw(unsigned int uiSize, bool bSmall)
{
    const int ciSamples = 4;
    std::vector<uint8_t> kPixels(static_cast<size_t>(uiSize) * uiSize * 4);
    for (unsigned int y = 0; y < uiSize; ++y)
    {
        for (unsigned int x = 0; x < uiSize; ++x)
        {
            CColour kSum = {0.0, 0.0, 0.0, 0.0};
            for (int sy = 0; sy < ciSamples; ++sy)
            {
                for (int sx = 0; sx < ciSamples; ++sx)
                {
                    const CColour k = Sample((x + (sx + 0.5) / ciSamples) / uiSize,
                                             (y + (sy + 0.5) / ciSamples) / uiSize, bSmall);
                    kSum.r += k.r;
                    kSum.g += k.g;
                    kSum.b += k.b;
                    kSum.a += k.a;
                }
            }
            const double n = ciSamples * ciSamples;
            uint8_t* p = &kPixels[(static_cast<size_t>(y) * uiSize + x) * 4];
            const double a = kSum.a / n;
            p[3] = static_cast<uint8_t>(std::lround(a * 255.0));
            for (int c = 0; c < 3; ++c)
            {
                const double vSum = c == 0 ? kSum.r : (c == 1 ? kSum.g : kSum.b);
                p[c] = p[3] == 0 ? 0 : static_cast<uint8_t>(std::lround(Clamp01(vSum / kSum.a) * 255.0));
            }
        }
    }
    return kPixels;
}

void Put16(std::vector<uint8_t>& rk, unsigned int v)
{
    rk.push_back(static_cast<uint8_t>(v));
    rk.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& rk, uint32_t v)
{
    Put16(rk, v & 0xFFFFu);
    Put16(rk, v >> 16);
}

/// A DIB image of an icon: the header (height doubled for the mask), the
/// BGRA rows from the bottom, then the AND mask (set where transparent).
std::vector<uint8_t> Dib(const std::vector<uint8_t>& rkRGBA, unsigned int uiSize)
{
    const unsigned int uiMaskRow = (uiSize + 31) / 32 * 4;
    std::vector<uint8_t> k;
    Put32(k, 40);
    Put32(k, uiSize);
    Put32(k, uiSize * 2);
    Put16(k, 1);
    Put16(k, 32);
    Put32(k, 0);
    Put32(k, uiSize * uiSize * 4 + uiMaskRow * uiSize);
    for (int i = 0; i < 4; ++i)
    {
        Put32(k, 0);
    }
    for (unsigned int y = uiSize; y-- > 0;)
    {
        for (unsigned int x = 0; x < uiSize; ++x)
        {
            const uint8_t* p = &rkRGBA[(static_cast<size_t>(y) * uiSize + x) * 4];
            k.push_back(p[2]);
            k.push_back(p[1]);
            k.push_back(p[0]);
            k.push_back(p[3]);
        }
    }
    for (unsigned int y = uiSize; y-- > 0;)
    {
        std::vector<uint8_t> kRow(uiMaskRow, 0);
        for (unsigned int x = 0; x < uiSize; ++x)
        {
            if (rkRGBA[(static_cast<size_t>(y) * uiSize + x) * 4 + 3] == 0)
            {
                kRow[x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
            }
        }
        k.insert(k.end(), kRow.begin(), kRow.end());
    }
    return k;
}

void AppendPng(png_structp pkPng, png_bytep pubData, png_size_t tLength)
{
    std::vector<uint8_t>* pk = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(pkPng));
    pk->insert(pk->end(), pubData, pubData + tLength);
}

void FlushPng(png_structp)
{
}

/// A PNG of the image (RGBA, 8 bits per channel); empty when libpng fails.
std::vector<uint8_t> Png(const std::vector<uint8_t>& rkRGBA, unsigned int uiSize)
{
    std::vector<uint8_t> k;
    // Made before libpng may jump back to the setjmp below, which must skip no destructor.
    std::vector<png_bytep> kRows(uiSize);
    for (unsigned int y = 0; y < uiSize; ++y)
    {
        kRows[y] = const_cast<png_bytep>(&rkRGBA[static_cast<size_t>(y) * uiSize * 4]);
    }
    png_structp pkPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop pkInfo = pkPng != nullptr ? png_create_info_struct(pkPng) : nullptr;
    if (pkInfo == nullptr)
    {
        png_destroy_write_struct(&pkPng, nullptr);
        return k;
    }
    if (setjmp(png_jmpbuf(pkPng)))
    {
        png_destroy_write_struct(&pkPng, &pkInfo);
        k.clear();
        return k;
    }
    png_set_write_fn(pkPng, &k, AppendPng, FlushPng);
    png_set_IHDR(pkPng, pkInfo, uiSize, uiSize, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(pkPng, pkInfo, kRows.data());
    png_write_png(pkPng, pkInfo, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&pkPng, &pkInfo);
    return k;
}

bool WriteIcon(const std::string& rkPath, bool bSmall)
{
    const unsigned int auiSizes[] = {16, 32, 48, 256};
    const unsigned int cuiCount = sizeof(auiSizes) / sizeof(auiSizes[0]);
    std::vector<std::vector<uint8_t>> kImages;
    for (unsigned int uiSize : auiSizes)
    {
        const std::vector<uint8_t> kRGBA = Draw(uiSize, bSmall);
        kImages.push_back(uiSize >= 256 ? Png(kRGBA, uiSize) : Dib(kRGBA, uiSize));
        if (kImages.back().empty())
        {
            return false;
        }
    }
    std::vector<uint8_t> k;
    Put16(k, 0);
    Put16(k, 1); // an icon
    Put16(k, cuiCount);
    uint32_t uiOffset = 6 + 16 * cuiCount;
    for (unsigned int i = 0; i < cuiCount; ++i)
    {
        k.push_back(static_cast<uint8_t>(auiSizes[i] >= 256 ? 0 : auiSizes[i])); // 0 stands for 256
        k.push_back(static_cast<uint8_t>(auiSizes[i] >= 256 ? 0 : auiSizes[i]));
        k.push_back(0); // no palette
        k.push_back(0);
        Put16(k, 1);  // planes
        Put16(k, 32); // bits per pixel
        Put32(k, static_cast<uint32_t>(kImages[i].size()));
        Put32(k, uiOffset);
        uiOffset += static_cast<uint32_t>(kImages[i].size());
    }
    for (const std::vector<uint8_t>& rkImage : kImages)
    {
        k.insert(k.end(), rkImage.begin(), rkImage.end());
    }
    FILE* pkFile = std::fopen(rkPath.c_str(), "wb");
    if (pkFile == nullptr)
    {
        return false;
    }
    const bool bWritten = std::fwrite(k.data(), 1, k.size(), pkFile) == k.size();
    return std::fclose(pkFile) == 0 && bWritten;
}

} // namespace

int main(int iArgc, char** ppcArgv)
{
    if (iArgc != 2)
    {
        std::fprintf(stderr, "usage: %s <output folder>\n", ppcArgv[0]);
        return 2;
    }
    const std::string kFolder = ppcArgv[1];
    const struct
    {
        const char* pcName;
        bool bSmall;
    } akIcons[] = {{"Korvanel.ico", false}, {"small.ico", true}};
    for (const auto& rkIcon : akIcons)
    {
        const std::string kPath = kFolder + "/" + rkIcon.pcName;
        if (!WriteIcon(kPath, rkIcon.bSmall))
        {
            std::fprintf(stderr, "cannot write %s\n", kPath.c_str());
            return 1;
        }
    }
    return 0;
}
