/*
 * Draws the demo's images in code into ARGB canvases, writes them as files into an image folder,
 * and builds the ID-to-file lists of the four image sets. Every CCanvas shape goes through Cover,
 * which samples each pixel on a 4 x 4 grid with an inside test and alpha-blends the colour by the
 * fraction of samples hit. Each Picture_t pairs an image ID and base name with a size and a draw
 * function that takes a Theme_t. WriteDemoImages draws each picture once for the light theme and,
 * when themed, again for the dark one, stores it as WYX with alpha, then renders the two
 * full-screen backgrounds in three formats. ImageSet builds its file names with the same FileName
 * helper, so the set lists name exactly the files the writer produced.
 */
#include "DemoImages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "DemoIDs.h"
#include "GUIStandardIDs.h"
#include "HostFileSys.h"

namespace DemoGUI
{

// The folder is relative to the GUI folder; written paths and set entries both start with it.
const char* const IMAGE_FOLDER = "images";
// ImageSet accepts only these four names; any other name gives an empty list.
const char* const IMAGE_SET_NAMES[4] = {"Light", "Dark", "LightSimple", "DarkSimple"};

// --- the canvas ---------------------------------------------------------------------------

namespace
{

// The number of samples per axis, so each pixel gets 16 samples and coverage moves in steps of one
// sixteenth.
const int ciSamples = 4;

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Colours are 0xAARRGGBB: shifts 24, 16, 8 and 0 give alpha, red, green and blue as 0..255.
uint32_t Channel(uint32_t uiColor, int iShift)
{
    return (uiColor >> iShift) & 0xFFu;
}

/// The distance of (px, py) from the segment (x0, y0)-(x1, y1).
float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1)
{
    // The nearest point is found by projecting the point onto the segment's line as a parameter t.
    const float dx = x1 - x0, dy = y1 - y0;
    const float l2 = dx * dx + dy * dy;
    // A zero-length segment takes t = 0, so the distance is measured to that single point.
    float t = l2 > 0.0f ? ((px - x0) * dx + (py - y0) * dy) / l2 : 0.0f;
    // Clamping t to the segment's ends rounds the ends, so Line draws a capsule with round caps.
    t = Clamp01(t);
    const float ex = x0 + t * dx - px, ey = y0 + t * dy - py;
    return std::sqrt(ex * ex + ey * ey);
}

bool InsideRoundRect(float px, float py, float x0, float y0, float x1, float y1, float r)
{
    // Points outside the bounding box are rejected before the corner test.
    if (px < x0 || px > x1 || py < y0 || py > y1)
    {
        return false;
    }
    // The point is clamped into the rectangle shrunk by r. Along the straight edges the clamp
    // leaves it unchanged, so the distance is 0 and the point is inside. In a corner the distance
    // is measured from that corner circle's centre: for x0 = y0 = 0, r = 10 and the point (2, 2),
    // the centre is (10, 10) and d² = 128 > 100, so the point is outside.
    const float cx = px < x0 + r ? x0 + r : (px > x1 - r ? x1 - r : px);
    const float cy = py < y0 + r ? y0 + r : (py > y1 - r ? y1 - r : py);
    const float dx = px - cx, dy = py - cy;
    return dx * dx + dy * dy <= r * r;
}

} // namespace

// Pixels are stored row-major, width times height, each starting as uiFill; the count is computed
// in size_t.
CCanvas::CCanvas(unsigned int uiWidth, unsigned int uiHeight, uint32_t uiFill)
    : m_uiWidth(uiWidth), m_uiHeight(uiHeight), m_auiPixels(static_cast<size_t>(uiWidth) * uiHeight, uiFill)
{
}

// Composites the colour over the pixel (source-over) with straight, non-premultiplied channels.
void CCanvas::Blend(unsigned int x, unsigned int y, uint32_t uiColor, float vCoverage)
{
    // The effective source alpha is the coverage times the colour's own alpha.
    const float a = Clamp01(vCoverage) * static_cast<float>(Channel(uiColor, 24)) / 255.0f;
    // Zero coverage or a fully transparent colour leaves the pixel exactly as it was.
    if (a <= 0.0f)
    {
        return;
    }
    const uint32_t uiDst = Pixel(x, y);
    const float da = static_cast<float>(Channel(uiDst, 24)) / 255.0f;
    // The output alpha is a + da(1 - a). For a = 0.5 it is 1 over an opaque pixel and 0.5 over a
    // transparent one.
    const float oa = a + da * (1.0f - a);
    uint32_t uiOut = static_cast<uint32_t>(std::lround(oa * 255.0f)) << 24;
    for (int iShift : {16, 8, 0})
    {
        const float s = static_cast<float>(Channel(uiColor, iShift));
        const float d = static_cast<float>(Channel(uiDst, iShift));
        // Each channel is weighted by its share of the alpha and divided by oa, so the result
        // stays non-premultiplied. oa is 0 only when both alphas are 0, and the channel is then 0.
        const float v = oa > 0.0f ? (s * a + d * da * (1.0f - a)) / oa : 0.0f;
        // The min keeps rounding from going past 255 before the shift.
        uiOut |= static_cast<uint32_t>(std::lround(std::min(255.0f, v))) << iShift;
    }
    SetPixel(x, y, uiOut);
}

// The pixel box is the floor and ceiling of the shape's extent, clipped to the canvas. Shapes may
// reach past the edges: pixels outside are never touched, and a box wholly outside gives empty
// loops.
template <class Inside>
void CCanvas::Cover(float x0, float y0, float x1, float y1, uint32_t uiColor, Inside fnInside)
{
    const int iX0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iY0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int iX1 = std::min(static_cast<int>(m_uiWidth), static_cast<int>(std::ceil(x1)));
    const int iY1 = std::min(static_cast<int>(m_uiHeight), static_cast<int>(std::ceil(y1)));
    for (int y = iY0; y < iY1; ++y)
    {
        for (int x = iX0; x < iX1; ++x)
        {
            int iHits = 0;
            for (int sy = 0; sy < ciSamples; ++sy)
            {
                for (int sx = 0; sx < ciSamples; ++sx)
                {
                    // The samples sit at offsets 0.125, 0.375, 0.625 and 0.875 inside the pixel.
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / ciSamples;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / ciSamples;
                    iHits += fnInside(px, py) ? 1 : 0;
                }
            }
            // Only pixels with at least one hit are blended. For example, 8 hits of 16 give a
            // coverage of 0.5.
            if (iHits > 0)
            {
                Blend(static_cast<unsigned int>(x), static_cast<unsigned int>(y), uiColor,
                      static_cast<float>(iHits) / (ciSamples * ciSamples));
            }
        }
    }
}

void CCanvas::Rect(float x0, float y0, float x1, float y1, uint32_t uiColor)
{
    // The test is half-open, so an edge on a whole pixel boundary covers exactly the pixels inside
    // it. Rect(0, 0, 32, 8) fills pixels 0..31 by 0..7 completely.
    Cover(x0, y0, x1, y1, uiColor, [=](float px, float py) { return px >= x0 && px < x1 && py >= y0 && py < y1; });
}

void CCanvas::RoundRect(float x0, float y0, float x1, float y1, float vRadius, uint32_t uiColor)
{
    Cover(x0, y0, x1, y1, uiColor,
          [=](float px, float py) { return InsideRoundRect(px, py, x0, y0, x1, y1, vRadius); });
}

void CCanvas::RoundFrame(float x0, float y0, float x1, float y1, float vRadius, float vWidth, uint32_t uiColor)
{
    // The inner radius is reduced by the band width so the band keeps its thickness around the
    // corners. For r = 12 and width 1.5, the inner radius is 10.5; the max keeps it at 0 when the
    // width exceeds the radius.
    const float vInner = std::max(0.0f, vRadius - vWidth);
    Cover(x0, y0, x1, y1, uiColor, [=](float px, float py) {
        return InsideRoundRect(px, py, x0, y0, x1, y1, vRadius) &&
               !InsideRoundRect(px, py, x0 + vWidth, y0 + vWidth, x1 - vWidth, y1 - vWidth, vInner);
    });
}

void CCanvas::Circle(float cx, float cy, float vRadius, uint32_t uiColor)
{
    // The box is the disc's square; points on the rim count as inside.
    Cover(cx - vRadius, cy - vRadius, cx + vRadius, cy + vRadius, uiColor, [=](float px, float py) {
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= vRadius * vRadius;
    });
}

void CCanvas::Ring(float cx, float cy, float vInner, float vOuter, uint32_t uiColor)
{
    // An annulus; both radii are inclusive.
    Cover(cx - vOuter, cy - vOuter, cx + vOuter, cy + vOuter, uiColor, [=](float px, float py) {
        const float d2 = (px - cx) * (px - cx) + (py - cy) * (py - cy);
        return d2 <= vOuter * vOuter && d2 >= vInner * vInner;
    });
}

void CCanvas::Line(float x0, float y0, float x1, float y1, float vWidth, uint32_t uiColor)
{
    // Half the width is the capsule's radius. The box grows by it on every side so the round caps
    // are covered.
    const float r = vWidth / 2.0f;
    Cover(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r, uiColor,
          [=](float px, float py) { return SegmentDistance(px, py, x0, y0, x1, y1) <= r; });
}

// Fills by the even-odd rule: a sample is inside when a ray to its right crosses the edges an odd
// number of times. kXY holds x, y pairs.
void CCanvas::Polygon(const std::vector<float>& kXY, uint32_t uiColor)
{
    // With fewer than three vertices nothing is drawn.
    if (kXY.size() < 6)
    {
        return;
    }
    float x0 = kXY[0], x1 = kXY[0], y0 = kXY[1], y1 = kXY[1];
    // A trailing odd value has no partner and is ignored, both here and in n below.
    for (size_t i = 0; i + 1 < kXY.size(); i += 2)
    {
        x0 = std::min(x0, kXY[i]), x1 = std::max(x1, kXY[i]);
        y0 = std::min(y0, kXY[i + 1]), y1 = std::max(y1, kXY[i + 1]);
    }
    const size_t n = kXY.size() / 2;
    // kXY is captured by reference; Cover calls the test only before Polygon returns.
    Cover(x0, y0, x1, y1, uiColor, [&kXY, n](float px, float py) {
        bool bInside = false;
        // j starts at the last vertex, so the closing edge from the last vertex back to the first
        // is tested too.
        for (size_t i = 0, j = n - 1; i < n; j = i++)
        {
            const float xi = kXY[2 * i], yi = kXY[2 * i + 1], xj = kXY[2 * j], yj = kXY[2 * j + 1];
            // The half-open y test counts an edge only when py lies between its ends, so a vertex
            // is not counted twice. When it holds, yi and yj differ, and the && order keeps the
            // division from running on a horizontal edge.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            {
                bInside = !bInside;
            }
        }
        return bInside;
    });
}

// Fills one Rect per row; y0 and y1 are truncated toward zero to find the rows.
void CCanvas::VerticalGradient(float x0, float y0, float x1, float y1, uint32_t uiTop, uint32_t uiBottom)
{
    const int iY0 = std::max(0, static_cast<int>(y0));
    const int iY1 = std::min(static_cast<int>(m_uiHeight), static_cast<int>(y1));
    for (int y = iY0; y < iY1; ++y)
    {
        // t runs from 0 on row y0 to 1 on row y1 - 1, so the last row gets uiBottom exactly. For
        // y0 = 0 and y1 = 38, row 37 gives t = 37 / 37 = 1. A band of one row or less takes the
        // top colour.
        const float t = y1 - y0 > 1.0f ? (static_cast<float>(y) - y0) / (y1 - y0 - 1.0f) : 0.0f;
        uint32_t uiColor = 0;
        // All four channels are blended, alpha included.
        for (int iShift : {24, 16, 8, 0})
        {
            const float v = static_cast<float>(Channel(uiTop, iShift)) * (1.0f - t) +
                            static_cast<float>(Channel(uiBottom, iShift)) * t;
            uiColor |= static_cast<uint32_t>(std::lround(v)) << iShift;
        }
        // Each row goes through Rect and Blend, so a translucent gradient is mixed with what is
        // already there.
        Rect(x0, static_cast<float>(y), x1, static_cast<float>(y + 1), uiColor);
    }
}

// --- pixel formats and files ----------------------------------------------------------------

uint16_t To565(uint32_t uiRGB)
{
    // Keeps the top 5, 6 and 5 bits of red, green and blue from 0x00RRGGBB. For 0xFF8040: red 31
    // goes to 0xF800, green 32 to 0x0400 and blue 8 to 0x0008, giving 0xFC08.
    return static_cast<uint16_t>(((uiRGB >> 8) & 0xF800u) | ((uiRGB >> 5) & 0x07E0u) | ((uiRGB >> 3) & 0x001Fu));
}

uint32_t From565(uint16_t usPixel)
{
    // The fields are widened by copying their top bits into the new low bits, so 31 becomes 255
    // and 0 stays 0.
    const uint32_t r = (usPixel >> 11) & 0x1Fu, g = (usPixel >> 5) & 0x3Fu, b = usPixel & 0x1Fu;
    // 0xFC08 comes back as 0xFF8842 (green 32 becomes 136, blue 8 becomes 66). The result's alpha
    // byte is 0.
    return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}

namespace
{

// Writes the value little-endian in four bytes.
void Put32(std::vector<unsigned char>& rkOut, uint32_t uiValue)
{
    for (int i = 0; i < 4; ++i)
    {
        rkOut.push_back(static_cast<unsigned char>(uiValue >> (8 * i)));
    }
}

// Writes the low 16 bits little-endian.
void Put16(std::vector<unsigned char>& rkOut, uint32_t uiValue)
{
    rkOut.push_back(static_cast<unsigned char>(uiValue));
    rkOut.push_back(static_cast<unsigned char>(uiValue >> 8));
}

// The colour plane is row-major RGB565, two bytes per pixel; alpha is dropped.
void PutColorPlane(std::vector<unsigned char>& rkOut, const CCanvas& rkCanvas)
{
    for (unsigned int y = 0; y < rkCanvas.Height(); ++y)
    {
        for (unsigned int x = 0; x < rkCanvas.Width(); ++x)
        {
            Put16(rkOut, To565(rkCanvas.Pixel(x, y) & 0xFFFFFFu));
        }
    }
}

} // namespace

// The header is the magic, then width, height, colour-plane size in bytes and the alpha flag. The
// colour plane follows, then one alpha byte per pixel if asked for.
std::vector<unsigned char> EncodeWYX(const CCanvas& rkCanvas, bool bAlpha)
{
    std::vector<unsigned char> aubFile = {'W', 'Y', 'X', '_'};
    // The pixel count is a 32-bit product. A 66 x 66 icon has 4356 pixels, so the file is 20
    // header bytes plus 8712 colour bytes plus 4356 alpha bytes, 13088 bytes in all.
    const uint32_t uiPixels = rkCanvas.Width() * rkCanvas.Height();
    Put32(aubFile, rkCanvas.Width());
    Put32(aubFile, rkCanvas.Height());
    Put32(aubFile, 2u * uiPixels);
    Put32(aubFile, bAlpha ? 1u : 0u);
    PutColorPlane(aubFile, rkCanvas);
    if (bAlpha)
    {
        for (unsigned int y = 0; y < rkCanvas.Height(); ++y)
        {
            for (unsigned int x = 0; x < rkCanvas.Width(); ++x)
            {
                aubFile.push_back(static_cast<unsigned char>(rkCanvas.Pixel(x, y) >> 24));
            }
        }
    }
    return aubFile;
}

// Same layout as the WYX header, with a format word in the third field, and only the colour plane
// after it.
std::vector<unsigned char> EncodeRAW565(const CCanvas& rkCanvas)
{
    std::vector<unsigned char> aubFile = {'R', 'A', 'W', ' '};
    Put32(aubFile, rkCanvas.Width());
    Put32(aubFile, rkCanvas.Height());
    Put32(aubFile, 0x2000000u); // RGB_565
    Put32(aubFile, 0u);         // no alpha plane
    PutColorPlane(aubFile, rkCanvas);
    return aubFile;
}

// The palette is built in the order colours first appear; each pixel then becomes a palette index.
std::vector<unsigned char> EncodeRLE16(const CCanvas& rkCanvas)
{
    std::map<uint32_t, uint32_t> kIndex;
    std::vector<uint32_t> auiPalette;
    std::vector<uint32_t> auiIndices;
    auiIndices.reserve(static_cast<size_t>(rkCanvas.Width()) * rkCanvas.Height());
    for (unsigned int y = 0; y < rkCanvas.Height(); ++y)
    {
        for (unsigned int x = 0; x < rkCanvas.Width(); ++x)
        {
            // Alpha is forced to 0xFF, so colours that differ only in alpha share one palette
            // entry.
            const uint32_t uiColor = 0xFF000000u | (rkCanvas.Pixel(x, y) & 0xFFFFFFu);
            auto it = kIndex.find(uiColor);
            if (it == kIndex.end())
            {
                it = kIndex.emplace(uiColor, static_cast<uint32_t>(auiPalette.size())).first;
                auiPalette.push_back(uiColor);
            }
            auiIndices.push_back(it->second);
        }
    }
    // Indices are written in 16 bits. More than 0xFFFF colours gives an empty vector, which
    // WriteDemoImages counts as a failure.
    if (auiPalette.size() > 0xFFFFu)
    {
        return std::vector<unsigned char>();
    }
    // Fixed header bytes come first, then width, height, palette size, two zero words and the
    // offset of the first token.
    std::vector<unsigned char> aubFile = {'Z', 'e', 'l', 'm', '_', 'R', 'L', 'E', 16, 1, 1, 0, 8, 8, 8, 8};
    Put32(aubFile, rkCanvas.Width());
    Put32(aubFile, rkCanvas.Height());
    Put32(aubFile, static_cast<uint32_t>(auiPalette.size()));
    Put32(aubFile, 0);
    Put32(aubFile, 0);
    // The header is 16 bytes plus six 4-byte fields, which makes 40, and each palette entry adds
    // 4. So this word is the byte offset where the tokens start.
    Put32(aubFile, 40u + 4u * static_cast<uint32_t>(auiPalette.size()));
    for (uint32_t uiColor : auiPalette)
    {
        Put32(aubFile, uiColor);
    }
    // Runs of one colour as (count, index); single pixels between runs as
    // literal groups (0, count, indices...). Tokens run on across rows.
    size_t i = 0;
    std::vector<uint32_t> auiLiteral;
    // Writes the pending single pixels as one literal group, then empties the buffer; it does
    // nothing when the buffer is empty.
    auto FlushLiteral = [&]() {
        if (auiLiteral.empty())
        {
            return;
        }
        Put16(aubFile, 0);
        Put16(aubFile, static_cast<uint32_t>(auiLiteral.size()));
        for (uint32_t uiIndex : auiLiteral)
        {
            Put16(aubFile, uiIndex);
        }
        auiLiteral.clear();
    };
    while (i < auiIndices.size())
    {
        size_t n = 1;
        // A run is capped at 0xFFFF so its count fits in 16 bits.
        while (i + n < auiIndices.size() && auiIndices[i + n] == auiIndices[i] && n < 0xFFFFu)
        {
            ++n;
        }
        // Runs of three or more become a run token of 4 bytes; shorter runs go into the literal
        // buffer at 2 bytes each. For indices 5,5,5,5,7,8 the output is the run (4, 5) and then
        // the group (0, 2, 7, 8). Because n is at least 3 here, a run's count is never 0, the
        // literal marker.
        if (n >= 3)
        {
            FlushLiteral();
            Put16(aubFile, static_cast<uint32_t>(n));
            Put16(aubFile, auiIndices[i]);
        }
        else
        {
            for (size_t k = 0; k < n; ++k)
            {
                auiLiteral.push_back(auiIndices[i]);
                // A literal group is flushed at 0xFFFF entries so its count also fits in 16 bits.
                if (auiLiteral.size() == 0xFFFFu)
                {
                    FlushLiteral();
                }
            }
        }
        i += n;
    }
    // Writes any single pixels still pending at the end.
    FlushLiteral();
    // The end mark is two zero words, a literal group of size 0, which the encoder never produces
    // otherwise.
    Put16(aubFile, 0);
    Put16(aubFile, 0);
    return aubFile;
}

// --- the pictures ---------------------------------------------------------------------------

uint32_t BackgroundPixel(unsigned int x, unsigned int y, bool bDark)
{
    // Bands from a pale blue-grey at the top to a paler warm grey at the
    // bottom, two soft discs and a diagonal sheen, each a flat shade: the
    // picture has few colours, which the run-length file needs.
    const unsigned int uiBand = y * 24u / BACKGROUND_HEIGHT;
    // uiBand runs from 0 to 23 down the height. Band 0 gives (214, 224, 236) and band 23 gives
    // (240, 242, 242).
    int r = 214 + static_cast<int>(uiBand) * 26 / 23;
    int g = 224 + static_cast<int>(uiBand) * 18 / 23;
    int b = 236 + static_cast<int>(uiBand) * 6 / 23;
    // The discs are centred at (650, 120) with radius 190 and at (120, 430) with radius 160; where
    // they overlap, both shifts add up.
    const int dx1 = static_cast<int>(x) - 650, dy1 = static_cast<int>(y) - 120;
    const int dx2 = static_cast<int>(x) - 120, dy2 = static_cast<int>(y) - 430;
    if (dx1 * dx1 + dy1 * dy1 < 190 * 190)
    {
        r -= 14, g -= 8, b += 2;
    }
    if (dx2 * dx2 + dy2 * dy2 < 160 * 160)
    {
        r += 6, g -= 4, b -= 18;
    }
    // x + 2y between 700 and 760 marks a diagonal stripe that falls from right to left.
    const int iDiagonal = static_cast<int>(x) + 2 * static_cast<int>(y);
    if (iDiagonal > 700 && iDiagonal < 760)
    {
        r += 10, g += 10, b += 10;
    }
    if (bDark)
    {
        // The same shapes in slate blues about 180 steps darker.
        r -= 184, g -= 182, b -= 176;
    }
    // Each channel is clamped to 0..255 before packing, since the shifts can move it out of range.
    auto C = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    // Rounding through RGB565 makes the returned colour the one the 565 files store. The WYX, RAW
    // and RLE backgrounds therefore show the same pixels and share the same small palette. The
    // alpha byte is 0, so callers OR in 0xFF000000.
    return From565(To565((C(r) << 16) | (C(g) << 8) | C(b)));
}

namespace
{

/// The background files' name in the image folder, without the suffix.
std::string BackgroundFileStem(bool bDark)
{
    // WriteDemoImages and ImageSet both use this stem, adding .wyx, .raw or .rle.
    return bDark ? "background_dark" : "background";
}

/// The colours of a skin.
struct Theme_t
{
    // The suffix of themed file names, as in "_light" or "_dark".
    const char* pcName;
    // In both themes this colour's alpha is below 0xFF; faces that must be opaque OR in
    // 0xFF000000.
    uint32_t uiTile;      ///< icon tiles and button faces
    uint32_t uiTileEdge;  ///< their border
    uint32_t uiInk;       ///< glyphs and text
    uint32_t uiAccent;    ///< highlights
    uint32_t uiAccent2;   ///< second accent
    uint32_t uiPressed;   ///< pressed faces
    uint32_t uiMuted;     ///< greyed-out faces
};

const Theme_t ckLight = {"light", 0xF2F5F8FAu, 0xFFB8C2CCu, 0xFF2B3440u, 0xFF1E88E5u, 0xFF43A047u, 0xFFC9D3DDu, 0xFFE3E6EAu};
const Theme_t ckDark = {"dark", 0xF02E3440u, 0xFF56606Eu, 0xFFECEFF4u, 0xFF5EA4FFu, 0xFF6CC070u, 0xFF1F242Cu, 0xFF3B424Du};

using Draw_t = std::function<void(CCanvas&, const Theme_t&)>;

// Icons: a tile with a glyph, 66 x 66.
const unsigned int cuiIcon = 66;

// A rounded tile inset 5 pixels in the 66-pixel icon, with a 1.5-pixel edge drawn over its rim.
void Tile(CCanvas& rk, const Theme_t& rkTheme)
{
    rk.RoundRect(5, 5, 61, 61, 12, rkTheme.uiTile);
    rk.RoundFrame(5, 5, 61, 61, 12, 1.5f, rkTheme.uiTileEdge);
}

void IconDynamics(CCanvas& rk, const Theme_t& t)
{
    Tile(rk, t);
    rk.Line(16, 46, 50, 46, 3, t.uiInk);
    for (int i = 0; i < 3; ++i)
    {
        const float x = 20.0f + 12.0f * static_cast<float>(i);
        // The balls climb 8 pixels per step, centred at (26, 38), (38, 30) and (50, 22); the last
        // one is in the accent colour.
        rk.Circle(x + 6, 38 - 8.0f * static_cast<float>(i), 5, i == 2 ? t.uiAccent : t.uiInk);
    }
}

void IconControls(CCanvas& rk, const Theme_t& t)
{
    Tile(rk, t);
    for (int i = 0; i < 3; ++i)
    {
        const float y = 22.0f + 11.0f * static_cast<float>(i);
        rk.Line(16, y, 50, y, 3, t.uiInk);
        // (i * 2) % 3 gives 0, 2, 1, so the knobs sit at x 22, 44 and 33 on the three lines.
        rk.Circle(22.0f + 11.0f * static_cast<float>((i * 2) % 3), y, 5, t.uiAccent);
    }
}

void IconContainer(CCanvas& rk, const Theme_t& t)
{
    Tile(rk, t);
    for (int i = 0; i < 4; ++i)
    {
        // A 2 x 2 grid of 14-pixel squares at 17 and 34; index 1, the top right one, is in the
        // accent colour.
        const float x = 17.0f + 17.0f * static_cast<float>(i % 2), y = 17.0f + 17.0f * static_cast<float>(i / 2);
        rk.RoundRect(x, y, x + 14, y + 14, 3, i == 1 ? t.uiAccent : t.uiInk);
    }
}

void IconData(CCanvas& rk, const Theme_t& t)
{
    Tile(rk, t);
    const float afHeights[] = {14, 26, 18, 32};
    for (int i = 0; i < 4; ++i)
    {
        const float x = 16.0f + 9.0f * static_cast<float>(i);
        // The bars stand on y = 50, 6 pixels wide and 9 apart; the last one is in the accent
        // colour.
        rk.Rect(x, 50 - afHeights[i], x + 6, 50, i == 3 ? t.uiAccent : t.uiInk);
    }
}

void IconSettings(CCanvas& rk, const Theme_t& t)
{
    Tile(rk, t);
    for (int i = 0; i < 8; ++i)
    {
        // Eight spokes at 45° steps, from radius 10 to 17; the ring drawn after them turns the
        // spokes into teeth around a hub.
        const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
        rk.Line(33 + 10 * std::cos(a), 33 + 10 * std::sin(a), 33 + 17 * std::cos(a), 33 + 17 * std::sin(a), 6,
                t.uiInk);
    }
    rk.Ring(33, 33, 6, 13, t.uiInk);
    rk.Circle(33, 33, 4, t.uiAccent);
}

void IconAdvanced(CCanvas& rk, const Theme_t& t)
{
    Tile(rk, t);
    rk.Ring(33, 36, 13, 17, t.uiInk);
    // The tile-coloured rectangle paints over the ring's lower part, leaving an arc, so it has to
    // come after the ring and before the needle.
    rk.Rect(14, 38, 52, 56, t.uiTile);
    rk.Line(33, 36, 44, 25, 3, t.uiAccent);
    rk.Circle(33, 36, 3.5f, t.uiInk);
}

void IconLayer(CCanvas& rk, const Theme_t& t)
{
    Tile(rk, t);
    // Drawn from the lowest layer up, so each upper diamond overlaps the one below. A smaller
    // tile-coloured diamond hollows each one out.
    for (int i = 2; i >= 0; --i)
    {
        const float y = 22.0f + 8.0f * static_cast<float>(i);
        rk.Polygon({33, y - 8, 50, y, 33, y + 8, 16, y}, i == 0 ? t.uiAccent : t.uiInk);
        rk.Polygon({33, y - 5, 45, y, 33, y + 5, 21, y}, t.uiTile);
    }
}

void IconText(CCanvas& rk, const Theme_t& t)
{
    Tile(rk, t);
    rk.Line(20, 48, 31, 18, 4, t.uiInk);
    rk.Line(31, 18, 42, 48, 4, t.uiInk);
    rk.Line(24, 38, 38, 38, 3, t.uiInk);
    rk.Line(46, 24, 46, 48, 2, t.uiAccent);
}

void IconPlayground(CCanvas& rk, const Theme_t& t)
{
    Tile(rk, t);
    rk.Polygon({16, 48, 28, 26, 40, 48}, t.uiInk);
    rk.Circle(41, 25, 8, t.uiAccent);
    rk.Rect(36, 38, 50, 50, t.uiAccent2);
}

void IconExtras(CCanvas& rk, const Theme_t& t)
{
    Tile(rk, t);
    std::vector<float> kStar;
    for (int i = 0; i < 10; ++i)
    {
        // Ten points starting straight up, alternating radius 18 and 8, make a five-pointed star
        // with its tip at the top.
        const float a = -3.14159265f / 2.0f + static_cast<float>(i) * 3.14159265f / 5.0f;
        const float r = (i % 2) == 0 ? 18.0f : 8.0f;
        kStar.push_back(33 + r * std::cos(a));
        kStar.push_back(34 + r * std::sin(a));
    }
    rk.Polygon(kStar, t.uiAccent);
}

void MenuArrow(CCanvas& rk, const Theme_t& t, bool bDown)
{
    rk.RoundRect(4, 4, 62, 60, 10, t.uiTile);
    rk.RoundFrame(4, 4, 62, 60, 10, 1.5f, t.uiTileEdge);
    // For bDown the chevron runs (20, 25) to (33, 39) to (46, 25), a V pointing down; otherwise
    // the y values swap and it points up.
    const float y0 = bDown ? 25.0f : 39.0f, y1 = bDown ? 39.0f : 25.0f;
    rk.Line(20, y0, 33, y1, 5, t.uiAccent);
    rk.Line(33, y1, 46, y0, 5, t.uiAccent);
}

/// A face of 32 x 32 for nine-patch stretching (borders of 8).
void ButtonFace(CCanvas& rk, uint32_t uiFill, uint32_t uiEdge, float vEdge)
{
    rk.RoundRect(0, 0, 32, 32, 8, uiFill);
    rk.RoundFrame(0, 0, 32, 32, 8, vEdge, uiEdge);
}

void RoundButton(CCanvas& rk, uint32_t uiFill)
{
    // The order matters: a shadow 1 pixel lower, the disc, a translucent highlight in the upper
    // part, then a dark rim over the edge.
    rk.Circle(32, 33, 30, 0x40000000u);
    rk.Circle(32, 32, 30, uiFill);
    rk.Circle(32, 26, 20, 0x30FFFFFFu);
    rk.Ring(32, 32, 28.5f, 30, 0x60000000u);
}

void Ball(CCanvas& rk)
{
    // A red disc with two translucent white highlights toward the upper left.
    rk.Circle(24, 24, 22, 0xFFE53935u);
    rk.Circle(20, 19, 14, 0x50FFFFFFu);
    rk.Circle(17, 15, 6, 0x90FFFFFFu);
}

void Card(CCanvas& rk, uint32_t uiTop, uint32_t uiBottom, int iShape)
{
    // The white rounded card shows as a 4-pixel border around the gradient.
    rk.RoundRect(0, 0, 120, 150, 12, 0xFFFFFFFFu);
    CCanvas kInner(120, 150);
    // The gradient is drawn on a separate canvas and copied pixel by pixel, not blended, inside a
    // rectangle inset 4 with radius 9. That inner edge is therefore hard-edged, not anti-aliased.
    kInner.VerticalGradient(0, 0, 120, 150, uiTop, uiBottom);
    for (unsigned int y = 0; y < 150; ++y)
    {
        for (unsigned int x = 0; x < 120; ++x)
        {
            if (InsideRoundRect(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 4, 4, 116, 146, 9))
            {
                rk.SetPixel(x, y, kInner.Pixel(x, y));
            }
        }
    }
    const uint32_t uiShape = 0xD0FFFFFFu;
    // iShape picks the white shape drawn on top; 4 and any other value give the diamond.
    switch (iShape)
    {
    case 0: rk.Circle(60, 75, 30, uiShape); break;
    case 1: rk.Rect(32, 47, 88, 103, uiShape); break;
    case 2: rk.Polygon({60, 40, 94, 104, 26, 104}, uiShape); break;
    case 3: rk.Ring(60, 75, 18, 32, uiShape); break;
    default: rk.Polygon({60, 38, 96, 75, 60, 112, 24, 75}, uiShape); break;
    }
}

void SimpleCard(CCanvas& rk, const Theme_t& t)
{
    // An opaque tile face with a 3-pixel accent frame, the same for every card ID in the simple
    // skins.
    rk.RoundRect(0, 0, 120, 150, 12, t.uiTile | 0xFF000000u);
    rk.RoundFrame(0, 0, 120, 150, 12, 3, t.uiAccent);
}

void Logo(CCanvas& rk)
{
    rk.RoundRect(0, 0, 160, 48, 10, 0xFF1B2B4Au);
    for (int i = 0; i < 5; ++i)
    {
        const float x = 14.0f + 12.0f * static_cast<float>(i);
        rk.Line(x, 36, x + 10, 12, 5, i % 2 == 0 ? 0xFF5EA4FFu : 0xFFFFFFFFu);
    }
    rk.RoundRect(84, 14, 148, 34, 6, 0xFF5EA4FFu);
    rk.Rect(92, 22, 140, 26, 0xFFFFFFFFu);
}

// The standard images of the controls.
void CheckBox(CCanvas& rk, const Theme_t& t, uint32_t uiFrame, bool bSelected, bool bGrayed)
{
    // Grayed boxes get an opaque muted fill, others a white one; the caller picks the frame
    // colour.
    rk.RoundRect(1, 1, 23, 23, 4, bGrayed ? t.uiMuted | 0xFF000000u : 0xFFFFFFFFu);
    rk.RoundFrame(1, 1, 23, 23, 4, 2, uiFrame);
    if (bSelected)
    {
        const uint32_t uiMark = bGrayed ? 0xFF9AA5B1u : t.uiAccent;
        // The tick is two lines that meet at (10.5, 17).
        rk.Line(6, 12, 10.5f, 17, 3, uiMark);
        rk.Line(10.5f, 17, 18, 7, 3, uiMark);
    }
}

void RadioButton(CCanvas& rk, const Theme_t& t, uint32_t uiFrame, bool bSelected, bool bGrayed)
{
    // The same scheme as the check box, with a 2-pixel ring and a dot for the selection.
    rk.Circle(12, 12, 11, bGrayed ? t.uiMuted | 0xFF000000u : 0xFFFFFFFFu);
    rk.Ring(12, 12, 9, 11, uiFrame);
    if (bSelected)
    {
        rk.Circle(12, 12, 5, bGrayed ? 0xFF9AA5B1u : t.uiAccent);
    }
}

void Arrow(CCanvas& rk, uint32_t uiColor, int iDirection)
{
    // 0 left, 1 right, 2 up, 3 down, in a 24 x 24 box.
    const float afLeft[] = {15, 6, 8, 12, 15, 18};
    // The base triangle points left: (15, 6), (8, 12), (15, 18).
    std::vector<float> kXY(afLeft, afLeft + 6);
    for (size_t i = 0; i < kXY.size(); i += 2)
    {
        float x = kXY[i], y = kXY[i + 1];
        // Mirroring x turns the left arrow into the right one.
        if (iDirection == 1) x = 24 - x;
        // Swapping x and y turns left into up: (6, 15), (12, 8), (18, 15), with the tip at the
        // top.
        if (iDirection >= 2) std::swap(x, y);
        // Flipping y after the swap gives down: (6, 9), (12, 16), (18, 9).
        if (iDirection == 3) y = 24 - y;
        kXY[i] = x, kXY[i + 1] = y;
    }
    rk.Polygon(kXY, uiColor);
}

void Dial(CCanvas& rk, const Theme_t& t, float vSize, bool bTicks)
{
    const float c = vSize / 2.0f;
    // The face follows the skin, so the ink of the ticks and hands stands out
    // on it in both.
    rk.Circle(c, c, c - 1, t.uiTile | 0xFF000000u);
    // The rim is a 4-pixel ring in the ink colour.
    rk.Ring(c, c, c - 5, c - 1, t.uiInk);
    if (bTicks)
    {
        for (int i = 0; i < 12; ++i)
        {
            const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
            // Twelve ticks between radius c - 16 and c - 9, every third one thicker (at 0°, 90°,
            // 180° and 270°). With size 160 they run from radius 64 to 71.
            rk.Line(c + (c - 16) * std::cos(a), c + (c - 16) * std::sin(a), c + (c - 9) * std::cos(a),
                    c + (c - 9) * std::sin(a), i % 3 == 0 ? 4.0f : 2.0f, t.uiInk);
        }
    }
}

/// The gauge's dial: the face with a tick for each sixth of the needle's
/// sweep from vMinAngle to vMaxAngle. The gauge's angles start at the left
/// and turn clockwise, so a tick at angle a lies opposite (cos a, sin a).
void GaugeDial(CCanvas& rk, const Theme_t& t, float vSize, float vMinAngle, float vMaxAngle)
{
    // The plain face comes first; only the gauge's own ticks go on it.
    Dial(rk, t, vSize, false);
    const float c = vSize / 2.0f;
    for (int i = 0; i <= 6; ++i)
    {
        // Seven ticks, i = 0..6, split the sweep into sixths; i = 0, 3 and 6 (the two ends and the
        // middle) are thick.
        const float a = (vMinAngle + (vMaxAngle - vMinAngle) * static_cast<float>(i) / 6.0f) * 3.14159265f / 180.0f;
        // Subtracting the cosine and sine puts angle 0 on the left. For size 160 and angle 0, the
        // tick runs from x = 18 to x = 9 on the centre line.
        rk.Line(c - (c - 18) * std::cos(a), c - (c - 18) * std::sin(a), c - (c - 9) * std::cos(a),
                c - (c - 9) * std::sin(a), i % 3 == 0 ? 4.0f : 2.0f, t.uiInk);
    }
}

/// A needle image as the clock and the gauge turn it: about the image's
/// centre, pointing to the left at angle 0 (the clock adds a quarter turn,
/// so its hands point up at 0). vLength runs from the centre to the left,
/// vTail to the right.
void Needle(CCanvas& rk, float vSize, float vLength, float vTail, float vWidth, uint32_t uiColor)
{
    const float c = vSize / 2.0f;
    // One horizontal line on the centre row, from c + vTail on the right to c - vLength on the
    // left.
    rk.Line(c + vTail, c, c - vLength, c, vWidth, uiColor);
}

/// One image file: its base name (without folder, theme and extension),
/// its size, whether its look follows the skin and how it is drawn.
struct Picture_t
{
    // The image resource ID the set entry gets.
    int iID;
    std::string kName;
    unsigned int uiWidth;
    unsigned int uiHeight;
    // When true, a file is written for each theme with the theme's suffix; otherwise one file is
    // written without a suffix, drawn with the light theme.
    bool bThemed;
    Draw_t fnDraw;
};

// The demo's own pictures: icons, menu arrows, buttons, ball, bars, logo and the five carousel
// cards.
std::vector<Picture_t> Pictures()
{
    const unsigned int I = cuiIcon;
    std::vector<Picture_t> k = {
        {IMG_ICON_DYNAMICS, "icon_animation", I, I, true, IconDynamics},
        {IMG_ICON_CONTROLS, "icon_controls", I, I, true, IconControls},
        {IMG_ICON_CONTAINER, "icon_container", I, I, true, IconContainer},
        {IMG_ICON_DATA, "icon_data", I, I, true, IconData},
        {IMG_ICON_SETTINGS, "icon_settings", I, I, true, IconSettings},
        {IMG_ICON_ADVANCED, "icon_advanced", I, I, true, IconAdvanced},
        {IMG_ICON_LAYER, "icon_layer", I, I, true, IconLayer},
        {IMG_ICON_TEXT, "icon_keyboard", I, I, true, IconText},
        {IMG_ICON_PLAYGROUND, "icon_playground", I, I, true, IconPlayground},
        {IMG_ICON_EXTRAS, "icon_extras", I, I, true, IconExtras},
        {IMG_MENU_DOWN, "menu_down", 66, 64, true, [](CCanvas& rk, const Theme_t& t) { MenuArrow(rk, t, true); }},
        {IMG_MENU_UP, "menu_up", 66, 64, true, [](CCanvas& rk, const Theme_t& t) { MenuArrow(rk, t, false); }},
        {IMG_BUTTON_NORMAL, "button_normal", 32, 32, true,
         [](CCanvas& rk, const Theme_t& t) { ButtonFace(rk, t.uiTile | 0xFF000000u, t.uiTileEdge, 1.5f); }},
        {IMG_BUTTON_PRESSED, "button_pressed", 32, 32, true,
         [](CCanvas& rk, const Theme_t& t) { ButtonFace(rk, t.uiPressed, t.uiAccent, 2.0f); }},
        {IMG_BUTTON_HIGHLIGHTED, "button_highlighted", 32, 32, true,
         [](CCanvas& rk, const Theme_t& t) { ButtonFace(rk, t.uiTile | 0xFF000000u, t.uiAccent, 2.0f); }},
        {IMG_BUTTON_GRAYED, "button_grayed", 32, 32, true,
         [](CCanvas& rk, const Theme_t& t) { ButtonFace(rk, t.uiMuted, t.uiTileEdge, 1.0f); }},
        {IMG_BUTTON_FOCUSED, "button_focused", 32, 32, true,
         [](CCanvas& rk, const Theme_t& t) { ButtonFace(rk, t.uiTile | 0xFF000000u, t.uiAccent2, 3.0f); }},
        // A dark and a white rim around the disc: it stands out on whatever
        // colour the background is, its own accent included.
        {IMG_INFO_BUTTON, "info_button", 40, 40, true,
         [](CCanvas& rk, const Theme_t& t) {
             rk.Circle(20, 20, 19.5f, 0xFF1B2430u);
             rk.Circle(20, 20, 18, 0xFFFFFFFFu);
             rk.Circle(20, 20, 16, t.uiAccent);
             rk.Circle(20, 12, 2.5f, 0xFFFFFFFFu);
             rk.Line(20, 18, 20, 29, 4, 0xFFFFFFFFu);
         }},
        // The calendar's mark of the picked day: an accent rim between two
        // white ones around the day, whose number keeps the ink of the
        // background it stands on.
        {IMG_CALENDAR_MARKER, "calendar_marker", 32, 32, true,
         [](CCanvas& rk, const Theme_t& t) {
             rk.RoundFrame(0, 0, 32, 32, 8, 5, 0xFFFFFFFFu);
             rk.RoundFrame(1, 1, 31, 31, 7, 3, t.uiAccent);
         }},
        {IMG_BALL, "ball", 48, 48, false, [](CCanvas& rk, const Theme_t&) { Ball(rk); }},
        {IMG_BOTTOM_BAR, "bottom_bar", 800, 38, false,
         [](CCanvas& rk, const Theme_t&) { rk.VerticalGradient(0, 0, 800, 38, 0xFF3A4656u, 0xFF1E2530u); }},
        {IMG_BACKGROUNDIMAGE, "background_swatch", 160, 96, false,
         [](CCanvas& rk, const Theme_t&) {
             for (unsigned int y = 0; y < 96; ++y)
                 for (unsigned int x = 0; x < 160; ++x)
                     rk.SetPixel(x, y, 0xFF000000u | BackgroundPixel(x * 5, y * 5));
         }},
        {IMG_ROUND_BUTTON_HOVER_BLUE, "round_blue", 64, 64, false,
         [](CCanvas& rk, const Theme_t&) { RoundButton(rk, 0xFF1E88E5u); }},
        {IMG_ROUND_BUTTON_PRESSED_GREEN, "round_green", 64, 64, false,
         [](CCanvas& rk, const Theme_t&) { RoundButton(rk, 0xFF43A047u); }},
        {IMG_ROUND_BUTTON_STD_GRAY, "round_gray", 64, 64, false,
         [](CCanvas& rk, const Theme_t&) { RoundButton(rk, 0xFF8A939Eu); }},
        {IMG_RZ_LOGO, "platform_logo", 160, 48, false, [](CCanvas& rk, const Theme_t&) { Logo(rk); }},
    };
    // These four arrays run in parallel; entry i of each belongs to card i, and i is also the
    // card's shape index.
    const uint32_t auiCardTop[] = {0xFFEF5350u, 0xFF42A5F5u, 0xFF66BB6Au, 0xFFFFA726u, 0xFFAB47BCu};
    const uint32_t auiCardBottom[] = {0xFFB71C1Cu, 0xFF0D47A1u, 0xFF1B5E20u, 0xFFE65100u, 0xFF4A148Cu};
    const int aiCards[] = {IMG_CAROUSELIMG, IMG_CAROUSELIMG2, IMG_CAROUSELIMG3, IMG_CAROUSELIMG4, IMG_CAROUSELIMG5};
    const char* const apcCards[] = {"card1", "card2", "card3", "card4", "card5"};
    for (int i = 0; i < 5; ++i)
    {
        const uint32_t uiTop = auiCardTop[i], uiBottom = auiCardBottom[i];
        // i and the colours are captured by value, because the draw function is called after the
        // loop has ended.
        k.push_back({aiCards[i], apcCards[i], CARD_WIDTH, CARD_HEIGHT, false,
                     [=](CCanvas& rk, const Theme_t&) { Card(rk, uiTop, uiBottom, i); }});
    }
    return k;
}

/// The plain card of the simple skins (one for every carousel ID).
Picture_t SimpleCardPicture()
{
    // ImageSet uses only this picture's file name, and uses it for all five carousel IDs in the
    // simple sets; WriteDemoImages writes it once per theme.
    return {IMG_CAROUSELIMG, "card_simple", CARD_WIDTH, CARD_HEIGHT, true, SimpleCard};
}

// The images of the standard controls. Add marks every one of them as themed, so each gets a light
// and a dark file.
std::vector<Picture_t> StandardPictures()
{
    using C = CCanvas;
    using T = Theme_t;
    std::vector<Picture_t> k;
    auto Add = [&k](ImageResource_t eID, const std::string& kName, unsigned int w, unsigned int h, Draw_t fn) {
        k.push_back({static_cast<int>(eID), kName, w, h, true, fn});
    };
    // Check boxes and radio buttons: selected and not, by state.
    struct State_t
    {
        ImageResource_t eCheckSel, eCheckNot, eRadioSel, eRadioNot;
        const char* pcState;
        // Each state's iFrame picks the frame colour through Frame below; 3 also marks the images
        // as grayed.
        int iFrame; // 0 edge, 1 accent, 2 pressed, 3 grayed
    };
    const State_t akStates[] = {
        {IMG_STDCTRL_CHECKBOX_SELECTED_NORMAL, IMG_STDCTRL_CHECKBOX_NOTSELECTED_NORMAL, IMG_STDCTRL_RB_SELECTED_NORMAL,
         IMG_STDCTRL_RB_NOTSELECTED_NORMAL, "normal", 0},
        {IMG_STDCTRL_CHECKBOX_SELECTED_HIGHLIGHTED, IMG_STDCTRL_CHECKBOX_NOTSELECTED_HIGHLIGHTED,
         IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED, IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED, "highlighted", 1},
        {IMG_STDCTRL_CHECKBOX_SELECTED_PRESSED, IMG_STDCTRL_CHECKBOX_NOTSELECTED_PRESSED,
         IMG_STDCTRL_RB_SELECTED_PRESSED, IMG_STDCTRL_RB_NOTSELECTED_PRESSED, "pressed", 2},
        {IMG_STDCTRL_CHECKBOX_SELECTED_FOCUSSED, IMG_STDCTRL_CHECKBOX_NOTSELECTED_FOCUSSED,
         IMG_STDCTRL_RB_SELECTED_FOCUSSED, IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED, "focused", 1},
        {IMG_STDCTRL_CHECKBOX_SELECTED_GRAYEDOUT, IMG_STDCTRL_CHECKBOX_NOTSELECTED_GRAYEDOUT,
         IMG_STDCTRL_RB_SELECTED_GRAYEDOUT, IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT, "grayed", 3}};
    for (const State_t& rkState : akStates)
    {
        const int iFrame = rkState.iFrame;
        auto Frame = [iFrame](const T& t) {
            // Grayed (3) uses the edge colour like normal (0); the grayed look comes from bGrayed
            // instead.
            return iFrame == 0 ? t.uiTileEdge : iFrame == 1 ? t.uiAccent : iFrame == 2 ? t.uiInk : t.uiTileEdge;
        };
        const bool bGrayed = iFrame == 3;
        for (int iKind = 0; iKind < 4; ++iKind)
        {
            // iKind 0 to 3 stands for: check box selected, check box not selected, radio selected,
            // radio not selected. iKind 3 in the pressed state gives "std_radio_off_pressed".
            const bool bCheck = iKind < 2, bSelected = iKind % 2 == 0;
            const std::string kName =
                std::string(bCheck ? "std_check_" : "std_radio_") + (bSelected ? "on_" : "off_") + rkState.pcState;
            const ImageResource_t eID = iKind == 0   ? rkState.eCheckSel
                                        : iKind == 1 ? rkState.eCheckNot
                                        : iKind == 2 ? rkState.eRadioSel
                                                     : rkState.eRadioNot;
            // Everything is captured by value, since the picture is drawn only after this loop has
            // finished.
            Add(eID, kName, 24, 24, [=](C& rk, const T& t) {
                bCheck ? CheckBox(rk, t, Frame(t), bSelected, bGrayed) : RadioButton(rk, t, Frame(t), bSelected, bGrayed);
            });
        }
    }
    // Faces of the image button, the keyboard buttons and the menu items.
    auto Face = [](uint32_t T::*pFill, uint32_t T::*pEdge, float vEdge, bool bOpaque) {
        return [=](C& rk, const T& t) {
            ButtonFace(rk, bOpaque ? (t.*pFill | 0xFF000000u) : t.*pFill, t.*pEdge, vEdge);
        };
    };
    Add(IMG_STDCTRL_IMGBTN_STANDARD, "std_button_normal", 32, 32, Face(&T::uiTile, &T::uiTileEdge, 1.5f, true));
    Add(IMG_STDCTRL_IMGBTN_PRESSED, "std_button_pressed", 32, 32, Face(&T::uiPressed, &T::uiAccent, 2, true));
    Add(IMG_STDCTRL_IMGBTN_HIGHLIGHTED, "std_button_highlighted", 32, 32, Face(&T::uiTile, &T::uiAccent, 2, true));
    Add(IMG_STDCTRL_IMGBTN_GRAYED_OUT, "std_button_grayed", 32, 32, Face(&T::uiMuted, &T::uiTileEdge, 1, true));
    Add(IMG_STDCTRL_IMGBTN_FOCUSED, "std_button_focused", 32, 32, Face(&T::uiTile, &T::uiAccent2, 3, true));
    Add(IMG_STDCTRL_KEYBOARDBTN_STANDARD, "std_key_normal", 32, 32, Face(&T::uiTile, &T::uiTileEdge, 1, true));
    Add(IMG_STDCTRL_KEYBOARDBTN_PRESSED, "std_key_pressed", 32, 32, Face(&T::uiPressed, &T::uiAccent, 2, true));
    Add(IMG_STDCTRL_KEYBOARDBTN_HIGHLIGHTED, "std_key_highlighted", 32, 32, Face(&T::uiTile, &T::uiAccent, 2, true));
    Add(IMG_STDCTRL_KEYBOARDBTN_GRAYED_OUT, "std_key_grayed", 32, 32, Face(&T::uiMuted, &T::uiTileEdge, 1, true));
    Add(IMG_STDCTRL_KEYBOARDBTN_FOCUSED, "std_key_focused", 32, 32, Face(&T::uiTile, &T::uiAccent2, 3, true));
    Add(IMG_STDCTRL_MENUITEM_STANDARD, "std_item_normal", 32, 32, Face(&T::uiTile, &T::uiTileEdge, 1, true));
    Add(IMG_STDCTRL_MENUITEM_HIGHLIGHTED, "std_item_highlighted", 32, 32, Face(&T::uiTile, &T::uiAccent, 2, true));
    Add(IMG_STDCTRL_MENUITEM_PRESSED, "std_item_pressed", 32, 32, Face(&T::uiPressed, &T::uiAccent, 2, true));
    Add(IMG_STDCTRL_MENUITEM_FOCUSED, "std_item_focused", 32, 32, Face(&T::uiTile, &T::uiAccent2, 3, true));
    Add(IMG_STDCTRL_MENUITEM_SELECTED, "std_item_selected", 32, 32, Face(&T::uiAccent, &T::uiAccent, 1, true));
    Add(IMG_STDCTRL_MENUITEM_GRAYED_OUT, "std_item_grayed", 32, 32, Face(&T::uiMuted, &T::uiTileEdge, 1, true));
    Add(IMG_STDCTRL_PLACEHOLDER, "std_placeholder", 32, 32, Face(&T::uiMuted, &T::uiTileEdge, 1, true));
    // Input fields: a field in the skin's tile colour (near white in the
    // light skin, dark in the dark one, so the skin's text colour reads on
    // it) with a frame.
    auto Field = [](uint32_t T::*pEdge, float vEdge, bool bGrayed) {
        return [=](C& rk, const T& t) {
            rk.RoundRect(0, 0, 32, 32, 5, (bGrayed ? t.uiMuted : t.uiTile) | 0xFF000000u);
            rk.RoundFrame(0, 0, 32, 32, 5, vEdge, t.*pEdge);
        };
    };
    Add(IMG_STDCTRL_INPUTFIELD_STANDARD, "std_field_normal", 32, 32, Field(&T::uiTileEdge, 1.5f, false));
    Add(IMG_STDCTRL_INPUTFIELD_HIGHLIGHTED, "std_field_highlighted", 32, 32, Field(&T::uiAccent, 2, false));
    Add(IMG_STDCTRL_INPUTFIELD_FOCUSSED, "std_field_focused", 32, 32, Field(&T::uiAccent2, 2.5f, false));
    Add(IMG_STDCTRL_INPUTFIELD_GRAYEDOUT, "std_field_grayed", 32, 32, Field(&T::uiTileEdge, 1, true));
    // Sliders, bars and scroll bars.
    Add(IMG_STDCTRL_SLD_BG, "std_slider_back", 32, 8,
        [](C& rk, const T& t) { rk.RoundRect(0, 0, 32, 8, 4, t.uiTileEdge); });
    // The slider knob states: white with an accent ring, accent with a white centre, and plain
    // second accent for pressed.
    Add(IMG_STDCTRL_SLD_KNOB_NORMAL, "std_slider_knob", 24, 24, [](C& rk, const T& t) {
        rk.Circle(12, 12, 11, 0xFFFFFFFFu);
        rk.Ring(12, 12, 9, 11, t.uiAccent);
    });
    Add(IMG_STDCTRL_SLD_KNOB_HIGHLIGHTED, "std_slider_knob_highlighted", 24, 24, [](C& rk, const T& t) {
        rk.Circle(12, 12, 11, t.uiAccent);
        rk.Circle(12, 12, 5, 0xFFFFFFFFu);
    });
    Add(IMG_STDCTRL_SLD_KNOB_PRESSED, "std_slider_knob_pressed", 24, 24,
        [](C& rk, const T& t) { rk.Circle(12, 12, 11, t.uiAccent2); });
    Add(IMG_STDCTRL_PROGRESS_BG, "std_progress_back", 32, 16,
        [](C& rk, const T& t) { rk.RoundRect(0, 0, 32, 16, 6, t.uiMuted | 0xFF000000u); });
    Add(IMG_STDCTRL_PROGRESS_H, "std_progress_h", 32, 16,
        [](C& rk, const T& t) { rk.RoundRect(0, 0, 32, 16, 6, t.uiAccent); });
    Add(IMG_STDCTRL_PROGRESS_V, "std_progress_v", 16, 32,
        [](C& rk, const T& t) { rk.RoundRect(0, 0, 16, 32, 6, t.uiAccent); });
    Add(IMG_STDCTRL_SCROLLBAR_BACK_H, "std_scroll_back_h", 32, 12,
        [](C& rk, const T& t) { rk.RoundRect(0, 0, 32, 12, 6, t.uiMuted | 0xFF000000u); });
    Add(IMG_STDCTRL_SCROLLBAR_SLD_H, "std_scroll_slider_h", 32, 12,
        [](C& rk, const T& t) { rk.RoundRect(1, 1, 31, 11, 5, t.uiTileEdge); });
    Add(IMG_STDCTRL_SCROLLBAR_BACK_V, "std_scroll_back_v", 12, 32,
        [](C& rk, const T& t) { rk.RoundRect(0, 0, 12, 32, 6, t.uiMuted | 0xFF000000u); });
    Add(IMG_STDCTRL_SCROLLBAR_SLD_V, "std_scroll_slider_v", 12, 32,
        [](C& rk, const T& t) { rk.RoundRect(1, 1, 11, 31, 5, t.uiTileEdge); });
    Add(IMG_STDCTRL_SEGMENT_UNFILLED, "std_segment_off", 16, 32,
        [](C& rk, const T& t) { rk.RoundRect(1, 1, 15, 31, 3, t.uiMuted | 0xFF000000u); });
    Add(IMG_STDCTRL_SEGMENT_FILLED, "std_segment_on", 16, 32,
        [](C& rk, const T& t) { rk.RoundRect(1, 1, 15, 31, 3, t.uiAccent); });
    // Arrows and combo box buttons.
    const ImageResource_t aeArrows[] = {IMG_STDCTRL_BUTTON_LEFT, IMG_STDCTRL_BUTTON_RIGHT, IMG_STDCTRL_BUTTON_UP,
                                        IMG_STDCTRL_BUTTON_DOWN};
    const char* const apcArrows[] = {"std_arrow_left", "std_arrow_right", "std_arrow_up", "std_arrow_down"};
    for (int i = 0; i < 4; ++i)
    {
        // i is the direction code Arrow expects; the order of aeArrows (left, right, up, down)
        // matches it.
        Add(aeArrows[i], apcArrows[i], 24, 24, [i](C& rk, const T& t) { Arrow(rk, t.uiInk, i); });
    }
    struct Combo_t
    {
        ImageResource_t eID;
        const char* pcName;
        int iLook;
    };
    for (const Combo_t& rkCombo : {Combo_t{IMG_STDCTRL_COMBOBOX_BTN, "std_combo", 0},
                                   Combo_t{IMG_STDCTRL_COMBOBOX_BTN_H, "std_combo_highlighted", 1},
                                   Combo_t{IMG_STDCTRL_COMBOBOX_BTN_P, "std_combo_pressed", 2},
                                   Combo_t{IMG_STDCTRL_COMBOBOX_BTN_G, "std_combo_grayed", 3},
                                   Combo_t{IMG_STDCTRL_COMBOBOX_BTN_F, "std_combo_focused", 4}})
    {
        const int iLook = rkCombo.iLook;
        // iLook 2 (pressed) changes the fill, 1 and 4 (highlighted and focused) frame in the
        // accent colour, and 3 (grayed) draws the arrow in the edge colour.
        Add(rkCombo.eID, rkCombo.pcName, 24, 24, [iLook](C& rk, const T& t) {
            rk.RoundRect(0, 0, 24, 24, 4, iLook == 2 ? t.uiPressed : (t.uiTile | 0xFF000000u));
            rk.RoundFrame(0, 0, 24, 24, 4, 1.5f, iLook == 1 || iLook == 4 ? t.uiAccent : t.uiTileEdge);
            Arrow(rk, iLook == 3 ? t.uiTileEdge : t.uiInk, 3);
        });
    }
    // Dials: gauge, clock, knob and circular slider.
    Add(IMG_STDCTRL_GAUGE, "std_gauge", 160, 160,
        [](C& rk, const T& t) { GaugeDial(rk, t, 160, DEMO_GAUGE_MIN_ANGLE, DEMO_GAUGE_MAX_ANGLE); });
    // The needles point left from the centre of their square image (the
    // pivot): a tapering needle with the hub on the pivot.
    Add(IMG_STDCTRL_GAUGE_NEEDLE, "std_gauge_needle", 140, 140, [](C& rk, const T& t) {
        // The triangle tapers from its tip at (6, 70) to a base at x = 80, so it reaches 64 pixels
        // left of the pivot at (70, 70) and 10 to the right of it.
        rk.Polygon({6, 70, 80, 65, 80, 75}, t.uiAccent);
        rk.Circle(70, 70, 7, t.uiInk);
    });
    Add(IMG_STDCTRL_CLOCK_BG, "std_clock", 160, 160, [](C& rk, const T& t) { Dial(rk, t, 160, true); });
    // The hands grow in image size and length from hour to second, and shrink in width: 6, 4 and
    // 2.
    Add(IMG_STDCTRL_CLOCK_HOUR, "std_clock_hour", 100, 100,
        [](C& rk, const T& t) { Needle(rk, 100, 42, 8, 6, t.uiInk); });
    Add(IMG_STDCTRL_CLOCK_MINUTE, "std_clock_minute", 140, 140,
        [](C& rk, const T& t) { Needle(rk, 140, 62, 10, 4, t.uiInk); });
    Add(IMG_STDCTRL_CLOCK_SECOND, "std_clock_second", 156, 156, [](C& rk, const T& t) {
        Needle(rk, 156, 70, 14, 2, t.uiAccent);
        // The second hand's own hub sits on the pivot, at the centre of its 156-pixel image.
        rk.Circle(78, 78, 4, t.uiAccent);
    });
    Add(IMG_STDCTRL_KNOB_BG, "std_knob", 96, 96, [](C& rk, const T& t) {
        rk.Circle(48, 48, 46, t.uiTile | 0xFF000000u);
        rk.Ring(48, 48, 42, 46, t.uiTileEdge);
    });
    // The knob turns its image, stretched over the whole control, about the
    // centre: a cap with a pointer that shows the angle (0 up).
    Add(IMG_STDCTRL_KNOB_HANDLE, "std_knob_handle", 96, 96, [](C& rk, const T& t) {
        rk.Circle(48, 48, 34, t.uiPressed | 0xFF000000u);
        rk.Ring(48, 48, 32, 34, t.uiTileEdge);
        // With the image unturned, the pointer runs from y = 20 to 38 above the centre, showing
        // angle 0 straight up.
        rk.Line(48, 20, 48, 38, 5, t.uiAccent);
    });
    // The circular slider's track: its knob runs on the circle of radius
    // DEMO_CIRCULAR_RADIUS of the 110-pixel control, the image is stretched.
    Add(IMG_STDCTRL_CIRCULAR_BG, "std_circular", 110, 110, [](C& rk, const T& t) {
        // A band of plus and minus 4 pixels around the knob's path, with thin edge rings at its
        // inner and outer borders.
        rk.Ring(55, 55, DEMO_CIRCULAR_RADIUS - 4, DEMO_CIRCULAR_RADIUS + 4, t.uiMuted | 0xFF000000u);
        rk.Ring(55, 55, DEMO_CIRCULAR_RADIUS - 4.5f, DEMO_CIRCULAR_RADIUS - 3.5f, t.uiTileEdge);
        rk.Ring(55, 55, DEMO_CIRCULAR_RADIUS + 3.5f, DEMO_CIRCULAR_RADIUS + 4.5f, t.uiTileEdge);
    });
    struct Knob_t
    {
        ImageResource_t eID;
        const char* pcName;
        uint32_t T::*pColor;
    };
    for (const Knob_t& rkKnob : {Knob_t{IMG_STDCTRL_CIRCULAR_KNOB, "std_circular_knob", &T::uiAccent},
                                 Knob_t{IMG_STDCTRL_CIRCULAR_KNOB_H, "std_circular_knob_highlighted", &T::uiAccent},
                                 Knob_t{IMG_STDCTRL_CIRCULAR_KNOB_P, "std_circular_knob_pressed", &T::uiAccent2},
                                 Knob_t{IMG_STDCTRL_CIRCULAR_KNOB_G, "std_circular_knob_grayed", &T::uiTileEdge}})
    {
        uint32_t T::*pColor = rkKnob.pColor;
        // The slider draws its knob unstretched into a square of the global
        // knob size (16 unless a property set says otherwise).
        Add(rkKnob.eID, rkKnob.pcName, 16, 16, [pColor](C& rk, const T& t) {
            // A white disc with a smaller coloured one inside, which leaves a 2-pixel white rim.
            rk.Circle(8, 8, 7.5f, 0xFFFFFFFFu);
            rk.Circle(8, 8, 5.5f, t.*pColor);
        });
    }
    Add(IMG_STDCTRL_FAKE_MOUSE_CURSOR, "std_cursor", 16, 24, [](C& rk, const T&) {
        // The black arrow outline is drawn first, then a slightly smaller white shape over it,
        // leaving a black border.
        rk.Polygon({1, 1, 1, 21, 6, 16, 10, 23, 13, 21, 9, 15, 15, 15}, 0xFF000000u);
        rk.Polygon({2.5f, 4, 2.5f, 17.5f, 6, 13.5f, 10.5f, 20.5f, 11, 20, 7, 13.5f, 11.5f, 13.5f}, 0xFFFFFFFFu);
    });
    return k;
}

std::string FileName(const Picture_t& rkPicture, const Theme_t& rkTheme, const char* pcSuffix)
{
    // For example "images/button_normal_dark.wyx" for a themed picture, or "images/ball.wyx" for
    // an unthemed one; the path is relative to the GUI folder.
    std::string k = std::string(IMAGE_FOLDER) + "/" + rkPicture.kName;
    if (rkPicture.bThemed)
    {
        k += std::string("_") + rkTheme.pcName;
    }
    return k + pcSuffix;
}

bool WritePicture(const std::string& kFolder, const Picture_t& rkPicture, const Theme_t& rkTheme)
{
    // A new canvas of the picture's size for each file, so drawing for one theme never leaks into
    // the other.
    CCanvas kCanvas(rkPicture.uiWidth, rkPicture.uiHeight);
    rkPicture.fnDraw(kCanvas, rkTheme);
    return WriteHostFile(kFolder + "/" + FileName(rkPicture, rkTheme, ".wyx"), EncodeWYX(kCanvas, true));
}

} // namespace

bool WriteDemoImages(const std::string& kFolder)
{
    // The image folder is made first; if that fails, nothing is drawn.
    if (!MakeHostFolder(kFolder + "/" + IMAGE_FOLDER))
    {
        return false;
    }
    // Because && short-circuits, no picture or background file is written after the first failure;
    // the background canvases are still filled and encoded, but not written.
    bool bWritten = true;
    std::vector<Picture_t> kPictures = Pictures();
    const std::vector<Picture_t> kStandard = StandardPictures();
    kPictures.insert(kPictures.end(), kStandard.begin(), kStandard.end());
    // Writing goes demo pictures, then standard controls, then the simple card.
    kPictures.push_back(SimpleCardPicture());
    for (const Picture_t& rkPicture : kPictures)
    {
        // Unthemed pictures are drawn once with the light theme and named without a suffix.
        bWritten = bWritten && WritePicture(kFolder, rkPicture, ckLight);
        if (rkPicture.bThemed)
        {
            bWritten = bWritten && WritePicture(kFolder, rkPicture, ckDark);
        }
    }
    // The backgrounds, light and dark, in the three formats the board draws
    // in place.
    const std::string kImages = kFolder + "/" + IMAGE_FOLDER + "/";
    for (const bool bDark : {false, true})
    {
        // Each full-screen background is filled pixel by pixel from BackgroundPixel, with alpha
        // set opaque.
        CCanvas kBackground(BACKGROUND_WIDTH, BACKGROUND_HEIGHT);
        for (unsigned int y = 0; y < BACKGROUND_HEIGHT; ++y)
        {
            for (unsigned int x = 0; x < BACKGROUND_WIDTH; ++x)
            {
                kBackground.SetPixel(x, y, 0xFF000000u | BackgroundPixel(x, y, bDark));
            }
        }
        const std::string kName = kImages + BackgroundFileStem(bDark);
        // The run-length file is encoded before the writes, so an over-large palette (empty
        // vector) fails the chain before the .rle file is written. The writes go in the order
        // .wyx, .raw, .rle, and a failure skips the later ones.
        const std::vector<unsigned char> aubRLE = EncodeRLE16(kBackground);
        bWritten = bWritten && WriteHostFile(kName + ".wyx", EncodeWYX(kBackground, false)) &&
                   WriteHostFile(kName + ".raw", EncodeRAW565(kBackground)) && !aubRLE.empty() &&
                   WriteHostFile(kName + ".rle", aubRLE);
    }
    return bWritten;
}

std::vector<ImageSetEntry> ImageSet(const std::string& kSet)
{
    // "Dark" and "DarkSimple" pick the dark theme, and the two simple sets swap in the plain card.
    const bool bDark = kSet == "Dark" || kSet == "DarkSimple";
    const bool bSimple = kSet == "LightSimple" || kSet == "DarkSimple";
    // A name that is none of the four gives an empty list.
    if (!bDark && !bSimple && kSet != "Light")
    {
        return std::vector<ImageSetEntry>();
    }
    const Theme_t& rkTheme = bDark ? ckDark : ckLight;
    std::vector<ImageSetEntry> k;
    std::vector<Picture_t> kPictures = StandardPictures();
    const std::vector<Picture_t> kDemo = Pictures();
    kPictures.insert(kPictures.end(), kDemo.begin(), kDemo.end());
    const Picture_t kSimpleCard = SimpleCardPicture();
    for (const Picture_t& rkPicture : kPictures)
    {
        // A picture counts as a card if it has IMG_CAROUSELIMG or any ID from IMG_CAROUSELIMG2 to
        // IMG_CAROUSELIMG5.
        const bool bCard = rkPicture.iID == IMG_CAROUSELIMG || (rkPicture.iID >= IMG_CAROUSELIMG2 &&
                                                                rkPicture.iID <= IMG_CAROUSELIMG5);
        // The entry keeps the picture's own ID while its file may be the simple card's, so in the
        // simple sets all five carousel IDs point to "images/card_simple_<theme>.wyx".
        k.push_back({rkPicture.iID, FileName(bSimple && bCard ? kSimpleCard : rkPicture, rkTheme, ".wyx")});
    }
    const std::string kBackground = std::string(IMAGE_FOLDER) + "/" + BackgroundFileStem(bDark);
    // Three entries name the theme's background in its three formats under separate IDs.
    k.push_back({IMG_ONDRIVEL_DEMO_BACKGROUND_NATIVE, kBackground + ".wyx"});
    k.push_back({IMG_ONDRIVEL_DEMO_BACKGROUND_RAW, kBackground + ".raw"});
    k.push_back({IMG_ONDRIVEL_DEMO_BACKGROUND_RLE, kBackground + ".rle"});
    // The entries are sorted by ascending ID, whatever order the picture lists had.
    std::sort(k.begin(), k.end(), [](const ImageSetEntry& a, const ImageSetEntry& b) { return a.iID < b.iID; });
    return k;
}

} // namespace DemoGUI
